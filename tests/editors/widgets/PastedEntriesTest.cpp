// A paste into a dialog's field or a picker, by every way a technician pastes (the keys, the
// field's own menu, the middle button, an input method): the blanks and line end around it are
// dropped without a word; a value the field does not take in whole (a character it refuses, more
// characters than it holds, no time) is told, with an invisible character named by its code, and
// changes nothing; a value it takes goes in whole.

#include "CaseName.h"
#include "TestDialogs.h"
#include "app/WidgetSnapshot.h"
#include "editors/PasteRoutes.h"

#include "core/PropADXPanel.h"
#include "core/PropText.h"
#include "editors/inspector/PropPickers.h"
#include "editors/widgets/EntryLineEdit.h"
#include "editors/widgets/FormDaylightSaving.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace zel::test {
namespace {

// ---- the daylight saving dialog ----

struct FieldCase {
    const char* name;
    const char* pasted;
    const char* told; // empty: nothing
    const char* shown;
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

const FieldCase kHourCases[] = {
    {"HourThatFits", "7", "", "7"},
    {"BlanksAndLineEndAround", " 12\r\n", "", "12"},
    {"Letter", "2x", "The value pasted was not taken; only digits can be typed here, not: \"x\"", "3"},
    {"PastTheField", "123", "Value can be at most 2 characters long", "3"},
    {"Escape", "1\x1b", "The value pasted was not taken; only digits can be typed here, not: U+001B", "3"},
    {"EachNamedOnce", "x\x1bx-", "The value pasted was not taken; only digits can be typed here, not: \"x\", U+001B, \"-\"", "3"},
};

using RouteAndField = std::tuple<TPasteRoute, FieldCase>;

class PastedHour : public ::testing::TestWithParam<RouteAndField> {};

// The start hour of the daylight saving dialog takes a pasted number whole or tells why not, and
// OK writes what it shows.
TEST_P(PastedHour, IsTakenWholeOrTold)
{
    const auto& [route, c] = GetParam();
    if (!RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    std::unique_ptr<TPropADXPanel> panel(CreateProp<TPropADXPanel>(nullptr));
    SetPropText(panel.get(), QStringLiteral("DST_Start_Hour"), QStringLiteral("3"));
    TTestDialogs dialogs;
    TFormDaylightSaving dialog(dialogs);
    dialog.SetCompList({panel.get()});
    dialog.show();
    dialog.activateWindow();
    dialog.edDSTStartHour->setFocus();
    dialog.edDSTStartHour->selectAll();
    QCoreApplication::processEvents();
    if (route == TPasteRoute::Menu && std::string(c.name) == "HourThatFits") {
        // The field's edit menu, as the technician reads it.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        EXPECT_TRUE(ChoosePasteFromMenu(dialog.edDSTStartHour,
                                        [](QMenu& menu) { SnapshotWidget(menu, QStringLiteral("DaylightSavingEditMenu")); }));
    } else {
        PasteBy(route, dialog.edDSTStartHour, QString::fromUtf8(c.pasted));
    }
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(dialogs.Shown, told);
    EXPECT_EQ(dialog.edDSTStartHour->text(), QString::fromUtf8(c.shown));
    if (route == TPasteRoute::CtrlV && *c.told) {
        SnapshotWidget(dialog, QStringLiteral("DaylightSavingPasteRefused"));
        // The box that tells it, as the technician reads it.
        QMessageBox box(QMessageBox::Critical, dialog.windowTitle(), told.value(0), QMessageBox::Ok, &dialog);
        box.show(); // a box takes its size as it shows
        SnapshotWidget(box, QStringLiteral("DaylightSavingPasteRefusedBox") + QString::fromUtf8(c.name));
    }
    dialog.btnOK->click();
    EXPECT_EQ(GetPropText(panel.get(), QStringLiteral("DST_Start_Hour")), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Routes, PastedHour, ::testing::Combine(::testing::ValuesIn(kPasteRoutes), ::testing::ValuesIn(kHourCases)),
                         [](const auto& info) {
                             return std::string(RouteName(std::get<0>(info.param))) + std::get<1>(info.param).name;
                         });

// ---- the time picker ----

const FieldCase kTimeCases[] = {
    {"WholeTime", "07:30", "", "07:30"},
    {"OneDigitHourAndLineEnd", " 7:45\n", "", "07:45"},
    {"NoTime", "25:00", "The value pasted was not taken; a time is given as hours and minutes, hh:mm", "06:00"},
    {"Words", "half past", "The value pasted was not taken; a time is given as hours and minutes, hh:mm", "06:00"},
};

class PastedTime : public ::testing::TestWithParam<RouteAndField> {};

// A time pasted into a time row's picker is stored whole; anything else is told and stores nothing.
TEST_P(PastedTime, IsStoredWholeOrTold)
{
    const auto& [route, c] = GetParam();
    if (!RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    std::unique_ptr<TPropADXPanel> panel(CreateProp<TPropADXPanel>(nullptr));
    TTestDialogs dialogs;
    QWidget host;
    auto* picker = new TPropTimePicker(&host);
    picker->Core().Dialogs = &dialogs;
    picker->SetProp(panel.get(), QStringLiteral("Day_Start"));
    host.show();
    host.activateWindow();
    picker->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->Day_Start(), QStringLiteral("06:00"));
    // The menu and the mouse are the picker's text box's.
    QWidget* field = route == TPasteRoute::Menu || route == TPasteRoute::MiddleButton ? static_cast<QWidget*>(picker->findChild<QLineEdit*>()) : picker;
    ASSERT_NE(field, nullptr);
    PasteBy(route, field, QString::fromUtf8(c.pasted));
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(dialogs.Shown, told);
    EXPECT_EQ(panel->Day_Start(), QString::fromUtf8(c.shown));
    EXPECT_EQ(picker->time().toString(QStringLiteral("HH:mm")), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Routes, PastedTime, ::testing::Combine(::testing::ValuesIn(kPasteRoutes), ::testing::ValuesIn(kTimeCases)),
                         [](const auto& info) {
                             return std::string(RouteName(std::get<0>(info.param))) + std::get<1>(info.param).name;
                         });


// An input method that commits each key as it is typed: a blank is a blank typed, and a character
// the field's keys refuse is refused as a typed one is (a beep, nothing said); the time picker takes
// the digits typed so as well.
TEST(PastedText, OneCharacterCommittedIsOneTyped)
{
    TTestDialogs dialogs;
    QWidget host;
    auto* field = new TEntryLineEdit(&host, 2);
    field->TakeDigitsOnly();
    field->OnRefused = [&](const QString& text) { dialogs.Shown << text; };
    auto* name = new TEntryLineEdit(&host);
    auto* picker = new TPropTimePicker(&host);
    std::unique_ptr<TPropADXPanel> panel(CreateProp<TPropADXPanel>(nullptr));
    picker->SetProp(panel.get(), QStringLiteral("Day_Start"));
    host.show();
    for (const char* typed : {"4", "x", "2", "9"})
        PasteBy(TPasteRoute::InputMethod, field, QString::fromUtf8(typed));
    EXPECT_EQ(field->text(), QStringLiteral("42"));
    EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("Value can be at most 2 characters long")}) << "the key with no room";
    for (const char* typed : {"A", " ", "B"})
        PasteBy(TPasteRoute::InputMethod, name, QString::fromUtf8(typed));
    EXPECT_EQ(name->text(), QStringLiteral("A B"));
    picker->setFocus();
    picker->setSelectedSection(QDateTimeEdit::HourSection);
    PasteBy(TPasteRoute::InputMethod, picker, QStringLiteral("0"));
    PasteBy(TPasteRoute::InputMethod, picker, QStringLiteral("9"));
    EXPECT_EQ(picker->time().hour(), 9);
}

} // namespace
} // namespace zel::test
