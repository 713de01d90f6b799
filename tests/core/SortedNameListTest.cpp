// The sorted name list of the property metadata: names without regard to case, in the order Qt's
// case-insensitive comparison gives, whatever characters they hold.

#include "core/MetaList.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace zel::test {
namespace {

TEST(SortedNameList, KeepsQtsCaseInsensitiveOrderAndFindsEverySpelling)
{
    QStringList names = {QStringLiteral("Follow_Option|foFollow_Riser"), QStringLiteral("Coder1"),
                         QStringLiteral("coder10"), QStringLiteral("Coder"), QStringLiteral("A["),
                         QStringLiteral("a_b"), QStringLiteral("_x"), QStringLiteral("Z"), QStringLiteral("zz"),
                         QStringLiteral("\u00C4bc"), QStringLiteral("\u00E4bd"), QStringLiteral("Stra\u00DFe"),
                         QStringLiteral("STRASSE"), QStringLiteral("Message_Line_1"), QStringLiteral("Message_Line_10"),
                         QString()};
    // And ASCII names drawn at random, with letters, digits and the punctuation around them.
    std::mt19937 random(7);
    const QString alphabet = QStringLiteral("AaBbYyZz09_[]@`{|");
    for (int i = 0; i < 200; ++i) {
        QString name;
        for (int k = int(random() % 6); k >= 0; --k)
            name += alphabet[qsizetype(random() % alphabet.size())];
        names << name;
    }
    TSortedNameList list;
    for (const QString& name : names)
        list.Add(name);
    const QStringList keys = list.Keys();
    for (qsizetype i = 1; i < keys.size(); ++i)
        EXPECT_LT(keys[i - 1].compare(keys[i], Qt::CaseInsensitive), 0) << qPrintable(keys[i - 1] + u' ' + keys[i]);
    for (const QString& name : names) {
        EXPECT_GE(list.IndexOf(name.toUpper()), 0) << qPrintable(name);
        EXPECT_GE(list.IndexOf(name.toLower()), 0) << qPrintable(name);
    }
    EXPECT_LT(list.IndexOf(QStringLiteral("Coder2")), 0);
    EXPECT_LT(list.IndexOf(QStringLiteral("\u00C4bd ")), 0);
    EXPECT_FALSE(list.Add(QStringLiteral("CODER1"))) << "a name is there once, whatever its case";
}

} // namespace
} // namespace zel::test
