// The off-premise, IP receiver and user key blocks of an addressable panel, both ways.

#include "core/CommonRoutines.h"
#include "core/PropADXAccount.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXDialer.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXLoop.h"
#include "core/PropADXPanel.h"
#include "core/PropBanner.h"
#include "core/PropTCPIP.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropUserKey.h"
#include "panels/ADXPanelBlocks.h"
#include "panels/ADXPanelFixture.h"
#include "panels/ExchangeCopy.h"
#include "panels/ProgramFolderSandbox.h"
#include "tests/TestBytes.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

// Pins the byte layout of the blocks exchanged with a panel: properties are set, a TADXPanelBlocks
// built on the panel saves them, and the bytes are compared at fixed offsets. The block, often
// edited or cut short, is then loaded back and the properties are read again. Each fixture test
// gets a freshly opened panel and a program folder sandbox, from which the Downloaded and Uploaded
// copies left by save and load are read. A code that a field cannot hold has two outcomes: the
// dialer block is refused whole, while the IP receiver and user key blocks keep the old value and
// note the code.
class PanelBlocks : public ADXPanelFiles {
protected:
    void SetUp() override
    {
        ADXPanelFiles::SetUp();
        Panel = OpenInitialized(TPanelType::KvrC, NewPanelFile(QStringLiteral("Lobby"), TPanelType::KvrC));
        fFolder = std::make_unique<ProgramFolderSandbox>();
    }
    void TearDown() override
    {
        // Mirrors SetUp: the sandbox and then the panel go while the base fixture is still up.
        // Left to the member destructors, both would outlive the base's TearDown.
        fFolder.reset();
        Panel.reset();
        ADXPanelFiles::TearDown();
    }
    std::unique_ptr<TADXPanel> Panel;
    std::unique_ptr<ProgramFolderSandbox> fFolder;
};

