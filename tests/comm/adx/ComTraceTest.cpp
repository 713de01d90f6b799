// The trace file and the packet lines: stamps, indentation, byte groups, hidden password bytes.

#include "TestSandbox.h"
#include "tests/comm/LinkFixture.h"
#include "comm/adx/ADXPacketTrace.h"
#include "comm/adx/ComTrace.h"
#include "core/RegIniObj.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace zel;
using namespace zel::test;
using sim::Bytes;

namespace {

// Points the trace at a file in a temporary directory and gives it a clock the test can set, so
// that whole files, stamps included, can be compared exactly.
class TraceFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        SetTraceFileName(fDir.filePath(QStringLiteral("ADXComTrace.txt")));
        SetTraceClock([this] { return Now; });
        ResetTraceIndentation();
    }
    // The clock set in SetUp captures this, so it has to be removed before the fixture is
    // destroyed. The empty file name also stops later tests from writing into the deleted
    // directory.
    void TearDown() override
    {
        SetTraceFileName(QString());
        SetTraceClock({});
        ResetTraceIndentation();
    }

    // The file read back as text (UTF-16 little-endian).
    QString Text() const
    {
        QFile file(TraceFileName());
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        const QByteArray bytes = file.readAll();
        // The size is halved because one UTF-16 unit takes two bytes.
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    }
    // Inside the fixtures this name hides the one brought in from sim, so a derived test that
    // builds a byte array has to write sim::Bytes.
    QByteArray Bytes() const
    {
        QFile file(TraceFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    quint64 Now = 1234;
    QTemporaryDir fDir;
};

TEST_F(TraceFile, LineFormatIsUtf16WithoutBomAndCrLf)
{
    TraceLog(QStringLiteral("Hi"), TraceNewFile);
    // The length is given because the literal is full of zero bytes. Ten stamp digits, two blanks,
    // "Hi" and CR LF are 16 characters, so 32 bytes.
    EXPECT_EQ(Bytes(), QByteArray("0\0" "0\0" "0\0" "0\0" "0\0" "0\0" "1\0" "2\0" "3\0" "4\0"
                                  " \0" " \0" "H\0" "i\0" "\r\0" "\n\0", 32));
}

TEST_F(TraceFile, StampIsMonotonicMillisecondsModulo2To32)
{
    // 2^32 + 77 leaves 77 after the wrap and is padded to ten digits; 4294967295 is the largest
    // stamp and fills all ten.
    Now = (quint64(1) << 32) + 77;
    TraceLog(QStringLiteral("x"), TraceNewFile);
    EXPECT_EQ(Text(), QStringLiteral("0000000077  x\r\n"));
    Now = 4294967295u;
    TraceLog(QStringLiteral("y"), 0);
    EXPECT_TRUE(Text().endsWith(QStringLiteral("4294967295  y\r\n")));
}

TEST_F(TraceFile, Indent99StartsAFreshFile)
{
    TraceLog(QStringLiteral("old 1"), 0);
    TraceLog(QStringLiteral("old 2"), 0);
    TraceLog(QStringLiteral("fresh"), TraceNewFile);
    EXPECT_EQ(Text(), QStringLiteral("0000001234  fresh\r\n"));
}

TEST_F(TraceFile, IndentationGrowsAfterAndShrinksBeforeItsLine)
{
    // The 2 counts only after "a" is written, so "b" is the first line moved in by two blanks; the
    // -2 counts before "c", which is back at the margin.
    TraceLog(QStringLiteral("a"), 2);
    TraceLog(QStringLiteral("b"), 0);
    TraceLog(QStringLiteral("c"), -2);
    TraceLog(QStringLiteral("d"), 2);
    TraceLog(QStringLiteral("e"), -5); // never below empty
    // Shows that the surplus of -5 over the indentation of 2 is dropped and not carried over to
    // later lines.
    TraceLog(QStringLiteral("f"), 0);
    EXPECT_EQ(Text(), QStringLiteral("0000001234  a\r\n0000001234    b\r\n0000001234  c\r\n"
                                     "0000001234  d\r\n0000001234  e\r\n0000001234  f\r\n"));
}

TEST_F(TraceFile, NothingIsWrittenWithoutAFileName)
{
    SetTraceFileName(QString());
    TraceLog(QStringLiteral("a"), 0);
    EXPECT_FALSE(QFile::exists(fDir.filePath(QStringLiteral("ADXComTrace.txt"))));
}

TEST(PacketTrace, SixteenGroupsToALine)
{
    // Sixteen bytes fill one line with no empty line after it; 20 bytes give 16 groups and then 4.
    EXPECT_EQ(adx::PacketByteLines(QByteArray(16, '\x0A'), adx::TPacketForm::Framed),
              QStringList({QString("[0A]").repeated(16)}));
    EXPECT_EQ(adx::PacketByteLines(QByteArray(20, '\xF1'), adx::TPacketForm::Bare),
              QStringList({QString("[F1]").repeated(16), QString("[F1]").repeated(4)}));
    EXPECT_TRUE(adx::PacketByteLines(QByteArray(), adx::TPacketForm::Bare).isEmpty());
}

TEST(PacketTrace, HiddenBytesAreOnePerByteOnTheWire)
{
    // Packet 00 06 01 86 7E 05: the hidden 0x7E is two bytes on the wire; CRC hidden too.
    const QByteArray packet = Bytes({0x00, 0x06, 0x01, 0x86, 0x7E, 0x05});
    const QByteArray frame = sim::Frame(packet);
    adx::TSecretBytes secret;
    // The range is half open: offsets 4 and 5, the bytes 7E and 05, are hidden. Offsets count
    // packet bytes, before any byte is doubled for the wire.
    secret.Ranges.push_back({4, 6});
    secret.HideCrc = true;
    // The CRC's length on the wire is taken from the frame size because a CRC byte may be escaped
    // into two as well. The fifth plain byte is the hidden 05, so three groups are hidden before
    // the CRC.
    const int crcWire = int(frame.size()) - 1 - 1 - 5 - 2; // start, end, five plain bytes, two hidden
    EXPECT_EQ(adx::PacketByteLines(frame, adx::TPacketForm::Framed, secret).join(QString()),
              QStringLiteral("[7E][00][06][01][86]") + QString("[**]").repeated(3 + crcWire) + "[7C]");
    // The bare form has neither frame marks nor CRC, so the escaped byte counts once and HideCrc
    // changes nothing.
    EXPECT_EQ(adx::PacketByteLines(packet, adx::TPacketForm::Bare, secret).join(QString()),
              QStringLiteral("[00][06][01][86][**][**]"));
}

// The link's packet trace, in the file and as status texts.
class LinkTrace : public TraceFile {
protected:
    // The empty line creates the file, so Text() has something to read even when the link traces
    // nothing; every expected text therefore starts with a blank stamped line.
    void SetUp() override
    {
        TraceFile::SetUp();
        TraceLog(QString(), TraceNewFile);
    }
    // Debug governs the trace file, DisplayPacket the lines handed to OnDisplayInfo. The tests set
    // both before the link is built.
    void Switch(bool debug, bool display)
    {
        TRegIniObj settings;
        settings.SetDebug(debug);
        settings.SetDisplayPacket(display);
    }
    TestSandbox fSettings;
};

TEST_F(LinkTrace, SentStatusRequestAndReceivedFrameOf20Bytes)
{
    Switch(true, false);
    LinkFixture f;
    const QByteArray data(13, '\x11');
    const QByteArray wire = f.Panel->Wire(sim::Reply(1, data));
    // Start mark, 3 header bytes, 13 data bytes, 2 CRC bytes and end mark make 20. The check also
    // makes sure that no byte of this reply was escaped, which would upset the line lengths below.
    ASSERT_EQ(wire.size(), 20);
    f.Panel->Script[0x81] = data;
    f.Link->StatusRequest();
    f.Pump();
    const QStringList lines = adx::PacketByteLines(wire, adx::TPacketForm::Framed);
    ASSERT_EQ(lines.size(), 2);
    // A group such as [7E] is four characters wide.
    EXPECT_EQ(lines[0].size(), 16 * 4);
    EXPECT_EQ(lines[1].size(), 4 * 4);
    EXPECT_EQ(Text(), QStringLiteral("0000001234  \r\n"
                                     "0000001234  Status Request\r\n"
                                     "0000001234  [7E][00][04][01][81][43][D5][7C]\r\n"
                                     "0000001234  Received:\r\n"
                                     "0000001234  ")
                          + lines[0] + QStringLiteral("\r\n0000001234  ") + lines[1]
                          + QStringLiteral("\r\n0000001234  \r\n"));
}

TEST_F(LinkTrace, LogOnPasswordAndCrcAreHidden)
{
    Switch(true, true);
    LinkFixture f;
    QStringList shown;
    f.Link->OnDisplayInfo = [&](const QString& line, bool popUp) {
        shown << line;
        EXPECT_FALSE(popUp);
    };
    // With no reply the trace holds the request alone.
    f.Panel->Faults = {TFault::NoReply};
    f.Link->InitiateSession(); // no panel: password "00000000"
    // Six hidden groups: the eight password digits packed into four bytes, and the two CRC bytes.
    EXPECT_EQ(shown, QStringList({"Initiate Session", "[7E][00][08][01][86][**][**][**][**][**][**][7C]"}));
    EXPECT_EQ(Text(), QStringLiteral("0000001234  \r\n0000001234  Initiate Session\r\n"
                                     "0000001234  [7E][00][08][01][86][**][**][**][**][**][**][7C]\r\n"));
}

TEST_F(LinkTrace, PanelBlockPasswordWordsAreHiddenBothWays)
{
    Switch(false, true);
    LinkFixture f;
    QStringList shown;
    f.Link->OnDisplayInfo = [&](const QString& line, bool) { shown << line; };
    QByteArray block(120, '\x22');
    f.Panel->Script[0x83] = sim::Bytes({0x00});
    f.Link->ConfigurationDownload(0, block, 0, 0);
    f.Pump();
    // Request: 8 header bytes, block bytes 63..68 at packet offsets 71..76.
    const QString sent = shown.mid(1, 9).join(QString());
    EXPECT_EQ(sent.count(QStringLiteral("[**]")), 6 + 2);
    EXPECT_TRUE(sent.startsWith(QStringLiteral("[7E][00][80][01][83][00][00][00][00]")));
    // The start mark and 71 packet bytes come first, at four characters each, so the first hidden
    // group is at 288.
    EXPECT_EQ(sent.indexOf(QStringLiteral("[**]")), (1 + 71) * 4);
    shown.clear();
    f.Panel->Script[0x84] = block;
    f.Link->ConfigurationUpload(0, 0, 0);
    f.Pump();
    const int receivedAt = int(shown.indexOf(QStringLiteral("Received:")));
    ASSERT_GE(receivedAt, 0);
    const QString received = shown.mid(receivedAt + 1).join(QString());
    EXPECT_EQ(received.count(QStringLiteral("[**]")), 6 + 2);
    // A reply has 3 header bytes where the request has 8, so block byte 63 is at packet offset 66.
    EXPECT_EQ(received.indexOf(QStringLiteral("[**]")), (1 + 66) * 4);
    // Other destinations show every byte.
    shown.clear();
    // The scripted block is the same as before; only the destination differs, so that alone
    // decides whether bytes are hidden.
    f.Link->ConfigurationUpload(1, 0, 0);
    f.Pump();
    EXPECT_FALSE(shown.join(QString()).contains(QStringLiteral("[**]")));
}

TEST_F(LinkTrace, DisplayPacketAloneWritesNothingToTheFile)
{
    Switch(false, true);
    LinkFixture f;
    QStringList shown;
    f.Link->OnDisplayInfo = [&](const QString& line, bool) { shown << line; };
    f.Link->StatusRequest();
    f.Pump();
    EXPECT_EQ(Text(), QStringLiteral("0000001234  \r\n"));
    EXPECT_EQ(shown.mid(0, 2), QStringList({"Status Request", "[7E][00][04][01][81][43][D5][7C]"}));
    EXPECT_EQ(shown.mid(2, 1), QStringList({"Received:"}));
    EXPECT_EQ(shown.last(), QString());
}

TEST_F(LinkTrace, NoTraceWhenBothAreOff)
{
    Switch(false, false);
    LinkFixture f;
    QStringList shown;
    f.Link->OnDisplayInfo = [&](const QString& line, bool) { shown << line; };
    f.Link->StatusRequest();
    f.Pump();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(Text(), QStringLiteral("0000001234  \r\n"));
}

// The switches are read once per session: a value changed behind the program's back counts from
// the next session, one the program writes (the port settings dialog) from the next packet.
TEST_F(LinkTrace, SwitchesAreReadPerSessionAndWhenTheProgramWritesThem)
{
    Switch(false, false);
    LinkFixture f;
    QStringList shown;
    f.Link->OnDisplayInfo = [&](const QString& line, bool) { shown << line; };
    f.Panel->Script[0x81] = QByteArray(13, '\x11');
    f.Link->StatusRequest();
    f.Pump();
    {
        // Writes the ini file without TRegIniObj. The inner scope matters: the QSettings
        // destructor stores the value before the next request goes out.
        QSettings outside(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KVR"), QStringLiteral("Torvane"));
        outside.setValue(QStringLiteral("Settings/DisplayPacket"), QStringLiteral("1"));
    }
    f.Link->StatusRequest();
    f.Pump();
    EXPECT_TRUE(shown.isEmpty());

    // A new session reads the switches again, so the value written from outside shows from its
    // first packet.
    f.Link->InitiateSession();
    f.Pump();
    EXPECT_EQ(shown.value(0), QStringLiteral("Initiate Session"));

    // Written through TRegIniObj, the change counts at once, with no new session in between.
    TRegIniObj().SetDisplayPacket(false);
    shown.clear();
    f.Link->StatusRequest();
    f.Pump();
    EXPECT_TRUE(shown.isEmpty());
    TRegIniObj().SetDebug(true);
    f.Link->StatusRequest();
    f.Pump();
    EXPECT_TRUE(Text().contains(QStringLiteral("Status Request")));
}

} // namespace
