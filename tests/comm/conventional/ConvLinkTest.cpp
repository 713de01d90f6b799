// The conventional link against the in-process panel simulator: every operation for every model
// and dialer kind checked by the requests the panel received, a write read back, the access code
// rules, the model, dialer and jumper checks, history paging, the three sends and the ends that
// must not be silent.

#include "tests/comm/ConvLinkFixture.h"
#include "CaseName.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "comm/conventional/ConvDialerImage.h"
#include "comm/conventional/ConvPanelImage.h"
#include "core/PropBanner.h"
#include "core/PropIDCZone.h"
#include "core/PropNACZone.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxPanel.h"

using namespace zel;
using namespace zel::test;

namespace {

using Op = TCommunication::TOperation;

// One operation run on one panel kind. The kind is copied, so a case does not depend on the table
// it came from.
struct OperationCase {
    ConvPanelKind kind;
    quint8 op;
};
// The result becomes part of a test name, where googletest takes letters, digits and underscores
// and refuses duplicates. An operation added to AllOperations needs its own name here, because two
// that fall through to "Other" would clash for the same panel kind.
const char* OpName(quint8 op)
{
    switch (op) {
    case Op::opWrite: return "WriteAll";
    case Op::opPanelWrite: return "WritePanel";
    case Op::opReadAll: return "ReadAll";
    case Op::opPanelRead: return "ReadPanel";
    case Op::opAccessCode: return "AccessCode";
    case Op::opDialerWrite: return "WriteDialer";
    case Op::opDialerRead: return "ReadDialer";
    case Op::opStatus: return "Status";
    case Op::opHistory: return "History";
    case Op::opWalkTest: return "WalkTest";
    }
    return "Other";
}
void PrintTo(const OperationCase& c, std::ostream* os) { *os << c.kind.name << " " << OpName(c.op); }

// Models outside the A and B cases count as ten-zone panels, and NACs() takes its four circuits
// from that ten.
int Zones(TPanelType t)
{
    switch (t) {
    case TPanelType::TorA: case TPanelType::VoxA: return 3;
    case TPanelType::TorB: case TPanelType::VoxB: return 5;
    default: return 10;
    }
}
bool IsVox(TPanelType t) { return t == TPanelType::VoxA || t == TPanelType::VoxB || t == TPanelType::VoxC; }
int NACs(TPanelType t) { return Zones(t) == 10 ? 4 : 2; }

// Dialer blocks of a write: accounts, settings, system parts 1-2, zones, NACs, the restore code
// (TORDACT) or the zone texts (Vox), banner lines.
int DialerWrites(const ConvPanelKind& k)
{
    const int n = Zones(k.type);
    // The restore code and the zone texts exclude each other: a Vox panel has one text block for
    // each zone whatever its dialer, another panel one block more with a TORDACT and none
    // otherwise.
    const int extra = IsVox(k.type) ? n : (k.dialer == TDialerModel::TORDACT ? 1 : 0);
    // The terms follow the order of the list above. A ten-zone TORDACT panel that is not a Vox
    // gives 2 + 1 + 2 + 10 + 4 + 1 + 2 = 22 blocks, and VoxC gives 2 + 1 + 2 + 10 + 4 + 10 + 2 =
    // 31.
    return 2 + 1 + 2 + n + NACs(k.type) + extra + 2;
}

// The requests as kinds: the dialer blocks without their addresses.
QStringList Kinds(const QStringList& summary)
{
    QStringList out;
    // "write 1@112" becomes "write 1", while "write 0@0" keeps its address, so the panel image is
    // still checked to start at 0. The addresses of the dialer blocks are dropped because these
    // tests compare how many there are and where they stand in the order.
    for (const QString& s : summary)
        out << (s.startsWith(QLatin1String("write 1@")) || s.startsWith(QLatin1String("read 1@")) ? s.section('@', 0, 0) : s);
    return out;
}

QStringList Repeat(const QString& s, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << s;
    return out;
}

class ConvLink : public ConvLinkBase {};

// The parameter comes in through WithParamInterface because ConvLink already brings the googletest
// fixture; TestWithParam would add a second Test base.
class ConvOperations : public ConvLink, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(ConvOperations, SendTheirRequestsAndRaiseTheirEnd)
{
    const OperationCase& c = GetParam();
    OpenPanel(c.kind);
    // The size of the panel image in bytes, used below for the count in a read and the length in a
    // write.
    const int image = IsVox(c.kind.type) ? 47 : 35;
    const QString imageWrite = QStringLiteral("write 0@0");
    const QString imageRead = QStringLiteral("read 0@0");
    // The session and the status come first in each of the operations, since the access code and
    // the model must be accepted before the real request goes out. The status reply also raises
    // OnUpdateStatus, so the switch adds just what is particular to the operation.
    QStringList expected{QStringLiteral("session"), QStringLiteral("status")};
    QStringList ends{QStringLiteral("OnUpdateStatus")};
    switch (c.op) {
    case Op::opWrite:
        // A full write sends the panel image first and the dialer blocks after it.
        expected << imageWrite << Repeat(QStringLiteral("write 1"), DialerWrites(c.kind));
        ends << QStringLiteral("OnDownLoad");
        break;
    case Op::opPanelWrite:
        expected << imageWrite;
        ends << QStringLiteral("OnDownLoad");
        break;
    case Op::opReadAll:
        // Reading the dialer takes one request more than writing it, here and in the dialer read
        // below.
        expected << imageRead << Repeat(QStringLiteral("read 1"), DialerWrites(c.kind) + 1);
        ends << QStringLiteral("OnUpdate");
        break;
    case Op::opPanelRead:
        expected << imageRead;
        ends << QStringLiteral("OnUpdate");
        break;
    case Op::opAccessCode:
        // The address of the access code in dialer memory depends on the dialer: 149 for the Vox
        // family and for a VOXDACT in another panel, 112 otherwise. No end is added, as changing
        // the code raises none beyond the status update.
        expected << (IsVox(c.kind.type) || c.kind.dialer == TDialerModel::VOXDACT ? QStringLiteral("write 1@149")
                                                                                  : QStringLiteral("write 1@112"));
        break;
    case Op::opDialerWrite:
        expected << Repeat(QStringLiteral("write 1"), DialerWrites(c.kind));
        ends << QStringLiteral("OnDownLoad");
        break;
    case Op::opDialerRead:
        expected << Repeat(QStringLiteral("read 1"), DialerWrites(c.kind) + 1);
        ends << QStringLiteral("OnUpdate");
        break;
    case Op::opStatus:
        // This is a second status request: the first belongs to the panel check, the second is the
        // operation itself and ends with OnUpLoad.
        expected << QStringLiteral("status");
        ends << QStringLiteral("OnUpLoad");
        break;
    case Op::opHistory:
        // One page is expected because this test gives the simulator no history pages; paging has
        // its own test below.
        expected << QStringLiteral("history 0");
        ends << QStringLiteral("OnUpLoad");
        break;
    case Op::opWalkTest: expected << QStringLiteral("walk test"); break;
    }
    Run(c.op);

