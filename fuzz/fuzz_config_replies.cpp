// The readers of the session's configuration replies on any bytes at any database version: the
// valid device list (FUZZ_READER 0), the internal point range (FUZZ_READER 1) and the
// configured-device reply (FUZZ_READER 2). The first byte picks the version (12 to 18) and, for
// the range, the category. Short replies are expected answers; a crash or a sanitizer report,
// an index beyond the bitmaps or a device read from a reply shorter than its record is a fault.

#include "devices/ConfigReplyReaders.h"
#include "devices/ConfiguredDevice.h"

#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("zelcor.*.warning=false"));
        return true;
    }();
    (void)quiet;
    if (size < 1)
        return 0;
    const int version = 12 + data[0] % 7;
    const QByteArrayView reply(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    namespace R = zel::ConfigReplies;
    switch (FUZZ_READER) {
    case 0: {
        const zel::TValidDeviceLists lists = R::ReadValidDeviceList(reply, version);
        for (const QStringList* list : {&lists.Configured, &lists.Actual, &lists.ActualOrConfigured})
            for (const QString& index : *list)
                if (index.toInt() >= R::DeviceBitmapBytes * 8)
                    std::abort();
        if (lists.ActualOrConfigured.size() < qMax(lists.Configured.size(), lists.Actual.size()))
            std::abort();
        break;
    }
    case 1: {
        const int category = data[0] >> 3;
        const auto range = R::ReadInternalPointRange(reply, category, version);
        if (range.has_value() != (reply.size() >= R::RangeReplySize))
            std::abort();
        break;
    }
    default: {
        zel::TConfiguredDevice& record = zel::TConfiguredDevice::Instance();
        record.SetPanelDatabaseVersion(version);
        const auto device = R::ReadConfiguredDevice(reply, record);
        if (device && (record.Size() == 0 || reply.size() < record.Size()))
            std::abort();
        break;
    }
    }
    return 0;
}
