/*
 * Checks that the port settings are read from and written to the [Communication] section of
 * Zelcor.INI, and tests TIniFile on its own. Each settings test gets an empty current directory
 * before its TPropComPort is created, because the object takes its file path from there. The tests
 * work on the file's bytes from one side and on the typed properties from the other, so both the
 * accepted spellings and the exact written form are fixed.
 */
#include "core/IniFile.h"
#include "core/PropComPort.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zel;

namespace {

// A file that cannot be opened gives a marker text, so a comparison can tell a missing file from
// an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Opening for writing alone empties an existing file, so nothing of an earlier case is left.
    // The file is closed when the function returns, before anyone reads it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs each test in an empty temporary current directory.
class ComPortSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = QDir::currentPath();
        // Must come before the port is created, or its path would point into the directory the
        // tests were started from.
        ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
        m_port.reset(CreateProp<TPropComPort>(nullptr));
    }
    void TearDown() override
    {
        m_port.reset();
        // Leaves the temporary directory before m_dir removes it, since some systems refuse to
        // delete a current directory.
        QDir::setCurrent(m_saved);
    }
    QString Ini() const { return m_dir.filePath("Zelcor.INI"); }
    void Store(const QByteArray& communication) { Write(Ini(), "[Communication]\n" + communication); }

    QTemporaryDir m_dir;
    QString m_saved;
    std::unique_ptr<TPropComPort> m_port;
};

TEST_F(ComPortSettings, DefaultsWithoutAFile)
{
    EXPECT_EQ(m_port->IniFileName(), Ini());
    EXPECT_EQ(m_port->ComPort(), TComPort::COM1);
    EXPECT_EQ(m_port->UseComPort(), TNoYes::No);
    EXPECT_EQ(m_port->UseNetwork(), TNoYes::No);
    EXPECT_FALSE(QFileInfo::exists(Ini())); // reading creates nothing
}

TEST_F(ComPortSettings, YesNoTexts)
{
    // Just "no", in any letters and with blanks around it, means No; "X" and even an empty value
    // mean Yes. A missing key is different from an empty one and gives No.
    struct Case {
        const char* stored;
        TNoYes value;
    } cases[] = {
        {"UseComport=yes", TNoYes::Yes},  {"UseComport=X", TNoYes::Yes},
        {"UseComport=", TNoYes::Yes},     {"UseComport=no", TNoYes::No},
        {"UseComport=NO", TNoYes::No},    {"UseComport = nO ", TNoYes::No},
        {"usecomport=Yes", TNoYes::Yes},  {"Other=Yes", TNoYes::No},
    };
    for (const Case& c : cases) {
        // The file is replaced under a port object that already exists, so each getter call has to
        // read it anew.
        Store(QByteArray(c.stored) + "\n");
        EXPECT_EQ(m_port->UseComPort(), c.value) << c.stored;
    }
    Store("UseNetwork=Yes\n");
    EXPECT_EQ(m_port->UseNetwork(), TNoYes::Yes);
    EXPECT_EQ(m_port->UseComPort(), TNoYes::No);
}

TEST_F(ComPortSettings, PortTexts)
{
    // The port is taken from the fourth character: "COM12" gives '1' and so COM1, "COM9" gives 9,
    // which is out of range and falls back to COM1.
    struct Case {
        const char* stored;
        TComPort value;
    } cases[] = {
        {"ComPort=COM3", TComPort::COM3}, {"ComPort=COM8", TComPort::COM8},
        {"ComPort=com5", TComPort::COM5}, {"ComPort=COM12", TComPort::COM1}, // only the fourth character
        {"ComPort=COM9", TComPort::COM1}, {"ComPort=COM0", TComPort::COM1},  // outside COM1-COM8
        {"ComPort=COMx", TComPort::COM1}, {"ComPort=COM", TComPort::COM1},   // no port number
        {"ComPort=", TComPort::COM1},
    };
    for (const Case& c : cases) {
        Store(QByteArray(c.stored) + "\n");
        EXPECT_EQ(m_port->ComPort(), c.value) << c.stored;
    }
}

