// The lock of a folder of kept files as the system answers it to a program that is not the one
// that waits: a waiting file it may not open, another user's program, a file system without
// locks, a copy that cannot go back. Each runs in a child process that the system treats so (its
// rights to files their modes deny taken away, another user, every flock answered ENOLCK),
// through the program's own calls; and the settling of a panel file that cannot be read.

#include "core/FolderRoutines.h"
#include "core/ProjectDocumentCheck.h"
#include "panels/KeptConfiguration.h"
#include "panels/PanelsHeldElsewhere.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zel {
namespace {

// Runs the check in a child process; its exit status (0: it held; 128: it did not end).
template <class Check> int InChild(const Check& check)
{
    fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(check());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 128;
    return WEXITSTATUS(status);
}

// The process keeps its user, but no longer reads or writes what the modes of others' files
// keep from it, as another user's program does.
bool ActAsAnotherUser()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[capability / 32].effective &= ~(1u << (capability % 32));
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Every flock of the process is answered ENOLCK, as on a network folder without locks.
bool LocksNotSupported()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The process gets a mount namespace of its own (through a user namespace of its own where it
// may not make one otherwise), so that it may mount file systems no other process sees.
bool OwnMountNamespace()
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto put = [](const char* file, const std::string& text) {
            const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
            const bool done = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
            if (fd >= 0)
                ::close(fd);
            return done;
        };
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Mounts a file system of its own on the folder, holding what the folder held.
bool OwnFileSystem(const QString& folder)
{
    QTemporaryDir held;
    if (!held.isValid())
        return false;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names)
        if (!QFile::copy(folder + u'/' + name, held.filePath(name)))
            return false;
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "mode=0755") != 0)
        return false;
    for (const QString& name : names)
        if (!QFile::copy(held.filePath(name), folder + u'/' + name))
            return false;
    return true;
}

bool Write(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray Read(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

// The project of the version folder lists one panel, P1, a TorB.
TProjectDocumentCheck Listed()
{
    TProjectDocumentCheck listed;
    listed.PanelNames = {QStringLiteral("P1")};
    listed.PanelModels = {QStringLiteral("TorB")};
    return listed;
}

// The folder of kept files a run killed at the question left in the version folder: the copy
// of P1.XML, the record of what the read found and wrote, and the waiting file; the panel's
// file holding what is given.
QString KeptFolderIn(const QString& version, const QByteArray& panelFile)
{
    const QString kept = QDir(version).filePath(KeptFolderName(1000));
    const QByteArray copy = "<Panel Model=\"TorB\"/>";
    const QByteArray read = "<Panel Model=\"TorB\" Read=\"1\"/>";
    const auto state = [](const QByteArray& bytes) {
        return QByteArray::number(bytes.size()) + ':' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    };
    if (!QDir().mkdir(kept) || !Write(kept + QStringLiteral("/P1.XML"), copy) || !Write(kept + QStringLiteral("/.waiting"), {})
        || !Write(kept + QStringLiteral("/.record"), state(copy) + " P1.XML\n" + state(read) + " P1.XML\n")
        || !Write(QDir(version).filePath(QStringLiteral("P1.XML")), panelFile))
        ADD_FAILURE() << "the folder of kept files could not be made";
    return kept;
}

// The folder of kept files a run left (or still waits on) whose waiting file the program may not
// open: left alone, and the panel it keeps, named as the project lists it, is shown read-only.
TEST(KeptFilesLock, ALockThatCannotBeExaminedLeavesTheFolderAlone)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    const QString kept = KeptFolderIn(version.path(), "<Panel Model=\"TorB\" Read=\"1\"/>");
    ASSERT_EQ(::chmod(QFile::encodeName(kept + QStringLiteral("/.waiting")).constData(), 0), 0);

    const int result = InChild([&] {
        if (!ActAsAnotherUser())
            return 2;
        if (const int fd = ::open(QFile::encodeName(kept + QStringLiteral("/.waiting")).constData(), O_RDONLY); fd >= 0) {
            ::close(fd);
            return 3;   // the rights were not taken: nothing to show here
        }
        const TKeptSettling told = SettleKeptFiles(version.path(), Listed());
        if (told.ReadOnly.size() != 1 || !told.ReadOnly.first().startsWith(QStringLiteral("P1: "))
            || !told.ReadOnly.first().contains(QStringLiteral("cannot be found out")))
            return 4;
        if (KeptForAnotherProgram(version.filePath(QStringLiteral("P1.XML"))).isEmpty())
            return 5;
        return 0;
    });
    if (result == 2 || result == 3)
        GTEST_SKIP() << "the rights to a file its mode denies cannot be taken from a process here";
    EXPECT_EQ(result, 0) << "4: the opening did not say so; 5: the panel would be written";
    EXPECT_TRUE(QFile::exists(kept + QStringLiteral("/P1.XML"))) << "the kept copy stays";
    EXPECT_EQ(Read(version.filePath(QStringLiteral("P1.XML"))), QByteArray("<Panel Model=\"TorB\" Read=\"1\"/>"))
        << "the panel's file stays";
}

// The opening could not examine the lock (it was denied once), and the lock is free when the
// panel opens: the copy was not settled, so the panel is not written over it in this run.
TEST(KeptFilesLock, APanelWhoseCopyTheOpeningLeftIsNotWritten)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    const QString kept = KeptFolderIn(version.path(), "<Panel Model=\"TorB\" Read=\"1\"/>");
    const QByteArray waiting = QFile::encodeName(kept + QStringLiteral("/.waiting"));
    ASSERT_EQ(::chmod(waiting.constData(), 0), 0);

    const int result = InChild([&] {
        if (!ActAsAnotherUser())
            return 2;
        if (const int fd = ::open(waiting.constData(), O_RDONLY); fd >= 0) {
            ::close(fd);
            return 3;
        }
        SettleKeptFiles(version.path(), Listed());
        if (::chmod(waiting.constData(), 0644) != 0)
            return 3;
        return KeptForAnotherProgram(version.filePath(QStringLiteral("P1.XML"))).isEmpty() ? 4 : 0;
    });
    if (result == 2 || result == 3)
        GTEST_SKIP() << "the rights to a file its mode denies cannot be taken from a process here";
    EXPECT_EQ(result, 0) << "4: the panel would be written over the copy left";
}

