#pragma once
// The program as a technician meets it, for the end-to-end tests and the benchmarks alike: built
// and started as main() does it (ComposeProgram, through ComposeProgramUnderTest) with the main
// window shown offscreen, the first administrator added and logged on through the scripted log-on
// answers, and the new project "Plant" opened in the project manager the program opens after the
// first log-on. Message boxes and questions come to the dialogs interface, which records them and
// answers by the question's text; modal windows that are not message boxes (report previews,
// filter dialogs) are recorded and closed as a technician would. Nothing here depends on the test
// framework: the fixtures check what it reports.

#include "app/users/AnswersLogonUi.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ProgramComposition.h"
#include "app/project/ProjectManager.h"
#include "app/project/ProjectTree.h"
#include "app/dialogs/ScriptedAnswers.h"
#include "comm/session/CommStatusModel.h"
#include "comm/transport/LinkTransport.h"
#include "comm/transport/TimerSource.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/UserDialogs.h"
#include "panels/PanelBase.h"
#include "tests/TestDialogs.h"
#include "tests/support/ExchangeProgress.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace zel::test {

// Watches for modal windows while it lives: each one is recorded once (its window title, else its
// class name) and handed to Handle until that says it is done with it (no Handle: at once); it
// is then closed as its OK button would (a dialog accepted, another window closed).
class TModalWatcher {
public:
    TModalWatcher()
    {
        fTimer.setInterval(20);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Poll(); });
        fTimer.start();
    }
    std::function<bool(QWidget& modal)> Handle;
    QStringList Seen;

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || fBusy)
            return;
        fBusy = true;
        if (modal != fLast) {
            fLast = modal;
            fSince.start();
            const QString title = modal->windowTitle();
            Seen << (title.isEmpty() ? QString::fromLatin1(modal->metaObject()->className()) : title);
        }
        // A window the test never finishes with is closed after a while, so the run goes on.
        const bool overdue = fSince.elapsed() > MaxOpenMs;
        if (overdue)
            Seen << QStringLiteral("(closed after %1 ms)").arg(MaxOpenMs);
        if (overdue || !Handle || Handle(*modal)) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->accept();
            else
                modal->close();
        }
        fBusy = false;
    }
    static constexpr int MaxOpenMs = 30000;
    QTimer fTimer;
    QElapsedTimer fSince;
    QPointer<QWidget> fLast;
    bool fBusy = false;
};

// The program built as main() builds it (ComposeProgram), not yet started: the technician's
// dialogs and log-on answers and, where a pseudo-terminal stands in for a modem, its lines.
inline std::unique_ptr<TProgram> ComposeProgramUnderTest(IUserDialogs& dialogs, TFormZelcor::TLogonUiFactory makeLogonUi,
                                                         const QString& executable,
                                                         std::function<std::unique_ptr<ISerialLine>()> makeSerialLine,
                                                         ITimerSource* timers = nullptr)
{
    TProgramParts parts;
    parts.Timers = timers;
    parts.ExecutablePath = executable;
    parts.Dialogs = &dialogs;
    parts.MakeLogonUi = std::move(makeLogonUi);
    parts.MakeSerialLine = std::move(makeSerialLine);
    return ComposeProgram(std::move(parts));
}

// Runs the event loop until done holds; false once timeoutMs passed with no step of an exchange
// with a simulated panel, or ten times that in all (TExchangeDeadline).
inline bool RunUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    TExchangeDeadline deadline(timeoutMs);
    while (!done()) {
        if (deadline.HasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets what is already queued run.
inline void Settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The item of that caption in the menu or one of its submenus.
inline QAction* FindAction(QMenu& menu, const QString& caption)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == caption)
            return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = FindAction(*sub, caption))
                return found;
    }
    return nullptr;
}

class TProgramUnderTest {
public:
    TProgramUnderTest()
    {
        // A question is answered by the first rule whose text it contains, else No.
        Dialogs.Reply = [this](const QString& question) {
            for (const auto& [part, yes] : fAnswers)
                if (question.contains(part))
                    return yes;
            return false;
        };
    }

    // Starts the program from the program folder under the executable name (it chooses the
    // channel), adds the first administrator, logs on and opens the new project "Plant"; on
    // failure says why.
    bool StartProgram(const QString& home, const char* executable, QString& error)
    {
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(QStringLiteral("NewUser|User=admin\nNewUser|Password=Secret1\n"));
        auto logon = [this](TUsers& users) -> std::unique_ptr<ILogonUi> {
            return std::make_unique<TAnswersLogonUi>(*Answers, users, [this](const QString& line) { LogonMessages << line; });
        };
        Program = ComposeProgramUnderTest(ProgramDialogs ? *ProgramDialogs : Dialogs, logon,
                                          home + QLatin1Char('/') + QString::fromUtf8(executable), MakeSerialLine,
                                          Timers);
        Window = &Program->MainWindow();
        TFormZelcor& w = *Window;
        w.RunProjectManagerDialog = [this](TProjectManager& manager, TFormOperation) {
            ++ProjectManagerRuns;
            if (CancelProjectManager)
                return false;
            return !manager.NewProject().isEmpty() && manager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
        };
        w.AskProjectName = [](const QString&) -> std::optional<QString> { return QStringLiteral("Plant"); };
        if (!Program->Start()) {
            error = QStringLiteral("log-on failed: ") + LogonMessages.join(QLatin1Char('\n'));
            return false;
        }
        w.resize(1100, 760);
        // After the first administrator the program opens the project manager by itself.
        if (CancelProjectManager) {
            if (!RunUntil([this] { return ProjectManagerRuns > 0; })) {
                error = QStringLiteral("the project manager did not open");
                return false;
            }
        } else if (!RunUntil([&w] { return w.ProjectOpen(); })) {
            error = QStringLiteral("no project opened: ") + Dialogs.Shown.join(QLatin1Char('|'));
            return false;
        }
        Settle();
        ClearDialogs();
        return true;
    }

