#pragma once
// Shared by the fuzz targets of the block and record readers: a KvrC panel with four loops, one
// detector and one module on loop 1, in a temporary program folder with the catalog tables and
// the channel's catalog, made once per run. The readers write their copies under that folder.
// Warnings are off (they would flood the run). An input's first byte picks the database version
// it is read at; the readers' own errors (short data, a failed copy, an index outside a list)
// are expected answers, a crash or a sanitizer report is a fault.

#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/ResStrings.h"
#include "core/ADXFiles.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DefaultDevices.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "panels/ADXPanelModels.h"
#include "schemas/ADXPanelTemplate.h"
#include "schemas/DeviceCatalogTables.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <exception>

namespace zel::fuzz {

struct FuzzPanel {
    QTemporaryDir dir;
    std::unique_ptr<TDefaultDevices> catalog;
    std::unique_ptr<TPanelKvrC> owner;   // made once the device store is installed
    TPanelKvrC& panel;
    TPropDetector* detector = nullptr;
    TPropModule* module = nullptr;

    FuzzPanel() : owner(Prepare(dir, catalog)), panel(*owner)
    {
        const QString file = dir.filePath(QStringLiteral("Fuzz.XML"));
        WriteTextFile(file, GetADXPanelTemplate(QStringLiteral("Fuzz"), QStringLiteral("KvrC")));
        panel.OpenPanel(file);
        panel.Initialize();
        panel.PropPanel()->SetNumber_of_Loops(TNumLoop::nl4);
        TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
        detector = qobject_cast<TPropDetector*>(store->AddDevice(1, 10, TDeviceModel::Sarna_PHOTO, true, 1));
        module = qobject_cast<TPropModule*>(store->AddDevice(1, 11, TDeviceModel::Sarna_RELAY, true, 1));
        if (!detector || !module)
            std::abort();
    }

    // The program folder, the settings, the catalog tables, the catalog and the device store.
    static std::unique_ptr<TPanelKvrC> Prepare(const QTemporaryDir& dir, std::unique_ptr<TDefaultDevices>& catalog)
    {
        QLoggingCategory::setFilterRules(QStringLiteral("zelcor.*.warning=false"));
        qputenv("ZELCOR_HOME", dir.path().toLocal8Bit());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        TADXFiles& files =
            TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        for (const auto& document : DeviceCatalogTableDocuments())
            WriteTextFile(files.AppPath() + QString::fromLatin1(document.FileName), document.Text());
        SetProgramFolder(dir.path());
        SetCurrentChannel(TChannel::ADX_KVR);
        catalog = std::make_unique<TDefaultDevices>();
        catalog->SetChannel(TChannel::ADX_KVR);
        catalog->SetMarketPlace(TCountry::US);
        catalog->Initialize();
        TADXDeviceStorage::Install();
        return std::make_unique<TPanelKvrC>();
    }

    // Sets the panel's database version from a byte: 12 (no records) to 18.
    int SetVersion(uint8_t byte)
    {
        const int version = 12 + byte % 7;
        panel.PropPanel()->SetDatabase_Version(QString::number(version));
        TConfiguredDevice::Instance().SetPanelDatabaseVersion(version);
        return version;
    }
};

inline FuzzPanel& Panel()
{
    static FuzzPanel panel;
    return panel;
}

// Runs read(panel, bytes after the first, first byte) at the version the first byte picks.
template <typename Read>
int ReadAtVersion(const uint8_t* data, size_t size, Read&& read)
{
    FuzzPanel& p = Panel();
    if (size < 1)
        return 0;
    p.SetVersion(data[0]);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        read(p, bytes, data[0]);
    } catch (const std::exception&) {
    }
    return 0;
}

} // namespace zel::fuzz
