// The conventional panel image (plain and Vox), the remote-module bytes, the status record and
// the history page, against the panel objects of every model.

#include "panels/ConvPanelFixture.h"

#include "FolderBlocks.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "comm/conventional/ConvLinkErrors.h"
#include "comm/conventional/ConvHistoryPage.h"
#include "comm/conventional/ConvPanelImage.h"
#include "comm/conventional/ConvStatusRecord.h"
#include "core/ProgramValues.h"
#include "core/PropIDCZone.h"
#include "core/PropNACZone.h"
#include "core/PropPanel.h"
#include "core/PropRemoteModule.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "schemas/EventHistoriesDocument.h"
#include "schemas/Status.h"

namespace zel {
// Panel types print by name in the test names and failures.
inline void PrintTo(TPanelType type, std::ostream* os) { *os << EnumToStr(type).toStdString(); }
} // namespace zel

using namespace zel;
using namespace zel::test;

namespace {

// Two digits make one byte, so "0C1F" gives the bytes 0x0C and 0x1F.
QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// Gives every image field of the panel a value other than its template default.
void VaryPlain(TConvPanel& panel)
{
    TPropPanel* p = panel.PropPanel();
    p->SetAuto_Signal_Silence(TAutoSignalSilence::as20Minutes);
    p->SetAux_Power_Reset(TNoYes::Yes);
    p->SetReset_Inhibit(TResetInhibit::ss1Minute);
    for (int n = 1; n <= panel.NumIDCZones(); ++n) {
        TPropIDCZone* z = panel.GetPropIDCZone(n);
        // Neighbouring zones get different types, so a zone written to its neighbour's place would
        // change the image.
        z->SetZone_Type(static_cast<TZoneType>(n % 8));
        z->SetNAC_Zone_1(n % 2 ? TNoYes::Yes : TNoYes::No);
        // The four NAC flags follow different patterns so that mixed-up bits show: zone 1 has NACs
        // 1 and 3, zone 2 has NACs 3 and 4, zone 3 has NACs 1, 2 and 3.
        z->SetNAC_Zone_2(n % 3 ? TNoYes::No : TNoYes::Yes);
        z->SetNAC_Zone_3(TNoYes::Yes);
        z->SetNAC_Zone_4(n % 2 ? TNoYes::No : TNoYes::Yes);
        z->SetIDC_Class(n % 2 ? TClassType::A : TClassType::B);
    }
    for (int m = 1; m <= panel.NumNACZones(); ++m) {
        auto* nac = panel.PropNACZoneAs<TPropNACZone>(m);
        nac->SetOutput_Type(static_cast<TOutputType>(m % 3));
        nac->SetNAC_Class(m % 2 ? TClassType::A : TClassType::B);
        nac->SetSilenceable(m % 2 ? TNoYes::No : TNoYes::Yes);
    }
}

// The Vox counterpart of VaryPlain. The numbers must stay within what the image can hold, or the
// encode refuses the panel: 9 of at most 15 for the AC delay, 25 of at most 31 for the NAC
// silence, and coders from 0 to 15.
void VaryVox(TVoxPanel& panel)
{
    TPropVoxPanel* p = panel.PropPanel();
    p->SetAC_Fail_Delay(9);
    p->SetPanel_Operating_Mode(TPanelOperatingMode::Sprinkler_Supervisory);
    p->SetEnable_Passcode(TNoYes::No);
    p->SetAuto_NAC_Silence(25);
    p->SetRRM_Mode(TRRMCommonMode::Matrix);
    p->SetReset_Inhibit(TResetInhibit::ss1Minute);
    p->SetWaterFlow_Delay(TppWaterFlowDelay::wd150);
    p->SetDisable_Lockout(TDisableLockOut::loRemote_Disconnect);
    for (int n = 1; n <= panel.NumIDCZones(); ++n) {
        TPropVoxIDCZone* z = panel.GetPropIDCZone(n);
        // Zone 1 gets type 2 and zone 2 gets type 3. The test of codes without a value expects
        // exactly these to be kept, so a change here must be made there too.
        z->SetZone_Type(static_cast<TVoxZoneType>((n + 1) % 10));
        z->SetMatrix_RRM_Relay(n % 6);
        z->SetCoder1(n);
        z->SetCoder2(15 - n);
        z->SetCoder3(n % 4);
        z->SetCoder4(15);
        z->SetNAC_Zone_1(TNoYes::Yes);
        z->SetNAC_Zone_2(n % 2 ? TNoYes::Yes : TNoYes::No);
        z->SetIDC_Class(n % 2 ? TClassType::B : TClassType::A);
        z->SetNon_Latching(n % 3 ? TNoYes::No : TNoYes::Yes);
        z->SetService_Detector_Enable(TNoYes::Yes);
    }
    for (int m = 1; m <= panel.NumNACZones(); ++m) {
        auto* nac = panel.PropNACZoneAs<TPropVoxNACZone>(m);
        // NAC 1 gets class 1 and output type 1, which the same test reads back as ppA and
        // ppTemporal.
        nac->SetNAC_Class(static_cast<TVoxClassType>(m % 3));
        nac->SetOutput_Type(static_cast<TVoxOutputType>(m % 4));
        nac->SetSilenceable(m % 2 ? TNoYes::Yes : TNoYes::No);
    }
}

// Common base of the image, status and history page tests, which all need a panel opened from a
// fresh file.
class ConvImage : public ConvPanelFiles {
protected:
    // Creates the panel file under the given name and opens it as the base type shared by plain
    // and Vox panels. A test that needs the properties of one family casts down according to the
    // type it asked for.
    std::unique_ptr<TConvFamilyPanel> OpenNew(TPanelType type, const char* name)
    {
        return Open<TConvFamilyPanel>(type, NewPanelFile(QLatin1String(name), type));
    }
};

// ---- round trips through the panel objects of every model ----

class ConvImageRoundTrip : public ConvImage, public ::testing::WithParamInterface<TPanelType> {};

// Encodes a varied panel, decodes the image into a second panel of the same model and encodes that
// one again. Comparing the images byte for byte covers the fields of both families without listing
// their properties.
TEST_P(ConvImageRoundTrip, ImageReadBackRestoresEveryField)
{
    const TPanelType type = GetParam();
    auto source = OpenNew(type, "Source");
    // The family is found from the object, not from the type value; the static casts below and the
    // expected image size rely on it.
    const bool vox = dynamic_cast<TVoxPanel*>(source.get()) != nullptr;
    if (vox)
        VaryVox(static_cast<TVoxPanel&>(*source));
    else
        VaryPlain(static_cast<TConvPanel&>(*source));
    QByteArray image;
    QStringList lines;
    ASSERT_TRUE(EncodeConvPanelImage(*source, image, lines)) << lines.join('\n').toStdString();
    ASSERT_EQ(image.size(), vox ? ConvVoxImageSize : ConvPlainImageSize);

    auto target = OpenNew(type, "Target");
    QByteArray before;
    ASSERT_TRUE(EncodeConvPanelImage(*target, before, lines));
    // If the target already matched the source, equal images at the end would prove nothing about
    // the decode.
    EXPECT_NE(before, image) << "the varied panel differs from the template";
    // A reply carries two remote-module bytes after the image, here A5 and C3, so the decode is
    // given the image plus two bytes.
    ASSERT_TRUE(DecodeConvPanelImage(*target, image + Hex("A5C3"), lines));
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
    QByteArray after;
    ASSERT_TRUE(EncodeConvPanelImage(*target, after, lines));
    EXPECT_EQ(after, image);

    // The decoded values reached the panel file.
    ASSERT_TRUE(target->SavePanel());
    // Opened again from disk, so the values compared next come from the saved file and not from
    // the object that was decoded into.
    auto reopened = Open<TConvFamilyPanel>(type, Files().GetPanelFileName(QStringLiteral("Target")));
    QByteArray saved;
    ASSERT_TRUE(EncodeConvPanelImage(*reopened, saved, lines));
    EXPECT_EQ(saved, image);

    TPropRemoteModule* r = reopened->PropRemoteModule();
    // A5: RSI_A, RZI1_A, RZI1_B, RZI2_B... C3: RRM1_A, RRM2_A, RRM4_B and (plain: no RRM3) RRM3_B on Vox.
    EXPECT_EQ(r->RSI_A(), TRemoteModule::Present);
    EXPECT_EQ(r->RSI_B(), TRemoteModule::Not_Present);
    EXPECT_EQ(r->RZI1_A(), TRemoteModule::Present);
    EXPECT_EQ(r->RZI2_A(), TRemoteModule::Not_Present);
    EXPECT_EQ(r->RZI1_B(), TRemoteModule::Present);
    EXPECT_EQ(r->RZI2_B(), TRemoteModule::Not_Present);
    EXPECT_EQ(r->RRM1_A(), TRemoteModule::Present);
    EXPECT_EQ(r->RRM2_A(), TRemoteModule::Present);
    EXPECT_EQ(r->RRM4_A(), TRemoteModule::Not_Present);
    EXPECT_EQ(r->RRM4_B(), TRemoteModule::Present);
    // C3 is 1100 0011, so bit 6 is set for both families. A plain panel must leave RRM3_B Unknown,
    // which differs from Not_Present: the bit is not read as a module at all.
    EXPECT_EQ(r->RRM3_B(), vox ? TRemoteModule::Present : TRemoteModule::Unknown) << "bit 6 is reserved on plain panels";
}

// Three plain and three Vox models. The last argument puts the model into the test name, which
// googletest requires to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Models, ConvImageRoundTrip,
                         ::testing::Values(TPanelType::TorA, TPanelType::TorB, TPanelType::TorC, TPanelType::VoxA,
                                           TPanelType::VoxB, TPanelType::VoxC),
                         [](const ::testing::TestParamInfo<TPanelType>& info) {
                             return EnumToStr(info.param).toStdString();
                         });

