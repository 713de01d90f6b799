// The main window's property inspector: the tree's calls reach the docked inspector, a cleared
// multi-edit set grows again, read-only users get no editors, the help window docks under the
// tree and floats back from its caption bar, a torn-off help window comes back with the
// inspector, and the program's notification window is filled
// from the object inspected.
#include "tests/app/users/StartupFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/mainwindow/PostedMessages.h"
#include "core/FolderRoutines.h"
#include "core/PropADXZone.h"
#include "panels/PropProject.h"
#include "schemas/DocumentWriters.h"
#include "schemas/SmallDocumentTemplates.h"
#include "editors/notifications/FormEventNotification.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/widgets/KVRColorStringGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolButton>

namespace zel::test {
namespace {

// Runs the logged-on main window with three zones to inspect. The tests call the IObjectInspector
// interface, as the tree does, and read the outcome from the TFormObjectInspector behind it, its
// dock, the help window and the notification window. Show picks the object and Reveal brings the
// dock into view; the flag of Show tells whether the object stands alone or joins those already
// inspected, and the notification window follows that number. The zones belong to fOwner and
// outlive the window, which TearDown destroys first.
class MainWindowInspector : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // A start page of the embedded help, so the help pane shows a page and not its absence.
        ASSERT_TRUE(QDir().mkpath(Home("EN_US_ADX_CU_EMBED/Embedded_Topics")));
        WriteTextFile(Home("EN_US_ADX_CU_EMBED/Embedded_Topics/Start.HTM"),
                      QStringLiteral("<html><body><h3>Zelcor</h3><p>Open a project or create a new one. "
                                     "Select an item in the project tree to see its properties.</p></body></html>"));
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(FirstRun());
        Window = std::make_unique<TFormZelcor>(Dialogs, LogonFactory(), Home("Wyd-CU"));
        // The first administrator lands in the project manager: cancelled here.
        Window->RunProjectManagerDialog = [](TProjectManager&, TFormOperation) { return false; };
        // The replacement above has to be in place before this call, because the project manager
        // comes up during it and would otherwise wait for a user.
        ASSERT_TRUE(Window->FormCreate());
        // A fixed size keeps the snapshots comparable and leaves room for the dock areas on both
        // sides.
        Window->resize(1024, 700);
        Window->show();
        for (int i = 0; i < 3; ++i) {
            auto* zone = CreateProp<TPropADXZone>(&fOwner);
            // The object name and the zone name differ on purpose of the checks: the first zone is
            // Zone_1 with the name Lobby 1, and the selector is expected to show it as "Zone 1".
            zone->setObjectName(QStringLiteral("Zone_%1").arg(i + 1));
            zone->SetZoneName(QStringLiteral("Lobby %1").arg(i + 1));
            zone->ZoneNum = i + 1;
            // Gives each zone a list of its own, which the notification tests need to be
            // non-empty.
            zone->CreateDefaultNotifications();
            Zones << zone;
        }
    }
    void TearDown() override
    {
        Window.reset();
        StartupFixture::TearDown();
    }

    TFormObjectInspector& Inspector() { return *Window->ObjectInspector(); }
    // Finds a row by its property name, so the tests do not depend on the order of the rows.
    // Returns -1 when the object has no such property.
    int RowOf(const QString& name)
    {
        for (int row = 0; row < Inspector().Rows().RowCount(); ++row)
            if (Inspector().Rows().PropName(row) == name)
                return row;
        return -1;
    }
    QDockWidget* InspectorDock() const { return Window->findChild<QDockWidget*>(QStringLiteral("dockInspector")); }

    std::unique_ptr<TFormZelcor> Window;
    // Parent of the zones: it deletes those still alive when the fixture itself is destroyed. A
    // zone deleted earlier by a test leaves its parent by itself, so it is not deleted twice.
    QObject fOwner;
    // Plain pointers without ownership. A test that deletes a zone must also take it out of this
    // list.
    QList<TPropADXZone*> Zones;
};

