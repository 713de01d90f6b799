/*
 * Takes projects out to archive files and back in on a real disk, and checks the folders, messages
 * and questions that result. The fixture sets up the program's folders inside a sandbox for each
 * test. Export and import then run against scripted dialogs and, for the import, a recording host,
 * so no window is needed. Most checks compare a whole folder tree or the exact message text, so a
 * stray file or a changed word fails a test. Tables of cases drive the export dialog, the import
 * over an existing project, the refused archives and the entry names without a UTF-8 flag.
 */
#include "core/ADXFiles.h"
#include "core/ProjectArchive.h"
#include "core/ProjectExport.h"
#include "core/ProjectImport.h"

#include "ArchiveTestSupport.h"
#include "CaseName.h"
#include "ScriptedDialogs.h"
#include "TestSandbox.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

using namespace zel;
using zel::test::ReadTree;
using zel::test::Tree;

namespace {

// The locale is fixed to C instead of being read from the system, since the tests compare whole
// message texts.
std::unique_ptr<TResStrings> EnglishTable()
{
    return std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); });
}

// The program around the import: names asked in turn, projects given to the user, status lines.
class RecordingHost : public IProjectImportHost {
public:
    std::optional<QString> AskProjectName() override
    {
        // Counted before the queue is looked at, so a question without a scripted name is counted
        // too.
        ++askedNames;
        // An empty queue answers like a cancelled question, so an unexpected one ends without a
        // name instead of reading past the end.
        if (names.empty())
            return std::nullopt;
        const std::optional<QString> name = names.front();
        names.pop_front();
        return name;
    }
    void AssignProjectToCurrentUser(const QString& project) override { assigned << project; }
    // Text and number are joined with nothing between them: "Importing project: " with 100 is
    // recorded as "Importing project: 100".
    void ShowStatus(const QString& text, int progress) override { status << text + QString::number(progress); }
    void SettleProject(const QString& projectFolder) override { settled << projectFolder; }
    QString HeldElsewhere(const QString&) override { return {}; }

    // Answers in the order they are given out; std::nullopt stands for a question the user
    // cancels.
    std::deque<std::optional<QString>> names;
    int askedNames = 0;
    QStringList assigned;
    QStringList status;
    QStringList settled;
};

// Two versions, a nested and an empty folder, binary contents, a name outside ASCII.
const Tree kAlpha = {
    {"01_00_00", "<folder>"},
    {"01_00_00/Project.XML", "<Project Name=\"Alpha\" Version=\"01_00_00\"/>"},
    {"01_00_00/Main.XML", "<Panel/>"},
    {"01_00_00/Main.ACT", QByteArray("\x00\x01\x02\xff binary", 11)},
    {"01_00_01", "<folder>"},
    {"01_00_01/Project.XML", "<Project Name=\"Alpha\" Version=\"01_00_01\"/>"},
    {"01_00_01/Uploaded", "<folder>"},
    {"01_00_01/Uploaded/Block 1.BIN", QByteArray(70000, 'z')},
    {"01_00_01/Empty", "<folder>"},
    {"01_00_01/Caf\xc3\xa9.XML", "<Panel Name=\"Caf\xc3\xa9\"/>"},
};

class ProjectArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fSandbox.IsValid());
        // The instance is shared by the whole process, so one left from before is dropped first.
        // Code that keeps a reference from Instance() across this call would hold a dead object.
        TADXFiles::Free();
        TADXFiles::Create(EnglishTable());
        // Projects() asks the instance for its path, so this has to come after Create().
        ASSERT_TRUE(QDir().mkpath(Projects()));
    }
    // Runs before the members are destroyed, so the instance is gone while fSandbox still exists.
    void TearDown() override { TADXFiles::Free(); }

    static QString Projects() { return TADXFiles::Instance().ProjectsDir(); }
    static QString Home() { return TADXFiles::Instance().AppPath(); }
    // Adds the name without a separator, so ProjectsDir() has to end with one. Home() is used the
    // same way, as in Home() + "Alpha.ADX".
    static QString Project(const QString& name) { return Projects() + name; }
    static void MakeProject(const QString& name, const Tree& tree) { zel::test::MakeTree(Project(name), tree); }

    // Exports the project with the default name into the program folder.
    QString ExportDefault(const QString& name)
    {
        // No answers are scripted, as a first export into an existing folder asks nothing.
        zel::test::ScriptedDialogs dialogs;
        TProjectExport exporter(dialogs);
        exporter.Prepare();
        exporter.SelectProject(name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a QString. After a failed export the path is still returned, and
        // the caller's next step fails on it.
        EXPECT_EQ(exporter.Export(), TExportResult::Exported) << dialogs.Shown.join(" | ").toStdString();
        return Home() + name + ".ADX";
    }

    // A member, so it is constructed before SetUp() and outlives TearDown().
    zel::test::TestSandbox fSandbox;
};

