// Frames, stuffing, CRC and both receivers of the addressable protocol, against the panel
// simulator's own codec.

#include "tests/support/PanelSimulator.h"
#include "comm/adx/ADXFrame.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace zel;
using namespace zel::adx;
using zel::test::sim::Bytes;

namespace {

// Packet is the bare packet: Length, tag, command and arguments. Frame is the same packet as sent,
// with 0x7E in front, special bytes escaped, the CRC high byte first and 0x7C at the end.
struct WorkedFrame {
    const char* Name;
    QByteArray Packet;
    quint16 Crc;
    QByteArray Frame;
};

// googletest finds this by argument lookup and prints the row's name instead of a dump of the
// struct's bytes.
void PrintTo(const WorkedFrame& row, std::ostream* os) { *os << row.Name; }

class WorkedFrames : public ::testing::TestWithParam<WorkedFrame> {};

TEST_P(WorkedFrames, CrcAndFrameOnTheWire)
{
    const WorkedFrame& row = GetParam();
    EXPECT_EQ(CalcCRC(row.Packet), row.Crc);
    // Both sides are compared as spaced hex text, so a mismatch shows up as readable bytes.
    EXPECT_EQ(FramePacket(row.Packet).toHex(' '), row.Frame.toHex(' '));
    const TUnpackedFrame back = UnpackSerialFrame(row.Frame);
    EXPECT_EQ(back.Error, 0);
    EXPECT_EQ(back.Packet, row.Packet);
}

// In the last row the tag 0x7E travels as 0x7D 0x5E, yet Length stays 4 and the CRC is still that
// of the unescaped packet: stuffing is the last step of sending. Length counts its own two bytes
// but neither the CRC nor the start and end bytes.
INSTANTIATE_TEST_SUITE_P(
    Protocol, WorkedFrames,
    ::testing::Values(
        WorkedFrame{"StatusRequestTag1", Bytes({0x00, 0x04, 0x01, 0x81}), 0x43D5,
                    Bytes({0x7E, 0x00, 0x04, 0x01, 0x81, 0x43, 0xD5, 0x7C})},
        WorkedFrame{"TerminateTag2", Bytes({0x00, 0x05, 0x02, 0x85, 0x00}), 0xA371,
                    Bytes({0x7E, 0x00, 0x05, 0x02, 0x85, 0x00, 0xA3, 0x71, 0x7C})},
        WorkedFrame{"UploadTag3", Bytes({0x00, 0x08, 0x03, 0x84, 0x00, 0x00, 0x00, 0x00}), 0x3AC8,
                    Bytes({0x7E, 0x00, 0x08, 0x03, 0x84, 0x00, 0x00, 0x00, 0x00, 0x3A, 0xC8, 0x7C})},
        WorkedFrame{"TagNeedsStuffing", Bytes({0x00, 0x04, 0x7E, 0x81}), 0x73F5,
                    Bytes({0x7E, 0x00, 0x04, 0x7D, 0x5E, 0x81, 0x73, 0xF5, 0x7C})}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ADXFrame, CrcCheckValueOfTheNineDigits)
{
    // The table holds one fixed value for both codecs, so they cannot drift together unnoticed,
    // which comparing them only with each other would allow.
    EXPECT_EQ(CalcCRC(QByteArray("123456789")), 0xCF2A);
    EXPECT_EQ(test::sim::BitwiseCrc(QByteArray("123456789")), 0xCF2A);
}

TEST(ADXFrame, UnstuffingTable)
{
    // An escaped byte is the original with bit 0x20 flipped: 0x5C stands for 0x7C, 0x5D for 0x7D
    // and 0x5E for 0x7E.
    EXPECT_EQ(Unstuff(Bytes({0x7D, 0x5C, 0x7D, 0x5D, 0x7D, 0x5E})), Bytes({0x7C, 0x7D, 0x7E}));
    EXPECT_EQ(Unstuff(Bytes({0x7D, 0x41})), Bytes({0x00}));          // any other byte: one 0x00
    // The second 0x7D is taken as the escaped byte of the first, not as a new escape, so the pair
    // gives one 0x00 and the 0x02 after it stays plain.
    EXPECT_EQ(Unstuff(Bytes({0x01, 0x7D, 0x7D, 0x02})), Bytes({0x01, 0x00, 0x02}));
    EXPECT_EQ(Unstuff(Bytes({0x01, 0x7D})), Bytes({0x01}));          // a lone escape at the end
}

TEST(ADXFrame, FramesMatchTheSimulatorsCodecForRandomPackets)
{
    // The fixed seed gives the same 500 packets on every run, so a failing round can be repeated.
    QRandomGenerator random(16);
    for (int round = 0; round < 500; ++round) {
        // Sizes run from 4 to 303, so both values 0 and 1 of the high Length byte occur.
        const int size = 4 + int(random.bounded(300));
        QByteArray packet(size, '\0');
        for (char& c : packet)
            c = char(random.bounded(256));
        // Length goes in after the random fill and must equal the real size; otherwise unpacking
        // would end with ErrorSize instead of returning the packet.
        packet[0] = char(size >> 8);
        packet[1] = char(size & 0xFF);
        ASSERT_EQ(FramePacket(packet), test::sim::Frame(packet)) << round;
        const TUnpackedFrame back = UnpackSerialFrame(test::sim::Frame(packet));
        ASSERT_EQ(back.Error, 0);
        ASSERT_EQ(back.Packet, packet);
    }
}

TEST(ADXFrame, ReceiveChecksInTheirOrder)
{
    const QByteArray good = Bytes({0x00, 0x05, 0x01, 0x00, 0x01});
    // Bad CRC is found before a bad Length.
    EXPECT_EQ(UnpackSerialFrame(test::sim::Frame(Bytes({0x00, 0x09, 0x01, 0x00}), true)).Error, ErrorCrc);
    // The same packet with a correct CRC now gets as far as the size check, which sees 9 declared
    // and 4 present.
    EXPECT_EQ(UnpackSerialFrame(test::sim::Frame(Bytes({0x00, 0x09, 0x01, 0x00}))).Error, ErrorSize);
    EXPECT_EQ(UnpackSerialFrame(test::sim::Frame(good)).Error, 0);
    // Too short for CRC and end byte; a packet shorter than its Length and tag even with a
    // matching Length.
    EXPECT_EQ(UnpackSerialFrame(Bytes({0x7E, 0x7C})).Error, ErrorSize);
    EXPECT_EQ(UnpackSerialFrame(Bytes({0x7E, 0x01, 0x7C})).Error, ErrorSize);
    EXPECT_EQ(UnpackSerialFrame(QByteArray()).Error, ErrorSize);
    EXPECT_EQ(UnpackSerialFrame(test::sim::Frame(Bytes({0x00, 0x02}))).Error, ErrorSize);
    EXPECT_EQ(UnpackSerialFrame(test::sim::Frame(QByteArray())).Error, ErrorSize);
}

// A reply of Length and tag alone is an empty page, not a broken packet: the serial and the
// TCP/IP receiver hand it on, and so does the size check.
TEST(ADXFrame, ThreeBytePacketIsAValidEmptyReply)
{
    const QByteArray empty = Bytes({0x00, 0x03, 0x21});
    EXPECT_EQ(CheckPacketSize(empty), 0);
    EXPECT_EQ(CheckPacketSize(Bytes({0x00, 0x02})), ErrorSize);
    // Here Length claims one byte more than the packet holds; the line before has a matching
    // Length but no tag.
    EXPECT_EQ(CheckPacketSize(Bytes({0x00, 0x04, 0x21})), ErrorSize);

    const TUnpackedFrame unpacked = UnpackSerialFrame(test::sim::Frame(empty));
    EXPECT_EQ(unpacked.Error, 0);
    EXPECT_EQ(unpacked.Packet, empty);

    const QByteArray next = Bytes({0x00, 0x04, 0x22, 0x01});
    TTcpPacketReader reader;
    std::vector<QByteArray> packets;
    // Both packets come in one Feed. The reader has to cut after three bytes and start again at
    // the next Length, without taking the short reply for an incomplete one.
    reader.Feed(empty + next, [&](const QByteArray& p) { packets.push_back(p); });
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0], empty);
    EXPECT_EQ(packets[1], next);
    EXPECT_EQ(reader.Pending(), 0);
}

