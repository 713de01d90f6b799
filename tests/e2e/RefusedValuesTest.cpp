// A value a row refuses is told, once, in the row's own words, and what Enter and Tab store stays
// stored, typed one key at a time to whatever holds the keyboard or pasted with Ctrl+V: a number
// past its range, an access code of the wrong length, a key past a row's length and an address
// octet past 255 are told when the editor is left (by Tab, Enter or a click), the object keeping
// what it held, never a part of what was typed; a character a row does not take is told and costs
// only itself; a whole address pasted into an octet fills the four; Ctrl+A selects a number's whole value; a stored code of
// the wrong length that is merely passed through is not told; Esc after Enter or Tab keeps what
// they stored; and the loop device grid, the zone editor's coder and its notification grid's IP
// account list tell the same.

#include "CaseName.h"
#include "InspectorFixture.h"
#include "OnScreenBoxes.h"
#include "tests/app/WidgetSnapshot.h"

#include "core/ADXFiles.h"
#include "core/Latin1Text.h"
#include "core/PropADXPanel.h"
#include "core/PropTCPIP.h"
#include "core/PropText.h"
#include "core/StringCipher.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/notifications/NotificationGridCore.h"
#include "editors/relations/FormRelationEditors.h"
#include "editors/widgets/KVRColorStringGrid.h"
#include "panels/ADXPanel.h"
#include "panels/PanelBase.h"

#include <QLineEdit>
#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <vector>

namespace zel::test {
namespace {

class RefusedValues : public InspectorFixture {
protected:
    // The panel of the node open in the inspector, the value of the row first stored as given
    // (null: as it is); the editor a click on the value opens, and in a frame its first box
    // clicked too.
    QLineEdit* OpenRow(const char* panel, int node, const char* propName, const char* stored)
    {
        Open(Node(QString::fromUtf8(panel), node));
        TPropBase* object = Inspector().Rows().Prop();
        EXPECT_NE(object, nullptr);
        if (!object)
            return nullptr;
        // The editor opened afresh on the value stored now.
        if (stored) {
            SetPropText(object, QString::fromUtf8(propName), QString::fromUtf8(stored));
            ClickCaption(Inspector().Rows().PropName(Row(propName) == 0 ? 1 : 0).toUtf8().constData());
        }
        QWidget* editor = ClickValue(propName);
        if (auto* frame = qobject_cast<TPropFrameIP*>(editor)) {
            QTest::mouseClick(frame->Box(1), Qt::LeftButton, Qt::NoModifier, frame->Box(1)->rect().center());
            return frame->Box(1);
        }
        return qobject_cast<QLineEdit*>(editor);
    }

    // The last key: "\t" Tab, "\r" Enter; else the caption of the row clicked.
    void LeaveBy(const char* leave) const
    {
        const QString how = QString::fromUtf8(leave);
        if (how == QLatin1String("\t") || how == QLatin1String("\r"))
            Type(how);
        else
            ClickCaption(leave);
        Settle();
    }

    // The zone editor opened from PANEL1's zones node, made active as a click makes it, with its
    // first zone chosen; use works in it before it is closed. False when it did not open.
    bool InZoneEditor(const std::function<void(TFormBaseRelation&)>& use)
    {
        Open(Node("PANEL1", 9));
        QTreeWidgetItem* zones = Node("PANEL1", 93);
        EXPECT_NE(zones, nullptr);
        if (!zones)
            return false;
        return CatchWindow<TFormBaseRelation>([&] { Click(zones); }, [&](TFormBaseRelation& form) {
            form.activateWindow();
            form.SelectRelation(1);
            Settle();
            use(form);
        });
    }

    QString Value(const char* propName) const
    {
        TPropBase* object = Inspector().Rows().Prop();
        return object ? GetPropText(object, QString::fromUtf8(propName)) : QString();
    }
};

// ---- Refused values ----

// A key as the window system gives it: Ctrl+A comes with the control character it types.
struct Keys {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

struct RefusedCase {
    const char* name;
    const char* panel;
    int node;
    const char* prop;
    const char* stored;      // the value before; null: as the new panel has it
    std::vector<Keys> first; // keys before the text (the click has selected the whole value)
    const char* typed;
    std::vector<Keys> then;  // keys after it
    const char* leave;       // "\t", "\r" or the caption clicked
    const char* told;        // empty: nothing
    const char* kept;
};
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedValue : public RefusedValues, public ::testing::WithParamInterface<RefusedCase> {};

// What the row refuses is told once, in its own words, when the editor is left; the object keeps
// what it held, never what was typed before a key that found no room; a value refused on Tab or
// Enter keeps the row. Left again, nothing more is told.
TEST_P(RefusedValue, IsToldOnceInTheRowsOwnWords)
{
    const RefusedCase& c = GetParam();
    StartWithPlant();
    if (std::string(c.panel) == "PANEL3") {
        Tree().setCurrentItem(Tree().ProjectNode());
        ASSERT_EQ(Window->mnuAddPanelClick(7), QStringLiteral("PANEL3")); // VoxB
    }
    QLineEdit* editor = OpenRow(c.panel, c.node, c.prop, c.stored);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    const int row = Inspector().Rows().Row();
    Dialogs.Shown.clear();
    for (const Keys& k : c.first)
        Press(k.key, k.modifiers, QString::fromLatin1(k.text));
    Type(QString::fromUtf8(c.typed));
    for (const Keys& k : c.then)
        Press(k.key, k.modifiers, QString::fromLatin1(k.text));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "told before the editor was left: " << Dialogs.Shown.join('\n').toStdString();
    LeaveBy(c.leave);
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(Dialogs.Shown, told);
    EXPECT_EQ(Value(c.prop), QString::fromUtf8(c.kept));
    // A refused value keeps the row.
    const bool refused = c.stored && std::string(c.kept) == c.stored;
    if (*c.told && refused && (std::string(c.leave) == "\t" || std::string(c.leave) == "\r")) {
        EXPECT_EQ(Inspector().Rows().Row(), row) << "the refused value keeps the row";
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.kept));
    }
    if (std::string(c.name) == "CodeTooShort")
        SnapshotWidget(Inspector(), QStringLiteral("RefusedAccessCode"));

