// The built-in transformations applied to small documents of the program's own kinds: the rows
// the reports and diagnostics get.

#include "schemas/ReportTransforms.h"
#include "schemas/XmlDocument.h"
#include "schemas/XmlTransform.h"

#include "XmlTestFiles.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// Runs the built-in transformation texts over small XML documents and checks the rows that come
// out. Rows() turns a transformation text into a TXmlTransform, parses the document bytes and
// returns the row set by value; repeated child elements show up there as row sets nested in their
// parent row. The tests that call it go down those nested sets by element name. The parameterized
// test adds the way back, from rows to a document and to rows again, and the last test does the
// same through files on disk. Where a test counts rows with ASSERT_EQ, it does so before indexing
// them.
TXmlRowSet Rows(QString (*transform)(), const QByteArray& document)
{
    return TXmlTransform::FromText(transform()).ToRows(*TXMLDocument::LoadFromData(document));
}

TEST(ReportTransforms, ActivityLogGivesOneRowPerEntry)
{
    // The name is stored as the single Latin-1 byte E9, matching the encoding declared in the
    // prolog. A hex escape takes in as many hex digits as follow it, so it matters that the next
    // character here is the escaped quote.
    const QByteArray log = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Activities>\r\n"
                           "<Activity Date=\"03/14/2024\" Time=\"10:15:02 AM\" UserName=\"Ren\xe9\" Action=\"User Logon\"/>\r\n"
                           "<Activity Date=\"03/14/2024\" Time=\"10:14:58 AM\" UserName=\"Ren\xe9\" Action=\"Application Started\"/>\r\n"
                           "<Activity Date=\"03/13/2024\" Time=\"5:00:00 PM\" Action=\"Exiting Application\"/>\r\n"
                           "</Activities>";
    const TXmlRowSet rows = Rows(&GetActivityTransform, log);
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Row(0).Text(QStringLiteral("Action")), QStringLiteral("User Logon"));
    // The expected text is built from UTF-8 while the document holds one Latin-1 byte, so the two
    // are equal only if the parser decoded the bytes by the declared encoding.
    EXPECT_EQ(rows.Row(0).Text(QStringLiteral("UserName")), QString::fromUtf8("Ren\u00e9"));
    EXPECT_EQ(rows.Row(1).Text(QStringLiteral("Time")), QStringLiteral("10:14:58 AM"));
    EXPECT_EQ(rows.Row(2).Text(QStringLiteral("Date")), QStringLiteral("03/13/2024"));
    EXPECT_TRUE(rows.Row(2).IsNull(QStringLiteral("UserName")));   // the entry has none

    // A root without entries must give no row at all, not one row of null fields.
    EXPECT_TRUE(Rows(&GetActivityTransform, "<Activities/>").IsEmpty());
}