// ---- the plain image ----

TEST_F(ConvImage, ThreeZonePanelSendsUnusedZonesAndNACsAsZeros)
{
    auto panel = OpenNew(TPanelType::TorA, "A");
    VaryPlain(static_cast<TConvPanel&>(*panel));
    QByteArray image;
    QStringList lines;
    ASSERT_TRUE(EncodeConvPanelImage(*panel, image, lines));
    // Zone n takes bytes 2n-1 and 2n, so zones 4 to 15 fill bytes 7 to 30, which makes 24 bytes.
    // NAC m follows at byte 30+m, so NACs 3 and 4 are bytes 33 and 34.
    EXPECT_EQ(image.mid(7, 24), QByteArray(24, '\0')) << "zone pairs 4-15";
    EXPECT_EQ(image.mid(33, 2), QByteArray(2, '\0')) << "NACs 3-4";
    EXPECT_EQ(quint8(image[0]), 0x07);
    // VaryPlain switches NAC_Zone_3 on for every zone, so the encoder has to leave the bit out
    // itself on this model.
    EXPECT_EQ(quint8(image[2]) & 0x0C, 0) << "NAC 3 and 4 bits only on 10-zone models";

    // Decoding ignores them.
    QByteArray noisy = image;
    // The slots of zones the model does not have are filled with FF. That no line is reported
    // shows that their codes are not even checked.
    noisy.replace(7, 24, QByteArray(24, char(0xFF)));
    ASSERT_TRUE(DecodeConvPanelImage(*panel, noisy + Hex("0000"), lines));
    EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
}

