// What a technician types into the inspector, one key at a time to whatever holds the keyboard, as
// the window system delivers it: an address typed over an IP frame is the address stored, a
// character the files cannot hold costs only itself, a character an editor does not take is told
// when the editor is left, an editor that shows open has the keyboard (after the box that told a
// refused character too), a time editor opened by a click takes the digits typed, Tab and
// Shift+Tab store and move rows, a panel name shows in the tree and the status bar only once the
// rename has taken it, and a refused name is told once.

#include "tests/ActiveWindow.h"
#include "CaseName.h"
#include "OnScreenBoxes.h"
#include "InspectorFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"
#include "core/PropADXPanel.h"
#include "core/PropBanner.h"
#include "core/PropPanelContact.h"
#include "core/PropTCPIP.h"
#include "core/PropText.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"
#include "panels/ADXPanel.h"
#include "panels/PanelBase.h"
#include "panels/PanelTexts.h"

#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

namespace zel::test {
namespace {

class KeyByKey : public InspectorFixture {
protected:
    // A click on the node as the window system gives it: the tree takes the keyboard.
    void ClickTreeNode(QTreeWidgetItem* node) const
    {
        ASSERT_NE(node, nullptr);
        Tree().scrollToItem(node);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier, Tree().visualItemRect(node).center());
        zel::test::MakeActiveWindow(Window);
        Settle();
    }
    QString StatusBarText() const { return Window->statusBar()->currentMessage(); }
};

// ---- IP address ----

struct AddressCase {
    const char* name;
    const char* typed; // into the first octet, selected by a click
    const char* stored;
};
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class TypedAddress : public KeyByKey, public ::testing::WithParamInterface<AddressCase> {};

// What is typed over 192.168.1.3 is what the panel holds once the frame is left.
TEST_P(TypedAddress, IsTheAddressStored)
{
    const AddressCase& c = GetParam();
    StartWithPlant();
    Open(Node("PANEL1", 953)); // TCP/IP
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_TRUE(panel && panel->PropTCPIP());
    TPropTCPIP* tcpip = panel->PropTCPIP();
    tcpip->SetIP1(192);
    tcpip->SetIP2(168);
    tcpip->SetIP3(1);
    tcpip->SetIP4(3);
    auto* frame = qobject_cast<TPropFrameIP*>(ClickValue("IP1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Core().AddressText(), QStringLiteral("192.168.1.3"));
    QTest::mouseClick(frame->Box(1), Qt::LeftButton, Qt::NoModifier, frame->Box(1)->rect().center());
    ASSERT_TRUE(frame->Box(1)->hasFocus());
    Type(QString::fromUtf8(c.typed));
    EXPECT_EQ(frame->Core().AddressText(), QString::fromUtf8(c.stored));
    if (c.name == std::string("Dots"))
        SnapshotWidget(Inspector(), QStringLiteral("IPAddressTyped"));
    ClickCaption("TCP_IP_Port");
    EXPECT_EQ(tcpip->Address(), QString::fromUtf8(c.stored));
    EXPECT_EQ(Inspector().Rows().ValueText(Row("IP1")), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedAddress,
                         ::testing::Values(AddressCase{"Dots", "127.0.0.1", "127.0.0.1"},
                                           AddressCase{"Tabs", "10\t0\t0\t9", "10.0.0.9"},
                                           AddressCase{"ShiftTabStepsBack", "5\t\t7\x01" "2", "5.2.7.3"},
                                           AddressCase{"FullOctetsGoOn", "2552552550", "255.255.255.0"},
                                           AddressCase{"DotThenFullOctet", "10.1681.9", "10.168.1.9"}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- Characters the files cannot hold ----

// "Jörg €uro" typed into the contact name: the euro costs only itself, the keys after it reach
// the editor, and the technician is told once, when the editor is left.
TEST_F(KeyByKey, ARefusedCharacterCostsOnlyItself)
{
    StartWithPlant();
    Open(Node("PANEL2", 40)); // the panel contact
    auto* editor = qobject_cast<QLineEdit*>(ClickValue("Contact_Name"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    Dialogs.Shown.clear();
    Type(QString::fromUtf8("J\xC3\xB6rg \xE2\x82\xACuro"));
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor keeps the keyboard";
    EXPECT_EQ(editor->text(), QString::fromUtf8("J\xC3\xB6rg uro"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    SnapshotWidget(Inspector(), QStringLiteral("ContactNameAfterRefusedCharacter"));
    ClickCaption("Comment");
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedCharactersMessage(QString::fromUtf8("\xE2\x82\xAC"))});
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->PropPanelContact()->Contact_Name(), QString::fromUtf8("J\xC3\xB6rg uro"));
}

// ---- Characters an editor does not take ----

struct RefusedKeysCase {
    const char* name;
    const char* panel;
    int node;
    const char* prop;
    const char* typed;   // over the whole value
    const char* kept;    // what the object holds once the editor is left
    const char* refused; // told when it is left
    const char* takes;   // what the message says the editor takes
    const char* leaveTo; // the row whose caption is clicked to leave
};
void PrintTo(const RefusedKeysCase& c, std::ostream* os) { *os << c.name; }

class RefusedKeys : public KeyByKey, public ::testing::WithParamInterface<RefusedKeysCase> {};

// The characters the editor does not take cost only themselves while they are typed, and are told
// once, when the editor is left; the value kept is the one typed without them.
TEST_P(RefusedKeys, AreToldOnceWhenTheEditorIsLeft)
{
    const RefusedKeysCase& c = GetParam();
    StartWithPlant();
    Open(Node(QString::fromUtf8(c.panel), c.node));
    auto* editor = qobject_cast<QLineEdit*>(ClickValue(c.prop));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    Dialogs.Shown.clear();
    Type(QString::fromUtf8(c.typed));
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor keeps the keyboard";
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    ClickCaption(c.leaveTo);
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedTypedMessage(Tr(c.takes), QString::fromUtf8(c.refused))});
    TPropBase* object = Inspector().Rows().Prop();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(GetPropText(object, QString::fromUtf8(c.prop)), QString::fromUtf8(c.kept));

    // Opened and left again: nothing more is told.
    Dialogs.Shown.clear();
    ASSERT_NE(ClickValue(c.prop), nullptr);
    ClickCaption(c.leaveTo);
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(GetPropText(object, QString::fromUtf8(c.prop)), QString::fromUtf8(c.kept));
}

INSTANTIATE_TEST_SUITE_P(
    Editors, RefusedKeys,
    ::testing::Values(RefusedKeysCase{"PhoneNumber", "PANEL2", 4411, "Phone_Number", "555-12a34", "5551234", "-a",
                                      "digits, \"#\", \"*\" and \",\"", "Dialer_Mode"},
                      RefusedKeysCase{"Passcode", "PANEL2", 4, "Passcode", "12x34567", "1234567", "x", "digits",
                                      "Marketplace"}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- The keyboard ----

// Straight from the contact editor to the banner node: an editor that shows open holds the
// keyboard; the tree, which the click gave the keyboard, keeps it until the value is clicked, and
// what is typed then goes into Line 1.
TEST_F(KeyByKey, AnEditorThatShowsOpenHasTheKeyboard)
{
    StartWithPlant();
    Open(Node("PANEL2", 40));
    auto* contact = qobject_cast<QLineEdit*>(ClickValue("Contact_Name"));
    ASSERT_NE(contact, nullptr);
    Type(QStringLiteral("Ann"));
    ClickTreeNode(Node("PANEL2", 41)); // the banner
    ASSERT_EQ(Inspector().Rows().Prop(), Window->Model().Panel()->PropBanner());
    EXPECT_EQ(Window->Model().Panel()->PropPanelContact()->Contact_Name(), QStringLiteral("Ann"));
    SnapshotWidget(Inspector(), QStringLiteral("BannerAfterTheContactEditor"));
    for (QLineEdit* line : Inspector().findChildren<QLineEdit*>()) {
        if (line->isVisible() && qobject_cast<TPropLineEdit*>(line)) {
            EXPECT_TRUE(line->hasFocus()) << "an open editor without the keyboard: " << line->objectName().toStdString();
        }
    }

    auto* editor = qobject_cast<QLineEdit*>(ClickValue("Line_1"));
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    Type(QStringLiteral("Main St"));
    ClickCaption("Line_2");
    EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1(), QStringLiteral("Main St"));
}

// A refused character is told in the program's own box as the contact name is left for the next
// row; once OK has closed the box (and the window manager has made the main window active
// again), the next row's editor shows open with the keyboard, and what is typed is stored in it.
TEST_F(KeyByKey, TheNextRowTakesTheKeysAfterTheRefusedCharacterBox)
{
    TOnScreenBoxes boxes(Dialogs);
    ProgramDialogs = &boxes;
    StartWithPlant();
    Open(Node("PANEL2", 40)); // the panel contact
    ASSERT_NE(qobject_cast<QLineEdit*>(ClickValue("Contact_Name")), nullptr);
    Type(QString::fromUtf8("Ann \xE2\x82\xAC"));
    Dialogs.Shown.clear();
    const int next = Row("Contact_Name") + 1;
    ASSERT_EQ(Inspector().Rows().PropName(next), QStringLiteral("Address_Line_1"));
    const bool boxed = CatchWindow<QMessageBox>([&] { ClickGrid(next, 1); }, [](QMessageBox& box) {
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    ASSERT_TRUE(boxed) << "the refused character is told in a box";
    EXPECT_EQ(Dialogs.Shown, QStringList{RefusedCharactersMessage(QString::fromUtf8("\xE2\x82\xAC"))});
    zel::test::MakeActiveWindow(Window);
    Settle();
    auto* editor = qobject_cast<QLineEdit*>(Inspector().ActiveEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor that shows open has the keyboard";
    Type(QStringLiteral("Dock 4"));
    EXPECT_EQ(editor->text(), QStringLiteral("Dock 4"));
    ClickCaption("Contact_Name");
    TPropPanelContact* contact = Window->Model().Panel()->PropPanelContact();
    EXPECT_EQ(contact->Address_Line_1(), QStringLiteral("Dock 4"));
    EXPECT_EQ(contact->Contact_Name(), QStringLiteral("Ann "));
}

// ---- Time editors ----

struct TimeCase {
    const char* name;
    Qt::Key first; // pressed before the digits; Qt::Key_unknown: none
    Qt::KeyboardModifiers modifiers;
    const char* typed;
    const char* stored; // typed over 06:30
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TypedTime : public KeyByKey, public ::testing::WithParamInterface<TimeCase> {};

// The Day Start editor opened by one click takes the digits typed, from the hour, however the
// technician starts; the time is stored once left.
TEST_P(TypedTime, IsTheTimeStored)
{
    const TimeCase& c = GetParam();
    StartWithPlant();
    Open(Node("PANEL1", 9));
    auto* panel = dynamic_cast<TADXPanel*>(Window->Model().Panel());
    ASSERT_NE(panel, nullptr);
    panel->PropPanel()->SetDay_Start(QStringLiteral("06:30"));
    const int row = Row("Day_Start");
    ASSERT_GE(row, 0);
    auto* editor = qobject_cast<TPropTimePicker*>(ClickValue("Day_Start"));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    if (c.first != Qt::Key_unknown)
        Press(c.first, c.modifiers);
    Type(QString::fromUtf8(c.typed));
    EXPECT_EQ(Inspector().Rows().Row(), row) << "the editor keeps the row";
    EXPECT_EQ(QApplication::focusWidget(), editor);
    ClickCaption("Night_Start");
    EXPECT_EQ(panel->PropPanel()->Day_Start(), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Keys, TypedTime,
                         ::testing::Values(TimeCase{"Hour", Qt::Key_unknown, Qt::NoModifier, "05", "05:30"},
                                           TimeCase{"SelectAll", Qt::Key_A, Qt::ControlModifier, "0530", "05:30"},
                                           TimeCase{"Home", Qt::Key_Home, Qt::NoModifier, "0530", "05:30"}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- Tab ----

struct TabCase {
    const char* name;
    const char* panel;
    int node;
    const char* propName;
    const char* typed; // over the whole value
    bool back;         // Shift+Tab, else Tab
};
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class TabOut : public KeyByKey, public ::testing::WithParamInterface<TabCase> {};

// Tab leaves a text editor for the next row, Shift+Tab for the row before; what was typed is
// stored, and the editor of the row moved to has the keyboard.
TEST_P(TabOut, StoresAndMovesToTheNextOrPreviousRow)
{
    const TabCase& c = GetParam();
    StartWithPlant();
    Open(Node(QString::fromUtf8(c.panel), c.node));
    TPropBase* prop = Inspector().Rows().Prop();
    ASSERT_NE(prop, nullptr);
    const int row = Row(c.propName);
    ASSERT_GE(row, c.back ? 1 : 0) << c.propName;
    ASSERT_LT(row + 1, Inspector().Rows().RowCount());
    auto* editor = qobject_cast<QLineEdit*>(ClickValue(c.propName));
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), editor);
    Press(Qt::Key_A, Qt::ControlModifier);
    Type(QString::fromUtf8(c.typed) + (c.back ? QStringLiteral("\x01") : QStringLiteral("\t")));
    EXPECT_EQ(Inspector().Rows().Row(), c.back ? row - 1 : row + 1);
    EXPECT_EQ(GetPropText(prop, QString::fromUtf8(c.propName)), QString::fromUtf8(c.typed));
    if (QWidget* next = Inspector().ActiveEditor()) {
        EXPECT_TRUE(next == QApplication::focusWidget() || next->isAncestorOf(QApplication::focusWidget()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editors, TabOut,
    ::testing::Values(TabCase{"ContactName", "PANEL2", 40, "Contact_Name", "Dock 4", false},
                      TabCase{"AddressBack", "PANEL2", 40, "Address_Line_1", "Quay 7", true},
                      TabCase{"Passcode", "PANEL2", 4, "Passcode", "1234567", false},
                      TabCase{"PhoneNumberBack", "PANEL2", 4411, "Phone_Number", "5551234", true},
                      TabCase{"IDCDescription", "PANEL2", 420, "Description", "Lobby", false}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- Panel names ----

struct RenameCase {
    const char* name;
    const char* typed; // over the whole name of PANEL2; empty: the name deleted
    bool taken;
};
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

class TypedRename : public KeyByKey, public ::testing::WithParamInterface<RenameCase> {};

// While a name is typed the tree and the status bar go on naming the panel as it is; Enter puts
// the name to the rename as leaving does: refused, the editor shows the name again; taken, the
// tree and the status bar name it.
TEST_P(TypedRename, ShowsTheNameOnlyOnceItIsTaken)
{
    const RenameCase& c = GetParam();
    const QString typed = QString::fromUtf8(c.typed);
    StartWithPlant();
    Open(Node("PANEL2", 4));
    const QString status = StatusBarText();
    auto* editor = qobject_cast<QLineEdit*>(ClickValue("Panel_Name"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    Dialogs.Shown.clear();
    const auto treeNames = [this] {
        return QStringList{Node("PANEL1", 9) ? QStringLiteral("PANEL1") : QString(),
                           Node("PANEL2", 4) ? QStringLiteral("PANEL2") : QString()};
    };
    const QStringList names = treeNames();
    ASSERT_EQ(names, (QStringList{QStringLiteral("PANEL1"), QStringLiteral("PANEL2")}));
    const auto unchanged = [&](const char* when) {
        EXPECT_EQ(treeNames(), names) << when;
        EXPECT_EQ(Tree().findItems(QStringLiteral("PANEL1"), Qt::MatchExactly | Qt::MatchRecursive).size(), 1) << when;
        EXPECT_EQ(StatusBarText(), status) << when;
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL2")) << when;
    };
    if (typed.isEmpty()) {
        Press(Qt::Key_End);
        while (!editor->text().isEmpty()) {
            Press(Qt::Key_Backspace);
            unchanged("deleting");
        }
    } else {
        for (const QChar ch : typed) {
            Type(QString(ch));
            unchanged("typing");
        }
    }
    EXPECT_EQ(editor->text(), typed);
    Type(QStringLiteral("\r"));
    Settle();
    if (!c.taken) {
        unchanged("after Enter");
        EXPECT_FALSE(Dialogs.Shown.isEmpty()) << "Enter refuses the name";
        EXPECT_EQ(editor->text(), QStringLiteral("PANEL2"));
        SnapshotWidget(*Window, QStringLiteral("RenameRefusedOnEnter") + QString::fromUtf8(c.name));
        ClickCaption("Marketplace");
        unchanged("after leaving");
        EXPECT_TRUE(QFile::exists(TADXFiles::Instance().GetPanelFileName(QStringLiteral("PANEL2"))));
        return;
    }
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('\n').toStdString();
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), typed);
    EXPECT_EQ(Tree().findItems(typed, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
    EXPECT_EQ(StatusBarText(), QStringLiteral(" ") + Tr("PANEL") + QStringLiteral(":  ") + typed);
    EXPECT_TRUE(QFile::exists(TADXFiles::Instance().GetPanelFileName(typed)));
}

INSTANTIATE_TEST_SUITE_P(Names, TypedRename,
                         ::testing::Values(RenameCase{"Duplicate", "PANEL1", false}, RenameCase{"Blank", "", false},
                                           RenameCase{"Taken", "LOBBY", true}),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---- A refused name ----

struct DuplicateNameCase {
    const char* name;
    const char* panel; // renamed
    int code;          // its node
    const char* typed; // the other panel's name
    bool enter;        // left with Enter; else by a click on the caption of leaveTo
    const char* leaveTo;
};
void PrintTo(const DuplicateNameCase& c, std::ostream* os) { *os << c.name; }

class DuplicateName : public KeyByKey, public ::testing::WithParamInterface<DuplicateNameCase> {};

// Another panel's name put to the rename is refused in one box, whether Enter or a click leaves
// the editor, while the box takes the keyboard as a box on screen does; the panel keeps its name.
TEST_P(DuplicateName, IsRefusedInOneBox)
{
    const DuplicateNameCase& c = GetParam();
    const QString name = QString::fromUtf8(c.panel);
    StartWithPlant();
    Open(Node(name, c.code));
    auto* editor = qobject_cast<QLineEdit*>(ClickValue("Panel_Name"));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasFocus());
    Type(QString::fromUtf8(c.typed));
    ASSERT_EQ(editor->text(), QString::fromUtf8(c.typed));
    Dialogs.Shown.clear();
    int boxesUp = 0;
    int mostBoxesUp = 0;
    Dialogs.WhileShown = [&](const QString&) {
        mostBoxesUp = qMax(mostBoxesUp, ++boxesUp);
        QDialog box;
        auto* ok = new QPushButton(QStringLiteral("OK"), &box);
        box.show();
        zel::test::MakeActiveWindow(&box);
        ok->setFocus();
        Settle();
        box.close();
        zel::test::MakeActiveWindow(Window);
        Settle();
        --boxesUp;
    };
    if (c.enter)
        Type(QStringLiteral("\r"));
    else
        ClickCaption(c.leaveTo);
    Settle();
    EXPECT_EQ(Dialogs.Shown, QStringList{LocalizeText(QLatin1String(PanelNameNotUniqueText))});
    EXPECT_EQ(mostBoxesUp, 1);
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), name);
    EXPECT_NE(Node(name, c.code), nullptr) << "the node names the panel";
    EXPECT_TRUE(QFile::exists(TADXFiles::Instance().GetPanelFileName(name)));

    // Left afterwards: the refusal is not told again.
    if (c.enter) {
        ClickCaption(c.leaveTo);
        EXPECT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join('\n').toStdString();
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), name);
    }
    Dialogs.WhileShown = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Panels, DuplicateName,
    ::testing::Values(DuplicateNameCase{"ConventionalEnter", "PANEL2", 4, "PANEL1", true, "Marketplace"},
                      DuplicateNameCase{"ConventionalClick", "PANEL2", 4, "PANEL1", false, "Marketplace"},
                      DuplicateNameCase{"AddressableEnter", "PANEL1", 9, "PANEL2", true, "AC_Fail_Delay"},
                      DuplicateNameCase{"AddressableClick", "PANEL1", 9, "PANEL2", false, "AC_Fail_Delay"}),
    [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
