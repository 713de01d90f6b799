#pragma once
// A session whose panel keeps what it is written and returns it when read: the device catalog
// of the fixture's channel, the store-and-return panel behind every port, and the database
// version set on the panel objects and the panel alike.
#include "SessionFixture.h"
#include "tests/support/StoreAndReturnPanel.h"
#include "core/FolderRoutines.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "schemas/DeviceCatalogTables.h"

#include <tuple>
#include <vector>

namespace zel::test {

class StoreAndReturnFixture : public SessionFixture {
protected:
    void BeforePanels() override
    {
        for (const auto& document : DeviceCatalogTableDocuments())
            ASSERT_TRUE(WriteTextFile(Files().AppPath() + QString::fromLatin1(document.FileName), document.Text()));
        TADXDeviceStorage::Install();
        Catalog = std::make_unique<TDefaultDevices>();
        Catalog->SetChannel(PanelChannel());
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

    TPropDevice* AddDevice(TADXPanel& panel, int loop, int address, TDeviceModel model = TDeviceModel::Sarna_ION, int modelAddress = 1)
    {
        TPropDevice* device = TADXDeviceStorage::Of(&panel)->AddDevice(loop, address, model, true, modelAddress);
        EXPECT_NE(device, nullptr) << "loop " << loop << " address " << address;
        return device;
    }

    // The version as a connect would have set it on the panel objects (a version 13 panel is
    // refused at connect, so a test sets it on a connected session).
    void SetVersion(int version)
    {
        for (auto* panel : {&Expected, &Actual, &Mapping})
            (*panel)->PropPanel()->SetDatabase_Version(QString::number(version));
        Panel.DatabaseVersion = version;
    }

    // The requests of the trace as (command, destination, loop, device number).
    std::vector<std::tuple<int, int, int, int>> TraceRows() const
    {
        std::vector<std::tuple<int, int, int, int>> rows;
        for (const auto& r : Panel.Trace)
            rows.emplace_back(r.command, r.dest, r.loop, r.device);
        return rows;
    }

    std::unique_ptr<TDefaultDevices> Catalog;
    TStoreAndReturnPanel Panel{16};
};

} // namespace zel::test
