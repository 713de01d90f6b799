// The addressable difference report: a KvrC panel with four loops ("Lobby") and its read-back
// copy (".ACT", opened as its own panel object), compared, exported to PDF and read back; the
// device lists and user key documents it leaves in the project folder read back too.

#include "CaseName.h"
#include "core/PropADXCorrelation.h"
#include "core/PropUserKey.h"
#include "devices/DeviceFixture.h"
#include "reports/difference/FormDiffReportADXPanel.h"
#include "reports/ReportFixture.h"
#include "schemas/DeviceListDocument.h"
#include "schemas/UserKeysDocument.h"
#include "schemas/XmlTransform.h"

#include <pugixml.hpp>

namespace zel::test {
namespace {

// A correlation mask text with the given groups set (group n is bit n - 1, last digit first).
QString MaskOf(std::initializer_list<int> groups)
{
    // Fifty hexadecimal digits hold 200 bits, the lowest digit first. Group 7 falls in digit (7 -
    // 1) / 4 = 1 at bit (7 - 1) % 4 = 2, which makes that digit 4. Groups must lie between 1 and
    // 200, as the index is not checked.
    std::vector<int> digits(50, 0);
    for (int group : groups)
        digits[std::size_t((group - 1) / 4)] |= 1 << ((group - 1) % 4);
    QString text;
    // Written from the highest digit down, so the mask of group 7 is 48 zeros followed by "40". No
    // groups at all give fifty zeros, not an empty text.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it)
        text += QString::number(*it, 16).toUpper();
    return text;
}

// Holds the two sides of the comparison. Panel and Store are the program's configuration, printed
// under "ADX CU Data"; Actual and ActualStore are the data read back, printed under "Panel Data".
// A test changes one or both and then reads the report.
class ADXDifferenceReport : public DevicePanel {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because Panel, Files() and PanelFile are used right below.
        DevicePanel::SetUp();
        for (const TBuiltinDocument& document : StartupTransformDocuments())
            ASSERT_TRUE(WriteTextFile(Files().AppPath() + QString::fromLatin1(document.FileName), document.Text()));
        // With this version the correlation and user key sections are compared; the test with
        // version 13 shows them left out. It is set and saved before the file is copied, so both
        // sides start with the same value.
        Panel->PropPanel()->SetDatabase_Version(QStringLiteral("16"));
        ASSERT_TRUE(Panel->SavePanel());
        // The data read back starts as a copy of the configuration.
        const QString act = Files().GetActualPanelFileName(QStringLiteral("Lobby"));
        // QFile::copy does not overwrite, so a file left at this place would make the copy fail.
        // The result of the removal is not looked at, since usually there may be nothing to
        // remove.
        QFile::remove(act);
        ASSERT_TRUE(QFile::copy(PanelFile, act));
        // The copy is opened as a second panel object, so a change to one side does not reach the
        // other.
        Actual = OpenInitialized(TPanelType::KvrC, act);
        ActualStore = TADXDeviceStorage::Of(Actual.get());
        ASSERT_NE(ActualStore, nullptr);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the second panel was opened on top of the base fixture and is
        // released before it. ActualStore must not be used after this.
        Actual.reset();
        DevicePanel::TearDown();
    }

    // A device of the model at the address on each panel asked for.
    TPropDevice* AddTo(TADXDeviceStorage* store, int loop, int address, TDeviceModel model = TDeviceModel::Sarna_PHOTO)
    {
        TPropDevice* device = store->AddDevice(loop, address, model, true, 1);
        // A fatal assertion cannot be used in a function that returns a value, so a failed add is
        // recorded here and the pointer is returned all the same.
        EXPECT_NE(device, nullptr);
        return device;
    }

