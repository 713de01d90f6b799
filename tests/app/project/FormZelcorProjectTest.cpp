// The main window with a project: the first administrator's landing in the project manager, new
// and open projects in the tree, Save As and its versions, templates, adding regions, sites and
// panels, and closing. The dialogs are the real ones, filled and accepted by the test.

#include "tests/ActiveWindow.h"
#include "tests/app/users/StartupFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/ADXPages.h"
#include "app/faceplates/ALed.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/faceplates/FaciaLeds.h"
#include "app/project/FormSaveAs.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/project/NodeMenuRules.h"
#include "app/mainwindow/ObjectInspector.h"
#include "app/project/ProjectNodeCodes.h"
#include "app/project/ProjectTree.h"
#include "comm/session/ADXSessionManager.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/PropADXPanel.h"
#include "core/ProgramValues.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/StatusBlock.h"
#include "diagnostics/UploadDispatch.h"
#include "panels/ADXPanel.h"
#include "panels/PanelBase.h"
#include "panels/PropProject.h"
#include "schemas/Users.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include "editors/widgets/KVRSpinEdit.h"

namespace zel::test {
namespace {

QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProjectWindow : public StartupFixture {
protected:
    void TearDown() override
    {
        Window.reset();
        StartupFixture::TearDown();
    }

    // A window of the executable, logged on as the first administrator, whose dialogs answer
    // from the test: the project manager creates (or opens) ProjectName.
    TFormZelcor& Start(const char* executable = "zelcor")
    {
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(FirstRun());
        Window = std::make_unique<TFormZelcor>(Dialogs, LogonFactory(), Home(executable));
        TFormZelcor& w = *Window;
        w.RunProjectManagerDialog = [this](TProjectManager& manager, TFormOperation operation) {
            Operations << operation;
            if (Create && manager.NewProject().isEmpty())
                return false;
            return !ProjectName.isEmpty() && manager.OpenProject(ProjectName, Version);
        };
        w.AskProjectName = [this](const QString&) -> std::optional<QString> { return ProjectName; };
        w.RunTemplateDialog = [this](TOperation) -> std::optional<QString> { return TemplateName; };
        EXPECT_TRUE(w.FormCreate());
        return w;
    }

    TFormZelcor& StartWithNewProject(const char* executable = "zelcor")
    {
        TFormZelcor& w = Start(executable);
        w.mnuManageProjectClick();
        EXPECT_TRUE(w.ProjectOpen());
        return w;
    }

    TProjectTree& Tree() { return *Window->ProjectTree(); }
    TPropProject& Project() { return *Window->Model().Project(); }
    QString VersionFolder() const { return TADXFiles::Instance().GetProjectVersionPath(ProjectName, Version); }
    void Select(QTreeWidgetItem* node)
    {
        ASSERT_NE(node, nullptr);
        Tree().clearSelection();
        Tree().setCurrentItem(node);
    }
    QStringList Children(QTreeWidgetItem* node) const
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out << node->child(i)->text(0) + QLatin1Char('/') + QString::number(TProjectTree::NodeCode(node->child(i)));
        return out;
    }

