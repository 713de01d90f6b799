// The editor widgets over their rules: keys through real key events, what each widget shows,
// and a picture of every editor and frame placed over a value cell.
#include "tests/TestDialogs.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/editors/EditTestProp.h"

#include "editors/widgets/FormMemo.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTableWidget>
#include <QToolButton>

namespace zel::test {
namespace {

void Press(QWidget* widget, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(widget, &up);
}

void TypeKeys(QWidget* widget, const QString& text)
{
    for (QChar ch : text)
        Press(widget, ch.isLetter() ? Qt::Key_A + (ch.toUpper().unicode() - u'A') : int(ch.unicode()), QString(ch));
}

TEST(EditorWidgets, NameEditorTurnsBlanksIntoUnderscoresAndDropsPunctuation)
{
    TEditTestSelection sel;
    TPropNameEditor editor;
    editor.SetProp(&sel[0], QStringLiteral("Device_Name"));
    editor.clear();
    editor.Core().UserTextChanged(QString());
    TypeKeys(&editor, QStringLiteral("Hall 2.&b"));
    EXPECT_EQ(editor.text(), QStringLiteral("Hall_2b"));
    EXPECT_EQ(sel[0].Device_Name(), QStringLiteral("Hall_2b"));
}

TEST(EditorWidgets, HexEditorShowsUpperCase)
{
    TEditTestSelection sel;
    TPropHexEditor editor;
    editor.SetProp(&sel[0], QStringLiteral("Hex_Code"));
    TypeKeys(&editor, QStringLiteral("ab"));
    EXPECT_EQ(editor.text(), QStringLiteral("AB"));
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
    editor.setCursorPosition(1);
    TypeKeys(&editor, QStringLiteral("8"));
    EXPECT_EQ(sel[0].Phone(), QStringLiteral("(8__)555-1234"));
}

TEST(EditorWidgets, IPAccountButtonsFollowTheText)
{
    TEditTestSelection sel;
    sel[0].SetIP_Account(QStringLiteral("1,3"));
    TPropFrameIPAccounts frame;
    frame.SetProp(&sel[0]);
    EXPECT_TRUE(frame.SpeedButton(1)->isChecked());
    EXPECT_FALSE(frame.SpeedButton(2)->isChecked());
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
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<TFormMemo*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "no memo dialog";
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
    EXPECT_EQ(shown, QStringLiteral("Key box\nat the door"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sel[i].Notes(), QStringLiteral("Key box&#13;&#10;at the side door&#13;&#10;"));
    EXPECT_EQ(editor.text(), QStringLiteral("(Memo)"));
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
    date->setDate(QDate(2026, 12, 13));
    rows.emplace_back(QStringLiteral("Date"), date);
    auto* time = new TPropTimePicker(&host);
    time->SetProp(&prop, QStringLiteral("Event_Time"));
    rows.emplace_back(QStringLiteral("Time"), time);
    auto* coder = new TPropFrameCoder(&host);
    coder->SetProp(&prop);
    rows.emplace_back(QStringLiteral("Coder"), coder);
    auto* ip = new TPropFrameIP(&host);
    ip->Core().SetOctetNames(QStringLiteral("IP1"));
    ip->SetProp(&prop);
    rows.emplace_back(QStringLiteral("IP address"), ip);
    auto* accounts = new TPropFrameIPAccounts(&host);
    accounts->SetProp(&prop);
    accounts->show();
    rows.emplace_back(QStringLiteral("IP accounts"), accounts);

    grid->setRowHeight(int(rows.size()) - 1, 47);
    host.show();
    for (int row = 0; row < int(rows.size()); ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(rows[size_t(row)].first));
        QWidget* editor = rows[size_t(row)].second;
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        const QPoint at = grid->viewport()->mapTo(&host, cell.topLeft());
        const bool frame = qobject_cast<QFrame*>(editor) != nullptr;
        editor->setGeometry(at.x() + 2, at.y() + 2, frame ? editor->width() : cell.width() + 2,
                            frame ? editor->height() : cell.height());
        editor->raise();
        editor->show();
    }
    EXPECT_NE(static_cast<QLineEdit*>(rows[1].second)->displayText(), QStringLiteral("4321"));
    EXPECT_EQ(static_cast<QLineEdit*>(rows[8].second)->text(), QStringLiteral("(Memo)"));
    EXPECT_EQ(enumEditor->currentText(), QStringLiteral("TCP/IP"));
    EXPECT_FALSE(SnapshotWidget(host, QStringLiteral("EditorsOverCells")).isEmpty());
}

} // namespace
} // namespace zel::test
