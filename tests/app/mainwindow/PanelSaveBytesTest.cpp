// What a panel of every model saves, byte for byte: a new panel with a few changed settings (and,
// for an addressable panel, a loop with one device of every catalog model and changed
// notifications) is saved, opened again in a new object, read through every property and saved
// again. Both saves must leave exactly the files kept under tests/app/mainwindow/golden/<model>/,
// byte for byte but for the values that differ from one save to the next by design: the dates
// of the save and the enciphered passwords (a new salt each time), masked on both sides.
//
// With ZELCOR_WRITE_GOLDEN set the test writes those files instead of comparing; do that only
// when a change of the saved files is intended.

#include "CaseName.h"
#include "app/mainwindow/PanelOpening.h"
#include "core/EnumNames.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/PropText.h"
#include "devices/DeviceFixture.h"
#include "devices/PropDevice.h"
#include "schemas/ConvPanelTemplates.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

const TPanelType kAllModels[] = {
    TPanelType::TorA, TPanelType::TorB, TPanelType::TorC, TPanelType::QorD, TPanelType::QorE, TPanelType::QorF,
    TPanelType::VoxA, TPanelType::VoxB, TPanelType::VoxC, TPanelType::TornelA, TPanelType::TornelB,
    TPanelType::TornelC, TPanelType::QorA, TPanelType::QorB, TPanelType::QorC, TPanelType::KvrA, TPanelType::KvrB,
    TPanelType::KvrC, TPanelType::WydA, TPanelType::WydB, TPanelType::WydC, TPanelType::SarnA, TPanelType::SarnB};

TChannel ChannelOf(TPanelType type)
{
    switch (type) {
    case TPanelType::QorA: case TPanelType::QorB: case TPanelType::QorC: return TChannel::ADX_Qor;
    case TPanelType::WydA: case TPanelType::WydB: case TPanelType::WydC: return TChannel::ADX_Wyd;
    case TPanelType::SarnA: case TPanelType::SarnB: return TChannel::ADX_Sarn;
    default: return TChannel::ADX_KVR;
    }
}

// Reads every published property of the object, as the inspector and the reports do.
int ReadProperties(QObject* object)
{
    int count = 0;
    for (const TPropInfo& info : PublishedProperties(object->metaObject())) {
        (void)GetPropText(object, info.name);
        ++count;
    }
    return count;
}

