// A text pasted into the inspector's editors, or committed there by an input method, goes through
// the rules the keys typed go through, checked once: the edit menu's Paste does what Ctrl+V does;
// blanks, tabs and the line end around a pasted value are no part of it; a value longer than the
// row takes is refused whole and told once, with one beep, however long; a refused invisible
// character is named by its code; a part of an address is refused whole. A key past a row's end,
// corrected before the value is stored, is no refusal: the value is judged as it then stands.

#include "CaseName.h"
#include "InspectorFixture.h"

#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"
#include "core/PropText.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropEditorCore.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/widgets/EditMenu.h"
#include "panels/PanelBase.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace zel::test {
namespace {

class PastedValues : public InspectorFixture {
protected:
    // A row edited in a frame of four boxes, named by its first part.
    static bool IsInParts(const QString& name) { return name == QLatin1String("IP1") || name == QLatin1String("Coder1"); }
    // The row's value; an address's four octets joined by ".", a code's four numbers by "-".
    static QString RowValue(TPropBase* object, const QString& name)
    {
        if (!IsInParts(name))
            return GetPropText(object, name);
        QStringList values;
        for (int i = 1; i <= 4; ++i)
            values << GetPropText(object, name.chopped(1) + QString::number(i));
        return values.join(name.startsWith(QLatin1String("Coder")) ? QLatin1Char('-') : QLatin1Char('.'));
    }
    static void Store(TPropBase* object, const QString& name, const QString& value)
    {
        const QStringList parts = value.split(QRegularExpression(QStringLiteral("[.-]")));
        if (!IsInParts(name)) {
            SetPropText(object, name, value);
            return;
        }
        for (int i = 1; i <= 4; ++i)
            SetPropText(object, name.chopped(1) + QString::number(i), parts[i - 1]);
    }

    // The panel's node open (PANEL3 added as a VoxB first), the row's value stored as given (null:
    // as it is) and its editor opened by a click, the whole value selected: the control that has
    // the keyboard (a frame's first box). Null when none has it.
    QLineEdit* OpenRow(const char* panel, int node, const char* prop, const char* stored)
    {
        if (std::string(panel) == "PANEL3") {
            Tree().setCurrentItem(Tree().ProjectNode());
            EXPECT_EQ(Window->mnuAddPanelClick(7), QStringLiteral("PANEL3"));
        }
        Open(Node(QString::fromUtf8(panel), node));
        fObject = Inspector().Rows().Prop();
        fProp = QString::fromUtf8(prop);
        if (!fObject || Row(prop) < 0)
            return nullptr;
        if (stored)
            Store(fObject, fProp, QString::fromUtf8(stored));
        ClickCaption(Inspector().Rows().PropName(Row(prop) == 0 ? 1 : 0).toUtf8().constData());
        QWidget* editor = ClickValue(prop);
        if (auto* coder = qobject_cast<TPropFrameCoder*>(editor)) {
            QTest::mouseClick(coder->Box(1), Qt::LeftButton, Qt::NoModifier, coder->Box(1)->rect().center());
            Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        }
        return qobject_cast<QLineEdit*>(QApplication::focusWidget());
    }
    QString Value() const { return RowValue(fObject, fProp); }