    const QStringList summary = Sim->Panel.Summary();
    // The access code case compares the full summary, since its address is the point; Kinds()
    // would cut it off.
    EXPECT_EQ(c.op == Op::opAccessCode ? summary : Kinds(summary), expected);
    EXPECT_EQ(Ends, ends);
    EXPECT_TRUE(Errors.empty()) << ErrorTexts.join('\n').toStdString();
    EXPECT_FALSE(Link->AwaitingReply());
    if (c.op == Op::opPanelRead || c.op == Op::opReadAll) {
        // Request 2 follows the session and the status. A recorded request starts with its length
        // byte, so in a read byte 1 is the command, byte 2 the memory and byte 3 the count asked
        // for.
        EXPECT_EQ(quint8(Sim->Panel.Requests[2][3]), image) << "the image size of the family";
    }
    if (c.op == Op::opWrite) {
        // The seven are the five header bytes and the two CRC bytes: an image of 47 gives 54, one
        // of 35 gives 42.
        EXPECT_EQ(quint8(Sim->Panel.Requests[2][0]), image + 7) << "length byte of the image write";
    }
}

std::vector<OperationCase> AllOperations()
{
    // The full product of kinds and operations, so a kind added to ConvPanelKinds is tested with
    // the ten operations without a change here.
    std::vector<OperationCase> out;
    for (const ConvPanelKind& k : ConvPanelKinds)
        for (const quint8 op : {Op::opWrite, Op::opPanelWrite, Op::opReadAll, Op::opPanelRead, Op::opAccessCode,
                                Op::opDialerWrite, Op::opDialerRead, Op::opStatus, Op::opHistory, Op::opWalkTest})
            out.push_back({k, op});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryModel, ConvOperations, ::testing::ValuesIn(AllOperations()),
                         [](const ::testing::TestParamInfo<OperationCase>& info) {
                             return std::string(info.param.kind.name) + "_" + OpName(info.param.op);
                         });

// ---- a write read back ----

void VaryImage(TConvFamilyPanel& panel)
{
    // The two families have separate classes and zone types, so the panel's real class chooses the
    // branch. The static_cast below relies on a panel that is not a TVoxPanel being a TConvPanel.
    if (auto* vox = dynamic_cast<TVoxPanel*>(&panel)) {
        vox->PropPanel()->SetAC_Fail_Delay(9);
        vox->PropPanel()->SetAuto_NAC_Silence(17);
        for (int n = 1; n <= vox->NumIDCZones(); ++n) {
            vox->GetPropIDCZone(n)->SetCoder1(n);
            // Neighbouring zones get different types, so zones that were swapped or shifted would
            // show up. The remainder keeps the value within ten types: zone 9 gets 9 and zone 10
            // gets 0.
            vox->GetPropIDCZone(n)->SetZone_Type(static_cast<TVoxZoneType>(n % 10));
        }
    } else {
        auto& conv = static_cast<TConvPanel&>(panel);
        conv.PropPanel()->SetAux_Power_Reset(TNoYes::Yes);
        // Here eight types are used, so zone 8 gets 0, zone 9 gets 1 and zone 10 gets 2.
        for (int n = 1; n <= conv.NumIDCZones(); ++n)
            conv.GetPropIDCZone(n)->SetZone_Type(static_cast<TZoneType>(n % 8));
    }
    panel.PropBanner()->SetLine_1(QStringLiteral("Station 12"));
}

class ConvWriteRead : public ConvLink, public ::testing::WithParamInterface<ConvPanelKind> {};

TEST_P(ConvWriteRead, WriteThenReadRestoresTheConfiguration)
{
    const ConvPanelKind& kind = GetParam();
    OpenPanel(kind, "Written");
    VaryImage(*Panel);
    std::vector<TConvDialerTransfer> written;
    QStringList lines;
    // The expected blocks and image are taken from the project before anything is sent, so they do
    // not depend on what the link does during the write.
    ASSERT_TRUE(TConvDialerImage(*Panel).BuildWrite(written, lines));
    QByteArray image;
    ASSERT_TRUE(EncodeConvPanelImage(*Panel, image, lines));
    Run(Op::opWrite);
    ASSERT_EQ(Ends.last(), QStringLiteral("OnDownLoad"));

    // Moving the panel out keeps it alive while OpenPanel puts a fresh one in its place. The
    // simulator must keep its memory across that call, because the read has to find there what the
    // first panel wrote.
    auto written_panel = std::move(Panel);
    OpenPanel(kind, "Read");
    // The write left its ends in the list; without the clear the check below could not be sure
    // that they came from the read.
    Ends.clear();
    Run(Op::opReadAll);
    ASSERT_EQ(Ends.last(), QStringLiteral("OnUpdate"));
    EXPECT_TRUE(Errors.empty()) << ErrorTexts.join('\n').toStdString();

    QByteArray readImage;
    // The read panel is encoded again and compared as bytes, which covers whatever the image holds
    // without a comparison for each property. A property that is not part of the image or the
    // blocks would not be noticed.
    ASSERT_TRUE(EncodeConvPanelImage(*Panel, readImage, lines));
    EXPECT_EQ(readImage.toHex(), image.toHex());
    std::vector<TConvDialerTransfer> reread;
    ASSERT_TRUE(TConvDialerImage(*Panel).BuildWrite(reread, lines));
    // The loop indexes both lists with one counter, so a difference in size has to stop the test
    // here.
    ASSERT_EQ(reread.size(), written.size());
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(reread[i].data.toHex(), written[i].data.toHex()) << "block " << i;
    // The text is shorter than the display line and may come back padded, hence the trim.
    EXPECT_EQ(Panel->PropBanner()->Line_1().trimmed(), QStringLiteral("Station 12")) << "the line comes back as the panel shows it";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConvWriteRead,
                         ::testing::Values(ConvPanelKinds[2], ConvPanelKinds[5], ConvPanelKinds[8]),
                         [](const ::testing::TestParamInfo<ConvPanelKind>& info) { return std::string(info.param.name); });

// ---- access code ----

TEST_F(ConvLink, AccessCodeRules)
{
    OpenPanel(ConvPanelKinds[2]);
    TPropPanel* p = PanelObject();

    // The old code is taken: one session request.
    Run(Op::opStatus);
    // One session request means that the new code was not tried after the old one had been
    // accepted.
    EXPECT_EQ(Sim->Panel.Summary().count(QStringLiteral("session")), 1);

    // The old code is refused, the new one taken and kept as the old one.
    p->SetOld_Passcode(QStringLiteral("9999000"));
    // The requests are cleared before each step so that its summary stands alone. The packets are
    // not cleared, so the check at the end covers the sessions of the whole test.
    Sim->Panel.Requests.clear();
    Run(Op::opStatus);
    // The second session request carries the new code. The status follows directly, so a refusal
    // of the old code costs one more exchange and raises no error that ends the operation.
    EXPECT_EQ(Sim->Panel.Summary().mid(0, 3),
              (QStringList{QStringLiteral("session"), QStringLiteral("session"), QStringLiteral("status")}));
    // The accepted code replaces the old one; otherwise the next operation would begin with a
    // refused session again.
    EXPECT_EQ(p->Old_Passcode(), QStringLiteral("1234000"));

    // Both refused: "Passcode Incorrect" pops up and the session ends with the terminate.
    p->SetOld_Passcode(QStringLiteral("9999000"));
    p->SetPasscode(QStringLiteral("8888000"));
    Sim->Panel.Requests.clear();
    Run(Op::opStatus);
    // No status request appears: with both codes refused, the terminate is the next thing the
    // panel hears.
    EXPECT_EQ(Sim->Panel.Summary(),
              (QStringList{QStringLiteral("session"), QStringLiteral("session"), QStringLiteral("terminate")}));
    EXPECT_EQ(Errors.back(), 6);
    EXPECT_EQ(Dialogs.Shown.back(), QStringLiteral("Passcode Incorrect"));

    // Every frame that carries the access code is marked secret.
    for (const auto& packet : Packets) {
        // In a frame byte 0 is the flag and byte 1 the length, so the command stands at 2, one
        // place later than in a recorded request. 0x86 is the session request. The comparison
        // works both ways: frames without the code must not be marked secret.
        const bool carriesCode = !packet.incoming && (quint8(packet.frame[2]) == 0x86);
        EXPECT_EQ(packet.secret, carriesCode);
    }
}

TEST_F(ConvLink, ChangingTheAccessCodeWritesItAndKeepsIt)
{
    OpenPanel(ConvPanelKinds[2]);
    PanelObject()->SetPasscode(QStringLiteral("1234000"));
    Run(Op::opAccessCode);
    const QByteArray write = Sim->Panel.Requests.back();
    // Data starts at byte 5, after length, command, memory and address. "1234000" is filled up to
    // eight digits with a 0, and the pairs 12, 34, 00, 00 are stored with the nibbles swapped as
    // 21 43 00 00.
    EXPECT_EQ(write.mid(5).toHex(), QByteArray("21430000")) << "eight digits, two a byte, first in the low nibble";
    EXPECT_TRUE(Infos.contains(QStringLiteral("Access Code Changed")));
    // The last packet is the panel's answer, and the one before it is the write.
    EXPECT_TRUE(Packets.at(Packets.size() - 2).secret) << "the access code write is never shown";
}

// ---- panel check ----

struct CheckCase {
    const char* name;
    ConvPanelKind kind;
    // The model code the simulated panel reports, which may differ from that of the project's
    // kind. In the cases below 4 is named TornelA, 10 is TorC, and 11 fits VoxC.
    int reportedCode;
    // The dialer the panel reports: 1 is treated as a TORDACT and 2 as a T-DACT, while the VoxC
    // case passes with 0.
    int generation;
    // Either bit lets the operation go on: 0x01 is the program jumper, 0x10 the unattended
    // download mode. With 0x00 the operation stops.
    quint8 jumper;
    // Zero cannot stand for "none", because the jumper message itself has number 0.
    int error;            // -2: none
    const char* text;     // the error text, or nullptr
    bool terminates;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ConvPanelCheck : public ConvLink, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ConvPanelCheck, StopsTheOperationWithItsError)
{
    const CheckCase& c = GetParam();
    OpenPanel(c.kind);
    // Just the simulated panel is changed. The project keeps the kind of the case, so the two
    // disagree exactly where the case wants it.
    Sim->Panel.PanelCode = c.reportedCode;
    Sim->Panel.DialerGeneration = c.generation;
    Sim->Panel.JumperByte = c.jumper;
    Run(Op::opReadAll);
    const QStringList summary = Sim->Panel.Summary();
    // The accepted cases leave here, since their text is null and the checks below would use it.
    if (c.error == -2) {
        EXPECT_TRUE(Errors.empty());
        EXPECT_EQ(Ends.last(), QStringLiteral("OnUpdate"));
        return;
    }
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors.front(), c.error);
    EXPECT_EQ(ErrorTexts.front(), QString::fromUtf8(c.text));
    EXPECT_EQ(Dialogs.Shown, QStringList{QString::fromUtf8(c.text)}) << "pops up";
    // Three requests are the session, the status and the terminate. No read was sent, so the check
    // stopped the operation before it touched the configuration.
    EXPECT_EQ(summary.size(), c.terminates ? 3 : 2);
    if (c.terminates) {
        EXPECT_EQ(summary.last(), QStringLiteral("terminate"));
        // The end of the session is posted, while the connection stays: the next operation can
        // open a new session on the same cable.
        EXPECT_EQ(Receiver.Posted, QStringList{QStringLiteral("session ended")});
        EXPECT_TRUE(Link->Connected()) << "the cable stays connected";
    }
    // A reply the check refuses (another model, another dialer) is neither stored nor shown; one it
    // takes is, also when the jumper then stops the operation.
    const QStringList stored = c.error == 0 ? QStringList{QStringLiteral("OnUpdateStatus")} : QStringList();
    EXPECT_EQ(Ends, stored);
}