TEST_F(ProjectArchiveTest, RoundTripGivesTheSameFolderWithoutLinksOrLogEntries)
{
    MakeProject("Alpha", kAlpha);
    // The link leads to the program folder, the same folder the archive is written to. Following
    // it would pull in files from outside the project.
    ASSERT_TRUE(QFile::link(Home(), Project("Alpha") + "/01_00_00/Outside"));
    // Three days back, so a file that merely got the time of the import cannot pass for one with
    // its date restored.
    const QDateTime stamp = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(Project("Alpha") + "/01_00_00/Project.XML");
        // setFileTime() needs an open file. ReadWrite keeps the contents, whereas WriteOnly alone
        // would empty the file.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    const QString archive = ExportDefault("Alpha");
    QList<TArchiveEntry> entries;
    QString error;
    ASSERT_TRUE(CheckArchive(archive, &entries, &error)) << error.toStdString();
    for (const TArchiveEntry& entry : entries)
        EXPECT_FALSE(entry.path.contains("Outside")) << "the link is not followed nor stored";

    // With the folder gone the import meets no existing project, which is why no question may be
    // asked below. It also proves that the tree compared comes from the archive.
    ASSERT_TRUE(TADXFiles::Instance().DeleteProjectDir("Alpha"));
    zel::test::ScriptedDialogs dialogs;
    RecordingHost host;
    TProjectImport importer(dialogs, host);
    EXPECT_EQ(importer.Import(archive), TImportResult::Imported);

    // kAlpha has no "Outside", so the comparison also fails if the link comes back in some form.
    // The entry for the empty folder has to return as well.
    EXPECT_EQ(ReadTree(Project("Alpha")), kAlpha);
    const QDateTime restored = QFileInfo(Project("Alpha") + "/01_00_00/Project.XML").lastModified();
    // The basic ZIP time field counts in steps of two seconds, so an exact match cannot be
    // demanded.
    EXPECT_LE(qAbs(restored.secsTo(stamp)), 2) << "the version date survives the trip";
    EXPECT_EQ(dialogs.Shown, QStringList{"Alpha imported"});
    EXPECT_TRUE(dialogs.Asked.isEmpty());
    EXPECT_EQ(host.assigned, QStringList{"Alpha"});
    EXPECT_EQ(host.status, QStringList{"Importing project: 100"});
    EXPECT_FALSE(QFileInfo::exists(TADXFiles::Instance().ActivityFileName()));
    // Hidden entries are listed too, so a temporary folder whose name starts with a dot would show
    // up.
    EXPECT_EQ(QDir(Projects()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Alpha"})
        << "no temporary folder is left";
}

// ---- Export: the dialog's checks, questions and reports ----

struct ExportCase {
    // Used twice: CaseName() turns it into the name of the test, and PrintTo() shows it in failure
    // reports.
    const char* label;
    QString filePath;                 // relative to the program folder; "-" for blanks only
    QString fileName;
    bool archiveExists = false;
    // True is a yes: in "missing folder created" the single true lets the export make the folder,
    // in "missing folder refused" the false stops it.
    std::deque<bool> answers;
    TExportResult result;
    QStringList asked;
    QStringList shown;
    QString written;                  // the archive expected afterwards (relative), empty for none
};

// GoogleTest finds this overload through the namespace of the argument; without it a failing case
// would be printed as raw bytes.
void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.label; }

class ExportDialog : public ProjectArchiveTest, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportDialog, AsksReportsAndWrites)
{
    const ExportCase& c = GetParam();
    MakeProject("Alpha", kAlpha);
    // The old contents are no ZIP data. After a yes CheckArchive() can pass only on a new file,
    // and after a no the same text must still be there.
    if (c.archiveExists)
        zel::test::MakeTree(Home(), {{"Alpha.ADX", "old archive"}});
    zel::test::ScriptedDialogs dialogs(c.answers);
    TProjectExport exporter(dialogs);
    QStringList status;
    exporter.OnStatus = [&status](const QString& text, int progress) { status << text + QString::number(progress); };
    exporter.Prepare();
    // These three checks look at what Prepare() fills in by itself, before the setters below
    // replace it. Alpha is the one project present, so it is selected without a call to
    // SelectProject().
    ASSERT_EQ(exporter.SelectedProject(), "Alpha");
    ASSERT_EQ(exporter.ExportFileName(), "Alpha.ADX");
    // The dialog shows the path with the system's separators, so it is turned back to slashes
    // before comparing.
    ASSERT_EQ(QDir::fromNativeSeparators(exporter.FilePath()), Home());
    // An empty filePath leaves Home() itself, "Out/Deep" gives a folder below it, and "-" passes
    // three blanks with no folder in front.
    exporter.SetFilePath(c.filePath == "-" ? QString("   ") : Home() + c.filePath);
    exporter.SetExportFileName(c.fileName);

