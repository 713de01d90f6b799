// Projects on disk through the project manager's rules and its small dialogs: names typed and
// checked, versions, change notes, the projects a user sees, deleting and renaming, Save As and
// templates.

#include "CaseName.h"
#include "TestDialogs.h"
#include "UsersFixture.h"
#include "editors/PasteRoutes.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/project/FormPanel.h"
#include "app/project/FormProject.h"
#include "app/project/FormProjectName.h"
#include "app/project/FormSaveAs.h"
#include "app/project/ProjectManager.h"
#include "app/project/ProjectNameRules.h"
#include "app/project/ProjectVersions.h"
#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "core/ResStrings.h"
#include "panels/PropProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include "editors/widgets/KVRSpinEdit.h"
#include <QTreeWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace zel;
using namespace zel::test;

namespace {

// Types the text into the edit key by key, as a technician would.
void TypeInto(QLineEdit* edit, const QString& text)
{
    // Each event carries the character as its text, which is what QLineEdit inserts, so the key
    // code can stay 0. sendEvent delivers at once: when the loop ends, every character has gone
    // through the edit.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
}

// Runs a project manager over real folders with two users, the administrator signed in. Names
// asked for come from a queue, and activities, dialogs and deletions of the open project are
// recorded for the tests to compare.
class ProjectManagerFixture : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        // The instance is replaced before the folders are made, as their paths are read from it.
        TADXFiles::Free();
        TADXFiles& files = TADXFiles::Create(
            std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        QDir().mkpath(files.ProjectsDir());
        QDir().mkpath(files.TemplateDir());
        fAdmin = Add({"admin", "pw", TAuthority::Administrator});
        fOther = Add({"other", "pw", TAuthority::Owner});
        ASSERT_TRUE(fUsers.Logon(QStringLiteral("admin"), QStringLiteral("pw")));
        fManager.AddActivity = [this](const QString& text) { fActivities << text; };
        // Plays the name dialog: every call takes the next queued name, and an empty queue acts as
        // a cancelled dialog. The name handed in is ignored.
        fManager.AskProjectName = [this](const QString&) -> std::optional<QString> {
            if (fNames.isEmpty())
                return std::nullopt;
            return fNames.takeFirst();
        };
        fManager.OnDeleteProject = [this] { ++fOpenDeleted; };
    }

    void TearDown() override { TADXFiles::Free(); }

    static TADXFiles& Files() { return TADXFiles::Instance(); }
    static bool IsDir(const QString& path) { return QFileInfo(path).isDir(); }

    // Creates a project through the manager with the versions given after the first.
    void MakeProject(const QString& name, const QStringList& moreVersions = {})
    {
        // Queued first, because NewProject asks for the name through AskProjectName.
        fNames << name;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(fManager.NewProject(), name);
        for (const QString& version : moreVersions) {
            // Further versions are copies of the first version's folder, so all of them start with
            // the same files.
            ASSERT_TRUE(CopyFolder(Files().GetProjectVersionPath(name, FirstVersionName()),
                                   Files().GetProjectVersionPath(name, version)));
        }
    }

    // Add's result is what AddUserProj takes, while IsProjAssignedToUser wants the User_ID; this
    // turns the one into the other.
    int OtherId() const { return fUsers.GetPropUser(fOther)->User_ID(); }

    int fAdmin = 0;
    int fOther = 0;
    TTestDialogs fDialogs;
    TPropProject fProject;
    // Declared after the dialogs and the project it is built with: members are constructed in this
    // order and destroyed in reverse.
    TProjectManager fManager{fUsers, fDialogs, &fProject};
    // Activity texts in the order they were recorded.
    QStringList fActivities;
    // Names still to be given to the manager, first one first.
    QStringList fNames;
    // How often the manager reported that the open project or its open version was deleted.
    int fOpenDeleted = 0;
};

// ---- names ----

struct TypedCase {
    const char* label;
    const char* typed;
    const char* shown;
};
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.label; }

class NameFilterTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(NameFilterTest, FiltersWhileTyping)
{
    EXPECT_EQ(FilterProjectName(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().shown));
}

// A blank turns into an underscore while refused characters vanish: "My Project!" becomes
// "My_Project" and "../a/b.c" becomes "abc". The last row may therefore end up empty.
const TypedCase kTypedCases[] = {
    {"blank and exclamation mark", "My Project!", "My_Project"},
    {"path and dots refused", "../a/b.c", "abc"},
    {"allowed punctuation kept", "a-b=c[d]_e`", "a-b=c[d]_e`"},
    {"every refused character", "!\"#$%&'()*+,./:;<>?@\\^{|}~", ""},
};
INSTANTIATE_TEST_SUITE_P(Cases, NameFilterTest, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) { return CaseName(info.param.label); });

