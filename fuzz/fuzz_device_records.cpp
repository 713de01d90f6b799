// The configured-device record reader (FUZZ_RECORD 0), the actual-device record reader
// (FUZZ_RECORD 1) and the loop-0 record reader (FUZZ_RECORD 2) on any bytes at any database
// version. The first byte also picks the detector or the module, and for loop 0 the next three
// bytes the category, the address and the index.

#include "FuzzPanel.h"
#include "devices/ActualDeviceRecord.h"
#include "devices/DeviceRecord.h"
#include "devices/InternalPointRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return zel::fuzz::ReadAtVersion(data, size, [](zel::fuzz::FuzzPanel& p, QByteArrayView bytes, uint8_t first) {
        zel::TPropDevice* device = (first & 0x80) ? static_cast<zel::TPropDevice*>(p.module) : p.detector;
        switch (FUZZ_RECORD) {
        case 0: {
            zel::TConfiguredDevice& record = zel::TConfiguredDevice::Instance();
            record.SetUseCorrelationConfigData(first & 0x40);
            record.ReadStream(bytes);
            zel::LoadExpectedFromRecord(device, record);
            break;
        }
        case 1:
            zel::LoadActualFromRecord(device, bytes);
            break;
        default: {
            if (bytes.size() < 3)
                return;
            zel::TInternalPointRecords points(p.panel);
            points.LoadLoop0Device(quint8(bytes[0]) % 14, quint8(bytes[1]), quint8(bytes[2]), bytes.sliced(3));
            break;
        }
        }
    });
}
