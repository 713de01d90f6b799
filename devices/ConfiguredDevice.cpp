/*
 * Encodes and decodes one device record as a flat byte array whose layout depends on the database
 * version. Reset or ReadStream sizes the array for the version in force, the accessors then work
 * on it at fixed offsets, and Data hands the bytes out. The reporting blocks hold no bytes of
 * their own; each is a window on the same array. The correlation, user key and notification
 * methods translate between configuration objects and these fields. The version has to be set
 * before Reset or ReadStream, because setting it later does not resize the array.
 */
#include "devices/ConfiguredDevice.h"

#include "core/ADXPropDecl.h"
#include "core/PanelText.h"
#include "core/PropADXEvent.h"
#include "core/PropADXNACZone.h"
#include "core/CommonRoutines.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/PropRelation.h"
#include "core/PropUserKey.h"
#include "devices/DevicesLog.h"
#include "devices/PropDevice.h"
#include "panels/ADXBindingRoutines.h"
#include "panels/CorrelationMaskField.h"
#include "panels/ExchangeCopy.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zel {

namespace {

// Start of each block, indexed by the ordinal of TDeviceActivationType, so both must keep the same
// order. The first seven lie 9 bytes apart and end at 149, just before oUserKeyAssociation. The
// eighth starts at 234: a 199-byte record has no room for it, and a 237-byte record holds only its
// first three bytes, the option bits and the CID.
constexpr int BlockOffsets[DeviceActivationTypeCount] = {87, 96, 105, 114, 123, 132, 141, 234};

} // namespace

// ---------------------------------------------------------------- TReportingConfig

TReportingConfig::TReportingConfig(TConfiguredDevice& record, TDeviceActivationType type) : fRecord(record), fType(type)
{
    // Offset indexes the table without a check of its own, so a bad type has to be stopped here.
    if (int(type) < 0 || int(type) >= DeviceActivationTypeCount)
        throw std::runtime_error("DeviceActivationType is unknown");
}

int TReportingConfig::Offset() const { return BlockOffsets[int(fType)]; }
quint8 TReportingConfig::DeviceReportOptionBits() const { return fRecord.Byte(Offset()); }
void TReportingConfig::SetDeviceReportOptionBits(quint8 value) { fRecord.SetByte(Offset(), value); }
quint16 TReportingConfig::DeviceCID() const { return fRecord.Word(Offset() + 1); }
void TReportingConfig::SetDeviceCID(quint16 value) { fRecord.SetWord(Offset() + 1, value); }
quint8 TReportingConfig::Device42() const { return fRecord.Byte(Offset() + 3); }
void TReportingConfig::SetDevice42(quint8 value) { fRecord.SetByte(Offset() + 3, value); }
quint8 TReportingConfig::Device42Restore() const { return fRecord.Byte(Offset() + 4); }
void TReportingConfig::SetDevice42Restore(quint8 value) { fRecord.SetByte(Offset() + 4, value); }
quint8 TReportingConfig::DeviceCoder(int index) const
{
    // The coders fill bytes 5 to 8 of the 9-byte block. A larger index would reach into whatever
    // follows the block, so it reads 0 here and is ignored by the setter.
    return index >= 0 && index < 4 ? fRecord.Byte(Offset() + 5 + index) : 0;
}
void TReportingConfig::SetDeviceCoder(int index, quint8 value)
{
    if (index >= 0 && index < 4)
        fRecord.SetByte(Offset() + 5 + index, value);
}

// ---------------------------------------------------------------- TConfiguredDevice

TConfiguredDevice& TConfiguredDevice::Instance()
{
    static TConfiguredDevice instance;
    return instance;
}

TConfiguredDevice::TConfiguredDevice()
{
    // Each block keeps a reference to this object; in a copied record the blocks would still write
    // to the first one.
    for (int i = 0; i < DeviceActivationTypeCount; ++i)
        fReportingConfigs[std::size_t(i)] = std::make_unique<TReportingConfig>(*this, TDeviceActivationType(i));
}

TConfiguredDevice::~TConfiguredDevice() = default;