    // Opened and left again: nothing more is told, the value stays.
    Dialogs.Shown.clear();
    ASSERT_NE(ClickValue(c.prop), nullptr);
    ClickCaption(Inspector().Rows().PropName(row == 0 ? 1 : 0).toUtf8().constData());
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(Value(c.prop), QString::fromUtf8(c.kept));
}

const std::vector<Keys> kNone;
const Keys kCtrlA{Qt::Key_A, Qt::ControlModifier, "\x01"};
const std::vector<Keys> kEndThenSelectAll{{Qt::Key_End, Qt::NoModifier, ""}, kCtrlA};
const std::vector<Keys> kBackspace{{Qt::Key_Backspace, Qt::NoModifier, "\b"}};
const std::vector<Keys> kSelectAll{kCtrlA};
const char* const kPortRange = "Value must be between 1025 and 65535";
const char* const kDialerPhoneLength = "Value can be at most 20 characters long";

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedValue,
    ::testing::Values(
        RefusedCase{"PortPastItsRangeByTab", "PANEL1", 953, "TCP_IP_Port", "47709", kNone, "4770947702", kNone, "\t",
                    kPortRange, "47709"},
        RefusedCase{"PortPastItsRangeByEnter", "PANEL1", 953, "TCP_IP_Port", "47709", kNone, "4770947702", kNone, "\r",
                    kPortRange, "47709"},
        RefusedCase{"PortBelowItsRangeByClick", "PANEL1", 953, "TCP_IP_Port", "47709", kNone, "80", kNone,
                    "Refresh_Rate", kPortRange, "47709"},
        RefusedCase{"PortSelectedWithCtrlA", "PANEL1", 953, "TCP_IP_Port", "47709", kEndThenSelectAll, "47702", kNone,
                    "\t", "", "47702"},
        RefusedCase{"PortDeleted", "PANEL1", 953, "TCP_IP_Port", "47709", kNone, "4", kBackspace, "Refresh_Rate", "",
                    "47709"},
        RefusedCase{"OctetPastItsRange", "PANEL1", 953, "IP1", "192", kNone, "300", kNone, "TCP_IP_Port",
                    "Value must be between 0 and 255", "192"},
        RefusedCase{"CodeTooShort", "PANEL2", 4, "Passcode", "7654321", kNone, "123", kNone, "\t",
                    "Access code must be 7 digits long", "7654321"},
        RefusedCase{"CodeTooLong", "PANEL2", 4, "Passcode", "7654321", kNone, "98765432", kNone, "\t",
                    "Access code must be 7 digits long", "7654321"},
        RefusedCase{"FourDigitCodeTooShort", "PANEL3", 7, "Passcode", "4321", kNone, "567", kNone, "Marketplace",
                    "Access code must be 4 digits long", "4321"},
        RefusedCase{"FourDigitCodeTooLong", "PANEL3", 7, "Passcode", "4321", kNone, "56789", kNone, "\t",
                    "Access code must be 4 digits long", "4321"},
        RefusedCase{"BannerLinePastItsLength", "PANEL2", 41, "Line_1", nullptr, kSelectAll, "Main Street Depot West",
                    kNone, "Line_2", "Value can be at most 16 characters long", "Torvane"},
        // The dialer keeps 20 dial characters of a number: the 21st key finds no room.
        RefusedCase{"DialerPhonePastWhatTheDialerHolds", "PANEL2", 4422, "Secondary_Phone", "5550000", kNone,
                    "555123456789012345678", kNone, "\t", kDialerPhoneLength, "5550000"},
        RefusedCase{"VoxDialerPhonePastWhatTheDialerHolds", "PANEL3", 7422, "Secondary_Phone", "5550000", kNone,
                    "555123456789012345678", kNone, "\t", kDialerPhoneLength, "5550000"}),
    [](const auto& info) { return CaseName(info.param.name); });

