#pragma once
// A program folder with the device catalog tables, one catalog for the channel, the device
// store installed for addressable panels, and an open project version (ADXPanelFiles).

#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "panels/ADXPanelFixture.h"
#include "panels/ProgramFolderSandbox.h"
#include "schemas/DeviceCatalogTables.h"

#include <QRegularExpression>

namespace zel::test {

class DeviceCatalogFiles : public ADXPanelFiles {
protected:
    void SetUp() override
    {
        ADXPanelFiles::SetUp();
        fSavedChannel = CurrentChannel();
        SetFerrowSensors(false);
        for (const auto& document : DeviceCatalogTableDocuments())
            ASSERT_TRUE(WriteTextFile(Files().AppPath() + QString::fromLatin1(document.FileName), document.Text()));
        TADXDeviceStorage::Install();
    }

    void TearDown() override
    {
        Catalog.reset();
        TADXPanel::SetDeviceStoreFactory(nullptr);
        SetFerrowSensors(false);
        SetCurrentChannel(fSavedChannel);
        ADXPanelFiles::TearDown();
    }

    // Creates and initializes the catalog of the channel (market US).
    TDefaultDevices& NewCatalog(TChannel channel = TChannel::ADX_KVR)
    {
        SetCurrentChannel(channel);
        Catalog.reset();
        Catalog = std::make_unique<TDefaultDevices>();
        Catalog->SetChannel(channel);
        Catalog->SetMarketPlace(TCountry::US);
        Catalog->Initialize();
        return *Catalog;
    }

    // Rewrites a catalog table of the program folder by a regular expression replacement.
    void EditTable(const char* fileName, const QString& pattern, const QString& replacement)
    {
        const QString path = Files().AppPath() + QString::fromLatin1(fileName);
        QString text = QString::fromLatin1(ReadAll(path));
        const QString edited = text.replace(QRegularExpression(pattern), replacement);
        ASSERT_TRUE(WriteTextFile(path, edited));
    }

    std::unique_ptr<TDefaultDevices> Catalog;

private:
    TChannel fSavedChannel = TChannel::Pelk;
};

// A catalog and an initialized KvrC panel with four loops.
class DevicePanel : public DeviceCatalogFiles {
protected:
    void SetUp() override
    {
        DeviceCatalogFiles::SetUp();
        NewCatalog(TChannel::ADX_KVR);
        PanelFile = NewPanelFile(QStringLiteral("Lobby"), TPanelType::KvrC);
        Panel = OpenInitialized(TPanelType::KvrC, PanelFile);
        Panel->PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
        ASSERT_TRUE(Panel->SavePanel());
        Store = TADXDeviceStorage::Of(Panel.get());
        ASSERT_NE(Store, nullptr);
    }

    void TearDown() override
    {
        Panel.reset();
        DeviceCatalogFiles::TearDown();
    }

    // The panel saved and opened again in a new object.
    std::unique_ptr<TADXPanel> Reopen()
    {
        EXPECT_TRUE(Panel->SavePanel());
        return OpenInitialized(TPanelType::KvrC, PanelFile);
    }

    QString PanelFile;
    std::unique_ptr<TADXPanel> Panel;
    TADXDeviceStorage* Store = nullptr;
};

// The panel above at database version 16, with the program folder (where the copies of
// exchanged blocks and records go) in a temporary folder.
class DevicePanelWithCopies : public DevicePanel {
protected:
    void SetUp() override
    {
        DevicePanel::SetUp();
        fFolder = std::make_unique<ProgramFolderSandbox>();
        Panel->PropPanel()->SetDatabase_Version(QStringLiteral("16"));
    }
    void TearDown() override
    {
        fFolder.reset();
        DevicePanel::TearDown();
    }
    std::unique_ptr<ProgramFolderSandbox> fFolder;
};

} // namespace zel::test
