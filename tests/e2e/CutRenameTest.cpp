// A panel renamed in the inspector, the run cut by a kill at each step of the rename (its record
// written, the project saved, each of the panel's files moved, the name written into them): the
// version folder as the kill left it is opened again through "&Open...", and the panel shows under
// one name, old or new, with all its files, that name inside them, and opens without a word and
// without writing anything. Records of renames planted as other runs leave them: settled whatever
// process id they carry when nobody holds them, left while another program holds one, set aside
// and told when they name more than one rename or a panel of another model; and the technician's
// files beside the panel's documents stay where they are through a rename, its settling and a
// delete.

#include "CaseName.h"
#include "FilesBelow.h"
#include "InspectorFixture.h"
#include "tests/MarkedNames.h"
#include "tests/app/MessageSnapshot.h"

#include "app/project/ProjectArchiveDialogs.h"
#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "core/PanelDocuments.h"
#include "panels/PanelBase.h"
#include "panels/PanelNameInside.h"
#include "panels/PanelRenameRecord.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <vector>

namespace zel::test {
namespace {

struct TCutRenameCase {
    const char* Name;
    const char* Panel;
    int Code; // of the panel's node
    // A companion file put beside a panel whose new document has none (a copy of its document,
    // as a read from the panel keeps the configuration it found): the rename moves a set of two.
    const char* Companion = nullptr;
};
void PrintTo(const TCutRenameCase& c, std::ostream* os) { *os << c.Name; }

class CutRenameFixture : public InspectorFixture {
protected:
    void TearDown() override
    {
        TPanelRenameRecord::StepHook() = nullptr;
        InspectorFixture::TearDown();
    }
    static QString VersionFolder()
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
    }
    static QString InVersion(const QString& name) { return QDir(VersionFolder()).filePath(name); }
    static void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(InVersion(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        file.write(bytes);
    }
    // The project lists the panel by another name, as a rename cut after its project was saved
    // leaves it.
    static void ListAs(const QString& panel, const QString& listed)
    {
        QByteArray project = FileBytes(InVersion(QStringLiteral("Project.XML")));
        const QByteArray from = "Name=\"" + panel.toLatin1() + '"';
        ASSERT_TRUE(project.contains(from));
        ASSERT_NO_FATAL_FAILURE(WriteFile(QStringLiteral("Project.XML"), project.replace(from, "Name=\"" + listed.toLatin1() + '"')));
    }
    // The name the panel's document carries inside.
    static QString NameInside(const QString& file) { return ReadPanelDocumentInside(InVersion(file)).Name; }
    // The records and records set aside in the version folder.
    static QStringList Records()
    {
        return QDir(VersionFolder()).entryList({QStringLiteral(".zelcor-*")}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    void OpenVersion()
    {
        Dialogs.Shown.clear();
        Window->MenuAction(QStringLiteral("&Open..."))->trigger();
        Settle();
        ASSERT_TRUE(Window->ProjectOpen());
    }
    void CloseProject()
    {
        Window->MenuAction(QStringLiteral("&Close"))->trigger();
        Settle();
    }
    // The version folder as it is now: every file, hidden ones included.
    using TFolderState = std::map<QString, QByteArray>;
    static void PutBack(const TFolderState& state)
    {
        ASSERT_TRUE(DeleteFolder(VersionFolder()));
        for (const auto& [name, bytes] : state) {
            const QString path = QDir(VersionFolder()).filePath(name);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
            file.write(bytes);
        }
    }
    // The extensions of the panel's files in the version folder, in upper case, sorted.
    static QStringList ExtensionsOf(const QString& panel)
    {
        QStringList extensions;
        for (const QString& name : QDir(VersionFolder()).entryList(QDir::Files | QDir::Hidden))
            if (IsFileOfSet(name, panel))
                extensions << name.mid(panel.size() + 1).toUpper();
        extensions.sort();
        return extensions;
    }
    // Renames the panel in the inspector, as the technician does, noting the version folder as a
    // kill would have left it after each step of the rename.
    std::vector<TFolderState> RenameNotingEachStep(const QString& oldName, int code, const QString& newName)
    {
        Open(Node(oldName, code));
        auto* editor = qobject_cast<QLineEdit*>(ClickValue("Panel_Name"));
        EXPECT_NE(editor, nullptr);
        std::vector<TFolderState> cut;
        if (!editor)
            return cut;
        TPanelRenameRecord::StepHook() = [&cut] { cut.push_back(FilesBelow(VersionFolder())); };
        Press(Qt::Key_End);
        while (!editor->text().isEmpty())
            Press(Qt::Key_Backspace);
        Type(newName + u'\r');
        Settle();
        TPanelRenameRecord::StepHook() = nullptr;
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), newName);
        return cut;
    }
    // The panel of the node opened and left again ("&Close"): nothing is told, and nothing of
    // the version folder is written.
    void OpensWithoutAWordOrAWrite(const QString& panel, int code)
    {
        TFolderWatch watch(VersionFolder());
        ASSERT_TRUE(watch.Watching());
        Dialogs.Shown.clear();
        Open(Node(panel, code));
        Settle();
        ASSERT_NE(Window->Model().Panel(), nullptr) << panel.toStdString();
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), panel);
        CloseProject();
        EXPECT_EQ(Dialogs.Shown, QStringList()) << "the panel opens without a word";
        EXPECT_EQ(watch.Changed(), QStringList()) << "nothing typed, nothing written";
    }
};

