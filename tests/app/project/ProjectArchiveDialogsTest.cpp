// The import and export windows over the project archives: what they show, what their buttons
// do, and the same windows driven by scripted answers as a run without anyone at the keyboard.

#include "CaseName.h"
#include "TestDialogs.h"
#include "UsersFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "core/ArchiveTestSupport.h"

#include "app/project/ProjectArchiveDialogs.h"
#include "app/dialogs/ScriptedAnswers.h"
#include "app/dialogs/ScriptedDialogs.h"
#include "core/ADXFiles.h"
#include "core/ProjectArchive.h"
#include "core/ResStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace zel;
using namespace zel::test;

namespace {

// Runs the export and import windows over real project folders and archive files, first through
// their widgets and then through scripted answers. The fixture signs in an administrator, so an
// import can be checked both for the files it unpacked and for the user it gave the project to.
// Import tests that succeed pack this tree, delete the project and compare the unpacked folder
// with the tree again. Refused archives are checked against a picture of the program folder taken
// before the click.
const Tree kAlpha = {
    {"01_00_00", "<folder>"},
    {"01_00_00/Project.XML", "<Project Name=\"Alpha\" Version=\"01_00_00\"/>"},
    {"01_00_00/Main.XML", "<Panel/>"},
    {"01_00_01", "<folder>"},
    {"01_00_01/Project.XML", "<Project Name=\"Alpha\" Version=\"01_00_01\"/>"},
};

// Gives each test a new TADXFiles instance, an existing projects folder and a signed-in
// administrator. The path helpers below ask that instance, so they work only between SetUp and
// TearDown.
class ArchiveDialogsFixture : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        // The instance is replaced before any path is asked for, because Projects() and Home()
        // read it. The C locale keeps the texts independent of the machine's settings.
        TADXFiles::Free();
        TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
        ASSERT_TRUE(QDir().mkpath(Projects()));
        // The user has to exist before the logon, and the logon before any import: AssignedToAdmin
        // asks about the current user.
        fAdmin = Add({"admin", "pw", TAuthority::Administrator});
        ASSERT_TRUE(fUsers.Logon(QStringLiteral("admin"), QStringLiteral("pw")));
    }
    void TearDown() override { TADXFiles::Free(); }

    static QString Projects() { return TADXFiles::Instance().ProjectsDir(); }
    static QString Home() { return TADXFiles::Instance().AppPath(); }
    // Plain joining works because ProjectsDir() ends with a separator; Home() is used the same
    // way.
    static QString Project(const QString& name) { return Projects() + name; }
    // In a tree the content "<folder>" marks a directory, and anything else is the text of a file.
    static void MakeProject(const QString& name, const Tree& tree) { MakeTree(Project(name), tree); }
    // The archive of the project under that file name in the program folder.
    static QString ArchiveOf(const QString& project, const QString& fileName)
    {
        QString error;
        // A failure is reported with its reason but does not stop the helper, which returns the
        // path either way.
        EXPECT_TRUE(WriteFolderArchive(Project(project), Home() + fileName, &error)) << error.toStdString();
        return Home() + fileName;
    }
    bool AssignedToAdmin(const QString& project)
    {
        return fUsers.IsProjAssignedToUser(fUsers.CurUser()->User_ID(), project);
    }
    QStringList ProjectFolders() const
    {
        // Files and hidden entries count as well as folders, so anything left behind in the
        // projects folder is seen. The order by name lets callers compare with a sorted list.
        return QDir(Projects()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    int fAdmin = 0;
};

// ---- Export ----

TEST_F(ArchiveDialogsFixture, ExportWindowListsEveryProjectAndWritesTheChosenOne)
{
    MakeProject("Alpha", kAlpha);
    // The document says beta while the folder is Beta; the window and the proposed file name go by
    // the folder.
    MakeProject("Beta", {{"01_00_00/Project.XML", "<Project Name=\"beta\"/>"}}); // nobody's: still listed

    TTestDialogs dialogs;
    TFormExport form(dialogs);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Export Project");
    ASSERT_EQ(form.lvProject->topLevelItemCount(), 2);
    // The first project is already chosen when the window opens, and that choice fills the folder
    // and file name below it.
    EXPECT_EQ(form.lvProject->currentItem()->text(0), "Alpha");
    EXPECT_EQ(QDir::fromNativeSeparators(form.edFilePath->text()), Home());
    EXPECT_EQ(form.lblExportFileName->text(), "Alpha.ADX");
    SnapshotWidget(form, "FormExport");

    form.ExportClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(dialogs.Shown, QStringList{"Project Alpha exported!"});
    EXPECT_EQ(form.StatusMessage->text(), "Exporting project:");
    EXPECT_EQ(form.ProgressBar->value(), 100);
    EXPECT_TRUE(CheckArchive(Home() + "Alpha.ADX", nullptr, nullptr));

    // Another project, saved through the save dialog under another name in a new folder.
    TFormExport other(dialogs);
    other.show();
    ASSERT_TRUE(other.SelectProject("Beta"));
    EXPECT_EQ(other.lblExportFileName->text(), "Beta.ADX");
    QString proposed;
    // Takes the place of the save dialog: it records the path proposed and returns the one chosen.
    // The window then splits that path, so Out/Gamma.ZIP becomes the folder Out and the file name
    // Gamma.ZIP.
    other.ChooseFile = [&](const QString& file) {
        proposed = file;
        return Home() + "Out/Gamma.ZIP";
    };
    other.sbDir->click();
    EXPECT_EQ(proposed, Home() + "Beta.ADX");
    EXPECT_EQ(QDir::fromNativeSeparators(other.edFilePath->text()), Home() + "Out");
    EXPECT_EQ(other.lblExportFileName->text(), "Gamma.ZIP");
    other.ExportClick();
    // Out does not exist yet, so the window asks before creating it.
    EXPECT_EQ(dialogs.Asked, QStringList{"Directory does not exists!  Create directory?"});
    // The file name is mentioned only when it differs from the project's own: Alpha.ADX gave
    // "exported!", Gamma.ZIP gives "exported as".
    EXPECT_EQ(dialogs.Shown.last(), "Project Beta exported as Gamma.ZIP!");
    EXPECT_TRUE(CheckArchive(Home() + "Out/Gamma.ZIP", nullptr, nullptr));
}

TEST_F(ArchiveDialogsFixture, ExportWindowStaysOpenOnlyForABlankFolder)
{
    MakeProject("Alpha", kAlpha);
    TTestDialogs dialogs;
    TFormExport form(dialogs);
    form.show();
    // Blanks alone count as no folder, so the window refuses and stays open for another try.
    form.edFilePath->setText("   ");
    form.ExportClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.Shown, QStringList{"File Path is not valid. Please enter valid file path."});

    // Refusing to replace an existing archive ends the click: the window closes, the file stays.
    MakeTree(Home(), {{"Alpha.ADX", "older"}});
    form.edFilePath->setText(Home());
    // Answers no to the overwrite question that the existing Alpha.ADX brings up.
    dialogs.Answer = false;
    form.ExportClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.Asked, QStringList{"Overwrite existing export file Alpha.ADX?"});
    EXPECT_EQ(ReadTree(Home())["Alpha.ADX"], "older");
}

