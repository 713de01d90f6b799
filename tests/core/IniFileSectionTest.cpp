// Erasing and rewriting a whole section of a plain INI file: the other sections and the file's
// line ends stay as they were.

#include "core/IniFile.h"

namespace zel {
namespace {

struct IniSectionFixture : ::testing::Test {
    QTemporaryDir dir;
    QString path;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("FORMS.INI"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Without QIODevice::Text the bytes reach the disk exactly as spelled here.
        file.write("[First]\r\nA=1\r\nB=2\r\n\r\n[Second]\r\nC=3\r\n\r\n[Third]\r\nD=4\r\n");
    }
    QByteArray Content() const
    {
        QFile file(path);
        // An unreadable file gives an empty array, which matches neither expected text, so the
        // comparison fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(IniSectionFixture, EraseSectionRemovesOnlyThatSection)
{
    TIniFile ini(path);
    // Lower-case "second" finds [Second], and the blank line after C=3 goes with it.
    ini.EraseSection(QStringLiteral("second"));
    EXPECT_EQ(Content(), QByteArray("[First]\r\nA=1\r\nB=2\r\n\r\n[Third]\r\nD=4\r\n"));
    ini.EraseSection(QStringLiteral("Missing"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Third"), QStringLiteral("D"), QString()), QStringLiteral("4"));
}

TEST_F(IniSectionFixture, WriteSectionReplacesTheKeysInPlaceOrAddsTheSection)
{
    TIniFile ini(path);
    // A and B are gone, while [First] keeps its place and the blank line before [Second].
    ini.WriteSection(QStringLiteral("First"), {{QStringLiteral("State"), QStringLiteral("2")}});
    // [New] lands at the end after a blank line, and the null value of Y becomes "Y=".
    ini.WriteSection(QStringLiteral("New"), {{QStringLiteral("X"), QStringLiteral("5")}, {QStringLiteral("Y"), QString()}});
    EXPECT_EQ(Content(), QByteArray("[First]\r\nState=2\r\n\r\n[Second]\r\nC=3\r\n\r\n[Third]\r\nD=4\r\n\r\n[New]\r\nX=5\r\nY=\r\n"));

    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder.ini"))));
    TIniFile folder(dir.filePath(QStringLiteral("folder.ini")));
    // A folder has this name, so the write must throw even without keys.
    EXPECT_THROW(folder.WriteSection(QStringLiteral("S"), {}), EIniFileError);
}

} // namespace
} // namespace zel
