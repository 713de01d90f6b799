/*
 * Converts a panel's properties to the byte image of its configuration and back, with one layout
 * for plain panels and another for Vox panels. The public functions pick the layout by the panel's
 * dynamic type and pass the work to an encoder and a decoder that must agree on offsets and bits.
 * Encoding covers the image only; data read from a panel carries the remote-module bytes behind
 * it, which are decoded apart. After a write, CheckConvPanelWriteEcho compares the echo with the
 * sent image and then takes over those bytes.
 */
#include "comm/conventional/ConvPanelImage.h"

#include "comm/conventional/ConvCodecSupport.h"
#include "core/CommonRoutines.h"
#include "core/PropIDCZone.h"
#include "core/PropNACZone.h"
#include "core/PropPanel.h"
#include "core/PropRemoteModule.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"

#include <optional>

namespace zel {

namespace {

// Follows from the plain layout: byte 0 holds options, bytes 1-30 hold 15 pairs of zone bytes, and
// the NAC bytes start at 31. A larger value would run the zones into the NAC bytes.
constexpr int PlainZonePairs = 15;
// Ten zones of four bytes fill bytes 3-42 of the Vox image, right up to the NAC bytes at 43.
constexpr int VoxZones = 10;
constexpr int NACBytes = 4;

struct TZoneCode {
    TZoneType type;
    quint8 code;
};
// Searched in both directions, so types and codes must each stay unique. A code is a single bit,
// but the byte is compared as a whole: 0x03 is an unknown code, not two types.
const TZoneCode ZoneCodes[] = {
    {TZoneType::Alarm_unverified, 0x01},
    {TZoneType::Alarm_verified, 0x02},
    {TZoneType::WaterFlow_Retard, 0x04},
    {TZoneType::WaterFlow_No_Retard, 0x08},
    {TZoneType::WaterFlow_Retard_Supervisory, 0x10},
    {TZoneType::WaterFlow_Supervisory, 0x20},
    {TZoneType::Supervisory_Latching, 0x40},
    {TZoneType::Monitor_nonLatching, 0x80},
};

// Lockout codes of Disable_Lockout.
const quint8 LockoutCodes[] = {0, 3, 4, 7};


// ---- plain panels ----

QByteArray EncodePlain(TConvPanel& panel)
{
    // Starting from zeros means that zones and NACs the panel does not have, and bits without a
    // property, go out as 0.
    QByteArray image(ConvPlainImageSize, '\0');
    TPropPanel* p = panel.PropPanel();
    image[0] = char(ConvBit(p->Auto_Signal_Silence() == TAutoSignalSilence::as20Minutes, 0) |
                    ConvBit(p->Aux_Power_Reset() == TNoYes::Yes, 1) | ConvBit(p->Reset_Inhibit() == TResetInhibit::ss1Minute, 2));
    const int zones = panel.NumIDCZones();
    // Bits 2 and 3 of the zone options are used only with ten zones; other panels send them as 0
    // even when the property says Yes.
    const bool tenZones = zones == 10;
    for (int n = 1; n <= zones && n <= PlainZonePairs; ++n) {
        TPropIDCZone* z = panel.GetPropIDCZone(n);
        // Zone n takes two bytes: zone 3 has its type in byte 5 and its options in byte 6.
        image[1 + 2 * (n - 1)] = char(ConvZoneTypeCode(z->Zone_Type()));
        image[2 + 2 * (n - 1)] =
            char(ConvBit(z->NAC_Zone_1() == TNoYes::Yes, 0) | ConvBit(z->NAC_Zone_2() == TNoYes::Yes, 1) |
                 ConvBit(tenZones && z->NAC_Zone_3() == TNoYes::Yes, 2) | ConvBit(tenZones && z->NAC_Zone_4() == TNoYes::Yes, 3) |
                 ConvBit(z->IDC_Class() == TClassType::A, 4));
    }
    for (int m = 1; m <= panel.NumNACZones() && m <= NACBytes; ++m) {
        auto* nac = panel.PropNACZoneAs<TPropNACZone>(m);
        if (!nac)
            continue;
        const TOutputType type = nac->Output_Type();
        // At most one of bits 0-2 is set, as the type has one value. Temporal, class A and
        // silenceable give 0x02 | 0x10 | 0x20 = 0x32.
        image[31 + (m - 1)] = char(ConvBit(type == TOutputType::Continuous, 0) | ConvBit(type == TOutputType::Temporal, 1) |
                                   ConvBit(type == TOutputType::Pallow_with_Horn_Silence, 2) |
                                   ConvBit(nac->NAC_Class() == TClassType::A, 4) | ConvBit(nac->Silenceable() == TNoYes::Yes, 5));
    }
    return image;
}

// Relies on the size check of DecodeConvPanelImage. An unknown zone type is the only thing it
// reports; that zone keeps its old type and the rest of the image is still taken over.
void DecodePlain(TConvPanel& panel, QByteArrayView data, QStringList& lines)
{
    TPropPanel* p = panel.PropPanel();
    const quint8 options = ConvByte(data, 0);
    p->SetAuto_Signal_Silence(ConvIsSet(options, 0) ? TAutoSignalSilence::as20Minutes : TAutoSignalSilence::asOff);
    p->SetAux_Power_Reset(ConvNoYes(ConvIsSet(options, 1)));
    p->SetReset_Inhibit(ConvIsSet(options, 2) ? TResetInhibit::ss1Minute : TResetInhibit::ssOff);

    const int zones = panel.NumIDCZones();
    const bool tenZones = zones == 10;
    for (int n = 1; n <= zones && n <= PlainZonePairs; ++n) {
        TPropIDCZone* z = panel.GetPropIDCZone(n);
        const quint8 code = ConvByte(data, 1 + 2 * (n - 1));
        const quint8 zoneOptions = ConvByte(data, 2 + 2 * (n - 1));
        TZoneType type;
        if (ConvZoneTypeOfCode(code, type))
            z->SetZone_Type(type);
        else
            lines << ConvUnknownCodeLine(ConvObjectLabel(z), "Zone_Type", code);
        z->SetNAC_Zone_1(ConvNoYes(ConvIsSet(zoneOptions, 0)));
        z->SetNAC_Zone_2(ConvNoYes(ConvIsSet(zoneOptions, 1)));
        // Without ten zones the two bits carry nothing, so the stored values for NAC 3 and 4 are
        // kept rather than cleared.
        if (tenZones) {
            z->SetNAC_Zone_3(ConvNoYes(ConvIsSet(zoneOptions, 2)));
            z->SetNAC_Zone_4(ConvNoYes(ConvIsSet(zoneOptions, 3)));
        }
        z->SetIDC_Class(ConvIsSet(zoneOptions, 4) ? TClassType::A : TClassType::B);
    }
    for (int m = 1; m <= panel.NumNACZones() && m <= NACBytes; ++m) {
        auto* nac = panel.PropNACZoneAs<TPropNACZone>(m);
        if (!nac)
            continue;
        const quint8 b = ConvByte(data, 31 + (m - 1));
        // The highest set bit of the three wins; none leaves the type.
        if (ConvIsSet(b, 0))
            nac->SetOutput_Type(TOutputType::Continuous);
        if (ConvIsSet(b, 1))
            nac->SetOutput_Type(TOutputType::Temporal);
        if (ConvIsSet(b, 2))
            nac->SetOutput_Type(TOutputType::Pallow_with_Horn_Silence);
        nac->SetNAC_Class(ConvIsSet(b, 4) ? TClassType::A : TClassType::B);
        nac->SetSilenceable(ConvNoYes(ConvIsSet(b, 5)));
    }
}

// ---- Vox panels ----

bool EncodeVox(TVoxPanel& panel, QByteArray& image, QStringList& lines)
{
    image = QByteArray(ConvVoxImageSize, '\0');
    TPropVoxPanel* p = panel.PropPanel();
    // The limits are the widths of the fields: 15 fills four bits and 31 fills five. A larger
    // value would spill into neighbouring bits, so a missing result stops the encoding.
    const auto acFail = ConvFieldValue(p->AC_Fail_Delay(), 15, p, "AC_Fail_Delay", lines);
    const auto silence = ConvFieldValue(p->Auto_NAC_Silence(), 31, p, "Auto_NAC_Silence", lines);
    if (!acFail || !silence)
        return false;
    // The mode goes out as its ordinal + 1 from bit 4 on. Delay 3, mode ordinal 0 and the passcode
    // enabled give 0x03 | 0x10 | 0x40 = 0x53.
    image[0] = char(*acFail | ((int(p->Panel_Operating_Mode()) + 1) << 4) | ConvBit(p->Enable_Passcode() == TNoYes::Yes, 6));
    image[1] = char(*silence | ConvBit(p->Reset_Inhibit() == TResetInhibit::ss1Minute, 5) |
                    ConvBit(p->RRM_Mode() == TRRMCommonMode::Common_Alarm, 6));
    // LockoutCodes is indexed by the ordinal of Disable_Lockout, so its order must follow that
    // enum. Lockout code 4 with delay ordinal 2 gives 0x80 | 0x02 = 0x82.
    image[2] = char(int(p->WaterFlow_Delay()) | (LockoutCodes[int(p->Disable_Lockout())] << 5));

    const int zones = panel.NumIDCZones();
    const bool tenZones = zones == 10;
    for (int n = 1; n <= zones && n <= VoxZones; ++n) {
        TPropVoxIDCZone* z = panel.GetPropIDCZone(n);
        // All five values are fetched before the test, so one bad field does not keep the others
        // of the zone from being checked.
        const auto relay = ConvFieldValue(z->Matrix_RRM_Relay(), 15, z, "Matrix_RRM_Relay", lines);
        const auto coder1 = ConvFieldValue(z->Coder1(), 15, z, "Coder1", lines);
        const auto coder2 = ConvFieldValue(z->Coder2(), 15, z, "Coder2", lines);
        const auto coder3 = ConvFieldValue(z->Coder3(), 15, z, "Coder3", lines);
        const auto coder4 = ConvFieldValue(z->Coder4(), 15, z, "Coder4", lines);
        if (!relay || !coder1 || !coder2 || !coder3 || !coder4)
            return false;
        const int at = 3 + 4 * (n - 1);
        // The type takes the low nibble as ordinal + 1 and the relay the high one: ordinal 2 with
        // relay 5 gives 0x53.
        image[at] = char((int(z->Zone_Type()) + 1) | (*relay << 4));
        image[at + 1] = char(ConvBit(z->NAC_Zone_1() == TNoYes::Yes, 0) | ConvBit(z->NAC_Zone_2() == TNoYes::Yes, 1) |
                             ConvBit(tenZones && z->NAC_Zone_3() == TNoYes::Yes, 2) |
                             ConvBit(tenZones && z->NAC_Zone_4() == TNoYes::Yes, 3) | ConvBit(z->IDC_Class() == TClassType::A, 4) |
                             ConvBit(z->Non_Latching() == TNoYes::Yes, 5) | ConvBit(z->Service_Detector_Enable() == TNoYes::Yes, 6));
        // The odd coder of each pair takes the high nibble: Coder1 = 3 and Coder2 = 12 give 0x3C.
        image[at + 2] = char((*coder1 << 4) | *coder2);
        image[at + 3] = char((*coder3 << 4) | *coder4);
    }
    for (int m = 1; m <= panel.NumNACZones() && m <= NACBytes; ++m) {
        auto* nac = panel.PropNACZoneAs<TPropVoxNACZone>(m);
        if (!nac)
            continue;
        const TVoxOutputType type = nac->Output_Type();
        const TVoxClassType nacClass = nac->NAC_Class();
        // Class A sets bit 4, parallel sets bit 5, and any other class sets neither. Output
        // ordinal 0, parallel and silenceable give 0x01 | 0x20 | 0x80 = 0xA1.
        image[43 + (m - 1)] = char((int(type) + 1) | ConvBit(nacClass == TVoxClassType::ppA, 4) |
                                   ConvBit(nacClass == TVoxClassType::ppParallel, 5) | ConvBit(nac->Silenceable() == TNoYes::Yes, 7));
    }
    return true;
}

// Mirrors EncodeVox. Numbers that fill their bits are stored directly, while most enum codes go
// through ConvEnumOf; when that yields no value, the property stays as it was and decoding goes
// on.
void DecodeVox(TVoxPanel& panel, QByteArrayView data, QStringList& lines)
{
    TPropVoxPanel* p = panel.PropPanel();
    const quint8 b0 = ConvByte(data, 0);
    p->SetEnable_Passcode(ConvNoYes(ConvIsSet(b0, 6)));
    // The argument 1 answers the + 1 of the encoder: byte 0x53 has mode bits 1, which stand for
    // ordinal 0.
    if (auto mode = ConvEnumOf<TPanelOperatingMode>((b0 >> 4) & 0x03, 1, p, "Panel_Operating_Mode", lines))
        p->SetPanel_Operating_Mode(*mode);
    p->SetAC_Fail_Delay(b0 & 0x0F);

    const quint8 b1 = ConvByte(data, 1);
    p->SetRRM_Mode(ConvIsSet(b1, 6) ? TRRMCommonMode::Common_Alarm : TRRMCommonMode::Matrix);
    p->SetReset_Inhibit(ConvIsSet(b1, 5) ? TResetInhibit::ss1Minute : TResetInhibit::ssOff);
    p->SetAuto_NAC_Silence(b1 & 0x1F);

    const quint8 b2 = ConvByte(data, 2);
    // Three bits can hold more than the four codes EncodeVox writes; 1, 2, 5 and 6 end up as
    // loNone, like 0, without a line.
    switch (b2 >> 5) {
    case 3: p->SetDisable_Lockout(TDisableLockOut::loIDC_NAC); break;
    case 4: p->SetDisable_Lockout(TDisableLockOut::loRemote_Disconnect); break;
    case 7: p->SetDisable_Lockout(TDisableLockOut::loAll); break;
    default: p->SetDisable_Lockout(TDisableLockOut::loNone); break;
    }
    if (auto delay = ConvEnumOf<TppWaterFlowDelay>(b2 & 0x1F, 0, p, "WaterFlow_Delay", lines))
        p->SetWaterFlow_Delay(*delay);

    const int zones = panel.NumIDCZones();
    for (int n = 1; n <= zones && n <= VoxZones; ++n) {
        TPropVoxIDCZone* z = panel.GetPropIDCZone(n);
        const int at = 3 + 4 * (n - 1);
        const quint8 a = ConvByte(data, at);
        const quint8 b = ConvByte(data, at + 1);
        const quint8 c = ConvByte(data, at + 2);
        const quint8 d = ConvByte(data, at + 3);
        z->SetMatrix_RRM_Relay(a >> 4);
        if (auto type = ConvEnumOf<TVoxZoneType>(a & 0x0F, 1, z, "Zone_Type", lines))
            z->SetZone_Type(*type);
        z->SetService_Detector_Enable(ConvNoYes(ConvIsSet(b, 6)));
        z->SetNon_Latching(ConvNoYes(ConvIsSet(b, 5)));
        z->SetIDC_Class(ConvIsSet(b, 4) ? TClassType::A : TClassType::B);
        z->SetNAC_Zone_1(ConvNoYes(ConvIsSet(b, 0)));
        z->SetNAC_Zone_2(ConvNoYes(ConvIsSet(b, 1)));
        z->SetNAC_Zone_3(ConvNoYes(ConvIsSet(b, 2)));
        z->SetNAC_Zone_4(ConvNoYes(ConvIsSet(b, 3)));
        z->SetCoder1(c >> 4);
        z->SetCoder2(c & 0x0F);
        z->SetCoder3(d >> 4);
        z->SetCoder4(d & 0x0F);
    }
    for (int m = 1; m <= panel.NumNACZones() && m <= NACBytes; ++m) {
        auto* nac = panel.PropNACZoneAs<TPropVoxNACZone>(m);
        if (!nac)
            continue;
        const quint8 b = ConvByte(data, 43 + (m - 1));
        nac->SetSilenceable(ConvNoYes(ConvIsSet(b, 7)));
        // The two class bits are read as one number with base 0, so this agrees with EncodeVox
        // only while ppA has ordinal 1 and ppParallel ordinal 2.
        if (auto nacClass = ConvEnumOf<TVoxClassType>((b >> 4) & 0x03, 0, nac, "NAC_Class", lines))
            nac->SetNAC_Class(*nacClass);
        if (auto type = ConvEnumOf<TVoxOutputType>(b & 0x0F, 1, nac, "Output_Type", lines))
            nac->SetOutput_Type(*type);
    }
}

using TRemoteSetter = void (TPropRemoteModule::*)(const TRemoteModule&);

} // namespace

// The fallback 0 is in no row of ZoneCodes, so a type written that way is reported as unknown when
// the image is read back.
quint8 ConvZoneTypeCode(TZoneType type)
{
    for (const TZoneCode& z : ZoneCodes) {
        if (z.type == type)
            return z.code;
    }
    return 0;
}

// type is written only on success, so the caller must test the result before using it; DecodePlain
// passes in an uninitialized variable.
bool ConvZoneTypeOfCode(quint8 code, TZoneType& type)
{
    for (const TZoneCode& z : ZoneCodes) {
        if (z.code == code) {
            type = z.type;
            return true;
        }
    }
    return false;
}

// The remote-module bytes are not counted. A panel that is not a Vox panel gets the plain size.
int ConvPanelImageSize(TConvFamilyPanel& panel)
{
    return dynamic_cast<TVoxPanel*>(&panel) ? ConvVoxImageSize : ConvPlainImageSize;
}

// The image is empty whenever the result is false, so a half-filled one never reaches the caller.
// A panel of neither kind fails without a line.
bool EncodeConvPanelImage(TConvFamilyPanel& panel, QByteArray& image, QStringList& lines)
{
    image.clear();
    if (auto* vox = dynamic_cast<TVoxPanel*>(&panel)) {
        if (!EncodeVox(*vox, image, lines)) {
            image.clear();
            return false;
        }
        return true;
    }
    if (auto* plain = dynamic_cast<TConvPanel*>(&panel)) {
        image = EncodePlain(*plain);
        return true;
    }
    return false;
}

bool DecodeConvPanelImage(TConvFamilyPanel& panel, QByteArrayView data, QStringList& lines)
{
    const int size = ConvPanelImageSize(panel);
    // Checked before any property is touched, so short data changes nothing, and it keeps the
    // later sliced(size) within range. A failure in the remote modules, in contrast, comes after
    // the image has been stored.
    if (data.size() < size + ConvRemoteModuleBytes) {
        lines << ConvShortDataLine(LocalizeText(QStringLiteral("Panel image")), data.size(), size + ConvRemoteModuleBytes);
        return false;
    }
    if (auto* vox = dynamic_cast<TVoxPanel*>(&panel))
        DecodeVox(*vox, data, lines);
    else if (auto* plain = dynamic_cast<TConvPanel*>(&panel))
        DecodePlain(*plain, data, lines);
    else
        return false;
    return DecodeConvRemoteModules(panel, data.sliced(size), lines);
}

// Works on the tail of a read image as well as on the tail of a write reply. Bytes beyond the ones
// it needs are ignored.
bool DecodeConvRemoteModules(TConvFamilyPanel& panel, QByteArrayView data, QStringList& lines)
{
    if (data.size() < ConvRemoteModuleBytes) {
        lines << ConvShortDataLine(LocalizeText(QStringLiteral("Remote modules")), data.size(), ConvRemoteModuleBytes);
        return false;
    }
    TPropRemoteModule* r = panel.PropRemoteModule();
    if (!r)
        return false;
    const bool vox = dynamic_cast<TVoxPanel*>(&panel) != nullptr;
    // The index is the bit number, and null marks a bit without a property. A first byte of 0x21
    // has bits 0 and 5 set, so RSI_A and RZI1_B become Present and the other four modules
    // Not_Present.
    const TRemoteSetter first[8] = {&TPropRemoteModule::SetRSI_A,  &TPropRemoteModule::SetRSI_B,
                                    &TPropRemoteModule::SetRZI1_A, &TPropRemoteModule::SetRZI2_A,
                                    nullptr,                       &TPropRemoteModule::SetRZI1_B,
                                    &TPropRemoteModule::SetRZI2_B, nullptr};
    // RRM3 is taken from Vox panels only; on other panels bits 2 and 6 are skipped and both
    // properties keep their values.
    const TRemoteSetter second[8] = {&TPropRemoteModule::SetRRM1_A, &TPropRemoteModule::SetRRM2_A,
                                     vox ? &TPropRemoteModule::SetRRM3_A : nullptr,
                                     &TPropRemoteModule::SetRRM4_A, &TPropRemoteModule::SetRRM1_B,
                                     &TPropRemoteModule::SetRRM2_B,
                                     vox ? &TPropRemoteModule::SetRRM3_B : nullptr,
                                     &TPropRemoteModule::SetRRM4_B};
    const quint8 bytes[2] = {ConvByte(data, 0), ConvByte(data, 1)};
    const TRemoteSetter* tables[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            if (TRemoteSetter set = tables[i][bit])
                (r->*set)(ConvIsSet(bytes[i], bit) ? TRemoteModule::Present : TRemoteModule::Not_Present);
        }
    }
    return true;
}

bool CheckConvPanelWriteEcho(TConvFamilyPanel& panel, QByteArrayView sentImage, QByteArrayView replyPacket,
                             QStringList& lines)
{
    // Length byte, the echo, the two remote-module bytes.
    if (replyPacket.size() != 1 + sentImage.size() + ConvRemoteModuleBytes)
        return false;
    // The length byte in front is skipped, not compared. The remote modules were not part of the
    // sent image, so they are stored only once the echo has matched.
    if (replyPacket.sliced(1, sentImage.size()) != sentImage)
        return false;
    return DecodeConvRemoteModules(panel, replyPacket.sliced(1 + sentImage.size()), lines);
}

} // namespace zel