class CutRename : public CutRenameFixture, public ::testing::WithParamInterface<TCutRenameCase> {};

TEST_P(CutRename, TheNextOpeningShowsThePanelUnderOneNameWithAllItsFiles)
{
    const TCutRenameCase& c = GetParam();
    const QString oldName = QString::fromLatin1(c.Panel);
    const QString newName = QStringLiteral("NORTH");
    StartWithPlant();
    if (c.Companion) {
        const QDir version(VersionFolder());
        ASSERT_TRUE(QFile::copy(version.filePath(oldName + QStringLiteral(".XML")),
                                version.filePath(oldName + QString::fromLatin1(c.Companion))));
    }
    const QStringList extensions = ExtensionsOf(oldName);
    ASSERT_GE(extensions.size(), 2) << "a panel with companion files";
    const std::vector<TFolderState> cut = RenameNotingEachStep(oldName, c.Code, newName);
    ASSERT_FALSE(HasFailure());
    // The record written, the project saved, one step for each file moved, the name written.
    ASSERT_EQ(cut.size(), size_t(2 + extensions.size() + 1));
    CloseProject();

    for (size_t step = 0; step < cut.size(); ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step + 1));
        ASSERT_NO_FATAL_FAILURE(PutBack(cut[step]));
        ASSERT_NO_FATAL_FAILURE(OpenVersion());
        EXPECT_EQ(Dialogs.Shown, QStringList()) << "a cut rename settles without a word";

        // Before the project was saved the rename had not happened; after, it had.
        const QString shown = step == 0 ? oldName : newName;
        const QString gone = step == 0 ? newName : oldName;
        EXPECT_NE(Node(shown, c.Code), nullptr) << shown.toStdString();
        EXPECT_EQ(Node(gone, c.Code), nullptr) << gone.toStdString();
        EXPECT_EQ(ExtensionsOf(shown), extensions);
        EXPECT_EQ(ExtensionsOf(gone), QStringList());
        EXPECT_EQ(QDir(VersionFolder()).entryList({QStringLiteral(".zelcor-*")}, QDir::Files | QDir::Hidden),
                  QStringList())
            << "the record is removed once settled";

        // The name inside is the one listed, in the configuration and the copies of it.
        for (const QString& extension : extensions) {
            if (CarriesPanelName(u'.' + extension)) {
                EXPECT_EQ(NameInside(shown + u'.' + extension), shown) << extension.toStdString();
            }
        }
        ASSERT_NO_FATAL_FAILURE(OpensWithoutAWordOrAWrite(shown, c.Code));
    }
}