TEST(ADXFrame, SerialReaderHandsOnTwoFramesOfOneBatchInOrderAndDropsBytesOutside)
{
    // The data bytes 0x7E here and 0x7C in the next frame are escaped on the wire, so they neither
    // start nor end a frame.
    const QByteArray a = test::sim::Frame(Bytes({0x00, 0x04, 0x01, 0x7E}));
    const QByteArray b = test::sim::Frame(Bytes({0x00, 0x05, 0x02, 0x00, 0x7C}));
    TSerialFrameReader reader;
    std::vector<QByteArray> frames;
    // The 0x7C between the frames is an end byte with no start before it; it must be dropped like
    // the other stray bytes and not yield a frame.
    reader.Feed(QByteArray("noise") + a + QByteArray("\x01\x7C\x02", 3) + b + QByteArray("\x33"),
                [&](const QByteArray& f) { frames.push_back(f); });
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], a);
    EXPECT_EQ(frames[1], b);
    EXPECT_FALSE(reader.InsideFrame());
}

TEST(ADXFrame, SerialReaderJoinsAFrameSplitAtEveryByte)
{
    // Tag and data contain all three special bytes, so some cuts fall between an escape and the
    // byte it belongs to.
    const QByteArray frame = test::sim::Frame(Bytes({0x00, 0x08, 0x7D, 0x84, 0x7C, 0x7E, 0x00, 0x01}));
    // The first part lacks at least the end byte at every cut, which is why no frame may come out
    // before the second Feed.
    for (int cut = 1; cut < frame.size(); ++cut) {
        TSerialFrameReader reader;
        std::vector<QByteArray> frames;
        const auto collect = [&](const QByteArray& f) { frames.push_back(f); };
        reader.Feed(frame.left(cut), collect);
        EXPECT_TRUE(frames.empty()) << "cut " << cut;
        reader.Feed(frame.mid(cut), collect);
        ASSERT_EQ(frames.size(), 1u) << "cut " << cut;
        EXPECT_EQ(frames[0], frame) << "cut " << cut;
    }
}

