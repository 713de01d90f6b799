// The addressable configuration report with its correlations document, and the releasing
// report: what a technician reads in the exported PDF, and what the launchers show.

#include "CaseName.h"
#include "core/PropUserKey.h"
#include "reports/addressable/ADXPanelReportLaunchers.h"
#include "reports/addressable/FormReportADXPanel.h"
#include "reports/addressable/FormReportREL.h"
#include "reports/pipeline/PanelReportLauncher.h"
#include "reports/RecordingReportUi.h"
#include "reports/ReportFixture.h"
#include "tests/reports/system/ValidationFixture.h"
#include "schemas/CorrelationsDocument.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>
#include <map>
#include <optional>
#include <variant>
#include <pugixml.hpp>

namespace zel::test {
namespace {

// A mask text with the given groups set (group n is bit n - 1).
QString Groups(std::initializer_list<int> groups)
{
    // Bit n - 1 counts from the right end of the text, so group n sits at index 200 - n: group 1
    // at index 199, group 200 at index 0. Numbers outside 1 to 200 would index past the text.
    QString bits(200, QLatin1Char('0'));
    for (int n : groups)
        bits[200 - n] = QLatin1Char('1');
    // Each four bits become one digit on their own, so leading zeros stay and the mask is 50
    // digits long for any set of groups. Groups({3}) is 49 zeros and a 4, Groups({4}) ends in 8
    // and Groups({5}) in 10; an empty list gives 50 zeros.
    QString hex;
    for (int i = 0; i < 200; i += 4)
        hex += QString::number(bits.mid(i, 4).toInt(nullptr, 2), 16).toUpper();
    return hex;
}

// The fixture for reports read from a saved panel file. It takes the panel, the launcher and the
// recording windows from its base, and adds editing of the file's XML and a configuration report
// prepared with common checks.
class ADXReportPanel : public ReportLauncherPanel {
protected:
    // Saves the panel, then changes its file on disk (the panel object keeps its devices).
    void EditFile(const std::function<void(pugi::xml_node root)>& edit, const QString& file = QString())
    {
        // With no file name the fixture's own panel is saved first and its file edited. A named
        // file is edited as it stands, so the caller must have saved it before.
        const QString path = file.isEmpty() ? PanelFile : file;
        if (file.isEmpty()) {
            // A failed ASSERT here leaves EditFile only; the calling test runs on with the failure
            // recorded. The save must come before the load, since a later save would write the
            // panel object's values to the file again.
            ASSERT_TRUE(Panel->SavePanel());
        }
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.toLocal8Bit().constData()));
        edit(doc.document_element());
        // Written as Latin-1, the encoding in which Set hands over its attribute values.
        ASSERT_TRUE(doc.save_file(path.toLocal8Bit().constData(), "  ", pugi::format_default, pugi::encoding_latin1));
    }
    static pugi::xml_node Node(pugi::xml_node root, const char* path)
    {
        // Gives the first match in document order. When nothing matches, the failure names the
        // path and an empty node goes back, on which pugixml calls do nothing, so the test fails
        // without crashing.
        pugi::xml_node node = root.select_node(path).node();
        EXPECT_TRUE(node) << path;
        return node;
    }
    static void Set(pugi::xml_node node, const char* attribute, const QString& value)
    {
        // Setting a value on a missing attribute does nothing in pugixml, and appending one that
        // exists would write the name twice; so it is created only when absent.
        if (!node.attribute(attribute))
            node.append_attribute(attribute);
        node.attribute(attribute).set_value(value.toLatin1().constData());
    }

    // The form belongs to the caller, which can read its correlation rows and file name after
    // Prepare. A panel and a file of another panel have to be passed together, as each falls back
    // to the fixture's own when left out.
    TReportDocument ConfigReport(TFormReportADXPanel& form, TADXPanel* panel = nullptr, const QString& file = QString())
    {
        form.SetProjectName(QStringLiteral("Harbour Site"));
        form.SetExpectedPanel(panel ? panel : Panel.get());
        form.SetPanelFileName(file.isEmpty() ? PanelFile : file);
        TReportDocument document = form.Prepare();
        // Checked for each document prepared here, whatever the test is about. Comparing with an
        // empty list, rather than testing for emptiness, makes the failure print the offending
        // texts with their pages.
        EXPECT_EQ(UnfittedTexts(document), QStringList{});
        EXPECT_EQ(OrphanedHeadings(document), QStringList{});
        return document;
    }
    // Each call writes the same file name in the test's folder, so a later export replaces the
    // earlier one.
    QString Pdf(const TReportDocument& document) { return ReportPdfText(document, Folder + QStringLiteral("/report.pdf")); }
};