    std::unique_ptr<TFormZelcor> Window;
    QList<TFormOperation> Operations;
    QString ProjectName = QStringLiteral("Plant");
    QString Version = QStringLiteral("01_00_00");
    QString TemplateName;
    bool Create = true;
};

TEST_F(ProjectWindow, FirstAdministratorLandsInTheProjectManager)
{
    TFormZelcor& w = Start();
    Create = false;
    ProjectName.clear();
    w.show();
    zel::test::MakeActiveWindow(&w);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(Operations, QList<TFormOperation>{TFormOperation::foAll});
    EXPECT_FALSE(w.ProjectOpen());
}

TEST_F(ProjectWindow, NewProjectOpensItsFirstVersionAssignedToItsCreator)
{
    TFormZelcor& w = StartWithNewProject();
    EXPECT_EQ(Tree().ProjectNode()->text(0), "Plant");
    EXPECT_EQ(Project().Version(), "01_00_00");
    EXPECT_TRUE(QFileInfo::exists(TADXFiles::Instance().GetProjectFileName("Plant", "01_00_00")));
    EXPECT_EQ(CurrentProjectName(), "Plant");
    TUsers& users = *w.Model().Users();
    EXPECT_TRUE(users.IsProjAssignedToUser(users.CurUser()->User_ID(), "Plant"));
    EXPECT_TRUE(w.MenuAction("&Save")->isEnabled());
    EXPECT_TRUE(w.MenuAction("Save &As")->isEnabled());
    EXPECT_TRUE(Activities().contains("admin: Project Created: Plant"));
    EXPECT_TRUE(Activities().contains("admin: Project Accessed: Plant"));
    // The project node is selected: the project commands of the Configure menu show.
    EXPECT_EQ(Tree().currentItem(), Tree().ProjectNode());
    EXPECT_TRUE(w.MenuAction("Add &Region")->isVisible());
    EXPECT_FALSE(w.MenuAction("&Delete")->isVisible());

    // Opening it again later: the open command reaches the same version.
    Create = false;
    ASSERT_TRUE(w.mnuCloseClick());
    EXPECT_FALSE(w.ProjectOpen());
    w.mnuOpenProjectClick();
    EXPECT_EQ(Operations.last(), TFormOperation::foOpen);
    EXPECT_TRUE(w.ProjectOpen());
    EXPECT_EQ(Tree().ProjectNode()->text(0), "Plant");
}

// The loop status holder follows the addressable panel on screen; deleting that panel must not
// leave it bound, or it writes the panel's ".DLS" again for a later panel of that name.
TEST_F(ProjectWindow, DeletingTheOpenAddressablePanelLeavesNoneOfItsFiles)
{
    TFormZelcor& w = StartWithNewProject(); // ADX_KVR
    w.mnuAddRegionClick();
    Select(Tree().ProjectNode()->child(0));
    w.mnuAddSiteClick();
    Select(Tree().ProjectNode()->child(0)->child(0));
    const QString name = w.mnuAddPanelClick(9);
    ASSERT_FALSE(name.isEmpty());
    ASSERT_NE(dynamic_cast<TADXPanel*>(w.Model().Panel()), nullptr);
    const QString dls = TADXFiles::Instance().GetDiagLoopStatusFileName(name);
    ASSERT_TRUE(TPanelStatus::Exists());
    ASSERT_EQ(TPanelStatus::Instance().FileName(), dls);
    ASSERT_TRUE(QFile::exists(dls));

    Dialogs.Reply = [](const QString& question) { return question == "Are you sure to delete the panel?"; };
    Tree().DeleteSelectedNode();
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs.Asked, QStringList{"Are you sure to delete the panel?"});
    EXPECT_EQ(w.Model().Panel(), nullptr);
    EXPECT_TRUE(TPanelStatus::Instance().FileName().isEmpty());
    const QStringList left = QDir(VersionFolder()).entryList({name + QStringLiteral(".*")}, QDir::Files);
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

// The diagnostics window is modal; when it closes the selected node is dispatched again, so the
// faceplate and the inspector show what it may have changed.
TEST_F(ProjectWindow, ClosingTheDiagnosticsWindowDispatchesTheSelectedNodeAgain)
{
    TFormZelcor& w = StartWithNewProject(); // ADX_KVR
    ASSERT_FALSE(w.mnuAddPanelClick(9).isEmpty());
    ASSERT_TRUE(w.InspectorInterface().HasObject());
    int opened = 0;
    w.EditorOpeners().Open = [&](TADXEditor editor, TADXPanel&) {
        opened += editor == TADXEditor::Diagnostics ? 1 : 100;
        w.InspectorInterface().Clear(); // what a reload of the panel does
    };
    w.mnuStatusDiagnosticClick();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(w.InspectorInterface().HasObject());
}

TEST_F(ProjectWindow, AddRegionSiteAndPanelsNamedByTheCounters)
{
    TFormZelcor& w = StartWithNewProject(); // ADX_KVR
    w.mnuAddRegionClick();
    w.mnuAddSiteClick(); // on the project node: a site in an unnamed region
    EXPECT_EQ(Children(Tree().ProjectNode()), (QStringList{"Region 1/1", "Site 1/2"}));

    Select(Tree().ProjectNode()->child(0));
    w.mnuAddSiteClick();
    Select(Tree().ProjectNode()->child(0)->child(0));
    EXPECT_EQ(w.mnuAddPanelClick(6), "PANEL1"); // the dialer group's first item: VoxA here
    EXPECT_EQ(w.mnuAddPanelClick(9), "PANEL2"); // from the panel node: its site
    QTreeWidgetItem* site = Tree().ProjectNode()->child(0)->child(0);
    EXPECT_EQ(Children(site), (QStringList{"PANEL1/6", "PANEL2/9"}));
    EXPECT_EQ(Project().GetPanelInfo(0, 0, 1, "PANELTYPE"), "KvrA");
    EXPECT_EQ(Tree().currentItem(), site->child(1)); // selected through its code
    EXPECT_FALSE(FindFileNoCase(VersionFolder() + "PANEL2.ACT").isEmpty());

    // A panel under the project stands in an unnamed region and site.
    Select(Tree().ProjectNode());
    EXPECT_EQ(w.mnuAddPanelClick(3), "PANEL3");
    EXPECT_EQ(Children(Tree().ProjectNode()).last(), "PANEL3/3");

    // No region under a panel; the panel commands show for a panel node, in both menus.
    Select(site->child(0));
    w.mnuAddRegionClick();
    EXPECT_EQ(Dialogs.Shown.last(), "Cannot add region to panel");
    EXPECT_FALSE(w.MenuAction("Add &Region")->isVisible());
    EXPECT_TRUE(w.MenuAction("&Delete")->isVisible());
    w.SetPopupMenus(site->child(1));
    EXPECT_FALSE(w.PopupAction("Add &Panel")->isVisible());
    EXPECT_TRUE(w.PopupAction("Save As &Template ...")->isVisible());
    EXPECT_TRUE(w.PopupAction("&Delete")->isEnabled());

    // A name whose panel file exists already adds nothing.
    const int counter = Project().GetPanelCounter(); // the name the next panel would take
    ASSERT_TRUE(WriteTextFile(VersionFolder() + QStringLiteral("panel%1.xml").arg(counter + 1), "<Panel/>"));
    EXPECT_TRUE(w.mnuAddPanelClick(3).isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialogs.Shown.last(), "Panel name must be unique");
    EXPECT_EQ(site->childCount(), 2);

    // The tree as it was built matches the tree built from the file.
    QStringList built;
    for (QTreeWidgetItem* n : {Tree().ProjectNode(), Tree().ProjectNode()->child(0), site})
        built << Children(n);
    Tree().RebuildProjectTree("Plant");
    QStringList rebuilt;
    site = Tree().ProjectNode()->child(0)->child(0);
    for (QTreeWidgetItem* n : {Tree().ProjectNode(), Tree().ProjectNode()->child(0), site})
        rebuilt << Children(n);
    EXPECT_EQ(rebuilt, built);
}

// Picking an addressable panel binds the loop status holder to its ".DLS" file; every status
// block then colours the faceplate; a new name in the inspector renames the panel's tree node.
TEST_F(ProjectWindow, AddressablePanelFollowsItsStatusBlocksAndItsName)
{
    struct ReleaseStatus {
        ~ReleaseStatus() { TPanelStatus::Release(); }
    } release;
    TFormZelcor& w = StartWithNewProject(); // ADX_KVR
    const QString name = w.mnuAddPanelClick(9);
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(TPanelStatus::Exists());
    TPanelStatus& status = TPanelStatus::Instance();
    EXPECT_EQ(status.FileName(), TADXFiles::Instance().GetDiagLoopStatusFileName(name));

    const struct {
        const char* label;
        quint16 word;
        QColor alarm, trouble;
    } blocks[] = {{"trouble", 0x8000, QColor(192, 192, 192), QColor(Qt::yellow)},
                  {"alarm", 0x0080, QColor(Qt::red), QColor(192, 192, 192)}};
    QTabWidget* adx = w.Faceplates().ADX();
    const int ledAt = status.DatabaseVersion() >= kLongStatusDatabaseVersion ? 60 : 47;
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.label);
        QByteArray block(kStatusBlockSize, '\0');
        block[ledAt] = char(b.word >> 8);
        block[ledAt + 1] = char(b.word & 0xFF);
        DispatchPanelUpload(TADXSessionManager::UploadPanelStatus, block);
        EXPECT_EQ(status.LedStatus(), b.word);
        EXPECT_EQ(w.FaceplateParts().Led(adx, TFaciaLed::Alarm)->TrueColor(), b.alarm);
        EXPECT_EQ(w.FaceplateParts().Led(adx, TFaciaLed::Trouble)->TrueColor(), b.trouble);
    }

    auto* panel = dynamic_cast<TADXPanel*>(w.Model().Panel());
    ASSERT_NE(panel, nullptr);
    panel->PropPanel()->SetPanel_Name(QStringLiteral("Hall"));
    EXPECT_EQ(TProjectTree::PanelNodeOf(Tree().currentItem())->text(0), QStringLiteral("Hall"));
}