// A copy the opening cannot move back (its kept folder a file system of its own: "Invalid
// cross-device link") is written back whole over the panel's file; one that cannot be written
// either (the version folder read-only) is told once, with the file and the reason, and its panel
// is not written before the next opening settles it.
TEST(KeptFilesSettling, ACopyThatCannotBeMovedBackIsWrittenBack)
{
    for (const bool versionWritable : {true, false}) {
        SCOPED_TRACE(versionWritable ? "the version folder writable" : "the version folder read-only");
        QTemporaryDir version;
        ASSERT_TRUE(version.isValid());
        const QString kept = KeptFolderIn(version.path(), "<Panel Model=\"TorB\" Read=\"1\"/>");
        const QString file = version.filePath(QStringLiteral("P1.XML"));
        const int result = InChild([&] {
            if (!OwnMountNamespace())
                return 2;
            const QByteArray place = QFile::encodeName(version.path());
            if (!versionWritable
                && (::mount(place.constData(), place.constData(), nullptr, MS_BIND, nullptr) != 0
                    || ::mount(nullptr, place.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0))
                return 2;
            if (!OwnFileSystem(kept))
                return 2;
            const TKeptSettling told = SettleKeptFiles(version.path(), Listed());
            const bool readOnly = !KeptForAnotherProgram(file).isEmpty();
            if (versionWritable)
                return !told.NotPutBack.isEmpty() ? 4 : Read(file) != "<Panel Model=\"TorB\"/>" ? 5 : readOnly ? 6 : 0;
            if (told.NotPutBack.size() != 1 || told.Unsettled != QStringList{QStringLiteral("P1")})
                return 7;
            const QString line = told.NotPutBack.first();
            if (!line.contains(QStringLiteral("could not be put back: Cannot write file \"") + file + QStringLiteral("\". ")))
                return 8;
            return !readOnly ? 9 : Read(file) != "<Panel Model=\"TorB\" Read=\"1\"/>" ? 10 : 0;
        });
        if (result == 2)
            GTEST_SKIP() << "no file system can be mounted here, not even in a namespace of its own";
        EXPECT_EQ(result, 0) << "4: told not put back; 5: the copy is not back; 6: its panel stays read-only; "
                                "7: not told once; 8: the line does not name the file and the reason; "
                                "9: the panel would be written; 10: the file changed";
    }
}

// The modes of the folder of kept files made in the version folder (empty when there is not
// one), and of its waiting file, record and copy.
QList<unsigned> KeptModes(const QString& version)
{
    QList<unsigned> modes;
    const QStringList folders = QDir(version).entryList({QStringLiteral(".keeping-*")}, QDir::Dirs | QDir::Hidden);
    if (folders.size() != 1)
        return modes;
    const QString kept = QDir(version).filePath(folders.first());
    for (const QString& name : {QString(), QStringLiteral("/.waiting"), QStringLiteral("/.record"), QStringLiteral("/P1.XML")}) {
        struct stat made {};
        modes << (::stat(QFile::encodeName(kept + name).constData(), &made) == 0 ? unsigned(made.st_mode & 07777) : 0u);
    }
    return modes;
}

// P1.XML kept in the version folder; 3 when it cannot be.
int KeepP1(const QString& version)
{
    return KeepFiles(version, {{QStringLiteral("P1.XML"), "<Panel Model=\"TorB\"/>"}}).isEmpty() ? 3 : 0;
}

// A sticky version folder gives its folder of kept files the sticky bit with its modes.
TEST(KeptFilesAccess, AStickyVersionFolderGivesItsKeptFolderTheStickyBit)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(version.path()).constData(), 01775), 0);
    ASSERT_EQ(InChild([&] { return KeepP1(version.path()); }), 0);
    EXPECT_EQ(KeptModes(version.path()), (QList<unsigned>{01775, 0664, 0664, 0664}));
}

