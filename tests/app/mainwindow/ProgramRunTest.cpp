// The program itself, run offscreen in a fresh program folder with scripted answers: first start,
// a second copy refused, the end on SIGTERM and a later start.
#include "schemas/ActivitiesDocument.h"
#include "schemas/DocumentSeeding.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/types.h>

namespace zel {
namespace {

// Runs the built program as a child process in a temporary folder and judges it from outside, by
// its exit status, its error output and the files it leaves. SetUp prepares the folders, the
// answers and a link to the program, and Start launches that link with an environment pointing
// into them. The tests keep in step with the child by polling its activity log, which grows over
// all the runs of one test.
class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        for (const char* folder : {"home", "config", "runtime"})
            ASSERT_TRUE(QDir().mkpath(fDir.filePath(QString::fromLatin1(folder))));
        QFile::setPermissions(fDir.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile answers(fDir.filePath(QStringLiteral("answers.txt")));
        ASSERT_TRUE(answers.open(QIODevice::WriteOnly));
        // The log-on answers repeat those of the new user, so the account made at the first start
        // also opens the later ones.
        answers.write("NewUser|User=admin\nNewUser|Password=Secret1\nLogon|User=admin\nLogon|Password=Secret1\n");
        answers.close();
        // A name outside the channel table: the conventional channel.
        fProgram = fDir.filePath(QStringLiteral("Setup"));
        ASSERT_TRUE(QFile::link(QStringLiteral(ZELCOR_PROGRAM), fProgram));
    }

    // scripted: the dialogs answer from answers.txt; otherwise the real dialogs wait offscreen.
    void Start(QProcess& process, bool scripted = true)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZELCOR_HOME"), Home());
        // Without scripted answers the variable is removed, not just left unset, because the
        // environment is inherited and may already hold it.
        if (scripted)
            env.insert(QStringLiteral("ZELCOR_SCRIPTED_ANSWERS"), fDir.filePath(QStringLiteral("answers.txt")));
        else
            env.remove(QStringLiteral("ZELCOR_SCRIPTED_ANSWERS"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), fDir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), fDir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("HOME"), fDir.path());
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(fDir.path());
        process.start(fProgram, QStringList());
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    QString Home() const { return fDir.filePath(QStringLiteral("home")); }

    // Gives the logged actions oldest first: the file lists the newest first, and prepending turns
    // that round. A log of exit, log-on, start comes back as start, log-on, exit. No file yet
    // gives an empty list.
    QStringList Actions() const
    {
        QStringList out;
        if (!QFileInfo::exists(Home() + QStringLiteral("/Activity.XML")))
            return out;
        // A failed read leaves only the entries taken so far, so a count can come out too low but
        // not too high, and polling again is enough.
        try {
            const IXMLActivities log = LoadActivities(Home() + QStringLiteral("/Activity.XML"));
            for (int i = 0; i < log.Count(); ++i)
                out.prepend(log.Items(i).Get_Action());
        } catch (const std::exception&) {
            // Read while the program was writing it: read again later.
        }
        return out;
    }

    // Waits until the activity log holds the action the given number of times.
    bool WaitForAction(const QString& action, int times)
    {
        // The count covers the whole log, not just entries made since the call, so callers add
        // what earlier runs left.
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            if (Actions().count(action) >= times)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QTemporaryDir fDir;
    QString fProgram;
};

TEST_F(ProgramRun, StartsOnceEndsOnSigtermAndStartsAgain)
{
    QProcess first;
    Start(first);
    // The first copy must be up and logged on before the second starts, or the two would race for
    // which one is refused.
    ASSERT_TRUE(WaitForAction(QStringLiteral("User Logon"), 1)) << first.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(Home() + QStringLiteral("/Users.XML")));
    for (const TBuiltinDocument& document : TransformSeedDocuments())
        EXPECT_TRUE(QFileInfo::exists(Home() + QLatin1Char('/') + QString::fromLatin1(document.FileName)));
    for (const TBuiltinDocument& document : LookupSeedDocuments())
        EXPECT_FALSE(QFileInfo::exists(Home() + QLatin1Char('/') + QString::fromLatin1(document.FileName)))
            << document.FileName;

    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("Application is already running - you cannot start another instance!"));
    EXPECT_EQ(Actions().count(QStringLiteral("Application Started")), 1) << "the second copy created nothing";

    first.terminate(); // SIGTERM
    ASSERT_TRUE(first.waitForFinished(30000));
    // A process killed by an unhandled SIGTERM would report CrashExit, so NormalExit shows that
    // the program caught the signal and left by itself.
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    // The writer has ended, so the log is read whole and can be compared exactly, order included.
    EXPECT_EQ(Actions(), (QStringList{QStringLiteral("Application Started"), QStringLiteral("User Logon"),
                                      QStringLiteral("Exiting Application")}));

    QProcess third;
    Start(third);
    // The log of the first run is still there, so the log-on of this run is the second.
    EXPECT_TRUE(WaitForAction(QStringLiteral("User Logon"), 2)) << third.readAllStandardError().toStdString();
    third.terminate();
    ASSERT_TRUE(third.waitForFinished(30000));
    EXPECT_EQ(third.exitCode(), 0);
}

// On a fresh program folder the program waits in "Add Administrator"; SIGTERM and SIGINT cancel
// that dialog and close the program as E&xit does.
TEST_F(ProgramRun, SignalsEndTheProgramFromInsideADialog)
{
    // Both passes share one folder: the SIGTERM pass finds no earlier start and waits for one, the
    // SIGINT pass finds one and waits for two.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const int started = int(Actions().count(QStringLiteral("Application Started")));
        QProcess program;
        Start(program, false);
        ASSERT_TRUE(WaitForAction(QStringLiteral("Application Started"), started + 1))
            << program.readAllStandardError().toStdString();
        // QProcess has no call that sends SIGINT, so both signals go through the system call,
        // where 0 means the signal was sent.
        ASSERT_EQ(::kill(pid_t(program.processId()), signal), 0);
        const bool ended = program.waitForFinished(15000);
        // A program that ignored the signal is killed before the assertion leaves the test, so it
        // does not run on, and its error output can still be reported.
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        ASSERT_TRUE(ended) << "still running: " << program.readAllStandardError().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        EXPECT_EQ(Actions().last(), QStringLiteral("Exiting Application"));
    }
}

} // namespace
} // namespace zel
