// The addressable panel object and its models: new files completed by Initialize, the
// capacities of each model, the extension document's life cycle, opening, saving, copying and
// renaming the panel's files.

#include "ADXPanelFixture.h"

#include "core/PropADXCorrelation.h"
#include "core/PropADXEvent.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "core/PropText.h"
#include "panels/RemoteZoneModels.h"
#include "schemas/StatusDocument.h"

#include <QRegularExpression>


using namespace zel;
using namespace zel::test;

namespace {

// The values one model is expected to show. Each row of the suite below fills one of these, so a
// new model needs a new row rather than a new test.
struct ModelCase {
    TPanelType type;
    int maxDevicePerLoop;
    int zones;
    int nacZones;
    bool loopCountEditable;
    const char* brand;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its type
// name instead of by the raw bytes of the struct. It has to stay in the namespace of ModelCase.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << EnumToStr(c.type).toStdString(); }

// Asks the object itself for its brand through dynamic_cast, so the test sees which class
// NewADXPanel really made, not what the type value claims. A null pointer fails each cast and
// gives "none".
const char* BrandOf(TADXPanel* panel)
{
    if (dynamic_cast<TPanelQor*>(panel))
        return "Qor";
    if (dynamic_cast<TPanelKVR*>(panel))
        return "KVR";
    if (dynamic_cast<TPanelWyd*>(panel))
        return "Wyd";
    if (dynamic_cast<TPanelSarn*>(panel))
        return "Sarn";
    return "none";
}

// The stored text without the save stamp, to compare two saves.
QByteArray WithoutStamp(QByteArray text)
{
    // The pattern stops at the first closing quote, so LastModified="1" Version="2" loses the
    // first attribute alone. Latin-1 maps each byte to one character and back, so multi-byte text
    // in the file passes through unchanged.
    const QString s = QString::fromLatin1(text).replace(QRegularExpression(QStringLiteral("LastModified=\"[^\"]*\"")),
                                                        QString());
    return s.toLatin1();
}

class ADXModels : public ADXPanelFiles, public ::testing::WithParamInterface<ModelCase> {};

// Takes one model from an empty template to a completed file, then checks three views in turn: the
// panel object, the panel file read back from disk, and the extension file. The last part repeats
// Initialize to show that completion does not add to what is already complete.
TEST_P(ADXModels, NewFileIsCompletedOnceAndHasTheModelsCapacities)
{
    const ModelCase& c = GetParam();
    const QString name = QStringLiteral("P_") + EnumToStr(c.type);
    const QString file = NewPanelFile(name, c.type);
    const QString ext = Files().GetPanelExtensionFileName(name);

    std::unique_ptr<TADXPanel> panel = OpenInitialized(c.type, file);
    ASSERT_TRUE(panel->Initialized());
    EXPECT_STREQ(BrandOf(panel.get()), c.brand);
    EXPECT_EQ(panel->Panel_Type(), c.type);
    EXPECT_EQ(panel->MaxDevicePerLoop(), c.maxDevicePerLoop);
    EXPECT_EQ(panel->NumZones(), c.zones);
    EXPECT_EQ(panel->NumNACZones(), c.nacZones);
    // One less than the 200 groups held: the group at index 199 exists and is stored, but it is
    // not part of this number.
    EXPECT_EQ(panel->NumCorrelation(), 199);
    EXPECT_EQ(panel->NumUserKey(), 2);
    EXPECT_EQ(panel->NumIDCZones(), 0);
    EXPECT_EQ(panel->GetNumOfLoop(), 1);
    EXPECT_EQ(panel->PropEvents().size(), 111u);
    EXPECT_EQ(panel->PropLoops().size(), 4u);
    // Groups and user keys are counted from 0 and give null past the end. Zones, NAC zones and
    // system events are counted from 1, and zones and NAC zones throw std::out_of_range past the
    // end. Code that loops over them must not mix the two rules.
    EXPECT_NE(panel->GetCorrelation(199), nullptr);
    EXPECT_EQ(panel->GetCorrelation(200), nullptr);
    EXPECT_NE(panel->GetUserKey(1), nullptr);
    EXPECT_EQ(panel->GetUserKey(2), nullptr);
    EXPECT_NE(panel->GetPropAnnunciator(8), nullptr);
    EXPECT_NE(panel->GetPropADXIPDialers(8), nullptr);
    EXPECT_NE(panel->GetPropADXIPAccounts(8), nullptr);
    EXPECT_EQ(panel->GetPropZone(c.zones)->ZoneNum, c.zones);
    EXPECT_THROW(panel->GetPropZone(c.zones + 1), std::out_of_range);
    EXPECT_EQ(panel->GetPropADXNACZone(c.nacZones)->objectName(), QStringLiteral("NAC_Zone_%1").arg(c.nacZones));
    EXPECT_THROW(panel->GetPropADXNACZone(c.nacZones + 1), std::out_of_range);
    // A model with a fixed loop count hides the property, hence the negation: QorA has
    // loopCountEditable false and must report hidden as true.
    EXPECT_EQ(panel->PropPanel()->IsHidden(QStringLiteral("Number_of_Loops")), !c.loopCountEditable);
    EXPECT_EQ(panel->GetPropADXIPAccounts(3)->Account_Index(), 3);

    // The file was completed and saved by Initialize.
    IXMLADXPanel doc = LoadADXPanel(file);
    // This and the following checks read a document loaded from disk, so entries that Initialize
    // added in memory but did not save would fail here.
    EXPECT_EQ(doc.Get_CUDBVersion(), "6");
    ASSERT_EQ(doc.Get_Zones().Count(), c.zones);
    for (int i = 0; i < c.zones; ++i) {
        IXMLZone z = doc.Get_Zones().Items(i);
        EXPECT_EQ(z.Get_Number(), QString::number(i + 1));
        EXPECT_EQ(z.Get_ZoneName(), QStringLiteral("Zone %1").arg(i + 1));
        EXPECT_EQ(z.Get_Events().Count(), 7);
    }
    IXMLEvents zoneEvents = doc.Get_Zones().Items(0).Get_Events();
    // Columns are the event name, IP account, account and CID, in the order the entries are
    // stored. The order matters because the loop below compares by position. The two rows with IP
    // account "0" are those with account "None"; the others pair "255" with "Account_1".
    const char* const zoneRows[7][4] = {{"Active", "255", "Account_1", "110"},   {"Trouble", "255", "Account_1", "373"},
                                        {"Disable", "255", "Account_1", "570"},  {"Pre Alarm", "0", "None", "118"},
                                        {"Alarm Verify", "0", "None", "118"},    {"Maintenance Alert", "255", "Account_1", "393"},
                                        {"Test", "255", "Account_1", "614"}};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(zoneEvents.Items(k).Get_Name(), zoneRows[k][0]);
        EXPECT_EQ(zoneEvents.Items(k).Get_IPAccount(), zoneRows[k][1]);
        EXPECT_EQ(zoneEvents.Items(k).Get_Account(), zoneRows[k][2]);
        EXPECT_EQ(zoneEvents.Items(k).Get_CID(), zoneRows[k][3]);
    }
    // An assertion that stops the test, because the next line reads index 199 and has no meaning
    // on a shorter list.
    ASSERT_EQ(doc.Get_Correlations().Count(), 200);
    IXMLCorrelation last = doc.Get_Correlations().Items(199);
    EXPECT_EQ(last.Get_Number(), "200");
    EXPECT_EQ(last.Get_Description(), "Correlation 200");
    EXPECT_EQ(last.Get_ActivationCount(), "1");
    EXPECT_EQ(last.Get_InSuiteSignalSilence(), "False");
    ASSERT_EQ(last.Get_Events().Count(), 1);
    EXPECT_EQ(last.Get_Events().Items(0).Get_CID(), "570");
    // The template starts with four entries, so a model with two NAC zones shows here that
    // Initialize also removes entries, besides adding them.
    EXPECT_EQ(doc.Get_NACZones().Count(), c.nacZones);   // single-loop models drop entries 3 and 4