    EXPECT_EQ(exporter.Export(), c.result);
    EXPECT_EQ(dialogs.Asked, c.asked);
    EXPECT_EQ(dialogs.Shown, c.shown);
    // A refused export over an old archive checks that file instead. The remaining cases, such as
    // "no file name", are judged by result, questions and messages alone.
    if (!c.written.isEmpty()) {
        // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
        // comma inside the braces.
        EXPECT_EQ(status, (QStringList{"Exporting project:10", "Exporting project:100"}));
        QString error;
        EXPECT_TRUE(CheckArchive(Home() + c.written, nullptr, &error)) << error.toStdString();
    } else if (c.archiveExists) {
        EXPECT_EQ(ReadTree(Home())["Alpha.ADX"], "old archive");
    }
}

// The message names the file only if it differs from the default by more than capitals:
// "alpha.adx" reports "Project Alpha exported!", while "Beta.ZIP" reports "exported as Beta.ZIP".
// A missing file name ends in Stopped, but a blank folder in StayOpen. For "Out/Deep" neither
// level exists, and one yes creates both.
INSTANTIATE_TEST_SUITE_P(
    ProjectArchive, ExportDialog,
    ::testing::Values(
        ExportCase{"default name into the program folder", "", "Alpha.ADX", false, {}, TExportResult::Exported, {},
                   {"Project Alpha exported!"}, "Alpha.ADX"},
        ExportCase{"default name in other capitals", "", "alpha.adx", false, {}, TExportResult::Exported, {},
                   {"Project Alpha exported!"}, "alpha.adx"},
        ExportCase{"another name", "", "Beta.ZIP", false, {}, TExportResult::Exported, {},
                   {"Project Alpha exported as Beta.ZIP!"}, "Beta.ZIP"},
        ExportCase{"no file name", "", "", false, {}, TExportResult::Stopped, {},
                   {"Please enter an export file name"}, ""},
        ExportCase{"blank folder", "-", "Alpha.ADX", false, {}, TExportResult::StayOpen, {},
                   {"File Path is not valid. Please enter valid file path."}, ""},
        ExportCase{"missing folder created", "Out/Deep", "Alpha.ADX", false, {true}, TExportResult::Exported,
                   {"Directory does not exists!  Create directory?"}, {"Project Alpha exported!"},
                   "Out/Deep/Alpha.ADX"},
        ExportCase{"missing folder refused", "Out", "Alpha.ADX", false, {false}, TExportResult::Stopped,
                   {"Directory does not exists!  Create directory?"}, {}, ""},
        ExportCase{"existing archive replaced", "", "Alpha.ADX", true, {true}, TExportResult::Exported,
                   {"Overwrite existing export file Alpha.ADX?"}, {"Project Alpha exported!"}, "Alpha.ADX"},
        ExportCase{"existing archive kept", "", "Alpha.ADX", true, {false}, TExportResult::Stopped,
                   {"Overwrite existing export file Alpha.ADX?"}, {}, ""}),
    [](const auto& info) { return zel::test::CaseName(info.param.label); });

TEST_F(ProjectArchiveTest, ExportListsEveryProjectSortedAndNoLinks)
{
    // Made in an order other than the expected one, so the list has to be sorted and cannot just
    // follow creation.
    for (const char* name : {"Zulu", "Alpha", "Mike"})
        MakeProject(name, {{"01_00_00", "<folder>"}});
    // The link leads to a real project folder and would look like a fourth project if links were
    // followed.
    ASSERT_TRUE(QFile::link(Project("Mike"), Project("Link")));
    zel::test::ScriptedDialogs dialogs;
    TProjectExport exporter(dialogs);
    exporter.Prepare();
    EXPECT_EQ(exporter.Projects(), (QStringList{"Alpha", "Mike", "Zulu"}));
    // Splits the chosen path at its last separator. The folder "Picked" is never created here, so
    // choosing a file does not require it to exist, and the folder comes back without a trailing
    // slash.
    exporter.ChooseExportFile(Home() + "Picked/Mine.ZIP");
    EXPECT_EQ(QDir::fromNativeSeparators(exporter.FilePath()), Home() + "Picked");
    EXPECT_EQ(exporter.ExportFileName(), "Mine.ZIP");
}

// ---- Import: names and the questions around an existing project ----

TEST(ProjectArchiveNames, ProjectNameFromTheArchiveFileName)
{
    // Plain text work on names, so these files need not exist and no fixture is used.
    // "Site.old.ADX" loses its middle part and keeps the last one, giving "Site.ADX"; a name
    // without a dot stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"/some/where/Site1.ADX", "Site1"},
        {"Site.old.ADX", "Site.ADX"},
        {"Alpha.ZIP", "Alpha"},
        {"NoDot", "NoDot"},
        {"Short.A", "Short"},
    };
    for (const auto& [file, name] : cases)
        EXPECT_EQ(ProjectNameFromArchive(file), name) << file;
}

