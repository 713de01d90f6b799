/*
 * Converts a device to and from the binary record of a panel. SaveExpectedToStream fills the
 * shared TConfiguredDevice through WriteCommon and then adds the detector or module bytes.
 * LoadExpectedFromRecord takes the reverse path through ApplyMappingInfo, ApplyLabel and
 * ApplyDetectorSettings. The panel's database version decides the record size and which fields are
 * used, so it must be set before the record is reset and filled. Bit layouts and offsets used by
 * the writer and the reader have to change together. Both directions also pass on a copy of the
 * bytes under a name made from loop and address.
 */
#include "devices/DeviceRecord.h"

#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "core/PropADXLoop.h"
#include "core/PropADXPanel.h"
#include "core/PropNotification.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DefaultDevices.h"
#include "devices/DeviceStorageNames.h"
#include "devices/DevicesLog.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "devices/ShortAddressAllocation.h"
#include "panels/ADXBindingRoutines.h"
#include "panels/ADXPanel.h"
#include "panels/ExchangeCopy.h"

#include <QMetaEnum>
#include <charconv>
#include <cstring>
#include <optional>

namespace zel {

namespace {

using CD = TConfiguredDevice;

// Indexed by the TDeviceActivationType value; the entry is the notification's position in the
// device, counted from 1. Type 1 is kept at position 7 and type 4 at position 2. Each position
// from 1 to 8 occurs once, so no two types share a notification.
constexpr int NotificationPosition[DeviceActivationTypeCount] = {1, 7, 3, 5, 2, 4, 6, 8};
// Exclusive upper limit for device types read from a record: 146 is accepted, 147 is not.
constexpr int DeviceTypeCount = 147;
// Exclusive upper limit for model codes read from a record, so 87 is the last one accepted.
constexpr int ModelCount = 88;
// One zone for each bit of the 64-bit zone mask.
constexpr int ZoneIdLimit = 64;

} // namespace

// Tries the parent first and then the grandparent. A device without a parent, or with no panel at
// either step, gives null, which callers must expect.
TADXPanel* OwnerPanel(TPropDevice* device)
{
    // A listed device is a child of the panel's device owner, a child of the panel.
    QObject* owner = device->parent();
    if (auto* panel = dynamic_cast<TADXPanel*>(owner))
        return panel;
    return owner ? dynamic_cast<TADXPanel*>(owner->parent()) : nullptr;
}

int PanelVersion(TADXPanel* panel)
{
    // Gives 0 without a panel or when the text is not a number, which turns off every branch that
    // asks for a version above some limit.
    return panel && panel->PropPanel() ? panel->PropPanel()->Database_Version().trimmed().toInt() : 0;
}

static QString CopyName(int loop, int address)
{
    // The fast path below counts digits from the size of the number and so needs values of zero or
    // more. Both paths must produce the same name for the same input.
    if (loop < 0 || address < 0)
        return QStringLiteral("Device_%1_%2.bin").arg(loop).arg(address, 3, 10, QLatin1Char('0'));
    // "Device_<loop>_<address with at least three digits>.bin", without formatting.
    char text[48] = "Device_";
    // The prefix has seven characters, so the loop number starts at text + 7 and overwrites the
    // terminating zero.
    char* at = std::to_chars(text + 7, text + 20, loop).ptr;
    *at++ = '_';
    // Adds the zeros missing from three digits: address 7 gets two, 45 gets one, 123 none. Loop 2
    // with address 7 becomes "Device_2_007.bin".
    for (int digits = address >= 100 ? 0 : address >= 10 ? 1 : 2; digits > 0; --digits)
        *at++ = '0';
    at = std::to_chars(at, at + 12, address).ptr;
    std::memcpy(at, ".bin", 4);
    return QString::fromLatin1(text, qsizetype(at + 4 - text));
}

// For these model codes LoadExpectedFromRecord takes the model from the record; a device of
// another model keeps the model it has.
bool IsRemoteZoneInterface(int model)
{
    switch (model) {
    case 73: case 74: case 76: case 77: case 78: case 79: case 85: case 86: return true;
    default: return false;
    }
}

namespace {

// The record has room for one zone number, so only the lowest set bit counts: mask 12 (bits 2 and
// 3) gives 3. An empty mask gives 0. The shift is done unsigned so that bit 63 works too.
int ZoneId(qint64 zones)
{
    for (int n = 0; n < ZoneIdLimit; ++n)
        if (quint64(zones) & (quint64(1) << n))
            return n + 1;
    return 0;
}

// Reverse of ZoneId for a mask with one bit: 3 gives 4. Zero and numbers above 64 give an empty
// mask.
qint64 ZoneFromId(int id) { return id >= 1 && id <= ZoneIdLimit ? qint64(quint64(1) << (id - 1)) : 0; }

// The low three bits hold the sensitivity plus 1, the upper five the pre-alarm plus 9. Sensitivity
// value 2 with pre-alarm value 1 gives 3 | (10 << 3) = 0x53. Without a pre-alarm the upper bits
// stay zero, which ReadSensitivity takes as none.
quint8 SensitivityByte(TSarnaSensitivity sensitivity, TSarnaPreAlarm preAlarm)
{
    quint8 b = quint8(int(sensitivity) + 1);
    if (preAlarm != TSarnaPreAlarm::paNone)
        b |= quint8((int(preAlarm) + 9) << 3);
    return b;
}

// Undoes SensitivityByte: 0x53 gives sensitivity 2 and pre-alarm 1. Sensitivity codes 0, 6 and 7
// become sgLeast. An unknown pre-alarm code is logged and leaves preAlarm as the caller passed it,
// so callers must fill it beforehand.
void ReadSensitivity(quint8 b, TSarnaSensitivity& sensitivity, TSarnaPreAlarm& preAlarm)
{
    const int s = b & 0x07;
    sensitivity = s >= 1 && s <= 5 ? TSarnaSensitivity(s - 1) : TSarnaSensitivity::sgLeast;
    const int p = b >> 3;
    if (p == 0)
        preAlarm = TSarnaPreAlarm::paNone;
    else if (p - 9 >= 0 && p - 9 <= int(TSarnaPreAlarm::pa90))
        preAlarm = TSarnaPreAlarm(p - 9);
    else
        qCWarning(lcDevices) << "pre-alarm code" << p << "of a device record ignored";
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Bit 0x02 is set for every device. Above version 17 the type adds 0x01 or 0x04; the two lists do
// not overlap, so type 12 gives 3, type 38 gives 6 and type 60 stays at 2.
quint8 CommCorrsOf(int version, int deviceType)
{
    quint8 b = 2;
    if (version > 17) {
        const int t = deviceType;
        if (InRange(t, 4, 9) || t == 12 || t == 13 || InRange(t, 22, 31) || InRange(t, 102, 104) ||
            InRange(t, 110, 131) || InRange(t, 142, 146))
            b |= 1;
        if (t == 38 || t == 39 || InRange(t, 46, 52))
            b |= 4;
    }
    return b;
}

// Works out the group byte for a relay or sounder base. The result is 0, 30, 29, or a number from
// 2 to 26 that tells the place of an output group within the loop's 25 fast groups.
int FollowGroup(TPropDetector* detector, TADXPanel* panel)
{
    int first = 0;
    // Loop 1 has the fixed range starting at 1 and needs no panel. On other loops the loop's own
    // setting decides, and first stays 0 when there is none.
    if (detector->LoopNum == 1) {
        first = 1;
    } else if (panel) {
        TPropADXLoop* loop = nullptr;
        try {
            // A loop the panel does not know is logged and treated like one without a fast group
            // range, so the save goes on.
            loop = panel->GetPropLoop(detector->LoopNum);
        } catch (const std::out_of_range&) {
            qCWarning(lcDevices) << "no loop settings for loop" << detector->LoopNum;
        }
        if (loop) {
            switch (loop->Fast_Group_Range()) {
            case TLoopFastGroupRange::gr1To25: first = 1; break;
            case TLoopFastGroupRange::gr101To125: first = 101; break;
            case TLoopFastGroupRange::gr126To150: first = 126; break;
            case TLoopFastGroupRange::gr151To175: first = 151; break;
            case TLoopFastGroupRange::grNone: break;
            }
        }
    }
    int f = 0;
    if (first > 0) {
        const QByteArray out = MaskToField(detector->Correlation_OUT());
        // Only the lowest output group at or above first counts. With first 101 and lowest group
        // 103, f becomes 4; if the lowest is 130 it lies outside the 25 groups and f stays 0.
        // Groups count from 1, field bits from 0.
        for (int group = first; group <= 200; ++group) {
            if (FieldBit(out, group - 1)) {
                if (group < first + 25)
                    f = group - first + 2;
                break;
            }
        }
    }
    // The follow option outranks the groups: following the head gives 0, and following the riser
    // or having a relay base gives 30, whatever f is.
    if (detector->Follow_Option() == TSarnaBaseFollowOption::foFollow_Head)
        return 0;
    if (detector->Follow_Option() == TSarnaBaseFollowOption::foFollow_Riser || detector->Base() == TSarnaBaseType::Relay)
        return 30;
    return f != 0 ? f : 29;
}

// Fills the fields that detectors and modules share. It must run before WriteDetector, which adds
// bits to bytes written here.
void WriteCommon(TPropDevice* device, TADXPanel* panel, CD& r, int version)
{
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    int m = int(device->Model());
    int hardware = device->Hardware_Type();
    int family = device->Family_Type();
    const int deviceType = int(device->Device_Type());
    const TChannel channel = CurrentChannel();
    const bool byAddress = channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn;
    if (catalog) {
        if (byAddress) {
            // On the channels that match by address the catalog may replace the model code. A
            // device with a parent address is looked up 1000 higher: ModelID 12 becomes key 1012.
            // With no entry the device's own model stays.
            const int key = device->ModelID() + (device->Parent_Address() != 0 ? 1000 : 0);
            if (const auto listModel = catalog->ListPanelModelID(key, deviceType))
                m = *listModel;
        }
        // Uses the model chosen above, so hardware and family fit the code that is written and not
        // necessarily the device's own values.
        if (const auto* row = catalog->FirstModelRow(m)) {
            hardware = row->hardwareType;
            family = row->familyType;
        }
    }
    r.SetWord(CD::oRecordType, 2);
    r.SetWord(CD::oCardAddr, quint16(device->Card_Address()));
    r.SetWord(CD::oDeviceAddr, quint16(device->Device_Address()));
    quint32 serial = SerialTextToDWord(device->Serial_Number());
    // An all-zero serial number is replaced by one made from family and device address, so that
    // devices of one family at different addresses get different numbers.
    if (byAddress && device->Serial_Number() == QLatin1String("0000000000"))
        serial = SerialPartsToDWord(quint32(family), quint32(device->Device_Address()));
    // LoadExpectedFromRecord applies the same swap again when reading, so the two calls must be
    // changed together.
    r.SetDWord(CD::oSerialNum, SwapDWord(serial));
    r.SetByte(CD::oShortAddr, quint8(device->Short_Address()));
    r.SetWord(CD::oModelType, quint16(m));
    r.SetByte(CD::oHardType, quint8(hardware));
    // Masked to six bits because the top two bits of this byte hold a detector's base, which
    // WriteDetector adds.
    r.SetByte(CD::oFamilyType, quint8(family & 0x3F));

    const auto* props = catalog ? catalog->ModelPropertyRow(m, deviceType) : nullptr;
    if (props) {
        int altPersonality = props->altPersonality, alt3 = props->altActive3Type, alt = props->altActiveType;
        // For this model and these two types the alternate values are the device's own settings;
        // otherwise the catalog row supplies them.
        if (int(device->Model()) == 2 && (deviceType == 103 || deviceType == 104)) {
            altPersonality = device->Alt_Personality();
            alt3 = device->Alt_Input_3_Type();
            alt = device->Alt_Input_Type();
        }
        r.SetByte(CD::oPersonality, quint8(props->personality));
        r.SetByte(CD::oIptType, quint8(props->activeType));
        r.SetByte(CD::oTrblType, quint8(props->troubleType));
        r.SetByte(CD::oIpt2Type, quint8(props->active2Type));
        r.SetByte(CD::oIpt3Type, quint8(props->active3Type));
        r.SetByte(CD::oAltIptType, quint8(alt));
        r.SetByte(CD::oAltIpt3Type, quint8(alt3));
        r.SetByte(CD::oAltPersonality, quint8(altPersonality));
        r.SetWord(CD::oTimers, quint16(props->modTimer));
    }
    r.SetByte(CD::oCommCorrs, CommCorrsOf(version, deviceType));
    r.SetDWord(CD::oDeviceType, quint32(deviceType));
    r.SetByte(CD::oGroup, 0);
    // ApplyMappingInfo reads this same layout. A mapped, balanced device of node type 3 gives 0x80
    // | 0x30 | 0x08 = 0xB8. Bit 0x04 is not used.
    quint8 mapping = 0;
    if (device->Mapped() == TNoYes::Yes) mapping |= 0x80;
    if (device->Verified() == TNoYes::Yes) mapping |= 0x40;
    mapping |= quint8((device->Node_Type() & 3) << 4);
    if (device->Balanced() == TNoYes::Yes) mapping |= 0x08;
    if (device->RevWire == TNoYes::Yes) mapping |= 0x02;
    if (device->NotStable == TNoYes::Yes) mapping |= 0x01;
    r.SetByte(CD::oMappingInfo, mapping);
    r.SetWord(CD::oNextAddress, quint16(device->Next_Address()));
    r.SetByte(CD::oLevel, quint8(device->Level()));
    r.SetByte(CD::oMlinkId, quint8(device->M_Link_Id()));
    r.SetDWord(CD::oDeviceOutputGroupSecondary, 0);
    r.SetByte(CD::oDeviceZoneID, quint8(ZoneId(device->Zone())));
    r.SetByte(CD::oDeviceSecZoneID, quint8(ZoneId(device->SecZone())));
    // Padding the first line to 20 characters puts the second at column 20, where ApplyLabel
    // splits the label. The final step pads or cuts the whole to 40.
    const QString label = (device->Message_Line_1().leftJustified(20, QLatin1Char(' ')) + device->Message_Line_2())
                              .leftJustified(40, QLatin1Char(' '), true);
    r.SetDeviceLabel(label);
    TReportingConfig& active = r.ReportingConfig(TDeviceActivationType::daActive);
    active.SetDeviceCoder(0, quint8(device->Coder1()));
    active.SetDeviceCoder(1, quint8(device->Coder2()));
    active.SetDeviceCoder(2, quint8(device->Coder3()));
    active.SetDeviceCoder(3, quint8(device->Coder4()));
    for (int t = 0; t < DeviceActivationTypeCount; ++t) {
        const auto type = TDeviceActivationType(t);
        // A device may have fewer notifications than there are activation types; a position past
        // its count is not requested.
        if (NotificationPosition[t] > device->Event_Notification_Count())
            continue;
        r.WriteNotification(device->GetEventNotification(NotificationPosition[t]), type);
        if (type == TDeviceActivationType::daTrouble)
            r.ReportingConfig(type).SetDeviceReportOptionBits(r.ReportingConfig(type).DeviceReportOptionBits() | 0x02);
    }
    if (panel) {
        // User keys are fetched by an index from 0 but numbered from 1 in the record.
        for (int k = 0; k < panel->NumUserKey(); ++k)
            if (TPropUserKey* key = panel->GetUserKey(k))
                r.TransferToUserKeyAssociation(k + 1, key, device, panel->NumCorrelation());
    }
    r.SaveCorrelationData(device);
}

void WriteDetector(TPropDetector* d, TADXPanel* panel, CD& r, int version)
{
    // Keeps the six family bits and puts the base above them: family 5 with base value 2 gives
    // 0x85.
    r.SetByte(CD::oFamilyType, quint8((r.Byte(CD::oFamilyType) & 0x3F) | (int(d->Base()) << 6)));
    r.SetByte(CD::oAlarmVfy0, d->Verification() == TNoYes::Yes ? 0x31 : 0);
    r.SetByte(CD::oAlarmVfy1, d->Alt_Verification() == TNoYes::Yes ? 0x31 : 0);
    quint8 local = 0;
    const auto follow = d->Follow_Option();
    // Versions up to 13 have no bits of their own for head and riser. Head is then written like
    // Alarm_Verify and riser like no option, so reading such a record does not bring the original
    // option back.
    switch (follow) {
    case TSarnaBaseFollowOption::foFollow_Alarm: local = 0x80; break;
    case TSarnaBaseFollowOption::foFollow_Alarm_Verify: local = 0xA0; break;
    case TSarnaBaseFollowOption::foFollow_Alarm_PreAlarm: local = 0xC0; break;
    case TSarnaBaseFollowOption::foFollow_Head: local = version > 13 ? 0x08 : 0xA0; break;
    case TSarnaBaseFollowOption::foFollow_Riser: local = version > 13 ? 0x04 : 0; break;
    case TSarnaBaseFollowOption::foFollow_None: break;
    }
    if (version > 13 && d->Latched() == TNoYes::Yes)
        local |= 0x10;
    r.SetByte(CD::oLocalCorrs, local);
    const bool followsAlarm = follow == TSarnaBaseFollowOption::foFollow_Alarm ||
                              follow == TSarnaBaseFollowOption::foFollow_Alarm_Verify ||
                              follow == TSarnaBaseFollowOption::foFollow_Alarm_PreAlarm;
    const bool relaySounder = d->Base() == TSarnaBaseType::Relay || d->Base() == TSarnaBaseType::Sounder;
    // Adds to the byte that WriteCommon took from CommCorrsOf, hence the read before the write.
    if (version > 17 && relaySounder && followsAlarm)
        r.SetByte(CD::oCommCorrs, r.Byte(CD::oCommCorrs) | 0x04);
    r.SetByte(CD::oAltSens0, SensitivityByte(d->Sensitivity(), d->Pre_Alarm()));
    r.SetByte(CD::oAltSens1, SensitivityByte(d->Alt_Sensitivity(), d->Alt_Pre_Alarm()));
    int group = 0;
    // A relay or sounder base that acts as an output gets its group from FollowGroup. Otherwise
    // the byte is 1 for a few combinations, such as local 0x80 with verification or 0xC0 with a
    // pre-alarm, and 0 for the rest.
    if (r.PanelDatabaseVersion() > 13 && relaySounder && d->IsOutput()) {
        group = FollowGroup(d, panel);
    } else {
        const bool verify = d->Verification() == TNoYes::Yes || d->Alt_Verification() == TNoYes::Yes;
        const bool pre = d->Pre_Alarm() != TSarnaPreAlarm::paNone || d->Alt_Pre_Alarm() != TSarnaPreAlarm::paNone;
        if (((local == 0x80 || local == 0x81) && verify) || ((local == 0xC0 || local == 0xC2) && (verify || pre)) ||
            local == 0x20 || local == 0x40)
            group = 1;
    }
    r.SetByte(CD::oGroup, quint8(group));
    if (version > 17 && d->FollowCOCmpatibility())
        r.SetByte(CD::oDeviceBaseFollowCO, d->Follow_CO() == TNoYes::Yes ? 1 : 0);
}

} // namespace

// Reads the byte laid out in WriteCommon: 0xB8 gives mapped, node type 3 and balanced. The
// end-of-line anchor has no bit of its own and follows from node type 3, so it is set after the
// node type.
void ApplyMappingInfo(TPropDevice* device, quint8 mapping)
{
    device->SetMapped(mapping & 0x80 ? TNoYes::Yes : TNoYes::No);
    device->SetVerified(mapping & 0x40 ? TNoYes::Yes : TNoYes::No);
    device->SetNode_Type((mapping >> 4) & 3);
    device->SetBalanced(mapping & 0x08 ? TNoYes::Yes : TNoYes::No);
    device->RevWire = mapping & 0x02 ? TNoYes::Yes : TNoYes::No;
    device->NotStable = mapping & 0x01 ? TNoYes::Yes : TNoYes::No;
    device->SetEol_Anchor(device->Node_Type() == 3 ? TNoYes::Yes : TNoYes::No);
}

namespace {

// The texts of the notification's stored properties as its element stores them once the
// record's values are set on it. A panel's notifications hold the same few values: the texts of
// every flag, account and IP account byte are made once.
void GiveNewEventTexts(TPropDevice* device, int position, const CD::TNotificationValues& values)
{
    // The indexes are looked up on the first call only. They must stand above the table of texts,
    // whose initialiser uses them.
    static const int telco = StoredNotificationIndex(QStringLiteral("Telco_Account"));
    static const int ip = StoredNotificationIndex(QStringLiteral("IP_Account"));
    static const int printer = StoredNotificationIndex(QStringLiteral("Printer"));
    static const int lcd = StoredNotificationIndex(QStringLiteral("LCD"));
    static const int cid = StoredNotificationIndex(QStringLiteral("CID"));
    struct TTexts {
        std::array<QString, 4> accounts;
        std::array<QString, 2> printer, lcd;
        std::array<QString, 256> ipBits;
        std::array<QString, 2> ipLegacy;
    };
    static const TTexts texts = [] {
        TTexts t;
        for (int a = 0; a < 4; ++a)
            t.accounts[size_t(a)] = StoredNotificationText(telco, EnumToStr(TADXAccountType(a)));
        for (TNoYes v : {TNoYes::No, TNoYes::Yes}) {
            t.printer[size_t(v)] = StoredNotificationText(printer, EnumToStr(v));
            t.lcd[size_t(v)] = StoredNotificationText(lcd, EnumToStr(v));
        }
        // The IP byte can take any of 256 values, so the table covers them all and needs no mask
        // when read. The legacy form depends on the lowest bit alone.
        for (int b = 0; b < 256; ++b)
            t.ipBits[size_t(b)] = StoredNotificationText(ip, CD::TNotificationValues{{}, true, quint8(b), {}, {}, {}}.IPAccount());
        for (int b = 0; b < 2; ++b)
            t.ipLegacy[size_t(b)] = StoredNotificationText(ip, CD::TNotificationValues{{}, false, quint8(b), {}, {}, {}}.IPAccount());
        return t;
    }();
    // The masks keep the index inside the table even for an enum value out of range.
    device->GiveNewEventText(position, telco, texts.accounts[size_t(values.telcoAccount) & 3]);
    device->GiveNewEventText(position, ip, values.ipFromBits ? texts.ipBits[values.ipBits] : texts.ipLegacy[values.ipBits & 1]);
    device->GiveNewEventText(position, printer, texts.printer[size_t(values.printer) & 1]);
    device->GiveNewEventText(position, lcd, texts.lcd[size_t(values.lcd) & 1]);
    // The CID text is made anew on each call, as it is not among the prepared texts.
    device->GiveNewEventText(position, cid, StoredNotificationText(cid, values.cid));
}

} // namespace

// Splits a label at column 20 and strips trailing spaces, keeping leading ones. "Lobby" padded to
// 20 characters and followed by "North" gives "Lobby" and "North".
void ApplyLabel(TPropDevice* device, const QString& label)
{
    // A line less the spaces it ends with.
    auto line = [](QStringView s) {
        qsizetype size = s.size();
        while (size > 0 && s[size - 1] == QLatin1Char(' '))
            --size;
        return s.first(size).toString();
    };
    // Text after the first zero character is dropped. A label of 20 characters or fewer leaves the
    // second line empty.
    QStringView visible = QStringView(label).left(40);
    if (const qsizetype zero = visible.indexOf(QChar(0)); zero >= 0)
        visible = visible.first(zero);
    device->SetMessage_Line_1(line(visible.left(20)));
    device->SetMessage_Line_2(line(visible.mid(20, 20)));
}

// The detector's base must be set before this call, since it decides whether the follow options
// are read at all.
void ApplyDetectorSettings(TPropDetector* d, const TDetectorBytes& b, int version)
{
    d->SetVerification(b.alarmVfy0 ? TNoYes::Yes : TNoYes::No);
    d->SetAlt_Verification(b.alarmVfy1 ? TNoYes::Yes : TNoYes::No);
    // The present values go in first so that an unknown pre-alarm code leaves the device's setting
    // unchanged.
    TSarnaSensitivity s = d->Sensitivity();
    TSarnaPreAlarm p = d->Pre_Alarm();
    ReadSensitivity(b.altSens0, s, p);
    d->SetSensitivity(s);
    d->SetPre_Alarm(p);
    s = d->Alt_Sensitivity();
    p = d->Alt_Pre_Alarm();
    ReadSensitivity(b.altSens1, s, p);
    d->SetAlt_Sensitivity(s);
    d->SetAlt_Pre_Alarm(p);
    // Cleared before the test of the base, so a detector with another base does not keep options
    // from earlier.
    d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_None);
    d->SetLatched(TNoYes::No);
    d->SetFollow_CO(TNoYes::No);
    if (d->Base() != TSarnaBaseType::Relay && d->Base() != TSarnaBaseType::Sounder)
        return;
    const quint8 local = b.localCorrs;
    // Later tests override earlier ones, and the order matters: 0xC0 first sets Alarm and then
    // Alarm_PreAlarm, and 0xA0 ends as Alarm_Verify.
    if (local & 0x80) d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm);
    if (local & 0x40) d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm_PreAlarm);
    if (local & 0x20) d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Alarm_Verify);
    if (version > 13) {
        if (local & 0x10) d->SetLatched(TNoYes::Yes);
        if (local & 0x08) d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Head);
        if (local & 0x04) d->SetFollow_Option(TSarnaBaseFollowOption::foFollow_Riser);
    }
    if (version > 17 && d->FollowCOCmpatibility() && (b.followCO & 1))
        d->SetFollow_CO(TNoYes::Yes);
}