TEST_F(ConvImage, PlainZoneCodesAndOutputBitsDecode)
{
    auto panel = OpenNew(TPanelType::TorB, "B");
    auto& conv = static_cast<TConvPanel&>(*panel);
    QByteArray image(ConvPlainImageSize, '\0');
    // The type code is in the first byte of each zone pair, so bytes 1, 3, 5, 7 and 9 belong to
    // zones 1 to 5. Zones 4 and 5 get a code that is accepted, which leaves zone 3 as the only one
    // to report.
    image[1] = char(0x40);
    image[3] = char(0x80);
    image[5] = char(0x03);
    image[7] = char(0x01);
    image[9] = char(0x01);
    image[31] = char(0x03); // bits 0 and 1: the highest wins
    image[32] = char(0x00); // no output bit: the type stays
    // Zone 3 and NAC 2 start with values of their own, so that keeping the property can be told
    // from writing some default.
    conv.GetPropIDCZone(3)->SetZone_Type(TZoneType::WaterFlow_Retard);
    panel->PropNACZoneAs<TPropNACZone>(2)->SetOutput_Type(TOutputType::Pallow_with_Horn_Silence);
    QStringList lines;
    ASSERT_TRUE(DecodeConvPanelImage(*panel, image + Hex("0000"), lines));
    EXPECT_EQ(conv.GetPropIDCZone(1)->Zone_Type(), TZoneType::Supervisory_Latching);
    EXPECT_EQ(conv.GetPropIDCZone(2)->Zone_Type(), TZoneType::Monitor_nonLatching);
    EXPECT_EQ(conv.GetPropIDCZone(3)->Zone_Type(), TZoneType::WaterFlow_Retard) << "code 3 is no zone type";
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("IDC_Zone_3 Zone_Type: unknown code 3"))) << lines[0].toStdString();
    EXPECT_EQ(panel->PropNACZoneAs<TPropNACZone>(1)->Output_Type(), TOutputType::Temporal);
    EXPECT_EQ(panel->PropNACZoneAs<TPropNACZone>(2)->Output_Type(), TOutputType::Pallow_with_Horn_Silence);
}

// A reply that is too short must be refused before anything is written, for otherwise the panel
// would be left half old and half new. The FF filling would show in the second encode if part of
// it had been taken.
TEST_F(ConvImage, ShortRepliesChangeNothing)
{
    for (TPanelType type : {TPanelType::TorC, TPanelType::VoxC}) {
        auto panel = OpenNew(type, "S");
        QByteArray image;
        QStringList lines;
        ASSERT_TRUE(EncodeConvPanelImage(*panel, image, lines));
        const int size = ConvPanelImageSize(*panel);
        // A full reply is the image plus two module bytes, so size + 1 is short by exactly one
        // byte.
        EXPECT_FALSE(DecodeConvPanelImage(*panel, QByteArray(size + 1, char(0xFF)), lines));
        EXPECT_EQ(lines.size(), 1);
        // The module bytes come as a pair; a single one is refused and leaves the modules Unknown.
        EXPECT_FALSE(DecodeConvRemoteModules(*panel, Hex("FF"), lines));
        QByteArray after;
        ASSERT_TRUE(EncodeConvPanelImage(*panel, after, lines));
        EXPECT_EQ(after, image);
        EXPECT_EQ(panel->PropRemoteModule()->RSI_A(), TRemoteModule::Unknown);
    }
}

TEST_F(ConvImage, WriteEchoMustMatchTheImage)
{
    auto panel = OpenNew(TPanelType::TorA, "E");
    QByteArray image;
    QStringList lines;
    ASSERT_TRUE(EncodeConvPanelImage(*panel, image, lines));
    // The echo is a length byte, the image as written and the two module bytes. The length byte
    // holds the image size plus 5, which is more than the bytes that follow it here.
    const QByteArray reply = QByteArray(1, char(image.size() + 5)) + image + Hex("0100");
    EXPECT_TRUE(CheckConvPanelWriteEcho(*panel, image, reply, lines));
    // An accepted echo also updates the remote modules: bit 0 of the first module byte is RSI_A.
    EXPECT_EQ(panel->PropRemoteModule()->RSI_A(), TRemoteModule::Present);
    QByteArray changed = reply;
    // With the length byte in front, index 5 is image byte 4. One flipped bit there is enough to
    // fail the check.
    changed[5] = char(changed[5] ^ 0x01);
    EXPECT_FALSE(CheckConvPanelWriteEcho(*panel, image, changed, lines));
    // The image is complete here and only the last module byte is missing, yet the echo is
    // refused.
    EXPECT_FALSE(CheckConvPanelWriteEcho(*panel, image, reply.chopped(1), lines));
}