int TConfiguredDevice::SizeOf(int databaseVersion)
{
    if (databaseVersion == 13)
        return 199;
    if (databaseVersion == 14 || databaseVersion == 15)
        return 237;
    if (databaseVersion >= 16 && databaseVersion <= 18)
        return 247;
    // With size 0 Reset makes an empty record, in which every byte reads 0 and every write is
    // dropped.
    return 0;
}

void TConfiguredDevice::Reset() { fBytes = QByteArray(Size(), '\0'); }

void TConfiguredDevice::ReadStream(QByteArrayView data)
{
    // The check comes before the assignment, so short data leaves the old record whole. Bytes past
    // Size are ignored. The kept part is a deep copy, so the caller's buffer need not outlive the
    // call.
    const int size = Size();
    if (data.size() < size) {
        qCWarning(lcDevices) << "device record of" << data.size() << "bytes, expected" << size;
        throw std::runtime_error(
            FormatTr("A device record needs %d bytes; %d received.", {size, int(data.size())}).toStdString());
    }
    fBytes = data.first(size).toByteArray();
}

QByteArray TConfiguredDevice::Data()
{
    if (fUseCorrelationConfigData && fPanelDatabaseVersion >= 14) {
        // Offset 86 is the last label byte (46 + 41 - 1), so the reporting blocks from 87 on
        // survive. The record itself is cleared, not a copy: after this call the cleared fields
        // read 0 here too.
        for (int i = 0; i <= 86 && i < fBytes.size(); ++i)
            fBytes[i] = 0;
        SetByte(oUserKeyAssociation, 0);
    }
    return fBytes;
}

// The range check lets the same code serve every version: a field that a shorter record lacks
// reads 0, as oIpt3Type (243) does in a 237-byte record.
quint8 TConfiguredDevice::Byte(int offset) const { return Inside(offset, 1) ? quint8(fBytes[offset]) : 0; }

void TConfiguredDevice::SetByte(int offset, quint8 value)
{
    if (Inside(offset, 1))
        fBytes[offset] = char(value);
}

// High byte first: 0x01 0x2C gives 0x012C, or 300. Each half is checked by itself, so a word
// across the end of the record keeps its high byte and gets 0 for the low one.
quint16 TConfiguredDevice::Word(int offset) const { return quint16((Byte(offset) << 8) | Byte(offset + 1)); }

void TConfiguredDevice::SetWord(int offset, quint16 value)
{
    SetByte(offset, quint8(value >> 8));
    SetByte(offset + 1, quint8(value));
}

quint32 TConfiguredDevice::DWord(int offset) const { return (quint32(Word(offset)) << 16) | Word(offset + 2); }

void TConfiguredDevice::SetDWord(int offset, quint32 value)
{
    SetWord(offset, quint16(value >> 16));
    SetWord(offset + 2, quint16(value));
}

QString TConfiguredDevice::DeviceLabel() const
{
    // The label is normally read in place. If the record ends before the label does, the missing
    // bytes count as zeros, so an empty record gives an empty label.
    if (Inside(oDeviceLabel, LabelLength))
        return TextFromPanel(QByteArrayView(fBytes).sliced(oDeviceLabel, LabelLength));
    QByteArray text;
    for (int i = 0; i < LabelLength; ++i)
        text.append(char(Byte(oDeviceLabel + i)));
    return TextFromPanel(text);
}

void TConfiguredDevice::SetDeviceLabel(const QString& label)
{
    // All 41 bytes are written, so no tail of a longer earlier label stays behind. A text of 41
    // characters or more fills the field without a closing zero byte.
    const QByteArray text = label.toLatin1();
    for (int i = 0; i < LabelLength; ++i)
        SetByte(oDeviceLabel + i, i < text.size() ? quint8(text[i]) : 0);
}

QString TConfiguredDevice::CorrGroupMask(int offset) const
{
    if (fPanelDatabaseVersion <= 13)
        return QStringLiteral("0");
    if (Inside(offset, MaskLength))
        return FieldToMask(QByteArrayView(fBytes).sliced(offset, MaskLength));
    QByteArray field;
    for (int i = 0; i < MaskLength; ++i)
        field.append(char(Byte(offset + i)));
    return FieldToMask(field);
}