// The models stay in document order, so comparing with a list checks the order of the members as
// well as their presence.
QStringList MemberModels(const correlationsdoc::IXMLMembersType& members)
{
    QStringList models;
    for (int i = 0; i < members.Get_Detectors().Count(); ++i)
        models << members.Get_Detectors().Items(i).Get_Model();
    return models;
}

// The detector table of the landscape page: every column title wraps between its words only,
// and each value of a row prints on that row's first line, whatever wraps beside it.
TEST_F(ADXReportPanel, DetectorTitlesWrapBetweenWordsAndValuesSitOnTheirRow)
{
    AddDevice(TPanelStore::Configured, 1, 17, TDeviceModel::Sarna_PHOTO, TDeviceTypes::dtHeat_Supv_Smoke_Non_Latching);
    AddSmoke(1, 18);
    EditFile([](pugi::xml_node root) {
        // number() compares the address as a number, so the detector is found whether the file
        // holds 17 or 017.
        pugi::xml_node d = Node(root, "Devices/Loops/Loop[@Num='1']/Detectors/Detector[number(@Address)=17]");
        Set(d, "BaseType", QStringLiteral("Relay"));
        Set(d, "MessageLine1", QStringLiteral("North stair landing"));
        Set(d, "MessageLine2", QStringLiteral("Second floor east"));
    });
    TFormReportADXPanel form;
    const TReportDocument document = ConfigReport(form);
    // These pointers look into the items of the document, which is const and lives to the end of
    // the test.
    std::vector<const TPageText*> texts;
    std::map<const TPageText*, int> pageOf;
    for (int p = 0; p < document.PageCount(); ++p)
        for (const TPageItem& item : document.Page(p).Items)
            if (const auto* text = std::get_if<TPageText>(&item); text && !text->Text.isEmpty()) {
                texts.push_back(text);
                // Positions are relative to their page, so two texts with the same top share a row
                // only if their pages match too.
                pageOf[text] = p;
            }

    // Column titles: no word is wider than its cell, so none breaks between its letters.
    QStringList titles;
    for (const TPageText* text : texts) {
        // Column titles are recognised by style alone: bold and at most 7 points. Larger bold
        // texts, such as section headings, are passed over.
        if (!text->Style.Bold || text->Style.Size > 7)
            continue;
        titles << text->Text;
        // Both conditions are needed: breaking inside words must be off, and the widest single
        // word must fit, or it would run out of its cell.
        EXPECT_FALSE(text->Style.BreakWords) << text->Text.toStdString();
        EXPECT_LE(ReportWidestWord(text->Text, text->Style), text->Rect.width()) << text->Text.toStdString();
    }
    // Without this list the loop above would also pass if no text had the style of a column title.
    for (const char* title : {"Address", "Sensitivity", "Verification", "AltOperation", "Follow CO", "Base Type"})
        EXPECT_TRUE(titles.contains(QLatin1String(title))) << title;

    // The row of address 17: its first line is where its first message line prints.
    const auto first = std::find_if(texts.begin(), texts.end(), [](const TPageText* text) {
        return text->Text == QLatin1String("North stair landing");
    });
    ASSERT_NE(first, texts.end());
    const qreal top = (*first)->Rect.top();
    QStringList onTheLine;
    for (const TPageText* text : texts) {
        // The tops are computed as floating-point numbers, so equality is taken within 0.01.
        if (pageOf[text] != pageOf[*first] || qAbs(text->Rect.top() - top) > 0.01)
            continue;
        onTheLine << text->Text;
        // A line as the painter draws it: a wrapped text from the top of its cell, a single line
        // in the middle of it.
        TPageText single = *text;
        // With wrapping off the extent is the height of one line; measured as it stands, a text
        // wrapped to three lines would give the height of the whole block.
        single.Style.WordWrap = false;
        const qreal line = ReportTextExtent(single).height();
        // With a row top of 100 the centre of the first line must lie between 103 and 107. A
        // wrapped text with 8-point lines gives 104, and a single line in a cell 10 points high
        // gives 105.
        const qreal centre = text->Style.WordWrap ? text->Rect.top() + line / 2 : text->Rect.center().y();
        EXPECT_NEAR(centre, top + 5, 2) << text->Text.toStdString();
    }
    // Shows that the row really collected its values, as the position check says nothing about
    // texts missing from the line. The list compares whole texts, so 17 has to be a cell of its
    // own.
    EXPECT_TRUE(onTheLine.contains(QStringLiteral("Relay"))) << onTheLine.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(onTheLine.contains(QStringLiteral("17")));
    EXPECT_TRUE(SnapshotReportPage(document, pageOf[*first], QStringLiteral("ADXPanelConfigurationDetectors")));
}

