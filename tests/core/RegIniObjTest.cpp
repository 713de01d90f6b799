/*
 * Checks how the program settings are stored as text in an INI file and read back. StoreRaw and
 * ReadRaw go around TRegIniObj and use QSettings directly, so the tests can plant text the class
 * would not write and see exactly what it does write. Reading parses the stored text on each call
 * and gives a default when it does not parse. Each test first creates a sandbox, which therefore
 * outlives the settings objects declared after it.
 */
#include "TestSandbox.h"
#include "core/RegIniObj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

using namespace zel;
using zel::test::TestSandbox;

namespace {

// Stores a raw text value the way another program or a hand edit would.
void StoreRaw(const QString& name, const QString& text)
{
    // The organisation, application and group names must match those TRegIniObj uses, or the
    // planted text lands where the class does not look. The object's destructor writes pending
    // changes to the file.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KVR"), QStringLiteral("Torvane"));
    s.setValue(QStringLiteral("Settings/") + name, text);
}

QVariant ReadRaw(const QString& name)
{
    const QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KVR"), QStringLiteral("Torvane"));
    return s.value(QStringLiteral("Settings/") + name);
}

TEST(ProgramSettings, DefaultsWhenNothingIsStored)
{
    const TestSandbox sandbox;
    const TRegIniObj reg;
    EXPECT_FALSE(reg.Debug());
    EXPECT_FALSE(reg.DisplayPacket());
    EXPECT_FALSE(reg.Diagnostics());
    EXPECT_FALSE(reg.Firmware());
    EXPECT_FALSE(reg.HelpLinks());
    EXPECT_EQ(reg.FirmwarePath(), QDir::homePath());
    EXPECT_TRUE(reg.LastUser().isEmpty());
    EXPECT_EQ(reg.LastSelZone(), 0);
    EXPECT_EQ(reg.LastSelCorr(), 0);
    EXPECT_EQ(reg.LastSelUserKey(), 0);
    // The phrase is spelled out here instead of taken from the constant, so that changing the
    // constant fails the test. Cipher keys are derived from it, and a text stored under the old
    // default would no longer decrypt.
    EXPECT_EQ(reg.CipherPassPhrase(), QStringLiteral("Qwerty mixer lozenge turnpike violin orchard skye"));
}

TEST(ProgramSettings, StoredTextParsing)
{
    const TestSandbox sandbox;
    struct Case {
        const char* stored;
        bool asBool;
        int asInt; // with default 0
    };
    // A boolean is an integer that is not zero, so yes and true, which are no numbers, give the
    // default. The whole text must be a decimal number: 1x is refused, not read as 1, and 0x10 is
    // not read as 16. 99999999999 is above the int limit of 2147483647 and gives the default as
    // well.
    const Case cases[] = {
        {"0", false, 0},          {"1", true, 1},      {"2", true, 2},        {"-1", true, -1},
        {"+7", true, 7},          {"yes", false, 0},   {"true", false, 0},    {"1x", false, 0},
        {"", false, 0},           {"0x10", false, 0},  {"99999999999", false, 0}, {"12", true, 12},
    };
    const TRegIniObj reg;
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.stored);
        StoreRaw(QStringLiteral("Debug"), text);
        StoreRaw(QStringLiteral("LastSelCorr"), text);
        EXPECT_EQ(reg.Debug(), c.asBool) << c.stored;
        EXPECT_EQ(reg.LastSelCorr(), c.asInt) << c.stored;
    }
    // A value that does not parse reads as the default, for booleans too.
    StoreRaw(QStringLiteral("Flag"), QStringLiteral("yes"));
    // With a default of true the result differs from a plain false, which shows that the caller's
    // default is returned.
    EXPECT_TRUE(TRegIniObj::ReadBool(QStringLiteral("Flag"), true));
    EXPECT_EQ(TRegIniObj::ReadInteger(QStringLiteral("Flag"), 5), 5);
}

