#pragma once
// A KvrC panel with four loops and the device catalog (DevicePanel), the lookup tables in the
// sandboxed program folder, the device status lookups opened and an empty history document loaded; all
// put back afterwards.

#include "devices/DeviceFixture.h"

#include "diagnostics/DeviceFaults.h"
#include "schemas/DocumentSeeding.h"

namespace zel::test {

class DevicePagesFixture : public DevicePanel {
protected:
    void SetUp() override
    {
        DevicePanel::SetUp();
        fSavedFolder = ProgramFolder();
        SetProgramFolder(Files().AppPath());
        SeedDocuments(LookupSeedDocuments(), ProgramFolder(), 0);
        HistoryFile = Files().GetDiagDeviceStatusHistory(QStringLiteral("Lobby"));
        OpenDeviceStatusLookups(TPanelType::KvrC, HistoryFile);
        History = LoadDeviceStatusHistory(HistoryFile);
        SetDeviceHistoryDocument(History);
    }
    void TearDown() override
    {
        History = {};
        CloseDeviceStatusHistory();
        SetProgramFolder(fSavedFolder);
        DevicePanel::TearDown();
    }

    // A device of the model at the address with a serial number and its read-back values.
    TPropDevice* Add(int loop, int address, TDeviceModel model, const QString& serial, quint32 stateBits = 0,
                     int responseCurrent = 38)
    {
        TPropDevice* d = Store->AddDevice(loop, address, model, true, 1);
        EXPECT_NE(d, nullptr);
        if (!d)
            return nullptr;
        d->SetSerial_Number(serial);
        d->SetState_Bits(stateBits);
        d->SetResponse_Current(responseCurrent);
        return d;
    }

    TDeviceFaults Rebuild(std::array<bool, 4> loops = {true, true, true, true},
                          const QString& when = QStringLiteral("46000.5"))
    {
        return BuildDeviceFaults(Panel.get(), loops, History, when, HistoryFile);
    }

    QString HistoryFile;
    IXMLDeviceStatusHistoryType History;

private:
    QString fSavedFolder;
};

} // namespace zel::test