// The model is compared first (error 5), then the dialer (10000), then the jumper (0). The jumper
// case therefore needs a matching model and dialer, and its status has already been stored when it
// stops.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvPanelCheck,
    ::testing::Values(
        CheckCase{"TorAProjectOnDialerPanel", ConvPanelKinds[0], 4, 1, 0x01, 5,
                  "Panel Mismatched\nProject Panel is a TorA Panel\nConnected Panel is a TornelA Panel", true},
        CheckCase{"VoxCProjectOnTorC", ConvPanelKinds[8], 10, 1, 0x01, 5,
                  "Panel Mismatched\nProject Panel is a VoxC Panel\nConnected Panel is a TorC Panel", true},
        CheckCase{"TorDactProjectOnNewDialer", ConvPanelKinds[2], 5, 2, 0x01, 10000,
                  "Dialer Mismatchted\nProject dialer is a TORDACT\nPanel dialer is a T-DACT", true},
        CheckCase{"VoxDactProjectOnOldDialer", ConvPanelKinds[3], 5, 1, 0x01, 10000,
                  "Dialer Mismatchted\nProject dialer is a T-DACT\nPanel dialer is a TORDACT", true},
        CheckCase{"JumperOutNoUnattended", ConvPanelKinds[2], 5, 1, 0x00, 0,
                  "Please put in the program jumper or \r\nenable the unattended download mode", true},
        CheckCase{"UnattendedDownloadEnabled", ConvPanelKinds[2], 5, 1, 0x10, -2, nullptr, false},
        CheckCase{"JumperIn", ConvPanelKinds[8], 11, 0, 0x01, -2, nullptr, false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// ---- history ----

TEST_F(ConvLink, HistoryPagesFollowTheOffsetThePanelGives)
{
    OpenPanel(ConvPanelKinds[2]);
    const QByteArray record = QByteArray::fromHex("0C1F0F170596072101");
    // Three records of 8 bytes make 24, which is 0x18, the offset this page gives for the next
    // one.
    Sim->Panel.HistoryPages[0] = {0x18, record.left(8).repeated(3)};
    // This page holds one record but gives 0x30 as the next offset. A link that counted the bytes
    // received would ask for 24 + 8 = 32; the expected request for 48 proves that it follows the
    // panel's figure. No page is set for 48, and the reading ends there.
    Sim->Panel.HistoryPages[0x18] = {0x30, record.left(8)};
    Run(Op::opHistory);
    EXPECT_EQ(Sim->Panel.Summary().mid(2), (QStringList{QStringLiteral("history 0"), QStringLiteral("history 24"),
                                                        QStringLiteral("history 48")}));
    EXPECT_EQ(Ends.last(), QStringLiteral("OnUpLoad"));
    EXPECT_EQ(Infos.last(), QStringLiteral("Event History Read Successful"));

    // A refused page ends with error 16.
    Sim->Panel.Override = [](const QByteArray& p) -> std::optional<QByteArray> {
        // Byte 1 of a request is the command, 0x82 for a history page. The answer FF 02 is a
        // refusal that reaches the step; FF 01 would be taken as a request to resend. Other
        // requests return nullopt and get the simulator's normal answer.
        if (quint8(p[1]) == 0x82)
            return convsim::Bytes({0xFF, 0x02});
        return std::nullopt;
    };
    Ends.clear();
    Run(Op::opHistory);
    EXPECT_EQ(Errors.back(), 16);
    // The status was still stored, but OnUpLoad is missing, so a failed history does not pass for
    // one that was read.
    EXPECT_EQ(Ends, QStringList{QStringLiteral("OnUpdateStatus")});
}

// ---- the three sends ----

TEST_F(ConvLink, ThreeBadRepliesGiveTwoResendsAndTransmissionFailed)
{
    OpenPanel(ConvPanelKinds[2]);
    Sim->Panel.CorruptReplies = 3;
    Run(Op::opStatus);
    EXPECT_EQ(Infos.count(QStringLiteral("Retransmitting . . .")), 2);
    // Each of the three bad replies lists its own error 3, and the 2 for the failed transmission
    // comes once, after the last. The terminate adds nothing because its reply is the fourth and
    // is no longer corrupted.
    EXPECT_EQ(Errors, (std::vector<int>{3, 3, 3, 2}));
    // The failure ends the session as every failure does.
    EXPECT_EQ(Sim->Panel.Summary(), Repeat(QStringLiteral("session"), 3) << QStringLiteral("terminate"));
    const auto& sent = Port.Written;
    // The last frame written is the terminate, so the two before it are the third and the second
    // session request.
    EXPECT_EQ(sent[sent.size() - 2], sent[sent.size() - 3]) << "resent unchanged";
    // The errors for the single replies are listed but not shown in a box; the final failure is.
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Transmission Failed")});
}

// The terminate that ends the failed exchange fails as well: the call is hung up, the second
// failure is listed, and the technician is told once.
TEST_F(ConvLink, ATerminateThatFailsAfterTransmissionFailedAddsNoSecondBox)
{
    OpenPanel(ConvPanelKinds[2]);
    // The fourth corrupted reply is the one to the terminate.
    Sim->Panel.CorruptReplies = 4;
    Run(Op::opStatus);
    // The terminate adds a 3 and at once a 2, without two more tries. As in the send counter's own
    // test, a bad reply is not answered with a resend once the link counts as disconnected, so the
    // terminate also appears just once in the summary below.
    EXPECT_EQ(Errors, (std::vector<int>{3, 3, 3, 2, 3, 2}));
    EXPECT_EQ(Sim->Panel.Summary(), Repeat(QStringLiteral("session"), 3) << QStringLiteral("terminate"));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Transmission Failed")});
    EXPECT_FALSE(Link->AwaitingReply());
}

TEST_F(ConvLink, NackOneResendsSilentlyOtherReasonsReachTheStep)
{
    OpenPanel(ConvPanelKinds[2]);
    int nacks = 1;
    Sim->Panel.Override = [&nacks](const QByteArray& p) -> std::optional<QByteArray> {
        // The counter is lowered only for status requests. The first gets FF 01, and its repeat
        // and the later status of the operation get the normal answer. The lambda holds a
        // reference, so the counter must outlive the runs.
        if (quint8(p[1]) == 0x81 && nacks-- > 0)
            return convsim::Bytes({0xFF, 0x01});
        return std::nullopt;
    };
    Run(Op::opStatus);
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Infos.count(QStringLiteral("Retransmitting . . .")), 1);
    EXPECT_EQ(Ends.last(), QStringLiteral("OnUpLoad"));

    // 05 FF 03 to the session request is the refusal of the access code.
    Sim->Panel.AccessCode = QStringLiteral("55550000");
    // The simulated panel gets a code that the project does not have. The override stays in place
    // but has no effect, since the session is refused before a status request is sent.
    Errors.clear();
    Run(Op::opStatus);
    // A single 6 shows that the refusal was not counted as a bad reply: it was neither resent nor
    // reported as a failed transmission.
    EXPECT_EQ(Errors, std::vector<int>{6});
}

// ---- ends that must say something ----

struct SilentEndCase {
    const char* name;
    quint8 op;
    quint8 command;  // the request whose answer is replaced
    // The answer without its length and CRC. The simulator frames it correctly, so it passes the
    // reply check and it is the operation's step that has to deal with it.
    QByteArray answer;
};
void PrintTo(const SilentEndCase& c, std::ostream* os) { *os << c.name; }

class ConvUnexpectedReply : public ConvLink, public ::testing::WithParamInterface<SilentEndCase> {};

TEST_P(ConvUnexpectedReply, GivesAnErrorLineAndReenablesUpdates)
{
    const SilentEndCase& c = GetParam();
    OpenPanel(ConvPanelKinds[2]);
    Sim->Panel.Override = [&c](const QByteArray& p) -> std::optional<QByteArray> {
        if (quint8(p[1]) == c.command)
            return c.answer;
        return std::nullopt;
    };
    // Updates are switched off beforehand; otherwise the last check would hold even if the failing
    // operation never switched them on again.
    Panel->EnableUpdate(false);
    Run(c.op);
    ASSERT_FALSE(Errors.empty());
    // These replies have no message of their own in the protocol's list and end under the link's
    // general fault number, so the text has to be there too.
    EXPECT_EQ(Errors.back(), TCommunication::LinkFaultNumber);
    EXPECT_FALSE(ErrorTexts.back().isEmpty());
    EXPECT_FALSE(Link->AwaitingReply());
    EXPECT_TRUE(PanelObject()->EnableUpdate()) << "updates are on again";
}

// Each answer is well framed but has no meaning for its request: a session is opened with 00 01
// and not 00 07, a write expects an acknowledgement or a refusal and gets 05, and the image read
// gets three bytes where a whole image was asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvUnexpectedReply,
    ::testing::Values(SilentEndCase{"StatusTypeFF", Op::opStatus, 0x81, convsim::Bytes({0xFF, 0x00, 0x00})},
                      SilentEndCase{"SessionOddByte", Op::opStatus, 0x86, convsim::Bytes({0x00, 0x07})},
                      SilentEndCase{"DialerWriteOddByte", Op::opDialerWrite, 0x83, convsim::Bytes({0x05})},
                      SilentEndCase{"ShortImage", Op::opPanelRead, 0x84, convsim::Bytes({0x01, 0x02, 0x03})}),
    [](const ::testing::TestParamInfo<SilentEndCase>& info) { return std::string(info.param.name); });