// The file with the values of the attributes that change at every save masked.
QByteArray Masked(QByteArray bytes)
{
    static const QRegularExpression volatileValue(QStringLiteral(
        R"((?<=\s)(StartDate|LastModified|Date|AccessCode|OldAccessCode|Password|OldPassword|Level1Password|Level2Password|AnnunciatorPassword)="[^"]*")"));
    return QString::fromLatin1(bytes).replace(volatileValue, QStringLiteral(R"(\1="*")")).toLatin1();
}

class PanelSaveBytes : public DeviceCatalogFiles, public ::testing::WithParamInterface<TPanelType> {
protected:
    static QString GoldenDir(TPanelType type)
    {
        return QStringLiteral(ZELCOR_GOLDEN_DIR "/") + EnumToStr(type);
    }

    // The files of the project version folder, by name.
    std::map<QString, QByteArray> SavedFiles() const
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(Folder).entryList(QDir::Files, QDir::Name))
            files[name] = ADXPanelFiles::ReadAll(QDir(Folder).filePath(name));
        return files;
    }

    // Compares the saved files with the golden ones (or writes them).
    void ExpectGolden(TPanelType type, const char* stage)
    {
        const QString dir = GoldenDir(type) + QLatin1Char('/') + QString::fromLatin1(stage);
        const std::map<QString, QByteArray> saved = SavedFiles();
        if (qEnvironmentVariableIsSet("ZELCOR_WRITE_GOLDEN")) {
            QDir(dir).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(dir));
            for (const auto& [name, bytes] : saved) {
                QFile file(QDir(dir).filePath(name));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(bytes);
            }
            return;
        }
        const QStringList golden = QDir(dir).entryList(QDir::Files, QDir::Name);
        ASSERT_FALSE(golden.isEmpty()) << "no golden files in " << dir.toStdString();
        QStringList names;
        for (const auto& entry : saved)
            names << entry.first;
        EXPECT_EQ(names, golden) << stage;
        for (const auto& [name, raw] : saved) {
            const QByteArray bytes = Masked(raw);
            const QByteArray expected = Masked(ADXPanelFiles::ReadAll(QDir(dir).filePath(name)));
            if (bytes == expected)
                continue;
            qsizetype at = 0;
            while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at])
                ++at;
            ADD_FAILURE() << stage << ": " << name.toStdString() << " differs from byte " << at << ": saved \""
                          << bytes.mid(qMax<qsizetype>(0, at - 60), 160).toStdString() << "\" golden \""
                          << expected.mid(qMax<qsizetype>(0, at - 60), 160).toStdString() << "\"";
        }
    }

    // One device of every catalog model on loop 1, with changed texts and notifications, and a
    // changed zone notification.
    void AddDevicesOfEveryModel(TADXPanel& panel)
    {
        TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel);
        ASSERT_NE(store, nullptr);
        QList<TCatalogEntry> entries = Catalog->GetAllDetectors();
        entries += Catalog->GetAllModules();
        ASSERT_FALSE(entries.isEmpty());
        int address = 1;
        for (const TCatalogEntry& entry : entries) {
            TPropDevice* device = store->AddDevice(1, address, entry.device->Model(), true, 1);
            ASSERT_NE(device, nullptr) << entry.text.toStdString();
            device->SetMessage_Line_1(QStringLiteral("Device %1").arg(address));
            const QList<TPropNotification*> notifications = device->Event_Notifications();
            if (notifications.size() > 1) {
                notifications[1]->SetLCD(notifications[1]->LCD() == TNoYes::Yes ? TNoYes::No : TNoYes::Yes);
                notifications[1]->SetCID(QStringLiteral("%1").arg(100 + address));
            }
            address += 4;
        }
    }

    void ReadEverything(TPanelBase& panel)
    {
        int count = 0;
        for (QObject* object : panel.findChildren<QObject*>())
            if (!PublishedProperties(object->metaObject()).empty())
                count += ReadProperties(object);
        if (auto* adx = dynamic_cast<TADXPanel*>(&panel)) {
            for (int loop = 1; loop <= 4; ++loop)
                for (TPropBase* object : adx->DeviceList(loop)) {
                    count += ReadProperties(object);
                    for (TPropNotification* n : static_cast<TPropDevice*>(object)->Event_Notifications())
                        count += ReadProperties(n);
                }
        }
        EXPECT_GT(count, 0);
    }

    std::unique_ptr<TPanelBase> Open(TPanelType type, const QString& file)
    {
        std::unique_ptr<TPanelBase> panel = NewPanelObject(type);
        EXPECT_TRUE(panel->OpenPanel(file)) << file.toStdString() << " " << panel->GetLastError().toStdString();
        panel->Initialize();
        return panel;
    }
};

TEST_P(PanelSaveBytes, NewAndReopenedPanelsSaveTheSameBytes)
{
    const TPanelType type = GetParam();
    const bool addressable = PanelFamilyOf(type) == TPanelFamily::Addressable;
    QString file;
    if (addressable) {
        NewCatalog(ChannelOf(type));
        file = NewPanelFile(QStringLiteral("Lobby"), type);
    } else {
        file = Files().GetPanelFileName(QStringLiteral("Lobby"));
        ASSERT_TRUE(WriteTextFile(file, GetConvPanelTemplate(OpenedPanelType(type))));
    }
    {
        std::unique_ptr<TPanelBase> panel = Open(type, file);
        if (panel->PropBanner())
            SetPropText(panel->PropBanner(), QStringLiteral("Line_1"), QStringLiteral("Front desk"));
        if (auto* adx = dynamic_cast<TADXPanel*>(panel.get())) {
            AddDevicesOfEveryModel(*adx);
            if (TPropADXZone* zone = adx->GetPropZone(1)) {
                zone->SetMessage_Line_1(QStringLiteral("East wing"));
                const QList<TPropNotification*> zoneNotifications = zone->Event_Notifications();
                if (!zoneNotifications.isEmpty())
                    zoneNotifications[0]->SetPrinter(TNoYes::No);
            }
        }
        ASSERT_TRUE(panel->SavePanel());
    }
    ExpectGolden(type, "new");
    {
        std::unique_ptr<TPanelBase> panel = Open(type, file);
        ReadEverything(*panel);
        ASSERT_TRUE(panel->SavePanel());
    }
    ExpectGolden(type, "reopened");
}

INSTANTIATE_TEST_SUITE_P(EveryModel, PanelSaveBytes, ::testing::ValuesIn(kAllModels),
                         [](const ::testing::TestParamInfo<TPanelType>& info) {
                             return CaseName(EnumToStr(info.param).toStdString());
                         });

} // namespace
} // namespace zel::test
