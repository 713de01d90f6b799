// The value conversions of the addressable panel's store handlers.

#include "panels/ADXBindingRoutines.h"
#include "schemas/XmlError.h"

#include <gtest/gtest.h>


using namespace zel;

namespace {

TEST(SelectionLists, BitsToNumberList)
{
    const std::pair<int, const char*> cases[] = {
        {0, "None"}, {255, "1,2,3,4,5,6,7,8"}, {129, "1,8"}, {161, "1,3,8"}, {1, "8"}, {128, "1"}, {192, "1,2"}};
    for (const auto& [bits, list] : cases)
        EXPECT_EQ(BitsToNumberList(quint8(bits)), list) << bits;
}

TEST(SelectionLists, NumberListToBits)
{
    const std::pair<const char*, int> cases[] = {
        {"None", 0}, {"1,3,8", 161}, {"1,2,3,4,5,6,7,8", 255}, {"8", 1}, {"", 0},
        {"9", 0},                 // no such account
        {"x,2", 64},              // a part that is no number counts for nothing
        {"1,2,", 192},            // a trailing comma
        {"1,12", 192},            // a last part of two characters counts by its final one
        {"3,1", 160},             // order does not matter
        {" 3,4", 48},             // a part is read as a number is, blanks and sign allowed
        {"+2,1", 192},
        {",,5", 8},               // empty parts count for nothing
    };
    for (const auto& [list, bits] : cases)
        EXPECT_EQ(NumberListToBits(QString::fromLatin1(list)), bits) << list;
    for (int bits = 0; bits < 256; ++bits)
        EXPECT_EQ(NumberListToBits(BitsToNumberList(quint8(bits))), bits);
}

TEST(IPOctets, ReadAndReplaceOneGroup)
{
    const QString ip = QStringLiteral("192.168.1.3");
    EXPECT_EQ(DotPositions(ip), (std::array<int, 5>{0, 4, 8, 10, 12}));
    const char* const octets[] = {"192", "168", "1", "3"};
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(IPOctet(ip, k), octets[k - 1]);
    EXPECT_EQ(ReplaceIPOctet(ip, 1, QStringLiteral("10")), "10.168.1.3");
    EXPECT_EQ(ReplaceIPOctet(ip, 3, QStringLiteral("7")), "192.168.7.3");
    EXPECT_EQ(ReplaceIPOctet(ip, 4, QStringLiteral("255")), "192.168.1.255");
    EXPECT_EQ(ReplaceIPOctet(QStringLiteral("0.0.0.0"), 2, QStringLiteral("5")), "0.5.0.0");
    EXPECT_EQ(ReplaceIPOctet(ip, 5, QStringLiteral("1")), ip);
    EXPECT_EQ(IPOctet(ip, 0), "");
    // A damaged address never reads outside the text.
    EXPECT_EQ(IPOctet(QStringLiteral("1.2"), 3), "");
    EXPECT_EQ(IPOctet(QString(), 1), "");
    EXPECT_EQ(ReplaceIPOctet(QString(), 1, QStringLiteral("9")), "9");
}

TEST(IPOctets, JoinAndSplit)
{
    EXPECT_EQ(JoinOctets(192, 168, 1, 3), 0x0301A8C0u);
    EXPECT_EQ(SplitOctets(0x0301A8C0u), (std::array<quint8, 4>{192, 168, 1, 3}));
}

TEST(NameTables, PrefixesAndLookup)
{
    EXPECT_EQ(StripEnumPrefix(QStringLiteral("sa3_hours"), "sa"), "3_hours");
    EXPECT_EQ(StripEnumPrefix(QStringLiteral("isss10"), "isss"), "10");
    EXPECT_EQ(AddEnumPrefix(QStringLiteral("3_hours"), "sa"), "sa3_hours");
    EXPECT_EQ(AddEnumPrefix(QString(), "nl"), "nl");
    const char* const table[] = {"Panel_Name", "Reset_inhibit", "Panel_Name"};
    EXPECT_EQ(IndexOfPropName(table, QStringLiteral("RESET_INHIBIT")), 1);
    EXPECT_EQ(IndexOfPropName(table, QStringLiteral("panel_name")), 0);
    EXPECT_EQ(IndexOfPropName(table, QStringLiteral("Other")), -1);
    EXPECT_EQ(DecimalOf(QStringLiteral("127")), 127);
    EXPECT_THROW(DecimalOf(QStringLiteral("12a")), EXmlConversionError);
    EXPECT_THROW(DecimalOf(QString()), EXmlConversionError);
}

} // namespace