// Builds a status file that is quiet except at three known places: ACFailure, the over-current of
// NAC 2 and the alarm of IDC 10. A test that reads a wrong row or field therefore sees "No"
// instead of "Yes".
QByteArray StatusFile()
{
    // The StatusSystem tag is left open on purpose: the loop below appends its flags as
    // attributes, and the "/>" after the loop closes it.
    QByteArray t = "<Status>\r\n<StatusPanel Version=\"01.02.0A\" DialerVersion=\"1.0.0\" RevisionLevel=\"7\" "
                   "Jumper=\"In\" UnattendedDownload=\"Enabled\"/>\r\n<StatusSystem";
    const char* flags[] = {"XFRMR2Trouble", "ACFailure", "AnnunciatorSupervisionTrouble", "InternalCommFailure",
                           "Drill", "PanelSilenced", "GroundFault", "BatteryMissing",
                           "AnnunciatorCommunicationTrouble", "AuxPowerTrouble", "Reset", "ChargerTrouble",
                           "BatteryBad", "AnnunciatorDisabled", "WalkTest", "SignalSilenced", "TroubleSilenced",
                           "LampTest", "RemoteDisconnect"};
    // The flag is wrapped in a QByteArray for the test because == on two char pointers would
    // compare addresses, not text.
    for (const char* f : flags)
        t += QByteArray(" ") + f + (QByteArray(f) == "ACFailure" ? "=\"Yes\"" : "=\"No\"");
    t += "/>\r\n<StatusNACs>\r\n";
    // The parentheses around the conditional are needed, since + binds tighter than ?: and would
    // otherwise swallow the text before it.
    for (int n = 1; n <= 4; ++n)
        t += "<StatusNAC Number=\"" + QByteArray::number(n) + "\" NACName=\"NAC Zone " + QByteArray::number(n)
            + "\" Disabled=\"No\" OverCurrent=\"" + (n == 2 ? "Yes" : "No") + "\" Shorted=\"No\" Trouble=\"No\"/>\r\n";
    t += "</StatusNACs>\r\n<StatusIDCs>\r\n";
    // The alarm sits on the last circuit, so the check covers both the end of the list and a
    // two-digit number.
    for (int n = 1; n <= 10; ++n)
        t += "<StatusIDC Number=\"" + QByteArray::number(n) + "\" IDCName=\"IDC Zone " + QByteArray::number(n)
            + "\" Disabled=\"No\" Trouble=\"No\" WaterFlow=\"No\" Supervisory=\"No\" Monitor=\"No\" Alarm=\""
            + (n == 10 ? "Yes" : "No") + "\" ServiceDetector=\"No\"/>\r\n";
    return t + "</StatusIDCs>\r\n</Status>\r\n";
}

TEST(ReportTransforms, ConventionalStatusIsOneRowWithItsCircuitsNested)
{
    const TXmlRowSet rows = Rows(&GetPanelStatusTransform, StatusFile());
    ASSERT_EQ(rows.Count(), 1);
    const TXmlRow& status = rows.Row(0);
    EXPECT_EQ(status.Text(QStringLiteral("Version")), QStringLiteral("01.02.0A"));
    EXPECT_EQ(status.Text(QStringLiteral("UnattendedDownload")), QStringLiteral("Enabled"));
    EXPECT_EQ(status.Text(QStringLiteral("ACFailure")), QStringLiteral("Yes"));
    EXPECT_EQ(status.Text(QStringLiteral("RemoteDisconnect")), QStringLiteral("No"));
    // Never written by the program: empty fields.
    EXPECT_TRUE(status.IsNull(QStringLiteral("DownLoadDate")));
    EXPECT_TRUE(status.IsNull(QStringLiteral("DownLoadTime")));

    // The circuits hang directly under the status row by their own element name; the StatusNACs
    // and StatusIDCs containers make no level of their own.
    const TXmlRowSet& nacs = status.Nested(QStringLiteral("StatusNAC"));
    const TXmlRowSet& idcs = status.Nested(QStringLiteral("StatusIDC"));
    ASSERT_EQ(nacs.Count(), 4);
    ASSERT_EQ(idcs.Count(), 10);
    // Row indexes start at 0 and circuit numbers at 1, so row 1 is NAC 2, the one written with the
    // over-current.
    EXPECT_EQ(nacs.Row(1).Text(QStringLiteral("OverCurrent")), QStringLiteral("Yes"));
    EXPECT_EQ(nacs.Row(3).Text(QStringLiteral("NACName")), QStringLiteral("NAC Zone 4"));
    EXPECT_EQ(idcs.Row(9).Text(QStringLiteral("Number")), QStringLiteral("10"));
    EXPECT_EQ(idcs.Row(9).Text(QStringLiteral("Alarm")), QStringLiteral("Yes"));
    // The field order of the report: the NAC rows first, the IDC rows last.
    EXPECT_EQ(status.Fields().Field(0).Name, QStringLiteral("StatusNAC"));
    // A nested set is itself a field of its parent row, so it has a position in the field list
    // like a plain attribute does.
    EXPECT_EQ(status.Fields().Field(status.Fields().Count() - 1).Name, QStringLiteral("StatusIDC"));
}

