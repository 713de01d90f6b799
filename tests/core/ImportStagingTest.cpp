// The folders an import works in under the Projects folder are the program's own by the lock file
// beside them: what a cut import left goes once no run holds its lock, a project it had moved
// aside comes back, and whatever is in use, or merely named like them, stays.

#include "core/ImportStaging.h"
#include "tests/LockHeldElsewhere.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zel;

namespace {

bool Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

class ImportStaging : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString Projects() const { return fDir.path() + QStringLiteral("/Projects/"); }
    QString Path(const QString& name) const { return Projects() + name; }
    // A lock file as an import writes it, for the project of that folder name.
    bool LockFile(const QString& name, const QByteArray& project) const
    {
        return Write(Path(name), "zelcor-import\nproject=" + project + "\n");
    }

    QTemporaryDir fDir;
};

TEST_F(ImportStaging, WhatACutImportLeftGoesAndWhatIsInUseOrNotOursStays)
{
    // Cut while unpacking: the staging folder and its lock file.
    ASSERT_TRUE(Write(Path(".import-Cut001/01_00_00/Project.XML"), "<Project/>"));
    ASSERT_TRUE(LockFile(".import-Cut001.importing", "Alpha"));
    // Cut after an exchange: the old project stands in the staging folder's place.
    ASSERT_TRUE(Write(Path("Beta/01_00_00/Project.XML"), "<Project Name=\"new\"/>"));
    ASSERT_TRUE(Write(Path(".import-Cut002/01_00_00/Project.XML"), "<Project Name=\"old\"/>"));
    ASSERT_TRUE(LockFile(".import-Cut002.importing", "Beta"));
    // Cut with the old project moved aside, before the new one took its place: it comes back.
    ASSERT_TRUE(Write(Path(".import-Cut003.replaced/01_00_00/Project.XML"), "<Project Name=\"Gamma\"/>"));
    ASSERT_TRUE(Write(Path(".import-Cut003/01_00_00/Project.XML"), "<Project Name=\"new Gamma\"/>"));
    ASSERT_TRUE(LockFile(".import-Cut003.importing", "Gamma"));
    // Cut after the new one took its place: the old one goes.
    ASSERT_TRUE(Write(Path("Delta/01_00_00/Project.XML"), "<Project Name=\"new Delta\"/>"));
    ASSERT_TRUE(Write(Path(".import-Cut004.replaced/01_00_00/Project.XML"), "<Project Name=\"old Delta\"/>"));
    ASSERT_TRUE(LockFile(".import-Cut004.importing", "Delta"));
    // Another program importing now.
    ASSERT_TRUE(Write(Path(".import-InUse1/01_00_00/Project.XML"), "<Project/>"));
    ASSERT_TRUE(LockFile(".import-InUse1.importing", "Epsilon"));
    // The technician's: named like the program's, without a lock file of the program.
    ASSERT_TRUE(Write(Path(".import-Notes1/plan.txt"), "plan"));
    ASSERT_TRUE(Write(Path(".import-Notes2/plan.txt"), "plan"));
    ASSERT_TRUE(Write(Path(".import-Notes2.importing"), "my notes about the import\n"));

    zel::test::LockHeldElsewhere importing(Path(".import-InUse1.importing"));
    ASSERT_TRUE(importing.Held());
    RemoveCutImportLeftovers(Projects());

    EXPECT_EQ(Entries(Projects()),
              (QStringList{".import-InUse1", ".import-InUse1.importing", ".import-Notes1", ".import-Notes2",
                           ".import-Notes2.importing", "Beta", "Delta", "Gamma"}));
    QFile gamma(Path("Gamma/01_00_00/Project.XML"));
    ASSERT_TRUE(gamma.open(QIODevice::ReadOnly));
    EXPECT_EQ(gamma.readAll(), "<Project Name=\"Gamma\"/>") << "the old project is back";
    QFile delta(Path("Delta/01_00_00/Project.XML"));
    ASSERT_TRUE(delta.open(QIODevice::ReadOnly));
    EXPECT_EQ(delta.readAll(), "<Project Name=\"new Delta\"/>");
}

// The folder of an import is made as the program makes any folder (the modes a project gets), is
// held by its lock for as long as the import runs, and goes with its lock file at the end.
TEST_F(ImportStaging, AnImportsFolderIsHeldWhileItRunsAndGoesAtItsEnd)
{
    ASSERT_TRUE(QDir().mkpath(Projects()));
    ASSERT_TRUE(QDir().mkdir(Path("Made")));
    {
        TImportStaging staging;
        QString error;
        ASSERT_TRUE(staging.Make(Projects(), Path("Alpha"), &error)) << error.toStdString();
        ASSERT_TRUE(Write(staging.Folder() + QStringLiteral("/01_00_00/Project.XML"), "<Project/>"));
        struct stat made {};
        struct stat folder {};
        ASSERT_EQ(::stat(QFile::encodeName(Path("Made")).constData(), &made), 0);
        ASSERT_EQ(::stat(QFile::encodeName(staging.Folder()).constData(), &folder), 0);
        EXPECT_EQ(folder.st_mode & 07777, made.st_mode & 07777);
        const QStringList during = Entries(Projects());
        ASSERT_EQ(during.size(), 3) << during.join(u' ').toStdString();

        // Another program's start meanwhile leaves it.
        const pid_t other = ::fork();
        if (other == 0) {
            RemoveCutImportLeftovers(Projects());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(other, &status, 0), other);
        EXPECT_EQ(Entries(Projects()), during);
    }
    EXPECT_EQ(Entries(Projects()), QStringList{"Made"});
}

} // namespace
