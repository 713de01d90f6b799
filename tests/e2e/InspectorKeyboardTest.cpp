// Where the keys go on the inspector's rows, typed one at a time to whatever holds the keyboard: a
// row without an editor of its own refuses what is typed on it, and no other row takes it; Tab
// past the last row and Shift+Tab past the first take the keyboard out of the rows, on to the
// project tree; an IP address or coder frame reached from the rows passes Tab on to the next row
// from its last box and Shift+Tab to the row before from its first.

#include "CaseName.h"
#include "InspectorFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "core/PropADXPanel.h"
#include "core/PropText.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/PropLineEdit.h"
#include "panels/ADXPanel.h"

#include <QTableView>
#include <QTest>

namespace zel::test {
namespace {

class InspectorKeyboard : public InspectorFixture {
protected:
    // The node's object on show: PANEL1 with its daylight saving rule on (the DST row shows) and
    // its day starting at 06:30; PANEL3, a VoxA, added when the node is one of its.
    void OpenNode(const char* panel, int node)
    {
        StartWithPlant();
        if (QLatin1String(panel) == QLatin1String("PANEL3")) {
            Tree().setCurrentItem(Tree().ProjectNode());
            ASSERT_EQ(Window->mnuAddPanelClick(6), QStringLiteral("PANEL3")); // VoxA
        }
        Open(Node(QString::fromUtf8(panel), node));
        if (auto* adx = dynamic_cast<TADXPanel*>(Window->Model().Panel())) {
            adx->PropPanel()->SetDaylight_Saving_Time(TNoYes::Yes);
            adx->PropPanel()->SetDay_Start(QStringLiteral("06:30"));
            Settle();
        }
        ASSERT_NE(Inspector().Rows().Prop(), nullptr);
    }

    // Every row's value as the grid draws it.
    QStringList Values() const
    {
        QStringList values;
        for (int r = 0; r < Inspector().Rows().RowCount(); ++r)
            values << Inspector().Rows().PropName(r) + QLatin1Char('=') + Inspector().Rows().ValueText(r);
        return values;
    }

    // The keyboard is in the rows: the grid or an editor over it.
    bool KeyboardInRows() const
    {
        const QWidget* focused = QApplication::focusWidget();
        QTableView* grid = Inspector().Grid();
        return focused && (focused == grid || grid->isAncestorOf(focused));
    }