    IXMLADXPanelExtensionType extDoc = LoadADXPanelExtension(ext);
    // The extension has its own zone and group lists, completed in the same Initialize call to the
    // same lengths as those of the panel file.
    EXPECT_EQ(extDoc.Get_Zones().Count(), c.zones);
    EXPECT_EQ(extDoc.Get_Correlations().Count(), 200);
    EXPECT_EQ(extDoc.Get_Zones().Items(c.zones - 1).Get_ZoneName(), QStringLiteral("Zone %1").arg(c.zones));
    EXPECT_EQ(extDoc.Get_Correlations().Items(0).Get_Description(), "Correlation 1");

    // A second Initialize, on the same object or a fresh one, appends nothing.
    const QByteArray firstSave = WithoutStamp(ReadAll(file));
    // Compared byte for byte with no stamp removed, unlike the panel file. For the panel file a
    // plain rewrite would pass; changed or repeated entries would not.
    const QByteArray firstExt = ReadAll(ext);
    panel->Initialize();
    // The event objects must not be doubled to 222 when Initialize runs twice on one object.
    EXPECT_EQ(panel->PropEvents().size(), 111u);
    std::unique_ptr<TADXPanel> again = OpenInitialized(c.type, file);
    EXPECT_EQ(WithoutStamp(ReadAll(file)), firstSave);
    EXPECT_EQ(ReadAll(ext), firstExt);
}

// The values follow the order of the ModelCase fields. QorB and QorC differ in devices per loop,
// 127 against 125, although NewADXPanel gives QorC an object that is also a TPanelQorB, so the
// limit cannot rest on that class alone. The lambda names each case after its type, and GoogleTest
// needs those names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(AllModels, ADXModels,
                         ::testing::Values(ModelCase{TPanelType::QorA, 64, 16, 2, false, "Qor"},
                                           ModelCase{TPanelType::QorB, 127, 32, 4, true, "Qor"},
                                           ModelCase{TPanelType::QorC, 125, 32, 4, true, "Qor"},
                                           ModelCase{TPanelType::KvrA, 64, 16, 2, false, "KVR"},
                                           ModelCase{TPanelType::KvrB, 250, 32, 4, true, "KVR"},
                                           ModelCase{TPanelType::KvrC, 250, 32, 4, true, "KVR"},
                                           ModelCase{TPanelType::WydA, 64, 16, 2, false, "Wyd"},
                                           ModelCase{TPanelType::WydB, 250, 32, 4, true, "Wyd"},
                                           ModelCase{TPanelType::WydC, 250, 32, 4, true, "Wyd"},
                                           ModelCase{TPanelType::SarnA, 64, 16, 2, false, "Sarn"},
                                           ModelCase{TPanelType::SarnB, 127, 32, 4, true, "Sarn"}),
                         [](const auto& info) { return EnumToStr(info.param.type).toStdString(); });

