// The read-back files of a panel put back as they were when a read started: a file the read
// changed gets its old bytes, one it made goes again, one it removed comes back, and one it left
// alone is not written at all.

#include "panels/ReadBackFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {

QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Write(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(ReadBackFiles, RestorePutsEveryFileBackAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString changed = dir.filePath(QStringLiteral("P.ACT"));
    const QString made = dir.filePath(QStringLiteral("P.AMP"));
    const QString removed = dir.filePath(QStringLiteral("P.DLS"));
    const QString untouched = dir.filePath(QStringLiteral("P.DIA"));
    Write(changed, "<ADXPanel BannerLine1=\"Lobby\"/>");
    Write(removed, "<LoopStatus/>");
    Write(untouched, "<ADXPanel/>");
    const TReadBackFiles files({changed, made, removed, untouched});
    const QDateTime untouchedTime = QFileInfo(untouched).lastModified();

    Write(changed, "<ADXPanel BannerLine1=\"From panel\"/>");
    Write(made, "<ADXPanel/>");
    ASSERT_TRUE(QFile::remove(removed));

    QString error;
    ASSERT_TRUE(files.Restore(&error)) << error.toStdString();
    EXPECT_EQ(Bytes(changed), QByteArray("<ADXPanel BannerLine1=\"Lobby\"/>"));
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_EQ(Bytes(removed), QByteArray("<LoopStatus/>"));
    EXPECT_EQ(QFileInfo(untouched).lastModified(), untouchedTime);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file left";
}

TEST(ReadBackFiles, AFileThatCannotBePutBackIsNamedAndTheOthersAreStillPutBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blocked = dir.filePath(QStringLiteral("P.ACT"));
    const QString other = dir.filePath(QStringLiteral("P.DLS"));
    Write(blocked, "old");
    Write(other, "old");
    const TReadBackFiles files({blocked, other});
    // A folder has taken the file's place: nothing can be renamed over it.
    ASSERT_TRUE(QFile::remove(blocked));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("P.ACT")));
    Write(other, "new");

    QString error;
    EXPECT_FALSE(files.Restore(&error));
    EXPECT_TRUE(error.contains(blocked)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(Bytes(other), QByteArray("old"));
}

} // namespace