    // Closes the program.
    void CloseProgram()
    {
        Window = nullptr;
        Program.reset();
        TADXFiles::Free();
    }

    // Clicks a menu item (visible and enabled, as a technician sees it) of the menu of that
    // caption or object name; on failure says why.
    QString TriggerMenuItem(const char* menu, const char* item)
    {
        QAction* action = nullptr;
        const QString error = OpenMenuAt(menu, item, action);
        if (error.isEmpty())
            action->trigger();
        return error;
    }
    // Opens the menu of that caption or object name as the technician does (from the menu bar,
    // which opens nothing for a hidden or disabled menu) and finds the item, visible and
    // enabled; on failure says why.
    QString OpenMenuAt(const char* menu, const char* item, QAction*& action)
    {
        QMenu* m = Window->MenuByCaption(QString::fromUtf8(menu));
        if (!m)
            m = Window->findChild<QMenu*>(QString::fromUtf8(menu));
        if (!m)
            return QStringLiteral("no menu ") + QString::fromUtf8(menu);
        if (!m->isEnabled() || !m->menuAction()->isVisible() || !m->menuAction()->isEnabled())
            return QStringLiteral("the menu ") + QString::fromUtf8(menu) + QStringLiteral(" does not open");
        // The menu opens: it shows the items of the moment.
        Q_EMIT m->aboutToShow();
        action = FindAction(*m, LocalizeText(QString::fromUtf8(item)));
        if (!action)
            return QStringLiteral("no item ") + QString::fromUtf8(item);
        if (!action->isVisible() || !action->isEnabled())
            return QString::fromUtf8(item) + QStringLiteral(" is hidden or disabled");
        return QString();
    }

    // Adds a panel of the "Add Panel" item of that caption to the project (its node selected
    // first) and returns the new panel's name.
    QString AddPanel(const char* caption)
    {
        TProjectTree& tree = *Window->ProjectTree();
        tree.setCurrentItem(tree.ProjectNode());
        QMenu* add = Window->MenuByCaption(QStringLiteral("Add &Panel"));
        QAction* item = add ? FindAction(*add, QString::fromUtf8(caption)) : nullptr;
        if (!item || !item->isVisible())
            return QString();
        item->trigger();
        return Window->Model().Panel() ? Window->Model().Panel()->GetPanelName() : QString();
    }

    // The lines of the communication status log, shown or not (none once the program has closed).
    QStringList StatusLines() const
    {
        return Window->Model().HasStatusWindow() ? Window->Model().StatusWindow().LineTexts() : QStringList();
    }
    // The communication status window while it is on screen, else null.
    static QWidget* StatusWindowShown()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("CommStatusForm") && window->isVisible())
                return window;
        return nullptr;
    }
    // The lines the communication status window shows; none while it is not on screen.
    static QStringList StatusWindowLines()
    {
        QWidget* window = StatusWindowShown();
        auto* log = window ? window->findChild<QTextEdit*>() : nullptr;
        return log ? log->toPlainText().split(QLatin1Char('\n')) : QStringList();
    }
    // Clicks the button of that caption in the communication status window on screen; false
    // when the window or an enabled button is not there.
    static bool ClickStatusWindowButton(const QString& caption)
    {
        QWidget* window = StatusWindowShown();
        if (!window)
            return false;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == caption && button->isVisible() && button->isEnabled()) {
                button->click();
                return true;
            }
        return false;
    }
    QString ProjectFolder() const
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    }

    // Answers the questions that contain the text.
    void Answer(const QString& containing, bool yes) { fAnswers[containing] = yes; }
    void ClearDialogs()
    {
        Dialogs.Shown.clear();
        Dialogs.ShownKinds.clear();
        Dialogs.Asked.clear();
    }

    // The technician cancels the project manager the program opens after the first log-on:
    // the program runs with no project open.
    bool CancelProjectManager = false;
    int ProjectManagerRuns = 0;
    // Every message box shown and question asked (the technician is the administrator).
    TRecordingDialogs Dialogs;
    // The dialogs the program runs with when set before it starts (the program's own boxes on
    // screen, say); null: Dialogs.
    IUserDialogs* ProgramDialogs = nullptr;
    TModalWatcher Modals;
    std::unique_ptr<TScriptedAnswers> Answers;
    QStringList LogonMessages;
    // The serial lines the program opens; empty: the machine's.
    std::function<std::unique_ptr<ISerialLine>()> MakeSerialLine;
    // The clock of the links' time-outs and the session's timers; null: Qt's timers.
    ITimerSource* Timers = nullptr;
    std::unique_ptr<TProgram> Program;
    TFormZelcor* Window = nullptr;

private:
    std::map<QString, bool> fAnswers;
};

} // namespace zel::test