// ---- Import ----

TEST_F(ArchiveDialogsFixture, ImportWindowUnpacksAndGivesTheProjectToTheUser)
{
    MakeProject("Alpha", kAlpha);
    const QString archive = ArchiveOf("Alpha", "Alpha.ADX");
    // With the project gone, the import meets no existing folder, and the tree compared below can
    // only come from the archive.
    ASSERT_TRUE(TADXFiles::Instance().DeleteProjectDir("Alpha"));

    TTestDialogs dialogs;
    TFormImport form(dialogs, &fUsers);
    form.show();
    EXPECT_EQ(form.windowTitle(), "Import Project");
    form.OkClick();
    EXPECT_TRUE(form.isVisible()) << "no file: the window stays open";
    EXPECT_EQ(dialogs.Shown, QStringList{"Please select import file"});

    // Takes the place of the file dialog behind the button.
    form.ChooseFile = [&] { return archive; };
    form.SelectFileBtn->click();
    EXPECT_EQ(form.edImportFile->text(), QDir::toNativeSeparators(archive));
    SnapshotWidget(form, "FormImport");
    form.OkClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // Compares folders and file contents in both directions, so a missing, extra or changed entry
    // fails.
    EXPECT_EQ(ReadTree(Project("Alpha")), kAlpha);
    EXPECT_TRUE(AssignedToAdmin("Alpha"));
    EXPECT_EQ(dialogs.Shown.last(), "Alpha imported");
    EXPECT_EQ(form.StatusMessage->text(), "Importing project: ");
    EXPECT_EQ(form.PBar->value(), 100);
    EXPECT_FALSE(QFileInfo::exists(TADXFiles::Instance().ActivityFileName()));
}

