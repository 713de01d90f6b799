/*
 * Checks three independent routines: finding rows of a lookup table by key, turning a status name
 * into a type and an image number, and dumping a stream as hex text. The table tests need
 * DiagnosticsFixture, because they open documents by name and one of them deletes a document from
 * the fixture's folder. The name and dump tests work on values in memory and need no fixture.
 */
#include "diagnostics/LookupDataSet.h"
#include "diagnostics/StatusType.h"
#include "diagnostics/StreamToHexText.h"

#include "CaseName.h"
#include "DiagnosticsFixture.h"
#include "schemas/XmlError.h"

#include <QBuffer>

using namespace zel;
using zel::test::CaseName;

namespace {

class LookupDataSet : public zel::test::DiagnosticsFixture {};

TEST_F(LookupDataSet, FindsRowsByTheirKeyThroughTheTransformation)
{
    const auto fourLoop = OpenLookupDataSet(QStringLiteral("LoopStatus_4Loop_Lookup"), QStringLiteral("ID"));
    EXPECT_EQ(fourLoop->Count(), 168);
    const TXmlRow* row = fourLoop->FindKey(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Text("StatusType"), QString("undef"));
    EXPECT_EQ(StatusTypeFromName(row->Text("StatusType")), TStatusType::Undef);
    // The key may be given as text or as a number; 168 has a row, 169 is one past the row count
    // and gives null.
    ASSERT_NE(fourLoop->FindKey(QStringLiteral("168")), nullptr);
    EXPECT_EQ(fourLoop->FindKey(169), nullptr);

    const auto errors = OpenLookupDataSet(QStringLiteral("MappingErrors_Lookup"), QStringLiteral("Value"));
    EXPECT_GT(errors->Count(), 0);
    EXPECT_EQ(errors->IndexField(), QString("Value"));
}

TEST_F(LookupDataSet, KeyFieldThatIsMissingGivesNoIndex)
{
    const auto table = OpenLookupDataSet(QStringLiteral("LoopStatus_Lookup"), QStringLiteral("NoSuchField"));
    // A key field that no row has is not an error: all 64 rows load, but the index name stays
    // empty and even key 1 is not found.
    EXPECT_EQ(table->Count(), 64);
    EXPECT_TRUE(table->IndexField().isEmpty());
    EXPECT_EQ(table->FindKey(1), nullptr);
}

TEST_F(LookupDataSet, MissingDocumentOrTransformationRaises)
{
    EXPECT_THROW(OpenLookupDataSet(QStringLiteral("NoSuch_Lookup"), QStringLiteral("ID")), EXmlError);
    // Only the XML file is taken away here; the table itself is one that opens in the test above.
    ASSERT_TRUE(QFile::remove(Path("LoopStatus_Lookup.XML")));
    EXPECT_THROW(OpenLookupDataSet(QStringLiteral("LoopStatus_Lookup"), QStringLiteral("ID")), EXmlError);
}

struct StatusNameCase {
    const char* name;
    TStatusType type;
    int image;
};

void PrintTo(const StatusNameCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class StatusTypeName : public ::testing::TestWithParam<StatusNameCase> {};

TEST_P(StatusTypeName, ReadsIgnoringCase)
{
    const StatusNameCase& c = GetParam();
    EXPECT_EQ(StatusTypeFromName(QString::fromLatin1(c.name)), c.type);
    EXPECT_EQ(StatusTypeImage(c.type), c.image);
}

INSTANTIATE_TEST_SUITE_P(Names, StatusTypeName, ::testing::Values(
    StatusNameCase{"Normal", TStatusType::Normal, 5},
    StatusNameCase{"TROUBLE", TStatusType::Trouble, 3},
    StatusNameCase{"fault", TStatusType::Fault, 4},
    StatusNameCase{"Active", TStatusType::Active, 2},
    StatusNameCase{"undef", TStatusType::Undef, -1},
    StatusNameCase{"Unknown word", TStatusType::Undef, -1},
    StatusNameCase{"", TStatusType::Undef, -1}),
    [](const ::testing::TestParamInfo<StatusNameCase>& info) { return CaseName(info.param.name); });

TEST(StatusType, DeviceListsShowUndefinedAsNormal)
{
    // The second argument replaces the image of Undef only, so Fault keeps its 4.
    EXPECT_EQ(StatusTypeImage(TStatusType::Undef, 5), 5);
    EXPECT_EQ(StatusTypeImage(TStatusType::Fault, 5), 4);
}

TEST(StreamToHexText, DumpsTheWholeStreamAndRewinds)
{
    // The length is given because the last byte is zero and would otherwise be taken for the end
    // of the string.
    QByteArray bytes("\x01\xAB\x00", 3);
    QBuffer stream(&bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    ASSERT_TRUE(stream.seek(3));   // at its end
    QString text = QStringLiteral("Reply: ");
    StreamToHexText(stream, text);
    EXPECT_EQ(text, QString("Reply: [01][AB][00]"));
    EXPECT_EQ(stream.pos(), 0);

    QByteArray none;
    QBuffer empty(&none);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    // The text still holds the first dump, so an empty stream must append nothing and also leave
    // what is there.
    StreamToHexText(empty, text);
    EXPECT_EQ(text, QString("Reply: [01][AB][00]"));
    EXPECT_EQ(empty.pos(), 0);
}

} // namespace