// Runs one panel through two database versions, because the version decides whether the silence
// bytes count. Under 13 they are written as zero and ignored on load; under 16 the same received
// bytes set both timers.
TEST_F(PanelBlocks, PanelBlockOfOneLoop)
{
    TADXPanelBlocks blocks(*Panel);
    TPropADXPanel* p = Panel->PropPanel();
    p->SetDatabase_Version(QStringLiteral("13"));
    p->SetNumber_of_Loops(TNumLoop::nl1);
    Panel->GetPropLoop(2)->SetLoop_Class(TClassType::A);
    Panel->PropBanner()->SetLine_1(QStringLiteral("North"));
    Panel->PropBanner()->SetLine_2(QStringLiteral("Wing"));
    p->SetAuto_Signal_Silence(TADXAutoSignalSilence::si10);
    p->SetDay_Start(QStringLiteral("07:30"));
    // The letter is deliberate: a character that is no digit is packed as 0, so 2x:15 leaves as
    // the bytes 20 15, right after 07 30 for the day start.
    p->SetNight_Start(QStringLiteral("2x:15"));
    p->SetLevel_1_Password(QStringLiteral("AB12"));
    p->SetLevel_2_Password(QStringLiteral("0123"));
    p->SetAnnunciator_Password(QStringLiteral("0042"));
    p->SetIP1(192);
    p->SetIP4(7);
    // Two different bytes show the order: the high byte 12 lands at offset 101 and the low byte 34
    // at 102.
    Panel->PropTCPIP()->SetTCP_IP_Port(0x1234);
    const QString link = Panel->PropTCPIP()->Address();
    const QByteArray block = blocks.SavePanelConfig();
    ASSERT_EQ(block.size(), 120);
    EXPECT_EQ(block.left(41), QByteArray("North").leftJustified(20, ' ') + QByteArray("Wing").leftJustified(20, ' ') + '\0');
    EXPECT_EQ(quint8(block[47]), 0) << "no auto silence before version 14";
    EXPECT_EQ(block.mid(48, 4).toHex(), QByteArray("07302015"));
    EXPECT_EQ(quint8(block[61]) & 0x40, 0x40);
    EXPECT_EQ(quint8(block[62]), 0x80) << "loop 2 class written, not present";
    EXPECT_EQ(block.mid(63, 6).toHex(), QByteArray("ab1201230042"));
    EXPECT_EQ(quint8(block[76]), 192);
    EXPECT_EQ(quint8(block[79]), 7);
    EXPECT_EQ(block.mid(101, 2).toHex(), QByteArray("1234"));
    EXPECT_EQ(block.mid(103, 2), QByteArray(2, '\0'));
    EXPECT_EQ(Panel->PropTCPIP()->Address(), link) << "the link settings stay where the technician set them";
    EXPECT_EQ(p->Password(), QStringLiteral("0123"));
    // The three passwords take two bytes each at offsets 63 to 68. The block that is returned
    // carries them, but the copy on disk has those six bytes zeroed, and the same holds for the
    // uploaded copy further down.
    QByteArray copy = block;
    copy.replace(63, 6, QByteArray(6, '\0'));
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/Panel.bin")), copy);
    EXPECT_TRUE(fFolder->OwnerOnly(QStringLiteral("Downloaded/Panel.bin")));

    QByteArray received = block;
    // Bytes 47 and 100 hold the auto silence and in-suite timer codes. Both are set here so that
    // the siOff and isssOff results prove that version 13 ignores them, not that they were zero.
    received[47] = 10;
    received[100] = 3;
    // Moves the panel away from the block before loading. The loop count must come back as one,
    // and loop 2 must keep class B although the block still carries its class A bit, because with
    // one loop it is absent.
    p->SetNumber_of_Loops(TNumLoop::nl3);
    Panel->GetPropLoop(2)->SetLoop_Class(TClassType::B);
    blocks.LoadPanelConfig(received);
    EXPECT_EQ(p->Number_of_Loops(), TNumLoop::nl1);
    EXPECT_EQ(Panel->GetPropLoop(2)->Loop_Class(), TClassType::B) << "absent loops untouched";
    EXPECT_EQ(p->Auto_Signal_Silence(), TADXAutoSignalSilence::siOff);
    EXPECT_EQ(p->In_Suite_Auto_Signal_Silence_Timer(), TADXInSuiteAutoSignalSilenceTimer::isssOff);
    EXPECT_EQ(p->Day_Start(), QStringLiteral("07:30"));
    EXPECT_EQ(p->Level_1_Password(), QStringLiteral("ab12"));
    // The annunciator password loses its leading zeros on the way in: the bytes 00 42 become 42.
    // Level 1 keeps its four hex digits, in lower case.
    EXPECT_EQ(p->Annunciator_Password(), QStringLiteral("42"));
    EXPECT_EQ(Panel->PropBanner()->Line_1(), QStringLiteral("North"));
    EXPECT_EQ(Panel->PropBanner()->Line_2(), QStringLiteral("Wing"));
    EXPECT_EQ(p->Byte_Pool(), QString());
    QByteArray uploaded = received;
    uploaded.replace(63, 6, QByteArray(6, '\0'));
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/Panel.bin")), uploaded);

    p->SetDatabase_Version(QStringLiteral("16"));
    // The password bytes are now 00 AB, which is no decimal number, so the load falls back to the
    // default annunciator password.
    received[68] = char(0xAB);
    received[62] = char(0x48);
    received[104] = char(0xC8);
    // Ten bytes short of the full 120, and still accepted. The cut lies behind byte 104, so the
    // loop bits set above are still read, and they bring up four loops with their group ranges.
    blocks.LoadPanelConfig(received.left(110));
    EXPECT_EQ(p->Auto_Signal_Silence(), TADXAutoSignalSilence::si10);
    EXPECT_EQ(p->In_Suite_Auto_Signal_Silence_Timer(), TADXInSuiteAutoSignalSilenceTimer::isss3);
    EXPECT_EQ(p->Annunciator_Password(), AnnunciatorFallbackPassword());
    EXPECT_EQ(p->Number_of_Loops(), TNumLoop::nl4);
    EXPECT_EQ(Panel->GetPropLoop(2)->Fast_Group_Range(), TLoopFastGroupRange::gr101To125);
    EXPECT_EQ(Panel->GetPropLoop(4)->Fast_Group_Range(), TLoopFastGroupRange::gr151To175);
    EXPECT_EQ(Panel->GetPropLoop(4)->Loop_Class(), TClassType::A);
}