// Archives that could write outside the project folder: refused at the window, nothing written.
struct HostileCase {
    const char* label;
    RawZipEntry entry;
    // The text expected below the fixed line "Error: Unable to import Fresh".
    QString message;
};
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.label; }

class HostileImport : public ArchiveDialogsFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileImport, IsRefusedWithNothingWritten)
{
    const HostileCase& c = GetParam();
    // A good project document comes first, so only the second entry can cause the refusal, and an
    // import that wrote entries as it read them would leave the first one behind.
    WriteRawZip(Home() + "Fresh.ADX", {{"01_00_00/Project.XML", "<Project Name=\"new\"/>"}, c.entry});
    // Taken after the archive is written, so Fresh.ADX is in both pictures. The whole program
    // folder is compared, not just the projects folder, to catch a file that climbed out.
    const Tree homeBefore = ReadTree(Home());
    TTestDialogs dialogs;
    TFormImport form(dialogs, &fUsers);
    form.show();
    form.edImportFile->setText(Home() + "Fresh.ADX");
    form.OkClick();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(dialogs.Shown, QStringList{"Error: Unable to import Fresh\n" + c.message});
    EXPECT_EQ(ReadTree(Home()), homeBefore) << "nothing written, no temporary folder left";
    EXPECT_FALSE(AssignedToAdmin("Fresh"));
}

// The path a\..\..\x enters one folder and climbs two, ending one level above the start, which
// shows that backslashes count as separators. The link case carries the Unix mode 0120777, whose
// type bits 0120000 mark a symbolic link.
INSTANTIATE_TEST_SUITE_P(
    Archives, HostileImport,
    ::testing::Values(
        HostileCase{"parent folder", {"../x", "escape"}, "The archive holds an entry outside the project folder: ../x"},
        HostileCase{"absolute path", {"/abs", "escape"}, "The archive holds an entry with an absolute path: /abs"},
        HostileCase{"backslashes climbing out",
                    {"a\\..\\..\\x", "escape"},
                    "The archive holds an entry outside the project folder: a\\..\\..\\x"},
        HostileCase{"link entry", {"01_00_00/Link", "/etc", 0120777}, "The archive holds a link: 01_00_00/Link"}),
    [](const auto& info) { return CaseName(info.param.label); });

// ---- Both driven by scripted answers ----

struct ScriptedCase {
    const char* label;
    const char* existing;   // a project made beforehand (Alpha's files), empty for none
    const char* archive;    // the archive's file name in the program folder
    const char* answers;    // lines of the answers file
    // The value RunImportProjectDialog has to return.
    bool imported;
    QStringList transcript; // what the dialogs wrote
    const char* project;    // the project holding Alpha's files afterwards, empty for none
};
void PrintTo(const ScriptedCase& c, std::ostream* os) { *os << c.label; }

class ScriptedImport : public ArchiveDialogsFixture, public ::testing::WithParamInterface<ScriptedCase> {};

// Matched character by character against the transcript. The answer given follows the arrow, so
// the cases append Yes or No.
const QString kExistsQuestion = "Question (Warning): Project \"Alpha\" aleady exists.\n\r"
                                "Do you want to overwrite the existing project? -> ";

TEST_P(ScriptedImport, FollowsTheAnswers)
{
    const ScriptedCase& c = GetParam();
    // The archive is packed from a project called Source, which is then deleted. Neither that name
    // nor the Alpha in its document decides the imported name; the archive's file name or an
    // answer does.
    MakeProject("Source", kAlpha);
    const QString archive = ArchiveOf("Source", QString::fromUtf8(c.archive));
    ASSERT_TRUE(TADXFiles::Instance().DeleteProjectDir("Source"));
    // Differs from kAlpha, so the checks can tell an overwritten project from one that was left
    // alone.
    const Tree kept = {{"01_00_00", "<folder>"}, {"01_00_00/Project.XML", "<Project Name=\"kept\"/>"}};
    if (*c.existing)
        MakeProject(QString::fromUtf8(c.existing), kept);

    TScriptedAnswers answers;
    // The archive's path is written as the first answer line, and the case's own lines follow it.
    answers.LoadText(QStringLiteral("ImportProject|File=") + archive + u'\n' + QString::fromUtf8(c.answers));
    QStringList transcript;
    TScriptedDialogs dialogs(answers, {}, [&](const QString& line) { transcript << line; });
    EXPECT_EQ(RunImportProjectDialog(nullptr, dialogs, &fUsers, &answers), c.imported);
    EXPECT_EQ(transcript, c.transcript);
    // No answer may be left over; one remaining would mean that an expected question was not
    // asked.
    EXPECT_EQ(answers.Remaining(), 0);

    const QString project = QString::fromUtf8(c.project);
    if (!project.isEmpty()) {
        EXPECT_EQ(ReadTree(Project(project)), kAlpha);
        EXPECT_TRUE(AssignedToAdmin(project));
    }
    // Skipped when the import went into the existing project, since its old files are then meant
    // to be gone.
    if (*c.existing && project != c.existing) {
        EXPECT_EQ(ReadTree(Project(c.existing)), kept);
    }
    // Builds the expected listing: Beta beside Alpha gives both, Alpha over Alpha gives one, and a
    // refused import gives just the existing one. It is sorted because ProjectFolders() returns
    // names in order.
    QStringList folders = {project, QString::fromUtf8(c.existing)};
    folders.removeAll(QString());
    folders.removeDuplicates();
    folders.sort();
    EXPECT_EQ(ProjectFolders(), folders) << "no other folder, no temporary folder left";
}