TEST(ProgramSettings, WritesStoreTextInTheSettingsGroupOfTheUserFile)
{
    const TestSandbox sandbox;
    TRegIniObj reg;
    reg.SetLastSelZone(12);
    reg.SetDebug(true);
    reg.SetFirmware(false);
    // In an INI file a backslash starts an escape and a bare comma separates list items, so this
    // path comes back whole only if both are escaped or quoted on writing.
    reg.SetFirmwarePath(QStringLiteral("C:\\Firmware\\Panels, new\\"));
    reg.SetLastUser(QString::fromUtf8("Zoë"));

    EXPECT_EQ(ReadRaw(QStringLiteral("LastSelZone")).toString(), QStringLiteral("12"));
    // Booleans must be written as 1 and 0. The text true would read back as false, as the parsing
    // cases show.
    EXPECT_EQ(ReadRaw(QStringLiteral("Debug")).toString(), QStringLiteral("1"));
    EXPECT_EQ(ReadRaw(QStringLiteral("Firmware")).toString(), QStringLiteral("0"));

    // A second object sees what the first wrote: nothing is cached.
    const TRegIniObj other;
    EXPECT_EQ(other.LastSelZone(), 12);
    EXPECT_TRUE(other.Debug());
    EXPECT_FALSE(other.Firmware());
    EXPECT_EQ(other.FirmwarePath(), QStringLiteral("C:\\Firmware\\Panels, new\\"));
    EXPECT_EQ(other.LastUser(), QString::fromUtf8("Zoë"));

    // The file itself is read here, since QSettings objects of one process share their values in
    // memory and would agree even before anything reached the disk.
    QFile ini(sandbox.SettingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << sandbox.SettingsFile().toStdString();
    const QByteArray content = ini.readAll();
    EXPECT_TRUE(content.contains("[Settings]"));
    EXPECT_TRUE(content.contains("LastSelZone=12"));
    EXPECT_TRUE(content.contains("Debug=1"));

    struct IntCase {
        void (TRegIniObj::*set)(int);
        int (TRegIniObj::*get)() const;
    };
    // Each setter is paired with its getter on the other object. A setter that wrote under another
    // name would leave its own value at the default 0 instead of -3.
    for (const IntCase& c : {IntCase{&TRegIniObj::SetLastSelZone, &TRegIniObj::LastSelZone},
                             IntCase{&TRegIniObj::SetLastSelCorr, &TRegIniObj::LastSelCorr},
                             IntCase{&TRegIniObj::SetLastSelUserKey, &TRegIniObj::LastSelUserKey}}) {
        (reg.*c.set)(-3);
        EXPECT_EQ((other.*c.get)(), -3);
    }
    struct BoolCase {
        void (TRegIniObj::*set)(bool);
        bool (TRegIniObj::*get)() const;
    };
    for (const BoolCase& c : {BoolCase{&TRegIniObj::SetDebug, &TRegIniObj::Debug},
                              BoolCase{&TRegIniObj::SetDisplayPacket, &TRegIniObj::DisplayPacket},
                              BoolCase{&TRegIniObj::SetDiagnostics, &TRegIniObj::Diagnostics},
                              BoolCase{&TRegIniObj::SetFirmware, &TRegIniObj::Firmware},
                              BoolCase{&TRegIniObj::SetHelpLinks, &TRegIniObj::HelpLinks}}) {
        (reg.*c.set)(true);
        EXPECT_TRUE((other.*c.get)());
        (reg.*c.set)(false);
        EXPECT_FALSE((other.*c.get)());
    }
}

TEST(ProgramSettings, CipherPassPhraseIsAHiddenSetting)
{
    const TestSandbox sandbox;
    const TRegIniObj reg;
    StoreRaw(QStringLiteral("CipherPassPhrase"), QStringLiteral("site phrase"));
    EXPECT_EQ(reg.CipherPassPhrase(), QStringLiteral("site phrase"));
    // A null text stored over the phrase brings the default phrase back.
    StoreRaw(QStringLiteral("CipherPassPhrase"), QString());
    EXPECT_EQ(reg.CipherPassPhrase(), QLatin1String(TRegIniObj::DefaultCipherPassPhrase));
}

} // namespace