// Follows the groups from the panel file through three stages: the correlations document written
// by the report, the rows chosen for printing, and the text of the PDF.
TEST_F(ADXReportPanel, CorrelationDocumentListsMembersByInputAndCountsInputs)
{
    // A multi-sensor head in group 3 through both inputs and an output of group 5.
    AddSmoke(1, 7);
    // Two inputs of group 4 whose stored count is 5; group 6 has an output only.
    AddSmoke(2, 1, 0, Groups({4}));
    // With the detector above this makes two inputs for group 4, the number expected in place of
    // the stored 5.
    AddSmoke(2, 2, 0, Groups({4}));
    AddHorn(2, 3, Groups({6}));
    EditFile([](pugi::xml_node root) {
        pugi::xml_node head = Node(root, "Devices/Loops/Loop[@Num='1']/Detectors/Detector[number(@Address)=7]");
        Set(head, "Model", QStringLiteral("Sarna_MXD"));
        // The same group through both inputs has to list the one head twice, once for each of its
        // sensing parts.
        Set(head, "CorrelationIN1", Groups({3}));
        Set(head, "CorrelationIN2", Groups({3}));
        Set(head, "CorrelationOUT", Groups({5}));
        // Groups 4 and 6 start from the same stored count. Group 4 has inputs and is recounted to
        // 2; group 6 has only the horn's output and keeps its 5.
        Set(Node(root, "Correlations/Correlation[@Number='4']"), "ActivationCount", QStringLiteral("5"));
        Set(Node(root, "Correlations/Correlation[@Number='6']"), "ActivationCount", QStringLiteral("5"));
    });
    TFormReportADXPanel form;
    const TReportDocument document = ConfigReport(form);

    ASSERT_EQ(form.CorrelationFileName(), Files().GetPanelCorrelationsFile(QStringLiteral("Lobby")));
    const correlationsdoc::IXMLCorrelationsType cor = LoadCorrelations(form.CorrelationFileName());
    ASSERT_EQ(cor.Count(), 199);
    // Items count from 0 and groups from 1, so group 3 is Items(2). With 199 entries the valid
    // numbers are 1 to 199.
    const auto group = [&cor](int n) { return cor.Items(n - 1); };
    EXPECT_EQ(group(3).Items(0).Get_MemberType(), QStringLiteral("Input"));
    // The blank after HEAT is part of the expected model name. The output list of group 5 below
    // names the head by its plain model instead, since only inputs are split.
    EXPECT_EQ(MemberModels(group(3).Items(0)), (QStringList{QStringLiteral("MXD-SMK/HEAT "), QStringLiteral("MXD-CO")}));
    EXPECT_EQ(MemberModels(group(5).Items(1)), QStringList{QStringLiteral("Sarna_MXD")});
    EXPECT_EQ(group(4).Get_ActivationCount(), QStringLiteral("2"));
    EXPECT_EQ(group(6).Get_ActivationCount(), QStringLiteral("5"));

    // Only groups with members are printed; a group with outputs only keeps its Output list.
    QStringList printed;
    for (const TXmlRow& row : form.CorrelationRows().Rows())
        printed << row.Text(QStringLiteral("Number"));
    EXPECT_EQ(printed, (QStringList{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}));
    // Row 3 is the fourth printed group, number 6. The rows leave out a member list that is empty,
    // so its Output list is the only one and stands at index 0.
    const TXmlRowSet& outputsOnly = form.CorrelationRows().Row(3).Nested(QStringLiteral("Members"));
    ASSERT_EQ(outputsOnly.Count(), 1);
    EXPECT_EQ(outputsOnly.Row(0).Text(QStringLiteral("MemberType")), QStringLiteral("Output"));

    const QString text = Pdf(document);
    const qsizetype smokeHeat = text.indexOf(QStringLiteral("MXD-SMK/HEAT"));
    EXPECT_GE(smokeHeat, 0);
    EXPECT_GT(text.indexOf(QStringLiteral("MXD-CO")), smokeHeat);
    // pdftotext ends each page with a form feed, so a plain split would leave an empty part after
    // the last page and the count would be one too high.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), document.PageCount());
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("ADX Panel Configuration Report")));
    EXPECT_TRUE(SnapshotReportPage(document, 0, QStringLiteral("ADXPanelConfigurationReport")));
}