TEST_F(ProjectArchiveTest, ImportTakesTheNameFromTheFile)
{
    // The project stays in place under "Site". The renamed archive goes to "Site.ADX", so the two
    // folders can be compared and no question about overwriting comes up.
    MakeProject("Site", {{"01_00_00/Project.XML", "<Project Name=\"site\"/>"}});
    const QString archive = ExportDefault("Site");
    ASSERT_TRUE(QFile::rename(archive, Home() + "Site.old.ADX"));
    zel::test::ScriptedDialogs dialogs;
    RecordingHost host;
    EXPECT_EQ(TProjectImport(dialogs, host).Import(Home() + "Site.old.ADX"), TImportResult::Imported);
    EXPECT_EQ(ReadTree(Project("Site.ADX")), ReadTree(Project("Site")));
    EXPECT_EQ(host.assigned, QStringList{"Site.ADX"});

    // A file name that makes no project name: another is asked for.
    ASSERT_TRUE(QFile::copy(Home() + "Site.old.ADX", Home() + ".ADX"));
    // The host is the one from the import above, so a count of 1 below also shows that the first
    // import asked for no name.
    host.names = {QString("Renamed")};
    EXPECT_EQ(TProjectImport(dialogs, host).Import(Home() + ".ADX"), TImportResult::Imported);
    EXPECT_EQ(host.askedNames, 1);
    EXPECT_EQ(ReadTree(Project("Renamed")), ReadTree(Project("Site")));
}

TEST_F(ProjectArchiveTest, ImportWithoutFileStaysOpen)
{
    zel::test::ScriptedDialogs dialogs;
    RecordingHost host;
    // A path of blanks counts as no file. The result is StayOpen and not Stopped, so the user can
    // still choose one.
    EXPECT_EQ(TProjectImport(dialogs, host).Import("  "), TImportResult::StayOpen);
    EXPECT_EQ(dialogs.Shown, QStringList{"Please select import file"});
}

struct ExistingCase {
    const char* label;
    std::deque<bool> answers;
    // Given to the host and not to the dialogs, since the new project name is asked through
    // AskProjectName().
    std::deque<std::optional<QString>> names;
    TImportResult result;
    int questions;              // how many of the three questions were asked
    QString imported;           // the project that received the archive, empty for none
};

void PrintTo(const ExistingCase& c, std::ostream* os) { *os << c.label; }

class ImportOverExisting : public ProjectArchiveTest, public ::testing::WithParamInterface<ExistingCase> {};

TEST_P(ImportOverExisting, AsksAndLeavesTheRestAlone)
{
    const ExistingCase& c = GetParam();
    // The archive is made from the "new" files first; then the project is deleted and built again
    // with "old" ones. Both sides hold Project.XML, just the archive has Main.XML, and just the
    // disk has Other.XML.
    MakeProject("Alpha", {{"01_00_00/Project.XML", "<Project Name=\"new\"/>"}, {"01_00_00/Main.XML", "new panel"}});
    const QString archive = ExportDefault("Alpha");
    ASSERT_TRUE(TADXFiles::Instance().DeleteProjectDir("Alpha"));
    // Lists the version folder as an entry of its own, because ReadTree() reports folders too and
    // this tree is compared with its result.
    const Tree before = {{"01_00_00", "<folder>"}, {"01_00_00/Project.XML", "<Project Name=\"old\"/>"}, {"01_00_00/Other.XML", "kept"}};
    MakeProject("Alpha", before);

    zel::test::ScriptedDialogs dialogs(c.answers);
    RecordingHost host;
    host.names = c.names;
    EXPECT_EQ(TProjectImport(dialogs, host).Import(archive), c.result);
    const QStringList questions = {"Project \"Alpha\" aleady exists.\n\rDo you want to overwrite the existing project?",
                                   "Rename project? "};
    // Two of the three questions go through the dialogs and the third through the host. With
    // questions = 3, Asked holds both texts and askedNames is 1; with 1, Asked holds just the
    // first text and askedNames is 0.
    EXPECT_EQ(dialogs.Asked, questions.mid(0, qMin(c.questions, 2)));
    EXPECT_EQ(host.askedNames, c.questions > 2 ? 1 : 0);

    // An overwrite merges: the archive's files replace or join those on disk, and files it does
    // not hold stay.
    const Tree merged = {{"01_00_00", "<folder>"}, {"01_00_00/Project.XML", "<Project Name=\"new\"/>"},
                         {"01_00_00/Main.XML", "new panel"}, {"01_00_00/Other.XML", "kept"}};
    // When the archive goes to Beta or nowhere, Alpha must keep its old contents.
    EXPECT_EQ(ReadTree(Project("Alpha")), c.imported == "Alpha" ? merged : before);
    if (c.imported.isEmpty()) {
        EXPECT_TRUE(host.assigned.isEmpty());
    } else {
        EXPECT_EQ(host.assigned, QStringList{c.imported});
        EXPECT_EQ(dialogs.Shown, QStringList{c.imported + " imported"});
    }
    // A new project gets the archive's files alone, so Other.XML from Alpha must not appear in it.
    if (c.imported == "Beta") {
        EXPECT_EQ(ReadTree(Project("Beta")),
                  (Tree{{"01_00_00", "<folder>"}, {"01_00_00/Project.XML", "<Project Name=\"new\"/>"}, {"01_00_00/Main.XML", "new panel"}}));
    }
}