TEST_F(ProjectManagerFixture, NameDialogChecksOnOk)
{
    MakeProject(QStringLiteral("Plant"));
    struct Row {
        // The name the project has now, empty for a new project.
        const char* old;
        const char* typed;
        TProjectNameVerdict verdict;
    } rows[] = {
        {"", "   ", TProjectNameVerdict::Empty},
        {"Plant", "Plant", TProjectNameVerdict::Unchanged},
        {"", "Plant", TProjectNameVerdict::Duplicate},
        {"", "PLANT", TProjectNameVerdict::Duplicate}, // same project in other capitals
        {"Plant", "PLANT", TProjectNameVerdict::Ok},   // only the capitals change
        {"", "..", TProjectNameVerdict::Invalid},
        {"", "Depot", TProjectNameVerdict::Ok},
    };
    // The typed text is trimmed before the check, so three blanks count as Empty. The row with
    // ".." gives the check a text that the typing filter would have removed.
    for (const Row& row : rows)
        EXPECT_EQ(CheckProjectName(QString::fromUtf8(row.typed).trimmed(), QString::fromUtf8(row.old)), row.verdict)
            << row.typed;

    TFormProjectName form;
    QStringList refusals;
    // Collects refusals that would otherwise be shown to the user.
    form.ShowRefusal = [&](const QString& text) { refusals << text; };
    form.show();
    TypeInto(form.EditProjectName, QStringLiteral("My Project!"));
    EXPECT_EQ(form.EditProjectName->text(), QStringLiteral("My_Project"));
    SnapshotWidget(form, QStringLiteral("FormProjectName"));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ProjectName, QStringLiteral("My_Project"));

    TFormProjectName duplicate;
    duplicate.ShowRefusal = [&](const QString& text) { refusals << text; };
    duplicate.EditProjectName->setText(QStringLiteral("plant"));
    duplicate.accept();
    // A QDialog's result is Rejected until it is finished, so this shows that accept() was turned
    // down.
    EXPECT_EQ(duplicate.result(), QDialog::Rejected);
    // Only the second form added a text: the name accepted before raised no refusal.
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Duplicated Project: plant")});
}

// ---- new project, lists by user ----

TEST_F(ProjectManagerFixture, NewProjectStartsAtFirstVersionAssignedToItsCreator)
{
    MakeProject(QStringLiteral("Plant"));
    EXPECT_EQ(fManager.CurVersion, QStringLiteral("01_00_00"));
    EXPECT_TRUE(QFileInfo::exists(Files().GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_00_00"))));
    EXPECT_TRUE(fUsers.IsProjAssignedToUser(fUsers.CurUser()->User_ID(), QStringLiteral("Plant")));
    EXPECT_EQ(fActivities, QStringList{QStringLiteral("Project Created: Plant")});

    // A folder nobody assigned is not listed; the other user sees nothing.
    QDir().mkpath(Files().ProjectsDir() + QStringLiteral("Foreign"));
    EXPECT_EQ(fManager.CollectUserProjects(), QStringList{QStringLiteral("Plant")});
    // The manager lists for whoever is signed in, so a new logon changes its answer without
    // further calls.
    ASSERT_TRUE(fUsers.Logon(QStringLiteral("other"), QStringLiteral("pw")));
    EXPECT_TRUE(fManager.CollectUserProjects().isEmpty());

    // Asked while the other user is signed in: the users of a project do not depend on who is
    // asking.
    const auto users = fManager.ProjectUsers(QStringLiteral("Plant"));
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0].Name, QStringLiteral("admin"));
    EXPECT_EQ(users[0].Type, QStringLiteral("Administrator"));
}

TEST_F(ProjectManagerFixture, RightsOfTheManager)
{
    struct Row {
        TAuthority who;
        // What the role may do; renameClosed applies to a project that is not open.
        bool create, remove, renameClosed;
    } rows[] = {
        {TAuthority::Administrator, true, true, true},
        {TAuthority::Owner, true, false, false},
        {TAuthority::Editor, false, false, false},
        {TAuthority::auOperator, false, false, false},
        {TAuthority::Visitor, false, false, false},
    };
    for (const Row& row : rows) {
        // The manager takes the role from the dialogs object, so the table needs no new logon for
        // each row.
        fDialogs.Authority = row.who;
        EXPECT_EQ(fManager.CanCreate(), row.create);
        EXPECT_EQ(fManager.CanDelete(), row.remove);
        EXPECT_EQ(fManager.CanRename(false), row.renameClosed);
        // The argument says that the project is open, and an open project cannot be renamed in any
        // role, not even by the administrator.
        EXPECT_FALSE(fManager.CanRename(true));
    }
}