TEST_F(MainWindowInspector, TheTreesCallsReachTheDockedInspector)
{
    IObjectInspector& inspector = Window->InspectorInterface();
    ASSERT_EQ(dynamic_cast<TRecordingInspector*>(&inspector), nullptr) << "the real inspector answers";
    ASSERT_NE(InspectorDock(), nullptr);
    EXPECT_EQ(Window->dockWidgetArea(InspectorDock()), Qt::RightDockWidgetArea);

    // With false the object is shown alone; with true it joins the set already inspected.
    EXPECT_TRUE(inspector.Show(Zones[0], false));
    inspector.Reveal();
    EXPECT_TRUE(inspector.HasObject());
    EXPECT_TRUE(InspectorDock()->isVisible());
    EXPECT_EQ(Inspector().Selector()->currentText(), QStringLiteral("Zone 1"));

    inspector.Hide();
    EXPECT_FALSE(InspectorDock()->isVisible());
    // The hook is checked for being set before it is called, since an empty one cannot answer.
    EXPECT_TRUE(Window->Model().Inspector.IsVisible && !Window->Model().Inspector.IsVisible());

    // The tree clears the inspector before every node; a faceplate's multi-selection goes on
    // growing, and an object freed meanwhile is left out.
    inspector.Clear();
    EXPECT_FALSE(inspector.HasObject());
    // Clear emptied the view but not the set: this adds Zone 2 to the Zone 1 shown before it.
    EXPECT_TRUE(inspector.Show(Zones[1], true));
    inspector.Clear();
    delete Zones.takeAt(1);
    // takeAt moved Zone 3 to index 1, so this adds Zone 3. The set held Zones 1 and 2, loses the
    // freed Zone 2 and gains Zone 3, which leaves the 2 expected below.
    EXPECT_TRUE(inspector.Show(Zones[1], true));
    EXPECT_EQ(Inspector().Selector()->count(), 2);
    // It has no parent, so the unique_ptr is its only owner.
    std::unique_ptr<TPropADXNotifications> other(CreateProp<TPropADXNotifications>(nullptr));
    other->setObjectName(QStringLiteral("Point"));
    EXPECT_FALSE(inspector.Show(other.get(), true)) << "an object of another kind is refused";
    // The refusal must leave the set as it was, with Zones 1 and 3.
    EXPECT_EQ(Inspector().Rows().Props().size(), 2);

    EXPECT_TRUE(inspector.Show(Zones[0], false));
    EXPECT_EQ(Inspector().Selector()->count(), 1) << "showing alone ends the multi-selection";
}

TEST_F(MainWindowInspector, ReadOnlyObjectsGetNoEditor)
{
    IObjectInspector& inspector = Window->InspectorInterface();
    inspector.Show(Zones[0], false);
    int editable = 0;
    // Looks for the first row that offers an editor, so that one is open when SetReadOnly is
    // called.
    while (editable < Inspector().Rows().RowCount() && Inspector().Rows().EditorFor(editable) == TInspectorEditor::None)
        ++editable;
    Inspector().SelectRow(editable);
    ASSERT_NE(Inspector().ActiveEditor(), nullptr);
    inspector.SetReadOnly();
    // The editor already open has to go at once, not at the next change of row.
    EXPECT_EQ(Inspector().ActiveEditor(), nullptr);
    for (int row = 0; row < Inspector().Rows().RowCount(); ++row) {
        // Selecting a row is what opens its editor, so each row is selected in turn to show that
        // none does so any more.
        Inspector().SelectRow(row);
        EXPECT_EQ(Inspector().ActiveEditor(), nullptr) << Inspector().Rows().PropName(row).toStdString();
    }

}

TEST_F(MainWindowInspector, DockedInspectorWithHelpAndAMultiSelection)
{
    IObjectInspector& inspector = Window->InspectorInterface();
    EXPECT_FALSE(InspectorDock()->isVisible()) << "nothing to inspect yet";
    inspector.Show(Zones[0], false);
    inspector.Reveal();
    // Lets the pending layout and paint events run, so the snapshot shows the dock at its final
    // size.
    QCoreApplication::processEvents();
    // Selected so that the snapshot includes a row with its editor open.
    Inspector().SelectRow(RowOf(QStringLiteral("ZoneName")));
    ASSERT_NE(Inspector().ActiveEditor(), nullptr);
    Window->ShowHelp(QStringLiteral("Start"));
    EXPECT_TRUE(Inspector().HelpWindow()->Browser()->toPlainText().contains(QStringLiteral("Open a project")));
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("MainWindowInspector")).isEmpty());

    inspector.Show(Zones[1], true);
    inspector.Show(Zones[2], true);
    QCoreApplication::processEvents();
    // Zone 1 was shown alone and two more zones joined it, hence 3.
    EXPECT_EQ(Inspector().Selector()->count(), 3);
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("MainWindowInspectorMultiSelection")).isEmpty());
}

