#pragma once
// A program folder with the device catalog of the panel's channel and one initialized
// addressable panel of the chosen model, for the loop device window and its rules; a view that
// records what the rules ask the window to do.

#include "TestDialogs.h"
#include "devices/DeviceFixture.h"
#include "editors/loopdevices/LoopDeviceConfig.h"

#include <QStringList>
#include <functional>

namespace zel::test {

// What the rules asked of the window, one word per call.
class TRecordingView : public ILoopGridView {
public:
    void ShowInInspector(TPropDevice* d) override
    {
        Inspector.clear();
        if (d)
            Inspector << d->Device_Address();
    }
    void AddToInspector(TPropDevice* d) override { Inspector << d->Device_Address(); }
    void ShowNotifications(TPropDevice*) override { ++NotificationShows; }
    void ClearNotifications() override { NotificationShows = 0; }
    void RefreshGrid() override { Calls << QStringLiteral("RefreshGrid"); }
    void UpdateStatusBar() override { Calls << QStringLiteral("UpdateStatusBar"); }
    void MakeRowCurrent(int address) override { Current = address; }

    QList<int> Inspector;   // addresses the inspector shows
    int NotificationShows = 0;
    int Current = 0;
    QStringList Calls;
};

class LoopDevicePanel : public DeviceCatalogFiles {
protected:
    void TearDown() override
    {
        Config.reset();
        Panel.reset();
        DeviceCatalogFiles::TearDown();
    }

    static TChannel ChannelOf(TPanelType type)
    {
        switch (type) {
        case TPanelType::QorA:
        case TPanelType::QorB:
        case TPanelType::QorC: return TChannel::ADX_Qor;
        default: return TChannel::ADX_KVR;
        }
    }

    // A new panel of the model with all its loops, and the rules over it.
    void OpenPanel(TPanelType type, TNumLoop loops = TNumLoop::nl2)
    {
        NewCatalog(ChannelOf(type));
        PanelFile = NewPanelFile(QStringLiteral("Hall"), type);
        Panel = OpenInitialized(type, PanelFile);
        Panel->PropPanel()->SetNumber_of_Loops(loops);
        ASSERT_TRUE(Panel->SavePanel());
        Store = TADXDeviceStorage::Of(Panel.get());
        ASSERT_NE(Store, nullptr);
        Config = std::make_unique<TLoopDeviceConfig>(*Panel, Dialogs);
        Config->SetView(&View);
    }

    // The first catalog model of the panel's brand that fits.
    int ModelWhere(const std::function<bool(TPropDevice*)>& fits) const
    {
        for (const auto& list : {Catalog->GetAllDetectors(), Catalog->GetAllModules()})
            for (const TCatalogEntry& entry : list)
                if (entry.device && fits(entry.device))
                    return int(entry.device->Model());
        ADD_FAILURE() << "no such model in the catalog";
        return -1;
    }
    int SingleAddressModel() const
    {
        return ModelWhere([](TPropDevice* d) { return d->NumberAddresses() <= 1 && d->IsDetector(); });
    }
    int SingleAddressModule() const
    {
        return ModelWhere([](TPropDevice* d) { return d->NumberAddresses() <= 1 && !d->IsDetector(); });
    }
    int PairModel() const
    {
        return ModelWhere([](TPropDevice* d) { return d->NumberAddresses() == 2 && !d->IsDetector()
                                                        && !LoopModel::IsRemoteZoneOutput(int(d->Model())); });
    }

    TPropDevice* At(int address, int loop = 1) const { return Store->GetDeviceByAddr(loop, address); }

    QString PanelFile;
    std::unique_ptr<TADXPanel> Panel;
    TADXDeviceStorage* Store = nullptr;
    TTestDialogs Dialogs;
    TRecordingView View;
    std::unique_ptr<TLoopDeviceConfig> Config;
};

} // namespace zel::test
