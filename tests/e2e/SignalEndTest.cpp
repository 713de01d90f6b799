// The end a SIGTERM or SIGINT asks for (what main() does with one: TProgram::Close) in a version
// the program cannot write, with the program's own boxes on screen as a technician has them: the
// project, a region, a site or a panel on show with a row typed (Enter pressed or not), or the
// box of a failed save up. The program ends without a crash (nothing paints an object the end
// has freed), shows no box, tries the panels and then the project, says what it could not save
// (ExitError: main() prints it and ends with a failure status) and changes no file. With a popup
// open (a menu, a drop-down list, a calendar) the end is the same: the popup goes without a
// choice and what was typed is in the files.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"
#include "OnScreenBoxes.h"
#include "ProgramLevelLoop.h"
#include "tests/FolderBlocks.h"

#include "app/project/FormSaveAs.h"
#include "app/project/ProjectNodeCodes.h"
#include "core/ADXFiles.h"
#include "core/PropBanner.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"

#include <QClipboard>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace zel::test {
namespace {

enum class TNode { Project, Region, Site, Panel };

class SignalEndFixture : public InspectorFixture {
protected:
    void SetUp() override
    {
        InspectorFixture::SetUp();
        ProgramDialogs = &fBoxes;
    }
    void TearDown() override
    {
        Block.reset();
        InspectorFixture::TearDown();
    }

    static QString VersionFolder()
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    }

    // The node of the kind: the project's, a region and a site added to it, or PANEL2's banner.
    QTreeWidgetItem* NodeOf(TNode kind)
    {
        QTreeWidgetItem* project = Tree().ProjectNode();
        if (kind == TNode::Project)
            return project;
        if (kind == TNode::Panel)
            return Node(QStringLiteral("PANEL2"), 41);
        Open(project);
        Window->mnuAddRegionClick();
        QTreeWidgetItem* region = nullptr;
        for (int i = 0; i < project->childCount() && !region; ++i)
            if (TProjectTree::NodeCode(project->child(i)) == kRegionCode)
                region = project->child(i);
        if (!region || kind == TNode::Region)
            return region;
        Open(region);
        Window->mnuAddSiteClick();
        for (int i = 0; i < region->childCount(); ++i)
            if (TProjectTree::NodeCode(region->child(i)) == kSiteCode)
                return region->child(i);
        return nullptr;
    }

    // Runs what the program runs from its event loop (the level app.exec() gives it) until the
    // program has ended.
    bool RunAsTheProgramRuns(const std::function<void()>& first)
    {
        return RunAtTheProgramsLevel(first, [this] { return Window->Model().IsShutDown() && !Window->isVisible(); });
    }

    std::string Trace() const
    {
        return (QStringLiteral("\nshown: ") + Dialogs.Shown.join(QStringLiteral(" | ")) + QStringLiteral("\nexit error: ")
                + Window->ExitError())
            .toStdString();
    }

    std::optional<TReadOnlyFolder> Block;

private:
    TOnScreenBoxes fBoxes{Dialogs};
};

struct TShownCase {
    const char* Name;
    TNode Node;
    const char* Row;
    bool Enter;
};
void PrintTo(const TShownCase& c, std::ostream* os) { *os << c.Name; }

class SignalWithARowTyped : public SignalEndFixture, public ::testing::WithParamInterface<TShownCase> {};

TEST_P(SignalWithARowTyped, EndsWithoutABoxAndSaysWhatItCouldNotSave)
{
    const TShownCase& c = GetParam();
    StartWithPlant();
    QTreeWidgetItem* node = NodeOf(c.Node);
    ASSERT_NE(node, nullptr);
    Open(node);
    QWidget* editor = ClickValue(c.Row);
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr) << c.Row;
    Type(QStringLiteral("Gent") + (c.Enter ? QStringLiteral("\r") : QString()));
    Settle();
    // With a panel on show the project holds a change too: both are tried, in their order.
    if (c.Node == TNode::Panel)
        Window->Model().Project()->SetCity(QStringLiteral("Gent"));
    Dialogs.Shown.clear();
    Dialogs.Asked.clear();
    const auto before = FilesBelow(VersionFolder());
    Block.emplace(VersionFolder());
    if (!Block->IsValid())
        GTEST_SKIP() << "no read-only mount here";

    ASSERT_TRUE(RunAsTheProgramRuns([this] { Program->Close(); })) << Trace();

    EXPECT_EQ(Dialogs.Shown, QStringList()) << "no box" << Trace();
    ASSERT_TRUE(Window->ExitFailed()) << "what was typed could not be saved" << Trace();
    const QStringList lines = Window->ExitError().split(u'\n');
    const qsizetype project = lines.indexOf(QStringLiteral("Cannot save the project Plant"));
    EXPECT_GE(project, 0) << Trace();
    if (c.Node == TNode::Panel) {
        const qsizetype panel = lines.indexOf(QStringLiteral("Cannot save the open panel"));
        EXPECT_GE(panel, 0) << Trace();
        EXPECT_LT(panel, project) << "the panels first, then the project" << Trace();
    }
    Block.reset();
    EXPECT_TRUE(FilesBelow(VersionFolder()) == before) << "no file changed";
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, SignalWithARowTyped,
    ::testing::Values(TShownCase{"Project typed", TNode::Project, "City", false},
                      TShownCase{"Project entered", TNode::Project, "City", true},
                      TShownCase{"Region typed", TNode::Region, "City", false},
                      TShownCase{"Site entered", TNode::Site, "City", true},
                      TShownCase{"Site typed", TNode::Site, "City", false},
                      TShownCase{"Panel typed", TNode::Panel, "Line_1", false}),
    [](const auto& info) { return CaseName(info.param.Name); });