// Returns the device's record as the panel stores it, or an empty array for a null device or a
// record of size 0.
QByteArray SaveExpectedToStream(TPropDevice* device)
{
    if (!device)
        return {};
    TADXPanel* panel = OwnerPanel(device);
    const int version = PanelVersion(panel);
    CD& r = CD::Instance();
    // The record takes the size of this panel's version, whatever record was built last.
    r.SetPanelDatabaseVersion(version);
    r.SetUseCorrelationConfigData(false);
    // The record object is shared by all devices, so it is reset once its size is known; otherwise
    // bytes of the device saved before could remain.
    r.Reset();
    if (r.Size() == 0)
        return {};
    WriteCommon(device, panel, r, version);
    if (auto* d = qobject_cast<TPropDetector*>(device)) {
        WriteDetector(d, panel, r, version);
    } else if (auto* m = qobject_cast<TPropModule*>(device)) {
        r.SetByte(CD::oAlarmVfy0, m->Verification() == TNoYes::Yes ? 0x31 : 0);
        r.SetByte(CD::oAlarmVfy1, m->Alt_Verification() == TNoYes::Yes ? 0x31 : 0);
    }
    const QByteArray bytes = r.Data();
    WriteDownloadedCopy(CopyName(device->Card_Address(), device->Device_Address()), bytes);
    return bytes;
}

