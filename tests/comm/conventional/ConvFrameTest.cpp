// The conventional link's byte protocol: request frames, stuffing, the CRC, the check of reply
// frames (size before CRC), the splitter over split and merged input and the three sends.

#include "comm/conventional/ConvFrame.h"
#include "comm/conventional/ConvFrameSplitter.h"
#include "comm/conventional/ConvLinkErrors.h"
#include "comm/conventional/ConvSendCounter.h"

#include <gtest/gtest.h>

using namespace zel;

namespace {

// QByteArray::fromHex skips characters that are not hexadecimal digits, so the spaces in texts
// such as "098300 0000 AABB" just separate the fields.
QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// ---- request frames ----

struct FrameCase {
    const char* name;
    QByteArray packet;
    const char* frame; // hexadecimal
};

// googletest finds this overload by the argument's namespace and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class RequestFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(RequestFrame, IsFramedStuffedAndChecksummed)
{
    // The expected bytes are written out by hand, so an error in the CRC or the stuffing cannot
    // hide behind a helper that makes the same error.
    EXPECT_EQ(ConvFrame(GetParam().packet), Hex(GetParam().frame));
}

// The length byte counts itself, the command, the arguments and the two CRC bytes before stuffing:
// the status request is 04 81 plus the CRC 4D 6D, four bytes. The CRC goes out high byte first and
// is stuffed like the body: for 05 00 2B it is 7E F9 and leaves as 7D 5E F9. In the last case 7E
// becomes 7D 5E and 7D becomes 7D 5D, while 7C stays as it is and the length remains 06.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestFrame,
    ::testing::Values(
        FrameCase{"StatusRequest", ConvStatusRequest(), "7E04814D6D7E"},
        FrameCase{"FlagInCrcHighByte", Hex("05002B"), "7E05002B7D5EF97E"},
        FrameCase{"EscapeInCrcLowByte", Hex("05002F"), "7E05002F3E7D5D7E"},
        FrameCase{"FlagEscapeAndSevenCInBody", Hex("067E7D7C"), "7E067D5E7D5D7C258E7E"}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST(ConvRequests, CarryTheirLengthCommandAndArguments)
{
    EXPECT_EQ(ConvHistoryPageRequest(0x18), Hex("06820018"));
    // Eight is the six bytes shown plus the CRC. Memory 01 is the dialer, 18 is the count of 24
    // bytes, and the address 0x0174 follows as 74 01.
    EXPECT_EQ(ConvReadMemoryRequest(TConvMemory::Dialer, 24, 0x0174), Hex("088401187401")) << "address little-endian";
    EXPECT_EQ(ConvWriteMemoryRequest(TConvMemory::Panel, 0, Hex("AABB")), Hex("098300 0000 AABB"));
    EXPECT_EQ(ConvTerminateRequest(), Hex("0485"));
    EXPECT_EQ(ConvSessionRequest(Hex("21436587")), Hex("088621436587"));
    EXPECT_EQ(ConvWalkTestRequest(0x0102), Hex("07900102 01")) << "event number big-endian";
    // The header takes five bytes (length, command, memory, two of address) and the CRC two. With
    // 249 data bytes the length would be 256, which a byte cannot hold, so the result is an empty
    // packet; 248 data bytes give 255, the largest length, and a packet of 253 bytes without its
    // CRC.
    EXPECT_EQ(ConvWriteMemoryRequest(TConvMemory::Dialer, 0, QByteArray(249, 'x')).size(), 0) << "no length byte fits";
    EXPECT_EQ(ConvWriteMemoryRequest(TConvMemory::Dialer, 0, QByteArray(248, 'x')).size(), 253);
}

TEST(ConvRequests, SevenCIsNeverStuffed)
{
    const QByteArray frame = ConvFrame(Hex("057C7C"));
    EXPECT_EQ(frame.left(4), Hex("7E057C7C"));
    // The count runs over the whole frame, so this packet also needs a CRC without 7E or 7D;
    // another packet could bring in an escape through its CRC.
    EXPECT_EQ(frame.count(char(0x7D)), 0);
}

TEST(ConvRequests, MaskedFrameTextHidesArgumentsAndCrc)
{
    const QByteArray frame = ConvFrame(ConvSessionRequest(Hex("12345678")));
    const QString text = ConvMaskedFrameText(frame);
    EXPECT_TRUE(text.startsWith(QStringLiteral("7E 08 86 [**]"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("[**] 7E")));
    EXPECT_FALSE(text.contains(QStringLiteral("12"))) << text.toStdString();
    // The four bytes left readable are the opening flag, the length, the command and the closing
    // flag. The four code bytes and the CRC are masked one by one, so the text still shows how
    // long the frame is.
    EXPECT_EQ(text.count(QStringLiteral("[**]")), frame.size() - 4);
}

// ---- reply check ----

struct ReplyCase {
    const char* name;
    QByteArray frame;
    TConvReplyCheck check;
    QByteArray packet;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// Frames the packet with its right CRC when crcXor is 0. Otherwise the bits set in crcXor are
// flipped, so the frame stays well formed and has its proper size, and the CRC check is what must
// refuse it.
QByteArray WithCrc(const char* packetHex, quint16 crcXor = 0)
{
    QByteArray frame = ConvFrame(Hex(packetHex));
    if (crcXor) {
        // Change the CRC before stuffing: rebuild by hand.
        const QByteArray packet = Hex(packetHex);
        const quint16 crc = ConvCrc16(packet) ^ crcXor;
        QByteArray raw = packet;
        raw.append(char(crc >> 8));
        raw.append(char(crc & 0xFF));
        frame = QByteArray(1, char(0x7E));
        for (const char c : raw) {
            // The altered CRC may itself have become 7E or 7D, so stuffing has to run after the
            // change; an unescaped 7E here would end the frame early and turn the CRC case into a
            // size case.
            if (quint8(c) == 0x7E || quint8(c) == 0x7D) {
                frame.append(char(0x7D));
                frame.append(char(quint8(c) ^ 0x20));
            } else {
                frame.append(c);
            }
        }
        frame.append(char(0x7E));
    }
    return frame;
}

class ReplyCheck : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyCheck, ClassifiesTheFrame)
{
    const TConvReply reply = ValidateConvReply(GetParam().frame);
    // The casts to int let a failure print the two enumerators as plain numbers.
    EXPECT_EQ(int(reply.check), int(GetParam().check));
    // The packet comes back without flags, stuffing and CRC. It is empty for a size or CRC error,
    // but filled for a resend request.
    EXPECT_EQ(reply.packet, GetParam().packet);
}

// The two length cases carry a correct CRC, so the length byte alone refuses them: three packet
// bytes and the CRC make 5, not 6 or 4. "NoReplyByte" has a matching length of 3 and is refused
// because nothing follows the length. In the last case 7D 11 is no known escape and is read as 00;
// the rest of the frame is borrowed from packet 04 00, so the CRC fits just when that zero is
// used.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyCheck,
    ::testing::Values(
        ReplyCase{"SessionOpen", WithCrc("050001"), TConvReplyCheck::Valid, Hex("050001")},
        ReplyCase{"NakReasonOneIsResent", WithCrc("05FF01"), TConvReplyCheck::Resend, Hex("05FF01")},
        ReplyCase{"NakReasonThreeReachesTheStep", WithCrc("05FF03"), TConvReplyCheck::Valid, Hex("05FF03")},
        ReplyCase{"StuffedBodyAndCrcCountOnce", WithCrc("057E7D"), TConvReplyCheck::Valid, Hex("057E7D")},
        ReplyCase{"FlagInCrc", WithCrc("05002B"), TConvReplyCheck::Valid, Hex("05002B")},
        ReplyCase{"BadCrc", WithCrc("050001", 0x0100), TConvReplyCheck::CrcError, {}},
        ReplyCase{"BadCrcLowByte", WithCrc("050001", 0x0001), TConvReplyCheck::CrcError, {}},
        ReplyCase{"LengthTooLarge", WithCrc("060001"), TConvReplyCheck::SizeError, {}},
        ReplyCase{"LengthTooSmall", WithCrc("040001"), TConvReplyCheck::SizeError, {}},
        ReplyCase{"SizeCheckedBeforeCrc", Hex("7E0600017E"), TConvReplyCheck::SizeError, {}},
        ReplyCase{"NoReplyByte", WithCrc("03"), TConvReplyCheck::SizeError, {}},
        ReplyCase{"EmptyFrame", Hex("7E7E"), TConvReplyCheck::SizeError, {}},
        ReplyCase{"SingleFlag", Hex("7E"), TConvReplyCheck::SizeError, {}},
        ReplyCase{"NoClosingFlag", ConvFrame(Hex("050001")).chopped(1), TConvReplyCheck::SizeError, {}},
        ReplyCase{"EscapeBeforeClosingFlag", Hex("7E0400017D7E"), TConvReplyCheck::SizeError, {}},
        ReplyCase{"UnknownEscapeGivesZero", Hex("7E04") + QByteArray::fromHex("7D11") +
                                                ConvFrame(Hex("0400")).mid(3),
                  TConvReplyCheck::Valid, Hex("0400")}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(ConvReplyCheck, EveryRequestFrameReadsBackAsItsPacket)
{
    // The offset, the address and the data put 7E and 7D into different fields, and the 00 in the
    // data shows that a zero byte does not end a packet.
    for (const QByteArray& packet : {ConvStatusRequest(), ConvHistoryPageRequest(0x7E),
                                     ConvWriteMemoryRequest(TConvMemory::Dialer, 0x7D7E, Hex("7E7D7C00FF"))}) {
        const TConvReply reply = ValidateConvReply(ConvFrame(packet));
        EXPECT_EQ(int(reply.check), int(TConvReplyCheck::Valid)) << packet.toHex().toStdString();
        EXPECT_EQ(reply.packet, packet);
    }
}

// ---- splitter ----

TEST(ConvFrameSplitter, CutsFramesOutOfSplitAndMergedInput)
{
    const QByteArray a = ConvFrame(Hex("050001"));
    // The length byte says 6 although the packet and its CRC make 5. The splitter still has to
    // deliver this frame, since it cuts at the flags and leaves the size to the reply check.
    const QByteArray b = ConvFrame(Hex("067E7D"));
    const QByteArray stream = QByteArray("noise") + a + b + QByteArray("\x01\x02", 2) + a;

    // Whole, byte by byte, and in pieces of every size: always the same three frames.
    for (int piece = 1; piece <= stream.size(); ++piece) {
        TConvFrameSplitter splitter;
        QList<QByteArray> frames;
        // One splitter receives the whole stream, so a frame begun in one piece must be kept until
        // a later piece closes it. The last piece may be shorter than the others, hence the
        // minimum.
        for (int at = 0; at < stream.size(); at += piece)
            frames += splitter.Feed(QByteArrayView(stream).sliced(at, std::min<qsizetype>(piece, stream.size() - at)));
        ASSERT_EQ(frames.size(), 3) << "piece " << piece;
        EXPECT_EQ(frames[0], a);
        EXPECT_EQ(frames[1], b);
        EXPECT_EQ(frames[2], a);
        // The stream ends with a closing flag, which must not be taken as the opening of another
        // frame.
        EXPECT_FALSE(splitter.InsideFrame());
    }
}

TEST(ConvFrameSplitter, OfTwoFlagsInARowTheSecondOpensTheFrame)
{
    TConvFrameSplitter splitter;
    const QByteArray frame = ConvFrame(Hex("050001"));
    // The splitter sees 7E 7E 05 and so on. Were the second flag taken as a closing one, an empty
    // frame would come out and the real one would be lost.
    QList<QByteArray> frames = splitter.Feed(QByteArray(1, char(0x7E)) + frame);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], frame);
    // A closing flag left over from a lost frame is taken as an opening one.
    frames = splitter.Feed(Hex("7E7E") + frame.mid(1));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], frame);
}

