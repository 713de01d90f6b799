// The numeric entry box: OK clamps to the bounds and keeps the box open, an unreadable field
// keeps it open, Cancel leaves the caller's value.

#include "app/WidgetSnapshot.h"
#include "editors/PasteRoutes.h"
#include "editors/widgets/EntryLineEdit.h"
#include "editors/widgets/FormNumeric.h"
#include "editors/widgets/KVRSpinEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace zel {
namespace {

// Tests the entry at three levels: TNumericEntry alone, which works on its Text without a widget;
// the TFormNumeric box, driven through its buttons; and ShowNumericDialog, which holds the caller
// until the box closes. Ok() both reports what it made of the text and may rewrite it, and the box
// accepts only on a click that finds the number already in range. So an out-of-range number takes
// two clicks, the first to correct it and the second to confirm it.
TEST(NumericEntry, OkClampsToTheBounds)
{
    struct Case {
        const char* name;
        int minimum, maximum;
        const char* typed;
        TNumericEntry::TOkResult result;
        const char* shown;
    };
    // Only a number that can be read is rewritten: 200 becomes 127 and 0 becomes 1. The empty text
    // and the row of nines, which is past what 64 bits can count, stay as typed.
    const Case cases[] = {
        {"above the maximum", 1, 127, "200", TNumericEntry::TOkResult::Clamped, "127"},
        {"the maximum", 1, 127, "127", TNumericEntry::TOkResult::Accepted, "127"},
        {"below the minimum", 1, 127, "0", TNumericEntry::TOkResult::Clamped, "1"},
        {"empty", 1, 127, "", TNumericEntry::TOkResult::Unreadable, ""},
        {"too long for a number", 1, 127, "99999999999999999999", TNumericEntry::TOkResult::Unreadable,
         "99999999999999999999"},
    };
    for (const Case& c : cases) {
        TNumericEntry entry;
        entry.Minimum = c.minimum;
        entry.Maximum = c.maximum;
        entry.Text = QString::fromLatin1(c.typed);
        EXPECT_EQ(entry.Ok(), c.result) << c.name;
        EXPECT_EQ(entry.Text, QString::fromLatin1(c.shown)) << c.name;
    }
}

TEST(NumericEntry, UpDownStaysWithinTheBounds)
{
    TNumericEntry entry;
    entry.Minimum = 1;
    entry.Maximum = 3;
    entry.Text = QStringLiteral("3");
    entry.Step(1);
    EXPECT_EQ(entry.Text, QStringLiteral("3"));
    entry.Step(-1);
    EXPECT_EQ(entry.Text, QStringLiteral("2"));
    // With no number to step from, a step up lands on the minimum, 1.
    entry.Text.clear();
    entry.Step(1);
    EXPECT_EQ(entry.Text, QStringLiteral("1"));
}

TEST(NumericDialog, SecondOkClosesWithTheClampedNumber)
{
    TFormNumeric box;
    box.Setup(QStringLiteral("Address :"), 1, 127, 5);
    EXPECT_EQ(box.size(), QSize(167, 100));
    EXPECT_EQ(box.edNumeric->text(), QStringLiteral("5"));
    test::SnapshotWidget(box, QStringLiteral("NumericDialog"));

    box.edNumeric->setText(QStringLiteral("200"));
    box.btnOK->click();
    EXPECT_EQ(box.edNumeric->text(), QStringLiteral("127"));
    // A QDialog's result is Rejected from the start, so this shows only that nothing has accepted
    // the box yet; the rewritten text above shows that the click was handled.
    EXPECT_EQ(box.result(), QDialog::Rejected) << "still open";
    box.btnOK->click();
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.Entry().Value(), 127);

    TFormNumeric low;
    low.Setup(QStringLiteral("Address :"), 1, 127, 5);
    low.edNumeric->setText(QStringLiteral("0"));
    low.btnOK->click();
    EXPECT_EQ(low.edNumeric->text(), QStringLiteral("1"));
    // The step starts from the corrected 1, not from the typed 0, and so gives 2.
    low.UpDown->UpButton()->click();
    EXPECT_EQ(low.edNumeric->text(), QStringLiteral("2"));
}

TEST(NumericDialog, CancelLeavesTheValueAndOkReturnsIt)
{
    struct Case {
        const char* name;
        bool ok;
        bool result;
        int value;
    };
    for (const Case& c : {Case{"cancel", false, false, 42}, Case{"ok", true, true, 9}}) {
        int value = 42;
        // The click is queued before the call because ShowNumericDialog returns only after the box
        // has closed; the timer fires while the box is open.
        QTimer::singleShot(0, [&] {
            TFormNumeric* box = nullptr;
            // The box is made inside the call and not handed out, so it is looked up among the
            // visible top-level widgets.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<TFormNumeric*>(w); found && found->isVisible())
                    box = found;
            ASSERT_NE(box, nullptr);
            // The call takes top before left: 20, 30 puts the corner at x 30, y 20.
            EXPECT_EQ(box->pos(), QPoint(30, 20)) << "top left corner at the point given";
            EXPECT_EQ(box->lblTitle->text(), QStringLiteral("New address"));
            box->edNumeric->setText(QStringLiteral("9"));
            (c.ok ? box->btnOK : box->btnCancel)->click();
        });
        EXPECT_EQ(ShowNumericDialog(20, 30, QStringLiteral("New address"), 1, 127, value), c.result) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}


// A number pasted into the box goes in whole; a letter or more digits than the box holds is told
// and takes nothing.
TEST(NumericDialog, APastedNumberIsTakenWholeOrTold)
{
    TFormNumeric box;
    box.Setup(QStringLiteral("Address :"), 1, 127, 5);
    auto* field = qobject_cast<TEntryLineEdit*>(box.edNumeric);
    ASSERT_NE(field, nullptr);
    QStringList told;
    field->OnRefused = [&](const QString& text) { told << text; };
    box.show();
    field->setFocus();
    field->selectAll();
    test::PasteBy(test::TPasteRoute::CtrlV, field, QStringLiteral("1a"));
    // Selecting the whole field again lets the paste replace the 5, so 1270 is refused for its own
    // four digits and not for a lack of room beside the old number.
    field->selectAll();
    test::PasteBy(test::TPasteRoute::Menu, field, QStringLiteral("1270"));
    EXPECT_EQ(field->text(), QStringLiteral("5"));
    EXPECT_EQ(told, (QStringList{QStringLiteral("The value pasted was not taken; only digits can be typed here, not: \"a\""),
                                 QStringLiteral("Value can be at most 3 characters long")}));
    field->selectAll();
    // Five characters arrive where three fit, but the blank and the line end are dropped, which
    // leaves 42.
    test::PasteBy(test::TPasteRoute::InputMethod, field, QStringLiteral(" 42\r\n"));
    EXPECT_EQ(field->text(), QStringLiteral("42"));
}

} // namespace
} // namespace zel