TEST_F(MainWindowInspector, HelpDocksUnderTheTreeAndItsCaptionBarFloatsItBack)
{
    // The help docks inside the pane of the project tree, so that pane has to be on show first.
    Window->ShowProjectView();
    Window->InspectorInterface().Reveal();
    Window->ShowHelp(QStringLiteral("Start"));
    TFormWebHelp* help = Inspector().HelpWindow();
    // A click on the header tears the help off the inspector and makes it a window of its own.
    Inspector().HelpHeader()->click();
    ASSERT_FALSE(help->Docked());
    ASSERT_TRUE(help->isWindow());

    // Dropped over the left of the main window, away from the inspector.
    const QRect dropped(Window->mapToGlobal(QPoint(20, 200)), QSize(220, 180));
    // The place of the window decides where it docks. The point is 20 pixels inside the left edge
    // of the main window, while the inspector sits in the right dock area.
    help->setGeometry(dropped);
    bool docked = false;
    // Calls the handler directly, in place of a drag with the mouse. The flag is an output: it
    // starts false and is set when the main window takes the help in.
    help->OnDock(help, docked);
    EXPECT_TRUE(docked);
    EXPECT_TRUE(help->Docked());
    EXPECT_FALSE(help->isWindow());
    EXPECT_TRUE(Window->HelpDock()->isVisible());
    QWidget* viewer = Window->findChild<QWidget*>(QStringLiteral("pnlProjViewer"));
    ASSERT_NE(viewer, nullptr);
    // Visibility alone would not tell where the help went; this checks that it lies within the
    // pane of the tree.
    EXPECT_TRUE(viewer->isAncestorOf(Window->HelpDock()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(SnapshotWidget(*Window, QStringLiteral("MainWindowHelpUnderTheTree")).isEmpty());

    // The way back: the caption bar undocks the help, and it should return to the rectangle it had
    // before it was docked.
    static_cast<QToolButton*>(Window->HelpCaptionBar())->click();
    EXPECT_TRUE(help->isWindow());
    EXPECT_FALSE(help->Docked());
    EXPECT_FALSE(Window->HelpDock()->isVisible());
    EXPECT_EQ(help->geometry().left(), dropped.left()) << "it floats where it was docked from";
    EXPECT_EQ(help->geometry().width(), dropped.width());
    EXPECT_EQ(help->LastHelpTopic(), Inspector().HelpWindow()->LastHelpTopic());
}

TEST_F(MainWindowInspector, TornOffHelpComesBackWithTheInspectorAndAfterAReport)
{
    Window->ShowProjectView();
    IObjectInspector& inspector = Window->InspectorInterface();
    inspector.Show(Zones[0], false);
    inspector.Reveal();
    Window->ShowHelp(QStringLiteral("Start"));
    TFormWebHelp* help = Inspector().HelpWindow();
    Inspector().HelpHeader()->click();
    ASSERT_TRUE(help->isWindow());
    ASSERT_TRUE(help->isVisible());

    // A report preview or a transfer hides the tool windows and gives them back.
    Window->Model().HideToolWindows();
    EXPECT_FALSE(help->isVisible());
    // Restoring must bring back a help window that was torn off, not only one inside the
    // inspector.
    Window->Model().RestoreToolWindows();
    EXPECT_TRUE(help->isVisible());

    // A node with nothing to inspect hides the inspector; the next object shows both again.
    inspector.Hide();
    // The help floats on its own here, so it does not vanish merely because the dock around it
    // does.
    EXPECT_FALSE(help->isVisible());
    inspector.Show(Zones[1], false);
    inspector.Reveal();
    EXPECT_TRUE(help->isVisible());
    // It comes back floating; being hidden with the inspector does not dock it again.
    EXPECT_FALSE(help->Docked());
}

TEST_F(MainWindowInspector, AnOpenAddressablePanelLendsItsPortsAndItsRenameToTheInspector)
{
    TADXFiles& files = TADXFiles::Instance();
    ASSERT_TRUE(files.CreateNewProjFolder(QStringLiteral("Alpha"), QStringLiteral("1")));
    const QString projectFile = files.GetProjectFileName(QStringLiteral("Alpha"), QStringLiteral("1"));
    // The order matters: the folder comes first, then the project file from its template, and only
    // then can OpenProject read it and NewPanel add a panel to it.
    WriteDocumentIfMissing(projectFile, GetProjectTemplate(QStringLiteral("Alpha"), QStringLiteral("1")));
    TPropProject& project = *Window->Model().Project();
    ASSERT_TRUE(project.OpenProject(projectFile));
    project.SetFolder(files.GetProjectVersionPath(QStringLiteral("Alpha"), QStringLiteral("1")));
    ASSERT_TRUE(project.NewPanel(TPanelType::SarnA, QStringLiteral("Lab")));
    // Without an open panel there is nobody to ask for ports, so the callback is still empty.
    // DisplayPanel fills it.
    EXPECT_FALSE(Inspector().Rows().ADXPanelPorts.PanelPort);
    ASSERT_TRUE(Window->DisplayPanel(TPanelType::SarnA, QStringLiteral("Lab"), TPanelPosition{0, 0, 1}));

    const TInspectorRows::TPanelPorts& ports = Inspector().Rows().ADXPanelPorts;
    // Both callbacks must be set before the lines below call them.
    ASSERT_TRUE(ports.PanelPort && ports.AccountPort);
    EXPECT_GE(ports.PanelPort(), 0);
    EXPECT_GE(ports.AccountPort(1), 0);
    EXPECT_EQ(ports.AccountPort(99), -1) << "an account the panel lacks has no port and throws nothing";
    // The hook for the rename is set along with the ports; only its presence is checked here.
    EXPECT_TRUE(bool(Inspector().OnExitName));
}

// Adds nothing to the fixture; it gives the notification test a suite name of its own with the
// same set-up.
class MainWindowNotifications : public MainWindowInspector {};

TEST_F(MainWindowNotifications, TheWindowShowsTheInspectedObjectsNotificationsAboveTheStatusBar)
{
    IObjectInspector& inspector = Window->InspectorInterface();
    inspector.Show(Zones[0], false);
    const int count = int(Zones[0]->Event_Notifications().size());
    ASSERT_GT(count, 0);
    Window->ShowEventNotifications(Zones[0]->Event_Notifications(), QStringLiteral("Zone_"));
    TFormEventNotification* grid = Window->EventNotificationWindow();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->HelpPrefix, QStringLiteral("Zone_"));
    // The grid has one row more than there are notifications.
    EXPECT_EQ(grid->Grid()->rowCount(), count + 1);
    // The left edge of the central widget, in screen coordinates, because the notification window
    // is placed on the screen and not inside the main window.
    const QPoint clientLeft = Window->mapToGlobal(QPoint(Window->centralWidget()->x(), 0));
    EXPECT_EQ(grid->frameGeometry().left(), clientLeft.x());
    EXPECT_LE(grid->frameGeometry().bottom(), Window->mapToGlobal(Window->statusBar()->geometry().topLeft()).y());

    // One object inspected: the window starts again; several: each object's list joins.
    Window->ShowEventNotifications(Zones[0]->Event_Notifications(), QStringLiteral("Zone_"));
    // Showing the same list again does not add it a second time: with one object inspected the
    // window starts over.
    EXPECT_EQ(grid->Core().ListCount(), 1);
    inspector.Show(Zones[1], true);
    Window->ShowEventNotifications(Zones[1]->Event_Notifications(), QStringLiteral("Zone_"));
    // Two objects are inspected now, so the second list joins the first: 1 + 1.
    EXPECT_EQ(grid->Core().ListCount(), 2);

    EXPECT_FALSE(SnapshotWidget(*grid, QStringLiteral("MainWindowEventNotifications")).isEmpty());

    // A list whose object is freed meanwhile (its panel closed) is never drawn again.
    auto* gone = CreateProp<TPropADXZone>(nullptr);
    gone->setObjectName(QStringLiteral("Zone_9"));
    gone->CreateDefaultNotifications();
    Window->ShowEventNotifications(gone->Event_Notifications(), QStringLiteral("Zone_"));
    EXPECT_EQ(grid->Core().ListCount(), 3);
    delete gone;
    Window->ShowEventNotifications(Zones[1]->Event_Notifications(), QStringLiteral("Zone_"));
    // The window starts over with the one list just given. If it had dropped only the freed list,
    // at least the two earlier ones would still be counted.
    EXPECT_EQ(grid->Core().ListCount(), 1);

    // The pair that hides and restores the help window covers the notification window as well.
    Window->Model().HideToolWindows();
    EXPECT_FALSE(grid->isVisible());
    Window->Model().RestoreToolWindows();
    EXPECT_TRUE(grid->isVisible());
}

TEST_F(MainWindowInspector, HelpTopicsOnF1OpensTheContentsPageInTheViewer)
{
    // This is a different folder from the embedded one filled in SetUp: the viewer's contents page
    // is read from here.
    ASSERT_TRUE(QDir().mkpath(Home("EN_US_ADX_CU/Help_topics")));
    WriteTextFile(Home("EN_US_ADX_CU/Help_topics/Contents.htm"),
                  QStringLiteral("<html><body><h3>Help Topics</h3></body></html>"));
    QAction* item = Window->MenuAction(QStringLiteral("Help Topics"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F1));
    item->trigger();
    QTextBrowser* viewer = nullptr;
    // The viewer is searched for among the top-level widgets, where a browser embedded in another
    // window does not appear. Hidden ones are passed over, as they may be left from before.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* browser = qobject_cast<QTextBrowser*>(top); browser && browser->isVisible())
            viewer = browser;
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("Help Topics"))) << viewer->toPlainText().toStdString();
    // Closed here, so that no visible viewer stays behind for a later search of the top-level
    // widgets to find.
    viewer->close();
}

} // namespace
} // namespace zel::test
