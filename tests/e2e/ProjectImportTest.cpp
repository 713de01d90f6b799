// "&Import..." of the program as main() builds it, as a technician imports archives made
// elsewhere: an entry name holding a control character (code page 437's "é" without the UTF-8
// flag, a line feed) or a project listing a panel the archive holds no file for is refused in one
// box naming the entry or the panel, and nothing is written; a name in Latin-1 imports as the
// panel's file. The folders of cut deletes and the temporary files of cut saves in an archive are
// not unpacked, and named; the technician's own files named like them are carried both ways; an
// overwrite is checked with the files of the project it keeps. An imported project gets the
// modes of a project the program makes, and what an import cut by a kill left goes at the next
// start or import, unless another program's import holds it.

#include "ProjectFilesFixture.h"
#include "core/ArchiveTestSupport.h"
#include "tests/LockHeldElsewhere.h"

#include <sys/stat.h>

namespace zel::test {
namespace {

class ProjectImport : public ProjectFilesFixture {
protected:
    QStringList Projects() const
    {
        return QDir(TADXFiles::Instance().ProjectsDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(ProjectImport, ArchivesWithNamesTheFilesCannotHoldAreRefusedAndALatinNameImports)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QStringList before = Projects();
    const QString archive = Sandbox.Home() + QStringLiteral("/Fresh.ADX");
    const QByteArray project = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Project Name=\"Fresh\"><Region "
                               "Name=\"North\"><Site Name=\"Hall\"><Panel Name=\"Caf\xE9\"/></Site></Region></Project>";
    struct TRefused {
        std::vector<RawZipEntry> entries;
        QString message;
    };
    const TRefused refused[] = {
        {{{"01_00_00/Project.XML", project}, {"01_00_00/Caf\x82.XML", "<Panel/>"}},
         QString::fromUtf8("The archive entry 01_00_00/Caf\uFFFD.XML cannot be unpacked: its name holds control "
                           "characters (codes 130), which the project's files cannot hold")},
        {{{"01_00_00/Project.XML", project}, {"01_00_00/Caf\xE9.XML", "<Panel/>"}, {"01_00_00/Read\nMe.TXT", "x"}},
         QString::fromUtf8("The archive entry 01_00_00/Read\uFFFDMe.TXT cannot be unpacked: its name holds control "
                           "characters (codes 10), which the project's files cannot hold")},
        {{{"01_00_00/Project.XML", project}},
         QString::fromUtf8("The project document 01_00_00/Project.XML of the archive lists the panel \"Caf\u00e9\", "
                           "but the archive holds no file 01_00_00/Caf\u00e9.XML for it.")},
    };
    for (const TRefused& r : refused) {
        ClearDialogs();
        ASSERT_NO_FATAL_FAILURE(WriteRawZip(archive, r.entries));
        ASSERT_NO_FATAL_FAILURE(Import(archive));
        EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Error: Unable to import Fresh\n") + r.message})
            << "one box, naming the cause";
        EXPECT_EQ(Projects(), before) << "no project made, no temporary folder left";
    }

    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(WriteRawZip(archive, {{"01_00_00/Project.XML", project}, {"01_00_00/Caf\xE9.XML", "<Panel/>"}}));
    ASSERT_NO_FATAL_FAILURE(Import(archive));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Fresh imported")});
    EXPECT_TRUE(QFileInfo(TADXFiles::Instance().ProjectsDir() + QString::fromUtf8("Fresh/01_00_00/Caf\u00e9.XML")).isFile());
}

// An archive made elsewhere holding a folder a cut delete set aside, a hidden file and the
// temporary file of a cut save: the project imports with the hidden file only, and the box names
// what was left out.
TEST_F(ProjectImport, FoldersOfCutDeletesAndTemporaryFilesOfAnArchiveAreNotUnpackedButNamed)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString archive = Sandbox.Home() + QStringLiteral("/Fresh.ADX");
    const QByteArray project = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Project Name=\"Fresh\"><Region "
                               "Name=\"North\"><Site Name=\"Hall\"><Panel Name=\"P1\"/></Site></Region></Project>";
    ASSERT_NO_FATAL_FAILURE(WriteRawZip(archive, {{"01_00_00/Project.XML", project},
                                                  {"01_00_00/P1.XML", "<Panel/>"},
                                                  {"01_00_00/.deleting-1765000000001/P2.XML", "<Panel/>"},
                                                  {"01_00_00/.zelcor-tmp-4711-qbZeRk", "<Proj"},
                                                  {".settings", "x"}}));
    ASSERT_NO_FATAL_FAILURE(Import(archive));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Fresh imported\nLeft out (links, special files, or what a "
                                                        "delete or save cut short left behind): "
                                                        "01_00_00/.deleting-1765000000001, 01_00_00/.zelcor-tmp-4711-qbZeRk")});
    const QString folder = TADXFiles::Instance().GetProjPath(QStringLiteral("Fresh"));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral(".settings"), QStringLiteral("01_00_00")}));
    EXPECT_EQ(QDir(folder + QStringLiteral("01_00_00")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("P1.XML"), QStringLiteral("Project.XML")}));
}

