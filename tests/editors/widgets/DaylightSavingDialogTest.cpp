// The daylight saving dialog: loading the first object, the checks of the adjustment and hour
// fields with their fall-back texts, OK writing every object, and the dialog over its rules.

#include "TestDialogs.h"
#include "app/WidgetSnapshot.h"
#include "core/PropText.h"
#include "core/PropADXPanel.h"
#include "core/PropVoxDialer.h"
#include "editors/widgets/FormDaylightSaving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace zel {
namespace {

// Member order matters: the entry is built from the dialogs, so they come first, and its list
// holds plain pointers to the two objects, which are destroyed only after it.
struct DaylightSavingFixture : ::testing::Test {
    std::unique_ptr<TPropVoxDialer> first{CreateProp<TPropVoxDialer>(nullptr)};
    std::unique_ptr<TPropVoxDialer> second{CreateProp<TPropVoxDialer>(nullptr)};
    test::TTestDialogs dialogs;
    TDaylightSavingEntry entry{dialogs};

    void SetUp() override
    {
        // Only the first object is given values. The second keeps its defaults, so a test can tell
        // when the first's values were copied to it.
        SetPropText(first.get(), QStringLiteral("DST_ADjustment"), QStringLiteral("30"));
        SetPropText(first.get(), QStringLiteral("DST_Start_Month"), QStringLiteral("March"));
        SetPropText(first.get(), QStringLiteral("DST_Start_Hour"), QStringLiteral("3"));
        SetPropText(first.get(), QStringLiteral("DST_End_Hour"), QStringLiteral("4"));
        // The order counts, because Load() reads from the first object in the list.
        entry.CompList = {first.get(), second.get()};
    }
    QString Text(TPropBase* p, const char* name) { return GetPropText(p, QString::fromLatin1(name)); }
};

TEST_F(DaylightSavingFixture, LoadsTheFirstObjectAndFallsBackToItsValues)
{
    EXPECT_EQ(entry.Adjustment, QStringLiteral("60")) << "the dialog's own texts before loading";
    entry.Load();
    EXPECT_EQ(entry.Prop(), first.get());
    EXPECT_EQ(entry.Adjustment, QStringLiteral("30"));
    EXPECT_EQ(entry.StartHour, QStringLiteral("3"));
    // List positions start at 0, so March is 2.
    EXPECT_EQ(entry.ListIndex[static_cast<size_t>(TDSTList::StartMonth)], 2);
    // SetUp() stores no end week, so this is the value the object was created with.
    EXPECT_EQ(entry.ListIndex[static_cast<size_t>(TDSTList::EndWeek)], 4) << "Last";
    EXPECT_EQ(entry.ListItems(TDSTList::StartDay).size(), 7);

    // Clearing the start hour and leaving it: both hours return to the stored ones.
    entry.StartHour.clear();
    // 7 is a valid hour, yet it is discarded as well: one bad hour sends both fields back to the
    // stored 3 and 4.
    entry.EndHour = QStringLiteral("7");
    EXPECT_FALSE(entry.LeaveHour());
    EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("Hour must be between 0 and 23")});
    EXPECT_EQ(entry.StartHour, QStringLiteral("3"));
    EXPECT_EQ(entry.EndHour, QStringLiteral("4"));
    entry.EndHour = QStringLiteral("24");
    EXPECT_FALSE(entry.LeaveHour());
    // The refusal of 24 has put the start hour back to 3, so the upper limit of 23 is tested with
    // a valid partner.
    entry.EndHour = QStringLiteral("23");
    EXPECT_TRUE(entry.LeaveHour());

    // An empty adjustment is refused on leaving and becomes the stored one.
    dialogs.Shown.clear();
    entry.Adjustment.clear();
    // Leaving the field is stricter than typing in it, where AdjustmentChanged() lets an empty
    // text pass.
    EXPECT_FALSE(entry.LeaveAdjustment());
    EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("Adjustment Time Should not be empty.")});
    EXPECT_EQ(entry.Adjustment, QStringLiteral("30"));
}

TEST_F(DaylightSavingFixture, AdjustmentAboveTheMaximumIsReplacedWhileTyping)
{
    entry.Load();
    // The result is true only when the text was replaced. Short and empty texts must pass, or the
    // user could not clear the field and type a new number.
    EXPECT_FALSE(entry.AdjustmentChanged(QStringLiteral("25")));
    EXPECT_FALSE(entry.AdjustmentChanged(QString()));
    EXPECT_FALSE(entry.AdjustmentChanged(QStringLiteral("255")));
    EXPECT_EQ(entry.Adjustment, QStringLiteral("255"));
    EXPECT_TRUE(dialogs.Shown.isEmpty());
    // 255 was the last value accepted. One more brings the message and puts back the 30 stored in
    // the object, not the 255 typed before.
    EXPECT_TRUE(entry.AdjustmentChanged(QStringLiteral("256")));
    EXPECT_EQ(entry.Adjustment, QStringLiteral("30"));
    EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("Adjustment value must be from 0 to 255")});
    // Too long for an int, and still treated as above the maximum instead of as no number.
    EXPECT_TRUE(entry.AdjustmentChanged(QStringLiteral("99999999999999999999")));
    EXPECT_EQ(entry.Adjustment, QStringLiteral("30"));
}

