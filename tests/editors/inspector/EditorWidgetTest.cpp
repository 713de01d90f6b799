// The editor widgets over their rules: keys through real key events, what each widget shows,
// and a picture of every editor and frame placed over a value cell.
#include "tests/CaseName.h"
#include "tests/TestDialogs.h"
#include "tests/editors/PasteRoutes.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/editors/EditTestProp.h"

#include "editors/inspector/MemoEditorCore.h"
#include "editors/widgets/FormMemo.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTableWidget>
#include <QToolButton>

#include <functional>

namespace zel::test {
namespace {

// Sends the press and the release, because the editors store their text at the release; a press
// alone would change only what is shown. sendEvent delivers at once and does not take ownership,
// so the events can live on the stack, and the widget needs no focus.
void Press(QWidget* widget, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(widget, &up);
}

void TypeKeys(QWidget* widget, const QString& text)
{
    // Letters are counted from Qt::Key_A, so 'b' gives Key_A + 1, which is Key_B in either case.
    // For digits and ASCII punctuation the Qt key code equals the character code. Letters outside
    // A to Z would get a wrong key.
    for (QChar ch : text)
        Press(widget, ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - u'A') : int(ch.unicode()), QString(ch));
}

TEST(EditorWidgets, NameEditorTurnsBlanksIntoUnderscoresAndDropsPunctuation)
{
    TEditTestSelection sel;
    TPropNameEditor editor;
    editor.SetProp(&sel[0], QStringLiteral("Device_Name"));
    editor.clear();
    // clear() is a change made by the program, for which QLineEdit emits no textEdited, so the
    // rules are told of the empty text directly.
    editor.Core().UserTextChanged(QString());
    TypeKeys(&editor, QStringLiteral("Hall 2.&b"));
    EXPECT_EQ(editor.text(), QStringLiteral("Hall_2b"));
    // No rename rule is set on this editor, so the name is stored while it is typed, without
    // leaving.
    EXPECT_EQ(sel[0].Device_Name(), QStringLiteral("Hall_2b"));
}

TEST(EditorWidgets, HexEditorShowsUpperCase)
{
    TEditTestSelection sel;
    TPropHexEditor editor;
    editor.SetProp(&sel[0], QStringLiteral("Hex_Code"));
    TypeKeys(&editor, QStringLiteral("ab"));
    EXPECT_EQ(editor.text(), QStringLiteral("AB"));
    // Set by binding: the property takes four hexadecimal digits.
    EXPECT_EQ(editor.maxLength(), 4);
}

TEST(EditorWidgets, PasscodeIsEditedWithPasswordEchoAndStoredAsTyped)
{
    TEditTestSelection sel;
    TPropStringEditor editor;
    editor.SetProp(&sel[0], QStringLiteral("Panel_Passcode"));
    EXPECT_EQ(editor.echoMode(), QLineEdit::Password);
    TypeKeys(&editor, QStringLiteral("1234"));
    EXPECT_EQ(sel[0].Panel_Passcode(), QStringLiteral("1234"));
    // The echo mode is chosen anew at each binding. An editor reused for another row must not go
    // on hiding a plain text.
    editor.SetProp(&sel[0], QStringLiteral("Label"));
    EXPECT_EQ(editor.echoMode(), QLineEdit::Normal);
}

TEST(EditorWidgets, PhoneEditorStoresTheMaskWithItsBlanks)
{
    TEditTestSelection sel;
    sel[0].SetPhone(QStringLiteral("(___)555-1234"));
    TPropPhoneEditor editor;
    editor.SetProp(&sel[0], QStringLiteral("Phone"));
    EXPECT_EQ(editor.displayText(), QStringLiteral("(___)555-1234"));
    // Position 1 is the first blank behind the opening bracket, so the 8 fills one place of the
    // area code and leaves the other two open.
    editor.setCursorPosition(1);
    TypeKeys(&editor, QStringLiteral("8"));
    // With an input mask QLineEdit::text() leaves the blanks out; the stored value must have them,
    // or the digits would lose their places.
    EXPECT_EQ(sel[0].Phone(), QStringLiteral("(8__)555-1234"));
}

// One text pasted into the phone row and what is expected of it. All cases start from a row
// holding (555)123-4567.
struct PhonePaste {
    const char* name;
    const char* pasted;
    const char* shown;  // what the row shows afterwards
    bool told;          // the paste was refused, and that is told when the row is left
};
void PrintTo(const PhonePaste& c, std::ostream* os) { *os << c.name; }

// The mask holds ten digits. The third text has twelve and the fourth fifteen, and both begin with
// the ten digits already in the row: a cut paste would look just like the number kept, so it is
// the message that tells a refusal from a cut.
const PhonePaste kPhonePastes[] = {
    {"WholeNumber", "(819)555-1234", "(819)555-1234", false},
    {"DigitsOnly", "8195551234", "(819)555-1234", false},
    {"TwoDigitsPastTheMask", "(555)123-456789", "(555)123-4567", true},
    {"LongRunOfDigits", "555123456789012", "(555)123-4567", true},
};

// Each paste text is tried by each route, so the parameter is a pair of the two.
class PhonePasted : public ::testing::TestWithParam<std::tuple<TPasteRoute, PhonePaste>> {};

// A number pasted into the phone row by any way goes in whole where the mask holds it; one the
// mask would cut is refused, the row keeping its number, and that is told when the row is left.
TEST_P(PhonePasted, IsTakenWholeOrRefusedWithAWord)
{
    const auto& [route, c] = GetParam();
    // Some window systems have no selection for the middle button to paste; such a route is
    // skipped, not failed.
    if (!RouteAvailable(route))
        GTEST_SKIP() << "no selection to paste on this window system";
    TEditTestSelection sel;
    sel[0].SetPhone(QStringLiteral("(555)123-4567"));
    // Declared before the window, which owns the editor: the window is destroyed first, so the
    // editor never outlives the dialogs or the objects it points to.
    TTestDialogs dialogs;
    QWidget window;
    auto* editor = new TPropPhoneEditor(&window);
    editor->Core().Dialogs = &dialogs;
    editor->resize(160, 20);
    window.show();
    // The paste goes through real events, so the window has to be shown and active, and the events
    // are processed below to let the focus arrive before the paste.
    window.activateWindow();
    editor->SetProp(&sel[0], QStringLiteral("Phone"));
    editor->setFocus();
    QCoreApplication::processEvents();
    // Over the whole number; the middle button pastes at the pointer, so there at the start.
    if (route == TPasteRoute::MiddleButton)
        editor->setCursorPosition(0);
    else
        editor->selectAll();
    PasteBy(route, editor, QString::fromUtf8(c.pasted));
    EXPECT_EQ(editor->displayText(), QString::fromUtf8(c.shown));
    // Stored as it arrives, whatever way it came: no key follows a paste by the menu, the middle
    // button or an input method.
    EXPECT_EQ(sel[0].Phone(), QString::fromUtf8(c.shown));
    // The refusal is told on leaving, not at the paste; the rules are left directly, without
    // moving the focus.
    editor->Core().Leave();
    const QStringList told = c.told ? QStringList{QStringLiteral("The value pasted was not taken; it does not fit the form (___)___-____")}
                                    : QStringList{};
    EXPECT_EQ(dialogs.Shown, told);
    if (c.told) {
        EXPECT_EQ(sel[0].Phone(), QStringLiteral("(555)123-4567"));
    }
}

// The test name joins route and case, which keeps it unique for each pair.
INSTANTIATE_TEST_SUITE_P(Routes, PhonePasted, ::testing::Combine(::testing::ValuesIn(kPasteRoutes), ::testing::ValuesIn(kPhonePastes)),
                         [](const auto& info) {
                             return std::string(RouteName(std::get<0>(info.param))) + CaseName(std::get<1>(info.param).name);
                         });

TEST(EditorWidgets, IPAccountButtonsFollowTheText)
{
    TEditTestSelection sel;
    sel[0].SetIP_Account(QStringLiteral("1,3"));
    TPropFrameIPAccounts frame;
    // The frame knows its own property, so it is bound by the object alone.
    frame.SetProp(&sel[0]);
    EXPECT_TRUE(frame.SpeedButton(1)->isChecked());
    EXPECT_FALSE(frame.SpeedButton(2)->isChecked());
    // Account 2 is put in its numeric place, giving "1,2,3" and not "1,3,2", and the click stores
    // the text at once.
    frame.SpeedButton(2)->click();
    EXPECT_EQ(frame.Editor()->text(), QStringLiteral("1,2,3"));
    EXPECT_EQ(sel[0].IP_Account(), QStringLiteral("1,2,3"));
}

TEST(EditorWidgets, MemoDialogOpensTheLinesAndStoresThemOnOK)
{
    TEditTestSelection sel;
    sel[0].SetNotes(QStringLiteral("Key box&#13;&#10;at the door&#13;&#10;"));
    TPropMemoEditor editor;
    editor.AddProps(&sel.list, QStringLiteral("Notes"));
    QString shown;
    // Execute blocks in the dialog's own event loop, so the steps are queued first and run once
    // that loop turns. The locals captured by reference are still alive then, because Execute
    // returns within this test.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<TFormMemo*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "no memo dialog";
            // Another modal window would keep Execute from returning and hang the run, so it is
            // closed after the failure is noted.
            if (modal)
                modal->close();
            return;
        }
        shown = dialog->Text();
        dialog->Memo()->setPlainText(QStringLiteral("Key box\nat the side door"));
        SnapshotWidget(*dialog, QStringLiteral("MemoDialog"));
        dialog->accept();
    });
    EXPECT_TRUE(editor.Execute());
    // The closing line end of the stored text is not shown as an empty third line.
    EXPECT_EQ(shown, QStringLiteral("Key box\nat the door"));
    // Only the first object had a text before; OK writes the new one to the whole list.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sel[i].Notes(), QStringLiteral("Key box&#13;&#10;at the side door&#13;&#10;"));
    EXPECT_EQ(editor.text(), QStringLiteral("(Memo)"));
}