TEST_F(ADXReportPanel, PanelValuesPrintAsTheTechnicianReadsThem)
{
    // 200 characters without a blank, so the lines can only break by length. The letter changes
    // where a line of 90 should end: a break one character early would leave a line that mixes a
    // and b.
    const QString comment = QString(90, QLatin1Char('a')) + QString(90, QLatin1Char('b')) + QString(20, QLatin1Char('c'));
    EditFile([&comment](pugi::xml_node root) {
        Set(root, "AutoSignalSilence", QStringLiteral("Off"));
        Set(root, "InSuiteAutoSignalSilenceTimer", QStringLiteral("20"));
        Set(Node(root, "Comment"), "Comment", comment);
        // NAC 1 of class A uses the terminals of NAC 3; NAC 2 of class B leaves NAC 4.
        Set(Node(root, "NACZones/NACZone[number(@Number)=1]"), "NACClass", QStringLiteral("A"));
        Set(Node(root, "NACZones/NACZone[number(@Number)=2]"), "NACClass", QStringLiteral("B"));
        Set(Node(root, "NACZones/NACZone[number(@Number)=3]"), "MessageLine1", QStringLiteral("NacThree"));
        Set(Node(root, "NACZones/NACZone[number(@Number)=4]"), "MessageLine1", QStringLiteral("NacFour"));
    });
    TFormReportADXPanel form;
    const QString text = Pdf(ConfigReport(form));
    // The layout option pads captions and values apart; with the runs of blanks reduced to one, a
    // caption and its value can be looked for as one phrase. The comment lines below need the
    // unreduced text, which still has its line ends.
    const QString plain = text.simplified();

    EXPECT_TRUE(plain.contains(QStringLiteral("Auto Signal Silence Off"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("In Suite Auto Signal Silence Timer 20 minutes")));
    QStringList commentLines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("aaaa")) || line.contains(QStringLiteral("bbbb")) || line.contains(QStringLiteral("cccc")))
            commentLines << line.trimmed();
    EXPECT_EQ(commentLines, (QStringList{QString(90, QLatin1Char('a')), QString(90, QLatin1Char('b')),
                                         QString(20, QLatin1Char('c'))}));
    EXPECT_FALSE(text.contains(QStringLiteral("NacThree")));
    EXPECT_TRUE(text.contains(QStringLiteral("NacFour")));
}