// Walks the whole enumeration by number, which relies on its values running from 0 without gaps. A
// type added to the enumeration is covered at once: IsADXPanelType and NewADXPanel must agree on
// it, with null for a type that is not addressable.
TEST(ADXModelClasses, OnlyAddressableTypesHaveAModelClass)
{
    for (int t = 0; t < EnumCount<TPanelType>(); ++t) {
        const auto type = TPanelType(t);
        std::unique_ptr<TADXPanel> panel(NewADXPanel(type));
        EXPECT_EQ(panel != nullptr, IsADXPanelType(type)) << EnumToStr(type).toStdString();
    }
    // The temporary unique_ptr lives until the end of the full expression, so the object still
    // exists while the cast result is compared. The cast also accepts a class derived from the B
    // model.
    EXPECT_NE(dynamic_cast<TPanelQorB*>(std::unique_ptr<TADXPanel>(NewADXPanel(TPanelType::QorC)).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPanelKvrB*>(std::unique_ptr<TADXPanel>(NewADXPanel(TPanelType::KvrC)).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPanelWydB*>(std::unique_ptr<TADXPanel>(NewADXPanel(TPanelType::WydC)).get()), nullptr);
}

// A QorB whose loop lists can be filled directly.
class TQorBWithDevices : public TPanelQorB {
public:
    // The address becomes a key of three digits, so 5 is stored as "005" and sorts before "127" as
    // text, where a bare "5" would sort after it. The device itself is null, so code run on these
    // lists must get by with the keys.
    void Put(int loop, int address) { MutableDeviceList(loop).insert(QStringLiteral("%1").arg(address, 3, 10, QChar(u'0')), nullptr); }
};
// The same opening for another brand, so that both can be filled alike and compared.
class TKvrBWithDevices : public TPanelKvrB {
public:
    void Put(int loop, int address) { MutableDeviceList(loop).insert(QStringLiteral("%1").arg(address, 3, 10, QChar(u'0')), nullptr); }
};

// The address given is one past the highest in use, not the first gap: 1, 5 and 127 give 128, not
// 2. The result is true for 128, which lies above the 127 devices of this model, and false for 1
// and 41. A true result therefore does not mean that the address can be used.
TEST(ADXModelClasses, NextAddressOfTheQorBrand)
{
    TQorBWithDevices qor;
    // A start value that no case expects, so the 1 on an empty loop proves that the call wrote it.
    int addr = 99;
    EXPECT_FALSE(qor.NextAddress(2, addr));
    EXPECT_EQ(addr, 1);
    // Put in out of order, so the result cannot depend on which address was added last.
    for (int a : {5, 127, 1})
        qor.Put(2, a);
    EXPECT_TRUE(qor.NextAddress(2, addr));
    EXPECT_EQ(addr, 128);
    // Loop 3 has its own list; the 127 on loop 2 must not influence it.
    qor.Put(3, 9);
    qor.Put(3, 40);
    EXPECT_FALSE(qor.NextAddress(3, addr));
    EXPECT_EQ(addr, 41);

    TKvrBWithDevices kvr;   // other brands never report a next address
    kvr.Put(1, 4);
    // Here the variable must keep its value, so a caller has to set it before the call if it reads
    // it afterwards.
    addr = 77;
    EXPECT_FALSE(kvr.NextAddress(1, addr));
    EXPECT_EQ(addr, 77);
}

// The range goes well past the known numbers on both sides, so the neighbours 72, 75, 80, 84 and
// 87 are checked as well. Each input model is also a zone model, but 73, 74, 78 and 79 are zone
// models without being input models.
TEST(ADXModelClasses, RemoteZoneModels)
{
    for (int model = 0; model < 120; ++model) {
        const bool zone = model == 73 || model == 74 || (model >= 76 && model <= 79) || model == 85 || model == 86;
        const bool input = model == 76 || model == 77 || model == 85 || model == 86;
        EXPECT_EQ(IsRemoteZoneModel(model), zone) << model;
        EXPECT_EQ(IsRemoteZoneInputModel(model), input) << model;
    }
}

// ---- single-loop models on documents of larger ones ----

using ADXPanelLife = ADXPanelFiles;

// Two limits of a single-loop model are treated differently: surplus NAC entries are removed from
// the file, while a stored loop count above one is kept as it is.
TEST_F(ADXPanelLife, SingleLoopModelKeepsTwoNACEntriesAndTheStoredLoopCount)
{
    const QString file = NewPanelFile(QStringLiteral("Small"), TPanelType::QorA);
    {
        // The document is changed and saved in its own block, so it is released before the panel
        // opens the same file.
        IXMLADXPanel doc = LoadADXPanel(file);
        ASSERT_EQ(doc.Get_NACZones().Count(), 4);
        doc.Set_NumberOfLoop(QStringLiteral("4"));
        doc.OwnerDocument().Save();
    }
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::QorA, file);
    // The count comes from the document, not from the model, so code that handles loops cannot
    // take 1 for granted on a QorA.
    EXPECT_EQ(panel->GetNumOfLoop(), 4);
    EXPECT_EQ(panel->NumNACZones(), 2);
    EXPECT_EQ(LoadADXPanel(file).Get_NACZones().Count(), 2);
}

// Initialize returns nothing, so a caller learns of the failure from Initialized() and
// GetLastError(). PropPanel() stays null in that state and must not be used, and both ways of
// saving return false.
TEST_F(ADXPanelLife, InitializeWithoutDocumentCreatesNothing)
{
    TPanelKvrC panel;
    panel.Initialize();
    EXPECT_FALSE(panel.Initialized());
    EXPECT_EQ(panel.PropPanel(), nullptr);
    EXPECT_FALSE(panel.GetLastError().isEmpty());
    EXPECT_FALSE(panel.SavePanel());
    EXPECT_FALSE(panel.SavePanelAs(Folder + QStringLiteral("x.XML")));
}

// The object name is "Event_" followed by the entry's name with spaces turned into underscores,
// while Event() gives the name with its spaces. Numbers start at 1, and the number of
// notifications follows the entry: two for event 2, three for event 102.
TEST_F(ADXPanelLife, SystemEventObjectsAreNamedAfterTheirEntries)
{
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Ev"), TPanelType::KvrC));
    EXPECT_EQ(panel->GetPropEvent(1)->objectName(), "Event_Loop_1_Initializing");
    EXPECT_EQ(panel->GetPropEvent(43)->objectName(), "Event_Reset");
    EXPECT_EQ(panel->GetPropEvent(43)->EventID, 43);
    EXPECT_EQ(panel->GetPropEvent(2)->Event_Notification_Count(), 2);
    EXPECT_EQ(panel->GetPropEvent(2)->GetEventNotification(2)->ParentNum, 2);
    EXPECT_EQ(panel->GetPropEvent(2)->GetEventNotification(2)->NotificationNum, 2);
    EXPECT_EQ(panel->GetPropEvent(102)->Event(), "NAC 4 Fault");
    EXPECT_EQ(panel->GetPropEvent(102)->Event_Notification_Count(), 3);
}

// ---- the extension document ----

TEST_F(ADXPanelLife, ExtensionWithSomeZonesKeepsThemAndGetsTheRest)
{
    // Completion goes on from the entries present: ten are kept, and the eleventh, at index 10, is
    // the first to get a default name. Starting over would lose the names typed in by a user.
    const QString file = NewPanelFile(QStringLiteral("Ten"), TPanelType::KvrB);
    const QString ext = Files().GetPanelExtensionFileName(QStringLiteral("Ten"));
    {
        IXMLADXPanelExtensionType doc = LoadADXPanelExtension(ext);
        for (int i = 1; i <= 10; ++i) {
            IXMLExtZone z = doc.Get_Zones().Add();
            z.Set_Number(QString::number(i));
            z.Set_ZoneName(QStringLiteral("Room %1").arg(i));
        }
        doc.OwnerDocument().Save();
    }
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrB, file);
    IXMLExtZones zones = LoadADXPanelExtension(ext).Get_Zones();
    ASSERT_EQ(zones.Count(), 32);
    EXPECT_EQ(zones.Items(9).Get_ZoneName(), "Room 10");
    EXPECT_EQ(zones.Items(10).Get_ZoneName(), "Zone 11");
    // The zone object reads its name from the extension, as the panel file's own entry was
    // completed with a default name.
    EXPECT_EQ(panel->GetPropZone(4)->ZoneName(), "Room 4");
}

