// The lock of a folder of kept files as the system answers it to a program that is not the one
// that waits: a waiting file it may not open (another user's folder) and a file system without
// locks. Each runs in a child process that the system treats so (its rights to others' files
// taken away, or every flock answered ENOLCK), through the program's own calls.

#include "core/FolderRoutines.h"
#include "core/ProjectDocumentCheck.h"
#include "panels/KeptConfiguration.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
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

// The folder of kept files a run of another user left (or still waits on): its own, 0700, with
// the copy of P1.XML and the waiting file.
TEST(KeptFilesLock, ALockThatCannotBeExaminedLeavesTheFolderAlone)
{
    QTemporaryDir version;
    ASSERT_TRUE(version.isValid());
    const QString kept = version.filePath(KeptFolderName(1000));
    ASSERT_TRUE(QDir().mkdir(kept));
    ASSERT_TRUE(Write(kept + QStringLiteral("/P1.XML"), "<Panel Model=\"TorB\"/>"));
    ASSERT_TRUE(Write(kept + QStringLiteral("/.waiting"), {}));
    ASSERT_TRUE(Write(version.filePath(QStringLiteral("P1.XML")), "<Panel Model=\"TorB\" Read=\"1\"/>"));
    ASSERT_EQ(::chmod(QFile::encodeName(version.path()).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(kept).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(kept).constData(), 0700), 0);
    TProjectDocumentCheck listed;
    listed.PanelNames = {QStringLiteral("P1")};
    listed.PanelModels = {QStringLiteral("TorB")};

    const int result = InChild([&] {
        if (!ActAsAnotherUser())
            return 2;
        if (const int fd = ::open(QFile::encodeName(kept + QStringLiteral("/.waiting")).constData(), O_RDONLY); fd >= 0) {
            ::close(fd);
            return 3;   // the rights were not taken: nothing to show here
        }
        const QStringList told = SettleKeptFiles(version.path(), listed);
        if (told.size() != 1 || !told.first().contains(QStringLiteral("cannot be found out")))
            return 4;
        if (KeptForAnotherProgram(version.filePath(QStringLiteral("P1.XML"))).isEmpty())
            return 5;
        return 0;
    });
    if (result == 2 || result == 3)
        GTEST_SKIP() << "the rights to others' files cannot be taken from a process here";
    EXPECT_EQ(result, 0) << "4: the opening did not say so; 5: the panel would be written";
    EXPECT_TRUE(QFile::exists(kept + QStringLiteral("/P1.XML"))) << "the kept copy stays";
    QFile panelFile(version.filePath(QStringLiteral("P1.XML")));
    ASSERT_TRUE(panelFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(panelFile.readAll(), QByteArray("<Panel Model=\"TorB\" Read=\"1\"/>")) << "the panel's file stays";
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