// The program's own box tells a code too short as Tab leaves it; once OK has closed the box the
// code's editor has the keyboard again, and the code typed then is stored on the next Tab.
TEST_F(RefusedValues, TheCodesEditorTakesTheKeysAfterTheBox)
{
    TOnScreenBoxes boxes(Dialogs);
    ProgramDialogs = &boxes;
    StartWithPlant();
    QLineEdit* editor = OpenRow("PANEL2", 4, "Passcode", "7654321");
    ASSERT_NE(editor, nullptr);
    const int row = Inspector().Rows().Row();
    Type(QStringLiteral("123"));
    Dialogs.Shown.clear();
    const bool boxed = CatchWindow<QMessageBox>([&] { Type(QStringLiteral("\t")); }, [](QMessageBox& box) {
        EXPECT_TRUE(box.isVisible());
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(boxed) << "the refused code is told in a box";
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Access code must be 7 digits long")});
    Window->activateWindow();
    Settle();
    EXPECT_EQ(Inspector().Rows().Row(), row);
    ASSERT_EQ(QApplication::focusWidget(), editor) << "the code's editor has the keyboard";
    Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    Type(QStringLiteral("1234567\t"));
    EXPECT_EQ(Inspector().Rows().Row(), row + 1);
    EXPECT_EQ(Value("Passcode"), QStringLiteral("1234567"));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Access code must be 7 digits long")});
}

// ---- Stored values passed through ----

struct PassCase {
    const char* name;
    const char* stored; // an access code of the wrong length, as an older file holds it
    bool back;          // Shift+Tab from the row after, else Tab from the code's row
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class PassedThrough : public RefusedValues, public ::testing::WithParamInterface<PassCase> {};

// A stored code of the wrong length is not told when its row is merely clicked or passed with Tab
// or Shift+Tab: the keyboard goes on to the next row, and the code stays as it is.
TEST_P(PassedThrough, IsNotTold)
{
    const PassCase& c = GetParam();
    StartWithPlant();
    QLineEdit* editor = OpenRow("PANEL2", 4, "Passcode", c.stored);
    ASSERT_NE(editor, nullptr);
    const int row = Row("Passcode");
    ASSERT_LT(row + 1, Inspector().Rows().RowCount());
    Dialogs.Shown.clear();
    if (c.back) {
        ClickGrid(row + 1, 1);
        Type(QStringLiteral("\x01"));
        ASSERT_EQ(Inspector().Rows().Row(), row);
    }
    Type(QStringLiteral("\t"));
    Settle();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(Inspector().Rows().Row(), row + 1);
    QWidget* next = Inspector().ActiveEditor();
    if (next) {
        EXPECT_TRUE(next == QApplication::focusWidget() || next->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(Value("Passcode"), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Codes, PassedThrough,
                         ::testing::Values(PassCase{"ShortByTab", "123", false},
                                           PassCase{"LongByShiftTabThenTab", "123456789", true}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- Enter and Tab store ----

struct StoreCase {
    const char* name;
    const char* panel;
    int node;
    const char* prop;
    const char* stored; // before
    const char* typed;  // over the whole value, then the storing key: "\r" or "\t"
    bool lastRow;       // the row is the last: Tab takes the keyboard out of the rows
};
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoredValue : public RefusedValues, public ::testing::WithParamInterface<StoreCase> {};

// What Enter or Tab stored is what the editor shows, and Esc after it takes nothing back.
TEST_P(StoredValue, StaysStoredAfterEsc)
{
    const StoreCase& c = GetParam();
    StartWithPlant();
    QLineEdit* editor = OpenRow(c.panel, c.node, c.prop, c.stored);
    ASSERT_NE(editor, nullptr);
    const int row = Inspector().Rows().Row();
    if (c.lastRow) {
        ASSERT_EQ(row + 1, Inspector().Rows().RowCount());
    }
    Dialogs.Shown.clear();
    const QString typed = QString::fromUtf8(c.typed);
    Type(typed);
    ASSERT_EQ(Inspector().Rows().Row(), row);
    if (c.lastRow) {
        ASSERT_NE(QApplication::focusWidget(), editor) << "Tab past the last row leaves the rows";
    } else {
        ASSERT_EQ(QApplication::focusWidget(), editor);
    }
    // Esc where the keyboard is now.
    Press(Qt::Key_Escape);
    Settle();
    const QString value = typed.left(typed.size() - 1);
    EXPECT_EQ(Value(c.prop), value);
    EXPECT_EQ(editor->text(), value);
    ClickCaption(Inspector().Rows().PropName(row == 0 ? 1 : 0).toUtf8().constData());
    EXPECT_EQ(Value(c.prop), value);
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Keys, StoredValue,
                         ::testing::Values(StoreCase{"PortByEnter", "PANEL1", 953, "TCP_IP_Port", "2505", "47702\r", false},
                                           StoreCase{"LastBannerLineByTab", "PANEL2", 41, "Line_2", "", "Dock 4\t", true},
                                           StoreCase{"ContactNameByEnter", "PANEL2", 40, "Contact_Name", "Ann",
                                                     "Dock 4\r", false}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- Values in parts and names ----

struct AddressCase {
    const char* name;
    const char* stored;
    const char* typed; // into the first octet clicked, then the storing key
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class RefusedOctet : public RefusedValues, public ::testing::WithParamInterface<AddressCase> {};

// An octet past 255 leaves the whole address as it was stored: told once, in the inspector and in
// the panel's file (the panel left and opened again), never the octets typed before it.
TEST_P(RefusedOctet, LeavesTheStoredAddressWhole)
{
    const AddressCase& c = GetParam();
    StartWithPlant();
    Open(Node("PANEL1", 953)); // TCP/IP
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_TRUE(panel && panel->PropTCPIP());
    const QStringList octets = QString::fromUtf8(c.stored).split(QLatin1Char('.'));
    for (int i = 1; i <= 4; ++i)
        SetPropText(panel->PropTCPIP(), QStringLiteral("IP%1").arg(i), octets[i - 1]);
    // The row opened afresh shows the address stored now.
    ClickValue("TCP_IP_Port");
    auto* frame = qobject_cast<TPropFrameIP*>(ClickValue("IP1"));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), frame->Box(1));
    ASSERT_EQ(frame->Box(1)->selectedText(), octets[0]);
    Dialogs.Shown.clear();
    Type(QString::fromUtf8(c.typed));
    Settle();
    const QString stored = QString::fromUtf8(c.stored);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Value must be between 0 and 255")});
    EXPECT_EQ(panel->PropTCPIP()->Address(), stored);
    EXPECT_EQ(frame->Core().AddressText(), stored);
    EXPECT_EQ(Inspector().Rows().ValueText(Row("IP1")), stored);
    EXPECT_EQ(Inspector().Rows().PropName(Inspector().Rows().Row()), QStringLiteral("IP1")) << "the row is kept";
    if (std::string(c.name) == "ByEnter")
        SnapshotWidget(Inspector(), QStringLiteral("RefusedOctetKeepsTheAddress"));

    Open(Node("PANEL2", 4));
    Open(Node("PANEL1", 953));
    panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_TRUE(panel && panel->PropTCPIP());
    EXPECT_EQ(panel->PropTCPIP()->Address(), stored) << "as the file holds it";
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Value must be between 0 and 255")}) << "told once";
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedOctet,
                         ::testing::Values(AddressCase{"ByEnter", "192.168.1.3", "10.0.0.300\r"},
                                           AddressCase{"ByEnterOverALoopback", "127.0.0.1", "10.0.0.300\r"},
                                           AddressCase{"ByTab", "192.168.1.3", "10.0.0.300\t"}),
                         [](const auto& info) { return CaseName(info.param.name); });

struct NameCase {
    const char* name;
    const char* panel;
    int node;
    const char* typed;   // at the end of the name, then the leaving key
    const char* refused; // the characters told
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class RefusedNameCharacter : public RefusedValues, public ::testing::WithParamInterface<NameCase> {};

// A character the panel's name cannot hold is told once, in the words the City row uses, and the
// panel keeps its name: never renamed to the name without that character.
TEST_P(RefusedNameCharacter, IsToldOnceAndThePanelKeepsItsName)
{
    const NameCase& c = GetParam();
    StartWithPlant();
    const QString name = QString::fromUtf8(c.panel);
    QLineEdit* editor = OpenRow(c.panel, c.node, "Panel_Name", nullptr);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), name);
    Dialogs.Shown.clear();
    Press(Qt::Key_End);
    Type(QString::fromUtf8(c.typed));
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedCharactersMessage(QString::fromUtf8(c.refused))});
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), name);
    EXPECT_EQ(Value("Panel_Name"), name);
    EXPECT_NE(Node(name, c.node), nullptr) << "the tree keeps the name";
    EXPECT_TRUE(QFile::exists(TADXFiles::Instance().GetPanelFileName(name)));
    // Left again: nothing more is told, the name stays.
    Dialogs.Shown.clear();
    ClickCaption(Inspector().Rows().PropName(Row("Panel_Name") == 0 ? 1 : 0).toUtf8().constData());
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), name);
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameCharacter,
                         ::testing::Values(NameCase{"EuroThenLetterByEnter", "PANEL1", 9, "\u20acx\r", "\u20ac"},
                                           NameCase{"LetterThenEuroByEnterOnATorB", "PANEL2", 4, "Z\u20ac\r", "\u20ac"},
                                           NameCase{"StarByTab", "PANEL1", 9, "*\t", "*"}),
                         [](const auto& info) { return CaseName(info.param.name); });

// With the program's own boxes: Enter after "€x" at the end of the name opens one box with the
// words, and the panel keeps its name.
TEST_F(RefusedValues, TheNameRowTellsARefusedCharacterInOneBox)
{
    TOnScreenBoxes boxes(Dialogs);
    ProgramDialogs = &boxes;
    StartWithPlant();
    QLineEdit* editor = OpenRow("PANEL1", 9, "Panel_Name", nullptr);
    ASSERT_NE(editor, nullptr);
    Press(Qt::Key_End);
    Type(QStringLiteral("€x"));
    Dialogs.Shown.clear();
    int shown = 0;
    CatchWindow<QMessageBox>([&] { Type(QStringLiteral("\r")); }, [&](QMessageBox& box) {
        ++shown;
        EXPECT_EQ(box.text(), RefusedCharactersMessage(QStringLiteral("€")));
    });
    Settle();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedCharactersMessage(QStringLiteral("€"))});
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL1"));
}