void TConfiguredDevice::SetCorrGroupMask(int offset, const QString& maskHex)
{
    // The masks share their bytes with the correlation group fields (both start at 151), so the
    // setter that ran last decides the variant, and Data acts on this flag.
    fUseCorrelationConfigData = false;
    const QByteArray field = fPanelDatabaseVersion <= 13 ? QByteArray(MaskLength, '\0') : MaskToField(maskHex);
    // The write goes through data(), which detaches the array first, so bytes handed out earlier
    // by Data keep their contents.
    if (Inside(offset, MaskLength)) {
        std::memcpy(fBytes.data() + offset, field.constData(), MaskLength);
        return;
    }
    // Reached when the record ends inside the field, as for IN2 (176 to 200) in a 199-byte record:
    // the bytes that fit are written and the others dropped.
    for (int i = 0; i < MaskLength; ++i)
        SetByte(offset + i, quint8(field[i]));
}

quint8 TConfiguredDevice::ReportingIPAccounts(TDeviceActivationType type) const
{
    return fPanelDatabaseVersion <= 14 ? 0 : Byte(oReportingIPAccounts + int(type));
}

void TConfiguredDevice::SetReportingIPAccounts(TDeviceActivationType type, quint8 value)
{
    // The ordinal is added to the offset: types 0 to 7 use bytes 226 to 233, directly before the
    // block at 234.
    SetByte(oReportingIPAccounts + int(type), fPanelDatabaseVersion <= 14 ? 0 : value);
}

quint8 TConfiguredDevice::ActivationCount() const { return fPanelDatabaseVersion >= 14 ? Byte(oActivationCount) : 0; }
void TConfiguredDevice::SetActivationCount(quint8 value)
{
    // Each setter of this group marks the record as the correlation group variant. Reset keeps the
    // flag, so it has to be cleared, or a mask written, before the shared record serves a plain
    // device.
    fUseCorrelationConfigData = true;
    SetByte(oActivationCount, value);
}
quint8 TConfiguredDevice::CorrelationOptions() const
{
    return fPanelDatabaseVersion >= 14 ? Byte(oCorrelationOptions) : 0;
}
void TConfiguredDevice::SetCorrelationOptions(quint8 value)
{
    fUseCorrelationConfigData = true;
    SetByte(oCorrelationOptions, fPanelDatabaseVersion >= 14 ? value : 0);
}
quint16 TConfiguredDevice::InputCount() const { return fPanelDatabaseVersion >= 14 ? Word(oInputCount) : 0; }
void TConfiguredDevice::SetInputCount(quint16 value)
{
    fUseCorrelationConfigData = true;
    SetWord(oInputCount, fPanelDatabaseVersion >= 14 ? value : 0);
}
quint16 TConfiguredDevice::Delay() const { return fPanelDatabaseVersion >= 15 ? Word(oDelay) : 0; }
void TConfiguredDevice::SetDelay(quint16 value)
{
    // Bytes 156 and 157 count as the delay only from version 15 on; a version 14 record gets 0
    // there.
    fUseCorrelationConfigData = true;
    SetWord(oDelay, fPanelDatabaseVersion >= 15 ? value : 0);
}

const QByteArray& TConfiguredDevice::BytePool()
{
    // The member is replaced on each call, so a reference from an earlier call shows the new
    // content. From version 14 on the length depends on the variant flag, which must be settled
    // first.
    int length = 0;
    if (fPanelDatabaseVersion <= 13)
        length = 48;
    else if (fPanelDatabaseVersion == 14)
        length = fUseCorrelationConfigData ? 81 : 11;
    else
        length = fUseCorrelationConfigData ? 68 : 0;
    fBytePool = QByteArray(length, '\0');
    return fBytePool;
}

