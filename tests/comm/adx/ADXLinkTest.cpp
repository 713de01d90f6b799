// The addressable link: every request's bytes, tags, reply checks, the log-on replies, and the
// time-out with its retries run in virtual time.

#include "tests/comm/LinkFixture.h"
#include "comm/adx/ADXCommands.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;
using sim::Bytes;

namespace {

// ---- Requests ----

struct RequestRow {
    // Build makes one call on a newly made link, so the expected Packet has the first tag, 1.
    const char* Name;
    std::function<void(TADXBaseCommunication&)> Build;
    QByteArray Packet; // with tag 1
};

void PrintTo(const RequestRow& row, std::ostream* os) { *os << row.Name; }

class RequestBytes : public ::testing::TestWithParam<RequestRow> {};

// Nothing is pumped here: the request must have left the link by the time the builder returns,
// with the time-out already running.
TEST_P(RequestBytes, LengthCommandAndArguments)
{
    LinkFixture f;
    GetParam().Build(*f.Link);
    ASSERT_EQ(f.Panel->Requests.size(), 1u);
    EXPECT_TRUE(f.Panel->RequestCrcOk[0]);
    const QByteArray& packet = f.Panel->Requests[0];
    // This is the packet after the panel has taken the frame apart; the CRC was checked separately
    // above.
    EXPECT_EQ(packet.toHex(' '), GetParam().Packet.toHex(' '));
    EXPECT_EQ(adx::DeclaredLength(packet), packet.size());
    // The command is the fourth byte, after the two Length bytes and the tag.
    EXPECT_EQ(f.Link->LastCommand(), quint8(packet[3]));
    EXPECT_TRUE(f.Link->TimeOutRunning());
}

// Two-byte arguments go high byte first: 0x1234 becomes 0x12, 0x34. Length counts the whole
// packet, so the download of "ABC" has 4 header bytes, 4 argument bytes and 3 data bytes, 11 in
// all. Its block goes last on the wire although it is the second argument of the call.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, RequestBytes,
    ::testing::Values(
        RequestRow{"StatusRequest", [](auto& l) { l.StatusRequest(); }, Bytes({0, 4, 1, 0x81})},
        RequestRow{"EventHistory", [](auto& l) { l.ADXEventHistory(0x1234); }, Bytes({0, 7, 1, 0x82, 0x12, 0x34, 3})},
        RequestRow{"ConfigurationDownload",
                   [](auto& l) { l.ConfigurationDownload(1, QByteArray("ABC"), 2, 0x0102); },
                   Bytes({0, 11, 1, 0x83, 1, 2, 1, 2, 'A', 'B', 'C'})},
        RequestRow{"ConfigurationUpload", [](auto& l) { l.ConfigurationUpload(3, 1, 0x0203); },
                   Bytes({0, 8, 1, 0x84, 3, 1, 2, 3})},
        RequestRow{"TerminateCommunications", [](auto& l) { l.TerminateCommunications(1); }, Bytes({0, 5, 1, 0x85, 1})},
        RequestRow{"InitiateSessionWithoutPanel", [](auto& l) { l.InitiateSession(); },
                   Bytes({0, 8, 1, 0x86, 0, 0, 0, 0})},
        RequestRow{"WalkTestReport", [](auto& l) { l.WalkTestReport(5); }, Bytes({0, 7, 1, 0x90, 0, 5, 3})},
        RequestRow{"DeviceStatusReport", [](auto& l) { l.DeviceStatusUpload(2, 1, 0x10); },
                   Bytes({0, 9, 1, 0x91, 2, 1, 0, 0x10, 4})},
        RequestRow{"DeviceSensitivityReport", [](auto& l) { l.DeviceSensitivityUpload(1, 2, 0x11); },
                   Bytes({0, 9, 1, 0x92, 1, 2, 0, 0x11, 4})},
        RequestRow{"AnalogSystemStatus", [](auto& l) { l.AnalogStatusRequest(); }, Bytes({0, 4, 1, 0x93})},
        RequestRow{"DeviceActualConfiguration", [](auto& l) { l.DeviceActualConfiguration(1, 0x22); },
                   Bytes({0, 7, 1, 0x97, 1, 0, 0x22})},
        RequestRow{"LoopProgressReport", [](auto& l) { l.LoopProgressRecord(4); }, Bytes({0, 5, 1, 0x98, 4})},
        RequestRow{"MappingErrorsReport", [](auto& l) { l.MappingErrorsRecord(3); }, Bytes({0, 5, 1, 0x9A, 3})},
        RequestRow{"MessageCountersReport", [](auto& l) { l.MessageCountersRecord(2, 7); },
                   Bytes({0, 6, 1, 0x9B, 2, 7})},
        RequestRow{"ValidDeviceList", [](auto& l) { l.GetValidDeviceList(1); }, Bytes({0, 5, 1, 0x9C, 1})},
        RequestRow{"LoopDeviceStatus", [](auto& l) { l.LoopDeviceStatus(2, 0x33); }, Bytes({0, 7, 1, 0x9E, 2, 0, 0x33})},
        RequestRow{"InternalPointRange", [](auto& l) { l.InternalPointRange(5); }, Bytes({0, 5, 1, 0x9F, 5})},
        RequestRow{"PanelDBVersion", [](auto& l) { l.GetPanelDBVersion(); }, Bytes({0, 4, 1, 0xA0})},
        RequestRow{"ProcessCommandDeviceStatusFilter",
                   [](auto& l) {
                       // ProcessCommand builds the request from the link's own fields, not from
                       // arguments. The selected status arrives as the first argument byte, 2,
                       // followed by 1 and the two-byte value 1.
                       l.DeviceStatus = TADXDeviceStatus::dsAlarm;
                       l.SetCommand(0x91);
                       l.ProcessCommand();
                   },
                   Bytes({0, 9, 1, 0x91, 2, 1, 0, 1, 4})},
        RequestRow{"ProcessCommandMessageCounters",
                   [](auto& l) {
                       // With no field set beforehand, the two argument bytes are 1 and 0.
                       l.SetCommand(0x9B);
                       l.ProcessCommand();
                   },
                   Bytes({0, 6, 1, 0x9B, 1, 0})}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ADXLink, CommandsWithoutBuilderSendNothing)
{
    LinkFixture f;
    // 0x83 belongs in this list although ConfigurationDownload can send it: chosen through
    // SetCommand it comes without a data block, and ProcessCommand sends nothing.
    for (const quint8 code : {0x83, 0x94, 0x95, 0x96, 0x9D, 0x99, 0x00}) {
        f.Link->SetCommand(code);
        f.Link->ProcessCommand();
    }
    EXPECT_TRUE(f.Port.Written.empty());
    EXPECT_STREQ(adx::CommandDisplayName(0x99), "Unknown Command");
    EXPECT_STREQ(adx::CommandDisplayName(0x92), "Device Sensitivity/Maintenance Report");
}

TEST(ADXLink, ABlockTooLongForTheLengthFieldIsNotSent)
{
    LinkFixture f;
    // Length, tag, command and arguments take 8 bytes, so 0xFFFF - 7 data bytes make a packet of
    // 65536, one more than a 16-bit Length can hold. The link reports error 4 and starts no
    // time-out, as no reply is to be awaited.
    f.Link->ConfigurationDownload(0, QByteArray(0xFFFF - 7, 'x'), 0, 0);
    EXPECT_TRUE(f.Port.Written.empty());
    EXPECT_EQ(f.Events, QStringList({"error 4"}));
    EXPECT_FALSE(f.Link->TimeOutRunning());
    // One byte less gives exactly 65535, the largest packet that can be declared, and the link is
    // still usable after the refusal.
    f.Link->ConfigurationDownload(0, QByteArray(0xFFFF - 8, 'x'), 0, 0);
    ASSERT_EQ(f.Panel->Requests.size(), 1u);
    EXPECT_EQ(adx::DeclaredLength(f.Panel->Requests[0]), 0xFFFF);
}

TEST(ADXLink, PasswordPacking)
{
    // Each pair of characters makes one byte with the first character in the low half: "12" gives
    // 0x21. Shorter results are filled with zeros to four bytes. Hexadecimal letters count in
    // either case, so 'a' and 'B' give 0xBA.
    const std::pair<const char*, QByteArray> rows[] = {
        {"1234", Bytes({0x21, 0x43, 0x00, 0x00})},
        {"", Bytes({0x00, 0x00, 0x00, 0x00})},
        {"12345678", Bytes({0x21, 0x43, 0x65, 0x87})},
        {"123456789", Bytes({0x21, 0x43, 0x65, 0x87})},       // odd last character dropped
        {"1234567890", Bytes({0x21, 0x43, 0x65, 0x87, 0x09})}, // longer kept whole
        {"aBx?", Bytes({0xBA, 0x00, 0x00, 0x00})},             // non-digits count 0
    };
    for (const auto& [password, packed] : rows)
        EXPECT_EQ(adx::PackPasswordDigits(QString::fromLatin1(password)).toHex(' '), packed.toHex(' ')) << password;
}

TEST(ADXLink, The256thRequestCarriesTagZero)
{
    LinkFixture f;
    f.ExpectReplies();
    // Each request is answered before the next, so none is a resend. Request i has tag (i + 1)
    // modulo 256, which makes the last one 0, and its reply must be matched like the others.
    for (int i = 0; i < 256; ++i) {
        f.Link->StatusRequest();
        f.Pump();
    }
    EXPECT_EQ(f.RequestTag(0), 1);
    EXPECT_EQ(f.RequestTag(254), 255);
    EXPECT_EQ(f.RequestTag(255), 0);
    EXPECT_EQ(f.Replies.size(), 256u);
}

// ---- Replies ----

TEST(ADXLink, AcceptedReplyIsHandedOnThroughThePostedMessage)
{
    LinkFixture f;
    f.ExpectReplies();
    // The panel looks up its answer by command byte; the link must strip Length and tag so that
    // just these three bytes reach the handler.
    f.Panel->Script[0x84] = Bytes({0x10, 0x20, 0x30});
    f.Link->ConfigurationUpload(0, 0, 0);
    // DeliverPending passes the bytes to the port without running the host's message queue, so the
    // state between arrival and handling can be checked.
    f.Panel->DeliverPending();
    ASSERT_EQ(f.Host.Posted.size(), 1u);
    EXPECT_EQ(f.Host.Posted[0], TLinkMessage::ReplyReady);
    EXPECT_TRUE(f.Replies.empty()); // nothing runs inside the port's event
    f.Host.Run();
    ASSERT_EQ(f.Replies.size(), 1u);
    EXPECT_EQ(f.Replies[0], Bytes({0x10, 0x20, 0x30}));
    EXPECT_FALSE(f.Link->TimeOutRunning());
}

TEST(ADXLink, ReplySplitAtEveryByteArrivesOnce)
{
    for (const bool tcp : {false, true}) {
        // This extra fixture only supplies the wire form and so the range of cuts: a stuffed frame
        // for serial, the bare packet for TCP/IP. Tag 1 matches the first request of the fixtures
        // in the loop.
        const QByteArray wire = LinkFixture(tcp).Panel->Wire(sim::Reply(1, Bytes({0x7E, 0x7D, 0x7C, 0x01})));
        for (int cut = 1; cut < wire.size(); ++cut) {
            LinkFixture f(tcp);
            f.ExpectReplies();
            f.Panel->Script[0x81] = Bytes({0x7E, 0x7D, 0x7C, 0x01});
            // The reply comes in two pieces; handing it on twice, or restarting at the second
            // piece, would change the count of replies.
            f.Panel->SplitAt = {cut};
            f.Link->StatusRequest();
            f.Pump();
            ASSERT_EQ(f.Replies.size(), 1u) << (tcp ? "tcp" : "serial") << " cut " << cut;
            EXPECT_EQ(f.Replies[0], Bytes({0x7E, 0x7D, 0x7C, 0x01}));
        }
    }
}

TEST(ADXLink, EmptyReplyIsHandedOnOverEitherLink)
{
    for (const bool tcp : {false, true}) {
        LinkFixture f(tcp);
        f.ExpectReplies();
        f.Panel->Script[0x91] = QByteArray(); // Length and tag alone
        f.Link->DeviceStatusUpload(3, 0, 0);
        f.Pump();
        ASSERT_EQ(f.Replies.size(), 1u) << (tcp ? "tcp" : "serial");
        EXPECT_TRUE(f.Replies[0].isEmpty());
        EXPECT_TRUE(f.Errors.empty()) << (tcp ? "tcp" : "serial");
        // An empty reply counts as a full answer. If it were refused, the request would stay open
        // and go out again after the time-out.
        EXPECT_EQ(f.Panel->Requests.size(), 1u) << "sent once";
        EXPECT_FALSE(f.Link->TimeOutRunning());
    }
}

TEST(ADXLink, RepliesWhileNotConnectedAreIgnored)
{
    LinkFixture f;
    f.ExpectReplies();
    f.Link->StatusRequest();
    f.Pump();
    f.Link->ClosePort();
    // The port's callback is set by hand so that the bytes reach DataTrigger even after the close.
    // The reply has the current tag, which leaves the connection state as the only reason to drop
    // it.
    f.Port.OnBytesArrived = [&f](const QByteArray& b) { f.Link->DataTrigger(b); };
    f.Port.Deliver(f.Panel->Wire(sim::Reply(f.Link->Tag(), Bytes({0}))));
    // The one message is from the reply before the close.
    EXPECT_EQ(f.Host.Posted.size(), 1u);
}

struct NackRow {
    const char* Name;
    quint8 Command;
    quint8 Reason;
    // The error number is 5000 plus the panel's reason, so reason 4 gives 5004.
    int Error;
    const char* Text;
    // True where the refusal settles the request: a message is posted, the time-out stops and a
    // wrong password is reported. False leaves the request open for the retry rule.
    bool HandedOn;
};

void PrintTo(const NackRow& row, std::ostream* os) { *os << row.Name; }

class Nacks : public ::testing::TestWithParam<NackRow> {};

TEST_P(Nacks, ErrorNumberAndWhetherTheReplyIsHandedOn)
{
    const NackRow& row = GetParam();
    LinkFixture f;
    f.ExpectReplies();
    // A fault in the list applies to one request, in order of sending; this one turns the first
    // reply into a negative acknowledgement.
    f.Panel->Faults = {TFault::Nack};
    f.Panel->NackReason = row.Reason;
    if (row.Command == 0x86)
        f.Link->InitiateSession();
    else
        f.Link->StatusRequest();
    f.Pump();
    ASSERT_EQ(f.Errors.size(), 1u);
    EXPECT_EQ(f.Errors[0].first, row.Error);
    EXPECT_EQ(f.Errors[0].second, QString::fromLatin1(row.Text));
    EXPECT_EQ(f.Host.Posted.size(), row.HandedOn ? 1u : 0u);
    // Even a refusal that is handed on stops at the log-on step and does not reach the reply
    // handler.
    EXPECT_TRUE(f.Replies.empty());
    EXPECT_TRUE(f.Link->HasError());
    EXPECT_EQ(f.Link->TimeOutRunning(), !row.HandedOn);
    if (row.HandedOn) {
        ASSERT_EQ(f.ComErrors.size(), 1u);
        EXPECT_EQ(f.ComErrors[0], TComErrorType::etWrongPassword);
    }
}

// The last two rows share reason 3 and error 5003 and differ in the command alone: only a refused
// log-on is final, while a refused status request waits for its time-out.
INSTANTIATE_TEST_SUITE_P(
    Protocol, Nacks,
    ::testing::Values(
        NackRow{"Reason4NeedsLevel2", 0x81, 4, 5004,
                "The write operation requires a\r\nuser to log on with a level 2 password at the panel", false},
        NackRow{"Reason2", 0x81, 2, 5002, "NACK A", false},
        NackRow{"Reason3ToStatus", 0x81, 3, 5003, "NACK A", false},
        NackRow{"Reason3ToLogOnIsHandedOn", 0x86, 3, 5003, "NACK A", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ADXLink, BadCrcIsError3AndTheRequestGoesOutAgainAfterTheTimeOut)
{
    LinkFixture f;
    f.ExpectReplies();
    // Only the first reply is damaged, so the resend at 15 seconds gets a good one.
    f.Panel->Faults = {TFault::BadCrc};
    f.Link->StatusRequest();
    f.Pump();
    ASSERT_EQ(f.Errors.size(), 1u);
    EXPECT_EQ(f.Errors[0], std::make_pair(3, QStringLiteral("Packet CRC Error")));
    EXPECT_TRUE(f.Replies.empty());
    f.RunFor(15000);
    EXPECT_EQ(f.Port.Written.size(), 2u);
    EXPECT_EQ(f.Replies.size(), 1u);
}

// A reply with another tag is dropped and is no answer: it leaves the send count, so a panel
// answering every send with the tag of the one before fails after the third send.
TEST(ADXLink, RepliesWithAnotherTagAreDroppedAndTheRequestFailsAfterTheThirdSend)
{
    LinkFixture f;
    f.ExpectReplies();
    // Ten entries are more than the three sends can use up, so no send gets a valid reply by
    // running out of faults.
    f.Panel->Faults = std::deque<TFault>(10, TFault::StaleTag);
    f.Link->StatusRequest();
    f.RunFor(15000);
    EXPECT_EQ(f.Port.Written.size(), 2u);
    EXPECT_TRUE(f.Host.Posted.empty());
    // The count has moved on to the second send; had the dropped reply reset it, the resends would
    // go on without end.
    EXPECT_EQ(f.Link->NumTry(), 2);
    EXPECT_TRUE(f.Errors.empty());
    // This brings the clock to 46 seconds, past the third time-out at 45.
    f.RunFor(31000);
    EXPECT_EQ(f.Port.WriteTimes, (std::vector<quint64>{0, 15000, 30000}));
    EXPECT_TRUE(f.Replies.empty());
    // A status request is no download, so error 999 is missing from the list.
    EXPECT_EQ(f.Events, QStringList({"etTimeOut", "etTimeOut", "etRetryFailed", "etTimeOut"}));
    f.RunFor(60000);
    EXPECT_EQ(f.Port.Written.size(), 3u) << "nothing is sent after the failure";
}

// ---- Time-out and retries ----

TEST(ADXLink, NoReplyInADownload_SendsThreeTimesThenFailsAt45Seconds)
{
    LinkFixture f;
    f.ExpectReplies();
    f.Panel->Faults = {TFault::NoReply, TFault::NoReply, TFault::NoReply};
    f.Link->ConfigurationDownload(1, QByteArray("data"), 0, 0);
    // The clock stops one second before the third time-out, so the sends can be checked apart from
    // the failure.
    f.RunFor(44000);
    EXPECT_EQ(f.Port.WriteTimes, (std::vector<quint64>{0, 15000, 30000}));
    EXPECT_EQ(f.RequestTag(0), 1);
    EXPECT_EQ(f.RequestTag(1), 2);
    EXPECT_EQ(f.RequestTag(2), 3);
    // The tag is part of what the CRC covers, so a resend has to be framed anew and cannot repeat
    // the old bytes.
    EXPECT_NE(f.Port.Written[0], f.Port.Written[1]); // new tag, new CRC
    EXPECT_TRUE(f.Panel->RequestCrcOk[1] && f.Panel->RequestCrcOk[2]);
    EXPECT_EQ(f.Events, QStringList({"etTimeOut", "etTimeOut"}));
    f.RunFor(1000);
    // On the third time-out error 999 comes first, then the failed retry, then the time-out
    // itself; the first two report a time-out only.
    EXPECT_EQ(f.Events, QStringList({"etTimeOut", "etTimeOut", "error 999", "etRetryFailed", "etTimeOut"}));
    EXPECT_EQ(f.Errors.back().second, QStringLiteral("Write to panel failed!"));
    // Three sends mean two retransmissions but three time-outs, the last of which ends in failure.
    EXPECT_EQ(f.Infos.count(QStringLiteral("Retransmitting . . .")), 2);
    EXPECT_EQ(f.Infos.count(QStringLiteral("Communication Time Out\rCheck your connection.")), 3);
    // The failure must clear the write state and put the send count back to 1, or the next request
    // would start as part of this one.
    EXPECT_FALSE(f.Link->WritingToPanel());
    EXPECT_EQ(f.Link->NumTry(), 1);
    f.RunFor(60000);
    EXPECT_EQ(f.Port.Written.size(), 3u);
}

// The timing is that of the download above, but WritingToPanel is not set by a status request, so
// the failure is reported without the write error.
TEST(ADXLink, NoReplyOutsideADownload_HasNoError999)
{
    LinkFixture f;
    f.Panel->Faults = {TFault::NoReply, TFault::NoReply, TFault::NoReply};
    f.Link->StatusRequest();
    f.RunFor(45000);
    EXPECT_EQ(f.Events, QStringList({"etTimeOut", "etTimeOut", "etRetryFailed", "etTimeOut"}));
}

TEST(ADXLink, LateReplyToTheFirstSendIsDroppedAndTheLastSendIsHandedOn)
{
    LinkFixture f;
    f.ExpectReplies();
    f.Panel->Script[0x81] = Bytes({0x42});
    // 20 seconds lies between the second send at 15 and the third at 30, so the late reply meets a
    // newer tag.
    f.Panel->LateByMs = 20000;
    f.Panel->Faults = {TFault::LateReply, TFault::NoReply};
    f.Link->StatusRequest();
    f.RunFor(29000); // the late reply (tag 1) comes at 20 s while tag 2 is awaited
    EXPECT_TRUE(f.Replies.empty());
    EXPECT_TRUE(f.Host.Posted.empty());
    f.RunFor(1000); // third send, answered at once
    EXPECT_EQ(f.RequestTag(2), 3);
    ASSERT_EQ(f.Replies.size(), 1u);
    EXPECT_EQ(f.Replies[0], Bytes({0x42}));
    EXPECT_EQ(f.Events, QStringList({"etTimeOut", "etTimeOut"}));
}

TEST(ADXLink, TerminateIsNeverSentAgain)
{
    LinkFixture f;
    f.Panel->Faults = {TFault::NoReply};
    f.Link->Terminate_Communications();
    // Sixty seconds would be enough for all three sends of another command. Here one time-out is
    // reported, with no resend and no failed retry after it.
    f.RunFor(60000);
    EXPECT_EQ(f.Port.Written.size(), 1u);
    EXPECT_EQ(f.Events, QStringList({"etTimeOut"}));
}

TEST(ADXLink, TerminateAcknowledgedEndsTheSessionBeforeTheHandlerRuns)
{
    LinkFixture f;
    // It starts as true so that the test also fails if the handler does not run at all.
    bool connectedInHandler = true;
    f.Link->OnDataReady = [&](QIODevice&) { connectedInHandler = f.Link->Connected(); };
    f.Link->Terminate_Communications();
    f.Pump();
    EXPECT_FALSE(connectedInHandler);
    // ReplyReady comes before SessionEnded, but the link is already disconnected while the reply
    // is handled, so a handler cannot start a new request in the ended session.
    EXPECT_EQ(f.Host.Posted, (std::vector<TLinkMessage>{TLinkMessage::ReplyReady, TLinkMessage::SessionEnded}));
    f.Link->TerminateCommunications(0); // not connected: nothing
    EXPECT_EQ(f.Port.Written.size(), 1u);
}

TEST(ADXLink, TcpIpRetransmissionRewritesOnlyTheTag)
{
    LinkFixture f(true);
    f.ExpectReplies();
    f.Panel->Faults = {TFault::NoReply};
    f.Link->ADXEventHistory(7);
    // TCP/IP carries the bare packet without start byte, CRC or stuffing, so a resend differs in
    // the third byte alone, the tag going from 1 to 2.
    EXPECT_EQ(f.Port.Written[0], Bytes({0, 7, 1, 0x82, 0, 7, 3}));
    f.RunFor(15000);
    ASSERT_EQ(f.Port.Written.size(), 2u);
    EXPECT_EQ(f.Port.Written[1], Bytes({0, 7, 2, 0x82, 0, 7, 3}));
    EXPECT_EQ(f.Replies.size(), 1u);
}

// ---- Log-on replies ----

TEST(ADXLink, LogOnAccepted)
{
    LinkFixture f;
    int initialized = 0;
    f.Link->OnSessionInitialized = [&](TADXBaseCommunication*) { ++initialized; };
    // A first byte of 0x00 means the log-on was not refused, and the second gives the detail: 1
    // starts the session and 2 asks to wait for the call back.
    f.Panel->Script[0x86] = Bytes({0x00, 0x01});
    f.Link->Do_Initiate_Session();
    f.Pump();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(f.Infos.contains(QStringLiteral("Session initiated")));
}

TEST(ADXLink, LogOnWaitingForCallBackPostsTheCallBackMessage)
{
    LinkFixture f;
    f.Panel->Script[0x86] = Bytes({0x00, 0x02});
    f.Link->InitiateSession();
    f.Pump();
    EXPECT_TRUE(f.Infos.contains(QStringLiteral("Waiting for callback")));
    // The call-back message is posted while the reply is being handled, so it follows ReplyReady.
    EXPECT_EQ(f.Host.Posted, (std::vector<TLinkMessage>{TLinkMessage::ReplyReady, TLinkMessage::CallBackRequested}));
    EXPECT_EQ(f.Link->NumTry(), 1);
}

TEST(ADXLink, LogOnWrongPasswordAtOnce_OrOnceMoreAfterAModemCall)
{
    {
        LinkFixture f;
        // 0xFF marks a refusal and 0x03 is its reason, hence error 5003.
        f.Panel->Script[0x86] = Bytes({0xFF, 0x03});
        f.Link->InitiateSession();
        f.Pump();
        EXPECT_EQ(f.Port.Written.size(), 1u);
        EXPECT_EQ(f.Events, QStringList({"error 5003", "etWrongPassword"}));
    }
    {
        LinkFixture f;
        f.Panel->Script[0x86] = Bytes({0xFF, 0x03});
        // With this set, the first refusal is answered by sending the log-on once more. No time
        // passes in this block, so the second send comes from the refusal and not from the
        // time-out; the second refusal is final and reports the wrong password.
        f.Link->SetOldAccessCode(true);
        f.Link->InitiateSession();
        f.Pump();
        EXPECT_EQ(f.Port.Written.size(), 2u);
        EXPECT_EQ(f.Events, QStringList({"error 5003", "error 5003", "etWrongPassword"}));
    }
    {
        // A refusal longer than a bare negative acknowledgement reaches the log-on step.
        LinkFixture f;
        f.Panel->Script[0x86] = Bytes({0xFF, 0x07, 0x00});
        f.Link->InitiateSession();
        f.Pump();
        // Reason 7 is not a wrong password, so only the error is listed and no communication error
        // follows yet.
        EXPECT_EQ(f.Events, QStringList({"error 5007"}));
        EXPECT_EQ(f.Errors[0].second, QStringLiteral("NACK B"));
    }
}

// A log-on or terminate reply that says nothing the link knows is refused as a damaged frame
// is: listed as an error, not handed on, and the time-out and the retry rule go on.
struct DamagedReplyRow {
    const char* Name;
    quint8 Command;
    QByteArray Data; // the reply data after the tag, given to every send
    int Error;
};
void PrintTo(const DamagedReplyRow& row, std::ostream* os) { *os << row.Name; }

// The rows cover both session commands, since log-on and terminate replies are checked for content
// before they are handed on and differ in what happens after the time-out.
class DamagedSessionReply : public ::testing::TestWithParam<DamagedReplyRow> {};

TEST_P(DamagedSessionReply, IsListedAndTheTimeOutAndRetriesRunOn)
{
    const DamagedReplyRow& row = GetParam();
    LinkFixture f;
    int initialized = 0;
    f.Link->OnSessionInitialized = [&](TADXBaseCommunication*) { ++initialized; };
    f.ExpectReplies();
    // A scripted answer is given to each send, unlike a fault, so the resends meet the same
    // damaged reply.
    f.Panel->Script[row.Command] = row.Data;
    if (row.Command == 0x86)
        f.Link->Do_Initiate_Session();
    else
        f.Link->Terminate_Communications();
    f.Pump();
    ASSERT_FALSE(f.Errors.empty());
    EXPECT_EQ(f.Errors[0].first, row.Error);
    EXPECT_TRUE(f.Host.Posted.empty()) << "nothing handed on";
    // The refused reply must not stop the clock, as the time-out is the only way left to a resend
    // or to the end of the session.
    EXPECT_TRUE(f.Link->TimeOutRunning());
    EXPECT_TRUE(f.Link->Connected());

    // Forty-five seconds just reaches the third time-out: sends at 0, 15 and 30, failure at 45.
    f.RunFor(45000);
    EXPECT_EQ(initialized, 0);
    EXPECT_TRUE(f.Replies.empty());
    if (row.Command == 0x86) {
        // Three sends, each answered with the damaged reply, then the session fails.
        EXPECT_EQ(f.Port.WriteTimes, (std::vector<quint64>{0, 15000, 30000}));
        EXPECT_EQ(f.ComErrors, (std::vector<TComErrorType>{TComErrorType::etTimeOut, TComErrorType::etTimeOut,
                                                           TComErrorType::etRetryFailed, TComErrorType::etTimeOut}));
        // One error for each of the three damaged replies; the failure adds none because a log-on
        // is not a download.
        EXPECT_EQ(f.Errors.size(), 3u);
    } else {
        // The terminate is never sent again: its time-out ends the session (the session manager's part).
        EXPECT_EQ(f.Port.Written.size(), 1u);
        EXPECT_EQ(f.ComErrors, (std::vector<TComErrorType>{TComErrorType::etTimeOut}));
    }
}

// A first byte of 0xFF followed by a reason gives 5000 plus that reason, so 0xFF, 0x02 is 5002.
// Everything else here gives 5: no data, an unknown first byte, 0x00 without a known detail, and
// 0xFF with no reason after it.
INSTANTIATE_TEST_SUITE_P(
    Panel, DamagedSessionReply,
    ::testing::Values(DamagedReplyRow{"LogOnOfRandomBytes", 0x86, Bytes({0x5A, 0xC3, 0x17, 0x88}), 5},
                      DamagedReplyRow{"LogOnWithoutData", 0x86, QByteArray(), 5},
                      DamagedReplyRow{"LogOnWithOneByte", 0x86, Bytes({0x00}), 5},
                      DamagedReplyRow{"LogOnOfAnUnknownDetail", 0x86, Bytes({0x00, 0x05}), 5},
                      DamagedReplyRow{"LogOnRefusedForAnotherReason", 0x86, Bytes({0xFF, 0x07, 0x00}), 5007},
                      DamagedReplyRow{"TerminateWithoutData", 0x85, QByteArray(), 5},
                      DamagedReplyRow{"TerminateOfOneGarbageByte", 0x85, Bytes({0x6B}), 5},
                      DamagedReplyRow{"TerminateRefusedWithoutAReason", 0x85, Bytes({0xFF}), 5},
                      DamagedReplyRow{"TerminateRefused", 0x85, Bytes({0xFF, 0x02, 0x00}), 5002}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ADXLink, ADamagedLogOnReplyThenAGoodOneStartsTheSessionAtTheResend)
{
    LinkFixture f;
    int initialized = 0;
    f.Link->OnSessionInitialized = [&](TADXBaseCommunication*) { ++initialized; };
    f.Panel->Script[0x86] = Bytes({0x00, 0x01});
    // Queued answers are used up before the scripted one: the first send gets the single byte
    // 0x00, the resend gets the good reply.
    f.Panel->Queued[0x86] = {Bytes({0x00})};
    f.Link->Do_Initiate_Session();
    f.RunFor(15000);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(f.Port.Written.size(), 2u);
    // The good reply is accepted under the new tag 2, so the damaged one has left nothing behind
    // that would block the retry.
    EXPECT_EQ(f.RequestTag(1), 2);
    EXPECT_EQ(f.Errors.size(), 1u);
    EXPECT_EQ(f.Errors[0].second, QStringLiteral("The panel's reply could not be read"));
    EXPECT_FALSE(f.Link->TimeOutRunning());
}

TEST(ADXLink, ConnectFailureIsReported)
{
    LinkFixture f;
    f.Link->Disconnect();
    EXPECT_EQ(f.Link->ConnectionStatus(), TConnectionStatusType::ctDisconnected);
    // The link has to be disconnected first, so that Connect really tries to open the port and
    // meets the refusal.
    f.Port.OpenSucceeds = false;
    f.Link->Connect();
    EXPECT_FALSE(f.Link->Connected());
    EXPECT_EQ(f.Events, QStringList({"etConnectError"}));
    EXPECT_TRUE(f.Infos.contains(QStringLiteral("Port not available")));
}

} // namespace