// A stored memo longer than the dialog takes opens whole, never cut, and the dialog says so; OK
// is taken only once the text is short enough, and Cancel keeps the text as it is stored.
TEST(EditorWidgets, MemoDialogOpensALongStoredTextWholeAndNeverStoresItCut)
{
    // 69 letters and a full stop make a line of 70 characters. Ten of them with nine line breaks
    // give the 709 below.
    const QString line = QString(69, QLatin1Char('n')) + QLatin1Char('.');
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << line;
    const QString stored = lines.join(QStringLiteral("&#13;&#10;")) + QStringLiteral("&#13;&#10;");
    const QString whole = lines.join(QLatin1Char('\n'));   // 709 characters
    TEditTestSelection sel;
    sel[0].SetNotes(stored);
    TPropMemoEditor editor;
    editor.SetProp(&sel[0], QStringLiteral("Notes"));
    // Queues the steps for the dialog and then opens it. The inner lambda refers to then, which
    // stays valid because Execute does not return before the dialog closes. The result is true for
    // OK and false for Cancel.
    const auto open = [&](const std::function<void(TFormMemo& dialog)>& then) {
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TFormMemo*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no memo dialog";
                return;
            }
            then(*dialog);
        });
        return editor.Execute();
    };
    QString shown;
    bool noticed = false;
    bool okEnabled = true;
    EXPECT_FALSE(open([&](TFormMemo& dialog) {
        shown = dialog.Text();
        noticed = dialog.Notice()->isVisible() && dialog.Notice()->text() == MemoTooLongWords(whole.size());
        okEnabled = dialog.OkButton()->isEnabled();
        SnapshotWidget(dialog, QStringLiteral("MemoDialogTooLong"));
        // Called directly, past the disabled button: the dialog itself must refuse too.
        dialog.accept();   // not taken while the text is too long
        EXPECT_TRUE(dialog.isVisible());
        // The refused OK leaves the dialog open, so it has to be cancelled here or Execute would
        // never return.
        dialog.reject();
    }));
    EXPECT_EQ(shown, whole);
    EXPECT_TRUE(noticed);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(sel[0].Notes(), stored) << "Cancel keeps the text as stored";

    // Shortened to what a memo holds, it is stored.
    EXPECT_TRUE(open([&](TFormMemo& dialog) {
        // Nine lines make 9 * 70 + 8 = 638 characters, which a memo takes, so the notice goes and
        // OK is enabled again.
        dialog.Memo()->setPlainText(QStringList(lines.mid(0, 9)).join(QLatin1Char('\n')));
        EXPECT_FALSE(dialog.Notice()->isVisible());
        EXPECT_TRUE(dialog.OkButton()->isEnabled());
        dialog.accept();
    }));
    EXPECT_EQ(sel[0].Notes(), QStringList(lines.mid(0, 9)).join(QStringLiteral("&#13;&#10;")) + QStringLiteral("&#13;&#10;"));

    // A text too long that reaches the store anyway is refused whole and told, never cut.
    TTestDialogs dialogs;
    editor.Core().Dialogs = &dialogs;
    const QString kept = sel[0].Notes();
    // Goes straight to the rules without a dialog. The nine lines stored above must survive, and
    // the same words the notice used are shown as a message.
    editor.MemoCore().ApplyDialogText(whole);
    EXPECT_EQ(sel[0].Notes(), kept);
    EXPECT_EQ(dialogs.Shown, QStringList{MemoTooLongWords(whole.size())});
}