void TConfiguredDevice::SaveCorrelationData(TPropRelation* relation)
{
    if (!relation)
        return;
    if (fPanelDatabaseVersion < 14) {
        // Older records keep a single 32-bit set for input and output groups together. Bit k
        // stands for group k + 1: group 1 on the input and group 3 on the output give 1 | 4 = 5.
        // Groups above 32 are dropped, and the second input mask is not written.
        auto low32 = [](const QString& hex) {
            const QByteArray field = MaskToField(hex);
            quint32 v = 0;
            for (int bit = 0; bit < 32; ++bit)
                if (FieldBit(field, bit))
                    v |= 1u << bit;
            return v;
        };
        SetDWord(oDeviceOutputGroupPrimary, low32(relation->Correlation_IN1()) | low32(relation->Correlation_OUT()));
        return;
    }
    SetCorrGroupMask(oDeviceCorrGroupIN1, relation->Correlation_IN1());
    SetCorrGroupMask(oDeviceCorrGroupIN2, relation->Correlation_IN2());
    SetCorrGroupMask(oDeviceCorrGroupOUT, relation->Correlation_OUT());
}

namespace {

bool IsInputPoint(TPropRelation* relation)
{
    // A device answers by its own flag, while zones and events count as inputs by their class
    // alone.
    if (auto* device = qobject_cast<TPropDevice*>(relation))
        return device->IsInput();
    return qobject_cast<TPropADXZone*>(relation) || qobject_cast<TPropADXEvent*>(relation);
}

bool IsOutputPoint(TPropRelation* relation)
{
    if (auto* device = qobject_cast<TPropDevice*>(relation))
        return device->IsOutput();
    return qobject_cast<TPropADXNACZone*>(relation) != nullptr;
}

} // namespace

void TConfiguredDevice::LoadCorrelationData(TPropRelation* relation)
{
    if (!relation)
        return;
    if (fPanelDatabaseVersion < 14) {
        const quint32 v = DWord(oDeviceOutputGroupPrimary);
        // The 32 bits do not tell which mask they came from, so the kind of point decides. Both
        // masks are emptied first so that no old groups remain. The input test comes first: a
        // device that is both input and output gets all its groups in IN1.
        relation->SetCorrelation_IN1(QStringLiteral("0"));
        relation->SetCorrelation_OUT(QStringLiteral("0"));
        if (v == 0)
            return;
        // At least two hexadecimal digits, in capitals: 5 becomes "05" and 0x1F0 becomes "1F0".
        const QString text = QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
        if (IsInputPoint(relation))
            relation->SetCorrelation_IN1(text);
        else if (IsOutputPoint(relation))
            relation->SetCorrelation_OUT(text);
        return;
    }
    relation->SetCorrelation_IN1(CorrGroupMask(oDeviceCorrGroupIN1));
    relation->SetCorrelation_IN2(CorrGroupMask(oDeviceCorrGroupIN2));
    relation->SetCorrelation_OUT(CorrGroupMask(oDeviceCorrGroupOUT));
}