// The technician's own files in the version, named like the program's: a hidden folder
// ".deleting-" and words, and files whose last extension has six characters. Opening the version
// leaves them, the export carries them and leaves nothing out, and an import of that archive under
// another name brings them back.
TEST_F(ProjectImport, TheTechniciansFilesNamedLikeTheProgramsAreKeptAndCarried)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(AddPanel("TorA"), QStringLiteral("PANEL1"));
    const Tree own = {
        {".deleting-notes/Call the owner.txt", "Tuesday"},
        {".deleting-123abc/Wiring.txt", "loop 2"},
        {"Site.plan.backup", "plan"},
        {"PANEL1.ACT.v2copy", "<ADXPanel/>"},
    };
    ASSERT_NO_FATAL_FAILURE(MakeTree(ProjectFolder(), own));
    const auto held = [&own](const QString& folder) {
        Tree found;
        const Tree tree = ReadTree(folder);
        for (auto it = own.begin(); it != own.end(); ++it)
            if (tree.contains(it.key()))
                found[it.key()] = tree[it.key()];
        return found;
    };

    OpenVersion();
    EXPECT_EQ(held(ProjectFolder()), own) << "opening deletes none of them";

    ClearDialogs();
    const QString archive = Export();
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Project Plant exported!")}) << "nothing left out";

    const QString copy = Sandbox.Home() + QStringLiteral("/Copy.ADX");
    ASSERT_TRUE(QFile::rename(archive, copy));
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(Import(copy));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Copy imported")});
    EXPECT_EQ(held(TADXFiles::Instance().GetProjPath(QStringLiteral("Copy")) + QStringLiteral("01_00_00")), own);
}