// Esc in the access code's editor takes back what was typed with no box, as in a text row: the
// editor shows the stored code, and leaving it tells nothing.
TEST_F(RefusedValues, EscInTheAccessCodeTakesBackWhatWasTyped)
{
    StartWithPlant();
    QLineEdit* editor = OpenRow("PANEL2", 4, "Passcode", "7654321");
    ASSERT_NE(editor, nullptr);
    Dialogs.Shown.clear();
    Type(QStringLiteral("12"));
    Press(Qt::Key_Escape);
    EXPECT_EQ(editor->text(), QStringLiteral("7654321"));
    ClickCaption("Panel_Name");
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(Value("Passcode"), QStringLiteral("7654321"));
}

// ---- Leaving with an editor open ----

struct LeaveCase {
    const char* name;
    // "close" (the window's close button, Alt+F4), "signal", "exit", "projectClose", "open"
    // (Project > Open... of the same version), "new" (Project > New...), "switch"
    const char* way;
    const char* typed; // over the access code; the last key goes down only when it is held
    bool held;         // the last key is still down as the way out comes
    const char* told;
    const char* stored; // in the panel's file afterwards
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingWithAnEditorOpen : public RefusedValues, public ::testing::WithParamInterface<LeaveCase> {};

// Every way out first leaves the open editor as a click elsewhere does, before anything is
// saved: a code its check refuses is told once, before any file is written, and the file keeps
// the code it had, never the digits typed so far; a code it takes is in the file whole.
TEST_P(LeavingWithAnEditorOpen, StoresOnlyWhatTheCheckTakes)
{
    const LeaveCase& c = GetParam();
    StartWithPlant();
    QLineEdit* editor = OpenRow("PANEL2", 4, "Passcode", "7654321");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    const QString file = TADXFiles::Instance().GetPanelFileName(QStringLiteral("PANEL2"));
    const QString project = TADXFiles::Instance().GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    const auto bytes = [](const QString& name) {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray panelBefore = bytes(file);
    const QByteArray projectBefore = bytes(project);
    QStringList toldAfterAWrite;
    Dialogs.WhileShown = [&](const QString& text) {
        if (bytes(file) != panelBefore || bytes(project) != projectBefore)
            toldAfterAWrite << text;
    };
    Dialogs.Shown.clear();
    QString typed = QString::fromUtf8(c.typed);
    const QString last = c.held ? typed.right(1) : QString();
    Type(typed.left(typed.size() - last.size()));
    if (c.held) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key(Qt::Key_0 + last.toInt()), Qt::NoModifier, last);
        QApplication::sendEvent(editor, &press);
    }
    const std::string way = c.way;
    if (way == "close") {
        Window->close();
    } else if (way == "signal") {
        Program->Close();
    } else if (way == "exit") {
        Window->MenuAction(QStringLiteral("E&xit"))->trigger();
    } else if (way == "projectClose") {
        Window->MenuAction(QStringLiteral("&Close"))->trigger();
    } else if (way == "open") {
        Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    } else if (way == "new") {
        Window->MenuAction(QStringLiteral("&New..."))->trigger();
    } else {
        Tree().setCurrentItem(Node("PANEL1", 9));
    }
    if (way == "close" || way == "signal" || way == "exit") {
        EXPECT_TRUE(RunUntil([this] { return !Window->isVisible(); }));
    }
    Settle();
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(Dialogs.Shown, told);
    EXPECT_EQ(toldAfterAWrite, QStringList()) << "told before any file is written";
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    const QRegularExpressionMatch code =
        QRegularExpression(QStringLiteral("\\bAccessCode=\"([^\"]*)\"")).match(QString::fromLatin1(in.readAll()));
    ASSERT_TRUE(code.hasMatch());
    EXPECT_EQ(DecryptText(code.captured(1)), QString::fromUtf8(c.stored));
}