// The dialer mode takes the first four bytes, then come account records of 36 bytes: account 1 at
// offset 4, account 2 at 40. The line settings follow at 76, the test time at 88 and the callback
// number at 97.
TEST_F(PanelBlocks, DialerBlock)
{
    TADXPanelBlocks blocks(*Panel);
    Panel->PropPanel()->SetDatabase_Version(QStringLiteral("17"));
    TPropADXDialer* dialer = Panel->PropDialer();
    dialer->SetDialer_Mode(TADXDialerMode::sdDual_Line);
    dialer->SetLine_1_Dialing(TDialType::Tone);
    dialer->SetLine_1_Cut_Duration(5);
    dialer->SetTransmission_Test_Time(QStringLiteral("07:3x"));
    dialer->SetTransmission_Test_Frequency(48);
    dialer->SetDTML_Level(TDTMLLevel::ml10);
    dialer->SetDTMT_Level(TDTMTLevel::mt0);
    TPropADXAccount* account = Panel->GetPropADXAccount(2);
    account->SetAccount_ID(QStringLiteral("12Ab"));
    // Phone numbers are packed two characters to a byte, low half first, with * as C, the comma as
    // E and F as filler. So *70,555 becomes 7C E0 55 F5 and is filled with FF up to ten bytes; an
    // empty number is ten bytes of FF.
    account->SetPrimary_Phone(QStringLiteral("*70,555"));
    account->SetSecondary_Phone(QString());
    account->SetEvent_Format(TEventFormat::rf42);
    account->SetRetry_Count(4);
    account->SetRetry_Time(5);
    account->SetSend_Restoral(TNoYes::Yes);
    account->SetAccount_Reporting(TAccountNotification::Zone);
    // An account ID that is not hex does not stop the save: it goes out as FFFF, and the load
    // further down stores it as that text.
    Panel->GetPropADXAccount(1)->SetAccount_ID(QStringLiteral("nothex"));
    Panel->PropCUDialer()->SetCallBack_Number(QStringLiteral("123"));

    const QByteArray block = blocks.SaveDACTConfig();
    ASSERT_EQ(block.size(), 135);
    EXPECT_EQ(block.left(6).toHex(), QByteArray("00000001ffff"));
    EXPECT_EQ(block.mid(40, 36).toHex().toUpper(),
              QByteArray("12AB" "7CE055F5FFFFFFFFFFFF" "FFFFFFFFFFFFFFFFFFFF" "00000001" "00000001" "05" "04" "00000001"));
    EXPECT_EQ(block.mid(76, 5).toHex(), QByteArray("0000000105"));
    EXPECT_EQ(block.mid(88, 3).toHex(), QByteArray("073002"));
    EXPECT_EQ(block.mid(97, 14).toHex().toUpper(), QByteArray("21F3FFFFFFFFFFFFFFFF0C1003CD"));
    EXPECT_EQ(block.mid(111), QByteArray(24, '\0'));
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/DACT.bin")), block);

    // The frequency is sent in units of 24: 48 went out as 2, and 264 goes out as 11.
    dialer->SetTransmission_Test_Frequency(264);
    QByteArray other = blocks.SaveDACTConfig();
    EXPECT_EQ(quint8(other[90]), 11);

    // Cleared so that the number checked after the load can only have come from the block.
    account->SetPrimary_Phone(QString());
    // Two bytes more than the 135 of the block. The surplus is kept as hex text in Byte_Pool,
    // while the uploaded copy holds just the 135.
    blocks.LoadDACTConfig(block + QByteArray::fromHex("0aff"));
    EXPECT_EQ(dialer->Transmission_Test_Frequency(), 48);
    EXPECT_EQ(dialer->Transmission_Test_Time(), QStringLiteral("07:30"));
    EXPECT_EQ(dialer->DTML_Level(), TDTMLLevel::ml10);
    EXPECT_EQ(dialer->DTMT_Level(), TDTMTLevel::mt0);
    EXPECT_EQ(dialer->Advance_Configuration(), TNoYes::Yes);
    EXPECT_EQ(dialer->Byte_Pool(), QStringLiteral("0AFF"));
    EXPECT_EQ(account->Account_ID(), QStringLiteral("12AB"));
    EXPECT_EQ(account->Primary_Phone(), QStringLiteral("*70,555"));
    EXPECT_EQ(account->Event_Format(), TEventFormat::rf42);
    EXPECT_EQ(Panel->GetPropADXAccount(1)->Account_ID(), QStringLiteral("FFFF"));
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/DACT.bin")), block);

    blocks.LoadDACTConfig(other.left(100));   // short: the levels read as zero codes
    // Byte 90 lies inside the cut and still holds 11, yet the load gives 24, not 264.
    EXPECT_EQ(dialer->Transmission_Test_Frequency(), 24);
    EXPECT_EQ(dialer->DTML_Level(), TDTMLLevel::ml7);
    EXPECT_EQ(dialer->DTMT_Level(), TDTMTLevel::mt3);
    EXPECT_EQ(dialer->Advance_Configuration(), TNoYes::No);
    EXPECT_EQ(dialer->Byte_Pool(), QString());
}

