// The rules of the communication status window: de-duplicated lines, link progress and errors
// with their counts, the coloured completion line, blocked lines, Cancel and Save as.

#include "CaseName.h"
#include "tests/support/PanelSimulator.h"
#include "TestSandbox.h"
#include "comm/session/CommStatusModel.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Feeds lines, errors and clicks to a TCommStatusModel and compares its line list, styles, counts
// and visibility. The fixture plays the session's part: the model asks it whether there is
// anything to cancel and tells it of a cancel or a close, which it counts, while questions and
// boxes go to the test dialogs. Each test starts from a model that was just shown, so its log is
// empty and not blocked. Completion reuses the same fixture for its table.
class StatusWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        TCommStatusModel::TSessionSide side;
        // The lambda reads the flag when the model asks, so a test can still set Disconnected
        // after SetUp.
        side.NothingToCancel = [this] { return Disconnected; };
        side.CancelSession = [this] { ++Cancelled; };
        side.Closed = [this] { ++Closed; };
        Model.SetSessionSide(side);
        Model.Show();
    }
    // Declared before Model, which takes its address on construction and is destroyed before it.
    TTestDialogs Dialogs;
    TCommStatusModel Model{&Dialogs};
    bool Disconnected = false;
    int Cancelled = 0;
    int Closed = 0;
};

TEST_F(StatusWindow, EqualLinesAreListedOnceWhateverTheirCase)
{
    Model.LinkInfo(QStringLiteral("Status Request"));
    Model.LinkInfo(QStringLiteral("Status Request"));
    // LinkInfo puts (INFO) in front of its text, so this line equals the first one apart from case
    // and is dropped; the first spelling stays.
    Model.AddStatusLine(QStringLiteral("(info) STATUS REQUEST"));
    Model.LinkInfo(QStringLiteral(" "));
    Model.LinkInfo(QStringLiteral(" "));
    EXPECT_EQ(Model.LineTexts(), QStringList({"(INFO) Status Request", " "}));
}

// Every line of the log counts, also the ones added without the check, until the log is
// emptied; letters beyond ASCII are matched without regard to case as well.
TEST_F(StatusWindow, LinesOfTheLogCountUntilItIsEmptied)
{
    Model.MsgDisplay(QStringLiteral("Migration Started..."));
    Model.AddStatusLine(QStringLiteral("MIGRATION STARTED..."));
    Model.AddStatusLine(QStringLiteral("Zone Überwachung"));
    Model.AddStatusLine(QStringLiteral("zone üBERWACHUNG"));
    // Only letters fold: the signs beside them in the code table stay apart.
    Model.AddStatusLine(QStringLiteral("[@] Zone"));
    // In ASCII [ and {, like @ and `, lie 0x20 apart just as capital and small letters do, so a
    // fold that merely set that bit would drop this line.
    Model.AddStatusLine(QStringLiteral("{`} zONE"));
    Model.AddStatusLine(QStringLiteral("[@] zone"));
    EXPECT_EQ(Model.LineTexts(), QStringList({"Migration Started...", "Zone Überwachung", "[@] Zone", "{`} zONE"}));

    // AddLogMessages replaces the log. The older lines no longer count, so Zone Überwachung is
    // taken again below, while Kept line now keeps out its equal.
    Model.AddLogMessages({QStringLiteral("Kept line")});
    Model.AddStatusLine(QStringLiteral("kept LINE"));
    Model.AddStatusLine(QStringLiteral("Zone Überwachung"));
    EXPECT_EQ(Model.LineTexts(), QStringList({"Kept line", "Zone Überwachung"}));

    Model.Show();
    Model.AddStatusLine(QStringLiteral("Kept line"));
    EXPECT_EQ(Model.LineTexts(), QStringList({"Kept line"}));
}

TEST_F(StatusWindow, LinkErrorsAreNumberedRedAndCounted)
{
    Model.LinkError(3, QStringLiteral("Packet CRC Error"));
    Model.LinkError(5004, QStringLiteral("NACK A"));
    ASSERT_EQ(Model.Lines().size(), 2u);
    EXPECT_EQ(Model.Lines()[0].Text, QStringLiteral("(ERROR) 3 : Packet CRC Error"));
    EXPECT_EQ(Model.Lines()[0].Style, TStatusLineStyle::Error);
    // The error style holds for the error line alone; the next line goes back to the default.
    EXPECT_EQ(Model.NextStyle(), TStatusLineStyle::Default);
    EXPECT_EQ(Model.ErrorCount(), 2);
    EXPECT_EQ(Model.ErrorCountText(), QStringLiteral("2"));
}

struct CompletionRow {
    const char* Name;
    int Retries;
    int Errors;
    QString Line;
    TStatusLineStyle Style;
    TCompletionState State;
};
void PrintTo(const CompletionRow& row, std::ostream* os) { *os << row.Name; }

class Completion : public StatusWindow, public ::testing::WithParamInterface<CompletionRow> {};