    // Both panels saved, the report prepared and its PDF text with runs of blanks made one; the
    // pages also as PNGs under the build's screenshots when a name is given.
    QString ReportText(const char* snapshot = nullptr)
    {
        // Saves what a test changed through the objects, so the files agree with them before the
        // report is prepared. A test that edits the file by hand must not call this function, as
        // the save would write over its edit.
        EXPECT_TRUE(Panel->SavePanel());
        EXPECT_TRUE(Actual->SavePanel());
        TFormDiffReportADXPanel form;
        int started = 0;
        form.OnStartReport = [&started](TReportForm&) { ++started; };
        // The order decides the columns: the panel read back comes first and the program's second.
        // Swapped, each expected pair of values would appear the wrong way round.
        form.SetPanels(Actual.get(), Panel.get());
        form.SetProjectName(QStringLiteral("Plant"));
        // The name is set after the panels because this call already writes the device lists, and
        // it throws when that fails, as the test with the unwritable list shows.
        form.SetPanelName(QStringLiteral("Lobby"));
        const TReportDocument document = form.Prepare();
        EXPECT_EQ(started, 1);
        // Every page carries the title band; a section heading stands with its first row.
        EXPECT_EQ(PagesWithout(document, form.Title()), QList<int>{});
        EXPECT_EQ(OrphanedHeadings(document), QStringList{});
        EXPECT_EQ(UnfittedTexts(document), QStringList{});
        if (snapshot) {
            EXPECT_TRUE(SnapshotPdfPages(document, Folder + QStringLiteral("/snapshot.pdf"),
                                         QLatin1String(snapshot) + QStringLiteral("Pdf"), document.PageCount()));
            const QString folder = QStringLiteral(ZELCOR_SNAPSHOT_DIR);
            EXPECT_TRUE(QDir().mkpath(folder));
            for (int page = 0; page < int(document.PageCount()); ++page)
                EXPECT_TRUE(RenderReportPage(document, page)
                                .save(QStringLiteral("%1/%2_%3.png").arg(folder, QLatin1String(snapshot)).arg(page + 1)));
        }
        // simplified() also turns line breaks into blanks, so a heading, its column captions and
        // the first row can be matched as one string. Where the breaks themselves matter, a test
        // has to read the text without it.
        return ReportPdfText(document, Folder + QStringLiteral("/diff.pdf")).simplified();
    }

    // Sets an attribute of the panel element in the ".ACT" file.
    void EditActualFile(const char* attribute, const char* value)
    {
        const QString act = Files().GetActualPanelFileName(QStringLiteral("Lobby"));
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(act.toLocal8Bit().constData()));
        // The attribute must already be in the saved file: pugixml leaves the document unchanged
        // when a value is set on an attribute that was not found.
        doc.document_element().attribute(attribute).set_value(value);
        ASSERT_TRUE(doc.save_file(act.toLocal8Bit().constData()));
    }

    // Owns the panel read back; ActualStore below only points to the storage that belongs to it.
    std::unique_ptr<TADXPanel> Actual;
    TADXDeviceStorage* ActualStore = nullptr;
};

// Section titles spelled as printed. Each is looked for with "No differences found" directly
// behind it, so a renamed section has to be changed here as well.
const char* const kSections[] = {
    "Panel Configuration", "NAC Zone Configuration", "Zone Configuration", "Telco Dialer",
    "Telco Accounts",      "Off Premises Defaults",  "System Events",      "Printer",
    "Annunciators",        "Loop",                   "Correlation Configuration", "User Key Configuration",
    "IP Dialer Configuration", "IP Account Configuration",
};

TEST_F(ADXDifferenceReport, IdenticalFilesPrintEverySectionWithNoDifferences)
{
    // The same device on both sides gives the loop comparison something to find equal, instead of
    // two empty loops.
    AddTo(Store, 1, 5);
    AddTo(ActualStore, 1, 5);
    const QString text = ReportText();
    EXPECT_TRUE(text.contains(QStringLiteral("Panel Difference Report")));
    EXPECT_TRUE(text.contains(QStringLiteral("Panel : Lobby"))) << text.toStdString();
    for (const char* section : kSections)
        EXPECT_TRUE(text.contains(QString::fromLatin1(section) + QStringLiteral(" No differences found")))
            << section << "\n" << text.toStdString();
    // "Panel Data" is a column caption of the difference tables, so its absence shows that no
    // table was printed in any section.
    EXPECT_FALSE(text.contains(QStringLiteral("Panel Data"))) << text.toStdString();
}