    TPropBase* fObject = nullptr;
    QString fProp;
};

// ---- Pasted: by keys and by the edit menu alike ----

struct PasteCase {
    const char* name;
    const char* panel;
    int node;
    const char* prop;
    const char* stored; // null: as it is
    const char* pasted;
    const char* leave;  // "\t" or "\r"
    const char* told;   // empty: nothing
    const char* kept;   // the value afterwards
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

enum class Way { CtrlV, Menu };
void PrintTo(Way way, std::ostream* os) { *os << (way == Way::Menu ? "Menu" : "CtrlV"); }

class Pasted : public PastedValues, public ::testing::WithParamInterface<std::tuple<PasteCase, Way>> {};

// The edit menu's Paste does what Ctrl+V does: a value the row refuses is told once, when the
// editor is left, in the row's words, and the row keeps what it held; a character the row does
// not take costs only itself (an invisible one named by its code); what surrounds a pasted value
// (blanks, a tab, a line end) is dropped without a word.
TEST_P(Pasted, IsTakenAsCtrlVTakesIt)
{
    const auto& [c, way] = GetParam();
    StartWithPlant();
    QLineEdit* editor = OpenRow(c.panel, c.node, c.prop, c.stored);
    ASSERT_NE(editor, nullptr) << "the row's editor has the keyboard";
    ASSERT_TRUE(editor->hasSelectedText());
    Dialogs.Shown.clear();
    if (way == Way::Menu)
        ASSERT_TRUE(PasteTextByMenu(QString::fromUtf8(c.pasted),
                                    std::string(c.name) == "WholeAddress" ? QStringLiteral("AddressEditMenu") : QString()))
            << "the edit menu showed its Paste";
    else
        PasteText(QString::fromUtf8(c.pasted));
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor keeps the keyboard";
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "told before the editor was left: " << Dialogs.Shown.join('\n').toStdString();
    Type(QString::fromUtf8(c.leave));
    Settle();
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(Dialogs.Shown, told);
    EXPECT_EQ(Value(), QString::fromUtf8(c.kept));
    if (std::string(c.prop) == "Panel_Name") {
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QString::fromUtf8(c.kept));
    }
}

const char* const kCodeLength = "Access code must be 7 digits long";
const PasteCase kPasteCases[] = {
    {"PanelNamePastItsLength", "PANEL1", 9, "Panel_Name", nullptr, "NORTH_WING_FIRE_ALARM_PANEL_FLOOR_3_EAST", "\t",
     "Panel name must be less than 33 characters", "PANEL1"},
    {"PanelNameWithBlanksAfterIt", "PANEL1", 9, "Panel_Name", nullptr, "GATE  ", "\t", "", "GATE"},
    {"PanelNameWithBlanksInside", "PANEL1", 9, "Panel_Name", nullptr, " GATE 7\r\n", "\t", "", "GATE_7"},
    {"BannerLinePastItsLength", "PANEL2", 41, "Line_1", nullptr, "Main Street Depot West", "\t",
     "Value can be at most 16 characters long", "Torvane"},
    {"BannerLineWithADirectionMark", "PANEL2", 41, "Line_1", nullptr, "Dock\u202E4", "\t",
     "The project's files cannot hold these characters; they were not taken: U+202E", "Dock4"},
    {"AccessCodePastItsLength", "PANEL2", 4, "Passcode", "7654321", "12345678", "\t", kCodeLength, "7654321"},
    // A number the dialer cannot hold whole (20 dial characters) is refused, never cut.
    {"DialerPhonePastWhatTheDialerHolds", "PANEL3", 7422, "Secondary_Phone", "5550000", "5551234567890123456789012", "\t",
     "Value can be at most 20 characters long", "5550000"},
    {"DialerPhoneOfTwentyDigits", "PANEL2", 4422, "Secondary_Phone", "5550000", "55512345678901234567", "\t", "",
     "55512345678901234567"},
    {"PortWithALetter", "PANEL1", 953, "TCP_IP_Port", "47709", "4770a", "\t",
     "Only digits can be typed here; these characters were not taken: \"a\"", "4770"},
    {"PortWithAnEscape", "PANEL1", 953, "TCP_IP_Port", "47709", "47702\x1b", "\t",
     "Only digits can be typed here; these characters were not taken: U+001B", "47702"},
    {"PortWithBlanksAround", "PANEL1", 953, "TCP_IP_Port", "47709", " 47702 ", "\t", "", "47702"},
    {"PortWithATabAfterIt", "PANEL1", 953, "TCP_IP_Port", "47709", "47702\t", "\t", "", "47702"},
    {"WholeAddress", "PANEL1", 953, "IP1", "1.2.3.4", "10.20.30.40", "\r", "", "10.20.30.40"},
    {"PartOfAnAddress", "PANEL1", 953, "IP1", "10.20.30.40", "192.168.0", "\r",
     "Only a whole address, four numbers joined by \".\", can be pasted here; the text pasted was not taken",
     "10.20.30.40"},
};

INSTANTIATE_TEST_SUITE_P(Rows, Pasted, ::testing::Combine(::testing::ValuesIn(kPasteCases), ::testing::Values(Way::CtrlV, Way::Menu)),
                         [](const auto& info) {
                             return CaseName(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Way::Menu ? "ByMenu" : "ByCtrlV");
                         });

// ---- An input method's text ----

// The text an input method commits goes through the rules a paste goes through: a code longer than
// the row takes, with a letter, is told and not stored in any part.
TEST_F(PastedValues, AnInputMethodsTextIsCheckedAsAPaste)
{
    StartWithPlant();
    QLineEdit* editor = OpenRow("PANEL2", 4, "Passcode", "7654321");
    ASSERT_NE(editor, nullptr);
    Dialogs.Shown.clear();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("12345678x"));
    QApplication::sendEvent(editor, &commit);
    EXPECT_EQ(editor->text(), QStringLiteral("7654321")) << "nothing of it went in";
    Type(QStringLiteral("\t"));
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedTypedMessage(Tr("digits"), QStringLiteral("x")) + QLatin1Char('\n') +
                                         QLatin1String(kCodeLength)});
    EXPECT_EQ(Value(), QStringLiteral("7654321"));

    // A code that fits, committed over the code selected, is stored as a typed one.
    Dialogs.Shown.clear();
    ASSERT_EQ(QApplication::focusWidget(), editor) << "the refused code keeps the row";
    Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    commit.setCommitString(QStringLiteral("1234567"));
    QApplication::sendEvent(editor, &commit);
    Type(QStringLiteral("\t"));
    Settle();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(Value(), QStringLiteral("1234567"));
}