// Sets the device from a filled record. A negative panelVersion means the version of the panel
// that owns the device.
void LoadExpectedFromRecord(TPropDevice* device, CD& r, int panelVersion)
{
    // All checks come before the first setter, so a null device, an empty layout or too short a
    // record changes nothing.
    if (!device || r.Size() == 0 || r.Bytes().size() < r.Size())
        return;
    const int version = panelVersion >= 0 ? panelVersion : PanelVersion(OwnerPanel(device));
    WriteUploadedCopy(CopyName(r.Word(CD::oCardAddr), r.Word(CD::oDeviceAddr)), r.Bytes());
    // The record's values reach the element once each, at the end; meanwhile a value read
    // back is the one just given. Only for an element that holds every attribute: then no read
    // adds one, and where the values are written changes no attribute's place.
    std::optional<TPropDevice::THeldStore> held(std::in_place, *device);
    // Without the held store, each setter below writes straight through and nothing is sent at the
    // end.
    if (!held->StoresEveryValue())
        held.reset();

    device->SetShort_Address(r.Byte(CD::oShortAddr));
    device->SetFamily_Type(r.Byte(CD::oFamilyType) & 0x3F);
    device->SetHardware_Type(r.Byte(CD::oHardType));
    device->SetPersonality(r.Byte(CD::oPersonality));
    if (IsRemoteZoneInterface(int(device->Model()))) {
        const int model = r.Word(CD::oModelType);
        if (model < ModelCount) {
            device->SetPanelModelID(model);
            device->SetModel(TDeviceModel(model));
        } else {
            qCWarning(lcDevices) << "model code" << model << "of a device record ignored";
        }
    }
    device->Group = r.Byte(CD::oGroup);
    device->SetLevel(r.Byte(CD::oLevel));
    device->SetM_Link_Id(r.Byte(CD::oMlinkId));
    device->SetCard_Address(r.Word(CD::oCardAddr));
    device->LoopNum = device->Card_Address();
    device->SetDevice_Address(r.Word(CD::oDeviceAddr));
    device->SetNext_Address(r.Word(CD::oNextAddress));
    device->SetMod_Timers(r.Word(CD::oTimers));
    // Parent and child addresses are not taken from the record, so old ones are cleared and the
    // device starts at its own address.
    device->SetChild_Address(0);
    device->SetParent_Address(0);
    device->SetStart_Address(device->Device_Address());
    device->SetSerial_Number(SerialNumberText(SwapDWord(r.DWord(CD::oSerialNum))));
    // 0xFFFFFFFF is passed over silently, while other values from 147 up are logged. In both cases
    // the device keeps its type.
    const quint32 deviceType = r.DWord(CD::oDeviceType);
    if (deviceType < DeviceTypeCount)
        device->SetDevice_Type(TDeviceTypes(deviceType));
    else if (deviceType != 0xFFFFFFFFu)
        qCWarning(lcDevices) << "device type" << deviceType << "of a device record ignored";
    // Must follow SetDevice_Type, because the operation and its alternative are derived from the
    // type just read.
    if (version > 15) {
        device->SetInput_3_Type(r.Byte(CD::oIpt3Type));
        device->SetAlt_Input_Type(r.Byte(CD::oAltIptType));
        device->SetAlt_Input_3_Type(r.Byte(CD::oAltIpt3Type));
        device->SetAlt_Personality(r.Byte(CD::oAltPersonality));
        device->SetOperation(device->Device_Type());
        const int t = int(device->Device_Type());
        const int alt = device->Alt_Personality();
        // Alternate personality 50 or 51 means No for every type; with another one, types 103 and
        // 104 give Yes.
        device->SetAltOperation(alt == 50 || alt == 51 ? TNoYes::No : (t == 103 || t == 104 ? TNoYes::Yes : TNoYes::No));
    }
    ApplyMappingInfo(device, r.Byte(CD::oMappingInfo));
    ApplyLabel(device, r.DeviceLabel());
    device->SetZone(ZoneFromId(r.Byte(CD::oDeviceZoneID)));
    TReportingConfig& active = r.ReportingConfig(TDeviceActivationType::daActive);
    device->SetCoder1(active.DeviceCoder(0));
    device->SetCoder2(active.DeviceCoder(1));
    device->SetCoder3(active.DeviceCoder(2));
    device->SetCoder4(active.DeviceCoder(3));
    if (version > 15)
        device->SetSecZone(ZoneFromId(r.Byte(CD::oDeviceSecZoneID)));
    // A device that awaits its element and whose notifications nobody has asked for keeps the
    // texts for its element, which takes them when it is written; the notifications made later
    // read them there.
    const bool newEvents = device->AwaitsElement() && device->DefaultNotificationsPending();
    for (int t = 0; t < DeviceActivationTypeCount; ++t) {
        const auto type = TDeviceActivationType(t);
        // Records up to version 14 are not read for this activation type, so that notification
        // keeps what it had.
        if (type == TDeviceActivationType::daActive3 && version <= 14)
            continue;
        if (newEvents)
            GiveNewEventTexts(device, NotificationPosition[t], r.NotificationValues(type));
        else if (NotificationPosition[t] <= device->Event_Notification_Count())
            r.ReadNotification(device->GetEventNotification(NotificationPosition[t]), type);
    }
    r.SplitUserKeyAssociation(device);
    // Asked only after the model and type are in place, since the answers depend on both. Without
    // a catalog the two flags stay as they were.
    if (TDefaultDevices* catalog = TDefaultDevices::Instance()) {
        device->SetIsInput(catalog->IsDeviceAnInput(device->PanelModelID(), int(device->Device_Type())));
        device->SetIsOutput(catalog->IsDeviceAnOutput(device->PanelModelID(), int(device->Device_Type())));
    }
    r.LoadCorrelationData(device);
    device->SetByte_Pool(QString());

    if (auto* d = qobject_cast<TPropDetector*>(device)) {
        // The base sits in the top two bits of the family byte: 0x85 gives 2. It has to be set
        // before ApplyDetectorSettings, which tests it.
        d->SetBase(TSarnaBaseType((r.Byte(CD::oFamilyType) >> 6) & 3));
        // Overrides the catalog's answer, so it must stay below the SetIsOutput call made from the
        // catalog.
        if (d->Base() == TSarnaBaseType::Relay || d->Base() == TSarnaBaseType::Sounder)
            d->SetIsOutput(true);
        ApplyDetectorSettings(d, {r.Byte(CD::oAlarmVfy0), r.Byte(CD::oAlarmVfy1), r.Byte(CD::oAltSens0),
                                  r.Byte(CD::oAltSens1), r.Byte(CD::oLocalCorrs), r.Byte(CD::oDeviceBaseFollowCO)},
                              version);
    } else if (auto* m = qobject_cast<TPropModule*>(device)) {
        m->SetVerification(r.Byte(CD::oAlarmVfy0) ? TNoYes::Yes : TNoYes::No);
        m->SetAlt_Verification(r.Byte(CD::oAlarmVfy1) ? TNoYes::Yes : TNoYes::No);
    }
    // Comes last so that the settings made by the class-specific part are sent along with the
    // rest.
    if (held)
        held->Send();
}

} // namespace zel