// Others never write in a folder of kept files nor its files, and get no more than the owner's
// file-creation mask gives them, whatever the version folder gives them (here everyone all): its
// group keeps the version folder's access.
TEST(KeptFilesAccess, OthersNeverWriteNorGetMoreThanTheUmaskGives)
{
    struct TMask {
        mode_t umask;
        unsigned folder;
        unsigned file;
    };
    for (const TMask& m : {TMask{022, 0775, 0664}, TMask{027, 0770, 0660}, TMask{002, 0775, 0664}, TMask{077, 0770, 0660}}) {
        SCOPED_TRACE(std::to_string(m.umask));
        QTemporaryDir version;
        ASSERT_TRUE(version.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(version.path()).constData(), 0777), 0);
        ASSERT_EQ(InChild([&] {
                      ::umask(m.umask);
                      return KeepP1(version.path());
                  }),
                  0);
        EXPECT_EQ(KeptModes(version.path()), (QList<unsigned>{m.folder, m.file, m.file, m.file}));
    }
}

// A folder of kept files shares its version folder's access only with its group: where the
// group cannot be given (the program's user is no member of it), the folder and its files keep
// the owner's modes alone, never those of the user's own group.
TEST(KeptFilesAccess, AGroupThatCannotBeGivenOpensNothingToTheUsersOwnGroup)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    const QByteArray place = QFile::encodeName(version.path());
    if (::chown(place.constData(), 65534, 54321) != 0)
        GTEST_SKIP() << "giving a folder to another user and group needs root";
    ASSERT_EQ(::chmod(place.constData(), 01775), 0);
    const int result = InChild([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 2;
        return KeepP1(version.path());
    });
    ASSERT_EQ(result, 0) << "2: another user cannot be acted as; 3: nothing was kept";
    EXPECT_EQ(KeptModes(version.path()), (QList<unsigned>{01700, 0600, 0600, 0600}));
}

// What stands in the place of the panel's file when the copy would go back is no regular file
// to be read (a dangling link, a link to another file, a folder, a file that cannot be read):
// it is no later save, so the copy goes back at No and at an opening alike, and what stood there
// is set aside as it was (a link as a link, a folder whole), told once with what was found.
struct TNoPanelFile {
    const char* name;
    const char* found;
    std::function<bool(const QString& file, const QString& elsewhere)> make;
    bool unreadable = false;
};

void PrintTo(const TNoPanelFile& found, std::ostream* out)
{
    *out << found.name;
}

class KeptFilesOverNoPanelFile : public ::testing::TestWithParam<TNoPanelFile> {};