TEST_F(ProjectWindow, SaveAsMakesANewVersionAndOtherCapitalsAreTheSameProject)
{
    TFormZelcor& w = StartWithNewProject();
    QString typed;
    int major = 1;
    w.RunSaveAsDialog = [&](const QString& name) -> std::optional<TFormZelcor::TSaveAsChoice> {
        TFormSaveAs form(w.Model().Project());
        form.AssignProject(name);
        form.edProject->setText(typed);
        form.seMajorVersion->SetValue(major);
        form.seMinorVersion->SetValue(1);
        form.accept();
        if (form.result() != QDialog::Accepted)
            return std::nullopt;
        return TFormZelcor::TSaveAsChoice{form.ProjectNameText(), form.Version};
    };

    typed = "PLANT";
    w.mnuSaveAsClick();
    EXPECT_EQ(Project().Version(), "01_01_00");
    EXPECT_EQ(Tree().ProjectNode()->text(0), "Plant");
    EXPECT_TRUE(Activities().contains("admin: Project: Plant  Version: 01_01_00 saved"));
    EXPECT_FALSE(QFileInfo::exists(TADXFiles::Instance().ProjectsDir() + "PLANT"));

    typed = "Annex";
    major = 2;
    w.mnuSaveAsClick();
    EXPECT_EQ(Project().Project_Name(), "Annex");
    EXPECT_EQ(Project().Version(), "02_01_00");
    EXPECT_EQ(Tree().ProjectNode()->text(0), "Annex");
    EXPECT_EQ(CurrentProjectName(), "Annex");
    TUsers& users = *w.Model().Users();
    EXPECT_TRUE(users.IsProjAssignedToUser(users.CurUser()->User_ID(), "Annex"));
    // Saving goes to the new version's file.
    Select(Tree().ProjectNode());
    w.mnuAddRegionClick();
    w.mnuSaveClick();
    EXPECT_TRUE(Bytes(TADXFiles::Instance().GetProjectFileName("Annex", "02_01_00")).contains("Region 1"));
    EXPECT_FALSE(Bytes(TADXFiles::Instance().GetProjectFileName("Plant", "01_01_00")).contains("Region 1"));
}

