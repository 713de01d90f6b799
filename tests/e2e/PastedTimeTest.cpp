// A time pasted into the inspector's time row (Day Start), by the keys or the row's own right-click
// menu, is the time stored, in the panel's file too; a text that is no time is told and stores
// nothing.

#include "CaseName.h"
#include "InspectorFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/editors/PasteRoutes.h"

#include "core/PropADXPanel.h"
#include "editors/inspector/PropPickers.h"
#include "panels/ADXPanel.h"

#include <QLineEdit>

namespace zel::test {
namespace {

struct PastedTimeCase {
    const char* name;
    TPasteRoute route;
    const char* pasted;
    const char* stored;
    const char* told; // empty: nothing
};
void PrintTo(const PastedTimeCase& c, std::ostream* os) { *os << c.name; }

class PastedTime : public InspectorFixture, public ::testing::WithParamInterface<PastedTimeCase> {};

TEST_P(PastedTime, IsStoredWholeOrTold)
{
    const PastedTimeCase& c = GetParam();
    StartWithPlant();
    Open(Node("PANEL1", 9));
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    panel->PropPanel()->SetDay_Start(QStringLiteral("06:30"));
    auto* editor = qobject_cast<TPropTimePicker*>(ClickValue("Day_Start"));
    ASSERT_NE(editor, nullptr);
    Dialogs.Shown.clear();
    PasteBy(c.route, c.route == TPasteRoute::Menu ? static_cast<QWidget*>(editor->findChild<QLineEdit*>()) : editor,
            QString::fromUtf8(c.pasted));
    Settle();
    ClickCaption("Night_Start");
    EXPECT_EQ(panel->PropPanel()->Day_Start(), QString::fromUtf8(c.stored));
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(Dialogs.Shown, told);

    // The panel left, which saves it, and opened again: its file holds the time stored.
    Open(Node("PANEL2", 4));
    Open(Node("PANEL1", 9));
    panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->PropPanel()->Day_Start(), QString::fromUtf8(c.stored)) << "as the file holds it";
}

const char* const kNoTime = "The value pasted was not taken; a time is given as hours and minutes, hh:mm";
INSTANTIATE_TEST_SUITE_P(
    Rows, PastedTime,
    ::testing::Values(PastedTimeCase{"CtrlV", TPasteRoute::CtrlV, "07:30", "07:30", ""},
                      PastedTimeCase{"Menu", TPasteRoute::Menu, "07:30\r\n", "07:30", ""},
                      PastedTimeCase{"InputMethod", TPasteRoute::InputMethod, "7:15", "07:15", ""},
                      PastedTimeCase{"NoTime", TPasteRoute::CtrlV, "7.30", "06:30", kNoTime}),
    [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