// One two-part head and one module are enough to cover the three ways into a zone: primary zone,
// secondary zone and module zone.
TEST_F(ADXReportPanel, ZonesListTheirDetectorsByPrimaryAndSecondaryZoneAndTheirModules)
{
    AddSmoke(1, 7);
    AddHorn(3, 4, Groups({1}));
    EditFile([](pugi::xml_node root) {
        pugi::xml_node head = Node(root, "Devices/Loops/Loop[@Num='1']/Detectors/Detector[number(@Address)=7]");
        Set(head, "Model", QStringLiteral("Sarna_MXD"));
        // The different zones split the head: its smoke and heat part is expected under zone 1 and
        // its CO part under zone 2.
        Set(head, "Zone", QStringLiteral("1"));
        Set(head, "SecZone", QStringLiteral("2"));
        Set(Node(root, "Devices/Loops/Loop[@Num='3']/Modules/Module[number(@Address)=4]"), "Zone", QStringLiteral("2"));
    });
    TFormReportADXPanel form;
    const QString text = Pdf(ConfigReport(form)).simplified();
    const qsizetype from = text.indexOf(QStringLiteral("Zones "));
    const qsizetype to = text.indexOf(QStringLiteral("User Keys"));
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    // Only the zone section is searched, because the same devices could also appear in other parts
    // of the report and upset the order checked below.
    const QString zones = text.mid(from, to - from);
    // Zone 1: the head by its primary zone; zone 2: the head by its secondary zone, then the
    // module; no other zone has members.
    const QRegularExpression zone(QStringLiteral("Zone 0?(\\d+) Type:"));
    QStringList printed;
    for (const QRegularExpressionMatch& m : zone.globalMatch(zones))
        printed << m.captured(1);
    // An exact list, so it fails for a zone printed twice or out of order and for a printed zone
    // without members.
    EXPECT_EQ(printed, (QStringList{QStringLiteral("1"), QStringLiteral("2")})) << zones.toStdString();
    const qsizetype primary = zones.indexOf(QStringLiteral("Detector 1 7 MXD-SMK/HEAT"));
    const qsizetype secondary = zones.indexOf(QStringLiteral("Detector 1 7 MXD-CO"));
    const qsizetype module = zones.indexOf(QStringLiteral("Module 3 4 OUTPUT"));
    // A text that is not found gives -1. The first check rules that out for the primary line, and
    // the two that follow then demand a later position, which rules it out for the others too.
    EXPECT_GE(primary, 0);
    EXPECT_GT(secondary, primary);
    EXPECT_GT(module, secondary);
}

TEST_F(ADXReportPanel, ZoneMembersOfTheLastLoopsStayUnderTheirZoneAcrossPages)
{
    // Zone 5 has members on loop 4 only, more than one page holds; zone 6 one on loop 1. Every
    // member of zone 5 prints before zone 6, and the page that goes on with them repeats the
    // zone's heading.
    constexpr int kMembers = 60;
    // The third argument is a zone mask in which zone n is bit n - 1, so a shift by 4 means zone
    // 5.
    for (int address = 1; address <= kMembers; ++address)
        AddSmoke(4, address, qint64(1) << 4);
    // Zone 6 gets its member on an earlier loop than zone 5. A report that went through the loops
    // first and the zones second would print it too early.
    AddSmoke(1, 9, qint64(1) << 5);
    ASSERT_TRUE(Panel->SavePanel());
    TFormReportADXPanel form;
    const QStringList pages = Pdf(ConfigReport(form)).split(QLatin1Char('\f'));
    int zoneFive = -1;
    int zoneSix = -1;
    int lastMember = -1;
    // Matches the line of the last detector, loop 4 address 60. It is anchored to the start of the
    // text, so the loop below tries it on one line at a time.
    const QRegularExpression member(QStringLiteral("^\\s*Detector\\s+4\\s+%1\\s").arg(kMembers));
    for (int p = 0; p < int(pages.size()); ++p) {
        // Only the first heading counts as the start of the zone. A repeated heading has
        // "(continued)" before Type: and does not match this pattern.
        if (zoneFive < 0 && pages[p].contains(QRegularExpression(QStringLiteral("Zone 0?5\\s+Type:"))))
            zoneFive = p;
        if (pages[p].contains(QRegularExpression(QStringLiteral("Zone 0?6\\s+Type:"))))
            zoneSix = p;
        for (const QString& line : pages[p].split(QLatin1Char('\n')))
            if (line.contains(member))
                lastMember = p;
    }
    ASSERT_GE(zoneFive, 0);
    ASSERT_GT(lastMember, zoneFive) << "the zone's members should need a second page";
    // Each page after the one with the first heading, up to the page of the last member, has to
    // repeat the heading.
    for (int p = zoneFive + 1; p <= lastMember; ++p)
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("Zone 0?5 \\(continued\\)\\s+Type:"))))
            << pages[p].toStdString();
    ASSERT_GE(zoneSix, lastMember);
    if (zoneSix == lastMember) {
        const QString& page = pages[zoneSix];
        EXPECT_GT(page.indexOf(QRegularExpression(QStringLiteral("Zone 0?6\\s+Type:"))), page.indexOf(member));
    }
}

