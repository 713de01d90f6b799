/*
 * Checks how a string of 0 and 1 flags becomes a comma-separated list of the one-based positions
 * that are set, and where a long list is broken.
 */
#include "devices/CorrelationGroupList.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(CorrelationGroupList, ListsSetPositionsFromOne)
{
    EXPECT_EQ(GetCorrelationGroupList(QStringLiteral("1010")), QStringLiteral("1,3"));
    EXPECT_EQ(GetCorrelationGroupList(QStringLiteral("0000")), QString());
    EXPECT_EQ(GetCorrelationGroupList(QString()), QString());
}

TEST(CorrelationGroupList, WrapsAfterACommaAtSeventyFiveCharacters)
{
    const QString list = GetCorrelationGroupList(QString(199, QLatin1Char('1')));
    const QStringList lines = list.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 1);
    for (int i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].endsWith(QLatin1Char(','))) << lines[i].toStdString();
        EXPECT_GE(lines[i].size(), 75);
        // At most three digits and a comma are added after 74 characters, giving 78.
        EXPECT_LT(lines[i].size(), 80);
    }
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("199")));
    EXPECT_FALSE(list.contains(QStringLiteral(",,")));
}

} // namespace
} // namespace zel