// In "renamed to a new project" the answers are no to overwriting and yes to renaming, then the
// host supplies "Beta", which makes three questions. A cancelled name also makes three, but
// nothing is imported.
INSTANTIATE_TEST_SUITE_P(
    ProjectArchive, ImportOverExisting,
    ::testing::Values(ExistingCase{"overwrite keeps other files", {true}, {}, TImportResult::Imported, 1, "Alpha"},
                      ExistingCase{"no and no rename", {false, false}, {}, TImportResult::Stopped, 2, ""},
                      ExistingCase{"renamed to a new project", {false, true}, {QString("Beta")},
                                   TImportResult::Imported, 3, "Beta"},
                      ExistingCase{"rename cancelled", {false, true}, {std::nullopt}, TImportResult::Stopped, 3, ""}),
    [](const auto& info) { return zel::test::CaseName(info.param.label); });

// ---- Archives that are refused as a whole, with nothing written ----

struct HostileCase {
    const char* label;
    // An empty list stands for a file that is no ZIP at all; the test then writes plain text under
    // the archive's name.
    std::vector<zel::test::RawZipEntry> entries;
    // The reason alone; the test puts the line "Error: Unable to import Alpha" in front of it.
    QString message;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.label; }

class HostileArchive : public ProjectArchiveTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileArchive, IsRefusedAndTheProjectStaysWhole)
{
    const HostileCase& c = GetParam();
    const Tree before = {{"01_00_00", "<folder>"}, {"01_00_00/Project.XML", "<Project Name=\"old\"/>"}};
    MakeProject("Alpha", before);
    const QString archive = Home() + "Alpha.ADX";
    if (c.entries.empty())
        zel::test::MakeTree(Home(), {{"Alpha.ADX", "PK but no archive"}});
    else
        zel::test::WriteRawZip(archive, c.entries);
    // Taken after the archive is written, so the archive belongs to both trees and any other file
    // that appears in the program folder fails the comparison.
    const Tree homeBefore = ReadTree(Home());
    // Alpha exists, so a yes is ready for the question about overwriting. The refusal then cannot
    // come from the user's answer.
    zel::test::ScriptedDialogs dialogs({true});
    RecordingHost host;

    EXPECT_EQ(TProjectImport(dialogs, host).Import(archive), TImportResult::Failed);
    // The list must hold exactly this one text, so a second message would fail as well.
    EXPECT_EQ(dialogs.Shown, QStringList{"Error: Unable to import Alpha\n" + c.message});
    EXPECT_EQ(ReadTree(Home()), homeBefore) << "nothing written, no temporary folder left";
    EXPECT_EQ(ReadTree(Project("Alpha")), before);
    EXPECT_TRUE(host.assigned.isEmpty());
}

// The smallest archive that can be imported: one version with its project document. Its contents
// differ from the "old" document on disk, so a partial import would show.
std::vector<zel::test::RawZipEntry> Good() { return {{"01_00_00/Project.XML", "<Project Name=\"new\"/>"}}; }
// The bad entry comes last. An import that wrote files while still checking would already have
// replaced Project.XML when it reached this one. The third value of an entry is its Unix mode,
// where 0120777 marks a symbolic link and 0100644 a regular file; the fourth is the unpacked size
// it declares.
std::vector<zel::test::RawZipEntry> With(zel::test::RawZipEntry bad)
{
    std::vector<zel::test::RawZipEntry> entries = Good();
    entries.push_back(std::move(bad));
    return entries;
}

