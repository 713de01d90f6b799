// The lock of a folder of kept files as the system answers it to a program that is not the one
// that waits: a waiting file it may not open, another user's program, a file system without
// locks, a copy that cannot go back. Each runs in a child process that the system treats so (its
// rights to files their modes deny taken away, another user, every flock answered ENOLCK),
// through the program's own calls; and the settling of a panel file that cannot be read.

#include "core/FolderRoutines.h"
#include "core/ProjectDocumentCheck.h"
#include "panels/KeptConfiguration.h"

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
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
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

// A copy that cannot be put back ("Invalid cross-device link": the kept folder is a file system
// of its own) is told, and its panel is not written before the next opening settles it.
TEST(KeptFilesLock, APanelWhoseCopyCouldNotGoBackIsNotWritten)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    const QString kept = KeptFolderIn(version.path(), "<Panel Model=\"TorB\" Read=\"1\"/>");
    QTemporaryDir held;
    ASSERT_TRUE(held.isValid());
    for (const QString& name : QDir(kept).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(kept + u'/' + name, held.filePath(name)));
    const QByteArray mountPoint = QFile::encodeName(kept);
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "mode=0755") != 0)
        GTEST_SKIP() << "mounting a file system needs root: " << std::strerror(errno);
    const auto unmount = qScopeGuard([&mountPoint] { ::umount2(mountPoint.constData(), MNT_DETACH); });
    for (const QString& name : QDir(held.path()).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(held.filePath(name), kept + u'/' + name));

    const TKeptSettling told = SettleKeptFiles(version.path(), Listed());
    ASSERT_EQ(told.NotPutBack.size(), 1);
    EXPECT_TRUE(told.NotPutBack.first().contains(QStringLiteral("Invalid cross-device link"))) << told.NotPutBack.first().toStdString();
    EXPECT_EQ(told.Unsettled, QStringList{QStringLiteral("P1")});
    EXPECT_TRUE(KeptFilesNotice(told).endsWith(QStringLiteral("these panels are shown read-only: P1")))
        << KeptFilesNotice(told).toStdString();
    EXPECT_FALSE(KeptForAnotherProgram(version.filePath(QStringLiteral("P1.XML"))).isEmpty())
        << "the panel would be written over the copy left";
}

// The folder of kept files and its files take the access of the version folder: another user's
// program gets a true answer while the reading program waits, and settles the folder once that
// program has gone.
TEST(KeptFilesLock, AnotherUsersProgramGetsATrueAnswerAndSettlesAStaleFolder)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(version.path()).constData(), 0777), 0);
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
        EXPECT_EQ(made.st_mode & 07777, name.isEmpty() ? 0777u : 0666u) << "the access of " << name.toStdString();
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
    if (waiting == 2)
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