// Initialize completes an extension that exists but does not make one. The zone name then has to
// be stored in the panel document, or it would have nowhere to go.
TEST_F(ADXPanelLife, MissingExtensionIsNotCreated)
{
    const QString file = NewPanelFile(QStringLiteral("Bare"), TPanelType::WydB, false);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::WydB, file);
    EXPECT_FALSE(panel->HasExtensionDocument());
    EXPECT_FALSE(QFileInfo::exists(Files().GetPanelExtensionFileName(QStringLiteral("Bare"))));
    panel->GetPropZone(2)->SetZoneName(QStringLiteral("Hall"));
    EXPECT_EQ(panel->XMLADXPanel().Get_Zones().Items(1).Get_ZoneName(), "Hall");
}

// The configuration file and the actual file share the base name "Act", so both could lead to the
// same Act.EXT. The test keeps both panels open to show that the actual one neither reads nor
// writes it.
TEST_F(ADXPanelLife, OnlyTheConfigurationFileHasAnExtension)
{
    const QString file = NewPanelFile(QStringLiteral("Act"), TPanelType::KvrC);
    std::unique_ptr<TADXPanel> config = OpenInitialized(TPanelType::KvrC, file);
    ASSERT_TRUE(config->HasExtensionDocument());
    const QString actual = Files().GetActualPanelFileName(QStringLiteral("Act"));
    ASSERT_TRUE(config->SavePanelAs(actual));
    const QString ext = Files().GetPanelExtensionFileName(QStringLiteral("Act"));
    // Read after SavePanelAs, which can write an extension beside its target, so the later
    // comparison covers the save of the actual panel alone.
    const QByteArray extBefore = ReadAll(ext);

    std::unique_ptr<TADXPanel> act = OpenInitialized(TPanelType::KvrC, actual);
    EXPECT_FALSE(act->HasExtensionDocument());
    act->GetPropZone(3)->SetZoneName(QStringLiteral("Stairs"));
    EXPECT_TRUE(act->SavePanel());
    EXPECT_EQ(ReadAll(ext), extBefore);
    EXPECT_EQ(LoadADXPanel(actual).Get_Zones().Items(2).Get_ZoneName(), "Stairs");
    // Without an extension a group's name reads empty, though the panel file has a description.
    EXPECT_EQ(act->GetCorrelation(0)->Correlation_Name(), "");
    // The same group in the other panel has its name, since that object has the extension to read
    // from.
    EXPECT_EQ(config->GetCorrelation(0)->Correlation_Name(), "Correlation 1");
    // With an extension a zone's new name goes there only; the panel file keeps its own.
    config->GetPropZone(3)->SetZoneName(QStringLiteral("Hall"));
    EXPECT_EQ(config->XMLADXPanelExt().Get_Zones().Items(2).Get_ZoneName(), "Hall");
    EXPECT_EQ(config->XMLADXPanel().Get_Zones().Items(2).Get_ZoneName(), "Zone 3");

    // A configuration file whose ending is written in lower case has no extension document.
    const QString lower = Folder + QStringLiteral("Low.xml");
    // Low.EXT is put in place too, so a false result below comes from the ending of the panel file
    // and not from a missing extension file.
    ASSERT_TRUE(QFile::copy(file, lower));
    ASSERT_TRUE(QFile::copy(ext, Folder + QStringLiteral("Low.EXT")));
    TPanelKvrC low;
    // Opening alone decides whether there is an extension document; Initialize is not needed for
    // this check.
    ASSERT_TRUE(low.OpenPanel(lower));
    EXPECT_FALSE(low.HasExtensionDocument());
}