const char* const kCodeLength = "Access code must be 7 digits long";
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingWithAnEditorOpen,
    ::testing::Values(LeaveCase{"WindowCloseWithAKeyHeld", "close", "123", true, kCodeLength, "7654321"},
                      LeaveCase{"WindowCloseTakesAWholeCode", "close", "1234567", true, "", "1234567"},
                      LeaveCase{"Signal", "signal", "123", false, kCodeLength, "7654321"},
                      LeaveCase{"SignalTakesAWholeCode", "signal", "1234567", false, "", "1234567"},
                      LeaveCase{"Exit", "exit", "123", true, kCodeLength, "7654321"},
                      LeaveCase{"ExitTakesAWholeCode", "exit", "1234567", true, "", "1234567"},
                      LeaveCase{"ProjectClose", "projectClose", "123", true, kCodeLength, "7654321"},
                      LeaveCase{"ProjectCloseTakesAWholeCode", "projectClose", "1234567", true, "", "1234567"},
                      LeaveCase{"Open", "open", "123", true, kCodeLength, "7654321"},
                      LeaveCase{"OpenTakesAWholeCode", "open", "1234567", true, "", "1234567"},
                      LeaveCase{"New", "new", "123", true, kCodeLength, "7654321"},
                      LeaveCase{"NewTakesAWholeCode", "new", "1234567", true, "", "1234567"},
                      LeaveCase{"PanelSwitch", "switch", "123", true, kCodeLength, "7654321"},
                      LeaveCase{"PanelSwitchTakesAWholeCode", "switch", "1234567", true, "", "1234567"}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- Pasted, and keys past a box's end ----

struct PasteCase {
    const char* name;
    int node;            // of PANEL1 (a KvrC)
    const char* prop;    // the row clicked; an address's first octet for an address
    const char* stored;  // before: "10.20.30.40" for an address
    const char* typed;   // after the click ("\t" moves between an address's boxes)
    const char* pasted;  // null: nothing pasted
    const char* leave;   // "\r", "\t" or the caption clicked
    const char* told;    // empty: nothing
    const char* kept;    // the value afterwards, in the inspector and in the file
};
void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.name; }

class PastedOrPastTheEnd : public RefusedValues, public ::testing::WithParamInterface<PasteCase> {
protected:
    // The row's value; an address's four octets joined by ".".
    static QString RowValue(TPropBase* object, const char* propName)
    {
        const QString name = QString::fromUtf8(propName);
        if (!name.endsWith(QLatin1Char('1')) || object->MaxLength(name.chopped(1) + QLatin1Char('4'), -1) < 0)
            return GetPropText(object, name);
        QStringList octets;
        for (int i = 1; i <= 4; ++i)
            octets << GetPropText(object, name.chopped(1) + QString::number(i));
        return octets.join(QLatin1Char('.'));
    }
    static void Store(TPropBase* object, const char* propName, const QString& value)
    {
        const QString name = QString::fromUtf8(propName);
        const QStringList octets = value.split(QLatin1Char('.'));
        if (octets.size() != 4 || !name.endsWith(QLatin1Char('1'))) {
            SetPropText(object, name, value);
            return;
        }
        for (int i = 1; i <= 4; ++i)
            SetPropText(object, name.chopped(1) + QString::number(i), octets[i - 1]);
    }
};

