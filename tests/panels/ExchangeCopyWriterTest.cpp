// The writer of the copies of exchanged blocks and records: copies are written in the order they
// were queued, an existing copy is overwritten in place, nothing queued is lost when the writer
// closes, and a copy that cannot be written is logged and counted.

#include "tests/MarkedNames.h"
#include "panels/ExchangeCopy.h"
#include "panels/ExchangeCopyWriter.h"
#include "panels/ProgramFolderSandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zel::test {
namespace {

QByteArray Record(int copyNumber, int size = 247)
{
    QByteArray bytes(size, char(copyNumber & 0xFF));
    bytes[0] = char(copyNumber >> 8);
    return bytes;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Captures the warnings raised while it lives, from any thread.
class WarningCatcher {
public:
    WarningCatcher() { fPrevious = qInstallMessageHandler(&Handler); }
    ~WarningCatcher() { qInstallMessageHandler(fPrevious); }
    static QStringList Messages()
    {
        QMutexLocker lock(&sMutex);
        return sMessages;
    }

private:
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtWarningMsg)
            return;
        QMutexLocker lock(&sMutex);
        sMessages << text;
    }
    QtMessageHandler fPrevious = nullptr;
    static inline QMutex sMutex;
    static inline QStringList sMessages;
};

// A read of 4 loops x 250 devices, each record copied twice under its name as the read goes on,
// and the program closing right after the last one: every copy holds the last bytes queued under
// its name, whole, once the writer has closed.
TEST(ExchangeCopyWriter, ClosingWritesEveryQueuedCopyWholeAndInOrder)
{
    QTemporaryDir dir;
    std::map<QString, QByteArray> last;
    {
        TExchangeCopyWriter writer;
        int n = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int loop = 1; loop <= 4; ++loop)
                for (int address = 1; address <= 250; ++address) {
                    const QString path = dir.filePath(QStringLiteral("Uploaded/Device_%1_%2.bin").arg(loop).arg(address));
                    last[path] = Record(++n, pass == 0 ? 247 : 237);
                    writer.Queue(path, last[path]);
                }
        writer.Close();
        EXPECT_EQ(writer.FailedCount(), 0);
    }
    ASSERT_EQ(QDir(dir.filePath(QStringLiteral("Uploaded"))).entryList(QDir::Files | QDir::Hidden).size(), 1000)
        << "no temporary file is left";
    for (const auto& [path, bytes] : last)
        ASSERT_EQ(ReadFile(path), bytes) << path.toStdString();
}

// Copies gather before the writer writes them: Flush and Close do not wait out the gathering
// time, a full batch is written without either, and every copy of a name is written in the
// order queued (the file holds the last).
TEST(ExchangeCopyWriter, GatheredCopiesAreWrittenAtOnceOnFlushCloseOrAFullBatch)
{
    QTemporaryDir dir;
    const auto path = [&dir](int n) { return dir.filePath(QStringLiteral("Uploaded/Device_1_%1.bin").arg(n)); };
    const std::chrono::hours never(24);
    {
        TExchangeCopyWriter writer(never);
        writer.Queue(path(1), Record(1));
        writer.Queue(path(1), Record(2, 100));
        writer.Queue(path(2), Record(3));
        writer.Flush();
        EXPECT_EQ(ReadFile(path(1)), Record(2, 100));
        EXPECT_EQ(ReadFile(path(2)), Record(3));

        const int full = int(TExchangeCopyWriter::FullBatch);
        for (int n = 1; n <= full; ++n)
            writer.Queue(path(100 + n), Record(n));
        QElapsedTimer waited;
        waited.start();
        while (ReadFile(path(100 + full)) != Record(full) && waited.elapsed() < 30000)
            QThread::yieldCurrentThread();
        EXPECT_EQ(ReadFile(path(100 + full)), Record(full)) << "a full batch is written without a Flush";

        writer.Queue(path(3), Record(4));
        writer.Close();
        EXPECT_EQ(ReadFile(path(3)), Record(4));
        EXPECT_EQ(writer.FailedCount(), 0);
    }
}

