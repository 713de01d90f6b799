#pragma once
// The program as a technician meets it (TechnicianFixture), worked through its property
// inspector as he works it: clicks on a row's value or caption land on what shows there, keys go
// one at a time to whatever holds the keyboard, as the window system delivers them.

#include "tests/ActiveWindow.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/app/mainwindow/TechnicianFixture.h"
#include "tests/editors/PasteRoutes.h"

#include "editors/inspector/FormObjectInspector.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace zel::test {

class InspectorFixture : public TechnicianFixture {
protected:
    TFormObjectInspector& Inspector() const { return *Window->ObjectInspector(); }

    // A click on the node; the main window is active again afterwards, as a window manager makes
    // it once the waiting window of a panel's opening has gone.
    void Open(QTreeWidgetItem* node) const
    {
        Click(node);
        zel::test::MakeActiveWindow(Window);
        QCoreApplication::processEvents();
    }

    // The inspector's row of the property; -1 when it shows none.
    int Row(const char* propName) const
    {
        for (int r = 0; r < Inspector().Rows().RowCount(); ++r)
            if (Inspector().Rows().PropName(r) == QLatin1String(propName))
                return r;
        return -1;
    }
    // A click at the point of the grid: it lands on what shows there (an editor over a cell).
    void ClickGrid(int row, int column) const
    {
        QTableView* grid = Inspector().Grid();
        QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
        QWidget* target = grid->viewport()->childAt(at);
        if (target)
            at = target->mapFrom(grid->viewport(), at);
        else
            target = grid->viewport();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    // A click on the value of the property's row; the editor that opens there.
    QWidget* ClickValue(const char* propName) const
    {
        if (Row(propName) < 0)
            return nullptr;
        ClickGrid(Row(propName), 1);
        return Inspector().ActiveEditor();
    }
    // A click on the caption of the row: the editor open is left.
    void ClickCaption(const char* propName) const
    {
        ASSERT_GE(Row(propName), 0) << propName;
        ClickGrid(Row(propName), 0);
        Settle();
    }

    // One key, pressed and released where the keyboard is.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "no control has the keyboard";
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(focused, &press);
        // The release goes where the keyboard is after the press.
        QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : focused;
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(now, &release);
        QCoreApplication::processEvents();
    }
    // A paste as the technician makes one: the text on the clipboard, then Ctrl+V where the
    // keyboard is.
    static void PasteText(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        Press(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    }
    // The same paste from the edit menu of the control that has the keyboard: a right click on it,
    // then a click on the menu's Paste, the entry that shows Ctrl+V (on any Qt, its own menu too).
    // False when no menu or no Paste showed. The menu is rendered to the snapshot named, if any.
    static bool PasteTextByMenu(const QString& text, const QString& snapshot = {})
    {
        QGuiApplication::clipboard()->setText(text);
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            return false;
        QWidget* window = focused->window();
        const bool clicked = ChoosePasteFromMenu(focused, [&snapshot](QMenu& menu) {
            if (!snapshot.isEmpty())
                SnapshotWidget(menu, snapshot);
        });
        // The window the menu was over is active again, as the window manager leaves it.
        zel::test::MakeActiveWindow(window);
        QCoreApplication::processEvents();
        return clicked;
    }
    // The text typed a character at a time; "\t" is Tab, "\x01" Shift+Tab, "\r" Enter, "\b"
    // Backspace.
    static void Type(const QString& text)
    {
        for (const char32_t code : text.toUcs4()) {
            if (code == U'\b')
                Press(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
            else if (code == U'\t')
                Press(Qt::Key_Tab);
            else if (code == 1)
                Press(Qt::Key_Backtab, Qt::ShiftModifier);
            else if (code == U'\r')
                Press(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else if (code >= U'0' && code <= U'9')
                Press(Qt::Key(Qt::Key_0 + int(code - U'0')), Qt::NoModifier, QString::fromUcs4(&code, 1));
            else if (code == U'.')
                Press(Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
            else
                Press(Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&code, 1));
        }
    }

    // Lets what the last action posted run (messages, refreshes).
    static void Settle()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // The box of a file changed on disk answers answer. Save As given up in its dialog (counted
    // in *saveAsRuns) brings the box back, where the technician then cancels.
    void AnswerChangedOnDisk(TSaveFailureChoice answer, int* saveAsRuns)
    {
        Window->RunSaveAsDialog = [saveAsRuns](const QString&) -> std::optional<TFormZelcor::TSaveAsChoice> {
            ++*saveAsRuns;
            return std::nullopt;
        };
        Dialogs.ChangedOnDiskReply = [answer, saveAsRuns](const QString&) {
            return answer == TSaveFailureChoice::SaveAs && *saveAsRuns > 0 ? TSaveFailureChoice::Cancel : answer;
        };
    }
    // E&xit from the menu; true once the program has shut down.
    bool Exit()
    {
        Window->MenuAction(QStringLiteral("E&xit"))->trigger();
        return RunUntil([this] { return Window->Model().IsShutDown(); });
    }
    // What the program said, for a failure's message.
    std::string Trace() const
    {
        return (QStringLiteral("\nsaid: ") + Dialogs.Said.join(QStringLiteral(" | "))).toStdString();
    }
};

} // namespace zel::test