    static QString Describe(const QWidget* w)
    {
        return w ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
                 : QStringLiteral("none");
    }
};

// ---- Rows without an editor of their own ----

enum class Reach { Value, Caption };

struct RefusingRowCase {
    const char* name;
    const char* panel;
    int node;
    const char* prop; // empty: the first read-only row
    Reach reach;
    const char* typed;
};
void PrintTo(const RefusingRowCase& c, std::ostream* os) { *os << c.name; }

class RefusingRow : public InspectorKeyboard, public ::testing::WithParamInterface<RefusingRowCase> {};

// What is typed on a row without an editor that takes it stays on that row and changes nothing: no
// other row is looked up by what was typed (a value or caption starting so), none gets the keys.
TEST_P(RefusingRow, KeepsTheKeysFromOtherRows)
{
    const RefusingRowCase& c = GetParam();
    OpenNode(c.panel, c.node);
    int row = *c.prop ? Row(c.prop) : -1;
    for (int r = 0; row < 0 && r < Inspector().Rows().RowCount(); ++r)
        if (Inspector().Rows().IsDisabled(r))
            row = r;
    ASSERT_GE(row, 0) << c.name;
    const QString propName = Inspector().Rows().PropName(row);
    if (c.reach == Reach::Value)
        ClickGrid(row, 1);
    else
        ClickCaption(propName.toUtf8().constData());
    ASSERT_EQ(Inspector().Rows().Row(), row);
    ASSERT_TRUE(KeyboardInRows()) << Describe(QApplication::focusWidget()).toStdString();
    const QWidget* holder = QApplication::focusWidget();
    const QStringList before = Values();
    Dialogs.Shown.clear();

    Type(QString::fromUtf8(c.typed));
    Settle();
    EXPECT_EQ(Inspector().Rows().Row(), row) << "now on " << Inspector().Rows().PropName(Inspector().Rows().Row()).toStdString();
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(QApplication::focusWidget(), holder) << Describe(QApplication::focusWidget()).toStdString();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusingRow,
                         ::testing::Values(RefusingRowCase{"DaylightSavingValue", "PANEL1", 9, "DST", Reach::Value, "0830"},
                                           RefusingRowCase{"DaylightSavingCaption", "PANEL1", 9, "DST", Reach::Caption, "0830"},
                                           RefusingRowCase{"ReadOnlyValue", "PANEL1", 9, "", Reach::Value, "0830"},
                                           RefusingRowCase{"ReadOnlyCaption", "PANEL1", 9, "", Reach::Caption, "D0830"},
                                           RefusingRowCase{"Memo", "PANEL2", 40, "Comment", Reach::Value, "D0830"}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- The way out of the rows ----

struct WayOutCase {
    const char* name;
    const char* panel;
    int node;
    bool back;         // Shift+Tab on the first row, else Tab on the last
    const char* typed; // into the row's editor first; empty: nothing
};
void PrintTo(const WayOutCase& c, std::ostream* os) { *os << c.name; }

class WayOut : public InspectorKeyboard, public ::testing::WithParamInterface<WayOutCase> {};

// Tab on the last row (Shift+Tab on the first) stores what was typed and takes the keyboard out of
// the rows to the next (previous) control of the window; going on, the technician reaches the
// project tree.
TEST_P(WayOut, LeadsOutOfTheRowsToTheTree)
{
    const WayOutCase& c = GetParam();
    OpenNode(c.panel, c.node);
    TPropBase* object = Inspector().Rows().Prop();
    const int row = c.back ? 0 : Inspector().Rows().RowCount() - 1;
    const QString propName = Inspector().Rows().PropName(row);
    // The grid scrolled to the row, as with its scroll bar, and the row's value clicked.
    Inspector().Grid()->scrollTo(Inspector().Grid()->model()->index(row, 1));
    ClickGrid(row, 1);
    ASSERT_EQ(Inspector().Rows().Row(), row);
    ASSERT_TRUE(KeyboardInRows()) << propName.toStdString() << " " << Describe(QApplication::focusWidget()).toStdString();
    if (*c.typed) {
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(QString::fromUtf8(c.typed));
    }
    const Qt::Key key = c.back ? Qt::Key_Backtab : Qt::Key_Tab;
    const Qt::KeyboardModifiers modifiers = c.back ? Qt::ShiftModifier : Qt::NoModifier;
    Press(key, modifiers);
    Settle();
    EXPECT_FALSE(KeyboardInRows()) << "the keyboard stays with " << Describe(QApplication::focusWidget()).toStdString();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(Inspector().Rows().Row(), row) << "now on " << Inspector().Rows().PropName(Inspector().Rows().Row()).toStdString();
    if (*c.typed) {
        EXPECT_EQ(GetPropText(object, propName), QString::fromUtf8(c.typed));
    }
    if (QWidget* editor = Inspector().ActiveEditor()) {
        EXPECT_FALSE(editor->isVisible()) << "an editor shows open without the keyboard";
    }
    if (c.name == std::string("ConventionalLastRow"))
        SnapshotWidget(*Window, QStringLiteral("KeyboardOutOfTheLastRow"));

    QStringList path;
    for (int n = 0; n < 60 && QApplication::focusWidget() != &Tree(); ++n) {
        path << Describe(QApplication::focusWidget());
        Press(key, modifiers);
    }
    EXPECT_EQ(QApplication::focusWidget(), &Tree()) << path.join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, WayOut,
                         ::testing::Values(WayOutCase{"ConventionalLastRow", "PANEL2", 41, false, "Dock 4"},
                                           WayOutCase{"ConventionalFirstRow", "PANEL2", 41, true, "Main St"},
                                           WayOutCase{"AddressableLastRow", "PANEL1", 9, false, ""},
                                           WayOutCase{"AddressableFirstRow", "PANEL1", 9, true, ""}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- Frames ----

struct FrameCase {
    const char* name;
    const char* panel;
    int node;
    const char* prop;   // the frame's row
    const char* typed;  // from its first box, "\t" Tab, "\x01" Shift+Tab
    int moved;          // the row the keyboard is on then, from the frame's row
    const char* stored; // the frame's value as the row draws it once left
    const char* then;   // typed into the row moved to; empty: nothing
};
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FrameTab : public InspectorKeyboard, public ::testing::WithParamInterface<FrameCase> {};

// Tab moves from box to box inside the frame; from its last box it goes on to the next row and
// from its first Shift+Tab to the row before, with the frame's value stored; what is typed then
// goes into that row.
TEST_P(FrameTab, PassesTheKeyboardToTheNeighbouringRow)
{
    const FrameCase& c = GetParam();
    OpenNode(c.panel, c.node);
    const int row = Row(c.prop);
    ASSERT_GE(row + c.moved, 0) << c.prop;
    ASSERT_LT(row + c.moved, Inspector().Rows().RowCount());
    QWidget* editor = ClickValue(c.prop);
    QWidget* first = nullptr;
    if (auto* ip = qobject_cast<TPropFrameIP*>(editor))
        first = ip->Box(1);
    else if (auto* coder = qobject_cast<TPropFrameCoder*>(editor))
        first = coder->Box(1);
    ASSERT_NE(first, nullptr) << Describe(editor).toStdString();
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), first);

    Type(QString::fromUtf8(c.typed));
    EXPECT_EQ(Inspector().Rows().Row(), row + c.moved);
    EXPECT_TRUE(KeyboardInRows());
    EXPECT_EQ(Inspector().Rows().ValueText(row), QString::fromUtf8(c.stored));
    if (*c.then) {
        Type(QString::fromUtf8(c.then));
        ClickCaption(c.prop);
        EXPECT_EQ(Inspector().Rows().ValueText(row + c.moved), QString::fromUtf8(c.then));
        EXPECT_EQ(Inspector().Rows().ValueText(row), QString::fromUtf8(c.stored));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTab,
    ::testing::Values(FrameCase{"AddressThenPort", "PANEL1", 953, "IP1", "10\t0\t0\t9\t", 1, "10.0.0.9", "2505"},
                      FrameCase{"AddressBack", "PANEL1", 9, "IP1", "10\t1\t2\t3\x01\x01\x01\x01", -1, "10.1.2.3", ""},
                      FrameCase{"CoderOn", "PANEL3", 620, "Coder1", "3\t2\t1\t0\t", 1, "3-2-1-0", ""},
                      FrameCase{"CoderBack", "PANEL3", 620, "Coder1", "3\t2\t0\t0\x01\x01\x01\x01", -1, "3-2-0-0", ""}),
    [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