// The folder name itself contains ".XML". Replacing each occurrence in the path would look for
// "Old.EXT.Copies/P.EXT", a folder that does not exist.
TEST_F(ADXPanelLife, ExtensionPathReplacesOnlyTheFilesOwnEnding)
{
    const QString dir = Folder + QStringLiteral("Old.XML.Copies/");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_TRUE(WriteTextFile(dir + QStringLiteral("P.XML"), GetADXPanelTemplate(QStringLiteral("P"), QStringLiteral("KvrC"))));
    ASSERT_TRUE(WriteTextFile(dir + QStringLiteral("P.EXT"), GetADXPanelExtensionTemplate()));
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, dir + QStringLiteral("P.XML"));
    ASSERT_TRUE(panel->HasExtensionDocument());
    EXPECT_EQ(panel->XMLADXPanelExt().OwnerDocument().FileName(), dir + QStringLiteral("P.EXT"));
    EXPECT_EQ(LoadADXPanelExtension(dir + QStringLiteral("P.EXT")).Get_Zones().Count(), 32);
}

// One panel object opens two files in turn, and the second has no extension. If the former
// document stayed attached, zone names of Second would be read from and written to First.EXT.
TEST_F(ADXPanelLife, OpeningAnotherPanelDropsTheFormerExtension)
{
    const QString first = NewPanelFile(QStringLiteral("First"), TPanelType::KvrC);
    const QString second = NewPanelFile(QStringLiteral("Second"), TPanelType::KvrC, false);
    TPanelKvrC panel;
    ASSERT_TRUE(panel.OpenPanel(first));
    ASSERT_TRUE(panel.HasExtensionDocument());
    ASSERT_TRUE(panel.OpenPanel(second));
    EXPECT_FALSE(panel.HasExtensionDocument());
}