TEST_P(KeptFilesOverNoPanelFile, TheCopyGoesBackAndWhatStoodThereIsSetAside)
{
    for (const bool atNo : {true, false}) {
        SCOPED_TRACE(atNo ? "the answer No" : "the next opening");
        QTemporaryDir version;
        QTemporaryDir elsewhere;
        ASSERT_TRUE(version.isValid() && elsewhere.isValid());
        const QString kept = KeptFolderIn(version.path(), "<Panel Model=\"TorB\" Read=\"1\"/>");
        const QString file = version.filePath(QStringLiteral("P1.XML"));
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(GetParam().make(file, elsewhere.path()));
        const QString toldFile = elsewhere.filePath(QStringLiteral("told"));
        const int result = InChild([&] {
            if (GetParam().unreadable) {
                if (!ActAsAnotherUser())
                    return 2;
                if (const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC); fd >= 0) {
                    ::close(fd);
                    return 2;   // the rights were not taken: nothing to show here
                }
            }
            QString told;
            if (atNo) {
                if (PutBackKeptFiles(kept, &told) != TPutBack::Replaced)
                    return 4;
            } else {
                const TKeptSettling settled = SettleKeptFiles(version.path(), Listed());
                if (!settled.NotPutBack.isEmpty() || settled.Replaced.size() != 1)
                    return 4;
                told = settled.Replaced.first();
            }
            return Write(toldFile, told.toUtf8()) ? 0 : 3;
        });
        if (result == 2)
            GTEST_SKIP() << "the rights to a file its mode denies cannot be taken from a process here";
        ASSERT_EQ(result, 0) << "4: the copy was not put back in its place";
        EXPECT_EQ(Read(file), QByteArray("<Panel Model=\"TorB\"/>"));
        const QStringList aside = QDir(version.path()).entryList({QStringLiteral("P1.XML.damaged-*")}, QDir::AllEntries | QDir::System);
        ASSERT_EQ(aside.size(), 1);
        const QString told = QString::fromUtf8(Read(toldFile));
        EXPECT_TRUE(told.contains(QString::fromLatin1(GetParam().found)) && told.contains(version.filePath(aside.first())))
            << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("no longer the one the read left"))) << told.toStdString();
        EXPECT_FALSE(QFileInfo::exists(kept));
        // Set aside as it stood, a link never followed.
        const QFileInfo setAside(version.filePath(aside.first()));
        const std::string kind = GetParam().name;
        if (kind.find("Link") != std::string::npos) {
            EXPECT_TRUE(setAside.isSymLink());
        }
        if (kind == "LinkToAnotherFile") {
            EXPECT_EQ(Read(elsewhere.filePath(QStringLiteral("other.XML"))), QByteArray("<Panel Model=\"TorB\" Other=\"1\"/>"));
        }
        if (kind == "Folder") {
            EXPECT_EQ(Read(setAside.filePath() + QStringLiteral("/notes.txt")), QByteArray("notes"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Found, KeptFilesOverNoPanelFile,
    ::testing::Values(
        TNoPanelFile{"DanglingLink", "it is a symbolic link to",
                     [](const QString& file, const QString& elsewhere) {
                         return QFile::link(elsewhere + QStringLiteral("/gone.XML"), file);
                     }},
        TNoPanelFile{"LinkToAnotherFile", "it is a symbolic link to",
                     [](const QString& file, const QString& elsewhere) {
                         return Write(elsewhere + QStringLiteral("/other.XML"), "<Panel Model=\"TorB\" Other=\"1\"/>")
                             && QFile::link(elsewhere + QStringLiteral("/other.XML"), file);
                     }},
        TNoPanelFile{"Folder", "it is a folder",
                     [](const QString& file, const QString&) {
                         return QDir().mkdir(file) && Write(file + QStringLiteral("/notes.txt"), "notes");
                     }},
        TNoPanelFile{"UnreadableFile", "it cannot be read: Permission denied",
                     [](const QString& file, const QString&) {
                         return Write(file, "<Panel Model=\"TorB\" Later=\"1\"/>")
                             && ::chmod(QFile::encodeName(file).constData(), 0) == 0;
                     },
                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder of kept files and its files take the access of the version folder: another user's
// program gets a true answer while the reading program waits, and settles the folder once that
// program has gone.
TEST(KeptFilesLock, AnotherUsersProgramGetsATrueAnswerAndSettlesAStaleFolder)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    // The other user is of the version folder's group (where the folder can be given to it).
    const bool shared = ::chown(QFile::encodeName(version.path()).constData(), uid_t(-1), 65534) == 0;
    ASSERT_EQ(::chmod(QFile::encodeName(version.path()).constData(), 0777), 0);
    const mode_t mask = ::umask(022);
    const auto restoreMask = qScopeGuard([mask] { ::umask(mask); });
    const QString file = version.filePath(QStringLiteral("P1.XML"));
    ASSERT_TRUE(Write(file, "<Panel Model=\"TorB\"/>"));
    // The reading program, waiting at the question.
    int toReader[2];
    int fromReader[2];
    ASSERT_EQ(::pipe(toReader), 0);
    ASSERT_EQ(::pipe(fromReader), 0);
    fflush(nullptr);
    const pid_t reader = ::fork();
    if (reader == 0) {
        const QString kept = KeepFiles(version.path(), {{QStringLiteral("P1.XML"), "<Panel Model=\"TorB\"/>"}});
        const bool read = !kept.isEmpty() && RecordKeptFiles(kept, {{QStringLiteral("P1.XML"), "<Panel Model=\"TorB\" Read=\"1\"/>"}})
            && Write(file, "<Panel Model=\"TorB\" Read=\"1\"/>");
        char done = read ? 1 : 0;
        (void)!::write(fromReader[1], &done, 1);
        (void)!::read(toReader[0], &done, 1);   // killed at the question
        ::_exit(0);
    }
    ASSERT_GT(reader, 0);
    char read = 0;
    ASSERT_EQ(::read(fromReader[0], &read, 1), 1);
    ASSERT_EQ(read, 1);
    const QStringList folders = QDir(version.path()).entryList({QStringLiteral(".keeping-*")}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(folders.size(), 1);
    const QString kept = version.filePath(folders.first());
    for (const QString& name : {QString(), QStringLiteral(".waiting"), QStringLiteral(".record"), QStringLiteral("P1.XML")}) {
        struct stat made {};
        ASSERT_EQ(::stat(QFile::encodeName(name.isEmpty() ? kept : kept + u'/' + name).constData(), &made), 0);
        // Others never write there.
        EXPECT_EQ(made.st_mode & 07777, name.isEmpty() ? 0775u : 0664u) << "the access of " << name.toStdString();
    }

    const auto asAnotherUser = [](const auto& check) {
        return InChild([&check] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                return 2;
            return check();
        });
    };
    const int waiting = asAnotherUser([&] {
        const QString why = KeptForAnotherProgram(file);
        return why.contains(QStringLiteral("Another program waits for the answer")) ? 0 : 4;
    });
    char go = 0;
    (void)!::write(toReader[1], &go, 1);
    int status = 0;
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    if (waiting == 2 || !shared)
        GTEST_SKIP() << "acting as another user needs root";
    EXPECT_EQ(waiting, 0) << "another user's program did not learn that a read waits";
    const int settled = asAnotherUser([&] {
        const TKeptSettling told = SettleKeptFiles(QFileInfo(file).absolutePath(), Listed());
        return told.NotPutBack.isEmpty() && told.ReadOnly.isEmpty() && KeptForAnotherProgram(file).isEmpty() ? 0 : 4;
    });
    EXPECT_EQ(settled, 0) << "another user's program did not settle the folder its program left";
    EXPECT_EQ(Read(file), QByteArray("<Panel Model=\"TorB\"/>"));
    EXPECT_FALSE(QFileInfo::exists(kept));
}

// A panel file that cannot be read (empty, cut short, garbage) when the copy would go back is no
// later save: the copy goes back, and the damaged file is set aside beside it, told once.
TEST(KeptFilesSettling, ADamagedPanelFileIsSetAsideForTheCopy)
{
    for (const QByteArray& damaged : {QByteArray(), QByteArray("<Panel Model=\"TorB\" Read="), QByteArray("\x01\x02garbage")}) {
        SCOPED_TRACE(damaged.toStdString());
        QTemporaryDir version;
        ASSERT_TRUE(version.isValid());
        const QString kept = KeptFolderIn(version.path(), damaged);
        const TKeptSettling told = SettleKeptFiles(version.path(), Listed());
        EXPECT_TRUE(told.NotPutBack.isEmpty()) << told.NotPutBack.join(u'|').toStdString();
        EXPECT_EQ(Read(version.filePath(QStringLiteral("P1.XML"))), QByteArray("<Panel Model=\"TorB\"/>"));
        const QStringList aside = QDir(version.path()).entryList({QStringLiteral("P1.XML.damaged-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(Read(version.filePath(aside.first())), damaged);
        ASSERT_EQ(told.Replaced.size(), 1);
        EXPECT_TRUE(told.Replaced.first().contains(version.filePath(aside.first()))) << told.Replaced.first().toStdString();
        EXPECT_FALSE(QFileInfo::exists(kept));
    }
}

// Asking whether a program waits on a folder of kept files changes nothing and locks nothing
// another program needs: a folder being set up (no waiting file yet) is neither given one nor
// settled away, another program asking at the same moment is no program that waits, and the
// waiting file of a read appears only once it is locked.
TEST(KeptFilesLock, AskingWhetherAProgramWaitsDisturbsNoOne)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    const QString file = version.filePath(QStringLiteral("P1.XML"));
    ASSERT_TRUE(Write(file, "<Panel Model=\"TorB\"/>"));
    {
        SCOPED_TRACE("a folder being set up");
        const QString settingUp = version.filePath(KeptFolderName(2000));
        ASSERT_TRUE(QDir().mkdir(settingUp));
        EXPECT_TRUE(KeptForAnotherProgram(file).isEmpty());
        EXPECT_TRUE(PanelHeldElsewhereIn(version.path()).isEmpty());
        SettleKeptFiles(version.path(), Listed());
        EXPECT_TRUE(QFileInfo(settingUp).isDir()) << "the folder was settled away under its program";
        EXPECT_EQ(QDir(settingUp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
            << "asking made a file in it";
        ASSERT_TRUE(QDir().rmdir(settingUp));
    }
    {
        SCOPED_TRACE("another program asks at the same moment");
        const QString kept = KeptFolderIn(version.path(), "<Panel Model=\"TorB\" Read=\"1\"/>");
        const int asking = ::open(QFile::encodeName(kept + QStringLiteral("/.waiting")).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(asking, 0);
        const auto close = qScopeGuard([asking] { ::close(asking); });
        ASSERT_EQ(::flock(asking, LOCK_SH | LOCK_NB), 0);
        const QString why = KeptForAnotherProgram(file);
        EXPECT_FALSE(why.contains(QStringLiteral("Another program waits"))) << why.toStdString();
        ASSERT_TRUE(DeleteFolder(kept));
        ASSERT_TRUE(Write(file, "<Panel Model=\"TorB\"/>"));
    }
    {
        SCOPED_TRACE("a read that waits");
        const QString kept = KeepFiles(version.path(), {{QStringLiteral("P1.XML"), "<Panel Model=\"TorB\"/>"}});
        ASSERT_FALSE(kept.isEmpty());
        const auto release = qScopeGuard([&kept] { PutBackKeptFiles(kept); });
        EXPECT_EQ(QDir(kept).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral(".record"), QStringLiteral(".waiting"), QStringLiteral("P1.XML")}));
        const int other = ::open(QFile::encodeName(kept + QStringLiteral("/.waiting")).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_NE(::flock(other, LOCK_SH | LOCK_NB), 0) << "the waiting file stands unlocked";
        ::close(other);
    }
}

// Where flock answers ENOLCK, the configuration is kept all the same (the log says the lock
// could not be taken) and goes back at the end.
TEST(KeptFilesLock, WhereLocksAreNotSupportedTheReadGoesOn)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    const QString file = version.filePath(QStringLiteral("P1.XML"));
    ASSERT_TRUE(Write(file, "<Panel Model=\"TorB\"/>"));

    const int result = InChild([&] {
        if (!LocksNotSupported())
            return 2;
        QString error;
        const QString kept = KeepFiles(version.path(), {{QStringLiteral("P1.XML"), "<Panel Model=\"TorB\"/>"}}, &error);
        if (kept.isEmpty())
            return 3;
        if (!RecordKeptFiles(kept, {{QStringLiteral("P1.XML"), "<Panel Model=\"TorB\" Read=\"1\"/>"}})
            || !Write(file, "<Panel Model=\"TorB\" Read=\"1\"/>"))
            return 4;
        return PutBackKeptFiles(kept) == TPutBack::Done ? 0 : 5;
    });
    if (result == 2)
        GTEST_SKIP() << "no system call filter can be installed here";
    EXPECT_EQ(result, 0) << "3: the configuration was not kept; 5: it did not go back";
    QFile back(file);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("<Panel Model=\"TorB\"/>"));
}

} // namespace
} // namespace zel