// ---- open, versions, change notes ----

TEST_F(ProjectManagerFixture, OpensTheChosenVersionAndListsNewestFirst)
{
    MakeProject(QStringLiteral("Plant"), {QStringLiteral("01_02_03"), QStringLiteral("02_00_00")});
    const auto versions = fManager.Versions(QStringLiteral("Plant"));
    ASSERT_EQ(versions.size(), 3);
    // The newest version comes first, so 02_00_00 leads although it was created last.
    EXPECT_EQ(versions[0].Version, QStringLiteral("02_00_00"));
    EXPECT_EQ(versions[2].Version, QStringLiteral("01_00_00"));
    EXPECT_FALSE(versions[0].Date.isEmpty());

    // The two calls are refused for different reasons: without a name the project is asked for,
    // and with a name but no version the version is.
    EXPECT_FALSE(fManager.OpenProject(QString(), QString()));
    EXPECT_FALSE(fManager.OpenProject(QStringLiteral("Plant"), QString()));
    EXPECT_EQ(fDialogs.Shown, (QStringList{QStringLiteral("Please select a project"),
                                           QStringLiteral("Please select project version")}));
    ASSERT_TRUE(fManager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_02_03")));
    // The folder was copied from 01_00_00, so the number expected here is that of the version
    // asked for.
    EXPECT_EQ(fProject.Version(), QStringLiteral("01_02_03"));
    EXPECT_EQ(fProject.Project_Name(), QStringLiteral("Plant"));
    EXPECT_EQ(fActivities.last(), QStringLiteral("Project Accessed: Plant"));
}

TEST_F(ProjectManagerFixture, ADamagedProjectDocumentIsNamedWhenOpened)
{
    MakeProject(QStringLiteral("Plant"));
    const QString file = Files().GetProjectFileName(QStringLiteral("Plant"), FirstVersionName());
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Two elements are opened and not closed, so the document is not well-formed XML.
    damaged.write("<Project><Region>");
    damaged.close();
    EXPECT_FALSE(fManager.OpenProject(QStringLiteral("Plant"), FirstVersionName()));
    ASSERT_FALSE(fDialogs.Shown.isEmpty());
    // The message has exactly two lines: a fixed heading and a reason that names the file.
    const QStringList lines = fDialogs.Shown.last().split(u'\n');
    ASSERT_EQ(lines.size(), 2) << fDialogs.Shown.last().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Invalid file operation"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Project.XML"))) << lines[1].toStdString();
}

TEST_F(ProjectManagerFixture, TwoLineChangeNotesSurviveSaveAs)
{
    MakeProject(QStringLiteral("Plant"));
    ASSERT_TRUE(fManager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00")));

    TFormSaveAs form(&fProject);
    form.AssignProject(QStringLiteral("Plant"));
    // Raising the minor number from 0 to 1 gives 01_01_00 as the version to save.
    form.seMinorVersion->SetValue(1);
    form.Memo->setPlainText(QStringLiteral("First line\nSecond line"));
    SnapshotWidget(form, QStringLiteral("FormSaveAs"));
    form.accept();
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Version, QStringLiteral("01_01_00"));

    // Read back from the saved version, so the line break has survived being written to disk.
    EXPECT_EQ(ReadChangeNotes(QStringLiteral("Plant"), QStringLiteral("01_01_00")),
              QStringLiteral("First line\nSecond line"));
    // The saved document is opened again, so the second form gets its notes from the file and not
    // from the first form.
    ASSERT_TRUE(fProject.OpenProject(Files().GetProjectFileName(QStringLiteral("Plant"), QStringLiteral("01_01_00"))));
    TFormSaveAs again(&fProject);
    again.AssignProject(QStringLiteral("Plant"));
    EXPECT_EQ(again.Memo->toPlainText(), QStringLiteral("First line\nSecond line"));
}