INSTANTIATE_TEST_SUITE_P(
    ProjectArchive, HostileArchive,
    ::testing::Values(
        HostileCase{"parent folder", With({"../x", "escape"}),
                    "The archive holds an entry outside the project folder: ../x"},
        HostileCase{"absolute path", With({"/abs", "escape"}),
                    "The archive holds an entry with an absolute path: /abs"},
        HostileCase{"backslashes climbing out", With({"a\\..\\..\\x", "escape"}),
                    "The archive holds an entry outside the project folder: a\\..\\..\\x"},
        HostileCase{"drive letter", With({"C:/x", "escape"}),
                    "The archive holds an entry with an absolute path: C:/x"},
        HostileCase{"link entry", With({"01_00_00/Link", "/etc", 0120777}), "The archive holds a link: 01_00_00/Link"},
        HostileCase{"inflating past its size", With({"01_00_00/Bomb.XML", QByteArray(100000, 'b'), 0100644, 1000}),
                    "The archive entry 01_00_00/Bomb.XML unpacks past its declared size."},
        HostileCase{"over 4 GiB unpacked", With({"01_00_00/Huge.BIN", "small", 0100644, 5LL << 30}),
                    "The archive unpacks to more than 4 GiB."},
        HostileCase{"no zip at all", {}, "The file is no project archive or it is damaged."},
        // Names the program takes for one file: the later copy must not win unseen.
        HostileCase{"the same file twice", With({"01_00_00/Project.XML", "garbage"}),
                    "The archive holds two entries named 01_00_00/Project.XML."},
        HostileCase{"a file in other capitals", With({"01_00_00/project.xml", "garbage"}),
                    "The archive holds two entries named 01_00_00/project.xml."},
        HostileCase{"a folder in other capitals",
                    {{"01_00_00/Project.XML", "<Project/>"}, {"01_00_00/Sub/A.XML", "a"}, {"01_00_00/SUB/B.XML", "b"}},
                    "The archive holds two entries named 01_00_00/SUB/B.XML."},
        HostileCase{"a file where a folder is", With({"01_00_00/Project.XML/A.XML", "a"}),
                    "The archive holds two entries named 01_00_00/Project.XML/A.XML."},
        // What the program could not open as a project.
        HostileCase{"no version folder", {{"Project.XML", "<Project/>"}},
                    "The archive holds no project document (Project.XML)."},
        HostileCase{"a version without its project document", With({"01_00_01/Main.XML", "<Panel/>"}),
                    "The version 01_00_01 of the archive holds no project document (Project.XML)."},
        HostileCase{"a project document of another kind", {{"01_00_00/Project.XML", "<Panel Name=\"x\"/>"}},
                    "The project document 01_00_00/Project.XML of the archive cannot be read: its root is Panel, not "
                    "Project"},
        HostileCase{"a project document that is no XML", {{"01_00_00/Project.XML", "<Project><Region>"}},
                    "The project document 01_00_00/Project.XML of the archive cannot be read: line 1: Premature end "
                    "of document."},
        // Names the program's files cannot hold, or the disk cannot take.
        HostileCase{"a panel name beyond ISO-8859-1",
                    {{"01_00_00/Project.XML",
                      "<Project Name=\"new\"><Region Name=\"\"><Site Name=\"\"><Panel Name=\"\xc5\x81\xc3\xb3"
                      "d\xc5\xba\"/></Site></Region></Project>"}},
                    QString::fromUtf8("The project document 01_00_00/Project.XML holds the Panel \"\u0141\u00f3d\u017a\", "
                                      "which cannot be used: The project's files cannot hold these characters; they were "
                                      "not taken: \u0141\u017a")},
        HostileCase{"a site name beyond ISO-8859-1",
                    {{"01_00_00/Project.XML", "<Project Name=\"new\"><Region Name=\"North\"><Site Name=\"\xe2\x82\xac"
                                              "\"/></Region></Project>"}},
                    QString::fromUtf8("The project document 01_00_00/Project.XML holds the Site \"\u20ac\", which cannot "
                                      "be used: The project's files cannot hold these characters; they were not taken: "
                                      "\u20ac")},
        HostileCase{"an entry name beyond ISO-8859-1", With({"01_00_00/\xc5\x81\xc3\xb3""d\xc5\xba.XML", "<Panel/>"}),
                    QString::fromUtf8("The archive entry 01_00_00/\u0141\u00f3d\u017a.XML cannot be unpacked: The "
                                      "project's files cannot hold these characters; they were not taken: \u0141\u017a")},
        HostileCase{"a file name longer than the disk takes", With({"01_00_00/" + std::string(300, 'n') + ".XML", "x"}),
                    "The archive entry 01_00_00/" + QString(300, 'n') + ".XML cannot be unpacked: File name too long"},
        // Control characters in a name: code page 437's "é" (0x82) without the UTF-8 flag comes
        // as a C1 control character.
        HostileCase{"a code page 437 name", With({"01_00_00/Caf\x82.XML", "<Panel/>"}),
                    QString::fromUtf8("The archive entry 01_00_00/Caf\uFFFD.XML cannot be unpacked: its name holds "
                                      "control characters (codes 130), which the project's files cannot hold")},
        HostileCase{"a line feed in a name", With({"01_00_00/Two\nLines.XML", "<Panel/>"}),
                    QString::fromUtf8("The archive entry 01_00_00/Two\uFFFDLines.XML cannot be unpacked: its name "
                                      "holds control characters (codes 10), which the project's files cannot hold")},
        HostileCase{"a start of heading in a folder name", With({"01_00_00/\x01/Main.XML", "<Panel/>"}),
                    QString::fromUtf8("The archive entry 01_00_00/\uFFFD/Main.XML cannot be unpacked: its name holds "
                                      "control characters (codes 1), which the project's files cannot hold")},
        HostileCase{"a listed panel without its file",
                    {{"01_00_00/Project.XML", "<Project Name=\"new\"><Region Name=\"North\"><Site Name=\"Hall\">"
                                              "<Panel Name=\"Main\"/><Panel Name=\"Annex\"/></Site></Region></Project>"},
                     {"01_00_00/main.xml", "<Panel/>"}},
                    "The project document 01_00_00/Project.XML of the archive lists the panel \"Annex\", but the archive "
                    "holds no file 01_00_00/Annex.XML for it."}),
    [](const auto& info) { return zel::test::CaseName(info.param.label); });