// An archive of the open project "Plant" that lists PANEL1 but does not hold its file, imported
// over the project: the overwrite keeps the project's PANEL1.XML, so the version it leaves is
// whole and the import is taken.
TEST_F(ProjectImport, AnOverwriteCompletedByAFileOfTheProjectIsTaken)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString panel = AddPanel("TorA");
    ASSERT_EQ(panel, QStringLiteral("PANEL1"));
    const QString panelFile = ProjectFolder() + QStringLiteral("PANEL1.XML");
    const QString archive = Sandbox.Home() + QStringLiteral("/Plant.ADX");
    const QByteArray project = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Project Name=\"Plant\" "
                               "Comment=\"from the office\"><Region Name=\"\"><Site Name=\"\"><Panel Name=\"PANEL1\" "
                               "PanelType=\"TorA\" Status=\"Draft\"/></Site></Region></Project>";
    ASSERT_NO_FATAL_FAILURE(WriteRawZip(archive, {{"01_00_00/Project.XML", project}}));
    Answer(QStringLiteral("Do you want to overwrite the existing project?"), true);
    ClearDialogs();

    ASSERT_NO_FATAL_FAILURE(Import(archive));

    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Plant imported")});
    QFile document(ProjectFolder() + QStringLiteral("Project.XML"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    EXPECT_TRUE(document.readAll().contains("from the office")) << "the archive's project document";
    QFile file(panelFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the project's own panel file is kept";
    EXPECT_TRUE(file.readAll().contains("PanelName=\"PANEL1\""));
}

// The modes of a folder (its access bits, set-group-id and sticky bit included).
unsigned ModesOf(const QString& folder)
{
    struct stat status {};
    return ::stat(QFile::encodeName(folder).constData(), &status) == 0 ? unsigned(status.st_mode & 07777) : 0u;
}

// A project imported under a new name, and one imported over the project, have the modes of the
// project the program made ("Plant"), under the same file-creation mask: other users of a shared
// program folder are not locked out.
TEST_F(ProjectImport, AnImportedProjectHasTheModesOfAProjectTheProgramMakes)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString plant = TADXFiles::Instance().GetProjPath(QStringLiteral("Plant"));
    const unsigned made = ModesOf(plant);
    ASSERT_NE(made, 0u);
    const QString archive = Export();
    const QString copy = Sandbox.Home() + QStringLiteral("/Copy.ADX");
    ASSERT_TRUE(QFile::copy(archive, copy));

    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(Import(copy));
    ASSERT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Copy imported")});
    EXPECT_EQ(ModesOf(TADXFiles::Instance().GetProjPath(QStringLiteral("Copy"))), made) << std::oct << made;

    Answer(QStringLiteral("Do you want to overwrite the existing project?"), true);
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(Import(archive));
    ASSERT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Plant imported")});
    EXPECT_EQ(ModesOf(plant), made) << std::oct << made;
}

// The folders of imports cut by a kill (each with the lock file beside it that the importing run
// held) go at the next start and at the next import; one whose lock another program holds stays
// until that program has gone, and a folder merely named like them (no lock file) stays for good.
TEST_F(ProjectImport, WhatACutImportLeftGoesAtTheNextStartOrImportUnlessInUse)
{
    const QString projects = Sandbox.Home() + QStringLiteral("/Projects/");
    // A cut import's folder, and the lock file its run held.
    const auto leftBehind = [&projects](const char* name) {
        const QString folder = QString::fromLatin1(name);
        MakeTree(projects + folder, {{"01_00_00/Project.XML", "<Project Name=\"Old\"/>"}});
        MakeTree(projects, {{folder + QStringLiteral(".importing"), "zelcor-import\nproject=Old\n"}});
    };
    const auto stands = [&projects](const char* name) { return QFileInfo::exists(projects + QString::fromLatin1(name)); };
    ASSERT_NO_FATAL_FAILURE(leftBehind(".import-Cut001"));
    ASSERT_NO_FATAL_FAILURE(leftBehind(".import-InUse1"));
    ASSERT_NO_FATAL_FAILURE(MakeTree(projects + QStringLiteral(".import-Notes1"), {{"plan.txt", "plan"}}));
    LockHeldElsewhere importing(projects + QStringLiteral(".import-InUse1.importing"));
    ASSERT_TRUE(importing.Held());

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(stands(".import-Cut001"));
    EXPECT_FALSE(stands(".import-Cut001.importing"));
    EXPECT_TRUE(stands(".import-InUse1/01_00_00/Project.XML")) << "another program's import is left alone";
    EXPECT_TRUE(stands(".import-InUse1.importing"));

    ASSERT_NO_FATAL_FAILURE(leftBehind(".import-Cut002"));
    const QString archive = Export();
    const QString copy = Sandbox.Home() + QStringLiteral("/Copy.ADX");
    ASSERT_TRUE(QFile::rename(archive, copy));
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(Import(copy));
    ASSERT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Copy imported")});
    EXPECT_FALSE(stands(".import-Cut002"));
    EXPECT_TRUE(stands(".import-InUse1/01_00_00/Project.XML"));

    // That program has gone: its folder is a leftover now.
    importing.Release();
    ASSERT_TRUE(QFile::copy(copy, Sandbox.Home() + QStringLiteral("/Copy2.ADX")));
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(Import(Sandbox.Home() + QStringLiteral("/Copy2.ADX")));
    ASSERT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Copy2 imported")});
    EXPECT_FALSE(stands(".import-InUse1"));
    EXPECT_FALSE(stands(".import-InUse1.importing"));
    EXPECT_TRUE(stands(".import-Notes1/plan.txt")) << "the technician's folder";
    const QStringList hidden = QDir(projects).entryList({QStringLiteral(".*")}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(hidden, QStringList{QStringLiteral(".import-Notes1")}) << "no import leaves anything behind";
}

} // namespace
} // namespace zel::test