TEST_F(ADXDifferenceReport, DeviceListsHoldEveryAddressInAttributeOrder)
{
    AddTo(Store, 1, 5);
    AddTo(Store, 1, 6, TDeviceModel::Sarna_RELAY);
    // Run for the device lists it leaves behind; the returned text is of no interest here.
    ReportText();
    const QStringList detectorOrder = {
        "Address",        "Kind",        "Model",         "DeviceType",  "SerialNumber",    "MessageLine1",
        "MessageLine2",   "Sensitivity", "AltSensitivity", "PreAlarm",   "AltPreAlarm",     "FollowOption",
        "Latched",        "BaseType",    "Follow_CO",     "Verification", "AltVerification", "Operation",
        "AltOperation",   "Coder1",      "Coder2",        "Coder3",      "Coder4",          "CorrelationIN1",
        "CorrelationIN2", "CorrelationOUT", "TroubleCorrelation", "PreAlarmCorrelation", "Zone", "UserKey",
        "UserKeyType",    "UserKeyFunction", "SecZone"};
    // A module's attributes are the detector's without the eight that concern sensing and the
    // base, in the same order. Deriving the list keeps the two from drifting apart.
    const QStringList moduleOrder = [&] {
        QStringList names = detectorOrder;
        for (const char* name : {"Sensitivity", "AltSensitivity", "PreAlarm", "AltPreAlarm", "FollowOption", "Latched",
                                 "BaseType", "Follow_CO"})
            names.removeOne(QString::fromLatin1(name));
        return names;
    }();
    // Collects the names in document order, so comparing the lists checks the order as well as the
    // presence of the attributes.
    const auto attributes = [](pugi::xml_node node) {
        QStringList names;
        for (pugi::xml_attribute a : node.attributes())
            names << QString::fromUtf8(a.name());
        return names;
    };
    for (const QString& file : {Files().GetActualDeviceFileName(QStringLiteral("Lobby")),
                                Files().GetExpectedDeviceFileName(QStringLiteral("Lobby"))}) {
        SCOPED_TRACE(file.toStdString());
        pugi::xml_document doc;
        // pugixml drops the XML declaration by default. The extra flag keeps it as the first
        // child, where the encoding is read on the next line.
        ASSERT_TRUE(doc.load_file(file.toLocal8Bit().constData(), pugi::parse_default | pugi::parse_declaration));
        EXPECT_EQ(QString::fromUtf8(doc.first_child().attribute("encoding").value()), QStringLiteral("ISO-8859-1"));
        const pugi::xml_node loops = doc.document_element();
        ASSERT_STREQ(loops.name(), "Loops");
        int loopCount = 0;
        for (pugi::xml_node loop : loops.children("Loop")) {
            ++loopCount;
            // Comparing with a running count catches gaps, repeats and a wrong order at once; the
            // devices below are checked in the same way.
            EXPECT_EQ(loop.attribute("Num").as_int(), loopCount);
            int address = 0;
            for (pugi::xml_node device : loop.child("Devices").children("Device")) {
                ++address;
                EXPECT_EQ(device.attribute("Address").as_int(), address);
            }
            // Empty addresses are listed too, so every loop must reach the panel's full number of
            // devices although at most two are fitted.
            EXPECT_EQ(address, Actual->MaxDevicePerLoop());
        }
        EXPECT_EQ(loopCount, 4);
    }
    // The configured side: a detector at 5, a module at 6, nothing at 7.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(Files().GetExpectedDeviceFileName(QStringLiteral("Lobby")).toLocal8Bit().constData()));
    const pugi::xml_node devices = doc.document_element().child("Loop").child("Devices");
    // Searches the first loop. An address that is not found gives an empty node without
    // attributes, so the comparisons below fail in the ordinary way.
    const auto at = [&](int address) { return devices.find_child_by_attribute("Device", "Address", QByteArray::number(address).constData()); };
    EXPECT_EQ(attributes(at(5)), detectorOrder);
    EXPECT_STREQ(at(5).attribute("Kind").value(), "Detector");
    EXPECT_EQ(attributes(at(6)), moduleOrder);
    EXPECT_STREQ(at(6).attribute("Kind").value(), "Module");
    // An address without a device carries just its number and the kind "None"; none of the device
    // attributes are written for it.
    EXPECT_EQ(attributes(at(7)), (QStringList{"Address", "Kind"}));
    EXPECT_STREQ(at(7).attribute("Kind").value(), "None");
    // A detector lists every notification, a module all but its last.
    const auto events = [](pugi::xml_node device) {
        const auto children = device.child("Events").children("Event");
        return int(std::distance(children.begin(), children.end()));
    };
    auto* detector = Store->GetDeviceByAddr(1, 5);
    auto* module = Store->GetDeviceByAddr(1, 6);
    EXPECT_EQ(events(at(5)), detector->Event_Notification_Count());
    EXPECT_EQ(events(at(6)), module->Event_Notification_Count() - 1);
    EXPECT_EQ(QStringList(attributes(at(5).child("Events").child("Event"))),
              (QStringList{"Name", "LCD", "Printer", "Account", "IPAccount", "CID"}));
}