TEST_F(DaylightSavingFixture, OkWritesEveryObject)
{
    entry.Load();
    entry.Adjustment = QStringLiteral("45");
    entry.ListIndex[static_cast<size_t>(TDSTList::EndMonth)] = 10; // November
    // The last of the seven weekdays, counted from 0.
    entry.ListIndex[static_cast<size_t>(TDSTList::StartDay)] = 6;  // Saturday
    entry.EndHour = QStringLiteral("5");
    // Until this call the edits exist only in the entry. Apply() checks the fields first and then
    // writes all of them, edited or not, to every object in the list.
    ASSERT_TRUE(entry.Apply());
    for (TPropVoxDialer* d : {first.get(), second.get()}) {
        EXPECT_EQ(Text(d, "DST_ADjustment"), QStringLiteral("45"));
        EXPECT_EQ(Text(d, "DST_Start_Month"), QStringLiteral("March")) << "the second takes the first's values";
        EXPECT_EQ(Text(d, "DST_End_Month"), QStringLiteral("November"));
        EXPECT_EQ(Text(d, "DST_Start_Weekday"), QStringLiteral("Saturday"));
        EXPECT_EQ(Text(d, "DST_Start_Hour"), QStringLiteral("3"));
        EXPECT_EQ(Text(d, "DST_End_Hour"), QStringLiteral("5"));
    }

    // A field that does not pass writes nothing.
    entry.StartHour = QStringLiteral("30");
    EXPECT_FALSE(entry.Apply());
    // Still the 3 written by the successful Apply() above.
    EXPECT_EQ(Text(second.get(), "DST_Start_Hour"), QStringLiteral("3"));
}

TEST(DaylightSaving, TwoPanelsTakeTheValuesShownForTheFirst)
{
    std::unique_ptr<TPropADXPanel> panels[] = {std::unique_ptr<TPropADXPanel>(CreateProp<TPropADXPanel>(nullptr)),
                                               std::unique_ptr<TPropADXPanel>(CreateProp<TPropADXPanel>(nullptr))};
    // The two panels start out different, so the second can end with November only if Apply()
    // overwrites its February.
    SetPropText(panels[0].get(), QStringLiteral("DST_End_Month"), QStringLiteral("November"));
    SetPropText(panels[1].get(), QStringLiteral("DST_End_Month"), QStringLiteral("February"));
    test::TTestDialogs dialogs;
    TDaylightSavingEntry entry(dialogs);
    entry.CompList = {panels[0].get(), panels[1].get()};
    entry.Load();
    // value() returns an empty string for a position outside the list, so a short list fails the
    // comparison instead of crashing.
    EXPECT_EQ(entry.ListItems(TDSTList::EndMonth).value(10), QStringLiteral("November"));
    entry.StartHour = QStringLiteral("1");
    ASSERT_TRUE(entry.Apply());
    for (const auto& panel : panels) {
        EXPECT_EQ(GetPropText(panel.get(), QStringLiteral("DST_End_Month")), QStringLiteral("November"));
        EXPECT_EQ(GetPropText(panel.get(), QStringLiteral("DST_Start_Hour")), QStringLiteral("1"));
    }
    EXPECT_TRUE(dialogs.Shown.isEmpty());
}

TEST_F(DaylightSavingFixture, DialogShowsTheDeclaredTextsAndWritesOnOk)
{
    // Declared before LoadValues() so that the box can show it. It changes the text shown, while
    // the stored value stays "March".
    first->AddValueDisplayStr(QStringLiteral("DST_Start_Month"), QStringLiteral("March"), QStringLiteral("Mar."));
    TFormDaylightSaving dialog(dialogs);
    dialog.SetCompList({first.get(), second.get()});
    dialog.LoadValues();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Daylight Saving Time Settings"));
    EXPECT_EQ(dialog.cbDSTStartMonth->currentText(), QStringLiteral("Mar."));
    // Not set in SetUp(), so October is the object's own starting value.
    EXPECT_EQ(dialog.cbDSTEndMonth->currentText(), QStringLiteral("October"));
    EXPECT_EQ(dialog.edDSTAdjustment->text(), QStringLiteral("30"));
    test::SnapshotWidget(dialog, QStringLiteral("DaylightSavingDialog"));

    dialog.edDSTAdjustment->setText(QStringLiteral("300"));
    // QLineEdit emits textEdited only for typing, not for setText(), so the signal is raised by
    // hand to run the check on 300.
    Q_EMIT dialog.edDSTAdjustment->textEdited(QStringLiteral("300"));
    EXPECT_EQ(dialog.edDSTAdjustment->text(), QStringLiteral("30"));

    // No signal is raised for this field. OK has to read the text from the widget itself.
    dialog.edDSTEndHour->setText(QStringLiteral("6"));
    dialog.cbDSTStartWeek->setCurrentIndex(1);
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Checked on the second object, since this proves that OK wrote beyond the one the dialog was
    // loaded from.
    EXPECT_EQ(Text(second.get(), "DST_End_Hour"), QStringLiteral("6"));
    EXPECT_EQ(Text(second.get(), "DST_Start_Week"), QStringLiteral("Second"));
}

} // namespace
} // namespace zel
