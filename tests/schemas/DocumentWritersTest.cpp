// The writers of the built-in documents and the stamp rule that renews them.

#include "schemas/DocumentWriters.h"
#include "schemas/XmlError.h"

#include "XmlTestFiles.h"
#include "tests/FullDisk.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace zel {
namespace {

// Without a time zone argument QDateTime means local time, which is also what the stamps pack.
QDateTime Local(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

TEST(FileStamps, PackTheLocalTimeWithTwoSecondResolution)
{
    const QDateTime t = Local(2016, 12, 25, 14, 30, 5);
    const TFileStamp s = FileStampFromDateTime(t);
    // The year since 1980 sits in the highest bits, then month, day, hour, minute and half the
    // seconds: 2016 gives 36, and 5 seconds give 5 / 2 = 2.
    EXPECT_EQ(s, TFileStamp((2016 - 1980) << 25 | 12 << 21 | 25 << 16 | 14 << 11 | 30 << 5 | 2));
    // The stored 2 is doubled to 4, so the odd second is lost. Compare times as stamps, not as
    // full date values.
    EXPECT_EQ(DateTimeFromFileStamp(s), Local(2016, 12, 25, 14, 30, 4));
    // Later times give larger stamps.
    EXPECT_LT(s, FileStampFromDateTime(Local(2016, 12, 25, 14, 30, 6)));
    // Stamps compare as plain numbers across a change of year too, because the year outweighs all
    // lower fields.
    EXPECT_LT(FileStampFromDateTime(Local(2016, 12, 31, 23, 59, 58)), FileStampFromDateTime(Local(2017, 1, 1, 0, 0, 0)));
    // Years before 1980 do not fit the year field, so they give 0 like an invalid date does.
    EXPECT_EQ(FileStampFromDateTime(Local(1979, 12, 31, 12, 0, 0)), 0u);
    EXPECT_EQ(FileStampFromDateTime(QDateTime()), 0u);
    EXPECT_FALSE(DateTimeFromFileStamp(0).isValid());
    EXPECT_FALSE(DateTimeFromFileStamp(kInvalidFileStamp).isValid());
}

TEST(FileStamps, RewriteWhenTheExecutableIsNewerOrTheStampInvalid)
{
    const TFileStamp older = FileStampFromDateTime(Local(2020, 6, 15, 12, 0, 0));
    const TFileStamp newer = FileStampFromDateTime(Local(2021, 6, 15, 12, 0, 0));
    // The executable's stamp comes first, the file's second; swapping them reverses the rule.
    EXPECT_TRUE(NeedsRewrite(newer, older));
    EXPECT_FALSE(NeedsRewrite(older, newer));
    // Equal stamps must not trigger a rewrite: a renewed file is given the executable's stamp and
    // would otherwise be written again at every start.
    EXPECT_FALSE(NeedsRewrite(newer, newer));
    EXPECT_TRUE(NeedsRewrite(newer, 0));
    // An invalid file stamp wins even when the executable's time is unknown.
    EXPECT_TRUE(NeedsRewrite(0, kInvalidFileStamp));
    EXPECT_TRUE(NeedsRewrite(newer, kInvalidFileStamp));
}

class DocumentWriters : public test::XmlFiles {
protected:
    void SetTime(const QString& name, const QDateTime& time)
    {
        // Append opens the file for setFileTime without emptying it, as WriteOnly would.
        QFile f(PathOf(name));
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    TFileStamp StampOf(const QString& name) { return FileStampOf(PathOf(name)); }

    const QString fText = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Models>\r\n</Models>");
    // A fixed time instead of the real executable's, so that files can be dated before and after
    // it. It has even seconds and survives the packing unchanged.
    const TFileStamp fExe = FileStampFromDateTime(Local(2021, 6, 15, 12, 0, 0));
};

TEST_F(DocumentWriters, IfMissingWritesOnlyAMissingFile)
{
    WriteDocumentIfMissing(PathOf(QStringLiteral("Users.XML")), fText + QChar(0xE9));
    // U+00E9 must end up as the single byte E9; UTF-8 would make two bytes of it.
    EXPECT_EQ(Read(QStringLiteral("Users.XML")), fText.toLatin1() + "\xe9");   // exactly, as 8-bit text

    Write(QStringLiteral("Empty.XML"), QByteArray());
    WriteDocumentIfMissing(PathOf(QStringLiteral("Empty.XML")), fText);
    // Existence is what counts: a file of zero bytes is not filled in.
    EXPECT_TRUE(Read(QStringLiteral("Empty.XML")).isEmpty());
    WriteDocumentIfMissing(PathOf(QStringLiteral("Users.XML")), QStringLiteral("other"));
    EXPECT_TRUE(Read(QStringLiteral("Users.XML")).startsWith("<?xml"));
    EXPECT_EQ(Entries().size(), 2);   // no temporary file left behind
}

TEST_F(DocumentWriters, IfStaleRenewsOlderFilesAndKeepsNewerOnes)
{
    // Missing: written, and takes the executable's time.
    WriteDocumentIfStale(PathOf(QStringLiteral("tblModels.XML")), fText, fExe);
    EXPECT_EQ(Read(QStringLiteral("tblModels.XML")), fText.toLatin1());
    // The file was written just now, yet its time is that of the executable. The next call depends
    // on this.
    EXPECT_EQ(StampOf(QStringLiteral("tblModels.XML")), fExe);

    // The same stamp: kept.
    WriteDocumentIfStale(PathOf(QStringLiteral("tblModels.XML")), QStringLiteral("second"), fExe);
    EXPECT_EQ(Read(QStringLiteral("tblModels.XML")), fText.toLatin1());

    // Copied from an older installation: overwritten, then stamped.
    Write(QStringLiteral("Old.XML"), "old");
    // Set after writing, because the write itself gives the file the current time, and that would
    // count as newer than fExe.
    SetTime(QStringLiteral("Old.XML"), Local(2019, 1, 2, 3, 4, 6));
    WriteDocumentIfStale(PathOf(QStringLiteral("Old.XML")), fText, fExe);
    EXPECT_EQ(Read(QStringLiteral("Old.XML")), fText.toLatin1());
    EXPECT_EQ(StampOf(QStringLiteral("Old.XML")), fExe);

    // Edited by the user after installation: kept.
    Write(QStringLiteral("Edited.XML"), "mine");
    SetTime(QStringLiteral("Edited.XML"), Local(2022, 1, 2, 3, 4, 6));
    WriteDocumentIfStale(PathOf(QStringLiteral("Edited.XML")), fText, fExe);
    EXPECT_EQ(Read(QStringLiteral("Edited.XML")), QByteArray("mine"));

    // Without the executable's time an existing file is kept, a missing one still written.
    WriteDocumentIfStale(PathOf(QStringLiteral("Old.XML")), QStringLiteral("x"), 0);
    // Old.XML has the stamp fExe from the step above, and an executable stamp of 0 is not newer
    // than that, so the text "x" is not written.
    EXPECT_EQ(Read(QStringLiteral("Old.XML")), fText.toLatin1());
    WriteDocumentIfStale(PathOf(QStringLiteral("New.XML")), fText, 0);
    EXPECT_EQ(Read(QStringLiteral("New.XML")), fText.toLatin1());
}

TEST_F(DocumentWriters, ALinkIsFollowedToItsTarget)
{
    Write(QStringLiteral("target.xtr"), "old");
    SetTime(QStringLiteral("target.xtr"), Local(2019, 1, 2, 3, 4, 6));
    // The link is created now and is thus newer than fExe, while its target dates from 2019. The
    // rewrite below happens only if the target's time is used for the decision.
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("target.xtr")), PathOf(QStringLiteral("Activity.xtr"))));
    WriteDocumentIfStale(PathOf(QStringLiteral("Activity.xtr")), fText, fExe);
    // Replacing the path itself with a new file would turn the link into an ordinary file and
    // leave the target old.
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("Activity.xtr"))).isSymLink());
    EXPECT_EQ(Read(QStringLiteral("target.xtr")), fText.toLatin1());
}