// A paste goes through the checks typing goes through, and a digit past a full box is refused as
// a typed key is: a value any check refuses is told in words that say why, and no part of it is
// stored, in the inspector or in the panel's file; a character the row does not take costs only
// itself, as typed; a whole address pasted into any octet fills the four.
TEST_P(PastedOrPastTheEnd, StoresAllOrNothingAndSaysWhy)
{
    const PasteCase& c = GetParam();
    StartWithPlant();
    Open(Node("PANEL1", c.node));
    TPropBase* object = Inspector().Rows().Prop();
    ASSERT_NE(object, nullptr);
    ASSERT_GE(Row(c.prop), 0) << c.prop;
    Store(object, c.prop, QString::fromUtf8(c.stored));
    ClickCaption(Inspector().Rows().PropName(Row(c.prop) == 0 ? 1 : 0).toUtf8().constData());
    QWidget* editor = ClickValue(c.prop);
    ASSERT_NE(editor, nullptr);
    // The click has put the keyboard on the value, selected whole (an address's first octet).
    if (auto* frame = qobject_cast<TPropFrameIP*>(editor))
        editor = frame->Box(1);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)->hasSelectedText());
    Dialogs.Shown.clear();
    Type(QString::fromUtf8(c.typed));
    if (c.pasted)
        PasteText(QString::fromUtf8(c.pasted));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "told before the editor was left: " << Dialogs.Shown.join('\n').toStdString();
    LeaveBy(c.leave);
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(Dialogs.Shown, told);
    const QString kept = QString::fromUtf8(c.kept);
    EXPECT_EQ(RowValue(object, c.prop), kept);
    EXPECT_EQ(Inspector().Rows().ValueText(Row(c.prop)), kept);
    if (std::string(c.name) == "AddressPastItsRange")
        SnapshotWidget(Inspector(), QStringLiteral("RefusedPasteKeepsTheAddress"));

    // The panel left, which saves it, and opened again: its file holds the same.
    Open(Node("PANEL2", 4));
    Open(Node("PANEL1", c.node));
    object = Inspector().Rows().Prop();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(RowValue(object, c.prop), kept) << "as the file holds it";
    EXPECT_EQ(Dialogs.Shown, told) << "told once";
}

const char* const kOctetRange = "Value must be between 0 and 255";
INSTANTIATE_TEST_SUITE_P(
    Rows, PastedOrPastTheEnd,
    ::testing::Values(
        PasteCase{"WholeAddressIntoTheFirstOctet", 953, "IP1", "10.20.30.40", "", "192.168.0.1", "\r", "", "192.168.0.1"},
        PasteCase{"ShortAddressIntoTheThirdOctet", 953, "IP1", "10.20.30.40", "\t\t", "1.2.3.4", "Refresh_Rate", "",
                  "1.2.3.4"},
        PasteCase{"AddressWithLeadingZeros", 953, "IP1", "10.20.30.40", "", " 010.000.0.7\n", "Refresh_Rate", "",
                  "10.0.0.7"},
        PasteCase{"AddressPastItsRange", 953, "IP1", "10.20.30.40", "", "192.168.0.300", "\r", kOctetRange, "10.20.30.40"},
        PasteCase{"OctetWithALetter", 953, "IP1", "10.20.30.40", "", "1a", "\r",
                  "Only digits can be typed here; these characters were not taken: \"a\"", "1.20.30.40"},
        PasteCase{"OctetPastItsBox", 953, "IP1", "10.20.30.40", "\t\t\t", "2550", "\r", kOctetRange, "10.20.30.40"},
        PasteCase{"DigitsPastAFullLastBox", 953, "IP1", "127.0.0.1", "9.0.0.00300", nullptr, "\r", kOctetRange,
                  "127.0.0.1"},
        PasteCase{"MaskThatIsNone", 9, "SubNetMask1", "255.255.255.0", "", "255.0.255.0", "\r", "Invalid Subnet Mask",
                  "255.255.255.0"},
        PasteCase{"WholeMask", 9, "SubNetMask1", "255.255.255.0", "", "255.255.252.0", "\r", "", "255.255.252.0"},
        PasteCase{"PortWithALetter", 953, "TCP_IP_Port", "47709", "", "4770a", "\t",
                  "Only digits can be typed here; these characters were not taken: \"a\"", "4770"},
        PasteCase{"PortPastItsLength", 953, "TCP_IP_Port", "47709", "", "477021", "\t", kPortRange, "47709"},
        PasteCase{"PortThatFits", 953, "TCP_IP_Port", "47709", "", "47702", "\t", "", "47702"}),
    [](const auto& info) { return CaseName(info.param.name); });