// The program's copies under the program folder; an existing copy keeps its file (overwritten in
// place, shorter or longer) and stays readable by its owner only; a copy queued after the
// writer closed is written at once.
TEST(ExchangeCopyWriter, ExistingCopiesAreOverwrittenInPlace)
{
    ProgramFolderSandbox folder;
    WriteUploadedCopy(QStringLiteral("Panel.bin"), Record(1, 120));
    ASSERT_EQ(folder.Read(QStringLiteral("Uploaded/Panel.bin")), Record(1, 120));
    EXPECT_TRUE(folder.OwnerOnly(QStringLiteral("Uploaded/Panel.bin")));
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.Path(QStringLiteral("Uploaded/Panel.bin"))).constData(), &before), 0);

    WriteUploadedCopy(QStringLiteral("Panel.bin"), Record(2, 100));
    EXPECT_EQ(folder.Read(QStringLiteral("Uploaded/Panel.bin")), Record(2, 100));
    WriteUploadedCopy(QStringLiteral("Panel.bin"), Record(3, 130));
    EXPECT_EQ(folder.Read(QStringLiteral("Uploaded/Panel.bin")), Record(3, 130));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.Path(QStringLiteral("Uploaded/Panel.bin"))).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, not a new one";
    EXPECT_TRUE(folder.OwnerOnly(QStringLiteral("Uploaded/Panel.bin")));

    QTemporaryDir dir;
    TExchangeCopyWriter writer;
    writer.Close();
    writer.Queue(dir.filePath(QStringLiteral("Downloaded/OP.bin")), Record(4, 108));
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("Downloaded/OP.bin"))), Record(4, 108));
}

// A run killed while it wrote a copy left its marked temporary file: the next copy into that
// folder removes it, whatever process id its name carries, and nothing else (a name of the same
// shape but without the mark, the temporary file another program holds while it writes it).
TEST(ExchangeCopyWriter, TemporaryFilesLeftByAnEndedRunGoWithTheNextCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Uploaded"))));
    const QStringList left = {QStringLiteral("Uploaded/") + LeftoverOfEndedRun(),
                              QStringLiteral("Uploaded/") + TemporaryNamedAsARunningProgram(),
                              QStringLiteral("Uploaded/") + MarkedName("tmp", 1)};
    const QString written = QStringLiteral("Uploaded/") + MarkedName("tmp", ::getpid());
    const QStringList kept = {QStringLiteral("Uploaded/Device_2_38_18.bin"), QStringLiteral("Uploaded/Notes.txt.PKduUt"),
                              QStringLiteral("Uploaded/Panel.bin.a1B2c3"), QStringLiteral("Uploaded/Panel.bin.toolong1"),
                              written, QStringLiteral("Downloaded/") + LeftoverOfEndedRun()};
    for (const QString& name : left + kept) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath()));
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const THeldByAnotherProgram writing(dir.filePath(written));
    ASSERT_TRUE(writing.Holds());
    TExchangeCopyWriter writer;
    writer.Queue(dir.filePath(QStringLiteral("Uploaded/OP.bin")), Record(1, 16));
    writer.Flush();
    for (const QString& name : left)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("Uploaded/OP.bin"))), Record(1, 16));
}

// A file where the folder should be: the copy is logged with its name and counted, and the
// copies after it are still written.
TEST(ExchangeCopyWriter, ACopyThatCannotBeWrittenIsLoggedAndTheNextOnesAreWritten)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("Uploaded")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WarningCatcher warnings;
    TExchangeCopyWriter writer;
    writer.Queue(dir.filePath(QStringLiteral("Uploaded/Device_1_005.bin")), Record(5));
    writer.Queue(dir.filePath(QStringLiteral("Downloaded/Device_1_005.bin")), Record(6));
    writer.Flush();
    EXPECT_EQ(writer.FailedCount(), 1);
    const QStringList logged = WarningCatcher::Messages();
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].contains(QStringLiteral("Uploaded/Device_1_005.bin"))) << logged[0].toStdString();
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("Downloaded/Device_1_005.bin"))), Record(6));
}

} // namespace
} // namespace zel::test