TEST_F(ConvLink, ValueThatDoesNotFitStopsTheWriteBeforeAnyRequest)
{
    OpenPanel(ConvPanelKinds[8]);
    // 16 is too large for this field, while VaryImage writes 9 without trouble.
    static_cast<TVoxPanel&>(*Panel).PropPanel()->SetAC_Fail_Delay(16);
    Run(Op::opWrite);
    // Not even a session was opened, so the image is encoded before the link sends anything, and a
    // bad value cannot leave a panel half written.
    EXPECT_TRUE(Sim->Panel.Requests.empty());
    ASSERT_FALSE(ErrorTexts.isEmpty());
    EXPECT_TRUE(ErrorTexts.last().contains(QLatin1String("AC_Fail_Delay"))) << ErrorTexts.last().toStdString();
}

// A dialer write answered with neither the acknowledgement nor the refusal fails as any failed
// exchange does: the message in a box, then the session's end with the terminate.
TEST_F(ConvLink, GarbageReplyToADialerWriteShowsTheMessageAndEndsTheSession)
{
    OpenPanel(ConvPanelKinds[2]);
    Sim->Panel.Override = [](const QByteArray& p) -> std::optional<QByteArray> {
        // 0x83 writes to either memory, but a dialer write sends nothing to the panel memory, so
        // the first block is the one that gets this answer.
        if (quint8(p[1]) == 0x83)
            return convsim::Bytes({0x05});
        return std::nullopt;
    };
    Run(Op::opDialerWrite);
    const QString text = QStringLiteral("The panel gave an unexpected reply to a dialer write");
    // Comparing the whole list proves that the failure is told once, although ending the session
    // involves a further exchange.
    EXPECT_EQ(Dialogs.Shown, QStringList{text});
    ASSERT_FALSE(ErrorTexts.isEmpty());
    EXPECT_EQ(ErrorTexts.last(), text);
    EXPECT_EQ(Sim->Panel.Summary().last(), QStringLiteral("terminate"));
    EXPECT_EQ(Receiver.Posted, QStringList{QStringLiteral("session ended")});
    EXPECT_FALSE(Ends.contains(QStringLiteral("OnDownLoad")));
}