TEST_F(ProjectManagerFixture, ManagerWindowListsTheUsersProjectsAndNotes)
{
    MakeProject(QStringLiteral("Plant"));
    MakeProject(QStringLiteral("Depot"));
    ASSERT_TRUE(fManager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00")));
    fProject.SetChanges(NotesToChanges(QStringLiteral("Loop 1 added\nZone 4 renamed")));
    // Saved so that the notes can be read back when the window shows the version.
    ASSERT_TRUE(fProject.SaveProject());
    // With this name cleared the manager counts no project as open. Otherwise Plant could not be
    // renamed, and the check that the rename button is enabled would fail.
    fManager.OpenProjectName.clear();

    TFormProject form(fManager);
    form.ApplyFormOperation(TFormOperation::foAll);
    ASSERT_EQ(form.lvProject->topLevelItemCount(), 2);
    // Choosing the project also chooses its version and fills the notes and the user list checked
    // below.
    form.FillProjectList(QStringLiteral("Plant"));
    EXPECT_EQ(form.SelectedVersion(), QStringLiteral("01_00_00"));
    EXPECT_EQ(form.MemoProjChanges->toPlainText(), QStringLiteral("Loop 1 added\nZone 4 renamed"));
    // The form is not shown here, so isVisibleTo asks whether the button would appear if it were;
    // isVisible would be false for every widget.
    EXPECT_FALSE(form.btnManagement->isVisibleTo(&form));
    EXPECT_TRUE(form.btnRename->isEnabled());
    SnapshotWidget(form, QStringLiteral("FormProject"));
    ASSERT_EQ(form.lvUser->topLevelItemCount(), 1);
    EXPECT_EQ(form.lvUser->topLevelItem(0)->text(0), QStringLiteral("admin"));

    // The form picks up the new role when the operation is applied again: an editor may neither
    // create nor rename.
    fDialogs.Authority = TAuthority::Editor;
    form.ApplyFormOperation(TFormOperation::foOpen);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Open Project"));
    EXPECT_FALSE(form.btnNew->isVisibleTo(&form));
    EXPECT_FALSE(form.lvUser->isVisibleTo(&form));
    EXPECT_FALSE(form.btnRename->isEnabled());
}

// ---- Save As version rules ----

// Save As over the project's version 01_02_03, shown; what it tells is kept.
class SaveAsFixture : public ProjectManagerFixture {
protected:
    TFormSaveAs& OpenSaveAs()
    {
        MakeProject(QStringLiteral("Plant"), {QStringLiteral("01_02_03")});
        // This method returns a value, so it has to use EXPECT; ASSERT works only in functions
        // returning void.
        EXPECT_TRUE(fManager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_02_03")));
        fForm = std::make_unique<TFormSaveAs>(&fProject);
        // Set before the form can refuse anything, so that no message is missed.
        fForm->ShowRefusal = [this](const QString& text) { fTold << text; };
        fForm->AssignProject(QStringLiteral("Plant"));
        // The boxes need an active window for focus, which the typing and pasting tests rely on.
        fForm->show();
        fForm->activateWindow();
        return *fForm;
    }

    // As a member of the derived class it is destroyed before fProject, which it points to.
    std::unique_ptr<TFormSaveAs> fForm;
    QStringList fTold;
};

class SaveAsPastedVersion : public SaveAsFixture, public ::testing::WithParamInterface<TPasteRoute> {};

// A version number pasted by any way is taken whole when the box holds it, and otherwise refused
// with a word, the box keeping its number: the version saved is the one shown.
TEST_P(SaveAsPastedVersion, IsTheVersionShownOrTold)
{
    // A route that the window system does not offer is skipped rather than reported as a failure.
    if (!RouteAvailable(GetParam()))
        GTEST_SKIP() << "no selection to paste on this window system";
    TFormSaveAs& form = OpenSaveAs();
    QStringList& told = fTold;
    TKVRSpinEdit* minor = form.seMinorVersion;
    // Pastes by the route under test and tells whether the box's text changed.
    const auto paste = [&](const QString& text) {
        minor->setFocus();
        // The middle button pastes at the pointer, so there the box is emptied first.
        if (GetParam() == TPasteRoute::MiddleButton)
            minor->clear();
        else
            minor->selectAll();
        // Taken after the box was emptied or selected, so emptying it does not count as a change.
        const QString before = minor->text();
        PasteBy(GetParam(), minor, text);
        return minor->text() != before;
    };
    // The lower limit is 2 because the open version is 01_02_03 and the major number stays 1; a
    // lower minor number would go backwards.
    const QString range = QStringLiteral("Value must be between 2 and 99");
    // Far too many digits are refused as out of range, not cut down to the two that fit.
    EXPECT_FALSE(paste(QString(100000, QLatin1Char('7'))));
    // One wrong character refuses the whole text: the 4 is not taken, and the message names only
    // the x.
    EXPECT_FALSE(paste(QStringLiteral("4x")));
    // One above the upper limit of 99.
    EXPECT_FALSE(paste(QStringLiteral("100")));
    EXPECT_EQ(told, (QStringList{range, QStringLiteral("The value pasted was not taken; only digits can be typed here, not: \"x\""), range}));
    told.clear();
    // Blanks and the line feed around the number are dropped, which leaves 05 with its leading
    // zero.
    EXPECT_TRUE(paste(QStringLiteral(" 05\n")));
    EXPECT_EQ(minor->text(), QStringLiteral("05"));
    // The minor number rose above 2, so the build number starts again at 00 instead of staying 03.
    EXPECT_EQ(form.seBuildVersion->text(), QStringLiteral("00"));
    form.accept();
    // The list was emptied before the good paste, so neither that paste nor OK raised a message.
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Version, QStringLiteral("01_05_00"));
    EXPECT_TRUE(IsDir(Files().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_05_00"))));
}

INSTANTIATE_TEST_SUITE_P(Routes, SaveAsPastedVersion, ::testing::ValuesIn(kPasteRoutes),
                         [](const auto& info) { return std::string(RouteName(info.param)); });

// OK pressed while a number below its minimum is still being typed (Enter reaches OK without
// leaving the box) is told, and the box shows its minimum: no other version is saved than the one
// shown.
TEST_F(SaveAsFixture, TellsANumberBelowItsMinimumOnOK)
{
    TFormSaveAs& form = OpenSaveAs();
    const QStringList& told = fTold;
    form.seBuildVersion->setFocus();
    form.seBuildVersion->selectAll();
    // The build number may not go below 3 while the version stays at 01_02. The 1 is allowed to
    // stand for now, since a second digit could still make it valid, as in 12.
    TypeInto(form.seBuildVersion, QStringLiteral("1"));
    EXPECT_EQ(form.seBuildVersion->text(), QStringLiteral("1"));
    // Called with the focus still in the box, so OK itself has to check the unfinished number.
    form.accept();
    EXPECT_EQ(told, QStringList{QStringLiteral("Value must be between 3 and 99")});
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.seBuildVersion->text(), QStringLiteral("03"));
    // The number typed was not saved as a version either.
    EXPECT_FALSE(IsDir(Files().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_02_01"))));
}

TEST(SaveAsVersionTest, NumbersStartAtTheLatestAndOnlyGoUp)
{
    TSaveAsVersion v;
    // Sets the latest version, which becomes the lower limit for the numbers chosen afterwards.
    v.Assign(1, 2, 3);
    EXPECT_EQ(v.Name(), QStringLiteral("01_02_03"));
    // A higher major number frees the two below it: they start at 0, and the minimum of the minor
    // number drops to 0 as well.
    v.SetMajor(2);
    EXPECT_EQ(v.Name(), QStringLiteral("02_00_00"));
    EXPECT_EQ(v.MinMinor(), 0);
    // Back at the latest major number the old limits return, and with them 2 and 3.
    v.SetMajor(1);
    EXPECT_EQ(v.Name(), QStringLiteral("01_02_03"));
    // Only the build number starts again here, as the major number is unchanged.
    v.SetMinor(5);
    EXPECT_EQ(v.Name(), QStringLiteral("01_05_00"));
    v.SetMinor(2);
    EXPECT_EQ(v.Name(), QStringLiteral("01_02_03"));
    v.SetBuild(0); // below the minimum
    // The value is raised to the limit of 3 instead of being taken as 0.
    EXPECT_EQ(v.Build(), 3);

    int major = 0, minor = 0, build = 0;
    EXPECT_TRUE(ParseVersionName(QStringLiteral("01_02_03"), major, minor, build));
    // Each part needs its two digits, so 1_2_3 is not read as a version name.
    EXPECT_FALSE(ParseVersionName(QStringLiteral("1_2_3"), major, minor, build));
}

TEST_F(ProjectManagerFixture, SaveAsRefusesAnExistingVersionAndFoldsCapitals)
{
    MakeProject(QStringLiteral("Plant"), {QStringLiteral("01_02_03")});
    ASSERT_TRUE(fManager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_02_03")));
    QStringList refusals;

    TFormSaveAs same(&fProject);
    same.ShowRefusal = [&](const QString& text) { refusals << text; };
    same.AssignProject(QStringLiteral("Plant"));
    EXPECT_EQ(same.seMajorVersion->Value(), 1);
    EXPECT_EQ(same.seMinorVersion->Value(), 2);
    EXPECT_EQ(same.seBuildVersion->Value(), 3);
    // Nothing was changed, so the form still holds 01_02_03, which exists on disk.
    same.accept();
    EXPECT_NE(same.result(), QDialog::Accepted);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Version already exists, please choose another version number")});

    TFormSaveAs capitals(&fProject);
    capitals.AssignProject(QStringLiteral("Plant"));
    // Different capitals mean the same project, so the version goes into the folder Plant and the
    // form's name returns to the stored spelling.
    capitals.edProject->setText(QStringLiteral("PLANT"));
    capitals.seMajorVersion->SetValue(2);
    capitals.accept();
    ASSERT_EQ(capitals.result(), QDialog::Accepted);
    EXPECT_EQ(capitals.ProjectNameText(), QStringLiteral("Plant"));
    EXPECT_TRUE(IsDir(Files().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("02_00_00"))));
    EXPECT_FALSE(IsDir(Files().ProjectsDir() + QStringLiteral("PLANT")));
}

// ---- delete and rename ----

TEST_F(ProjectManagerFixture, DeletingTheLastVersionDeletesTheProject)
{
    MakeProject(QStringLiteral("Plant"), {QStringLiteral("01_00_01")});
    // A second user is assigned so that the removal can be checked for someone other than the one
    // deleting.
    ASSERT_TRUE(fUsers.AddUserProj(fOther, QStringLiteral("Plant")));
    ASSERT_TRUE(fManager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_01")));
    ASSERT_TRUE(fProject.HasProject());
    ASSERT_TRUE(fManager.DeleteVersion(QStringLiteral("Plant"), QStringLiteral("01_00_01")));
    // The deleted version was the open one, so the manager reported it once.
    EXPECT_EQ(fOpenDeleted, 1);
    EXPECT_FALSE(fProject.HasProject()) << "nothing of the deleted version is left to save at exit";
    EXPECT_EQ(fManager.Versions(QStringLiteral("Plant")).size(), 1);
    // No version is left after this one, so the project folder and every user's assignment go with
    // it.
    ASSERT_TRUE(fManager.DeleteVersion(QStringLiteral("Plant"), QStringLiteral("01_00_00")));
    EXPECT_FALSE(IsDir(Files().GetProjPath(QStringLiteral("Plant"))));
    // Hidden entries are listed as well, so a folder only moved aside would be found.
    EXPECT_EQ(QDir(Files().ProjectsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    EXPECT_FALSE(fUsers.IsProjAssignedToUser(fUsers.CurUser()->User_ID(), QStringLiteral("Plant")));
    EXPECT_FALSE(fUsers.IsProjAssignedToUser(OtherId(), QStringLiteral("Plant"))) << "gone for every user";
    EXPECT_TRUE(fManager.Projects().isEmpty());
    EXPECT_EQ(fDialogs.Asked.last(), QStringLiteral("Are you sure to delete version 01_00_00?"));
    EXPECT_EQ(fActivities.last(), QStringLiteral("Deleted Project: Plant;  Version: 01_00_00"));
}

TEST_F(ProjectManagerFixture, DeleteProjectAskedAndRefused)
{
    MakeProject(QStringLiteral("Plant"));
    // Answers no: the question is asked, but nothing is deleted.
    fDialogs.Answer = false;
    EXPECT_FALSE(fManager.DeleteProject(QStringLiteral("Plant")));
    EXPECT_TRUE(IsDir(Files().GetProjPath(QStringLiteral("Plant"))));
    fDialogs.Answer = true;
    // Marks the project as open under other capitals, without opening it. The count of 1 below
    // shows that the manager ignores capitals when it compares the names.
    fManager.OpenProjectName = QStringLiteral("PLANT");
    EXPECT_TRUE(fManager.DeleteProject(QStringLiteral("Plant")));
    EXPECT_FALSE(IsDir(Files().GetProjPath(QStringLiteral("Plant"))));
    EXPECT_EQ(fOpenDeleted, 1);
    EXPECT_EQ(fActivities.last(), QStringLiteral("Project Deleted: Plant"));
    // The refused and the accepted attempt ask the same question, once each.
    EXPECT_EQ(fDialogs.Asked, QStringList(2, QStringLiteral("Are you sure you want to delete project Plant")));
}

TEST_F(ProjectManagerFixture, RenameMovesTheFolderAndTheUsersOrChangesNothing)
{
    MakeProject(QStringLiteral("Plant"));
    MakeProject(QStringLiteral("Depot"));
    ASSERT_TRUE(fUsers.AddUserProj(fOther, QStringLiteral("Plant")));
    fNames << QStringLiteral("depot"); // another project in other capitals
    EXPECT_TRUE(fManager.RenameProject(QStringLiteral("Plant")).isEmpty());
    EXPECT_TRUE(IsDir(Files().GetProjPath(QStringLiteral("Plant"))));
    // The existing Depot blocks the name depot, and the manager reports this as an invalid name.
    EXPECT_EQ(fDialogs.Shown, QStringList{QStringLiteral("Invalid file name")});

    fNames << QStringLiteral("Factory");
    EXPECT_EQ(fManager.RenameProject(QStringLiteral("Plant")), QStringLiteral("Factory"));
    EXPECT_FALSE(IsDir(Files().GetProjPath(QStringLiteral("Plant"))));
    // The version's document is found under the new name, so the contents moved along with the
    // folder.
    EXPECT_TRUE(QFileInfo::exists(Files().GetProjectFileName(QStringLiteral("Factory"), QStringLiteral("01_00_00"))));
    EXPECT_TRUE(fUsers.IsProjAssignedToUser(fUsers.CurUser()->User_ID(), QStringLiteral("Factory")));
    EXPECT_TRUE(fUsers.IsProjAssignedToUser(OtherId(), QStringLiteral("Factory"))) << "renamed for every user";
    EXPECT_FALSE(fUsers.IsProjAssignedToUser(OtherId(), QStringLiteral("Plant")));
    // The projects are listed in order of name, each under its present spelling.
    EXPECT_EQ(fManager.Projects(), (QStringList{QStringLiteral("Depot"), QStringLiteral("Factory")}));
    EXPECT_EQ(fActivities.last(), QStringLiteral("Project Renamed: Plant -> Factory"));
}

TEST_F(ProjectManagerFixture, FailedFolderOperationsChangeNothing)
{
    MakeProject(QStringLiteral("Plant"));
    const QString projects = Files().ProjectsDir();
    // A projects folder that cannot be written: nothing can be moved out of or into it. Where
    // the rights ignore folder permissions (root), the moves fail as they would there.
    QFile::setPermissions(projects, QFile::ReadOwner | QFile::ExeOwner);
    // Still writable means that the permissions do not bind this user, so the move is replaced by
    // one that fails.
    if (QFileInfo(projects).isWritable())
        fManager.MoveFolder = [](const QString&, const QString&) { return false; };
    fNames << QStringLiteral("Factory");
    EXPECT_TRUE(fManager.RenameProject(QStringLiteral("Plant")).isEmpty());
    EXPECT_FALSE(fManager.DeleteProject(QStringLiteral("Plant")));
    // Restored before the checks: a failed ASSERT below would otherwise leave behind a folder that
    // cannot be cleared away.
    QFile::setPermissions(projects, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(IsDir(Files().GetProjPath(QStringLiteral("Plant"))));
    EXPECT_TRUE(fUsers.IsProjAssignedToUser(fUsers.CurUser()->User_ID(), QStringLiteral("Plant")));
    // Each message names the folder under "Invalid file operation".
    ASSERT_EQ(fDialogs.Shown.size(), 2);
    // The path ends with a separator that the message does not show, so the last character is cut
    // off.
    const QString folder = QDir::toNativeSeparators(Files().GetProjPath(QStringLiteral("Plant"))).chopped(1);
    // Only the beginning is compared, because the text after the folder name may vary.
    EXPECT_TRUE(fDialogs.Shown[0].startsWith(QStringLiteral("Invalid file operation\nCannot rename \"") + folder + u'"'))
        << fDialogs.Shown[0].toStdString();
    EXPECT_TRUE(fDialogs.Shown[1].startsWith(QStringLiteral("Invalid file operation\nCannot delete \"") + folder + u'"'))
        << fDialogs.Shown[1].toStdString();
}

// A panel of the project whose read waits for its answer in another program (this test holds
// the lock of its kept folder, as that program does): deleting the project or the version, and
// renaming the project, are refused with the reason, asking nothing; once the answer is given
// and the kept folder gone, the version can go.
TEST_F(ProjectManagerFixture, APanelAnotherProgramWaitsOnKeepsItsProjectAndVersion)
{
    MakeProject(QStringLiteral("Plant"), {QStringLiteral("01_00_01")});
    const QString version = Files().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_01"));
    const QString kept = QDir(version).filePath(KeptFolderName(1000));
    ASSERT_TRUE(QDir().mkpath(kept));
    // The same panel file is placed in the version and in its kept folder, so the test can check
    // afterwards that both are still there.
    for (const QString& file : {QDir(version).filePath(QStringLiteral("PANEL1.XML")), kept + QStringLiteral("/PANEL1.XML")}) {
        QFile panel(file);
        ASSERT_TRUE(panel.open(QIODevice::WriteOnly) && panel.write("<Panel Model=\"TorB\"/>") > 0);
    }
    // A flock lock belongs to the opened file and not to the process. A separate open of the same
    // file therefore meets the lock even inside this program, which lets the test play the other
    // one.
    const int lock = ::open(QFile::encodeName(kept + QStringLiteral("/.waiting")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    // Closes the descriptor on every way out, including a failed ASSERT, and that also releases
    // the lock.
    const auto unlock = qScopeGuard([lock] { ::close(lock); });
    // LOCK_NB makes a lock that is already taken fail at once instead of holding up the test.
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    fNames << QStringLiteral("Factory");
    EXPECT_TRUE(fManager.RenameProject(QStringLiteral("Plant")).isEmpty());
    EXPECT_FALSE(fManager.DeleteProject(QStringLiteral("Plant")));
    EXPECT_FALSE(fManager.DeleteVersion(QStringLiteral("Plant"), QStringLiteral("01_00_01")));
    // The refusal comes before the usual question, so the user is not asked to confirm something
    // that cannot be done.
    EXPECT_TRUE(fDialogs.Asked.isEmpty()) << fDialogs.Asked.join(u'|').toStdString();
    // One message for each of the three attempts, all naming the panel.
    ASSERT_EQ(fDialogs.Shown.size(), 3);
    for (const QString& box : fDialogs.Shown)
        EXPECT_TRUE(box.startsWith(QStringLiteral("The panel PANEL1 cannot be deleted or moved now:\nAnother program waits")))
            << box.toStdString();
    EXPECT_TRUE(QFileInfo::exists(kept + QStringLiteral("/PANEL1.XML")));
    EXPECT_TRUE(QFileInfo::exists(QDir(version).filePath(QStringLiteral("PANEL1.XML"))));

    // The answer given, the other program lets go of its kept folder.
    ::flock(lock, LOCK_UN);
    ASSERT_TRUE(QDir(kept).removeRecursively());
    // The call refused above now succeeds, with only the lock and the kept folder gone.
    EXPECT_TRUE(fManager.DeleteVersion(QStringLiteral("Plant"), QStringLiteral("01_00_01")));
    EXPECT_FALSE(IsDir(version));
}

// ---- templates ----

TEST_F(ProjectManagerFixture, TemplatesListedOnceWithTheirModel)
{
    const QString dir = Files().TemplateDir();
    ASSERT_TRUE(WriteTextFile(dir + QStringLiteral("Office.XML"),
                              QStringLiteral("<?xml version=\"1.0\"?>\r\n<ADXPanel Model=\"QorB\" Name=\"P\"/>\r\n")));
    // The second file belongs to the same template, so Office is still listed only once.
    ASSERT_TRUE(WriteTextFile(dir + QStringLiteral("Office.EXT"), QStringLiteral("<Ext/>")));
    ASSERT_TRUE(WriteTextFile(dir + QStringLiteral("Annex.XML"), QStringLiteral("<Panel/>")));
    EXPECT_EQ(TemplateNames(), (QStringList{QStringLiteral("Annex"), QStringLiteral("Office")}));
    EXPECT_EQ(ReadTemplateModel(QStringLiteral("Office")), QStringLiteral("QorB"));
    // A template without a Model attribute is still listed, but its model is empty.
    EXPECT_TRUE(ReadTemplateModel(QStringLiteral("Annex")).isEmpty());

    TFormPanel save;
    QStringList refusals;
    save.ShowRefusal = [&](const QString& text) { refusals << text; };
    save.ApplyTemplateOperation(TOperation::poSave);
    // Confirmed before anything is typed: the empty name is refused.
    save.accept();
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Please enter panel name")});
    TypeInto(save.EditPanelName, QStringLiteral("New Office!"));
    // Template names follow the same typing rule as project names: the blank becomes an underscore
    // and the exclamation mark is dropped.
    EXPECT_EQ(save.TemplateName(), QStringLiteral("New_Office"));
    SnapshotWidget(save, QStringLiteral("FormPanel"));

    TFormPanel remove;
    QStringList shown;
    remove.ShowInformation = [&](const QString& text) { shown << text; };
    remove.ApplyTemplateOperation(TOperation::poDelete);
    // The list is in order of name, so row 0 is Annex and row 1 is Office.
    remove.lvPanel->setCurrentRow(1);
    remove.accept();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Template File (Office) deleted!")});
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("Office.XML")));
    // Both files of the template are deleted, and its row leaves the list, so Annex alone remains.
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("Office.EXT")));
    EXPECT_EQ(remove.lvPanel->count(), 1);
}

} // namespace
