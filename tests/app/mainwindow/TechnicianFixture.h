#pragma once
// The program as a technician meets it: the main window started as the program starts it, shown
// offscreen, logged on, with the project "Plant" holding a KvrC ("PANEL1") and a TorB ("PANEL2").
// The tests work through what a technician uses: clicks on tree nodes and faceplate tabs and
// buttons, menu items, the pop-up menu; questions and messages go through the dialogs interface.
// The modal windows a click opens are caught, looked at and closed (CatchWindow).

#include "tests/ActiveWindow.h"
#include "tests/app/users/StartupFixture.h"

#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ProgramComposition.h"
#include "app/project/ProjectManager.h"
#include "app/project/ProjectTree.h"
#include "schemas/Users.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace zel::test {

class TechnicianFixture : public StartupFixture {
protected:
    void TearDown() override
    {
        Program.reset();
        StartupFixture::TearDown();
    }

    // The one place the tests start the program: its composition as main() builds it, with the
    // dialogs answered by the test, then its start (start-up, the log-on answered by the script,
    // the window shown and made active). The project manager opens or creates ProjectName.
    // show false: the start-up runs but the window is left before its first showing, as a
    // technician would meet it before the window manager activates it.
    TFormZelcor& StartProgram(const QString& logonScript = FirstRun(), bool show = true)
    {
        Program.reset();
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(logonScript);
        TProgramParts parts;
        parts.ExecutablePath = Home(Executable);
        parts.Dialogs = ProgramDialogs ? ProgramDialogs : &Dialogs;
        parts.MakeLogonUi = LogonFactory();
        Program = ComposeProgram(std::move(parts));
        TFormZelcor& w = Program->MainWindow();
        Window = &w;
        Dialogs.Authority = [&w] { return w.Model().CurrentAuthority(); };
        w.RunProjectManagerDialog = [this](TProjectManager& manager, TFormOperation operation) {
            ManagerRuns << operation;
            if (CreateProject && manager.NewProject().isEmpty())
                return false;
            return manager.OpenProject(ProjectName, QStringLiteral("01_00_00"));
        };
        w.AskProjectName = [this](const QString&) -> std::optional<QString> { return ProjectName; };
        w.resize(1100, 760);
        if (!show) {
            EXPECT_TRUE(w.FormCreate());
            return w;
        }
        EXPECT_TRUE(Program->Start());
        zel::test::MakeActiveWindow(&w);
        QCoreApplication::processEvents();
        return w;
    }

    // A first start that lands in the project manager, which creates "Plant"; then the two panels.
    TFormZelcor& StartWithPlant()
    {
        TFormZelcor& w = StartProgram();
        // The first administrator lands in the project manager (on the window's first activation).
        RunUntil([this] { return !ManagerRuns.isEmpty(); });
        EXPECT_TRUE(w.ProjectOpen());
        CreateProject = false;
        Tree().setCurrentItem(Tree().ProjectNode());
        EXPECT_EQ(w.mnuAddPanelClick(11), QStringLiteral("PANEL1")); // KvrC
        Tree().setCurrentItem(Tree().ProjectNode());
        EXPECT_EQ(w.mnuAddPanelClick(4), QStringLiteral("PANEL2")); // TorB
        QCoreApplication::processEvents();
        return w;
    }

    // Adds a user of that authority (password "Secret1") who may open "Plant".
    void AddUser(const char* name, TAuthority authority)
    {
        TUsers& users = *Window->Model().Users();
        ASSERT_TRUE(users.AddUser(authority));
        TPropUser* user = users.GetPropUser(users.NumUsers() - 1);
        user->SetUser_Name(QString::fromUtf8(name));
        user->SetPassword(QStringLiteral("Secret1"));
        users.AddUserProj(users.NumUsers() - 1, ProjectName);
        ASSERT_TRUE(users.SaveUser());
    }

    TProjectTree& Tree() const { return *Window->ProjectTree(); }

    // The node of that code under the panel node named panelName.
    QTreeWidgetItem* Node(const QString& panelName, int code) const
    {
        QTreeWidgetItem* found = nullptr;
        const auto visit = [&](auto&& self, QTreeWidgetItem* node, bool inPanel) -> void {
            const bool here = inPanel || (node->text(0) == panelName && TProjectTree::NodeCode(node) >= 3);
            if (here && !found && TProjectTree::NodeCode(node) == code)
                found = node;
            for (int i = 0; i < node->childCount(); ++i)
                self(self, node->child(i), here);
        };
        visit(visit, Tree().ProjectNode(), false);
        return found;
    }

    // A press and release of the left button at a point of the widget (its centre by default),
    // as the mouse gives them.
    static void LeftClick(QWidget* widget, QPoint at = QPoint(-1, -1))
    {
        if (at == QPoint(-1, -1))
            at = widget->rect().center();
        const QPointF global = widget->mapToGlobal(QPointF(at));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        QCoreApplication::processEvents();
    }

    // A left click on the node's text, as the mouse gives it.
    void Click(QTreeWidgetItem* node) const
    {
        ASSERT_NE(node, nullptr);
        Tree().scrollToItem(node);
        LeftClick(Tree().viewport(), Tree().visualItemRect(node).center());
    }

    // A right click on the node: the tree's pop-up menu.
    void RightClick(QTreeWidgetItem* node) const
    {
        ASSERT_NE(node, nullptr);
        Tree().scrollToItem(node);
        const QPoint at = Tree().visualItemRect(node).center();
        QWidget* viewport = Tree().viewport();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &menu);
        QCoreApplication::processEvents();
    }

    // Runs the action; the first modal window of class W (that wanted accepts) that opens
    // meanwhile is handed to look and closed; others (a progress box) are left to themselves.
    // False when none opened.
    template <class W>
    bool CatchWindow(const std::function<void()>& action, const std::function<void(W&)>& look = {},
                     const std::function<bool(W&)>& wanted = {})
    {
        bool seen = false;
        QElapsedTimer since;
        since.start();
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* window = dynamic_cast<W*>(modal);
            if (window && wanted && !wanted(*window))
                window = nullptr;
            if (window) {
                if (!seen && look)
                    look(*window);
                seen = true;
                if (auto* dialog = qobject_cast<QDialog*>(window))
                    dialog->reject();
                else
                    window->close();
            } else if (modal && since.elapsed() > 20000) {
                ADD_FAILURE() << "A window nobody expected stayed open: " << modal->windowTitle().toStdString();
                modal->close();
            }
        });
        poll.start();
        action();
        poll.stop();
        return seen;
    }

    // Lets the event loop run until done holds (at most 10 s).
    static bool RunUntil(const std::function<bool()>& done)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > 10000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    std::unique_ptr<TProgram> Program;
    TFormZelcor* Window = nullptr; // the program's main window
    // The dialogs the program runs with when set before it starts (its own boxes on screen, say);
    // null: Dialogs.
    IUserDialogs* ProgramDialogs = nullptr;
    QList<TFormOperation> ManagerRuns;
    QString ProjectName = QStringLiteral("Plant");
    // The executable's name, which chooses the channel.
    const char* Executable = "zelcor";
    bool CreateProject = true;
};

} // namespace zel::test