// ---- the Vox image ----

TEST_F(ConvImage, VoxZoneByteADecodesRelayAndType)
{
    auto panel = OpenNew(TPanelType::VoxA, "V");
    auto& vox = static_cast<TVoxPanel&>(*panel);
    QByteArray image;
    QStringList lines;
    ASSERT_TRUE(EncodeConvPanelImage(*panel, image, lines));
    // Byte 3 is the first byte of zone 1. Its high half is the relay and its low half the type, so
    // 0x32 means relay 3 and type code 2.
    image[3] = char(0x32);
    ASSERT_TRUE(DecodeConvPanelImage(*panel, image + Hex("0000"), lines));
    EXPECT_EQ(vox.GetPropIDCZone(1)->Matrix_RRM_Relay(), 3);
    EXPECT_EQ(vox.GetPropIDCZone(1)->Zone_Type(), TVoxZoneType::ppAlarm_verified);
}

TEST_F(ConvImage, VoxCodesWithoutAValueKeepThePropertyAndSayWhy)
{
    auto panel = OpenNew(TPanelType::VoxB, "V");
    auto& vox = static_cast<TVoxPanel&>(*panel);
    // Varied first, so that the values expected below can only come from keeping the property and
    // not from a template default.
    VaryVox(vox);
    QByteArray image;
    QStringList lines;
    ASSERT_TRUE(EncodeConvPanelImage(*panel, image, lines));
    // Each mask clears only the field under test and keeps the rest of its byte, so no other
    // property changes. Vox zone n starts at byte 3 + 4(n-1), which puts zone 2 at byte 7 and,
    // after ten zones, NAC 1 at byte 43.
    image[0] = char(quint8(image[0]) & 0xCF);           // operating mode 0
    image[2] = char((quint8(image[2]) & 0xE0) | 0x1F);  // waterflow delay 31
    image[3] = char(quint8(image[3]) & 0xF0);           // zone 1 type 0
    image[7] = char((quint8(image[7]) & 0xF0) | 0x0C);  // zone 2 type 12
    // 0x37 puts 3 into the class bits and 7 into the output bits below them, so this one byte
    // gives two lines.
    image[43] = char((quint8(image[43]) & 0xC0) | 0x37); // NAC 1: class 3, output 7
    ASSERT_TRUE(DecodeConvPanelImage(*panel, image + Hex("0000"), lines));
    // One line for each refused code: operating mode, waterflow delay, the types of zones 1 and 2,
    // and the class and output type of NAC 1. The decode still succeeds, because a code without a
    // value is reported and skipped.
    EXPECT_EQ(lines.size(), 6) << lines.join('\n').toStdString();
    TPropVoxPanel* p = vox.PropPanel();
    EXPECT_EQ(p->Panel_Operating_Mode(), TPanelOperatingMode::Sprinkler_Supervisory);
    EXPECT_EQ(p->WaterFlow_Delay(), TppWaterFlowDelay::wd150);
    EXPECT_EQ(vox.GetPropIDCZone(1)->Zone_Type(), static_cast<TVoxZoneType>(2));
    EXPECT_EQ(vox.GetPropIDCZone(2)->Zone_Type(), static_cast<TVoxZoneType>(3));
    auto* nac = panel->PropNACZoneAs<TPropVoxNACZone>(1);
    EXPECT_EQ(nac->NAC_Class(), TVoxClassType::ppA);
    EXPECT_EQ(nac->Output_Type(), TVoxOutputType::ppTemporal);
}

// One property value that the image has no room for: set writes it into the panel, and message is
// the exact line the encoder must give. A plain function pointer is enough because the lambdas
// capture nothing.
struct OverflowCase {
    const char* name;
    void (*set)(TVoxPanel&);
    const char* message;
};

// Makes googletest show the case by its name instead of by its raw bytes.
void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

class VoxOverflow : public ConvImage, public ::testing::WithParamInterface<OverflowCase> {};

// One value that does not fit stops the whole encode. The image stays empty, so a caller has no
// partly built image that could be sent to a panel.
TEST_P(VoxOverflow, StopsTheEncodeNamingTheProperty)
{
    auto panel = OpenNew(TPanelType::VoxC, "O");
    GetParam().set(static_cast<TVoxPanel&>(*panel));
    QByteArray image;
    QStringList lines;
    EXPECT_FALSE(EncodeConvPanelImage(*panel, image, lines));
    EXPECT_TRUE(image.isEmpty());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QLatin1String(GetParam().message));
}