// Names without the UTF-8 flag are read as UTF-8 when they are, else as Latin-1: both spellings
// of "Café" import as the file of the panel the project lists.
struct LatinNameCase {
    const char* label;
    // The raw bytes of the name. A lone E9 followed by a dot is not valid UTF-8 and is read as
    // Latin-1; C3 A9 is valid UTF-8 for the same letter.
    std::string entry;
};

void PrintTo(const LatinNameCase& c, std::ostream* os) { *os << c.label; }

class NameWithoutUtf8Flag : public ProjectArchiveTest, public ::testing::WithParamInterface<LatinNameCase> {};

TEST_P(NameWithoutUtf8Flag, ImportsAsTheListedPanelsFile)
{
    const QByteArray project = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Project Name=\"Alpha\"><Region "
                               "Name=\"North\"><Site Name=\"Hall\"><Panel Name=\"Caf\xE9\"/></Site></Region></Project>";
    const QString archive = Home() + "Alpha.ADX";
    zel::test::WriteRawZip(archive, {{"01_00_00/Project.XML", project}, {GetParam().entry, "<Panel/>"}});
    zel::test::ScriptedDialogs dialogs;
    RecordingHost host;
    EXPECT_EQ(TProjectImport(dialogs, host).Import(archive), TImportResult::Imported) << dialogs.Shown.join(" | ").toStdString();
    // Both spellings must end as one file name on disk, while the document keeps its bytes
    // unchanged, with E9 and the declared encoding. The version folder appears although the
    // archive has no entry of its own for it.
    EXPECT_EQ(ReadTree(Project("Alpha")), (Tree{{"01_00_00", "<folder>"},
                                                {"01_00_00/Project.XML", project},
                                                {QString::fromUtf8("01_00_00/Caf\u00e9.XML"), "<Panel/>"}}));
}

INSTANTIATE_TEST_SUITE_P(ProjectArchive, NameWithoutUtf8Flag,
                         ::testing::Values(LatinNameCase{"Latin-1", "01_00_00/Caf\xE9.XML"},
                                           LatinNameCase{"UTF-8", "01_00_00/Caf\xC3\xA9.XML"}),
                         [](const auto& info) { return zel::test::CaseName(info.param.label); });

// Entry names up to what a ZIP file holds are read; a file name at the longest the disk takes is
// imported, and a path the disk cannot take is named with the system's reason.
TEST_F(ProjectArchiveTest, LongEntryNamesAreReadAndTheDiskSaysWhatItCannotTake)
{
    // The file name has 250 + 4 = 254 characters, just under the 255 bytes that common Linux file
    // systems allow for one name.
    const std::string longFile = "01_00_00/" + std::string(250, 'L') + ".BIN";
    std::string deep = "01_00_00";
    // Twenty folder names of 240 letters, from a to t, each fit on the disk. Together with the
    // slashes they add 20 * 241 = 4820 characters, which takes the path beyond the 4096 bytes
    // Linux accepts.
    for (int i = 0; i < 20; ++i)
        deep += '/' + std::string(240, char('a' + i));
    deep += "/Deep.XML";
    const QString archive = Home() + "Alpha.ADX";
    zel::test::WriteRawZip(archive, With({longFile, "long"}));
    // The first import finds no Alpha and asks nothing, so the yes is left for the second one,
    // which would overwrite it.
    zel::test::ScriptedDialogs dialogs({true});
    RecordingHost host;
    EXPECT_EQ(TProjectImport(dialogs, host).Import(archive), TImportResult::Imported);
    EXPECT_EQ(ReadTree(Project("Alpha")).value(QString::fromStdString(longFile)), "long");

    // Taken between the two imports, so it holds the long file name that the second import must
    // leave alone.
    const Tree before = ReadTree(Project("Alpha"));
    zel::test::WriteRawZip(archive, With({deep, "deep"}));
    // The first import has already reported its success here; without clearing, the size check
    // below would count two messages.
    dialogs.Shown.clear();
    EXPECT_EQ(TProjectImport(dialogs, host).Import(archive), TImportResult::Failed);
    ASSERT_EQ(dialogs.Shown.size(), 1);
    // Checks the start and the end of the message separately, which leaves out the thousands of
    // characters between them.
    EXPECT_TRUE(dialogs.Shown[0].startsWith(QString::fromStdString("Error: Unable to import Alpha\nThe archive entry 01_00_00/"
                                                                   + std::string(240, 'a'))))
        << dialogs.Shown[0].toStdString();
    EXPECT_TRUE(dialogs.Shown[0].endsWith(": File name too long")) << dialogs.Shown[0].toStdString();
    EXPECT_EQ(ReadTree(Project("Alpha")), before) << "the project stays as it was";
}