TEST_F(ComPortSettings, WritesTheStoredForm)
{
    m_port->SetComPort(TComPort::COM4);
    m_port->SetUseComPort(TNoYes::Yes);
    m_port->SetUseNetwork(TNoYes::No);
    // Section and keys are created in the order of the calls. The key is spelled UseComport
    // although the property is UseComPort.
    EXPECT_EQ(ReadAll(Ini()), "[Communication]\nComPort=COM4\nUseComport=Yes\nUseNetwork=No\n");

    // Through the generic text access, as the settings dialog does.
    SetPropText(m_port.get(), "ComPort", "com2");
    SetPropText(m_port.get(), "UseComPort", "no");
    // Existing keys are changed where they stand, so their order does not change.
    EXPECT_EQ(ReadAll(Ini()), "[Communication]\nComPort=COM2\nUseComport=No\nUseNetwork=No\n");
    EXPECT_EQ(GetPropText(m_port.get(), "ComPort"), "COM2");

    // Another object reads what this one wrote.
    std::unique_ptr<TPropComPort> other(CreateProp<TPropComPort>(nullptr));
    EXPECT_EQ(other->ComPort(), TComPort::COM2);
}

TEST_F(ComPortSettings, TheFolderIsFixedAtCreation)
{
    QTemporaryDir elsewhere;
    // The port was created in SetUp, so moving now must not change where it writes.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    m_port->SetUseNetwork(TNoYes::Yes);
    EXPECT_EQ(ReadAll(Ini()), "[Communication]\nUseNetwork=Yes\n");
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("Zelcor.INI")));
}

TEST_F(ComPortSettings, KeepsTheRestOfTheFile)
{
    Write(m_dir.filePath("zelcor.ini"),
          "; settings\r\n[Other]\r\nComPort=COM7\r\n\r\n[communication]\r\nUseComport=Yes\r\n\r\n[Last]\r\nA=1\r\n");
    EXPECT_EQ(m_port->ComPort(), TComPort::COM1); // another section's key does not count
    EXPECT_EQ(m_port->UseComPort(), TNoYes::Yes); // file and section found in other letter case
    m_port->SetComPort(TComPort::COM6);
    m_port->SetUseComPort(TNoYes::No);
    // UseComport is replaced on its own line. ComPort is new to this section and goes after its
    // last key, before the blank line, while the key of the same name under [Other], the comment
    // and the line ends stay as they were.
    EXPECT_EQ(ReadAll(m_dir.filePath("zelcor.ini")),
              "; settings\r\n[Other]\r\nComPort=COM7\r\n\r\n[communication]\r\nUseComport=No\r\nComPort=COM6\r\n\r\n"
              "[Last]\r\nA=1\r\n");
    EXPECT_FALSE(QFileInfo::exists(Ini()));
    EXPECT_EQ(m_port->ComPort(), TComPort::COM6);
}

TEST_F(ComPortSettings, AWriteThatFailsIsReported)
{
    QDir().mkdir(Ini()); // a folder where the file should be
    EXPECT_THROW(m_port->SetComPort(TComPort::COM2), EIniFileError);
    // The refused COM2 does not linger in the object: reading finds no usable file and gives the
    // default.
    EXPECT_EQ(m_port->ComPort(), TComPort::COM1);
}

TEST(IniFile, QuotedValuesAndMissingSections)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("test.ini");
    TIniFile ini(path);
    // The file does not exist yet, and this object later sees what is written to it without being
    // made again.
    EXPECT_EQ(ini.ReadString("S", "K", "def"), "def");
    Write(path, "[S]\nK=\"quoted value\"\nE=\n");
    // The surrounding quotes are removed on reading, but stay in the file when another section is
    // written below.
    EXPECT_EQ(ini.ReadString("s", "k", "def"), "quoted value");
    // A key that is present but empty gives an empty text; the default is for a missing key or
    // section.
    EXPECT_EQ(ini.ReadString("S", "E", "def"), "");
    EXPECT_EQ(ini.ReadString("T", "K", "def"), "def");
    ini.WriteString("T", "K", "v");
    EXPECT_EQ(ReadAll(path), "[S]\nK=\"quoted value\"\nE=\n\n[T]\nK=v\n");
}

} // namespace