TEST_F(ADXDifferenceReport, DeviceOnlyOnThePanelPrintsItsOwnRowsOnly)
{
    // The device is added to the side read back and has no partner in the program.
    TPropDevice* device = AddTo(ActualStore, 2, 7);
    device->SetMessage_Line_1(QStringLiteral("EAST STAIR"));
    device->SetZone(1);
    const QString text = ReportText();
    EXPECT_TRUE(text.contains(QStringLiteral("Loop Number 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Address 7 Attribute Panel Data ADX CU Data Model"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Message Line 1 EAST STAIR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sensitivity"))) << text.toStdString();
    // The zone was set above and still must not appear. For a device that one side lacks, its own
    // settings such as model, message and sensitivity are printed, but not its zones, correlations
    // or events.
    for (const char* absent : {"Zone 1", "Correlation IN1", "Event:"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent << "\n" << text.toStdString();
}

TEST_F(ADXDifferenceReport, DeviceDifferingOnlyInItsZone)
{
    AddTo(Store, 1, 3)->SetZone(1);
    // Zones are bits: 1 is zone 1, and binary 101 is zones 1 and 3. The row therefore reads "1,3
    // 1", the panel's value before the program's.
    AddTo(ActualStore, 1, 3)->SetZone(0b101);
    const QString text = ReportText();
    EXPECT_TRUE(text.contains(QStringLiteral("Address 3 Attribute Panel Data ADX CU Data Zone 1,3 1"))) << text.toStdString();
    // The rest of the two devices is equal, and a row is printed only for a value that differs.
    for (const char* absent : {"Model", "Device Type", "Message Line 1", "Event:"})
        EXPECT_FALSE(text.contains(QString::fromLatin1(absent))) << absent << "\n" << text.toStdString();
}

TEST_F(ADXDifferenceReport, LongCorrelationListGoesOnInASecondLine)
{
    // Fifteen single groups, none next to another, so nothing can be drawn together into a run and
    // the list becomes too long for one line.
    const QString odd = MaskOf({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29});
    AddTo(Store, 1, 4);
    AddTo(ActualStore, 1, 4)->SetCorrelation_IN1(odd);
    // The report is prepared here and not through ReportText, because that would remove the line
    // breaks this test is about.
    const QString text = ReportPdfText(
        [&] {
            EXPECT_TRUE(Panel->SavePanel());
            EXPECT_TRUE(Actual->SavePanel());
            TFormDiffReportADXPanel form;
            form.SetPanels(Actual.get(), Panel.get());
            form.SetPanelName(QStringLiteral("Lobby"));
            return form.Prepare();
        }(),
        Folder + QStringLiteral("/odd.pdf"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    int row = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("Correlation IN1")))
            row = i;
    // Stops when the row was not found, as -1 would be used as an index below. The next line does
    // the same for the row that follows.
    ASSERT_GE(row, 0) << text.toStdString();
    ASSERT_LT(row + 1, lines.size());
    // The break comes after the twelfth group, and the comma goes to the start of the second line,
    // not the end of the first.
    EXPECT_TRUE(lines[row].trimmed().endsWith(QStringLiteral("1,3,5,7,9,11,13,15,17,19,21,23"))) << lines[row].toStdString();
    EXPECT_EQ(lines[row + 1].trimmed(), QStringLiteral(",25,27,29"));
}

TEST_F(ADXDifferenceReport, NoDSTRowWhileThePanelKeepsNoDaylightSaving)
{
    // The save has to come before the edit, and no other may follow, or it would write over the
    // attribute changed in the file. That is why the form is set up by hand here.
    ASSERT_TRUE(Actual->SavePanel());
    EditActualFile("DSTStartMonth", "April");
    TFormDiffReportADXPanel form;
    form.SetPanels(Actual.get(), Panel.get());
    form.SetPanelName(QStringLiteral("Lobby"));
    const QString text = ReportPdfText(form.Prepare(), Folder + QStringLiteral("/dst.pdf")).simplified();
    // The section does count as different, so its column captions are printed in place of "No
    // differences found". The row itself is held back, and the title of the next section follows
    // at once.
    EXPECT_TRUE(text.contains(QStringLiteral("Panel Configuration Attribute Panel Data ADX CU Data NAC Zone Configuration")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("DST Start Month")));
    EXPECT_FALSE(text.contains(QStringLiteral("April")));
}

TEST_F(ADXDifferenceReport, OldDatabasePrintsTheCorrelationTitleOnlyAndNoUserKeys)
{
    // Lowering the version on the program's side alone is enough to switch both sections off.
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("13"));
    // Correlations are counted from 0 here, so this is group 10. The delay and the user key groups
    // below are real differences, there to show that they are not printed.
    Panel->GetCorrelation(9)->SetDelay(30);
    Actual->GetUserKey(0)->SetCorrelation_Groups(MaskOf({4}));
    // A device that differs only in its user key settings takes no part either.
    AddTo(Store, 1, 9);
    AddTo(ActualStore, 1, 9)->SetUser_Key(1);
    const QString text = ReportText();
    // Between the two titles there is neither a table nor "No differences found", and no user key
    // section either.
    EXPECT_TRUE(text.contains(QStringLiteral("Correlation Configuration IP Dialer Configuration"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("User Key Configuration")));
    EXPECT_FALSE(text.contains(QStringLiteral("Delay")));
    EXPECT_TRUE(text.contains(QStringLiteral("Loop No differences found"))) << text.toStdString();
}

// One run of the activation count test. The name doubles as the description that CaseName turns
// into the test's name.
struct ActivationCase {
    const char* name;
    int panelCount;       // read back
    const char* printed;  // the row, or "" when the group compares equal
};
// googletest finds this function by the type of its argument and uses it in messages, which then
// show the case's name and not the bytes of the struct.
void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }
class ActivationCount : public ADXDifferenceReport, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationCount, ComparesAsTheGroupsInputCount)
{
    // Group 150 has three input devices on both sides and a count of 5 in the program.
    for (int address = 1; address <= 3; ++address) {
        AddTo(Store, 1, address)->SetCorrelation_IN1(MaskOf({150}));
        AddTo(ActualStore, 1, address)->SetCorrelation_IN1(MaskOf({150}));
    }
    // Index 149 is group 150. The program asks for 5 activations, but just three devices have the
    // group as an input, so its side is compared as 3. A panel count of 3 is then equal, and 4 is
    // printed as "4 3".
    Panel->GetCorrelation(149)->SetActivation_Count(5);
    Actual->GetCorrelation(149)->SetActivation_Count(GetParam().panelCount);
    const QString text = ReportText();
    const QString printed = QString::fromLatin1(GetParam().printed);
    // An empty expectation means the two sides compare equal, so the whole section has to report
    // no differences.
    if (printed.isEmpty())
        EXPECT_TRUE(text.contains(QStringLiteral("Correlation Configuration No differences found"))) << text.toStdString();
    else
        EXPECT_TRUE(text.contains(printed)) << text.toStdString();
}
INSTANTIATE_TEST_SUITE_P(Groups, ActivationCount,
                         ::testing::Values(ActivationCase{"count 3 on the panel matches 3 inputs", 3, ""},
                                           ActivationCase{"count 4 on the panel differs from 3 inputs", 4,
                                                          "Number 150 Attribute Panel Data ADX CU Data Activation Count 4 3"}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(ADXDifferenceReport, UserKeyDocumentsMarkOptionsAndMissingGroups)
{
    // Key 1: group 7 among the correlation devices on the panel and among the groups in the
    // program, group 9 among the program's groups only.
    Actual->GetUserKey(0)->SetCorrelation_Devices(MaskOf({7}));
    // The empty masks are set on purpose, so that each key has the groups named here and no
    // others, whatever a new key holds.
    Actual->GetUserKey(0)->SetCorrelation_Groups(MaskOf({}));
    Panel->GetUserKey(0)->SetCorrelation_Devices(MaskOf({}));
    Panel->GetUserKey(0)->SetCorrelation_Groups(MaskOf({7, 9}));
    // The device differences play no part in the key checks; they fill the loop section of the
    // pages saved as snapshots below.
    AddTo(Store, 1, 3)->SetZone(1);
    AddTo(ActualStore, 1, 3)->SetZone(0b101);
    AddTo(ActualStore, 2, 7)->SetMessage_Line_1(QStringLiteral("EAST STAIR"));
    const QString text = ReportText("ADXDifferenceReport");

    // Flattens a key document to texts of the form "key:number/option/exist", so keys, groups and
    // their order are compared in one step.
    const auto correlations = [](const QString& file) {
        QStringList rows;
        const IXMLUserKeysType keys = LoadUserKeys(file);
        for (int k = 0; k < keys.Count(); ++k) {
            const auto list = keys.Items(k).Get_correlations();
            for (int c = 0; c < list.Count(); ++c)
                rows << QStringLiteral("%1:%2/%3/%4")
                            .arg(keys.Items(k).Get_Id())
                            .arg(list.Items(c).Get_number())
                            .arg(list.Items(c).Get_option(), list.Items(c).Get_exist());
        }
        return rows;
    };
    const QString actualKeys = Files().GetActualPanelUserKeyFile(QStringLiteral("Lobby"));
    const QString expectedKeys = Files().GetExpectedPanelUserKeyFile(QStringLiteral("Lobby"));
    // Number, option, exist; the group one side lacks is added there with exist "0".
    EXPECT_EQ(correlations(actualKeys), (QStringList{"1:7/1/1", "1:9/2/0"}));
    // The option tells where the key has the group: 1 among its correlation devices, 2 among its
    // correlation groups. Group 7 is therefore 1 on the panel and 2 in the program. Group 9, added
    // to the panel's document, takes over the program's option 2.
    EXPECT_EQ(correlations(expectedKeys), (QStringList{"1:7/2/1", "1:9/2/1"}));
    // Group 9 is the program's only: "X" in its column alone.
    EXPECT_TRUE(text.contains(QStringLiteral("User Key Configuration Number 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("9 X"))) << text.toStdString();
}

TEST_F(ADXDifferenceReport, EmptyUserKeyDocumentIsThreeLines)
{
    ReportText();
    QFile file(Files().GetActualPanelUserKeyFile(QStringLiteral("Lobby")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Splitting at carriage return and line feed also checks the line ends, since plain line feeds
    // would leave the text in one piece. An empty last part is allowed.
    EXPECT_EQ(QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              (QStringList{"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<UserKeys>", "</UserKeys>"}));
}

TEST_F(ADXDifferenceReport, UnwritableDeviceListEndsTheReportWithAnError)
{
    // A folder where the device list should go: the save fails and nothing is prepared.
    ASSERT_TRUE(QDir().mkpath(Files().GetActualDeviceFileName(QStringLiteral("Lobby"))));
    TFormDiffReportADXPanel form;
    form.SetPanels(Actual.get(), Panel.get());
    // The error has to come from setting the name, before Prepare is reached, because that is when
    // the device lists are saved.
    EXPECT_THROW(form.SetPanelName(QStringLiteral("Lobby")), EXmlError);
}

// ---------------------------------------------------------------- pruning

// Two device lists of one loop through the device transformation; each device given as
// {Kind, Model, MessageLine1, event LCD}.
TXmlRowSet DeviceRows(const std::vector<std::array<const char*, 4>>& devices)
{
    // Addresses are given out from 1 in the order of the list, so devices at the same position in
    // two lists have the same address. The texts are inserted without escaping.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Loops><Loop Num=\"1\"><Devices>";
    int address = 0;
    for (const auto& d : devices)
        xml += QByteArray("<Device Address=\"") + QByteArray::number(++address) + "\" Kind=\"" + d[0] + "\" Model=\""
               + d[1] + "\" MessageLine1=\"" + d[2] + "\"><Events><Event Name=\"Alarm\" LCD=\"" + d[3]
               + "\"/></Events></Device>";
    xml += "</Devices></Loop></Loops>";
    const auto doc = TXMLDocument::LoadFromData(xml);
    // Runs the document through the device transformation, so the pruning test works on the
    // nesting of the real reports: a loop row holding devices, which in turn hold events.
    return TXmlTransform::FromText(GetDeviceTransform()).ToRows(*doc);
}

TEST(PruneEqualRecords, KeepsOnlyWhatDiffersAfterTrimAndCase)
{
    // Four pairs, one for each case. The first differs only in blanks and letter case and goes;
    // the second has another message and stays; the third is empty on both sides and goes; the
    // fourth differs only in its event and stays.
    TXmlRowSet actual = DeviceRows({{"Detector", "PHOTO", " Lobby ", "Yes"},
                                    {"Module", "RELAY", "Hall", "Yes"},
                                    {"None", "", "", ""},
                                    {"Detector", "HEAT", "Stair", "No"}});
    TXmlRowSet expected = DeviceRows({{"detector", "photo", "LOBBY", "YES"},
                                      {"Module", "RELAY", "Hall 2", "Yes"},
                                      {"None", "", "", ""},
                                      {"Detector", "HEAT", "Stair", "Yes"}});
    // References and not copies, as the pruning removes rows from both sets in place and the
    // checks below look at what is left.
    TXmlRowSet& devices = actual.Row(0).Nested(QStringLiteral("Device"));
    TXmlRowSet& expectedDevices = expected.Row(0).Nested(QStringLiteral("Device"));
    EXPECT_EQ(PruneEqualRecords(devices, expectedDevices, QStringLiteral("Devices")), 2);
    // Left on both sides, still paired: the message that differs and the event that differs.
    ASSERT_EQ(devices.Count(), 2);
    ASSERT_EQ(expectedDevices.Count(), 2);
    EXPECT_EQ(devices.Row(0).Text(QStringLiteral("Address")), QStringLiteral("2"));
    EXPECT_EQ(expectedDevices.Row(0).Text(QStringLiteral("MessageLine1")), QStringLiteral("Hall 2"));
    EXPECT_EQ(devices.Row(1).Text(QStringLiteral("Address")), QStringLiteral("4"));
    // The device's own values are equal on both sides; it is this remaining event that keeps it in
    // the list.
    EXPECT_EQ(devices.Row(1).Nested(QStringLiteral("Event")).Count(), 1);
    // The device with equal events has none left.
    EXPECT_TRUE(devices.Row(0).Nested(QStringLiteral("Event")).IsEmpty());
}

// ---------------------------------------------------------------- value texts

struct ListCase {
    const char* name;
    QString mask;
    const char* text;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }
class CorrelationList : public ::testing::TestWithParam<ListCase> {};
TEST_P(CorrelationList, RunsAndSingleGroups)
{
    // Neighbouring groups are drawn together, even when there are just two: 7 and 8 become "7-8".
    // A group standing alone is printed by itself.
    EXPECT_EQ(CorrelationListText(GetParam().mask), QString::fromLatin1(GetParam().text));
}
// Groups 197 to 199 all fall in the highest digit, which becomes 1 + 2 + 4 = 7, so the last case
// reads the very start of the mask. The list of odd groups comes back whole; its break over two
// lines belongs to the report and not to this function.
INSTANTIATE_TEST_SUITE_P(
    Masks, CorrelationList,
    ::testing::Values(ListCase{"runs and single groups", MaskOf({1, 2, 3, 5, 7, 8}), "1-3,5,7-8"},
                      ListCase{"no group", MaskOf({}), ""},
                      ListCase{"odd groups 1 to 29", MaskOf({1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}),
                               "1,3,5,7,9,11,13,15,17,19,21,23,25,27,29"},
                      ListCase{"last groups up to 199", MaskOf({197, 198, 199}), "197-199"}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(ZoneList, ZonesOfEachLine)
{
    // The zones arrive as a decimal number whose bits count from zone 1. Five is 4 + 1, bits 2 and
    // 0, hence zones 3 and 1.
    EXPECT_EQ(ZoneListText(QStringLiteral("5"), 1, 16), QStringLiteral("1,3"));
    // The number is 65538, with bits 16 and 1 set. The range from 17 to 32 keeps zone 17 and
    // leaves out zone 2, which belongs to the line before.
    EXPECT_EQ(ZoneListText(QString::number((qint64(1) << 16) | 2), 17, 32), QStringLiteral("17"));
    // Text that is no number gives an empty list and not an error.
    EXPECT_EQ(ZoneListText(QStringLiteral("zone"), 1, 16), QString());
}

} // namespace
} // namespace zel::test