// The upper limits are tried with the first value beyond them, 16 for a range of 0 to 15 and 32
// for 0 to 31. The relay case uses -1 to cover the lower limit.
INSTANTIATE_TEST_SUITE_P(
    Fields, VoxOverflow,
    ::testing::Values(
        OverflowCase{"AcFailDelay", [](TVoxPanel& p) { p.PropPanel()->SetAC_Fail_Delay(16); },
                     "PANEL AC_Fail_Delay: 16 does not fit the panel (0 to 15)"},
        OverflowCase{"AutoNacSilence", [](TVoxPanel& p) { p.PropPanel()->SetAuto_NAC_Silence(32); },
                     "PANEL Auto_NAC_Silence: 32 does not fit the panel (0 to 31)"},
        OverflowCase{"Coder", [](TVoxPanel& p) { p.GetPropIDCZone(7)->SetCoder3(16); },
                     "IDC_Zone_7 Coder3: 16 does not fit the panel (0 to 15)"},
        OverflowCase{"Relay", [](TVoxPanel& p) { p.GetPropIDCZone(10)->SetMatrix_RRM_Relay(-1); },
                     "IDC_Zone_10 Matrix_RRM_Relay: -1 does not fit the panel (0 to 15)"}),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

// ---- status record ----

class ConvStatus : public ConvImage {
protected:
    // The status decoder writes into a status holder shared by the whole program. The fixture puts
    // its own fStatus there, so that each test starts with an empty one and can read the result
    // directly.
    void SetUp() override
    {
        ConvImage::SetUp();
        fPrevious = TPanelBase::ProgramStatus();
        TPanelBase::SetProgramStatus(&fStatus);
    }
    // The previous holder goes back before fStatus is destroyed with the fixture; otherwise the
    // program would keep a pointer to a dead object.
    void TearDown() override
    {
        TPanelBase::SetProgramStatus(fPrevious);
        ConvImage::TearDown();
    }
    // Builds a record that a TorB accepts. Byte 0 is the length, byte 1 the panel code, bytes 2 to
    // 4 the panel version and byte 5 its revision, bytes 6 to 8 the dialer version and byte 9 the
    // jumper. Zone n follows at byte 9+n, NAC m at byte 24+m, and the system flags take the last
    // three bytes set here.
    static QByteArray Record(quint8 jumper)
    {
        QByteArray r(ConvStatusRecordSize, '\0');
        r[0] = char(ConvStatusRecordSize + 2);
        r[1] = 5;
        r[2] = 0x01, r[3] = 0x00, r[4] = 0x0F, r[5] = 7;
        // Byte 6 also tells the dialer's generation, here 2. Where char is signed, 0xAB - 256 is
        // -85, which has the same bits as 0xAB and fits the type.
        r[6] = 0x02, r[7] = 0x10, r[8] = 0xAB - 256;
        r[9] = char(jumper);
        r[10] = 0x01;      // zone 1 alarm
        r[14] = 0x50;      // zone 5 trouble + service detector
        r[15] = 0x7F;      // zone 6: beyond a TorB
        r[28] = 0x0A;      // NAC 4 shorted + disabled
        r[29] = char(0x90); // AC failure + transformer 2
        r[30] = 0x04;
        r[31] = char(0x81); // remote disconnect + walk test
        return r;
    }
    TStatus fStatus;
    TStatus* fPrevious = nullptr;
};

TEST_F(ConvStatus, RecordReachesTheStatusDocumentAndThePanel)
{
    auto panel = OpenNew(TPanelType::TorB, "St");
    // The status file is named after the panel, so the name must be set before the first decode.
    panel->SetPanelName(QStringLiteral("St"));
    // The record's dialer is of the second generation.
    static_cast<TConvPanel&>(*panel).PropPanel()->SetDialer_Model(TDialerModel::VOXDACT);
    TConvStatusInfo info;
    QStringList lines;
    TConvLinkErrorInfo refusal;
    ASSERT_TRUE(DecodeConvStatus(*panel, Record(0x10), info, lines, refusal)) << lines.join('\n').toStdString();
    EXPECT_EQ(info.panelCode, 5);
    EXPECT_EQ(info.dialerGeneration, 2);
    EXPECT_FALSE(info.jumperIn);
    EXPECT_TRUE(info.unattendedDownload);
    TPropStatusPanel* sp = fStatus.StatusPanel();
    // The version bytes are shown as two hex digits each, so 01 00 0F becomes 01.00.0F.
    EXPECT_EQ(sp->Version(), "01.00.0F");
    EXPECT_EQ(sp->Dialer_Version(), "02.10.AB");
    EXPECT_EQ(sp->Revision_Level(), 7);
    EXPECT_EQ(sp->Jumper(), "Out");
    EXPECT_EQ(sp->Unattended_DownLoad(), "Enabled");
    EXPECT_EQ(static_cast<TConvPanel&>(*panel).PropPanel()->Version(), "01.00.0F");
    EXPECT_EQ(static_cast<TConvPanel&>(*panel).PropPanel()->Revision_Level(), "7");
    EXPECT_EQ(fStatus.GetStatusIDC(1)->Alarm(), "Yes");
    EXPECT_EQ(fStatus.GetStatusIDC(1)->Trouble(), "No");
    EXPECT_EQ(fStatus.GetStatusIDC(5)->Service_Detector(), "Yes");
    EXPECT_EQ(fStatus.GetStatusNAC(4)->Shorted(), "Yes");
    EXPECT_EQ(fStatus.GetStatusNAC(4)->Disabled(), "Yes");
    EXPECT_EQ(fStatus.StatusSystem()->AC_Failure(), "Yes");
    EXPECT_EQ(fStatus.StatusSystem()->XFRMR2_Trouble(), "Yes");
    EXPECT_EQ(fStatus.StatusSystem()->Annunciator_Disabled(), "Yes");
    EXPECT_EQ(fStatus.StatusSystem()->Walk_Test(), "Yes");
    EXPECT_EQ(fStatus.StatusSystem()->Lamp_Test(), "No");

    // The status file was saved.
    const QString file = Files().GetStatusFileName(QStringLiteral("St"));
    EXPECT_EQ(Stored(file, "/Status/StatusIDCs/StatusIDC[1]/@Alarm"), "Yes");
    EXPECT_EQ(Stored(file, "/Status/StatusIDCs/StatusIDC[6]/@Alarm"), "No") << "zones beyond the model stay";

    // Jumper byte 0x10 gave Out and Enabled; 0x01 must turn both round, which shows that a second
    // record replaces what the first one left.
    ASSERT_TRUE(DecodeConvStatus(*panel, Record(0x01), info, lines, refusal));
    EXPECT_TRUE(info.jumperIn);
    EXPECT_FALSE(info.unattendedDownload);
    EXPECT_EQ(sp->Jumper(), "In");
    EXPECT_EQ(sp->Unattended_DownLoad(), "Disabled");
}

// A status that cannot be stored (its folder read-only) is told with the status file and why.
TEST_F(ConvStatus, AStatusThatCannotBeStoredNamesItsFileAndWhy)
{
    auto panel = OpenNew(TPanelType::TorB, "Ro");
    panel->SetPanelName(QStringLiteral("Ro"));
    static_cast<TConvPanel&>(*panel).PropPanel()->SetDialer_Model(TDialerModel::VOXDACT);
    TConvStatusInfo info;
    QStringList lines;
    TConvLinkErrorInfo refusal;
    // The first decode stores the status file while the folder can still be written, so the
    // failure below comes from the read-only folder and not from the record.
    ASSERT_TRUE(DecodeConvStatus(*panel, Record(0x10), info, lines, refusal)) << lines.join('\n').toStdString();
    const QString file = Files().GetStatusFileName(QStringLiteral("Ro"));
    TReadOnlyFolder readOnly(QFileInfo(file).absolutePath());
    if (!readOnly.IsValid())
        GTEST_SKIP() << "no folder can be mounted read-only here";
    lines.clear();
    EXPECT_FALSE(DecodeConvStatus(*panel, Record(0x01), info, lines, refusal));
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("The status of the panel cannot be stored"));
    EXPECT_TRUE(lines[1].contains(file)) << lines[1].toStdString();
    // Twelve characters beyond the file name leave room for the words around it, so a line without
    // a reason would be too short.
    EXPECT_GT(lines[1].size(), file.size() + 12) << "the reason follows the file: " << lines[1].toStdString();
}