TEST_F(ADXReportPanel, EveryUserKeyEndsWithAGapOnAOneLoopPanel)
{
    // The keys' group lines are followed by a gap before the next key, whatever the loops.
    Panel->PropPanel()->SetNumber_of_Loops(TNumLoop::nl1);
    // Keys are indexed from 0, so these are user keys 1 and 2. Both get a group, so that key 1 has
    // a group line to measure from.
    Panel->GetUserKey(0)->SetCorrelation_Groups(Groups({3}));
    Panel->GetUserKey(1)->SetCorrelation_Groups(Groups({4}));
    ASSERT_TRUE(Panel->SavePanel());
    TFormReportADXPanel form;
    const TReportDocument document = ConfigReport(form);
    // The bottom of key 1's group line and the top of key 2's heading on the same page.
    for (const TReportPage& page : document.Pages()) {
        // Reset for each page, since a bottom on one page and a top on the next cannot be
        // subtracted.
        std::optional<qreal> groupBottom;
        std::optional<qreal> nextTop;
        std::optional<qreal> lineHeight;
        for (const TPageItem& item : page.Items) {
            const auto* text = std::get_if<TPageText>(&item);
            if (!text)
                continue;
            // Keeps the first group line of the page; the line of key 2 ends in the same way and
            // would otherwise replace it.
            if (text->Text.endsWith(QStringLiteral("   Group")) && !groupBottom) {
                groupBottom = text->Rect.bottom();
                lineHeight = text->Rect.height();
            }
            // Anchored at both ends so that keys such as 12 or 20 are not taken for key 2.
            if (text->Text.contains(QRegularExpression(QStringLiteral("^User Key 0?2$"))))
                nextTop = text->Rect.top();
        }
        if (!groupBottom || !nextTop)
            continue;
        // At least 6 points must separate the two. The line height is only printed with a failure,
        // to help judge the gap.
        EXPECT_GE(*nextTop - *groupBottom, 6.0) << "line height " << *lineHeight;
        return;
    }
    // Reached only when no page held both texts. Without it the test would pass having measured
    // nothing.
    ADD_FAILURE() << "key 1's group line and key 2's heading were not found on one page: "
                  << document.Texts().join(u'|').toStdString();
}

// One panel model and which of the two detector table layouts it should print.
struct TLayoutCase {
    const char* name;
    TPanelType model;
    bool smallPanel;   // QorA, QorB, SarnA, SarnB
};

// Lets GoogleTest print a case by its name instead of its raw bytes. It is found through the
// namespace of the type, so it has to stay beside it.
void PrintTo(const TLayoutCase& c, std::ostream* os) { *os << c.name; }

class ADXReportLayout : public ADXReportPanel, public ::testing::WithParamInterface<TLayoutCase> {};

TEST_P(ADXReportLayout, SmallPanelsPrintTheBaseTypeInPlaceOfTheSerialNumber)
{
    const TLayoutCase& c = GetParam();
    const QString file = NewPanelFile(QStringLiteral("Layout"), c.model);
    std::unique_ptr<TADXPanel> panel = OpenInitialized(c.model, file);
    // EditFile does not save when it is given a file name, so the panel must be on disk before the
    // call.
    ASSERT_TRUE(panel->SavePanel());
    EditFile(
        [](pugi::xml_node root) {
            // The detector is added to the file alone and not to the panel object. It carries both
            // a serial number and a base type, so what the report leaves out is the choice of the
            // layout and not a lack of data.
            pugi::xml_node detector = Node(root, "Devices/Loops/Loop[@Num='1']/Detectors").append_child("Detector");
            for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
                     {"Address", "3"}, {"Model", "Qor_PHOTO"}, {"SerialNumber", "SN40417"},
                     {"BaseType", "Relay"}, {"DeviceType", "Smoke"}})
                detector.append_attribute(name).set_value(value);
        },
        file);
    TFormReportADXPanel form;
    const QString text = Pdf(ConfigReport(form, panel.get(), file));
    // Column captions wrap in their cells: the words are looked for one by one.
    EXPECT_EQ(text.contains(QStringLiteral("Serial")), !c.smallPanel);
    // The large layout must show the serial number and the small one must not, so one line serves
    // both cases: true is expected for KvrC and false for QorB.
    EXPECT_EQ(text.contains(QStringLiteral("SN40417")), !c.smallPanel);
    EXPECT_EQ(text.contains(QStringLiteral("Mapping Enabled")), !c.smallPanel);
    EXPECT_TRUE(text.contains(QStringLiteral("Base")));
    EXPECT_TRUE(text.contains(QStringLiteral("Relay")));
}