TEST_F(ProjectWindow, TemplateOfAnAddressablePanelFillsItsCompanions)
{
    TFormZelcor& w = StartWithNewProject("Qor-CU");
    Select(Tree().ProjectNode());
    ASSERT_EQ(w.mnuAddPanelClick(10), "PANEL1"); // QorB
    ASSERT_NE(w.Model().Panel(), nullptr);
    TemplateName = "Office";
    w.mnuSaveAsTemplateClick();
    const QString templ = TADXFiles::Instance().GetTemplateFileName("Office", false);
    ASSERT_TRUE(QFileInfo::exists(templ));

    Select(Tree().ProjectNode());
    w.mnuCreateFromTemplateClick();
    QTreeWidgetItem* made = Tree().currentItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->text(0), "PANEL2");
    EXPECT_EQ(TProjectTree::ImageIndex(made), PanelImageIndex(TPanelType::QorB));
    for (const char* ext : {".ACT", ".AMP", ".DIA"})
        EXPECT_EQ(Bytes(VersionFolder() + "PANEL2" + ext), Bytes(templ)) << ext;
    ASSERT_NE(w.Model().Panel(), nullptr);
    EXPECT_EQ(w.Model().Panel()->GetPanelName(), "PANEL2");

    // Saving over an existing template asks first; No keeps it.
    Select(made);
    const QByteArray before = Bytes(templ);
    w.mnuSaveAsTemplateClick();
    EXPECT_EQ(Dialogs.Asked.last(), "Overwrite existing template Office?");
    EXPECT_EQ(Bytes(templ), before);
}

