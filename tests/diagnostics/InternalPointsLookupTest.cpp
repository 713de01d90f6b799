// The panel's number of an internal point: the built-in table, the walk that follows one entry
// into the next, numbers without an entry, and damaged entries.

#include "CaseName.h"
#include "TestSandbox.h"
#include "core/ADXFiles.h"
#include "diagnostics/InternalPointsLookup.h"
#include "schemas/XmlDocument.h"

#include <QLocale>

namespace zel::test {
namespace {

// Puts the root element around the given entries, so that a case has to state only the entries
// themselves. An empty string gives a document with no entries.
IXMLInternalPoints PointsOf(const char* items)
{
    const QByteArray text = QByteArray("<?xml version=\"1.0\"?><InternalPoints>") + items + "</InternalPoints>";
    const auto doc = TXMLDocument::LoadFromData(text);
    return TXMLNode(doc, doc->DocumentElement()).As<IXMLInternalPoints>();
}

QByteArray Point(int cu, int panel)
{
    return QStringLiteral("<InternalPoint><CU_ID>%1</CU_ID><PANEL_ID>%2</PANEL_ID></InternalPoint>")
        .arg(cu)
        .arg(panel)
        .toLatin1();
}

TEST(InternalPointsLookup, TheBuiltInTableOfTheProgramFolder)
{
    TestSandbox sandbox;
    TADXFiles::Free();
    TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
    const TInternalPointsLookup lookup = TInternalPointsLookup::FromProgramFolder();
    // The holder is freed before the checks, so they rely only on what the lookup has loaded for
    // itself.
    TADXFiles::Free();
    EXPECT_EQ(lookup.Count(), 111);
    // The text form is the number filled with zeros to three digits: 94 becomes 094, and 0 becomes
    // 000.
    EXPECT_EQ(lookup.PanelPointText(3029), QStringLiteral("094"));
    EXPECT_EQ(lookup.PanelPointNumber(6001), 77);
    EXPECT_EQ(lookup.PanelPointText(1001), QStringLiteral("000"));
    EXPECT_EQ(lookup.PanelPointNumber(9008), 110);
    EXPECT_EQ(lookup.PanelPointText(42), QStringLiteral("042")) << "a number without an entry stays";
    EXPECT_TRUE(QFile::exists(sandbox.Home() + QStringLiteral("/InternatlPoints.XML")));
}

struct ChainCase {
    const char* name;
    QByteArray items;
    int cuId;
    int expected;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class PanelPointWalk : public ::testing::TestWithParam<ChainCase> {};

TEST_P(PanelPointWalk, FollowsTheEntriesInDocumentOrder)
{
    const ChainCase& c = GetParam();
    EXPECT_EQ(TInternalPointsLookup(PointsOf(c.items.constData())).PanelPointNumber(c.cuId), c.expected);
}

// The walk goes through the entries once and compares each with the current number. For 5, the
// entry 5 to 7 makes it 7, and a later 7 to 9 makes it 9. In the reverse order 7 to 9 has already
// passed, so the result stays 7. With two entries for 5, the first gives 1 and the second no
// longer matches. An entry with a number that cannot be read, or with no content, is passed over.
const ChainCase kChains[] = {
    {"an entry leads into a later one", Point(5, 7) + Point(7, 9), 5, 9},
    {"an earlier entry is not gone back to", Point(7, 9) + Point(5, 7), 5, 7},
    {"the first of two entries for one number", Point(5, 1) + Point(5, 2), 5, 1},
    {"no entry", Point(5, 7), 6, 6},
    {"empty document", "", 3029, 3029},
    {"damaged entries are left out",
     QByteArray("<InternalPoint><CU_ID>x</CU_ID><PANEL_ID>1</PANEL_ID></InternalPoint><InternalPoint/>") + Point(5, 8),
     5, 8},
};

INSTANTIATE_TEST_SUITE_P(Entries, PanelPointWalk, ::testing::ValuesIn(kChains),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
