// The link's checks of the connected panel: model and brand against the project panel and the
// program's channel (with the migration offer), the database version, and the password of the
// log-on request taken from the panel.

#include "tests/comm/LinkFixture.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "panels/ADXPanelFixture.h"

#include <gtest/gtest.h>

using namespace zel;
using namespace zel::test;

namespace {

// Runs the link's checks on a fixture that records com errors, questions, boxes and main window
// calls, then compares those records with the expected ones. A table row describes one connection:
// the project panel's model, the current channel, the letter and brand number of the connected
// panel, and the user's authority and answer. The parameterised test builds a panel and a link
// from the row and makes one VerifyCurrentPanelType call. The version and password tests use no
// table and build their own link.
struct PanelTypeRow {
    const char* Name;
    TChannel Channel;
    TPanelType Model;
    // Letter and Brand together name the connected panel: in the expected texts 'g' with 1 is
    // WydC, with 2 KvrC and with 3 QorC.
    char Letter;
    int Brand;
    TAuthority Authority;
    bool AnswerYes;
    TConnectionType Connection;
    bool Result;
    QStringList Events;  // com errors in order
    QString Asked;       // the question, empty when none
    QStringList Shown;   // boxes
    QStringList Calls;   // main window calls
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct.
void PrintTo(const PanelTypeRow& row, std::ostream* os) { *os << row.Name; }

// The three mismatch texts open the migration question; the KvrB and QorB ones also stand alone as
// the box when the offer is declined or not made.
const QString MismatchKvrB = QStringLiteral("Panel Type Mismatch: Expecting \"KvrB\" panel but connected to \"KvrC\" panel.");
const QString MismatchWydB = QStringLiteral("Panel Type Mismatch: Expecting \"WydB\" panel but connected to \"WydC\" panel.");
const QString MismatchQorB = QStringLiteral("Panel Type Mismatch: Expecting \"QorB\" panel but connected to \"QorC\" panel.");
const QString Rs232 = QStringLiteral("Please set \"RS232 CU Enable\" option again after migration.");
const QStringList Migrated = {QStringLiteral("PanelMigration(1)")};

class PanelTypeCheck : public ADXPanelFiles, public ::testing::WithParamInterface<PanelTypeRow> {
protected:
    void TearDown() override
    {
        // The test body sets the channel for the whole program, so it is put back here, which runs
        // after a failed case too.
        SetCurrentChannel(TChannel::Pelk);
        ADXPanelFiles::TearDown();
    }
};

TEST_P(PanelTypeCheck, ResultBoxesAndReports)
{
    const PanelTypeRow& row = GetParam();
    SetCurrentChannel(row.Channel);
    auto panel = OpenInitialized(row.Model, NewPanelFile(QStringLiteral("P1"), row.Model));
    panel->PropPanel()->SetConnection_Type(row.Connection);
    // Declared after the panel so that it is destroyed first: the link is given a raw pointer to
    // the panel.
    LinkFixture f;
    f.Link->SetADXPanel(panel.get());
    f.Dialogs.Authority = row.Authority;
    f.Dialogs.Answer = row.AnswerYes;

    // An accepted migration still returns false: those rows expect etNone as the com error and
    // PanelMigration(1) as the call.
    EXPECT_EQ(f.Link->VerifyCurrentPanelType(quint8(row.Letter), quint8(row.Brand)), row.Result);
    QStringList comErrors;
    for (const TComErrorType e : f.ComErrors)
        comErrors << ComErrorName(e);
    EXPECT_EQ(comErrors, row.Events);
    // A row without a question needs an empty list here; a list holding one empty string would not
    // be equal to it.
    EXPECT_EQ(f.Dialogs.Asked, row.Asked.isEmpty() ? QStringList() : QStringList{row.Asked});
    EXPECT_EQ(f.Dialogs.Shown, row.Shown);
    EXPECT_EQ(f.Host.Calls, row.Calls);
}

// In these rows an offer takes an Administrator and a step from a B model to the C model of the
// same brand; SarnB gets none. Letter and brand are judged apart: KvrB against 'g' and 1 fails on
// both, brand first, while WydA against 'd' and 2 fails on brand alone. QorC on the Wyd channel
// fails on brand although its own letter and number fit, because the channel counts too.
INSTANTIATE_TEST_SUITE_P(
    BrandClassModel, PanelTypeCheck,
    ::testing::Values(
        PanelTypeRow{"KvrAMatches", TChannel::ADX_KVR, TPanelType::KvrA, 'd', 2, TAuthority::Administrator, true,
                     TConnectionType::ctTcpIp, true, {}, {}, {}, {}},
        PanelTypeRow{"SarnBMatchesClassE", TChannel::ADX_Sarn, TPanelType::SarnB, 'e', 3, TAuthority::Visitor, true,
                     TConnectionType::ctTcpIp, true, {}, {}, {}, {}},
        PanelTypeRow{"WydCMatches", TChannel::ADX_Wyd, TPanelType::WydC, 'g', 1, TAuthority::Editor, true,
                     TConnectionType::ctTcpIp, true, {}, {}, {}, {}},
        PanelTypeRow{"KvrBToKvrCAcceptedOverSerial", TChannel::ADX_KVR, TPanelType::KvrB, 'g', 2,
                     TAuthority::Administrator, true, TConnectionType::ctComPort, false, {"etNone"},
                     MismatchKvrB + " Do you wish to migrate from KvrB To KvrC?", {Rs232}, Migrated},
        PanelTypeRow{"WydBToWydCAcceptedOverTcpIp", TChannel::ADX_Wyd, TPanelType::WydB, 'g', 1,
                     TAuthority::Administrator, true, TConnectionType::ctTcpIp, false, {"etNone"},
                     MismatchWydB + " Do you wish to migrate from WydB To WydC?", {}, Migrated},
        PanelTypeRow{"QorBToQorCAccepted", TChannel::ADX_Qor, TPanelType::QorB, 'g', 3, TAuthority::Administrator,
                     true, TConnectionType::ctModem, false, {"etNone"},
                     MismatchQorB + " Do you wish to migrate from QorB To QorC?", {}, Migrated},
        PanelTypeRow{"KvrBToKvrCDeclined", TChannel::ADX_KVR, TPanelType::KvrB, 'g', 2, TAuthority::Administrator,
                     false, TConnectionType::ctTcpIp, false, {"etWrongPanelType"},
                     MismatchKvrB + " Do you wish to migrate from KvrB To KvrC?", {MismatchKvrB}, {}},
        PanelTypeRow{"KvrBToKvrCNotOfferedToAnOwner", TChannel::ADX_KVR, TPanelType::KvrB, 'g', 2, TAuthority::Owner,
                     true, TConnectionType::ctTcpIp, false, {"etWrongPanelType"}, {}, {MismatchKvrB}, {}},
        PanelTypeRow{"QorBToQorCNotOfferedToAnOperator", TChannel::ADX_Qor, TPanelType::QorB, 'g', 3,
                     TAuthority::auOperator, true, TConnectionType::ctTcpIp, false, {"etWrongPanelType"}, {},
                     {MismatchQorB}, {}},
        PanelTypeRow{"SarnBNeverOffered", TChannel::ADX_Sarn, TPanelType::SarnB, 'g', 3, TAuthority::Administrator,
                     true, TConnectionType::ctTcpIp, false, {"etWrongPanelType"}, {},
                     {"Panel Type Mismatch: Expecting \"SarnB\" panel but connected to \"QorC\" panel."}, {}},
        PanelTypeRow{"KvrBLargePanelOfAnotherBrand", TChannel::ADX_KVR, TPanelType::KvrB, 'g', 1,
                     TAuthority::Administrator, true, TConnectionType::ctTcpIp, false,
                     {"etWrongPanelBrand", "etWrongPanelType"}, {},
                     {"Panel Type Mismatch: Expecting \"KvrB\" panel but connected to \"WydC\" panel."}, {}},
        PanelTypeRow{"WydAOnlyBrandDiffers", TChannel::ADX_Wyd, TPanelType::WydA, 'd', 2, TAuthority::Administrator,
                     true, TConnectionType::ctTcpIp, false, {"etWrongPanelBrand"}, {},
                     {"Panel Type Mismatch: Expecting \"WydA\" panel but connected to \"KvrA\" panel."}, {}},
        PanelTypeRow{"KvrAUnknownClass", TChannel::ADX_KVR, TPanelType::KvrA, 'x', 2, TAuthority::Administrator, true,
                     TConnectionType::ctTcpIp, false, {"etWrongPanelType"}, {},
                     {"Panel Type Mismatch: Expecting \"KvrA\" panel but connected to \"Invalid Panel Type\" panel."},
                     {}},
        PanelTypeRow{"QorCOnTheWydChannel", TChannel::ADX_Wyd, TPanelType::QorC, 'g', 3, TAuthority::Administrator,
                     true, TConnectionType::ctTcpIp, false, {"etWrongPanelBrand"}, {},
                     {"Panel Type Mismatch: Expecting \"QorC\" panel but connected to \"QorC\" panel."}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ADXPanelCheck, DatabaseVersion13IsRefusedWithItsBox)
{
    LinkFixture f;
    EXPECT_TRUE(f.Link->VerifyFirmwareVersion(14, QStringLiteral("1.4.0")));
    EXPECT_TRUE(f.Link->VerifyFirmwareVersion(18, QStringLiteral("1.8.0")));
    // Checked before the refusal, so that the box compared below can only come from version 13.
    EXPECT_TRUE(f.Dialogs.Shown.isEmpty());
    EXPECT_FALSE(f.Link->VerifyFirmwareVersion(13, QStringLiteral("1.3.2")));
    EXPECT_EQ(f.Dialogs.Shown,
              QStringList({"This Version of CU is not compatible with 1.3.2 firmware version. Please check the release "
                           "notes and CU help for compatible firmware versions."}));
    EXPECT_EQ(f.Events, QStringList({"etWrongPanelFWVersion"}));
}

class ADXLogOnPassword : public ADXPanelFiles {};

// The password 1234 is filled up to 12340000 and packed two digits to a byte, the first digit in
// the low half: 12 becomes 21, 34 becomes 43, and 00 00 follow as the end of the packet.
TEST_F(ADXLogOnPassword, FourDigitsGoOutAsEightWithZeros)
{
    auto panel = OpenInitialized(TPanelType::KvrA, NewPanelFile(QStringLiteral("P1"), TPanelType::KvrA));
    panel->PropPanel()->SetPassword(QStringLiteral("1234"));
    LinkFixture f;
    f.Link->SetADXPanel(panel.get());
    f.Link->InitiateSession();
    // ASSERT stops the test here, since indexing an empty request list below would be undefined.
    ASSERT_EQ(f.Panel->Requests.size(), 1u);
    EXPECT_EQ(f.Panel->Requests[0].toHex(' '), QByteArray("00 08 01 86 21 43 00 00"));
}

} // namespace
