// The internal points document: the built-in content written when the file is missing, the
// binding of its child elements CU_ID and PANEL_ID, and the refusals.

#include "XmlTestFiles.h"

#include "core/ADXFiles.h"
#include "core/DocumentGeneration.h"
#include "schemas/InternalPointsDocument.h"
#include "schemas/LookupTables.h"
#include "schemas/XmlError.h"

#include <QLocale>

using namespace zel;
using namespace zel::test;

namespace {

// TADXFiles is freed and created again before each test and freed after it, so the points file is
// opened with a fresh instance and no test inherits one from the test before.
class InternalPointsFile : public XmlFiles {
protected:
    void SetUp() override
    {
        TADXFiles::Free();
        TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
    }
    void TearDown() override { TADXFiles::Free(); }
};

TEST_F(InternalPointsFile, AMissingFileGetsTheBuiltInContentLineForLine)
{
    ASSERT_FALSE(Entries().contains("InternatlPoints.XML"));
    const IXMLInternalPoints points = OpenInternalPointsFile();
    EXPECT_EQ(Read("InternatlPoints.XML"), GetInternalPointsTable().toLatin1());
    ASSERT_EQ(points.Count(), 111);
    EXPECT_EQ(points.Items(94).Get_CU_ID(), 3029);
    EXPECT_EQ(points.Items(94).Get_PANEL_ID(), 94);
    EXPECT_FALSE(points.OwnerDocument().Modified()) << "reading changed nothing";

    const QStringList lines = GetInternalPointsTable().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.at(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_EQ(lines.at(1), QStringLiteral("<InternalPoints>"));
    EXPECT_EQ(lines.at(2), QStringLiteral("  <InternalPoint>"));
    EXPECT_EQ(lines.at(3), QStringLiteral("     <CU_ID>1001</CU_ID>"));
    EXPECT_EQ(lines.at(4), QStringLiteral("     <PANEL_ID>0</PANEL_ID>"));
    EXPECT_EQ(lines.at(5), QStringLiteral("  </InternalPoint>"));
    // The pattern finds a line feed preceded by something other than a carriage return. No match
    // means the text keeps CR LF line ends throughout, which the split above also depends on.
    EXPECT_FALSE(GetInternalPointsTable().contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

TEST_F(InternalPointsFile, AnExistingFileIsKeptWhateverItsNameCase)
{
    // The panel number 7 tells the two sources apart: the built-in table gives CU_ID 1001 the
    // PANEL_ID 0, so reading 7 proves that the existing file was used.
    const QByteArray own = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<InternalPoints>"
                           "<InternalPoint><CU_ID>1001</CU_ID><PANEL_ID>7</PANEL_ID></InternalPoint></InternalPoints>\r\n";
    Write("INTERNATLPOINTS.xml", own);
    const IXMLInternalPoints points = OpenInternalPointsFile();
    ASSERT_EQ(points.Count(), 1);
    EXPECT_EQ(points.Items(0).Get_PANEL_ID(), 7);
    // One entry in the folder shows that the differently cased name was recognised and no second
    // file was written beside it, even where the file system distinguishes case.
    EXPECT_EQ(Entries(), QStringList{"INTERNATLPOINTS.xml"});
    EXPECT_EQ(Read("INTERNATLPOINTS.xml"), own);
}

TEST_F(InternalPointsFile, AppendedPointsSaveTheirChildElementsInOrder)
{
    IXMLInternalPoints points = OpenInternalPointsFile();
    // Opening fills a missing file with the built-in points, so they are cleared first; the two
    // points added below are then the whole list.
    points.Clear();
    IXMLInternalPoint point = points.Add();
    point.Set_CU_ID(2001);
    point.Set_PANEL_ID(12);
    // Insert(0) puts the point with CU_ID 1001 ahead of 2001, which moves to position 1. The
    // returned object writes straight into the document, so the next line finds the same point
    // through Items(0).
    points.Insert(0).Set_CU_ID(1001);
    points.Items(0).Set_PANEL_ID(1);
    points.OwnerDocument().Save();

    const QByteArray saved = Read("InternatlPoints.XML");
    EXPECT_TRUE(saved.contains("<InternalPoint><CU_ID>2001</CU_ID><PANEL_ID>12</PANEL_ID></InternalPoint>")) << saved.constData();
    EXPECT_LT(saved.indexOf("<CU_ID>1001</CU_ID>"), saved.indexOf("<CU_ID>2001</CU_ID>"));
    EXPECT_FALSE(saved.contains("CU_ID=")) << "child elements, not attributes";

    const IXMLInternalPoints again = LoadInternalPoints(PathOf("InternatlPoints.XML"));
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.Items(1).Get_CU_ID(), 2001);
    EXPECT_EQ(again.Items(1).Get_PANEL_ID(), 12);
}

TEST_F(InternalPointsFile, RefusesOtherRootsAndUnreadableNumbers)
{
    EXPECT_THROW(LoadInternalPoints(Write("Other.XML", "<?xml version=\"1.0\"?><InternalPoint/>")), EXmlInterfaceError);
    // Loading does not create a missing file, unlike OpenInternalPointsFile; it raises the file
    // error, while a readable file with the wrong root raises the interface error.
    EXPECT_THROW(LoadInternalPoints(PathOf("Missing.XML")), EXmlFileError);

    const IXMLInternalPoints points = LoadInternalPoints(Write(
        "Damaged.XML", "<?xml version=\"1.0\"?><InternalPoints><InternalPoint><CU_ID>12a</CU_ID></InternalPoint>"
                       "</InternalPoints>"));
    // Loading accepts the text 12a because a number is converted when its getter is called, so the
    // error appears here and not in LoadInternalPoints.
    EXPECT_THROW(points.Items(0).Get_CU_ID(), EXmlConversionError);
    EXPECT_THROW(points.Items(0).Get_PANEL_ID(), EXmlConversionError) << "a missing element reads as empty";
    EXPECT_TRUE(points.OwnerDocument().SaveToData().contains("<PANEL_ID />") ||
                points.OwnerDocument().SaveToData().contains("<PANEL_ID/>"))
        << "the missing element was added empty";
}

// The exchanges rebuild the file on every configuration write; objects that pulled their values
// from a panel document keep them, as no configuration document changed.
TEST_F(InternalPointsFile, LoadingAndRebuildingItLeavesWhatObjectsPulledFromPanelsValid)
{
    const quint64 before = DocumentGeneration();
    IXMLInternalPoints points = OpenInternalPointsFile();
    points.Clear();
    points.Add().Set_CU_ID(1001);
    points.Items(0).Set_PANEL_ID(5);
    points.OwnerDocument().Save();
    EXPECT_TRUE(points.OwnerDocument().MatchesFile());
    // The counter is compared after opening, clearing, adding and saving, so an increment in any
    // of these steps would show.
    EXPECT_EQ(DocumentGeneration(), before);
    EXPECT_EQ(OpenInternalPointsFile().Items(0).Get_PANEL_ID(), 5);

    // A configuration document counts as a change when it is loaded and when it is changed.
    Write("Panel.XML", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Panel A=\"1\"/>\r\n");
    const std::shared_ptr<TXMLDocument> panel = TXMLDocument::Load(PathOf("Panel.XML"));
    const quint64 loaded = DocumentGeneration();
    EXPECT_GT(loaded, before);
    // Changing A from 1 to 2 in memory is enough to raise the counter again; no save is involved.
    TXMLNode(panel, panel->DocumentElement()).SetAttribute("A", QStringLiteral("2"));
    EXPECT_GT(DocumentGeneration(), loaded);
}

} // namespace