// ---- opening, saving, copying ----

TEST_F(ADXPanelLife, OpeningAMissingOrDamagedFileFails)
{
    // Each failed opening returns false, sets the last error and sends one message, so two
    // failures make two messages. The error text and the message hold the same parts in a
    // different order: the error puts the path last, the message puts it first.
    TPanelKvrC panel;
    panel.OnMessage = [this](const QString& text) { Messages << text; };
    const QString missing = Folder + QStringLiteral("None.XML");
    EXPECT_FALSE(panel.OpenPanel(missing));
    EXPECT_EQ(panel.GetLastError(), " File does not exist!\n" + missing) << "the file on a line of its own";
    EXPECT_EQ(Messages.value(0), missing + " File does not exist!");

    const QString damaged = Folder + QStringLiteral("Bad.XML");
    // The elements are never closed, so the file can be read but not parsed, which takes the
    // second failure path.
    ASSERT_TRUE(WriteTextFile(damaged, QStringLiteral("<ADXPanel><Zones>")));
    EXPECT_FALSE(panel.OpenPanel(damaged));
    EXPECT_EQ(panel.GetLastError(), "Cannot parse data");
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_FALSE(panel.HasPanelDocument());
    EXPECT_EQ(ReadAll(damaged), "<ADXPanel><Zones>");   // nothing written over it
}

TEST_F(ADXPanelLife, SaveStampsLastModifiedAndSaveAsKeepsTheOwnFile)
{
    const QString file = NewPanelFile(QStringLiteral("Copy"), TPanelType::SarnB);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::SarnB, file);
    IXMLADXPanel doc = panel->XMLADXPanel();
    // A value the save has to replace. The check below is a lower bound because the stamp differs
    // from save to save.
    doc.Set_LastModified(QStringLiteral("1"));
    ASSERT_TRUE(panel->SavePanel());
    const double stamp = LoadADXPanel(file).Get_LastModified().toDouble();
    EXPECT_GT(stamp, 40000.0);

    const QString copy = Folder + QStringLiteral("Elsewhere.ACT");
    // The new version is in memory alone at this point. SavePanelAs writes it to the copy and
    // leaves the panel bound to its own file, so the later SavePanel goes to that file and not to
    // the copy.
    panel->PropPanel()->SetVersion(QStringLiteral("2.0.0"));
    ASSERT_TRUE(panel->SavePanelAs(copy));
    EXPECT_EQ(LoadADXPanel(copy).Get_Version(), "2.0.0");
    EXPECT_TRUE(QFileInfo::exists(Folder + QStringLiteral("Elsewhere.EXT")));
    EXPECT_EQ(LoadADXPanel(file).Get_Version(), "1.0.0");   // not saved there yet
    ASSERT_TRUE(panel->SavePanel());
    EXPECT_EQ(LoadADXPanel(file).Get_Version(), "2.0.0");
}