TEST_P(Completion, LineColourAndSuffix)
{
    const CompletionRow& row = GetParam();
    // Equal lines are listed once, yet each retransmission counts: the row with 2 retries expects
    // the text 2.
    for (int i = 0; i < row.Retries; ++i)
        Model.LinkInfo(QStringLiteral("Retransmitting . . ."));
    for (int i = 0; i < row.Errors; ++i)
        Model.LinkError(3, QStringLiteral("Packet CRC Error"));
    EXPECT_EQ(Model.RetryCountText(), QString::number(row.Retries));
    EXPECT_EQ(Model.GetCompletionStatus(), row.State);
    Model.ProcessComplete(QStringLiteral("Done"));
    // Errors outrank retries: 3 retries with 1 error end as plain Done in the error style, and
    // only retries without an error add the suffix.
    EXPECT_EQ(Model.Lines().back().Text, row.Line);
    EXPECT_EQ(Model.Lines().back().Style, row.Style);
    EXPECT_TRUE(Model.Completed());
    EXPECT_EQ(Model.ButtonCaption(), QStringLiteral("&Close"));
    EXPECT_TRUE(Model.SaveAsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    RetriesAndErrors, Completion,
    ::testing::Values(CompletionRow{"Clean", 0, 0, "Done", TStatusLineStyle::Bold, TCompletionState::csNORMAL},
                      CompletionRow{"TwoRetries", 2, 0, "Done with Retries!", TStatusLineStyle::Warning,
                                    TCompletionState::csRETRIES},
                      CompletionRow{"OneErrorAndRetries", 3, 1, "Done", TStatusLineStyle::Error,
                                    TCompletionState::csERRORS}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(StatusWindow, BlockedLinesKeepCompletionAndMessages)
{
    Model.BlockStatusLines(true);
    Model.LinkInfo(QStringLiteral("Status Request"));
    Model.AddStatusLine(QStringLiteral("Connected"));
    // MsgDisplay gets past both the block and the check for equal lines, so the two calls give two
    // lines.
    Model.MsgDisplay(QStringLiteral("Migration Started..."));
    Model.MsgDisplay(QStringLiteral("Migration Started..."));
    Model.ProcessComplete(QStringLiteral("Read from panel complete"));
    EXPECT_EQ(Model.LineTexts(),
              QStringList({"Migration Started...", "Migration Started...", "Read from panel complete"}));
    Model.Show();
    EXPECT_FALSE(Model.Blocked()) << "showing the window again unblocks it";
    EXPECT_TRUE(Model.Lines().empty());
    EXPECT_FALSE(Model.Completed());
}

TEST_F(StatusWindow, ValidationModeShowsTheErrorCount)
{
    Model.SetErrorCount(7);
    EXPECT_EQ(Model.ErrorCountText(), QStringLiteral("0")) << "not shown outside validation";
    Model.SetWindowDisplay(QStringLiteral("Configuration Errors"), true);
    Model.SetErrorCount(7);
    EXPECT_TRUE(Model.ValidateMode());
    EXPECT_EQ(Model.Caption(), QStringLiteral("Configuration Errors"));
    EXPECT_EQ(Model.ErrorCountText(), QStringLiteral("7"));
}

TEST_F(StatusWindow, CancelWhileDisconnectedClosesWithoutAQuestion)
{
    Disconnected = true;
    Model.ButtonClicked();
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_FALSE(Model.Visible());
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Cancelled, 0);
}

TEST_F(StatusWindow, CancelOfASessionAsksFirst)
{
    Dialogs.Answer = false;
    Model.ButtonClicked();
    EXPECT_EQ(Dialogs.Asked, QStringList({"Are you sure that you want to disconnect?"}));
    EXPECT_EQ(Cancelled, 0);
    Dialogs.Answer = true;
    Model.ButtonClicked();
    EXPECT_EQ(Cancelled, 1);
    // A confirmed cancel only tells the session; the window stays open until a click after
    // completion closes it.
    EXPECT_TRUE(Model.Visible());
    EXPECT_FALSE(Model.Behind());
    Model.ProcessComplete(QStringLiteral("Done"));
    Model.ButtonClicked();
    EXPECT_FALSE(Model.Visible()) << "after completion the button closes";
    // Both questions came from the earlier clicks; the click after completion added none.
    EXPECT_EQ(Dialogs.Asked.size(), 2);
}

TEST_F(StatusWindow, SaveAsAppendsTxtToTheChosenName)
{
    TestSandbox sandbox;
    Model.AddStatusLine(QStringLiteral("Connected to Plant"));
    Model.ProcessComplete(QStringLiteral("Done"));
    const QString chosen = sandbox.Home() + QStringLiteral("/log.txt");
    // The folder has to exist first, since saving into a missing one fails, as the last call
    // shows.
    QDir().mkpath(sandbox.Home());
    // The suffix is added even to a name that already has it: log.txt is written as log.txt.txt.
    ASSERT_TRUE(Model.SaveLog(chosen));
    QFile file(chosen + QStringLiteral(".txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Connected to Plant\nDone\n"));
    EXPECT_EQ(Dialogs.Shown, QStringList({"Logfile is saved successfully."}));
    // A failed save returns false and shows a box as well, the second after the one for success.
    EXPECT_FALSE(Model.SaveLog(sandbox.Home() + QStringLiteral("/missing/log")));
    EXPECT_EQ(Dialogs.Shown.size(), 2);
}

} // namespace