TEST_F(ConvLink, RefusedDialerBlockStopsTheChainWithItsError)
{
    OpenPanel(ConvPanelKinds[2]);
    Sim->Panel.Override = [](const QByteArray& p) -> std::optional<QByteArray> {
        // Byte 2 is the memory, 1 for the dialer, and bytes 3 and 4 are the address, low byte
        // first. 92 + 48 = 140 arrives as 8C 00 and is the block of the second account. The first
        // account is acknowledged, so the chain has to stop in the middle.
        if (quint8(p[1]) == 0x83 && quint8(p[2]) == 1 && (quint8(p[3]) | (quint8(p[4]) << 8)) == 92 + 48)
            return convsim::Bytes({0xFF, 0x02});
        return std::nullopt;
    };
    Run(Op::opDialerWrite);
    EXPECT_EQ(Errors, std::vector<int>{13});
    EXPECT_EQ(ErrorTexts.last(), QStringLiteral("Error writing Dialer Account 2"));
    // The count also proves that the blocks after the second account were not sent.
    EXPECT_EQ(Sim->Panel.Summary().size(), 5) << "session, status, accounts 1 and 2, terminate";
    EXPECT_EQ(Sim->Panel.Summary().last(), QStringLiteral("terminate"));
    EXPECT_FALSE(Ends.contains(QStringLiteral("OnDownLoad")));
}