// The signal comes while the box of a failed save is up ("&Open..." with the project's City
// typed, in a version that cannot be written): the box goes, nothing else is asked or shown,
// and the program ends as above.
TEST_F(SignalEndFixture, WhileTheBoxOfAFailedSaveIsUp)
{
    StartWithPlant();
    Open(Tree().ProjectNode());
    ASSERT_NE(qobject_cast<QLineEdit*>(ClickValue("City")), nullptr);
    Type(QStringLiteral("Gent"));
    Dialogs.Shown.clear();
    Dialogs.Asked.clear();
    const auto before = FilesBelow(VersionFolder());
    Block.emplace(VersionFolder());
    if (!Block->IsValid())
        GTEST_SKIP() << "no read-only mount here";
    // The signal comes once the technician has the box in front of him.
    int boxes = 0;
    QPointer<QWidget> lastBox;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == lastBox)
            return;
        lastBox = box;
        if (++boxes == 1)
            Program->Close();
    });
    watch.start(20);
    int managerRuns = 0;
    Window->RunProjectManagerDialog = [&managerRuns](TProjectManager&, TFormOperation) { return ++managerRuns, false; };

    ASSERT_TRUE(RunAsTheProgramRuns([this] { Window->MenuAction(QStringLiteral("&Open..."))->trigger(); })) << Trace();

    EXPECT_EQ(boxes, 1) << "only the box that was up" << Trace();
    EXPECT_EQ(managerRuns, 0);
    EXPECT_EQ(Dialogs.Shown, QStringList()) << Trace();
    ASSERT_TRUE(Window->ExitFailed()) << Trace();
    EXPECT_TRUE(Window->ExitError().split(u'\n').contains(QStringLiteral("Cannot save the project Plant"))) << Trace();
    Block.reset();
    EXPECT_TRUE(FilesBelow(VersionFolder()) == before) << "no file changed";
}

// The popups a technician may have open when the signal comes, each opened through its widget.
enum class TPopup { RowMenu, SaveAsFieldMenu, MenuBarSubmenu, DropDownList, TreeMenu };

struct TPopupCase {
    const char* Name;
    TPopup Popup;
    TNode Node; // where the row is typed
    const char* Row;
};
void PrintTo(const TPopupCase& c, std::ostream* os) { *os << c.Name; }

class SignalWithAPopupOpen : public SignalEndFixture, public ::testing::WithParamInterface<TPopupCase> {
protected:
    // A right click on the field: its menu (one that runs its own loop returns from here only
    // when it closes).
    static void RightClick(QWidget* field)
    {
        const QPoint at = field->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
    }

    QMenu* TopMenu(const char* title) const
    {
        for (QAction* action : Window->menuBar()->actions())
            if (action->menu() && action->menu()->title() == QLatin1String(title))
                return action->menu();
        return nullptr;
    }

