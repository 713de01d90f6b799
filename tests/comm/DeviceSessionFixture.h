#pragma once
// A session whose panels hold loop devices: the device catalog of the fixture's channel, the
// device store, and the store-and-return panel behind every port the session manager makes.
#include "SessionFixture.h"
#include "StoreAndReturnPanel.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "schemas/DeviceCatalogTables.h"

namespace zel::test {

class DeviceSessionFixture : public SessionFixture {
protected:
    void BeforePanels() override
    {
        for (const auto& document : DeviceCatalogTableDocuments())
            ASSERT_TRUE(WriteTextFile(Files().AppPath() + QString::fromLatin1(document.FileName), document.Text()));
        TADXDeviceStorage::Install();
        Catalog = std::make_unique<TDefaultDevices>();
        Catalog->SetChannel(TChannel::ADX_Qor);
        Catalog->SetMarketPlace(TCountry::US);
        Catalog->Initialize();
    }

    void TearDown() override
    {
        SessionFixture::TearDown();
        Catalog.reset();
        TADXPanel::SetDeviceStoreFactory(nullptr);
    }

    std::unique_ptr<ILinkTransport> MakePort(TConnectionType type) override
    {
        auto port = SessionFixture::MakePort(type);
        Panel.Attach(*Sims.at(type));
        return port;
    }

    TPropDevice* AddDevice(TADXPanel& panel, int loop, int address, TDeviceModel model = TDeviceModel::Sarna_ION)
    {
        TPropDevice* device = TADXDeviceStorage::Of(&panel)->AddDevice(loop, address, model, true, 1);
        EXPECT_NE(device, nullptr);
        return device;
    }

    std::unique_ptr<TDefaultDevices> Catalog;
    TStoreAndReturnPanel Panel{16};
};

} // namespace zel::test