TEST(ReportTransforms, ProjectNestsRegionsSitesAndPanels)
{
    // The sample mixes full and bare elements: a site with two panels, a site with none, and a
    // region and site whose names are empty. The start dates use a point in one place and a comma
    // in the other.
    const QByteArray project =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
        "<Project Name=\"Harbour\" Version=\"01_00_00\" StartDate=\"45365.5\" ContactName=\"\" Address1=\"\" "
        "Address2=\"\" City=\"Halifax\" State=\"NS\" PostalCode=\"\" Country=\"Canada\" Phone=\"\" FAX=\"\" "
        "EMail=\"\" Comment=\"\" Changes=\"\" RegionCounter=\"2\" SiteCounter=\"3\" PanelCounter=\"4\">\r\n"
        "<Region Name=\"East\" StartDate=\"45365,75\" Country=\"Canada\">\r\n"
        "<Site Name=\"Pier 1\"><Panel Name=\"PANEL1\" PanelType=\"QorA\" Status=\"Draft\"/>"
        "<Panel Name=\"PANEL2\" PanelType=\"TorC\" Status=\"Read\"/></Site>\r\n"
        "<Site Name=\"Pier 2\"/>\r\n</Region>\r\n"
        "<Region Name=\"\"><Site Name=\"\"><Panel Name=\"PANEL3\" PanelType=\"VoxB\" Status=\"Draft\"/></Site></Region>\r\n"
        "</Project>";
    const TXmlRowSet rows = Rows(&GetProjectTransform, project);
    ASSERT_EQ(rows.Count(), 1);
    const TXmlRow& p = rows.Row(0);
    EXPECT_EQ(p.Text(QStringLiteral("Name")), QStringLiteral("Harbour"));
    // The document holds three panels but its counter says 4, so the value must come from the
    // attribute and not from counting elements.
    EXPECT_EQ(p.Text(QStringLiteral("PanelCounter")), QStringLiteral("4"));
    const TXmlRowSet& regions = p.Nested(QStringLiteral("Region"));
    ASSERT_EQ(regions.Count(), 2);
    // The comma survives, which shows that the date is passed on as text and not converted to a
    // number on the way.
    EXPECT_EQ(regions.Row(0).Text(QStringLiteral("StartDate")), QStringLiteral("45365,75"));
    // The project has a city and this region has none; the field stays null rather than taking the
    // value of the parent.
    EXPECT_TRUE(regions.Row(0).IsNull(QStringLiteral("City")));
    const TXmlRowSet& sites = regions.Row(0).Nested(QStringLiteral("Site"));
    ASSERT_EQ(sites.Count(), 2);
    const TXmlRowSet& panels = sites.Row(0).Nested(QStringLiteral("Panel"));
    ASSERT_EQ(panels.Count(), 2);
    EXPECT_EQ(panels.Row(1).Text(QStringLiteral("PanelType")), QStringLiteral("TorC"));
    EXPECT_EQ(panels.Row(1).Text(QStringLiteral("Status")), QStringLiteral("Read"));
    // A site without panels still answers for its Panel set, which is then empty.
    EXPECT_TRUE(sites.Row(1).Nested(QStringLiteral("Panel")).IsEmpty());
    // An unnamed region holding an unnamed site still carries its panel.
    const TXmlRowSet& wrapped = regions.Row(1).Nested(QStringLiteral("Site")).Row(0).Nested(QStringLiteral("Panel"));
    ASSERT_EQ(wrapped.Count(), 1);
    EXPECT_EQ(wrapped.Row(0).Text(QStringLiteral("Name")), QStringLiteral("PANEL3"));
}