// A version whose rename a kill cut after the project was saved (it lists NORTH, the files are
// PANEL1's) is exported through "&Export...": the archive holds the version as its next opening
// finds it, so "&Import..." of it takes it, and the panel opens there under the listed name with
// all its files.
TEST_F(CutRenameFixture, AnExportOfACutRenameImportsWithThePanelUnderItsListedName)
{
    StartWithPlant();
    const QString oldName = QStringLiteral("PANEL1");
    const QString newName = QStringLiteral("NORTH");
    const QStringList extensions = ExtensionsOf(oldName);
    const std::vector<TFolderState> cut = RenameNotingEachStep(oldName, 9, newName);
    ASSERT_FALSE(HasFailure());
    ASSERT_GE(cut.size(), size_t(2));
    Window->MenuAction(QStringLiteral("&Close"))->trigger();
    Settle();
    // Killed once the project was saved, before any file moved.
    ASSERT_NO_FATAL_FAILURE(PutBack(cut[1]));
    ASSERT_EQ(ExtensionsOf(oldName), extensions);

    Dialogs.Shown.clear();
    const QString archive = Sandbox.Home() + QStringLiteral("/Copy.ADX");
    const bool exported = CatchWindow<TFormExport>(
        [this] { Window->MenuAction(QStringLiteral("&Export..."))->trigger(); },
        [this](TFormExport& form) {
            EXPECT_TRUE(form.SelectProject(QStringLiteral("Plant")));
            form.edFilePath->setText(Sandbox.Home());
            form.ShowExportFileName(QStringLiteral("Copy.ADX"));
            form.ExportClick();
        });
    ASSERT_TRUE(exported);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Project Plant exported as Copy.ADX!")});

    Dialogs.Shown.clear();
    const bool imported = CatchWindow<TFormImport>(
        [this] { Window->MenuAction(QStringLiteral("&Import..."))->trigger(); },
        [&archive](TFormImport& form) {
            form.edImportFile->setText(archive);
            form.OkClick();
        });
    ASSERT_TRUE(imported);
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Copy imported")});
    const QString copy = TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Copy"), QStringLiteral("01_00_00"));
    QStringList copied;
    for (const QString& name : QDir(copy).entryList(QDir::Files | QDir::Hidden))
        if (IsFileOfSet(name, newName))
            copied << name.mid(newName.size() + 1).toUpper();
        else
            EXPECT_FALSE(IsFileOfSet(name, oldName)) << name.toStdString();
    copied.sort();
    EXPECT_EQ(copied, extensions) << "every file of the panel, under its listed name";

    // The imported project opens with the panel under its listed name, without a word.
    ProjectName = QStringLiteral("Copy");
    Dialogs.Shown.clear();
    Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    Settle();
    ASSERT_TRUE(Window->ProjectOpen());
    EXPECT_EQ(Node(oldName, 9), nullptr);
    ASSERT_NE(Node(newName, 9), nullptr);
    Open(Node(newName, 9));
    Settle();
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), newName);
    EXPECT_EQ(Dialogs.Shown, QStringList()) << Dialogs.Shown.join(u'\n').toStdString();
}

// A configuration that names the panel otherwise inside (copied by hand from another panel, or
// left so by a rename a read-only version kept from settling) opens under the name the project
// lists, without a word, and its files are not written for the name alone: nothing was typed.
TEST_P(CutRename, ANameInsideThatDiffersIsShownAsListedWithoutAWrite)
{
    const TCutRenameCase& c = GetParam();
    const QString panel = QString::fromLatin1(c.Panel);
    StartWithPlant();
    CloseProject();
    QByteArray bytes = FileBytes(InVersion(panel + QStringLiteral(".XML")));
    const QByteArray from = "PanelName=\"" + panel.toLatin1() + '"';
    ASSERT_TRUE(bytes.contains(from));
    ASSERT_NO_FATAL_FAILURE(WriteFile(panel + QStringLiteral(".XML"), bytes.replace(from, "PanelName=\"ELSEWHERE\"")));

    ASSERT_NO_FATAL_FAILURE(OpenVersion());
    ASSERT_NO_FATAL_FAILURE(OpensWithoutAWordOrAWrite(panel, c.Code));
    EXPECT_EQ(NameInside(panel + QStringLiteral(".XML")), QStringLiteral("ELSEWHERE"));
}

INSTANTIATE_TEST_SUITE_P(Panel, CutRename,
                         ::testing::Values(TCutRenameCase{"Addressable", "PANEL1", 9},
                                           TCutRenameCase{"Conventional", "PANEL2", 4, ".ACT"}),
                         [](const auto& info) { return CaseName(info.param.Name); });


class CutRenameRecord : public CutRenameFixture {};