TEST(ConvFrameSplitter, DropsARunawayFrameAndRecovers)
{
    TConvFrameSplitter splitter;
    EXPECT_TRUE(splitter.Feed(QByteArray(1, char(0x7E)) + QByteArray(ConvMaxFrameSize + 10, 'x')).isEmpty());
    // Having left the frame, the splitter takes the next flag as an opening one. If it were still
    // inside, the first flag of the good frame would close the runaway one.
    EXPECT_FALSE(splitter.InsideFrame());
    const QByteArray frame = ConvFrame(Hex("050001"));
    const QList<QByteArray> frames = splitter.Feed(frame);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames[0], frame);
}

// ---- the three sends ----

TEST(ConvSendCounter, ThreeBadRepliesGiveTwoResendsThenFailure)
{
    TConvSendCounter counter;
    using A = TConvSendCounter::TAction;
    // The second argument says whether the link is still connected. The count starts at 1 for the
    // first send, so two resends bring it to 3 and the next bad reply fails; the kinds of bad
    // reply share this one count.
    EXPECT_EQ(counter.OnReply(TConvReplyCheck::CrcError, true), A::Resend);
    EXPECT_EQ(counter.OnReply(TConvReplyCheck::Resend, true), A::Resend) << "05 FF 01 resends";
    EXPECT_EQ(counter.OnReply(TConvReplyCheck::SizeError, true), A::Fail);
    EXPECT_EQ(counter.NumTry(), 3);

    counter.Reset();
    EXPECT_EQ(counter.OnReply(TConvReplyCheck::CrcError, true), A::Resend);
    EXPECT_EQ(counter.OnReply(TConvReplyCheck::Valid, true), A::Process);
    EXPECT_EQ(counter.NumTry(), 1) << "a valid reply starts the count again";
    // The count stands at 1 here and would allow a resend, so the failure comes from the lost
    // connection alone.
    EXPECT_EQ(counter.OnReply(TConvReplyCheck::CrcError, false), A::Fail) << "no resend once disconnected";
}