TEST(ADXFrame, SerialReaderDropsAFrameThatNeverEnds)
{
    TSerialFrameReader reader;
    int frames = 0;
    // Without an upper limit a lost end byte would make the reader collect forever. Past
    // MaxFrameLength it leaves the frame, and the rest of the filler counts as bytes outside.
    reader.Feed(QByteArray(1, '\x7E') + QByteArray(MaxFrameLength + 10, '\x11'), [&](const QByteArray&) { ++frames; });
    EXPECT_FALSE(reader.InsideFrame());
    EXPECT_EQ(reader.Pending(), 0);
    const QByteArray next = test::sim::Frame(Bytes({0x00, 0x04, 0x01, 0x00}));
    // A wrong frame adds 100 instead of 1, so the final count of 1 proves both that one frame came
    // and that it was the right one.
    reader.Feed(next, [&](const QByteArray& f) { frames += f == next ? 1 : 100; });
    EXPECT_EQ(frames, 1);
}

TEST(ADXFrame, TcpReaderCutsAtTheDeclaredLengthAndKeepsTheRest)
{
    const QByteArray a = Bytes({0x00, 0x05, 0x01, 0x00, 0x01});
    const QByteArray b = Bytes({0x00, 0x04, 0x02, 0x7E});
    const QByteArray stream = a + b;
    // Cut 0 and the full size each feed one empty part, and cut 1 splits the Length field itself.
    // The 0x7E ending the second packet is plain data here, since TCP/IP packets are not stuffed.
    for (int cut = 0; cut <= stream.size(); ++cut) {
        TTcpPacketReader reader;
        std::vector<QByteArray> packets;
        const auto collect = [&](const QByteArray& p) { packets.push_back(p); };
        reader.Feed(stream.left(cut), collect);
        reader.Feed(stream.mid(cut), collect);
        ASSERT_EQ(packets.size(), 2u) << "cut " << cut;
        EXPECT_EQ(packets[0], a);
        EXPECT_EQ(packets[1], b);
        EXPECT_EQ(reader.Pending(), 0);
    }
}

TEST(ADXFrame, TcpReaderEmptiesOnALengthThatIsNoPacket)
{
    // Length 2 is below the minimum of 3 and 0x1001 is one above the limit of 4096. The reader
    // then drops everything it holds, including the bytes after the Length.
    for (const QByteArray& bad : {Bytes({0x00, 0x02, 0x01, 0x00}), Bytes({0x10, 0x01, 0x01, 0x00}),
                                  Bytes({0x00, 0x00})}) {
        TTcpPacketReader reader;
        int packets = 0;
        reader.Feed(bad, [&](const QByteArray&) { ++packets; });
        EXPECT_EQ(packets, 0);
        EXPECT_EQ(reader.Pending(), 0) << bad.toHex().constData();
    }
    TTcpPacketReader reader;
    int packets = 0;
    reader.Feed(Bytes({0x10, 0x00}), [&](const QByteArray&) { ++packets; }); // 4096: waits
    EXPECT_EQ(reader.Pending(), 2);
}

} // namespace