// A name longer than a panel's name may be, pasted into Panel Name, is refused as the same name
// typed is: told, and neither the panel nor its files are renamed to the part that fits.
TEST_F(RefusedValues, AnOverLongPastedNameRenamesNothing)
{
    StartWithPlant();
    QLineEdit* editor = OpenRow("PANEL1", 9, "Panel_Name", nullptr);
    ASSERT_NE(editor, nullptr);
    const QString name = QStringLiteral("NORTH_WING_FIRE_ALARM_PANEL_FLOOR_3_EAST"); // 40 characters
    Dialogs.Shown.clear();
    PasteText(name);
    Type(QStringLiteral("\t"));
    Settle();
    const QStringList told{QStringLiteral("Panel name must be less than 33 characters")};
    EXPECT_EQ(Dialogs.Shown, told);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL1"));
    EXPECT_EQ(Value("Panel_Name"), QStringLiteral("PANEL1"));
    EXPECT_NE(Node(QStringLiteral("PANEL1"), 9), nullptr) << "the tree keeps the name";
    EXPECT_TRUE(QFile::exists(TADXFiles::Instance().GetPanelFileName(QStringLiteral("PANEL1"))));
    EXPECT_FALSE(QFile::exists(TADXFiles::Instance().GetPanelFileName(name.left(32))));

    // The same name typed is told in the same words.
    Dialogs.Shown.clear();
    ASSERT_EQ(ClickValue("Panel_Name"), editor);
    Type(name + QStringLiteral("\t"));
    Settle();
    EXPECT_EQ(Dialogs.Shown, told);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL1"));
}

// A coder left by a way out that asks nothing (the signal the program ends on): "150" typed
// into its first box and "8" after it is told once as a key past the box's end, and the panel's
// file keeps the code it had, never 15-8.
TEST_F(RefusedValues, ACoderLeftByTheSignalKeepsTheCodeItHad)
{
    StartWithPlant();
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(6), QStringLiteral("PANEL3")); // VoxA
    Open(Node(QStringLiteral("PANEL3"), 620));
    auto* coder = qobject_cast<TPropFrameCoder*>(ClickValue("Coder1"));
    ASSERT_NE(coder, nullptr);
    QTest::mouseClick(coder->Box(1), Qt::LeftButton, Qt::NoModifier, coder->Box(1)->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), coder->Box(1));
    Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    const QString file = TADXFiles::Instance().GetPanelFileName(QStringLiteral("PANEL3"));
    Dialogs.Shown.clear();
    Type(QStringLiteral("1508"));
    Program->Close();
    EXPECT_TRUE(RunUntil([this] { return !Window->isVisible(); }));
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Value must be between 0 and 15")});
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch first = QRegularExpression(
        QStringLiteral("\\bCoder1=\"(\\d*)\"\\s+Coder2=\"(\\d*)\"\\s+Coder3=\"(\\d*)\"\\s+Coder4=\"(\\d*)\""))
                                              .match(QString::fromLatin1(in.readAll()));
    ASSERT_TRUE(first.hasMatch());
    EXPECT_EQ(first.capturedTexts().mid(1), (QStringList{"0", "0", "0", "0"})) << "the first zone's code in the file";
}

// ---- The windows of the relations and the loop devices ----

// The key past a device's message line in the loop device grid, typed into the cell's editor, is
// told when Tab leaves the cell, as the inspector tells it, and the line stays as it was.
TEST_F(RefusedValues, TheDeviceGridTellsAKeyPastTheMessageLine)
{
    StartWithPlant();
    Open(Node("PANEL1", 9));
    QTreeWidgetItem* devices = Node("PANEL1", 991);
    ASSERT_NE(devices, nullptr);
    QString line;
    QString before;
    bool editing = false;
    const bool opened = CatchWindow<TFormConfig>([&] { Click(devices); }, [&](TFormConfig& form) {
        form.activateWindow();
        Settle();
        QListWidget* models = form.ModelList(1);
        ASSERT_GT(models->count(), 0);
        models->setCurrentRow(0);
        form.ClickCell(1, 5);
        QTest::mouseClick(form.AddButton(), Qt::LeftButton);
        Settle();
        ASSERT_FALSE(form.Grid(1)->Cell(2, 5).isEmpty()) << "a device at address 5";
        form.ClickCell(3, 5); // its first message line
        Settle();
        before = form.Grid(1)->Cell(3, 5);
        auto* editor = qobject_cast<QLineEdit*>(form.ActiveEditor());
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, editor->rect().center());
        editing = QApplication::focusWidget() == editor;
        Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        Dialogs.Shown.clear();
        Type(QStringLiteral("North Stair Landing 3"));
        Type(QStringLiteral("\t"));
        Settle();
        line = form.Grid(1)->Cell(3, 5);
    });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(editing) << "the cell's editor took the keyboard";
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Value can be at most 20 characters long")});
    EXPECT_EQ(line, before);
}

struct CoderCase {
    const char* name;
    const char* typed;  // into the first box, over its number; "\t" moves to the next box
    const char* pasted; // then pasted; null: nothing
    const char* told;   // empty: nothing
    const char* kept;   // the code afterwards; empty: the code as it was
};
void PrintTo(const CoderCase& c, std::ostream* os) { *os << c.name; }

class ZoneCoder : public RefusedValues, public ::testing::WithParamInterface<CoderCase> {};

