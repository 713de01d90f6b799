/*
 * Checks the guard that keeps one copy of the program running per version and user. A guard is
 * built from a name and a folder, and two guards compete only when both are equal. Acquire()
 * answers true or false, and a held guard is given up by Release() or by the end of its object.
 * Rival copies are played by several guard objects in one process, while a lock left by a dead
 * process is imitated by writing the file at FileName() by hand.
 */
#include "app/users/SingleInstance.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

namespace zel {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir fFolder;
};

TEST_F(SingleInstanceTest, NameIsTheProgramAndFiveVersionCharacters)
{
    EXPECT_EQ(TSingleInstance::DefaultName(), QStringLiteral("Zelcor_4.0.0"));
    EXPECT_EQ(TSingleInstance::AlreadyRunningText(),
              QStringLiteral("Application is already running - you cannot start another instance!"));
    EXPECT_EQ(TSingleInstance::AlreadyRunningCaption(), QStringLiteral("Configuration Utility: Error"));
}

TEST_F(SingleInstanceTest, ASecondCopyIsRefusedUntilTheFirstReleases)
{
    TSingleInstance first(QStringLiteral("Zelcor_4.0.0"), fFolder.path());
    TSingleInstance second(QStringLiteral("Zelcor_4.0.0"), fFolder.path());
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(first.Acquire()) << "taking a held guard again";
    EXPECT_FALSE(second.Acquire());
    EXPECT_FALSE(second.IsHeld());

    // The roles swap: once released, the first guard has no claim left and is refused while the
    // second one holds the lock.
    first.Release();
    EXPECT_TRUE(second.Acquire());
    EXPECT_FALSE(first.Acquire());
}

TEST_F(SingleInstanceTest, TheGuardGoesWithItsObject)
{
    {
        TSingleInstance first(QStringLiteral("Zelcor_4.0.0"), fFolder.path());
        ASSERT_TRUE(first.Acquire());
    }
    TSingleInstance next(QStringLiteral("Zelcor_4.0.0"), fFolder.path());
    EXPECT_TRUE(next.Acquire());
}

TEST_F(SingleInstanceTest, OtherVersionsAndUsersRunSideBySide)
{
    TSingleInstance current(QStringLiteral("Zelcor_4.0.0"), fFolder.path());
    TSingleInstance newer(QStringLiteral("Zelcor_4.1.0"), fFolder.path());
    QTemporaryDir otherUser;
    TSingleInstance sameVersionOtherUser(QStringLiteral("Zelcor_4.0.0"), otherUser.path());
    EXPECT_TRUE(current.Acquire());
    EXPECT_TRUE(newer.Acquire());
    EXPECT_TRUE(sameVersionOtherUser.Acquire());
}

TEST_F(SingleInstanceTest, TheLockOfADeadProcessIsTakenOverAnOldLiveOneIsNot)
{
    // A process that has ended leaves its lock file behind.
    QProcess ended;
    ended.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    ASSERT_TRUE(ended.waitForStarted());
    // Read before the wait, because processId() gives 0 once QProcess has seen the process finish.
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());

    TSingleInstance guard(QStringLiteral("Zelcor_4.0.0"), fFolder.path());
    QFile left(guard.FileName());
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    // Process id, program name and host name on a line each, as QLockFile lays them out. The host
    // has to be this machine, since a process id means nothing on another one.
    left.write(QByteArray::number(deadPid) + "\nsh\n" + QSysInfo::machineHostName().toUtf8() + '\n');
    left.close();
    EXPECT_TRUE(guard.Acquire());
    guard.Release();

    // A live holder's lock, however old, stays.
    TSingleInstance holder(QStringLiteral("Zelcor_4.0.0"), fFolder.path());
    ASSERT_TRUE(holder.Acquire());
    QFile held(holder.FileName());
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
    // Thirty days back, so a guard judging by age alone would take the lock although its holder
    // still runs.
    ASSERT_TRUE(held.setFileTime(QDateTime::currentDateTimeUtc().addDays(-30), QFileDevice::FileModificationTime));
    held.close();
    TSingleInstance late(QStringLiteral("Zelcor_4.0.0"), fFolder.path());
    EXPECT_FALSE(late.Acquire());
}

TEST_F(SingleInstanceTest, AFolderThatCannotBeMadeRefusesWithoutCrashing)
{
    QFile blocker(fFolder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where the parent folder would be, so "below" cannot be created.
    TSingleInstance guard(QStringLiteral("Zelcor_4.0.0"), fFolder.filePath(QStringLiteral("file/below")));
    EXPECT_FALSE(guard.Acquire());
}

} // namespace
} // namespace zel
