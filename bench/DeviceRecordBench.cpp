// Device records: the version-18 records of the 1,000 devices of a 4-loop panel are built and
// taken apart again, with their copies under Downloaded and Uploaded (waited for). The baseline,
// timed in the same iterations, reads the properties the writer reads, sets the properties the
// reader sets and has two 247-byte copies per device written the same way. Counters:
// records_per_s (goal: at least 5,000) and x_baseline (goal: at most 1.5).

#include "DevicePanelFile.h"
#include "core/PropNotification.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DeviceRecord.h"
#include "devices/PropDetector.h"
#include "panels/ExchangeCopy.h"
#include "panels/ExchangeCopyWriter.h"

#include <chrono>
#include <functional>

#include <benchmark/benchmark.h>

namespace zel::bench {

namespace {

// Holds one opened KvrC panel and a flat list of its devices for the whole run. Members are
// initialized in declaration order, so file must stay declared above panel. The device pointers
// come from the panel's store, so the list is used only while this object lives.
struct OpenPanel {
    const QString file = PanelFile().file;   // installs the device store before the panel is made
    TPanelKvrC panel;
    std::vector<TPropDevice*> devices;
    OpenPanel()
    {
        SetProgramFolder(QFileInfo(file).absolutePath());
        panel.OpenPanel(file);
        panel.Initialize();
        // The version is set in two places: on the panel here and on the shared TConfiguredDevice
        // record below. Both must say 18 for the bench to work with version-18 records.
        panel.PropPanel()->SetDatabase_Version(QStringLiteral("18"));
        TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
        for (int loop = 1; loop <= 4; ++loop)
            for (int i = 0; i < store->GetNumDevices(loop); ++i) {
                devices.push_back(store->GetDevice(loop, i));
                // Addresses 1 to 250 repeat on each loop, so the card address is what tells the
                // devices of different loops apart, for instance in the copy names that Baseline
                // makes.
                devices.back()->SetCard_Address(loop);
            }
        TConfiguredDevice::Instance().SetPanelDatabaseVersion(18);
    }
};

OpenPanel& Panel()
{
    // Built on the first call and kept, so later repetitions reuse the same panel and its opening
    // is paid for once.
    static OpenPanel panel;
    return panel;
}

// Takes each device through a full round trip: its properties become record bytes, the bytes fill
// the shared record, and the record is loaded back into the same device.
void EncodeDecode(OpenPanel& p)
{
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    for (TPropDevice* device : p.devices) {
        const QByteArray bytes = SaveExpectedToStream(device);
        // There is one record object for all devices, and the next pass refills it, so its
        // contents must be loaded into the device before the loop moves on.
        record.ReadStream(bytes);
        LoadExpectedFromRecord(device, record);
    }
    // Waiting here charges the copies to this half of the iteration; writes still pending would
    // otherwise run into the time of Baseline, which follows directly.
    TExchangeCopyWriter::Instance().Flush();
}

// Does the property reads, property writes and file copies of the round trip without any record
// coding, so the ratio of the two times shows what the coding costs.
void Baseline(OpenPanel& p)
{
    for (TPropDevice* device : p.devices) {
        QByteArray bytes(247, '\0');
        int sum = device->Card_Address() + device->Device_Address() + device->Short_Address() +
                  int(device->Model()) + device->Hardware_Type() + device->Family_Type() +
                  int(device->Device_Type()) + device->Next_Address() + device->Level() + device->M_Link_Id() +
                  device->Coder1() + device->Coder2() + device->Coder3() + device->Coder4() +
                  int(device->Mapped()) + int(device->Verified()) + device->Node_Type() + int(device->Balanced()) +
                  int(device->Zone()) + int(device->SecZone()) + device->ModelID() + device->Parent_Address();
        const QString texts = device->Serial_Number() + device->Message_Line_1() + device->Message_Line_2() +
                              device->Correlation_IN1() + device->Correlation_IN2() + device->Correlation_OUT();
        for (TPropNotification* n : device->Event_Notifications())
            sum += int(n->Telco_Account()) + int(n->Printer()) + int(n->LCD()) + n->CID().size() +
                   n->IP_Account().size();
        // Folding the sum and the text length into the first byte makes the result depend on the
        // reads, so they can't be dropped as unused. Only the low byte is kept: 300 + 20 = 320 is
        // stored as 64.
        bytes[0] = char(sum + texts.size());
        // The address is padded to three digits, so loop 1, address 7 gives Device_1_007.bin.
        WriteDownloadedCopy(QStringLiteral("Device_%1_%2.bin").arg(device->Card_Address()).arg(device->Device_Address(), 3, 10, QLatin1Char('0')), bytes);
        WriteUploadedCopy(QStringLiteral("Device_%1_%2.bin").arg(device->Card_Address()).arg(device->Device_Address(), 3, 10, QLatin1Char('0')), bytes);
        // Most setters get back the value just read, which leaves the devices as they were for the
        // next iteration.
        device->SetShort_Address(device->Short_Address());
        device->SetFamily_Type(device->Family_Type());
        device->SetHardware_Type(device->Hardware_Type());
        device->SetPersonality(device->Personality());
        device->SetLevel(device->Level());
        device->SetM_Link_Id(device->M_Link_Id());
        device->SetCard_Address(device->Card_Address());
        device->SetDevice_Address(device->Device_Address());
        device->SetNext_Address(device->Next_Address());
        device->SetMod_Timers(device->Mod_Timers());
        // These take fixed values or the device's own address instead of their old value; after
        // the first pass they no longer change.
        device->SetChild_Address(0);
        device->SetParent_Address(0);
        device->SetStart_Address(device->Device_Address());
        device->SetSerial_Number(device->Serial_Number());
        device->SetDevice_Type(device->Device_Type());
        device->SetInput_3_Type(device->Input_3_Type());
        device->SetAlt_Input_Type(device->Alt_Input_Type());
        device->SetAlt_Input_3_Type(device->Alt_Input_3_Type());
        device->SetAlt_Personality(device->Alt_Personality());
        device->SetMapped(device->Mapped());
        device->SetVerified(device->Verified());
        device->SetNode_Type(device->Node_Type());
        device->SetBalanced(device->Balanced());
        device->SetEol_Anchor(device->Eol_Anchor());
        device->SetMessage_Line_1(device->Message_Line_1());
        device->SetMessage_Line_2(device->Message_Line_2());
        device->SetZone(device->Zone());
        device->SetSecZone(device->SecZone());
        device->SetCoder1(device->Coder1());
        device->SetCorrelation_IN1(device->Correlation_IN1());
        device->SetCorrelation_IN2(device->Correlation_IN2());
        device->SetCorrelation_OUT(device->Correlation_OUT());
        device->SetByte_Pool(QString());
        for (TPropNotification* n : device->Event_Notifications()) {
            n->SetTelco_Account(n->Telco_Account());
            n->SetIP_Account(n->IP_Account());
            n->SetPrinter(n->Printer());
            n->SetLCD(n->LCD());
            n->SetCID(n->CID());
        }
        benchmark::DoNotOptimize(bytes);
    }
    TExchangeCopyWriter::Instance().Flush();
}

// Returns elapsed wall time, so waiting for the copy writer counts too. The steady clock can't
// jump when the system time is adjusted.
double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DeviceRecordsEncodeDecode(benchmark::State& state)
{
    // Fetched before the loop, so that opening the panel stays out of both sums.
    OpenPanel& p = Panel();
    double records = 0, recordSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        recordSeconds += Seconds([&] { EncodeDecode(p); });
        baselineSeconds += Seconds([&] { Baseline(p); });
        records += double(p.devices.size());
    }
    // This rate covers the whole iteration, baseline included, whereas records_per_s divides by
    // the record half alone: 10,000 records in 2 s give 5,000.
    state.SetItemsProcessed(state.iterations() * qint64(p.devices.size()));
    state.counters["records_per_s"] = recordSeconds > 0 ? records / recordSeconds : 0;
    // Below 1 the records are faster than the baseline; 3 s against 2 s gives 1.5. The test avoids
    // a division by zero.
    state.counters["x_baseline"] = baselineSeconds > 0 ? recordSeconds / baselineSeconds : 0;
}
BENCHMARK(BM_DeviceRecordsEncodeDecode)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

} // namespace zel::bench