TEST_F(ADXPanelLife, FailedSaveIsReported)
{
    const QString file = NewPanelFile(QStringLiteral("Locked"), TPanelType::KvrA);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrA, file);
    // Something that is no file now stands where the panel file was.
    ASSERT_TRUE(QFile::remove(file));
    // A folder at the path makes the write fail whatever rights the test runs with, which a
    // read-only file would not ensure. It can be made only once the file is gone.
    ASSERT_TRUE(QDir().mkpath(file));
    EXPECT_FALSE(panel->SavePanel());
    EXPECT_FALSE(panel->GetLastError().isEmpty());
    EXPECT_TRUE(QFileInfo(file).isDir());
}

// ---- renaming ----

TEST_F(ADXPanelLife, RenameMovesTheWholeFileSetExactly)
{
    // The set is found by the exact base name plus a known ending. The extra files probe this from
    // three sides: "Older.XML" shares the beginning, "Old.B.XML" has a further part in the middle
    // and "Old.XML.bak" has one at the end; these three must stay.
    const QString file = NewPanelFile(QStringLiteral("Old"), TPanelType::KvrC);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
    for (const char* other : {"Old.ACT", "Old.AMP", "Old.DIA", "Old.HST", "Old.B.XML", "Older.XML", "Old.XML.bak"})
        ASSERT_TRUE(WriteTextFile(Folder + QLatin1String(other), QStringLiteral("x")));

    ASSERT_TRUE(panel->RenamePanel(QStringLiteral("Old"), QStringLiteral("New")));
    EXPECT_EQ(FolderFiles(), QStringList({"New.ACT", "New.AMP", "New.DIA", "New.EXT", "New.HST", "New.XML", "Old.B.XML",
                                          "Old.XML.bak", "Older.XML"}));
    EXPECT_EQ(panel->GetPanelName(), "New");
    // The open document must follow its file, or the next save would write Old.XML again.
    EXPECT_EQ(panel->XMLADXPanel().OwnerDocument().FileName(), Folder + "New.XML");
    ASSERT_TRUE(panel->HasExtensionDocument());
    ASSERT_TRUE(panel->SavePanel());
    EXPECT_EQ(LoadADXPanel(Folder + "New.XML").Get_PanelName(), "New");
}

TEST_F(ADXPanelLife, RenameKeepsChangesNotSavedBefore)
{
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Old"), TPanelType::KvrC));
    // Changed in memory and not saved. As the rename loads the document again from disk, it has to
    // write this value first or the value is lost.
    panel->PropPanel()->SetVersion(QStringLiteral("7.7"));
    ASSERT_TRUE(panel->RenamePanel(QStringLiteral("Old"), QStringLiteral("New"))) << panel->GetLastError().toStdString();
    EXPECT_EQ(panel->PropPanel()->Version(), "7.7") << "the reloaded document holds the change";
}

// A refused name must be turned down before the first file is moved, as a rename stopped halfway
// would split the set between two names.
TEST_F(ADXPanelLife, RenameRefusesAndChangesNothing)
{
    const QString file = NewPanelFile(QStringLiteral("Keep"), TPanelType::KvrC);
    NewPanelFile(QStringLiteral("Taken"), TPanelType::KvrC);
    // "Stale" has no panel file, but the history of Keep would land on its history.
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("Keep.HST"), QStringLiteral("x")));
    ASSERT_TRUE(WriteTextFile(Folder + QStringLiteral("Stale.HST"), QStringLiteral("x")));
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrC, file);
    QStringList shown;
    panel->OnShowError = [&](QObject*, const QString& text) { shown << text; };
    // Taken after Initialize, so the files it may write are already part of the list.
    const QStringList before = FolderFiles();

    // A new name to try and the one message it must bring up.
    struct Refusal {
        const char* name;
        const char* message;
    };
    // "taken" differs from an existing name in case alone and still counts as a duplicate. A name
    // of spaces is treated like an empty one, and "a/b" and ".." would lead out of the version
    // folder.
    for (const Refusal& r : {Refusal{"Taken", "Panel name must be unique"}, Refusal{"taken", "Panel name must be unique"},
                             Refusal{"Stale", "Panel name must be unique"}, Refusal{"   ", "Panel Name Cannot be Blank"},
                             Refusal{"", "Panel Name Cannot be Blank"}, Refusal{"a/b", "Panel name is not valid"},
                             Refusal{"..", "Panel name is not valid"}}) {
        shown.clear();
        EXPECT_FALSE(panel->RenamePanel(QStringLiteral("Keep"), QString::fromLatin1(r.name))) << r.name;
        EXPECT_EQ(shown, QStringList({r.message})) << r.name;
        EXPECT_EQ(FolderFiles(), before) << r.name;
    }
    EXPECT_EQ(panel->GetPanelName(), "Keep");
}

