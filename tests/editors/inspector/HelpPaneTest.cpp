// The help pane: where topics live on disk, what links do, the docking check's counting, and the
// pane following links over real local pages.

#include "CaseName.h"
#include "core/FolderRoutines.h"
#include "editors/inspector/FormWebHelp.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {
// Checks the help pane in two layers. HelpTopicPath, ClassifyHelpLink and the docking counter are
// tested on fixed strings and calls, with no files on disk. The HelpPane fixture then builds a
// small help tree in a temporary folder and drives a TFormWebHelp over it: a topic is shown first,
// and links are resolved against the page the browser reports before they go to FollowLink. The
// two constants serve the string tests only.
const QString kHome = QStringLiteral("/opt/zelcor");
const QString kHelpFile = QStringLiteral("/opt/zelcor/EN_US_ADX_CU.CHM");
} // namespace

TEST(HelpLinks, TopicsMapIntoTheHelpFilesFolder)
{
    EXPECT_EQ(HelpTopicPath("its:/opt/zelcor/EN_US_ADX_CU_EMBED.chm::/Embedded_Topics/ADX/Panel_Name.HTM", kHome),
              "/opt/zelcor/EN_US_ADX_CU_EMBED/Embedded_Topics/ADX/Panel_Name.HTM");
    // The locator's own folder is dropped: C:\Zelcor gives way to kHome, backslashes become
    // slashes, and the .chm name without its extension becomes a folder.
    EXPECT_EQ(HelpTopicPath("its:C:\\Zelcor\\EN_US_ADX_CU_EMBED.chm::\\Embedded_Topics\\Zone.HTM", kHome),
              "/opt/zelcor/EN_US_ADX_CU_EMBED/Embedded_Topics/Zone.HTM");
    // Joined up, this would be /opt/zelcor/X/../../etc/passwd, which is /opt/etc/passwd and
    // outside kHome, so the result is an empty string.
    EXPECT_EQ(HelpTopicPath("its:/opt/zelcor/X.chm::/../../etc/passwd", kHome), QString()) << "no way out";
    EXPECT_EQ(HelpTopicPath("https://example.com/page.htm", kHome), QString()) << "only local pages";
}

struct LinkCase {
    const char* name;
    const char* address;
    THelpLinkKind kind;
    const char* target;
    int number;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LinkCase.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class HelpLinkRule : public ::testing::TestWithParam<LinkCase> {};

TEST_P(HelpLinkRule, LinksOpenWhereTheyBelong)
{
    const LinkCase& c = GetParam();
    const THelpLink link = ClassifyHelpLink(QString::fromLatin1(c.address), kHelpFile, kHome);
    EXPECT_EQ(int(link.kind), int(c.kind));
    EXPECT_EQ(link.target, QString::fromLatin1(c.target));
    EXPECT_EQ(link.number, c.number);
}

// The viewer case moves from the EMBED folder to the one named after kHelpFile. A shortcut takes
// its number from the file name, and abc.htm still counts as GoTo with 0. CaseName is needed
// because test names may not contain spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpLinkRule,
    ::testing::Values(
        LinkCase{"Help topics page opens in the viewer", "/opt/zelcor/EN_US_ADX_CU_EMBED/Help_topics/Zones.htm",
                 THelpLinkKind::Viewer, "/opt/zelcor/EN_US_ADX_CU/Help_topics/Zones.htm", 0},
        LinkCase{"shortcut with a number", "/x/Shortcut_topics/12.htm", THelpLinkKind::GoTo, "", 12},
        LinkCase{"shortcut without a number", "/x/Shortcut_topics/abc.htm", THelpLinkKind::GoTo, "", 0},
        LinkCase{"local page navigates", "/opt/zelcor/page.htm", THelpLinkKind::Navigate, "/opt/zelcor/page.htm", 0},
        LinkCase{"remote page refused", "http://example.com/x.htm", THelpLinkKind::Refused, "", 0}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(HelpLinks, AfterTearingOffTheFirstDockingCheckWaitsLonger)
{
    THelpDockCounter counter;
    EXPECT_FALSE(counter.HitTest(false)) << "nothing counts without a host";
    EXPECT_EQ(counter.SkipFactor(), 0);
    counter.SetDocked(false);
    int hits = 0;
    while (!counter.HitTest(true))
        ++hits;
    // The loop counts only the false answers, so 100 of them put the true one at call 101; the
    // next round needs 16 calls.
    EXPECT_EQ(hits, 100) << "the check comes with the 101st hit test";
    hits = 0;
    while (!counter.HitTest(true))
        ++hits;
    EXPECT_EQ(hits, 15);
}

class HelpPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        fHome = fDir.path();
        ASSERT_TRUE(QDir().mkpath(fHome + "/EN_US_ADX_CU/Help_topics"));
        ASSERT_TRUE(QDir().mkpath(fHome + "/EN_US_ADX_CU_EMBED/Embedded_Topics"));
        ASSERT_TRUE(WriteTextFile(fHome + "/EN_US_ADX_CU/Help_topics/Zones.htm", "<p>Zone help</p>"));
        // Both links resolve inside the EMBED folder, where neither page exists. Zones.htm lies
        // under EN_US_ADX_CU, so it can be shown only if the link is redirected there.
        ASSERT_TRUE(WriteTextFile(fHome + "/EN_US_ADX_CU_EMBED/Embedded_Topics/Start.htm",
                                  "<p>Start</p><a href=\"../Help_topics/Zones.htm\">zones</a>"
                                  "<a href=\"../Shortcut_topics/12.htm\">go</a>"));
    }
    QString Topic(const QString& page) const { return "its:" + fHome + "/EN_US_ADX_CU_EMBED.chm::/Embedded_Topics/" + page; }
    QTemporaryDir fDir;
    QString fHome;
};

TEST_F(HelpPane, LinksOpenTheViewerOrCallTheHost)
{
    TFormWebHelp help(fHome, fHome + "/EN_US_ADX_CU.chm");
    // Starts at -1 because 0 is a real result, the one for a shortcut without a number.
    int goTo = -1;
    help.OnGoTo = [&](int n) { goTo = n; };
    help.ShowHelp(Topic("Start.htm"));
    EXPECT_TRUE(help.Browser()->toPlainText().contains("Start"));

    const QUrl base = help.Browser()->source();
    help.FollowLink(base.resolved(QUrl("../Shortcut_topics/12.htm")));
    EXPECT_EQ(goTo, 12);
    EXPECT_TRUE(help.Browser()->toPlainText().contains("Start")) << "the pane does not navigate";

    help.FollowLink(base.resolved(QUrl("../Help_topics/Zones.htm")));
    ASSERT_NE(help.Viewer(), nullptr);
    EXPECT_TRUE(help.Viewer()->isVisible());
    EXPECT_TRUE(help.Viewer()->toPlainText().contains("Zone help"));
    EXPECT_TRUE(help.Browser()->toPlainText().contains("Start"));
}

// A topic without a page gets a sentence, never the locator of the page it looked for.
TEST_F(HelpPane, MissingPageSaysSoWithoutItsLocator)
{
    TFormWebHelp help(fHome, fHome + "/EN_US_ADX_CU.chm");
    help.ShowHelp(Topic("Nowhere.HTM"));
    EXPECT_EQ(help.Browser()->toPlainText().trimmed(), QStringLiteral("There is no help page for this item."));
    EXPECT_FALSE(help.Browser()->toPlainText().contains("Nowhere"));
    // The requested topic is remembered even when its page was not found.
    EXPECT_EQ(help.LastHelpTopic(), Topic("Nowhere.HTM"));
}