TEST_F(ProjectWindow, CloseIsRefusedWhileAPanelIsConnected)
{
    TFormZelcor& w = StartWithNewProject();
    TADXSessionManager* session = w.Model().SessionManager();
    ASSERT_NE(session, nullptr);
    session->SetSMConnectionStatus(TConnectionStatusType::ctConnected);
    EXPECT_FALSE(w.mnuCloseClick());
    EXPECT_EQ(Dialogs.Shown.last(), "Cannot close project when panel is connected");
    EXPECT_TRUE(w.ProjectOpen());
    session->SetSMConnectionStatus(TConnectionStatusType::ctDisconnected);
    EXPECT_TRUE(w.mnuCloseClick());
    EXPECT_FALSE(w.ProjectOpen());
    EXPECT_FALSE(w.MenuAction("&Save")->isEnabled());
}

TEST_F(ProjectWindow, SnapshotWithTreeAndFaceplate)
{
    TFormZelcor& w = StartWithNewProject();
    w.Model().TakeNewUser(); // no project manager at the first activation here
    w.show();
    w.mnuAddRegionClick();
    Select(Tree().ProjectNode()->child(0));
    w.mnuAddSiteClick();
    Select(Tree().ProjectNode()->child(0)->child(0));
    w.mnuAddPanelClick(4);
    w.mnuAddPanelClick(9);
    Tree().ExpandAll();
    Select(Tree().ProjectNode()->child(0)->child(0)->child(0));
    ASSERT_NE(w.Model().Panel(), nullptr);
    SnapshotWidget(w, QStringLiteral("FormZelcorProject"));
}

// ---- node menus ----

struct MenuCase {
    const char* Name;
    TNodeKind Kind;
    TAuthority Authority;
    TNodeMenus Main;
    TNodeMenus Popup;
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.Name; }

class NodeMenus : public ::testing::TestWithParam<MenuCase> {};

TEST_P(NodeMenus, FollowTheNodeKind)
{
    const MenuCase& c = GetParam();
    EXPECT_EQ(MainNodeMenus(c.Kind, c.Authority), c.Main);
    EXPECT_EQ(PopupNodeMenus(c.Kind, c.Authority, TOpenPanel::Addressable), c.Popup);
}

using A = TAuthority;
using K = TNodeKind;
// Add region, site, panel, separator, delete, create from template, save as template, export events.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NodeMenus,
    ::testing::Values(
        MenuCase{"ProjectAdministrator", K::Project, A::Administrator, {true, true, true, false, false, true, false, false},
                 {true, true, true, false, false, true, false, false}},
        MenuCase{"RegionOwner", K::Region, A::Owner, {false, true, true, true, true, false, false, false},
                 {false, true, true, true, true, false, false, false}},
        MenuCase{"SiteAdministrator", K::Site, A::Administrator, {false, false, true, true, true, true, false, false},
                 {false, false, true, true, true, true, false, false}},
        MenuCase{"PanelOwner", K::Panel, A::Owner, {false, false, false, true, true, false, true, false},
                 {false, false, false, true, true, false, true, true}},
        MenuCase{"PanelEditor", K::Panel, A::Editor, {false, false, false, true, true, false, true, false},
                 {false, false, false, true, true, false, false, true}},
        MenuCase{"NoNode", K::None, A::Administrator, {}, {}}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace zel::test