TEST_F(ConvStatus, ShortRecordIsRefused)
{
    auto panel = OpenNew(TPanelType::TorA, "Sh");
    TConvStatusInfo info;
    QStringList lines;
    TConvLinkErrorInfo refusal;
    EXPECT_FALSE(DecodeConvStatus(*panel, Record(0x10).left(31), info, lines, refusal));
    EXPECT_EQ(lines.size(), 1);
    // The panel code stays at -1, which no record can give, so a caller can tell that nothing was
    // read.
    EXPECT_EQ(info.panelCode, -1);
}

// A record of another panel or of another dialer is refused with the error that says so, and
// nothing of it is kept: the status file, the status holder and the panel's versions stay as the
// panel's own record left them.
TEST_F(ConvStatus, RecordOfAnotherPanelOrDialerKeepsNothing)
{
    // The panel with its dialer, what the foreign record claims to be, and the error number
    // expected: 5 where the panel is another one, 10000 where only the dialer is.
    struct TCase {
        const char* name;
        TPanelType type;
        TDialerModel dialer;
        quint8 code;
        quint8 generation;
        int error;
    };
    // The last two cases carry the right panel code, so the dialer check has to refuse them by
    // itself, once for a generation that is too new and once for one that is too old.
    const TCase cases[] = {
        {"VoxB told code 0x77", TPanelType::VoxB, TDialerModel::TORDACT, 0x77, 0x00, 5},
        {"VoxB told a TorB", TPanelType::VoxB, TDialerModel::TORDACT, 5, 0x00, 5},
        {"TorB told a VoxB", TPanelType::TorB, TDialerModel::TORDACT, 6, 0x01, 5},
        {"TorB TORDACT told a second-generation dialer", TPanelType::TorB, TDialerModel::TORDACT, 5, 0x02, 10000},
        {"TorB VOXDACT told a first-generation dialer", TPanelType::TorB, TDialerModel::VOXDACT, 5, 0x01, 10000},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("O%1").arg(++n);
        auto panel = OpenNew(c.type, name.toLatin1().constData());
        panel->SetPanelName(name);
        auto* plain = dynamic_cast<TConvPanel*>(panel.get());
        // Only the plain panels are given a dialer model here. For a Vox panel the cast gives
        // null, and the model in the case then just selects the generation byte of its own record.
        if (plain)
            plain->PropPanel()->SetDialer_Model(c.dialer);
        QByteArray own = Record(0x10);
        // The panel's own record must be accepted first, so it gets the code expected for the
        // model and generation 2 for a VOXDACT or 1 otherwise.
        own[1] = char(ConvExpectedPanelCode(c.type));
        own[6] = char(c.dialer == TDialerModel::VOXDACT ? 2 : 1);
        TConvStatusInfo info;
        QStringList lines;
        TConvLinkErrorInfo refusal;
        ASSERT_TRUE(DecodeConvStatus(*panel, own, info, lines, refusal)) << lines.join('\n').toStdString();
        const QString file = Files().GetStatusFileName(name);
        // File and version as the accepted record left them, to be compared after the refusal.
        const QByteArray stored = ReadAll(file);
        const QString version = ConvPanelObject(*panel)->Version();

        QByteArray other = Record(0x01);
        other[1] = char(c.code);
        // The foreign record differs in version, revision, zone 1 and system flags, so any part of
        // it that was kept would show in one of the checks below.
        other[2] = 0x4D, other[3] = char(0xCA), other[4] = 0x18, other[5] = 2;
        other[6] = char(c.generation);
        other[10] = 0x7F;
        other[29] = char(0xFF);
        EXPECT_FALSE(DecodeConvStatus(*panel, other, info, lines, refusal));
        EXPECT_EQ(refusal.number, c.error);
        EXPECT_TRUE(refusal.popUp);
        EXPECT_EQ(ReadAll(file), stored);
        EXPECT_EQ(ConvPanelObject(*panel)->Version(), version);
        EXPECT_EQ(fStatus.StatusPanel()->Version(), "01.00.0F");
        EXPECT_EQ(fStatus.StatusSystem()->AC_Failure(), "Yes") << "the panel's own record";
        // The panel's own record leaves this flag clear, so a Yes could only come from the refused
        // record.
        EXPECT_EQ(fStatus.StatusSystem()->Ground_Fault(), "No");
    }
}