void TConfiguredDevice::TransferToUserKeyAssociation(int userKeyNumber, TPropUserKey* userKey, TPropRelation* point,
                                                     int numCorrelation)
{
    // A wrong key number or a missing object clears the whole byte, so the bits of both keys go at
    // once.
    if (userKeyNumber > 2 || userKeyNumber < 1 || !userKey || !point) {
        SetByte(oUserKeyAssociation, 0);
        return;
    }
    const int n = numCorrelation + 1;
    const QByteArray keyMask = MaskToField(userKey->Correlation_Devices());
    const QByteArray in1 = MaskToField(point->Correlation_IN1());
    QByteArray out = MaskToField(point->Correlation_OUT());
    // A member: a group of the first n is set in the key's mask and in the point's input or
    // output mask.
    bool member = false;
    const int groups = std::min(n, MaskFieldGroups);
    // Group 1 is the top bit of byte 0. With numCorrelation 9, n is 10: byte 0 is tested whole,
    // then bitsHere is 2 and the mask 0xC0 keeps groups 9 and 10 of byte 1.
    for (int at = 0; at * 8 < groups && !member; ++at) {
        const int bitsHere = std::min(8, groups - at * 8);
        const quint8 common = quint8(keyMask[at]) & quint8(quint8(in1[at]) | quint8(out[at]));
        member = (common & quint8(0xFF << (8 - bitsHere))) != 0;
    }
    const auto function = userKey->User_Key_Function();
    const bool active = member && function != TUserKeyFunction::ufNone && function != TUserKeyFunction::ufUnlatch;
    const bool restoring = function == TUserKeyFunction::ufActivate || function == TUserKeyFunction::ufRestore;
    // Only the three bits of this key change, so one call per key builds up the byte. An active
    // key 1 that activates sets 0x80 + 0x20 + 0x02 = 0xA2, and key 2 sets 0x51.
    quint8 bits = Byte(oUserKeyAssociation);
    const int shift = userKeyNumber == 1 ? 1 : 0;   // key 1: bits 7, 5, 1; key 2: bits 6, 4, 0
    auto put = [&bits](int bit, bool on) { bits = on ? quint8(bits | (1 << bit)) : quint8(bits & ~(1 << bit)); };
    put(6 + shift, active);
    put(4 + shift, active && restoring);
    put(0 + shift, active);
    SetByte(oUserKeyAssociation, bits);

    // From version 14 on, unlatching is kept as group n (bit index n - 1) of the point's output
    // mask. Key 1 clears the bit when it does not set it, key 2 only sets it, so key 1 must be
    // handled first or it would wipe out what key 2 set. The point itself changes here, so
    // SaveCorrelationData has to run afterwards to bring the mask into the record.
    if (fPanelDatabaseVersion > 13 && n - 1 < MaskFieldGroups) {
        bool latched = false;
        if (auto* device = qobject_cast<TPropDevice*>(point))
            latched = device->IsLatchedOutput();
        else if (auto* event = qobject_cast<TPropADXEvent*>(point))
            latched = event->ID().trimmed() == QLatin1String("3028");
        else if (auto* nac = qobject_cast<TPropADXNACZone*>(point))
            latched = nac->NAC_Type() == TADXNACType::ntContinuous_Non_Silenceable_Latched;
        if (function == TUserKeyFunction::ufUnlatch && latched)
            SetFieldBit(out, n - 1, true);
        else if (userKeyNumber == 1)
            SetFieldBit(out, n - 1, false);
        else
            return;
        point->SetCorrelation_OUT(FieldToMask(out));
    }
}

void TConfiguredDevice::WriteNotification(TPropNotification* n, TDeviceActivationType type)
{
    quint8 bits = 0;
    switch (n->Telco_Account()) {
    case TADXAccountType::atAccount_1: bits |= 0x80; break;
    case TADXAccountType::atAccount_2: bits |= 0x40; break;
    case TADXAccountType::atAccount_1_2: bits |= 0xC0; break;
    case TADXAccountType::atNone: break;
    }
    const QString ip = n->IP_Account();
    // The account byte is written only when the text is not "None"; otherwise it keeps its value,
    // which is 0 after Reset. Up to version 14 that byte is stored as 0, and bit 0x20 alone tells
    // that an IP account is used.
    if (ip.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0) {
        bits |= 0x20;
        SetReportingIPAccounts(type, NumberListToBits(ip));
    }
    if (n->Printer() == TNoYes::Yes) bits |= 0x08;
    if (n->LCD() == TNoYes::Yes) bits |= 0x04;
    TReportingConfig& block = ReportingConfig(type);
    block.SetDeviceReportOptionBits(bits);
    bool ok = false;
    // The field is one word, so a code that is no number or is above 65535 is stored as 0.
    const uint cid = n->CID().trimmed().toUInt(&ok);
    block.SetDeviceCID(ok && cid <= 0xFFFF ? quint16(cid) : 0);
}