// A record planted as a run cut after its project was saved leaves it (PANEL2 listed as NORTH,
// its files still PANEL2's): nobody holds it, so the opening settles it whatever process id its
// name carries, one that runs now (number 1, this run's, the one that started the tests) or none
// (0, -1), without a word; one another program holds is its rename running, and stays with the
// files it names.
TEST_F(CutRenameRecord, ARecordNobodyHoldsSettlesWhateverNumberItsNameCarries)
{
    StartWithPlant();
    CloseProject();
    const TFolderState start = FilesBelow(VersionFolder());
    for (const qint64 pid : {qint64(1), qint64(::getpid()), qint64(::getppid()), EndedProcessId(), qint64(0), qint64(-1)}) {
        SCOPED_TRACE("a record of process " + std::to_string(pid));
        ASSERT_NO_FATAL_FAILURE(PutBack(start));
        ASSERT_NO_FATAL_FAILURE(ListAs(QStringLiteral("PANEL2"), QStringLiteral("NORTH")));
        ASSERT_NO_FATAL_FAILURE(WriteFile(MarkedName("renaming", pid), "from=PANEL2\nto=NORTH\n"));

        ASSERT_NO_FATAL_FAILURE(OpenVersion());
        EXPECT_EQ(Dialogs.Shown, QStringList());
        EXPECT_EQ(Records(), QStringList()) << "settled and removed";
        EXPECT_EQ(ExtensionsOf(QStringLiteral("PANEL2")), QStringList());
        EXPECT_EQ(ExtensionsOf(QStringLiteral("NORTH")), QStringList{QStringLiteral("XML")});
        EXPECT_EQ(NameInside(QStringLiteral("NORTH.XML")), QStringLiteral("NORTH"));
        ASSERT_NO_FATAL_FAILURE(OpensWithoutAWordOrAWrite(QStringLiteral("NORTH"), 4));
    }

    ASSERT_NO_FATAL_FAILURE(PutBack(start));
    ASSERT_NO_FATAL_FAILURE(ListAs(QStringLiteral("PANEL2"), QStringLiteral("NORTH")));
    // Its name may carry any number, one of a process that has ended too.
    const QString record = MarkedName("renaming", EndedProcessId());
    ASSERT_NO_FATAL_FAILURE(WriteFile(record, "from=PANEL2\nto=NORTH\n"));
    const THeldByAnotherProgram renaming(InVersion(record));
    ASSERT_TRUE(renaming.Holds());
    const TFolderState before = FilesBelow(VersionFolder());
    ASSERT_NO_FATAL_FAILURE(OpenVersion());
    EXPECT_EQ(Dialogs.Shown, QStringList());
    EXPECT_TRUE(FilesBelow(VersionFolder()) == before) << "nothing of a rename that runs is touched";
    CloseProject();
}

// Files of the technician's beside a panel's documents, named like them: a rename in the inspector,
// the settling of one a cut run left and a delete move or remove the panel's documents and leave
// these where they are, as they are.
TEST_F(CutRenameRecord, TheTechniciansFilesBesideThePanelStayPut)
{
    const QStringList technicians = {"PANEL2.TXT",  "PANEL2.notes", "panel2.txt", "PANEL2.XML.BAK", "PANEL2.B.XML",
                                     "Panel2.pdf",  "panel2.xml",   "PANEL2",     "PANELR.TXT",     "PANEL2X.XML"};
    StartWithPlant();
    for (const QString& name : technicians)
        ASSERT_NO_FATAL_FAILURE(WriteFile(name, name.toLatin1()));
    CloseProject();
    const TFolderState start = FilesBelow(VersionFolder());
    const auto stayed = [&](const char* road) {
        for (const QString& name : technicians)
            EXPECT_EQ(FileBytes(InVersion(name)), name.toLatin1()) << road << ": " << name.toStdString();
    };

    ASSERT_NO_FATAL_FAILURE(OpenVersion());
    RenameNotingEachStep(QStringLiteral("PANEL2"), 4, QStringLiteral("NORTH"));
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("NORTH"));
    EXPECT_EQ(ExtensionsOf(QStringLiteral("NORTH")), QStringList{QStringLiteral("XML")});
    EXPECT_FALSE(QFileInfo::exists(InVersion(QStringLiteral("PANEL2.XML"))));
    stayed("a rename");
    CloseProject();

    ASSERT_NO_FATAL_FAILURE(PutBack(start));
    ASSERT_NO_FATAL_FAILURE(ListAs(QStringLiteral("PANEL2"), QStringLiteral("NORTH")));
    ASSERT_NO_FATAL_FAILURE(WriteFile(MarkedName("renaming", EndedProcessId()), "from=PANEL2\nto=NORTH\n"));
    ASSERT_NO_FATAL_FAILURE(OpenVersion());
    EXPECT_EQ(Records(), QStringList());
    EXPECT_TRUE(QFileInfo::exists(InVersion(QStringLiteral("NORTH.XML"))));
    EXPECT_FALSE(QFileInfo::exists(InVersion(QStringLiteral("PANEL2.XML"))));
    stayed("a settled rename");
    CloseProject();

    ASSERT_NO_FATAL_FAILURE(PutBack(start));
    ASSERT_NO_FATAL_FAILURE(OpenVersion());
    Dialogs.Reply = [](const QString&) { return true; };
    Tree().setCurrentItem(Node(QStringLiteral("PANEL2"), 4));
    Settle();
    Window->MenuAction(QStringLiteral("&Delete"))->trigger();
    Settle();
    EXPECT_EQ(Node(QStringLiteral("PANEL2"), 4), nullptr);
    EXPECT_FALSE(QFileInfo::exists(InVersion(QStringLiteral("PANEL2.XML"))));
    stayed("a delete");
    CloseProject();
}