// A zone's code typed or pasted into its coder in the zone editor is stored whole when the coder is
// left, or, refused (a digit past a box, a number past 99), told and not stored in any part: the
// panel's file keeps the code it had. A letter costs only itself, as typed.
TEST_P(ZoneCoder, StoresTheWholeCodeOrNothing)
{
    const CoderCase& c = GetParam();
    StartWithPlant();
    QString before;
    QString code;
    ASSERT_TRUE(InZoneEditor([&](TFormBaseRelation& form) {
        auto* coder = form.findChild<TPropFrameCoder*>();
        ASSERT_NE(coder, nullptr);
        before = coder->Core().CodeText();
        QTest::mouseClick(coder->Box(1), Qt::LeftButton, Qt::NoModifier, coder->Box(1)->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), coder->Box(1));
        Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        Dialogs.Shown.clear();
        Type(QString::fromUtf8(c.typed));
        if (c.pasted)
            PasteText(QString::fromUtf8(c.pasted));
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
        auto* message = form.findChild<QLineEdit*>(QStringLiteral("edMessage1"));
        ASSERT_NE(message, nullptr);
        QTest::mouseClick(message, Qt::LeftButton);
        Settle();
        code = coder->Core().CodeText();
    }));
    const QString kept = *c.kept ? QString::fromUtf8(c.kept) : before;
    const QStringList told = *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{};
    EXPECT_EQ(Dialogs.Shown, told);
    EXPECT_EQ(code, kept);

    // The panel left, which saves it, and opened again: its file holds the same code.
    Open(Node("PANEL2", 4));
    ASSERT_TRUE(InZoneEditor([&](TFormBaseRelation& form) {
        auto* coder = form.findChild<TPropFrameCoder*>();
        ASSERT_NE(coder, nullptr);
        code = coder->Core().CodeText();
    }));
    EXPECT_EQ(code, kept) << "as the file holds it";
    EXPECT_EQ(Dialogs.Shown, told) << "told once";
}

const char* const kCoderRange = "Value must be between 0 and 99";
INSTANTIATE_TEST_SUITE_P(Codes, ZoneCoder,
                         ::testing::Values(CoderCase{"DigitsPastTheLastBox", "1\t2\t3\t00900", nullptr, kCoderRange, ""},
                                           CoderCase{"ThirdDigitTyped", "250", nullptr, kCoderRange, ""},
                                           CoderCase{"ThirdDigitPasted", "", "250", kCoderRange, ""},
                                           CoderCase{"LetterPasted", "", "2b", "Only digits can be typed here; these characters were not taken: \"b\"",
                                                     "2-0-0-0"},
                                           CoderCase{"CodeThatFits", "1\t2\t3\t4", nullptr, "", "1-2-3-4"},
                                           CoderCase{"NumberPastedThatFits", "", "47", "", "47-0-0-0"}),
                         [](const auto& info) { return CaseName(info.param.name); });

// A message line pasted into the zone editor longer than the line holds is told and refused
// whole, never cut to fit; one that fits is taken, and the panel's file holds it.
TEST_F(RefusedValues, TheZoneEditorRefusesAnOverLongPastedMessageLine)
{
    StartWithPlant();
    QString before;
    QString shown;
    QStringList told;
    ASSERT_TRUE(InZoneEditor([&](TFormBaseRelation& form) {
        auto* line = form.findChild<QLineEdit*>(QStringLiteral("edMessage1"));
        ASSERT_NE(line, nullptr);
        before = line->text();
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        Dialogs.Shown.clear();
        PasteText(QStringLiteral("North Stair Landing East")); // 24 characters
        Settle();
        shown = line->text();
        told = Dialogs.Shown;
        line->selectAll();
        PasteText(QStringLiteral("North Stair"));
        Settle();
    }));
    EXPECT_EQ(told, QStringList{QStringLiteral("Value can be at most 20 characters long")});
    EXPECT_EQ(shown, before);
    EXPECT_EQ(Dialogs.Shown, told) << "the line that fits is taken without a word";
    Open(Node("PANEL2", 4));
    ASSERT_TRUE(InZoneEditor([&](TFormBaseRelation& form) {
        auto* line = form.findChild<QLineEdit*>(QStringLiteral("edMessage1"));
        ASSERT_NE(line, nullptr);
        shown = line->text();
    }));
    EXPECT_EQ(shown, QStringLiteral("North Stair")) << "as the file holds it";
}

// A character the IP account list does not take, typed into a zone's notification grid, is told
// when the list is left; the list keeps the accounts typed around it.
TEST_F(RefusedValues, TheNotificationGridTellsACharacterTheAccountListRefuses)
{
    StartWithPlant();
    QString list;
    const bool opened = InZoneEditor([&](TFormBaseRelation& form) {
        auto* grid = form.findChild<TFormEventNotification*>();
        ASSERT_NE(grid, nullptr);
        int column = -1;
        for (int col = 0; col < grid->Core().ColCount(); ++col)
            if (grid->GetPropName(col) == QLatin1String("IP_Account"))
                column = col;
        ASSERT_GE(column, 0);
        QTableWidget* cells = grid->Grid();
        const auto clickCell = [cells](int col) {
            QTest::mouseClick(cells->viewport(), Qt::LeftButton, Qt::NoModifier,
                              cells->visualRect(cells->model()->index(1, col)).center());
            Settle();
        };
        clickCell(column);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the account list has the keyboard";
        Press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
        Dialogs.Shown.clear();
        Type(QStringLiteral("2x9"));
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
        clickCell(column == 1 ? 2 : 1);
        list = GetPropText(grid->Core().Current(), QStringLiteral("IP_Account"));
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedTypedMessage(QStringLiteral("the account numbers 1 to 8 and \",\""),
                                                             QStringLiteral("x9"))});
    EXPECT_EQ(list, QStringLiteral("2"));
}

} // namespace
} // namespace zel::test
