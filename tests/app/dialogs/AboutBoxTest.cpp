/*
 * Checks the texts and the layout of the about box. A table of file versions goes through the
 * version formatter, the text helpers get literal paths, and one real TAboutBox is clicked from
 * collapsed to expanded and back. Each click flips the state that the next group of checks reads,
 * so the order of those steps matters.
 */
#include "app/dialogs/AboutBox.h"
#include "app/dialogs/AboutInfo.h"

#include "CaseName.h"
#include "tests/app/WidgetSnapshot.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace zel {
namespace {

struct TVersionCase {
    const char* Name;
    const char* FileVersion;
    const char* Shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name, not the bytes of
// the struct, when a case fails.
void PrintTo(const TVersionCase& c, std::ostream* os) { *os << c.Name; }

class AboutVersionTest : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(AboutVersionTest, TheShortVersionIsAsPeopleSayIt)
{
    const TVersionCase& c = GetParam();
    EXPECT_EQ(AboutInfo::ShortVersionText(QString::fromLatin1(c.FileVersion)), QString::fromLatin1(c.Shown));
}

const TVersionCase kVersionCases[] = {
    {"this release", "4.0.0.0", "4.0"},
    {"two digit minor", "3.32.0.0", "3.32"},
    {"one digit minor unpadded", "3.5.0.0", "3.5"},
    {"third number set", "4.1.2.0", "4.01.02"},
    {"two digit major with third number", "12.3.4.0", "12.03.04"},
    {"missing numbers count zero", "4", "4.0"},
    {"empty version", "", "0.0"},
    {"numbers above 99 count 99", "150.7.0.0", "99.7"},
};

INSTANTIATE_TEST_SUITE_P(Versions, AboutVersionTest, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return test::CaseName(info.param.Name); });

TEST(AboutInfoTest, ProgramNameDropsTheFolderAndExeEnding)
{
    EXPECT_EQ(AboutInfo::ProgramNameText(QStringLiteral("/opt/zelcor/bin/zelcor")), QStringLiteral("Program Name: zelcor"));
    EXPECT_EQ(AboutInfo::ProgramNameText(QStringLiteral("C:/Tools/ADX_KVR.EXE")), QStringLiteral("Program Name: ADX_KVR"));
    EXPECT_EQ(AboutInfo::VersionText(QStringLiteral(ZELCOR_VERSION)), QStringLiteral("Version: 4.0"));
}

TEST(AboutBoxTest, ShowsTheVersionAndTogglesTheCompatibilityTable)
{
    TAboutBox box(QStringLiteral("3.5.0.0"), QStringLiteral("/usr/bin/zelcor"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(box.VersionLabel()->text(), QStringLiteral("Version: 3.5"));
    EXPECT_EQ(box.ProgramNameLabel()->text(), QStringLiteral("Program Name: zelcor"));

    // The table: row 0 under the headers, then the eight versions newest first.
    const QTableWidget& table = *box.Table();
    // Fatal on purpose: item() returns null for a cell outside the table, and the next lines
    // dereference it.
    ASSERT_EQ(table.rowCount(), 9);
    EXPECT_EQ(table.item(1, 0)->text(), QStringLiteral("4.0"));
    EXPECT_EQ(table.item(2, 2)->text(), QStringLiteral("2.31, 2.2, 2.1, 2.0, 1.2"));
    EXPECT_EQ(table.item(8, 2)->text(), QStringLiteral("--"));

    struct TShape {
        int Height;
        int Panel;
        int Ok;
        const char* Caption;
        bool Expanded;
    };
    // Expanding does not shift everything by one amount: the box grows by 214, the panel by 224,
    // and the OK button moves by 215.
    const TShape collapsed{241, 161, 180, "Show Product Compatibility", false};
    const TShape expanded{455, 385, 395, "Hide Product Compatibility", true};
    const auto expect = [&box](const TShape& shape, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(box.height(), shape.Height);
        EXPECT_EQ(box.TopPanel()->height(), shape.Panel);
        EXPECT_EQ(box.OkButton()->y(), shape.Ok);
        EXPECT_EQ(box.ToggleButton()->text(), QString::fromLatin1(shape.Caption));
        EXPECT_EQ(box.IsExpanded(), shape.Expanded);
    };
    expect(collapsed, "shown");
    EXPECT_FALSE(test::SnapshotWidget(box, QStringLiteral("AboutBox")).isEmpty());
    box.ToggleButton()->click();
    expect(expanded, "after one press");
    EXPECT_FALSE(test::SnapshotWidget(box, QStringLiteral("AboutBoxExpanded")).isEmpty());
    // The second press must restore the exact first figures, which catches offsets that add up
    // from press to press.
    box.ToggleButton()->click();
    expect(collapsed, "after two presses");
}

} // namespace
} // namespace zel