    // Opens the case's popup as the technician does; the signal comes once it is on screen.
    void OpenPopup()
    {
        switch (GetParam().Popup) {
        case TPopup::RowMenu:
            RightClick(Inspector().ActiveEditor());
            break;
        case TPopup::SaveAsFieldMenu:
            Window->MenuAction(QStringLiteral("Save &As"))->trigger();
            break;
        case TPopup::MenuBarSubmenu: {
            QMenuBar* bar = Window->menuBar();
            QMenu* configure = TopMenu("Configur&e");
            ASSERT_NE(configure, nullptr);
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(configure->menuAction()).center());
            QMenu* addPanel = nullptr;
            for (QAction* action : configure->actions())
                if (action->menu() && action->menu()->title() == QLatin1String("Add &Panel"))
                    addPanel = action->menu();
            ASSERT_NE(addPanel, nullptr);
            configure->setActiveAction(addPanel->menuAction());
            QTest::keyClick(configure, Qt::Key_Right);
            break;
        }
        case TPopup::DropDownList: {
            auto* list = qobject_cast<QComboBox*>(ClickValue("Country"));
            ASSERT_NE(list, nullptr);
            QTest::mouseClick(list, Qt::LeftButton);
            break;
        }
        case TPopup::TreeMenu:
            TechnicianFixture::RightClick(Tree().ProjectNode());
            break;
        }
    }

    // The popup is the case's own (a submenu over its menu, the list of a box, a field's menu).
    bool IsTheCasePopup(QWidget* popup) const
    {
        QWidget* parent = popup->parentWidget();
        switch (GetParam().Popup) {
        case TPopup::RowMenu: return qobject_cast<QMenu*>(popup) && parent && parent == Inspector().ActiveEditor();
        case TPopup::SaveAsFieldMenu: return qobject_cast<QMenu*>(popup) && parent && qobject_cast<TFormSaveAs*>(parent->window());
        case TPopup::MenuBarSubmenu:
            return qobject_cast<QMenu*>(popup) && static_cast<QMenu*>(popup)->title() == QLatin1String("Add &Panel");
        case TPopup::DropDownList: return qobject_cast<QComboBox*>(parent) != nullptr;
        case TPopup::TreeMenu: return popup == Window->TreePopupMenu();
        }
        return false;
    }

    // The file the typed row is saved to.
    static QString FileOfTheRow(TNode node)
    {
        return VersionFolder() + (node == TNode::Panel ? QStringLiteral("/PANEL2.XML") : QStringLiteral("/Project.XML"));
    }
};

TEST_P(SignalWithAPopupOpen, SavesWhatWasTypedAndEndsWithNothingShown)
{
    const TPopupCase& c = GetParam();
    StartWithPlant();
    Open(NodeOf(c.Node));
    ASSERT_NE(qobject_cast<QLineEdit*>(ClickValue(c.Row)), nullptr) << c.Row;
    Type(QStringLiteral("Gent"));
    // A Paste the menu would give is never chosen by the end.
    QGuiApplication::clipboard()->setText(QStringLiteral("Pasted"));
    Dialogs.Shown.clear();
    Dialogs.Asked.clear();
    const QStringList versions = QDir(VersionFolder() + QStringLiteral("/..")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    // The signal comes once the popup is on screen; a dialog on the way has its field's menu
    // opened first.
    bool signalled = false;
    bool fieldMenuAsked = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (signalled)
            return;
        if (QWidget* popup = QApplication::activePopupWidget(); popup && popup->isVisible() && IsTheCasePopup(popup)) {
            signalled = true;
            Program->Close();
        } else if (auto* dialog = qobject_cast<TFormSaveAs*>(QApplication::activeModalWidget()); dialog && !fieldMenuAsked) {
            fieldMenuAsked = true;
            QTimer::singleShot(0, dialog->edProject, [field = dialog->edProject] { RightClick(field); });
        }
    });
    watch.start(20);

    ASSERT_TRUE(RunAsTheProgramRuns([this] { OpenPopup(); })) << Trace();

    EXPECT_TRUE(signalled) << "the popup showed";
    EXPECT_EQ(Dialogs.Shown, QStringList()) << "no box" << Trace();
    EXPECT_EQ(Dialogs.Asked, QStringList()) << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << "the program ends with success" << Trace();
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << QString::fromUtf8(window->metaObject()->className()) + u' ' + window->objectName();
    EXPECT_EQ(shown, QStringList()) << "nothing is left on screen";
    const QByteArray saved = FileBytes(FileOfTheRow(c.Node));
    EXPECT_TRUE(saved.contains("Gent")) << "what was typed is in " << FileOfTheRow(c.Node).toStdString();
    EXPECT_FALSE(saved.contains("Pasted")) << "the menu's Paste was not chosen";
    EXPECT_EQ(QDir(VersionFolder() + QStringLiteral("/..")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), versions)
        << "no version made";
}

INSTANTIATE_TEST_SUITE_P(
    Popups, SignalWithAPopupOpen,
    ::testing::Values(TPopupCase{"Project row menu", TPopup::RowMenu, TNode::Project, "City"},
                      TPopupCase{"Panel row menu", TPopup::RowMenu, TNode::Panel, "Line_1"},
                      TPopupCase{"Save As field menu", TPopup::SaveAsFieldMenu, TNode::Project, "City"},
                      TPopupCase{"Menu bar submenu", TPopup::MenuBarSubmenu, TNode::Project, "City"},
                      TPopupCase{"Drop down list", TPopup::DropDownList, TNode::Project, "City"},
                      TPopupCase{"Tree menu", TPopup::TreeMenu, TNode::Project, "City"}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