TEST_F(ProjectArchiveTest, MoreThanTheEntryLimitIsRefused)
{
    std::vector<zel::test::RawZipEntry> entries;
    // The loop runs up to and including the limit, which makes one entry more than allowed. The
    // names all differ, so the check for double names has nothing to report. There is no project
    // document either, so the count has to be reported ahead of that.
    for (qsizetype i = 0; i <= kMaxArchiveEntries; ++i)
        entries.push_back({QString("f%1").arg(i).toStdString(), {}});
    const QString archive = Home() + "Many.ADX";
    zel::test::WriteRawZip(archive, entries);
    QString error;
    EXPECT_FALSE(CheckArchive(archive, nullptr, &error));
    EXPECT_EQ(error, "The archive holds more than 100,000 entries.");
}

TEST_F(ProjectArchiveTest, DamagedDataLeavesTheProjectWhole)
{
    MakeProject("Alpha", kAlpha);
    const QString archive = ExportDefault("Alpha");
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The first match is in the local header, since ZIP puts its central directory after the data.
    // The name takes 11 bytes, so the changed byte lies 29 bytes behind its end.
    const qsizetype at = bytes.indexOf("Block 1.BIN") + 40;   // inside the deflated data of that file
    // Exclusive or with a value other than zero always changes the byte, and the file keeps its
    // length, so the positions stored in the archive still fit.
    bytes[at] = char(bytes[at] ^ 0x5a);
    // readAll() left the position at the end; without going back, the write would append a second
    // copy.
    file.seek(0);
    file.write(bytes);
    // Closing flushes the changed bytes to the disk before the import opens the same file.
    file.close();

    const Tree before = ReadTree(Project("Alpha"));
    zel::test::ScriptedDialogs dialogs({true});
    RecordingHost host;
    EXPECT_EQ(TProjectImport(dialogs, host).Import(archive), TImportResult::Failed);
    ASSERT_EQ(dialogs.Shown.size(), 1);
    // The message names the entry, so the damage is laid to that one file and not to the archive
    // as a whole.
    EXPECT_EQ(dialogs.Shown[0], "Error: Unable to import Alpha\nThe archive entry 01_00_01/Uploaded/Block 1.BIN is damaged.");
    EXPECT_EQ(ReadTree(Project("Alpha")), before);
    // The failed import must also remove whatever it unpacked on the way, hidden folders included.
    EXPECT_EQ(QDir(Projects()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Alpha"});
}

TEST_F(ProjectArchiveTest, AnOverwriteTakesTheArchivesSpellingOfAFileName)
{
    MakeProject("Alpha", {{"01_00_00/Project.XML", "<Project Name=\"new\"/>"}, {"01_00_00/Main.XML", "new panel"}});
    const QString archive = ExportDefault("Alpha");
    ASSERT_TRUE(TADXFiles::Instance().DeleteProjectDir("Alpha"));
    // The same two files as in the archive, but in small letters. Where the disk tells capitals
    // apart, a plain copy would leave project.xml next to Project.XML.
    MakeProject("Alpha", {{"01_00_00/project.xml", "<Project Name=\"old\"/>"}, {"01_00_00/main.xml", "old panel"},
                          {"01_00_00/Other.XML", "kept"}});
    zel::test::ScriptedDialogs dialogs({true});
    RecordingHost host;
    EXPECT_EQ(TProjectImport(dialogs, host).Import(archive), TImportResult::Imported);
    // The whole tree is compared, so a leftover main.xml or project.xml fails the test just like a
    // missing file.
    EXPECT_EQ(ReadTree(Project("Alpha")),
              (Tree{{"01_00_00", "<folder>"}, {"01_00_00/Project.XML", "<Project Name=\"new\"/>"},
                    {"01_00_00/Main.XML", "new panel"}, {"01_00_00/Other.XML", "kept"}}));
}

// ---- The zip and unzip commands ----

TEST_F(ProjectArchiveTest, ArchivesOfTheZipCommandsAndOursAgree)
{
    const QString zip = QStandardPaths::findExecutable("zip");
    const QString unzip = QStandardPaths::findExecutable("unzip");
    // Skipped and not failed, as the commands belong to the machine and not to the program.
    if (zip.isEmpty() || unzip.isEmpty())
        GTEST_SKIP() << "zip or unzip is not installed";
    MakeProject("Alpha", kAlpha);

    QProcess process;
    // Packing "." from inside the project puts the version folders at the top of the archive,
    // where the import looks for them.
    process.setWorkingDirectory(Project("Alpha"));
    process.start(zip, {"-q", "-r", Home() + "Zipped.ADX", "."});
    // Also false when the command could not be started, so the exit code below is read just for a
    // process that really ran.
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    zel::test::ScriptedDialogs dialogs;
    RecordingHost host;
    // The project name comes from the file name, so the import creates "Zipped" beside Alpha and
    // no answer has to be scripted.
    EXPECT_EQ(TProjectImport(dialogs, host).Import(Home() + "Zipped.ADX"), TImportResult::Imported);
    EXPECT_EQ(ReadTree(Project("Zipped")), kAlpha);

    const QString ours = ExportDefault("Alpha");
    process.setWorkingDirectory(Home());
    // With -t unzip unpacks in memory and compares the checksums, so nothing is written to the
    // program folder.
    process.start(unzip, {"-t", "-q", ours});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
}

} // namespace
