#pragma once
// A KvrC panel with 4 loops of 250 devices (photo, heat, input, relay and CO models in turn) in a
// temporary program folder with the catalog tables and the channel's catalog, made once per run.

#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/ResStrings.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "panels/ADXPanelModels.h"
#include "schemas/ADXPanelTemplate.h"
#include "schemas/DeviceCatalogTables.h"

#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

namespace zel::bench {

// The program folder with the catalog tables, the catalog and the panel file, for the whole run.
// Other benchmarks of the run make and free their own program folders, catalogs and device stores:
// Activate puts this one's back whenever it is no longer in force.
struct DevicePanelFile {
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<TDefaultDevices> catalog;
    DevicePanelFile()
    {
        Activate();
        file = dir.filePath(QStringLiteral("Bench.XML"));
        WriteTextFile(file, GetADXPanelTemplate(QStringLiteral("Bench"), QStringLiteral("KvrC")));
        TPanelKvrC panel;
        panel.OpenPanel(file);
        panel.Initialize();
        panel.PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
        TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
        const TDeviceModel models[] = {TDeviceModel::Sarna_PHOTO, TDeviceModel::Sarna_HEAT, TDeviceModel::Sarna_INPUT,
                                       TDeviceModel::Sarna_RELAY, TDeviceModel::Sarna2_PHOTO_CO};
        for (int loop = 1; loop <= 4; ++loop)
            for (int address = 1; address <= 250; ++address)
                store->AddDevice(loop, address, models[address % 5], true, 1);
        panel.SavePanel();
    }

    // The program folder, channel, catalog and device store of this file, made anew when another
    // benchmark replaced or freed them.
    void Activate()
    {
        if (catalog && TDefaultDevices::Instance() == catalog.get() && TADXFiles::Exists()
            && TADXFiles::Instance().AppPath().startsWith(dir.path()))
            return;
        qputenv("ZELCOR_HOME", dir.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        TADXFiles::Free();
        TADXFiles& files =
            TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        for (const auto& document : DeviceCatalogTableDocuments())
            WriteTextFile(files.AppPath() + QString::fromLatin1(document.FileName), document.Text());
        SetCurrentChannel(TChannel::ADX_KVR);
        catalog.reset();
        catalog = std::make_unique<TDefaultDevices>();
        catalog->SetChannel(TChannel::ADX_KVR);
        catalog->SetMarketPlace(TCountry::US);
        catalog->Initialize();
        TADXDeviceStorage::Install();
    }
};

// The run's panel file, its program-wide state in force.
inline const DevicePanelFile& PanelFile()
{
    static DevicePanelFile file;
    file.Activate();
    return file;
}

} // namespace zel::bench
