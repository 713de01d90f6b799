// The off-premise, IP receiver and user key blocks of an addressable panel, both ways.

#include "core/CommonRoutines.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropUserKey.h"
#include "panels/ADXPanelBlocks.h"
#include "panels/ADXPanelFixture.h"
#include "panels/ExchangeCopy.h"
#include "panels/ProgramFolderSandbox.h"

#include <gtest/gtest.h>

namespace zel::test {
namespace {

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
        fFolder.reset();
        Panel.reset();
        ADXPanelFiles::TearDown();
    }
    std::unique_ptr<TADXPanel> Panel;
    std::unique_ptr<ProgramFolderSandbox> fFolder;
};

TEST_F(PanelBlocks, OffPremiseBlock)
{
    TADXPanelBlocks blocks(*Panel);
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

    Panel->PropOffPremiseDefaults()->SetByte_Pool(QStringLiteral("0G"));
    EXPECT_THROW(blocks.SaveOPConfig(), EConvertError);
}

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

    // Out-of-range fields keep the previous values.
    QByteArray changed = block;
    changed.replace(8, 4, QByteArray::fromHex("0000001E"));    // Time_Out 30
    changed.replace(64, 4, QByteArray::fromHex("00000401"));   // port 1025
    changed.replace(24, 40, QByteArray("192.168.1.300").leftJustified(40, '\0'));
    blocks.LoadOHConfig(changed, 2);
    EXPECT_EQ(dialer->Time_Out(), 60);
    EXPECT_EQ(account->TCP_IP_Port(), 9000);
    EXPECT_EQ(account->IP1(), 192);
    EXPECT_EQ(account->IP3(), 1);
    EXPECT_EQ(account->IP4(), 7);
    EXPECT_EQ(account->Account_ID(), QStringLiteral("12ab"));
    changed.replace(64, 4, QByteArray::fromHex("00000402"));
    changed.replace(24, 40, QByteArray(40, 'x'));   // no zero byte: stays inside its field
    blocks.LoadOHConfig(changed, 2);
    EXPECT_EQ(account->TCP_IP_Port(), 1026);
    EXPECT_EQ(account->IP1(), 0);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/OH2.bin")), changed);

    account->SetAccount_ID(QStringLiteral("xyz"));
    EXPECT_THROW(blocks.SaveOHConfig(2), EConvertError);
}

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
    expected[2] = char(0x80);
    expected[28] = char(0x80);
    EXPECT_EQ(block, expected);
    EXPECT_EQ(fFolder->Read(QStringLiteral("Downloaded/UserKey_%1.bin").arg(key->UserKeyNumber)), block);

    key->SetCorrelation_Groups(QStringLiteral("0"));
    key->SetUser_Key_Function(TUserKeyFunction::ufNone);
    blocks.LoadUserKeyConfig(1, block);
    EXPECT_EQ(key->User_Key_Function(), TUserKeyFunction::ufUnlatch);
    EXPECT_EQ(key->Correlation_Groups(), QStringLiteral("1"));
    EXPECT_EQ(key->Correlation_Devices(), QStringLiteral("100"));
    EXPECT_EQ(fFolder->Read(QStringLiteral("Uploaded/UserKey_2.bin")), block);

    QByteArray bad = block;
    bad[1] = 9;
    blocks.LoadUserKeyConfig(1, bad);
    EXPECT_EQ(key->User_Key_Function(), TUserKeyFunction::ufUnlatch) << "a value outside the enumeration is not stored";
}

} // namespace
} // namespace zel::test