// A property grid stand-in: caption column and value column, 20-pixel rows; each editor is
// placed over the value cell of its row the way the inspector places it.
TEST(EditorWidgets, EveryEditorAndFrameOverItsCell)
{
    TEditTestSelection sel;
    TEditTestProp& prop = sel[0];
    prop.SetLabel(QStringLiteral("Main lobby"));
    prop.SetDevice_Name(QStringLiteral("Pump_room"));
    prop.SetHex_Code(QStringLiteral("00FF"));
    prop.SetSerial_Number(QStringLiteral("1234567895"));
    prop.SetCID_Code(QStringLiteral("130"));
    prop.SetPhone(QStringLiteral("(819)555-1234"));
    prop.SetPanel_Passcode(QStringLiteral("4321"));
    prop.SetConnection(TConnectionType::ctTcpIp);
    prop.SetEvent_Time(QStringLiteral("14:30"));
    prop.SetCoder1(3);
    prop.SetCoder2(2);
    prop.SetIP1(192);
    prop.SetIP2(168);
    prop.SetIP3(10);
    prop.SetIP4(254);
    prop.SetIP_Account(QStringLiteral("1,4"));

    QWidget host;
    host.resize(420, 20 * 17 + 56);
    auto* grid = new QTableWidget(17, 2, &host);
    grid->setGeometry(0, 0, host.width() - 8, host.height());
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setColumnWidth(0, 140);
    grid->horizontalHeader()->setStretchLastSection(true);

    std::vector<std::pair<QString, QWidget*>> rows;
    // Binds a line editor and appends it to the rows. The order of the calls is the order of the
    // rows, and the checks at the end rely on it by index.
    auto line = [&](TPropLineEdit* editor, const char* caption, const char* name) {
        editor->SetProp(&prop, QString::fromLatin1(name));
        rows.emplace_back(QString::fromLatin1(caption), editor);
    };
    line(new TPropStringEditor(&host), "String", "Label");
    line(new TPropStringEditor(&host), "Passcode", "Panel_Passcode");
    line(new TPropNameEditor(&host), "Name", "Device_Name");
    line(new TPropIntegerEditor(&host), "Integer", "Level");
    line(new TPropHexEditor(&host), "Hexadecimal", "Hex_Code");
    line(new TPropSerialNumberEditor(&host), "Serial number", "Serial_Number");
    line(new TPropModemPhoneEditor(&host), "Modem phone", "Label");
    line(new TPropCIDEditor(&host), "Contact ID", "CID_Code");
    line(new TPropMemoEditor(&host), "Memo", "Notes");
    line(new TPropPhoneEditor(&host), "Phone", "Phone");
    auto* enumEditor = new TPropEnumEditor(&host);
    enumEditor->SetProp(&prop, QStringLiteral("Connection"));
    rows.emplace_back(QStringLiteral("Enumeration"), enumEditor);
    auto* date = new TPropDatePicker(&host);
    // Set directly and to a fixed day, so the picture does not change with the date of the run.
    date->setDate(QDate(2026, 12, 13));
    rows.emplace_back(QStringLiteral("Date"), date);
    auto* time = new TPropTimePicker(&host);
    time->SetProp(&prop, QStringLiteral("Event_Time"));
    rows.emplace_back(QStringLiteral("Time"), time);
    auto* coder = new TPropFrameCoder(&host);
    coder->SetProp(&prop);
    rows.emplace_back(QStringLiteral("Coder"), coder);
    auto* ip = new TPropFrameIP(&host);
    // The names of the octets have to be known before SetProp, which reads the values through
    // them.
    ip->Core().SetOctetNames(QStringLiteral("IP1"));
    ip->SetProp(&prop);
    rows.emplace_back(QStringLiteral("IP address"), ip);
    auto* accounts = new TPropFrameIPAccounts(&host);
    accounts->SetProp(&prop);
    accounts->show();
    rows.emplace_back(QStringLiteral("IP accounts"), accounts);

    // The last row is made taller to hold the IP accounts frame, so that frame has to stay the
    // last one added.
    grid->setRowHeight(int(rows.size()) - 1, 47);
    // Shown before the placing, so the grid is laid out and its cells have their real positions.
    host.show();
    for (int row = 0; row < int(rows.size()); ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(rows[size_t(row)].first));
        QWidget* editor = rows[size_t(row)].second;
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        // visualRect answers in viewport coordinates, while the editors are children of the host,
        // so the corner is mapped over.
        const QPoint at = grid->viewport()->mapTo(&host, cell.topLeft());
        // Frames keep their own size; line editors, the list and the pickers are stretched to the
        // cell.
        const bool frame = qobject_cast<QFrame*>(editor) != nullptr;
        editor->setGeometry(at.x() + 2, at.y() + 2, frame ? editor->width() : cell.width() + 2,
                            frame ? editor->height() : cell.height());
        editor->raise();
        editor->show();
    }
    // Row 1 is the passcode and row 8 the memo. displayText gives what is seen, so it must differ
    // from the stored 4321.
    EXPECT_NE(static_cast<QLineEdit*>(rows[1].second)->displayText(), QStringLiteral("4321"));
    EXPECT_EQ(static_cast<QLineEdit*>(rows[8].second)->text(), QStringLiteral("(Memo)"));
    EXPECT_EQ(enumEditor->currentText(), QStringLiteral("TCP/IP"));
    EXPECT_FALSE(SnapshotWidget(host, QStringLiteral("EditorsOverCells")).isEmpty());
}

} // namespace
} // namespace zel::test