struct TUnsettledRecordCase {
    const char* Name;
    const char* Record;
    const char* Told;  // a part of the box
};
void PrintTo(const TUnsettledRecordCase& c, std::ostream* os) { *os << c.Name; }

class UnsettledRecord : public CutRenameFixture, public ::testing::WithParamInterface<TUnsettledRecordCase> {};

// A record the opening cannot settle as it stands, planted where PANEL2 (a TorB) is listed as is
// and PANEL3, a VoxB, is listed without files: it moves nothing, is set aside and told once, in
// one box that names the rename, the record and the panel's files.
TEST_P(UnsettledRecord, MovesNothingAndIsToldOnce)
{
    const TUnsettledRecordCase& c = GetParam();
    StartWithPlant();
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(Window->mnuAddPanelClick(7), QStringLiteral("PANEL3")); // VoxB
    Settle();
    CloseProject();
    for (const QString& file : PanelDocumentsIn(VersionFolder(), QStringLiteral("PANEL3")))
        ASSERT_TRUE(QFile::remove(InVersion(file)));
    const QString record = MarkedName("renaming", 1);
    ASSERT_NO_FATAL_FAILURE(WriteFile(record, c.Record));
    TFolderState expected = FilesBelow(VersionFolder());
    expected[record + kUnsettledRecordSuffix] = expected[record];
    expected.erase(record);

    ASSERT_NO_FATAL_FAILURE(OpenVersion());
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
    const QString told = Dialogs.Shown.first();
    SnapshotMessage(TDialogKind::Error, told, QStringLiteral("unsettled-rename-") + QString::fromLatin1(c.Name));
    for (const QString& part : {QString::fromUtf8(c.Told), QDir::toNativeSeparators(InVersion(record)),
                                QStringLiteral("PANEL2.XML")})
        EXPECT_TRUE(told.contains(part)) << told.toStdString() << "\nlacks " << part.toStdString();
    EXPECT_TRUE(FilesBelow(VersionFolder()) == expected) << "nothing moved, the record set aside";
    CloseProject();

    ASSERT_NO_FATAL_FAILURE(OpenVersion());
    EXPECT_EQ(Dialogs.Shown, QStringList()) << "told once";
    EXPECT_TRUE(FilesBelow(VersionFolder()) == expected);
    CloseProject();
}

INSTANTIATE_TEST_SUITE_P(
    Record, UnsettledRecord,
    ::testing::Values(
        TUnsettledRecordCase{"TwoOldNames", "from=PANEL1\nfrom=PANEL2\nto=PANEL3\n", "more than one old or new name"},
        TUnsettledRecordCase{"TwoNewNames", "from=PANEL3\nto=PANEL2\nto=NORTH\n", "more than one old or new name"},
        TUnsettledRecordCase{"AnotherModel", "from=PANEL2\nto=PANEL3\n",
                             "holds a panel of model TorB, but the project's panel PANEL3 is a VoxB"},
        TUnsettledRecordCase{"APathForAName", "from=PANEL2\nto=../PANEL3\n", "a name its files cannot have"}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