TEST(ConvPanelCodes, ExpectedCodesAndTexts)
{
    EXPECT_EQ(ConvExpectedPanelCode(TPanelType::TorA), 3);
    EXPECT_EQ(ConvExpectedPanelCode(TPanelType::TornelB), 6);
    EXPECT_EQ(ConvExpectedPanelCode(TPanelType::QorF), 11);
    EXPECT_EQ(ConvExpectedPanelCode(TPanelType::KvrA), 0);
    // One code can stand for panels of several brands, for example 6 for a TornelB as well as a
    // VoxB. The type of the project's panel decides which name is given.
    EXPECT_EQ(ConvPanelCodeText(10, TPanelType::VoxA), "TorC Panel");
    EXPECT_EQ(ConvPanelCodeText(4, TPanelType::VoxC), "VoxA Panel");
    EXPECT_EQ(ConvPanelCodeText(11, TPanelType::QorD), "QorF Panel");
    EXPECT_EQ(ConvPanelCodeText(6, TPanelType::TornelA), "TornelB Panel");
    EXPECT_EQ(ConvPanelCodeText(0xFF, TPanelType::TorA), "Invalid Panel");
}

// A plain panel's project that reached a dialer panel names that panel as the brand sells it.
TEST(ConvPanelCodes, ADialerPanelMetByAPlainProjectIsNamedByTheBrand)
{
    // A plain project says nothing about the brand, so the current channel has to choose the name.
    // Code 4 is a TornelA, a VoxA or a QorD depending on the channel.
    const struct {
        TChannel Channel;
        int Code;
        const char* Text;
    } cases[] = {{TChannel::Pelk, 6, "TornelB Panel"},  {TChannel::ADX_Sarn, 4, "TornelA Panel"},
                 {TChannel::KVR, 11, "VoxC Panel"},     {TChannel::ADX_KVR, 4, "VoxA Panel"},
                 {TChannel::ADX_Wyd, 6, "VoxB Panel"},  {TChannel::Qor, 4, "QorD Panel"},
                 {TChannel::ADX_Qor, 11, "QorF Panel"}};
    for (const auto& c : cases) {
        SetCurrentChannel(c.Channel);
        EXPECT_EQ(ConvPanelCodeText(c.Code, TPanelType::TorA), c.Text) << int(c.Channel);
        // The same lookup names both sides of the message; code 3 is the project's own TorA.
        EXPECT_EQ(ConvPanelMismatchError(ConvPanelCodeText(3, TPanelType::TorA), ConvPanelCodeText(c.Code, TPanelType::TorA)).text,
                  QStringLiteral("Panel Mismatched\nProject Panel is a TorA Panel\nConnected Panel is a ") + c.Text);
    }
    // The channel is program-wide, so the tests that follow must not be left with the one of the
    // last case.
    SetCurrentChannel(TChannel::Pelk);
}

// ---- history ----

TEST(ConvHistoryRecord, WorkedExample)
{
    TConvHistoryEntry e;
    QString fault;
    // Read byte by byte: month 0C is 12, day 1F is 31, year 0F is 15 and counts from 2001, giving
    // 2016, then hour 17 is 23 and minute 05. In 96 the top bit means activation and the rest,
    // 0x16, is event code 22. ID 07 follows, and 21 holds account 2 for Success and account 1 for
    // Delivery.
    ASSERT_TRUE(DecodeConvHistoryRecord(Hex("0C1F0F1705960721"), false, 1, e, fault)) << fault.toStdString();
    EXPECT_EQ(e.Date, "12/31/2016");
    EXPECT_EQ(e.Time, "23:05");
    EXPECT_EQ(e.State, "Activation");
    EXPECT_EQ(e.Code, "Alarm");
    EXPECT_EQ(e.ID, "7");
    EXPECT_EQ(e.Success, "Account 2");
    EXPECT_EQ(e.Delivery, "Account 1");
    // The flag selects the Vox table of event codes, so the same code 22 gets another text there.
    ASSERT_TRUE(DecodeConvHistoryRecord(Hex("0C1F0F1705960721"), true, 1, e, fault));
    EXPECT_EQ(e.Code, "RRM Disable");
    // Year byte 00 is 2001. In 1F the top bit is clear, so the event is a restoration; a code
    // without a text leaves Code empty and does not fail the record.
    ASSERT_TRUE(DecodeConvHistoryRecord(Hex("01010000001F0044"), false, 1, e, fault));
    EXPECT_EQ(e.Date, "01/01/2001");
    EXPECT_EQ(e.Time, "00:00");
    EXPECT_EQ(e.State, "Restoration");
    EXPECT_EQ(e.Code, "") << "code 31";
    EXPECT_EQ(e.Success, "None");
}