// The port is lost (its device gone) while the panel is written or read: the operation ends
// with a message, the port is closed and nothing waits for a reply any more.
struct TLostLineCase {
    const char* Name;
    quint8 Operation;
    quint8 Request; // the panel answers the first request of this kind, then nothing
};
void PrintTo(const TLostLineCase& c, std::ostream* os) { *os << c.Name; }

class ConvLinkLostLine : public ConvLink, public ::testing::WithParamInterface<TLostLineCase> {};

TEST_P(ConvLinkLostLine, EndsTheOperationWithAMessageAndClosesThePort)
{
    const TLostLineCase& c = GetParam();
    OpenPanel(ConvPanelKinds[7]);
    // The panel answers the first request of the kind, and nothing after it: the link waits for
    // the answer to the next request when the line goes.
    Sim->Panel.Override = [&](const QByteArray& packet) -> std::optional<QByteArray> {
        // The panel turns silent while it handles this request, yet the nullopt still lets it give
        // the answer. The silence begins with the next request.
        if (quint8(packet[1]) == c.Request)
            Sim->Panel.Silent = true;
        return std::nullopt;
    };
    Run(c.Operation);
    // Without this check a run that ended before the chosen request would look like a lost line.
    ASSERT_TRUE(Sim->Panel.Silent) << Sim->Panel.Summary().join(QStringLiteral(", ")).toStdString();
    ASSERT_TRUE(Link->AwaitingReply()) << Sim->Panel.Summary().join(QStringLiteral(", ")).toStdString();

    // The port is already closed when its event arrives, so the link has to end the operation
    // without sending a terminate.
    Port.Close();
    Port.OnClosedByPeer(QStringLiteral("/dev/ttyS1: Input/output error"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "the box waits until the port's event has returned";
    // Advancing by zero runs what is due now, here the postponed message box, without letting a
    // reply timeout pass that could end the operation in its place.
    Clock.Advance(0);

    EXPECT_FALSE(Link->AwaitingReply());
    EXPECT_FALSE(Port.IsOpen());
    ASSERT_EQ(Dialogs.Shown.size(), 1) << ErrorTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Dialogs.Shown.first().contains(QLatin1String("was lost"))) << Dialogs.Shown.first().toStdString();
    // The filter matches part of a text and contains() matches a whole one. "OnUpdateStatus" from
    // the panel check is therefore allowed, while a finished read or write is not.
    EXPECT_TRUE(Ends.filter(QStringLiteral("OnDownLoad")).isEmpty() && !Ends.contains(QStringLiteral("OnUpdate")));
    EXPECT_TRUE(Link->Connected()) << "the cable stays the chosen connection";
}

// In both operations the first such request concerns the panel image, so the line goes while the
// link waits for the answer to the first dialer block.
INSTANTIATE_TEST_SUITE_P(Operations, ConvLinkLostLine,
                         ::testing::Values(TLostLineCase{"WriteOnTheCable", Op::opWrite, 0x83},
                                           TLostLineCase{"ReadOnTheCable", Op::opReadAll, 0x84}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ConvLink, FramesAfterTheModemHungUpAreDropped)
{
    // With the COM port setting off, the link works through the modem. No call is made in this
    // test, so there is no connection when the frame arrives.
    Settings->SetUseComPort(TNoYes::No);
    OpenPanel(ConvPanelKinds[2]);
    // The frame is a correct "session open" reply. It must be dropped for want of a connection and
    // not because it is damaged, which is why neither a packet nor an error may be listed.
    Port.Deliver(convsim::Frame(convsim::Reply(convsim::Bytes({0x00, 0x01}))));
    EXPECT_TRUE(Packets.empty());
    EXPECT_TRUE(Errors.empty());
}

} // namespace