// No document is open and no file is named Ghost, so there is nothing to move. The folder starts
// empty and must stay so.
TEST_F(ADXPanelLife, RenameOfAMissingPanelFails)
{
    TPanelKvrC panel;
    EXPECT_FALSE(panel.RenamePanel(QStringLiteral("Ghost"), QStringLiteral("Spirit")));
    EXPECT_TRUE(FolderFiles().isEmpty());
}

// ---- status, notifications, correlation inputs ----

TEST_F(ADXPanelLife, NewStatusTakesTheNACNames)
{
    const QString file = NewPanelFile(QStringLiteral("Stat"), TPanelType::KvrB);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(TPanelType::KvrB, file);
    // Set in the open document without saving, so the new status must take its names from memory.
    // Index 2 is the third NAC zone; index 0 shows the text of an entry left untouched.
    panel->XMLADXPanel().Get_NACZones().Items(2).Set_NACName(QStringLiteral("Bells East"));
    const QString status = Files().GetStatusFileName(QStringLiteral("Stat"));
    ASSERT_TRUE(panel->NewStatus(status));
    EXPECT_EQ(panel->XMLStauts().Get_StatusNACs().Items(2).Get_NACName(), "Bells East");
    EXPECT_EQ(panel->XMLStauts().Get_StatusNACs().Items(0).Get_NACName(), "Description");
}

// With updates off, a value still reaches the document but neither callback runs. With updates on
// again, the two changes together bring one OnUpdate call and one OnDisplayPanel call.
TEST_F(ADXPanelLife, UpdatesOffStillStoreButNotify)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Upd"), TPanelType::KvrC));
    int updates = 0;
    int shown = 0;
    panel->OnDisplayPanel = [&](TADXPanel*) { ++shown; };
    panel->PropPanel()->OnUpdate = [&](TPropBase*, const QString&) { ++updates; return true; };
    panel->EnableUpdate(false);
    panel->PropPanel()->SetVersion(QStringLiteral("3"));
    panel->GetPropADXNACZone(4)->SetMessage_Line_1(QStringLiteral("Bells"));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(panel->XMLADXPanel().Get_Version(), "3");
    EXPECT_EQ(panel->XMLADXPanel().Get_NACZones().Items(3).Get_MessageLine1(), "Bells");
    panel->EnableUpdate(true);
    // New values are used, so the counts do not depend on how setting an unchanged value is
    // treated.
    panel->PropPanel()->SetVersion(QStringLiteral("4"));
    panel->GetPropADXNACZone(4)->SetMessage_Line_1(QStringLiteral("Horns"));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(shown, 1);
}

// The inputs are hexadecimal masks whose lowest bit is group 1. "10" sets bit 4, group 5; "11"
// sets bits 0 and 4; a 4 followed by 49 zeros sets bit 4 × 49 + 2 = 198, group 199. GetCorrelation
// counts from 0, so group 5 is index 4.
TEST_F(ADXPanelLife, CorrelationInputsAreCountedFromZonesAndEvents)
{
    std::unique_ptr<TADXPanel> panel =
        OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Cnt"), TPanelType::KvrC));
    panel->GetPropZone(1)->SetCorrelation_IN1(QStringLiteral("10"));    // group 5
    panel->GetPropZone(1)->SetCorrelation_IN2(QStringLiteral("10"));    // group 5 again
    panel->GetPropZone(2)->SetCorrelation_IN1(QStringLiteral("11"));    // groups 1 and 5
    panel->GetPropZone(2)->SetCorrelation_OUT(QStringLiteral("2"));     // outputs do not count
    panel->GetPropEvent(43)->SetCorrelation_IN1(QStringLiteral("4") + QString(49, u'0'));   // group 199
    panel->CalcCorrelationInputCount();
    // Three uses: both inputs of zone 1 and the first input of zone 2. A group named twice by one
    // zone counts twice.
    EXPECT_EQ(panel->GetCorrelation(4)->InputCount(), 3);
    EXPECT_EQ(panel->GetCorrelation(0)->InputCount(), 1);
    EXPECT_EQ(panel->GetCorrelation(1)->InputCount(), 0);
    EXPECT_EQ(panel->GetCorrelation(198)->InputCount(), 1);
    panel->CalcCorrelationInputCount();   // a recount starts from zero
    // If the earlier counts were kept, this would be 6.
    EXPECT_EQ(panel->GetCorrelation(4)->InputCount(), 3);
}

} // namespace