// A dialer block with a code that its field has no value for (random bytes from a panel, say)
// is refused whole, naming the field: the copy keeps what came and no value is set.
struct TDialerCode {
    const char* Name;
    int Offset;
    // Overwrites as many bytes as it holds, starting at Offset, so the block keeps its 135 bytes.
    QByteArray Bytes;
    // Text that the error message must contain.
    const char* Field;
};
// GoogleTest finds this overload by the argument's type and prints the case name; otherwise it
// would dump the struct's raw bytes.
void PrintTo(const TDialerCode& c, std::ostream* os) { *os << c.Name; }

class DialerBlockCode : public PanelBlocks, public ::testing::WithParamInterface<TDialerCode> {};

TEST_P(DialerBlockCode, WithoutAValueRefusesTheBlock)
{
    TADXPanelBlocks blocks(*Panel);
    TPropADXDialer* dialer = Panel->PropDialer();
    // The panel holds 5 and the block 9. Byte 80 comes before several of the bad codes, so a load
    // that stored values as it read them would leave 9 behind.
    dialer->SetLine_1_Cut_Duration(5);
    QByteArray block = blocks.SaveDACTConfig();
    block[80] = char(9); // Line_1_Cut_Duration, a value the block could set
    block.replace(GetParam().Offset, GetParam().Bytes.size(), GetParam().Bytes);
    try {
        blocks.LoadDACTConfig(block);
        FAIL() << "the block was taken";
    } catch (const EBlockError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(GetParam().Field))) << e.what();
    }
    EXPECT_EQ(dialer->Line_1_Cut_Duration(), 5);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/DACT.bin")), block);
}