TEST_F(DocumentWriters, AFailedWriteRaisesAndKeepsTheOldFile)
{
    // A plain file in the place of a folder makes the paths below impossible to create, whatever
    // rights the tests run with.
    Write(QStringLiteral("plain"), "not a folder");
    EXPECT_THROW(WriteDocumentIfMissing(PathOf(QStringLiteral("plain/Users.XML")), fText), EXmlFileError);
    EXPECT_THROW(WriteDocumentIfStale(PathOf(QStringLiteral("plain/tblModels.XML")), fText, fExe), EXmlFileError);
    EXPECT_EQ(Read(QStringLiteral("plain")), QByteArray("not a folder"));
}

// On a full disk: a built-in document that already holds the text is left as it is (and takes
// the executable's time); one that must change fails with the file and the reason named.
TEST(DocumentWritersOnAFullDisk, TheSameTextIsNotWrittenAndAChangeSaysTheDiskIsFull)
{
    test::TFullDisk disk;
    // Setting up a file system may need rights the test machine does not give, so the test is
    // skipped there instead of failing.
    if (!disk.IsValid())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Models/>");
    const QString same = disk.Path() + QStringLiteral("/ConvPanel.xtr");
    const QString other = disk.Path() + QStringLiteral("/tblModels.XML");
    const TFileStamp exe = FileStampFromDateTime(Local(2021, 6, 15, 12, 0, 0));
    // Both written by an older installation.
    for (const auto& [file, content] : {std::pair{same, text}, std::pair{other, QStringLiteral("old")}}) {
        // With 0 for the executable the missing file is written without being tied to a program
        // time. It is then dated 2019, so both files count as stale against the 2021 stamp. This
        // has to happen before the disk is filled.
        WriteDocumentIfStale(file, content, 0);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        ASSERT_TRUE(f.setFileTime(Local(2019, 1, 2, 3, 4, 6), QFileDevice::FileModificationTime));
    }
    disk.Fill();

    // The file is stale by its time, but its text already matches, so only the time is changed and
    // no space for new content is needed.
    EXPECT_NO_THROW(WriteDocumentIfStale(same, text, exe));
    EXPECT_EQ(FileStampOf(same), exe);
    try {
        WriteDocumentIfStale(other, text, exe);
        // Records the failure without leaving the test, so the content check at the end still
        // runs.
        ADD_FAILURE() << "a write on a full disk went through";
    } catch (const EXmlFileError& e) {
        // The message must carry the full path and the reason, since this is how the cause reaches
        // the user.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Cannot write file \"%1\". no space left on the device").arg(other));
    }
    QFile kept(other);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // A writer that emptied the file before writing would have lost the old text here, so the old
    // content must remain until the new one is complete.
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

} // namespace
} // namespace zel
