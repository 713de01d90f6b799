// The modem's result lines while dialling: the byte stream in batches, cut into lines and
// classified; a CONNECT stops the reading and the rest is taken as data.

#include "FuzzSupport.h"
#include "comm/transport/ModemResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zel::TModemResponseReader reader;
    zel::fuzz::FeedInBatches(data, size, [&](QByteArrayView batch, qsizetype batchSize) {
        bool connected = false;
        reader.Feed(batch, [&](const zel::TModemResponse& response) {
            if (response.Line.size() > zel::TModemResponseReader::MaxLine || response.Rate < 0)
                __builtin_trap();
            (void)zel::IsDialFailure(response.Result);
            connected = response.Result == zel::TModemResult::Connect;
            return !connected;
        });
        if (connected)
            (void)reader.TakeRest();
        else if (reader.Pending() > zel::TModemResponseReader::MaxLine + batchSize)
            __builtin_trap(); // a line without an end is cut, never kept whole
    });
    return 0;
}