// Site.old.ADX becomes the project Site.ADX. ALPHA.ADX meets the existing Alpha and keeps that
// project's capitals. Answering No to overwriting leads to the rename question, and the new name
// alpha is refused because it differs from Alpha only in capitals.
INSTANTIATE_TEST_SUITE_P(
    Answers, ScriptedImport,
    ::testing::Values(
        ScriptedCase{"name from the file", "", "Site.old.ADX", "", true, {"Information: Site.ADX imported"},
                     "Site.ADX"},
        ScriptedCase{"unusable file name asks the name dialog", "", "Bad*Name.ADX", "ProjectName|Name=Good\n", true,
                     {"Information: Good imported"}, "Good"},
        ScriptedCase{"existing project overwritten in other capitals", "Alpha", "ALPHA.ADX", "Question|*=Yes\n", true,
                     {kExistsQuestion + "Yes", "Information: Alpha imported"}, "Alpha"},
        ScriptedCase{"existing project kept, imported under a new name", "Alpha", "Alpha.ADX",
                     "Question|*=No\nQuestion|*=Yes\nProjectName|Name=Beta\n", true,
                     {kExistsQuestion + "No", "Question (Information): Rename project?  -> Yes",
                      "Information: Beta imported"},
                     "Beta"},
        ScriptedCase{"new name of an existing project refused", "Alpha", "Alpha.ADX",
                     "Question|*=No\nQuestion|*=Yes\nProjectName|Name=alpha\n", false,
                     {kExistsQuestion + "No", "Question (Information): Rename project?  -> Yes",
                      "Information: Duplicated Project: alpha"},
                     ""}),
    [](const auto& info) { return CaseName(info.param.label); });

TEST_F(ArchiveDialogsFixture, ScriptedExportWritesTheAnsweredArchive)
{
    MakeProject("Alpha", kAlpha);
    MakeProject("Beta", {{"01_00_00/Project.XML", "<Project Name=\"beta\"/>"}});
    TScriptedAnswers answers;
    // Each line answers one field of the window; the last one answers the question about creating
    // Out.
    answers.LoadText("ExportProject|Project=Beta\nExportProject|Path=" + Home() + "Out\nExportProject|FileName=B.ZIP\n"
                     "ExportProject|Export=Yes\nQuestion|*=Yes\n");
    QStringList transcript;
    TScriptedDialogs dialogs(answers, {}, [&](const QString& line) { transcript << line; });
    EXPECT_TRUE(RunExportProjectDialog(nullptr, dialogs, &answers));
    EXPECT_EQ(transcript, (QStringList{"Question (Information): Directory does not exists!  Create directory? -> Yes",
                                       "Information: Project Beta exported as B.ZIP!"}));
    EXPECT_TRUE(CheckArchive(Home() + "Out/B.ZIP", nullptr, nullptr));

    // Without the Export answer the window is cancelled: nothing is written.
    answers.LoadText("ExportProject|FileName=C.ADX\n");
    EXPECT_FALSE(RunExportProjectDialog(nullptr, dialogs, &answers));
    EXPECT_FALSE(QFileInfo::exists(Home() + "C.ADX"));
}

TEST(ArchiveFileFilter, OffersExportsZipAndAllFilesInBothCapitals)
{
    // Each extension is given in capitals and small letters because a file dialog may match
    // patterns by case.
    EXPECT_EQ(ArchiveFileFilter(),
              "Zelcor Project Exports (*.ADX *.adx);;ZIP Files (*.ZIP *.zip);;All files (*)");
}

} // namespace