namespace {

// A contact-ID code as the notification holds it: three digits at least, with leading zeros.
QString CIDText(uint cid)
{
    // The table is made once, on the first call, and its strings are shared afterwards. 7 gives
    // "007", and 1234 is formatted on the spot.
    static const std::vector<QString> texts = [] {
        std::vector<QString> made;
        made.reserve(1000);
        for (int n = 0; n < 1000; ++n)
            made.push_back(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
        return made;
    }();
    return cid < 1000 ? texts[cid] : QString::number(cid);
}

} // namespace

TConfiguredDevice::TNotificationValues TConfiguredDevice::NotificationValues(TDeviceActivationType type) const
{
    const TReportingConfig& block = *fReportingConfigs[std::size_t(type)];
    const quint8 bits = block.DeviceReportOptionBits();
    // The index is the top two bits of the option byte, in the coding WriteNotification uses. 0xA8
    // gives index 2, account 1; its bit 0x20 marks an IP account, 0x08 is set for the printer and
    // 0x04 is clear, so LCD is No.
    static constexpr TADXAccountType accounts[4] = {TADXAccountType::atNone, TADXAccountType::atAccount_2,
                                                    TADXAccountType::atAccount_1, TADXAccountType::atAccount_1_2};
    const bool fromBits = fPanelDatabaseVersion >= 15;
    return {accounts[(bits >> 6) & 3],
            fromBits,
            fromBits ? ReportingIPAccounts(type) : quint8(bits & 0x20 ? 1 : 0),
            bits & 0x08 ? TNoYes::Yes : TNoYes::No,
            bits & 0x04 ? TNoYes::Yes : TNoYes::No,
            CIDText(block.DeviceCID())};
}

QString TConfiguredDevice::TNotificationValues::IPAccount() const
{
    if (ipFromBits)
        return BitsToNumberList(ipBits);
    return ipBits ? QStringLiteral("1,") : QStringLiteral("None");
}

void TConfiguredDevice::ReadNotification(TPropNotification* n, TDeviceActivationType type) const
{
    const TNotificationValues values = NotificationValues(type);
    n->SetTelco_Account(values.telcoAccount);
    n->SetIP_Account(values.IPAccount());
    n->SetPrinter(values.printer);
    n->SetLCD(values.lcd);
    n->SetCID(values.cid);
}

void TConfiguredDevice::SplitUserKeyAssociation(TPropRelation* point)
{
    if (fPanelDatabaseVersion > 13 || !point)
        return;
    // The decoded key value is a bit set: 1 is key 1, 2 is key 2, and 3 puts the point in both
    // lists. Points are appended without a look for duplicates.
    quint64 userKey = 0, function = 0;
    DecodeUserKeyAssociation(Byte(oUserKeyAssociation), userKey, function);
    point->SetUser_Key(qint64(userKey));
    point->SetUser_Key_Function(qint64(function));
    if (userKey & 1)
        UserKey1ObjectList.append(point);
    if (userKey & 2)
        UserKey2ObjectList.append(point);
}

QByteArray BuildDeletedDeviceRecord(int loop, int address)
{
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    // This takes over the shared record, so one still being built there is lost. The flag must be
    // cleared explicitly because Reset keeps it; with it set, Data would wipe the type, addresses
    // and label written below from version 14 on.
    record.SetUseCorrelationConfigData(false);
    record.Reset();
    record.SetWord(TConfiguredDevice::oRecordType, 2);
    record.SetWord(TConfiguredDevice::oCardAddr, quint16(loop));
    record.SetWord(TConfiguredDevice::oDeviceAddr, quint16(address));
    record.SetDWord(TConfiguredDevice::oDeviceType, 0xFFFFFFFFu);
    // Loop 2 and address 7 give "Loop 2 Device 007", filled with blanks to 40 characters; the 41st
    // byte is zero and ends the text.
    record.SetDeviceLabel(QStringLiteral("Loop %1 Device %2").arg(loop).arg(address, 3, 10, QLatin1Char('0')).leftJustified(40, QLatin1Char(' ')));
    const QByteArray bytes = record.Data();
    WriteDownloadedCopy(QStringLiteral("Device_%1_%2.bin").arg(loop).arg(address, 3, 10, QLatin1Char('0')), bytes);
    return bytes;
}

} // namespace zel
