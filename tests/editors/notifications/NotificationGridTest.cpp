// The event notification grid: rows, columns and size from the lists shown, cell texts, edits
// written into the same row of every list, the warning colour and the event-name column.

#include "NotificationFixture.h"
#include "tests/TestDialogs.h"
#include "app/WidgetSnapshot.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"

#include <QImage>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace zel::test {
namespace {

// The form is a member of the derived class, so it is destroyed before fOwner of the base class,
// under which the points it shows were made.
class NotificationGrid : public NotificationPoints {
protected:
    // The colour in the lower right corner of a cell, away from its text.
    QColor CellColour(int col, int row)
    {
        TKVRColorStringGrid* grid = fForm.Grid();
        // The helper takes the column first, while the model's index takes the row first. The
        // rectangle is in viewport coordinates, so the viewport is grabbed and not the whole grid,
        // whose frame would shift the sampled pixel.
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        const QImage image = grid->viewport()->grab().toImage();
        return image.pixelColor(cell.right() - 3, cell.bottom() - 3);
    }

    void Select(int col, int row) { fForm.Grid()->setCurrentCell(row, col); }

    TFormEventNotification fForm;
};

TEST_F(NotificationGrid, EightNotificationsGiveNineRowsAndTheirHeights)
{
    fForm.show();
    fForm.AddProps(ListOf(MakePoint(8, TNoYes::Yes)));

    EXPECT_EQ(fForm.Grid()->rowCount(), 9);
    EXPECT_EQ(fForm.Grid()->height(), 198);
    EXPECT_EQ(fForm.height(), 315);
    EXPECT_EQ(fForm.Core().Columns(),
              QStringList({"Event", "Printer", "Telco_Account", "IP_Account", "CID"}));
    EXPECT_EQ(fForm.Grid()->Cell(2, 0), QStringLiteral("Telco Account"));
    // With the headings in row 0, row 5 is the fifth notification: event index 4 is Pre Alarm and
    // its contact-ID code is 110 + 4 = 114.
    const QStringList row5{fForm.Grid()->Cell(0, 5), fForm.Grid()->Cell(1, 5), fForm.Grid()->Cell(2, 5),
                           fForm.Grid()->Cell(3, 5), fForm.Grid()->Cell(4, 5)};
    EXPECT_EQ(row5, QStringList({"Pre Alarm", "Yes", "Account 1", "1,2", "114"}));
    // The first column takes the rest of the width.
    const int width = fForm.Grid()->width();
    // Five columns share the width. At a width of 500, column 1 is 500 / 5 - 3 = 97 and column 0
    // is 97 + 5 + 2 = 104.
    EXPECT_EQ(fForm.Grid()->columnWidth(1), width / 5 - 3);
    EXPECT_EQ(fForm.Grid()->columnWidth(0), width / 5 - 3 + 5 + 2);
}

TEST_F(NotificationGrid, AnEmptyFirstListGivesNoColumnsAndNoRows)
{
    fForm.AddProps({});
    // The first list added fixes the columns, so after an empty one the three notifications of
    // this list add nothing: there are no columns, and the heading row is the one row left.
    fForm.AddProps(ListOf(MakePoint(3)));

    EXPECT_EQ(fForm.Core().ColCount(), 0);
    EXPECT_EQ(fForm.Core().RowCount(), 1);
    EXPECT_TRUE(fForm.GetNotificationsList().isEmpty());
    EXPECT_EQ(fForm.Core().CellText(1, 1), QString());
}

TEST_F(NotificationGrid, EditingRowThreeOfTwoListsChangesBoth)
{
    TPropADXNotifications* first = MakePoint(5);
    TPropADXNotifications* second = MakePoint(5);
    fForm.show();
    fForm.AddProps(ListOf(first));
    fForm.AddProps(ListOf(second));

    Select(1, 3);
    auto* editor = qobject_cast<TPropEnumEditor*>(fForm.ActiveEditor());
    ASSERT_NE(editor, nullptr);
    const QList<TEnumItem>& items = editor->Core().Items();
    const auto yes = std::find_if(items.begin(), items.end(), [](const TEnumItem& item) { return item.text == "Yes"; });
    ASSERT_NE(yes, items.end());
    editor->Core().Change(int(yes - items.begin()));

    // GetEventNotification counts from 1 and the grid has its headings in row 0, so grid row 3 and
    // notification 3 are the same one. The other four must stay No in both lists.
    for (TPropADXNotifications* point : {first, second})
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(point->GetEventNotification(n)->Printer(), n == 3 ? TNoYes::Yes : TNoYes::No) << n;
    fForm.Repaint();
    EXPECT_EQ(fForm.Grid()->Cell(1, 3), QStringLiteral("Yes"));
}

// A character the files cannot hold, typed in a cell's editor (a plain box or the IP account
// frame's), is told in a box of the window's dialogs once, when the editor is left.
TEST_F(NotificationGrid, EveryCellEditorTellsWhatItRefused)
{
    TTestDialogs dialogs;
    fForm.SetDialogs(&dialogs);
    TPropADXNotifications* point = MakePoint(5);
    fForm.show();
    fForm.AddProps(ListOf(point));
    const QString refused = QStringLiteral("The project's files cannot hold these characters; they were not taken: \u20ac");
    for (int col : {3, 4}) {
        Select(col, 2);
        QLineEdit* editor = qobject_cast<QLineEdit*>(fForm.ActiveEditor());
        if (!editor && fForm.ActiveEditor())
            editor = fForm.ActiveEditor()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << col;
        dialogs.Shown.clear();
        for (int times = 0; times < 2; ++times) {
            // The event carries the character as its text, which is what a line edit inserts.
            // Sending it twice shows that repeated refusals end in a single message.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u20ac"));
            QApplication::sendEvent(editor, &key);
        }
        EXPECT_TRUE(dialogs.Shown.isEmpty()) << col;
        EXPECT_FALSE(editor->text().contains(QChar(0x20AC))) << col;
        auto* line = qobject_cast<TPropLineEdit*>(editor);
        ASSERT_NE(line, nullptr) << col;
        line->Core().Leave();
        EXPECT_EQ(dialogs.Shown, QStringList{refused}) << col;
    }
}

TEST_F(NotificationGrid, AFlaggedCellIsPaleYellowUntilSelected)
{
    TPropADXNotifications* point = MakePoint(4);
    // Notification 2 is grid row 2, and its printer flag colours column 1 of that row. The checks
    // below also take a neighbour in the same row and one in the same column.
    point->GetEventNotification(2)->SetWarning(TNotificationProp::noPrinter, true);
    fForm.show();
    fForm.AddProps(ListOf(point));

    EXPECT_EQ(CellColour(1, 2), kNotificationWarningColor);
    EXPECT_NE(CellColour(2, 2), kNotificationWarningColor);
    EXPECT_NE(CellColour(1, 3), kNotificationWarningColor);
    SnapshotWidget(fForm, QStringLiteral("NotificationGridFlagged"));

    // Selecting the flagged cell clears the warning in the notification itself. The selection then
    // moves on, so that the colour sampled is the cell's own and not that of a selected cell or
    // its editor.
    Select(1, 2);
    Select(2, 4);
    EXPECT_FALSE(point->GetEventNotification(2)->GetWarning(TNotificationProp::noPrinter));
    EXPECT_NE(CellColour(1, 2), kNotificationWarningColor);
}

TEST_F(NotificationGrid, TheEventColumnOpensNoEditorAndShowsTheEventsTopic)
{
    QStringList topics;
    fForm.OnShowHelp = [&topics](const QString& topic) { topics << topic; };
    fForm.HelpPrefix = QStringLiteral("Zone_");
    fForm.show();
    fForm.AddProps(ListOf(MakePoint(6)));

    // Row 6 is Water Flow. The topic is built from HelpPrefix and the event name with its blanks
    // as underscores, giving Zone_Water_Flow.
    Select(0, 6);
    EXPECT_EQ(fForm.ActiveEditor(), nullptr);
    ASSERT_FALSE(topics.isEmpty());
    EXPECT_TRUE(topics.last().startsWith("its:")) << topics.last().toStdString();
    EXPECT_TRUE(topics.last().endsWith("ADX/Zone_Water_Flow.HTM")) << topics.last().toStdString();

    // In this column the topic is named after the property, here Event_CID, and neither the prefix
    // nor the event enters it.
    Select(4, 6);
    EXPECT_NE(fForm.ActiveEditor(), nullptr);
    EXPECT_TRUE(topics.last().endsWith("ADX/Event_CID.HTM")) << topics.last().toStdString();
}

} // namespace
} // namespace zel::test