// One model of each layout; the case name becomes the last part of the test's name.
INSTANTIATE_TEST_SUITE_P(Models, ADXReportLayout,
                         ::testing::Values(TLayoutCase{"KvrC", TPanelType::KvrC, false},
                                           TLayoutCase{"QorB", TPanelType::QorB, true}),
                         [](const ::testing::TestParamInfo<TLayoutCase>& info) { return CaseName(info.param.name); });

// ---- Releasing report ----

// The six addresses of a releasing module from start on the loop.
void AddRelModule(pugi::xml_node root, int loop, int start, const QString& in1, const QString& in2,
                  const QString& out)
{
    // One device type for each address in turn. All six entries carry the same StartAddress, which
    // ties them together as one module: a start of 10 gives addresses 10 to 15.
    static const char* types[] = {"Monitor", "Pull_Station", "Supervised_Output", "None", "Supervised_Output", "None"};
    const std::string path = "Devices/Loops/Loop[@Num='" + std::to_string(loop) + "']/Modules";
    pugi::xml_node modules = root.select_node(path.c_str()).node();
    // Leaves only this helper when the loop is not in the file; the calling test goes on with the
    // failure recorded.
    ASSERT_TRUE(modules);
    for (int i = 0; i < 6; ++i) {
        pugi::xml_node m = modules.append_child("Module");
        m.append_attribute("Address").set_value(std::to_string(start + i).c_str());
        m.append_attribute("StartAddress").set_value(std::to_string(start).c_str());
        m.append_attribute("Model").set_value("Sarna_REL");
        m.append_attribute("DeviceType").set_value(types[i]);
        // Stored with an underscore; the report is expected to print it as a blank, "Server Room".
        m.append_attribute("MessageLine1").set_value("Server_Room");
        m.append_attribute("MessageLine2").set_value("Agent");
        m.append_attribute("CorrelationIN1").set_value(in1.toLatin1().constData());
        m.append_attribute("CorrelationIN2").set_value(in2.toLatin1().constData());
        m.append_attribute("CorrelationOUT").set_value(out.toLatin1().constData());
    }
}

