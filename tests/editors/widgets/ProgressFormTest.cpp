// The progress box: its size with and without the bar, the calls made while no box is open, and
// an exception of the operation passed on after the box has closed.

#include "app/WidgetSnapshot.h"
#include "editors/widgets/FormProgress.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include <stdexcept>

namespace zel::test {
namespace {

// Exercises the progress box through the callback handed to ShowProgressForm, which runs it before
// returning. ProgressForm() gives the open box during the callback and null afterwards, even when
// the callback throws. The setters name no box and act on that shared one, so a box left behind by
// one test would fail the next that expects none.
TEST(ProgressForm, RunsTheOperationInsideAVisibleBoxOfTheRightHeight)
{
    struct Case {
        const char* name;
        bool bar;
        int height;
    };
    for (const Case c : {Case{"WithoutBar", false, 26}, Case{"WithBar", true, 46}}) {
        SCOPED_TRACE(c.name);
        // Shows that the callback was run; without it, skipped checks would pass unnoticed.
        bool ran = false;
        ShowProgressForm(QStringLiteral("Initializing data please wait..."), c.bar, [&] {
            TFormProgress* form = ProgressForm();
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->height(), c.height);
            // Made without the bar as well, where the height must still be 26.
            SetProgressMax(10);
            SetProgressPosition(4);
            if (c.bar)
                SnapshotWidget(*form, QStringLiteral("ProgressForm"));
            ran = true;
        });
        EXPECT_TRUE(ran);
        EXPECT_EQ(ProgressForm(), nullptr);
    }
}

TEST(ProgressForm, CallsWithoutABoxChangeNothing)
{
    ASSERT_EQ(ProgressForm(), nullptr);
    ShowProgressInfo(QStringLiteral("nobody reads this"));
    SetProgressMax(5);
    SetProgressPosition(3);
    EXPECT_EQ(ProgressForm(), nullptr);
}

TEST(ProgressForm, LongTextWidensTheBox)
{
    const QString text = QStringLiteral("Reading the configuration of every loop device of the panel");
    ShowProgressForm(QStringLiteral("short"), false, [&] {
        ShowProgressInfo(text);
        TFormProgress* form = ProgressForm();
        EXPECT_EQ(form->Info()->text(), text);
        // The box opened with a short text, so this width comes from ShowProgressInfo: the text
        // measured in the label's own font, plus 100 pixels.
        EXPECT_EQ(form->width(), form->Info()->fontMetrics().horizontalAdvance(text) + 100);
    });
}

TEST(ProgressForm, ExceptionOfTheOperationLeavesAfterTheBoxClosed)
{
    EXPECT_THROW(ShowProgressForm(QStringLiteral("failing"), true,
                                  [] { throw std::runtime_error("the loop list is damaged"); }),
                 std::runtime_error);
    EXPECT_EQ(ProgressForm(), nullptr);
    // Override cursors apply to the whole application, so one left behind by the exception would
    // outlast the box.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace zel::test
