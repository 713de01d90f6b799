#include "app/mainwindow/ProgramComposition.h"

#include "app/users/AnswersLogonUi.h"
#include "app/AppLog.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ZelcorApplication.h"
#include "app/users/LogonUi.h"
#include "app/dialogs/ProgramDialogs.h"
#include "app/dialogs/ScriptedAnswers.h"
#include "core/ADXFiles.h"
#include "devices/ADXDeviceStorage.h"
#include "panels/ExchangeCopyWriter.h"
#include "panels/ADXPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <cstdio>

namespace zel {

namespace {

// A dialog is rejected, a drop-down list closed as its box closes it, any other window or popup
// (a menu, a calendar) closed. A menu run by its own loop then returns without a choice.
void EndWindow(QWidget* window)
{
    if (!window->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else if (auto* box = qobject_cast<QComboBox*>(window->parentWidget()); box && window->windowType() == Qt::Popup)
        box->hidePopup();
    else
        window->close();
}

// Once the program is closing, every dialog and popup that shows is cancelled as soon as its
// own event loop runs.
class TDialogCanceller : public QObject {
public:
    explicit TDialogCanceller(const bool& closing) : fClosing(closing) {}

    static void Cancel(QWidget* window)
    {
        QPointer<QWidget> target(window);
        QMetaObject::invokeMethod(
            window,
            [target] {
                if (target)
                    EndWindow(target);
            },
            Qt::QueuedConnection);
    }

    // The popups open, the uppermost first (a submenu before its menu), from the event loop.
    static void ClosePopups()
    {
        QMetaObject::invokeMethod(
            qApp,
            [] {
                while (QWidget* popup = QApplication::activePopupWidget()) {
                    EndWindow(popup);
                    // One that stays open is tried again on the next round.
                    if (QApplication::activePopupWidget() == popup)
                        return;
                }
            },
            Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (fClosing && event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && (widget->isModal() || widget->windowType() == Qt::Popup))
                Cancel(widget);
        }
        return false;
    }

private:
    const bool& fClosing;
};

void PrintLine(const QString& text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); }

} // namespace

std::unique_ptr<TProgram> ComposeProgram(TProgramParts parts)
{
    std::unique_ptr<TProgram> program(new TProgram);
    // The file-name object: the program folder and the string table every text goes through.
    program->fOwnFiles = !TADXFiles::Exists();
    TADXFiles::Create();
    // Addressable panel objects keep their loop devices.
    TADXDeviceStorage::Install();

    TProgram* self = program.get();
    if (parts.Dialogs) {
        program->fDialogs = parts.Dialogs;
    } else {
        const auto authority = [self] {
            return self->fWindow ? self->fWindow->Model().CurrentAuthority() : TAuthority::Visitor;
        };
        program->fOwnDialogs = CreateProgramDialogs(nullptr, QApplication::applicationDisplayName(), authority);
        program->fDialogs = program->fOwnDialogs.get();
    }
    auto makeLogonUi = std::move(parts.MakeLogonUi);
    if (!makeLogonUi) {
        makeLogonUi = [](TUsers& users) -> std::unique_ptr<ILogonUi> {
            if (TScriptedAnswers* answers = TScriptedAnswers::Program())
                return std::make_unique<TAnswersLogonUi>(*answers, users, PrintLine);
            return std::make_unique<TLogonUi>(users);
        };
    }
    program->fWindow = std::make_unique<TFormZelcor>(*program->fDialogs, std::move(makeLogonUi), parts.ExecutablePath);
    if (parts.MakeSerialLine)
        program->fWindow->Model().SetSerialLineFactory(std::move(parts.MakeSerialLine));
    if (parts.Timers)
        program->fWindow->Model().SetTimers(parts.Timers);
    program->fDialogCanceller = std::make_unique<TDialogCanceller>(program->fCloseAsked);
    if (qApp)
        qApp->installEventFilter(program->fDialogCanceller.get());
    return program;
}

TProgram::~TProgram()
{
    if (fStarted)
        TZelcorApplication::SetGuarding(false);
    if (qApp && fDialogCanceller)
        qApp->removeEventFilter(fDialogCanceller.get());
    // The window goes before the dialogs it uses.
    fWindow.reset();
    fOwnDialogs.reset();
    // The copies of exchanged blocks still queued when the program ends are written first.
    TExchangeCopyWriter::Instance().Flush();
    TADXPanel::SetDeviceStoreFactory(nullptr);
    if (fOwnFiles)
        TADXFiles::Free();
}

bool TProgram::Start()
{
    fStarting = true;
    const bool started = !fCloseAsked && fWindow->FormCreate();
    fStarting = false;
    if (!started || fCloseAsked)
        return false;
    fStarted = true;
    // From here on an exception no command caught is shown in a box, and the program goes on.
    TZelcorApplication::SetGuarding(true);
    fWindow->show();
    return true;
}

void TProgram::CancelDialogs()
{
    // The popups first: a menu's own loop, deeper than the dialog's, then ends.
    TDialogCanceller::ClosePopups();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != fWindow.get() && window->isVisible() && window->isModal())
            TDialogCanceller::Cancel(window);
}

void TProgram::CloseWhenDialogsEnded(int delayMs)
{
    QTimer::singleShot(delayMs, fWindow.get(), [this] {
        // The window closes from the main event loop only, never from inside the command that
        // opened a dialog.
        if (QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget()) {
            CancelDialogs();
            CloseWhenDialogsEnded(20);
            return;
        }
        fWindow->close();
    });
}

void TProgram::Close()
{
    qCInfo(lcApp) << "Close asked";
    fCloseAsked = true;
    // Nobody may be there to answer: the exit asks nothing and ends.
    fWindow->CloseUnattended();
    CancelDialogs();
    // During the start-up the cancelled dialogs end it; Start then returns false.
    if (!fStarting)
        CloseWhenDialogsEnded(0);
}

} // namespace zel