// Each code is one step past what the field takes, or no valid time at all, like hour 2a. Offset
// 40 + 32 is the last field of account 2's record. The last case replaces the whole block and
// expects the field at offset 0 to be named.
INSTANTIATE_TEST_SUITE_P(
    Codes, DialerBlockCode,
    ::testing::Values(TDialerCode{"DialerMode", 0, QByteArray::fromHex("00000004"), "Dialer Mode"},
                      TDialerCode{"Account2Reporting", 40 + 32, QByteArray::fromHex("00000003"), "Account Reporting"},
                      TDialerCode{"Line2Dialing", 81, QByteArray::fromHex("00000002"), "Line 2 Dialing"},
                      TDialerCode{"RingType", 92, QByteArray::fromHex("00000002"), "Ring Type"},
                      TDialerCode{"CallBackEnable", 96, QByteArray::fromHex("02"), "CallBack Enable"},
                      TDialerCode{"TestTimeOfNoHour", 88, QByteArray::fromHex("2a00"), "Transmission Test Time"},
                      TDialerCode{"RandomBytes", 0, RandomBytes(135), "Dialer Mode"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The size check stands apart from the loading: LoadDACTConfig itself takes a short block, as the
// dialer test shows with 100 bytes, so completeness has to be asked for through RequireWholeBlock.
TEST(PanelBlockSize, AnIncompleteBlockIsRefusedNamingItsSize)
{
    EXPECT_NO_THROW(RequireWholeBlock(QByteArray(135, '\0'), 135, DACTBlockName));
    try {
        RequireWholeBlock(QByteArray(100, '\0'), 135, DACTBlockName);
        FAIL() << "an incomplete block was taken";
    } catch (const EBlockError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("The panel's DACT block is incomplete: 100 of its 135 bytes came."));
    }
}

TEST_F(PanelBlocks, OffPremiseBlock)
{
    TADXPanelBlocks blocks(*Panel);
    // Only the low byte fits: 0x1234 goes out as 34. The byte pool set next leaves no trace in the
    // 108 bytes.
    Panel->PropOffPremiseDefaults()->SetSwinger_Shut_Down(0x1234);
    Panel->PropOffPremiseDefaults()->SetByte_Pool(QStringLiteral("0A0B"));
    const QByteArray block = blocks.SaveOPConfig();
    EXPECT_EQ(block, QByteArray(1, char(0x34)) + QByteArray(107, '\0'));
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/OP.bin")), block);
    EXPECT_TRUE(fFolder->OwnerOnly(QStringLiteral("Downloaded/OP.bin")));

    blocks.LoadOPConfig(QByteArray::fromHex("09"));   // short: read as zero-filled
    EXPECT_EQ(Panel->PropOffPremiseDefaults()->Swinger_Shut_Down(), 9);
    EXPECT_EQ(Panel->PropOffPremiseDefaults()->Byte_Pool(), QString());
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/Op.bin")), QByteArray::fromHex("09") + QByteArray(107, '\0'));

    // G is no hex digit. The pool is converted on save even though its bytes do not show in the
    // block, so a bad pool makes the save throw.
    Panel->PropOffPremiseDefaults()->SetByte_Pool(QStringLiteral("0G"));
    EXPECT_THROW(blocks.SaveOPConfig(), EConvertError);
}

// Numbers are four bytes, high byte first: six of them, then the address as text in a 40-byte
// field at offset 24, then port, restoration and reporting from offset 64. The index 2 picks the
// dialer, the account and the file name alike.
TEST_F(PanelBlocks, IPReceiverBlock)
{
    TADXPanelBlocks blocks(*Panel);
    TPropADXIPDialer* dialer = Panel->GetPropADXIPDialers(2);
    TPropADXIPAccount* account = Panel->GetPropADXIPAccounts(2);
    dialer->SetReceiver_Type(TReceiverType::Inactive);
    dialer->SetHello_Time(20);
    dialer->SetTime_Out(60);
    dialer->SetReceiver_Number(12);
    dialer->SetLine_Number(3);
    account->SetAccount_ID(QStringLiteral("12ab"));
    account->SetIP1(10);
    account->SetIP2(0);
    account->SetIP3(0);
    account->SetIP4(7);
    account->SetTCP_IP_Port(9000);
    account->SetAccount_Restoration(TNoYes::Yes);
    account->SetAccount_Reporting(TAccountNotification::Event);
    const QByteArray block = blocks.SaveOHConfig(2);
    QByteArray expected(92, '\0');
    expected.replace(0, 24, QByteArray::fromHex("00000001 00000014 0000003C 0000000C 00000003 000012AB"));
    expected.replace(24, 8, QByteArray("10.0.0.7"));
    expected.replace(64, 12, QByteArray::fromHex("00002328 00000001 00000002"));
    EXPECT_EQ(block, expected);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/OH2.bin")), block);

    // Out-of-range fields keep the previous values; the reader notes each code it ignored.
    QByteArray changed = block;
    changed.replace(0, 4, QByteArray::fromHex("00000007"));    // Receiver_Type 7
    changed.replace(8, 4, QByteArray::fromHex("0000001E"));    // Time_Out 30
    changed.replace(64, 4, QByteArray::fromHex("00000401"));   // port 1025
    // 300 does not fit an address part, so the fourth part keeps its 7 while the first three are
    // taken. Unlike the codes above, this leaves no entry in IgnoredValues.
    changed.replace(24, 40, QByteArray("192.168.1.300").leftJustified(40, '\0'));
    blocks.LoadOHConfig(changed, 2);
    EXPECT_EQ(dialer->Receiver_Type(), TReceiverType::Inactive);
    EXPECT_EQ(dialer->Time_Out(), 60);
    EXPECT_EQ(account->TCP_IP_Port(), 9000);
    EXPECT_EQ(blocks.IgnoredValues(), QStringList({QStringLiteral("The panel's OH receiver block 2 gives Receiver Type the code 7."),
                                                   QStringLiteral("The panel's OH receiver block 2 gives Time Out the code 30."),
                                                   QStringLiteral("The panel's OH receiver block 2 gives TCP IP Port the code 1025.")}));
    EXPECT_EQ(account->IP1(), 192);
    EXPECT_EQ(account->IP3(), 1);
    EXPECT_EQ(account->IP4(), 7);
    EXPECT_EQ(account->Account_ID(), QStringLiteral("12ab"));
    // One above the refused 1025, and accepted. It also shows that the port is still read
    // correctly behind an address field without a terminator.
    changed.replace(64, 4, QByteArray::fromHex("00000402"));
    changed.replace(24, 40, QByteArray(40, 'x'));   // no zero byte: stays inside its field
    blocks.LoadOHConfig(changed, 2);
    EXPECT_EQ(account->TCP_IP_Port(), 1026);
    // Text that is no number at all gives 0, where the too large 300 kept the old part.
    EXPECT_EQ(account->IP1(), 0);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/OH2.bin")), changed);

    // Here an ID that is not hex makes the save throw, where the dialer block sends FFFF instead.
    account->SetAccount_ID(QStringLiteral("xyz"));
    EXPECT_THROW(blocks.SaveOHConfig(2), EConvertError);
}

// GetUserKey and both block calls take an index that is one below the key's number: index 1 is key
// 2, as the uploaded file name and the ignored-value message show.
TEST_F(PanelBlocks, UserKeyBlock)
{
    TADXPanelBlocks blocks(*Panel);
    TPropUserKey* key = Panel->GetUserKey(1);
    ASSERT_NE(key, nullptr);
    key->SetUser_Key_Function(TUserKeyFunction::ufUnlatch);
    key->SetCorrelation_Groups(QStringLiteral("1"));
    key->SetCorrelation_Devices(QStringLiteral("100"));
    const QByteArray block = blocks.SaveUserKeyConfig(1);
    QByteArray expected(92, '\0');
    expected[0] = char(key->UserKeyNumber);
    expected[1] = 3;
    // Groups and devices are bit maps with the highest bit first. Group 1 is the top bit of byte
    // 2, and device 100 the top bit of byte 28.
    expected[2] = char(0x80);
    expected[28] = char(0x80);
    EXPECT_EQ(block, expected);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/UserKey_%1.bin").arg(key->UserKeyNumber)), block);

    // Group and function are changed first, so that the load has to put them back.
    key->SetCorrelation_Groups(QStringLiteral("0"));
    key->SetUser_Key_Function(TUserKeyFunction::ufNone);
    blocks.LoadUserKeyConfig(1, block);
    EXPECT_EQ(key->User_Key_Function(), TUserKeyFunction::ufUnlatch);
    EXPECT_EQ(key->Correlation_Groups(), QStringLiteral("1"));
    EXPECT_EQ(key->Correlation_Devices(), QStringLiteral("100"));
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/UserKey_2.bin")), block);

    QByteArray bad = block;
    // The load does not throw on an unknown function code; it goes on and leaves the stored
    // function alone.
    bad[1] = 9;
    blocks.LoadUserKeyConfig(1, bad);
    EXPECT_EQ(key->User_Key_Function(), TUserKeyFunction::ufUnlatch) << "a value outside the enumeration is not stored";
    EXPECT_EQ(blocks.IgnoredValues(), QStringList{QStringLiteral("The panel's user key block 2 gives User Key Function the code 9.")});
}

} // namespace
} // namespace zel::test