TEST(ReportTransforms, AddressablePanelFieldsTheDocumentLacksAreEmpty)
{
    // The root and its TCPIP child both carry an IP attribute, with different values, so that a
    // mix-up of the two shows in the result.
    const QByteArray panel =
        "<ADXPanel Model=\"QorA\" Version=\"3\" IP=\"10.0.0.5\">"
        "<TCPIP IP=\"10.0.0.9\" TCPIPPort=\"3001\" RefreshRate=\"5\"/>"
        "<Correlations><Correlation Number=\"1\" Description=\"Hall\"><Events>"
        "<Event Name=\"Active\" LCD=\"Yes\" Zone=\"12345\"/></Events></Correlation></Correlations>"
        "<Devices><Loops><Loop Num=\"1\"><Detectors><Detector Address=\"1\" StartAddress=\"1\" Model=\"Sarna_PHOTO\"/>"
        "</Detectors><Modules/></Loop></Loops></Devices>"
        "</ADXPanel>";
    const TXmlRowSet rows = Rows(&GetADXPanelTransform, panel);
    ASSERT_EQ(rows.Count(), 1);
    const TXmlRow& p = rows.Row(0);
    // Field names need not match attribute names: Version on the root arrives as PanelVersion, its
    // IP as Panel_IP, and TCPIPPort as TCPIP_Port.
    EXPECT_EQ(p.Text(QStringLiteral("PanelVersion")), QStringLiteral("3"));
    EXPECT_EQ(p.Text(QStringLiteral("Panel_IP")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(p.Text(QStringLiteral("TCPIP_Port")), QStringLiteral("3001"));
    // The field name is streamed into the message because the failing line is the same for the
    // whole list.
    for (const char* absent : {"TCPIP_Gateway", "IPDialerReceiverType", "IPDialerIP", "DialerMode", "ContactName"})
        EXPECT_TRUE(p.IsNull(QLatin1String(absent))) << absent;
    // Loop rows sit directly under the panel row and detector rows directly under the loop; the
    // Devices, Loops and Detectors wrappers are skipped.
    const TXmlRow& loop = p.Nested(QStringLiteral("Loop")).Row(0);
    const TXmlRow& detector = loop.Nested(QStringLiteral("Detector")).Row(0);
    EXPECT_EQ(detector.Text(QStringLiteral("StartAddress")), QStringLiteral("1"));
    EXPECT_EQ(detector.Text(QStringLiteral("Model")), QStringLiteral("Sarna_PHOTO"));
    EXPECT_TRUE(loop.Nested(QStringLiteral("Module")).IsEmpty());
    // A correlation event's zone is selected but declared as no field.
    const TXmlRow& event = p.Nested(QStringLiteral("Correlation")).Row(0).Nested(QStringLiteral("Event")).Row(0);
    EXPECT_EQ(event.Text(QStringLiteral("LCD")), QStringLiteral("Yes"));
    // IndexOf gives -1 for a name that is not in the field list, which is different from a
    // declared field whose value is null.
    EXPECT_EQ(event.Fields().IndexOf(QStringLiteral("Zone")), -1);
}

TEST(ReportTransforms, CorrelationMembersKeepIdentifiersLongerThanTheirWidth)
{
    const QByteArray correlations =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Correlations><Correlation Number=\"5\">"
        "<Members MemberType=\"Event\"><SystemEvents><SystemEvent ID=\"12001\" Name=\"Loop 1 Initializing\"/>"
        "</SystemEvents></Members></Correlation></Correlations>";
    const TXmlRowSet rows = Rows(&GetCorrelationsTransform, correlations);
    const TXmlRow& members = rows.Row(0).Nested(QStringLiteral("Members")).Row(0);
    EXPECT_EQ(members.Text(QStringLiteral("MemberType")), QStringLiteral("Event"));
    // All five digits of the identifier must come back; cutting the text to a shorter field width
    // would fail here.
    EXPECT_EQ(members.Nested(QStringLiteral("SystemEvent")).Row(0).Text(QStringLiteral("ID")), QStringLiteral("12001"));
}

// One case pairs the transformation that reads a document with the one that writes it, plus a
// sample. The texts are held as function pointers, so they are fetched in the test body and not
// when the case is built.
struct RoundTrip {
    const char* name;
    QString (*read)();
    QString (*write)();
    QByteArray document;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip. Without it a failing case would be printed as raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class DiagnosticsRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(DiagnosticsRoundTrip, RowsWrittenBackReadTheSame)
{
    const RoundTrip& c = GetParam();
    const TXmlTransform reader = TXmlTransform::FromText(c.read());
    const TXmlTransform writer = TXmlTransform::FromText(c.write());
    const TXmlRowSet rows = reader.ToRows(*TXMLDocument::LoadFromData(c.document));
    // Every sample must hold exactly two items; a new case with another number stops here.
    ASSERT_EQ(rows.Count(), 2);

    const QByteArray written = writer.ToDocumentData(rows);
    const TXmlRowSet back = reader.ToRows(*TXMLDocument::LoadFromData(written));
    ASSERT_EQ(back.Count(), rows.Count());
    // Both row sets come from the same reader, so one field index means the same field in each.
    // Values are compared as strings, so a null and an empty value count as equal.
    for (int r = 0; r < rows.Count(); ++r)
        for (int f = 0; f < rows.Fields().Count(); ++f)
            EXPECT_EQ(back.Row(r).Value(f).toString(), rows.Row(r).Value(f).toString())
                << "row " << r << " field " << rows.Fields().Field(f).Name.toStdString();
    // Writing the rows read back gives the same document again.
    EXPECT_EQ(writer.ToDocumentData(back), written);
}

// The second item of each sample leaves out attributes that the first one has, so missing values
// make the trip too. The lambda turns the case name into part of the test name, so names must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Builtin, DiagnosticsRoundTrip,
    ::testing::Values(
        RoundTrip{"DeviceStatus", &GetDeviceStatusFromXMLTransform, &GetDeviceStatusToXMLTransform,
                  "<DeviceStatus><DeviceStatusItem Serial=\"2112345673\" Device=\"12\" Model=\"Sarna_PHOTO\" "
                  "Loop=\"1\" M1=\"Lobby\" M2=\"\" DirtyValue=\"40\" TroubleBits=\"0\" StateBits=\"4\"/>"
                  "<DeviceStatusItem Serial=\"0512345675\" Device=\"13\" Model=\"Sarna_INPUT\" Loop=\"2\"/>"
                  "</DeviceStatus>"},
        RoundTrip{"LoopStatusHistory", &GetLoopStatusHistoryFromXMLTransform, &GetLoopStatusHistoryToXMLTransform,
                  "<LoopStatus_History><LoopStatus_HistoryItem ID=\"7\" DateTime=\"12/25/2016 14:30:05\" "
                  "Active=\"True\" Device=\"0\"/><LoopStatus_HistoryItem ID=\"61\" DateTime=\"12/25/2016 14:31:00\" "
                  "Active=\"False\"/></LoopStatus_History>"}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

class DiagnosticsFiles : public test::XmlFiles {};

TEST_F(DiagnosticsFiles, WriteTransformationIsFoundUnderTheNameItIsAskedFor)
{
    // The file is written as "ToXML" and asked for as "ToXml" on the next line, so on a
    // case-sensitive file system the lookup has to bridge the difference.
    Write(QStringLiteral("DeviceStatus_ToXML.XTR"), GetDeviceStatusToXMLTransform().toLatin1());
    const TXmlTransform writer = TXmlTransform::Load(PathOf(QStringLiteral("DeviceStatus_ToXml.XTR")));
    // The empty row set comes from the transformation itself, which supplies its fields; SetValue
    // below can then address Serial by name.
    TXmlRowSet rows = writer.NewRowSet();
    rows.AddRow().SetValue(QStringLiteral("Serial"), QStringLiteral("2112345673"));
    writer.SaveRows(rows, PathOf(QStringLiteral("Panel.DSH")));
    // The reading side uses the built-in text rather than a file, so the name lookup is tested for
    // the writing transformation alone.
    const TXmlRowSet back = TXmlTransform::FromText(GetDeviceStatusFromXMLTransform())
                                .ToRowsFromFile(PathOf(QStringLiteral("Panel.DSH")));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Row(0).Text(QStringLiteral("Serial")), QStringLiteral("2112345673"));
}

} // namespace
} // namespace zel