TEST_F(ADXReportPanel, ReleasingReportPrintsOneBlockPerLoopWithTheSixRoles)
{
    // The three groups get delays that are easy to tell apart in the text, so a delay found in the
    // PDF shows which mask its group came from.
    EditFile([](pugi::xml_node root) {
        // Group 2 by the first input, group 7 by the second input only, group 200 by the output.
        Set(Node(root, "Correlations/Correlation[@Number='2']"), "Delay", QStringLiteral("222"));
        Set(Node(root, "Correlations/Correlation[@Number='7']"), "Delay", QStringLiteral("777"));
        // Looked up without Node, which would fail the test when the file has no entry for group
        // 200; the delay is set only if there is one.
        if (pugi::xml_node last = root.select_node("Correlations/Correlation[@Number='200']").node())
            Set(last, "Delay", QStringLiteral("2000"));
        // The mask of group 200 alone: bit 199 is the highest bit of the first of the 50 digits,
        // hence an 8 followed by 49 zeros.
        const QString group200 = QStringLiteral("8") + QString(49, QLatin1Char('0'));
        AddRelModule(root, 1, 10, Groups({2}), Groups({7}), group200);
        AddRelModule(root, 3, 20, Groups({2}), Groups({7}), group200);
    });
    Panel->ShowRELReport(PanelFile);
    ASSERT_EQ(Ui.Previewed, QStringList{QStringLiteral("REL Report")});
    EXPECT_EQ(Ui.Waiting, 1);
    EXPECT_GE(Ui.Closed, 1);
    const QStringList pages = Pdf(Ui.Document).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // One page for each loop that has a module, in loop order; loop 2 has none and gets no page.
    ASSERT_EQ(pages.size(), 2);
    const QString first = pages[0].simplified();
    EXPECT_TRUE(first.contains(QStringLiteral("Loop 1")));
    EXPECT_TRUE(first.contains(QStringLiteral("Address Range: 10 - 15"))) << first.toStdString();
    EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("Address Range: 20 - 25")));
    EXPECT_TRUE(pages[1].simplified().contains(QStringLiteral("Loop 3")));
    // Each search starts one place after the role found before it, so the six names must appear in
    // exactly this order.
    qsizetype at = -1;
    for (const char* role : {"Abort", "Manual", "Release1", "Release2", "Prerelease1", "Prerelease2"}) {
        const qsizetype next = first.indexOf(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(role))), at + 1);
        EXPECT_GT(next, at) << role;
        at = next;
    }
    // Of the three delays only that of the first input's group may print; the groups of the second
    // input and of the output must leave no trace.
    EXPECT_TRUE(first.contains(QStringLiteral("222")));
    EXPECT_TRUE(first.contains(QStringLiteral("Server Room")));
    EXPECT_FALSE(first.contains(QStringLiteral("777")));
    EXPECT_FALSE(first.contains(QStringLiteral("2000")));
    EXPECT_EQ(UnfittedTexts(Ui.Document), QStringList{});
    EXPECT_TRUE(SnapshotReportPage(Ui.Document, 0, QStringLiteral("ReleasingReport")));
}

TEST_F(ADXReportPanel, PanelWithoutReleasingModulesShowsNoRelDevices)
{
    ASSERT_TRUE(Panel->SavePanel());
    Panel->ShowRELReport(PanelFile);
    EXPECT_TRUE(Ui.Previewed.isEmpty());
    EXPECT_EQ(Ui.Errors, QStringList{QStringLiteral("No Rel Devices")});
    // The value is the number of waiting windows still open when the error came. It starts at -1,
    // so 0 also proves that the error was shown.
    EXPECT_EQ(Ui.WaitingAtError, 0) << "the waiting window is closed before the box shows";
    EXPECT_EQ(Ui.Waiting, 1);
    EXPECT_EQ(Ui.Closed, 1);
}

TEST_F(ADXReportPanel, ConfigurationReportOpensThroughThePanelAndStopsWhenItsFileCannotBeWritten)
{
    ASSERT_TRUE(Panel->SavePanel());
    Panel->ShowPanelReport(PanelFile);
    // This is the title of the form; the heading printed on the pages is the longer "ADX Panel
    // Configuration Report".
    EXPECT_EQ(Ui.Previewed, QStringList{QStringLiteral("Panel Configuration Report")});
    EXPECT_TRUE(Ui.Errors.isEmpty());

    // A folder in the place of the ".COR": the report ends with the reason and no preview.
    const QString cor = Files().GetPanelCorrelationsFile(QStringLiteral("Lobby"));
    // The report just shown has written this file, and it must go before a folder can take its
    // name.
    ASSERT_TRUE(QFile::remove(cor));
    // The inner folder keeps the outer one from being empty, so a simple removal of the path would
    // fail as well as opening it for writing.
    ASSERT_TRUE(QDir().mkpath(cor + QStringLiteral("/inside")));
    // The recording windows keep their entries between calls; without this the first preview would
    // still be in the list. The errors were just seen to be empty.
    Ui.Previewed.clear();
    Panel->ShowPanelReport(PanelFile);
    EXPECT_TRUE(Ui.Previewed.isEmpty());
    ASSERT_EQ(Ui.Errors.size(), 1);
    EXPECT_TRUE(Ui.Errors[0].contains(cor)) << Ui.Errors[0].toStdString();
    // Closing more often than opening is accepted; what matters is that no waiting window stays
    // open after the failure.
    EXPECT_GE(Ui.Closed, Ui.Waiting);
}

} // namespace
} // namespace zel::test