// ---- Large pastes ----

// A paste many times longer than its row is checked once: one beep, one message that names what
// was refused, and the row keeps what it held.
TEST_F(PastedValues, ALargePasteBeepsAndIsToldOnce)
{
    StartWithPlant();
    QLineEdit* editor = OpenRow("PANEL3", 7, "Passcode", "4321");
    ASSERT_NE(editor, nullptr);
    Dialogs.Shown.clear();
    const int beeps = RefusalBeepsGiven();
    PasteText(QString(250, QLatin1Char('5')) + QString(250, QLatin1Char('x')));
    EXPECT_EQ(RefusalBeepsGiven() - beeps, 1);
    EXPECT_EQ(editor->text(), QStringLiteral("4321"));
    Type(QStringLiteral("\t"));
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedTypedMessage(Tr("digits"), QStringLiteral("x")) + QLatin1Char('\n') +
                                         QStringLiteral("Access code must be 4 digits long")});
    EXPECT_EQ(Value(), QStringLiteral("4321"));
}

// ---- A key past the end, corrected ----

struct CorrectedCase {
    const char* name;
    const char* panel;
    int node;
    const char* prop;
    const char* stored;
    const char* typed; // "\b" is Backspace
    const char* leave; // "\t", "\r"; empty: a click on the caption of the row beside
    const char* kept;
};
void PrintTo(const CorrectedCase& c, std::ostream* os) { *os << c.name; }

class Corrected : public PastedValues, public ::testing::WithParamInterface<CorrectedCase> {};

// A key past the row's end, then Backspace and a key that fits: the value as it stands is stored,
// and nothing is told.
TEST_P(Corrected, IsStoredAsItStands)
{
    const CorrectedCase& c = GetParam();
    StartWithPlant();
    QLineEdit* editor = OpenRow(c.panel, c.node, c.prop, c.stored);
    ASSERT_NE(editor, nullptr);
    Dialogs.Shown.clear();
    Type(QString::fromUtf8(c.typed));
    const QString leave = QString::fromUtf8(c.leave);
    if (!leave.isEmpty())
        Type(leave);
    else
        ClickCaption(Inspector().Rows().PropName(Row(c.prop) == 0 ? 1 : 0).toUtf8().constData());
    Settle();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(Value(), QString::fromUtf8(c.kept));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Corrected,
    ::testing::Values(CorrectedCase{"AccessCode", "PANEL2", 4, "Passcode", "7654321", "12345678\b9", "\r", "1234569"},
                      CorrectedCase{"Address", "PANEL1", 953, "IP1", "10.20.30.40", "9.0.0.1230\b5", "\r", "9.0.0.125"},
                      CorrectedCase{"Coder", "PANEL3", 720, "Coder1", "0-0-0-0", "150\b2", "", "12-0-0-0"}),
    [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
