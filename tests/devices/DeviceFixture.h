#pragma once
// A program folder with the device catalog tables, one catalog for the channel, the device
// store installed for addressable panels, and an open project version (ADXPanelFiles).

#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/PropText.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DefaultDevices.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "panels/ADXPanelFixture.h"
#include "panels/ProgramFolderSandbox.h"
#include "schemas/DeviceCatalogTables.h"

#include <QRegularExpression>
#include <string_view>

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

// Everything a reader can see of a device, one "name=value" line each: every published value,
// every public value, the state kept beside them and the name, caption and visibility lists.
inline QStringList DeviceState(TPropDevice& d)
{
    // The last property set, before the reads below (a read may refresh a property, which sets
    // it again).
    QStringList lines{QStringLiteral("CurPropName=") + d.CurPropName};
    for (const TPropInfo& info : PublishedProperties(d.metaObject()))
        if (info.kind != TPropKind::Other)
            lines << info.name + u'=' + GetPropText(&d, info.name);
    using TInt = int (TPropDevice::*)();
    const std::pair<const char*, TInt> ints[] = {
        {"Family_Type", &TPropDevice::Family_Type}, {"Hardware_Type", &TPropDevice::Hardware_Type},
        {"Personality", &TPropDevice::Personality}, {"Input_Type", &TPropDevice::Input_Type},
        {"Trouble_Type", &TPropDevice::Trouble_Type}, {"Input_2_Type", &TPropDevice::Input_2_Type},
        {"Input_3_Type", &TPropDevice::Input_3_Type}, {"Alt_Input_Type", &TPropDevice::Alt_Input_Type},
        {"Alt_Input_3_Type", &TPropDevice::Alt_Input_3_Type}, {"Alt_Personality", &TPropDevice::Alt_Personality},
        {"Mod_Timers", &TPropDevice::Mod_Timers}, {"Node_Type", &TPropDevice::Node_Type},
        {"Next_Address", &TPropDevice::Next_Address}, {"Level", &TPropDevice::Level},
        {"M_Link_Id", &TPropDevice::M_Link_Id}, {"Card_Address", &TPropDevice::Card_Address},
        {"Dirty", &TPropDevice::Dirty}, {"CoLifeTime", &TPropDevice::CoLifeTime},
        {"Short_Address", &TPropDevice::Short_Address}, {"DevTypeListID", &TPropDevice::DevTypeListID},
        {"DependentAddress", &TPropDevice::DependentAddress}, {"NumberAddresses", &TPropDevice::NumberAddresses},
        {"PanelModelID", &TPropDevice::PanelModelID}, {"ModelID", &TPropDevice::ModelID},
        {"Parent_Address", &TPropDevice::Parent_Address}, {"Child_Address", &TPropDevice::Child_Address},
        {"Start_Address", &TPropDevice::Start_Address},
        {"Mapping_Message_Counter", &TPropDevice::Mapping_Message_Counter},
        {"Response_Current", &TPropDevice::Response_Current}, {"Daily_Retries", &TPropDevice::Daily_Retries},
        {"Hourly_Retries", &TPropDevice::Hourly_Retries}, {"LoopNum", nullptr}, {"Group", nullptr},
        {"OrigAddr", nullptr}};
    for (const auto& [name, getter] : ints) {
        const int value = getter ? (d.*getter)()
            : std::string_view(name) == "LoopNum" ? d.LoopNum
            : std::string_view(name) == "Group"   ? d.Group
                                                  : d.OrigAddr;
        lines << QString::fromLatin1(name) + u'=' + QString::number(value);
    }
    using TNoYesGetter = TNoYes (TPropDevice::*)();
    for (const auto& [name, getter] :
         {std::pair<const char*, TNoYesGetter>{"Mapped", &TPropDevice::Mapped}, {"Verified", &TPropDevice::Verified},
          {"Balanced", &TPropDevice::Balanced}, {"Communicating", &TPropDevice::Communicating},
          {"Programmed", &TPropDevice::Programmed}, {"Eol_Anchor", &TPropDevice::Eol_Anchor}})
        lines << QString::fromLatin1(name) + u'=' + EnumToStr((d.*getter)());
    lines << QStringLiteral("Bits=%1,%2").arg(d.Internal_Trouble_Bits()).arg(d.State_Bits());
    lines << QStringLiteral("Dates=%1,%2").arg(d.Production_Date()).arg(d.Maintenance_Date());
    lines << QStringLiteral("IsInput=%1 IsOutput=%2 RevWire=%3 NotStable=%4")
                 .arg(d.IsInput()).arg(d.IsOutput()).arg(EnumToStr(d.RevWire), EnumToStr(d.NotStable));
    lines << QStringLiteral("PropNames=") + d.PropNames().join(u',');
    const auto keys = [](const auto& list) {
        QStringList k;
        for (int i = 0; i < list.Count(); ++i)
            k << list.Key(i);
        return k.join(u',');
    };
    const auto pairs = [](const TMetaList<QString>& list) {
        QStringList k;
        for (int i = 0; i < list.Count(); ++i)
            k << list.Key(i) + u'>' + list.Value(i);
        return k.join(u',');
    };
    lines << QStringLiteral("Hidden=") + keys(d.HiddenList()) << QStringLiteral("Disabled=") + keys(d.DisableList())
          << QStringLiteral("EnumHidden=") + keys(d.EnumHiddenList())
          << QStringLiteral("Permanent=") + keys(d.PermanentDisables()) << QStringLiteral("Sorted=") + keys(d.SortList())
          << QStringLiteral("Captions=") + pairs(d.DescDisplayList())
          << QStringLiteral("ValueTexts=") + pairs(d.ValueDisplayList());
    return lines;
}

// Two devices' states compared line by line, so that a failure names the values that differ.
inline void ExpectSameState(TPropDevice& a, TPropDevice& b)
{
    const QStringList left = DeviceState(a), right = DeviceState(b);
    ASSERT_EQ(left.size(), right.size());
    for (qsizetype i = 0; i < left.size(); ++i)
        EXPECT_EQ(left[i], right[i]);
}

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