// A record whose month, day, hour or minute is out of range is no event of the panel: refused,
// naming the record and what it holds.
TEST(ConvHistoryRecord, OutOfRangeFieldsAreRefused)
{
    // The shown text is made from the raw bytes with no correction: 4D CA 18 25 30 reads as month
    // 77, day 202, year 24 + 2001 = 2025, 37 hours and 48 minutes. The day is checked against the
    // month and year, so 31 April and 29 February 2017 are refused as well.
    const struct {
        const char* record;
        const char* shown;
    } cases[] = {
        {"4DCA182530000000", "77/202/2025 37:48"},
        {"0001100C00000000", "00/01/2017 12:00"},
        {"0D01100C00000000", "13/01/2017 12:00"},
        {"0100100C00000000", "01/00/2017 12:00"},
        {"0420100C00000000", "04/32/2017 12:00"},
        {"041F100C00000000", "04/31/2017 12:00"},
        {"021D100C00000000", "02/29/2017 12:00"},
        {"0101101800000000", "01/01/2017 24:00"},
        {"0101100C3C000000", "01/01/2017 12:60"},
        {"0101FFFFFF000000", "01/01/2256 255:255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        TConvHistoryEntry e;
        QString fault;
        // The record number, here 9, serves only to name the record in the message.
        EXPECT_FALSE(DecodeConvHistoryRecord(Hex(c.record), false, 9, e, fault));
        EXPECT_EQ(fault, QStringLiteral("Event history record 9 is no date and time: %1. The history read has ended.")
                             .arg(QLatin1String(c.shown)));
        EXPECT_TRUE(e.Date.isEmpty()) << "nothing handed back";
    }
    TConvHistoryEntry leap;
    QString fault;
    // Year byte 0F is 2016, a leap year, so the day refused for 2017 above is valid here; 23:59 is
    // the last time of day accepted.
    EXPECT_TRUE(DecodeConvHistoryRecord(Hex("021D0F173B000000"), false, 1, leap, fault)) << "29 February 2016";
    EXPECT_EQ(leap.Time, "23:59");
}

TEST_F(ConvImage, HistoryPagesAreStoredAndNumbered)
{
    auto panel = OpenNew(TPanelType::VoxA, "H");
    panel->SetPanelName(QStringLiteral("H"));
    QStringList lines;
    TConvHistoryPage page;
    int historyID = 1;
    // A page is a length byte, the offset of the next page and records of 8 bytes. The length is 4
    // plus the record bytes, so two records give 4 + 16 = 20, or 0x14.
    const QByteArray two = Hex("1418") + Hex("0C1F0F1705960721") + Hex("01010000001F0044");
    ASSERT_TRUE(DecodeConvHistoryPage(*panel, two, historyID, page, lines)) << lines.join('\n').toStdString();
    EXPECT_EQ(page.records, 2);
    EXPECT_EQ(page.nextOffset, 0x18);
    // The number is passed in and moved on by the records stored, from 1 to 3, so that the next
    // page continues the count.
    EXPECT_EQ(historyID, 3);
    const QString file = Files().GetPanelHistoryFileName(QStringLiteral("H"));
    EXPECT_EQ(Stored(file, "//EventHistory[1]/@Date"), "12/31/2016") << ReadAll(file).toStdString();
    EXPECT_EQ(Stored(file, "//EventHistory[1]/@Code"), "RRM Disable");
    EXPECT_EQ(Stored(file, "//EventHistory[2]/@Date"), "01/01/2001");

    // A page with one record that is no date and time keeps nothing of the page and gives no
    // offset to ask for.
    const QByteArray stored = ReadAll(file);
    const QByteArray odd = Hex("1477") + Hex("0C1F0F1705960721") + Hex("4DCA182530000000");
    lines.clear();
    // The first record of this page is good, but nothing is stored before all records are decoded.
    // The count stands at 3, so the bad second record is named as number 4, and the offset 0x77 is
    // not handed on.
    EXPECT_FALSE(DecodeConvHistoryPage(*panel, odd, historyID, page, lines));
    EXPECT_EQ(lines, QStringList{QStringLiteral("Event history record 4 is no date and time: 77/202/2025 37:48. "
                                                "The history read has ended.")});
    // The page still held 2 records and offset 0x18 from the call before, so a refusal has to
    // reset both.
    EXPECT_EQ(page.records, 0);
    EXPECT_EQ(page.nextOffset, 0);
    EXPECT_EQ(historyID, 3);
    EXPECT_EQ(ReadAll(file), stored);

    ASSERT_TRUE(DecodeConvHistoryPage(*panel, Hex("0400"), historyID, page, lines));
    EXPECT_EQ(page.records, 0) << "length 4: no record, the history is complete";
    EXPECT_EQ(historyID, 3);

    // The length byte promises two full records but the last byte is missing. The page is refused
    // whole, without keeping its complete first record.
    EXPECT_FALSE(DecodeConvHistoryPage(*panel, two.chopped(1), historyID, page, lines));
    EXPECT_EQ(historyID, 3);
    EXPECT_EQ(page.records, 0);
}

} // namespace