TEST(ConvLinkErrors, NumbersAndTexts)
{
    EXPECT_EQ(ConvLinkError(TConvLinkError::TransmissionFailed).number, 2);
    EXPECT_EQ(ConvLinkError(TConvLinkError::TransmissionFailed).text, "Transmission Failed");
    EXPECT_EQ(ConvLinkError(TConvLinkError::SizeError).number, 4);
    EXPECT_EQ(ConvLinkError(TConvLinkError::CrcError).text, "Packet CRC Error");
    // The second argument picks the circuit named in the text: 7 gives "IDC7" under number 27, and
    // 2 gives "NAC 2", written with a space.
    const TConvLinkErrorInfo idc = ConvLinkError(TConvLinkError::IDCEventWrite, 7);
    EXPECT_EQ(idc.number, 27);
    EXPECT_EQ(idc.text, "Error Writing IDC7");
    EXPECT_EQ(ConvLinkError(TConvLinkError::NACEventWrite, 2).text, "Error Writing NAC 2");
    EXPECT_TRUE(ConvLinkError(TConvLinkError::Jumper).popUp);
    const TConvLinkErrorInfo mismatch = ConvPanelMismatchError(QStringLiteral("TorA Panel"), QStringLiteral("VoxA Panel"));
    EXPECT_EQ(mismatch.number, 5);
    EXPECT_EQ(mismatch.text, "Panel Mismatched\nProject Panel is a TorA Panel\nConnected Panel is a VoxA Panel");
    // True means that the project holds the T-DACT, and the text then names the other dialer as
    // the panel's.
    EXPECT_EQ(ConvDialerMismatchError(true).text,
              "Dialer Mismatchted\nProject dialer is a T-DACT\nPanel dialer is a TORDACT");
}

} // namespace
