/*
 * Turns the record a panel returns for one device into property values, and copies such a found
 * device onto the matching device of the configuration. LoadActualFromRecord reads fixed offsets
 * through a small reader and passes the values to the device's setters, with DeviceRecord helpers
 * and the default device catalog filling in what depends on model or type. AcceptActual then takes
 * a device filled this way and overwrites the expected one, property by property. The steps depend
 * on order: model before type, addresses before the start address, type before the input and
 * output flags. Both functions return quietly on a null device and throw on input they cannot use.
 */
#include "devices/ActualDeviceRecord.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/PanelText.h"
#include "devices/DefaultDevices.h"
#include "devices/DeviceRecord.h"
#include "devices/DevicesLog.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "panels/ExchangeCopy.h"

#include <typeinfo>

namespace zel {

namespace {

// Model codes 0 to 87 are accepted; a larger one is logged and the device keeps its model.
constexpr int ModelCount = 88;
// Bounds the cast to TDeviceTypes: 0 to 146 pass.
constexpr int DeviceTypeCount = 147;

// Reads numbers at byte offsets of a record it does not own, so the bytes must outlive the reader.
// It does no range checks of its own; the caller has to establish the length first.
class TRecordReader {
public:
    explicit TRecordReader(QByteArrayView data) : fData(data) {}
    quint8 Byte(int offset) const { return quint8(fData[offset]); }
    // High byte first: 0x01 0x05 gives 261. Byte returns an unsigned value, so a byte of 0x80 or
    // more is not sign-extended into the upper bits.
    quint16 Word(int offset) const { return quint16((Byte(offset) << 8) | Byte(offset + 1)); }
    quint32 DWord(int offset) const { return (quint32(Word(offset)) << 16) | Word(offset + 2); }
    // Low byte first, unlike DWord: 01 00 00 00 gives 1 here and 0x01000000 there. The two are not
    // interchangeable.
    quint32 LittleDWord(int offset) const
    {
        return quint32(Byte(offset)) | (quint32(Byte(offset + 1)) << 8) | (quint32(Byte(offset + 2)) << 16) |
               (quint32(Byte(offset + 3)) << 24);
    }
    // The packed date is stored low byte first, unlike Word: 0x34 0x12 is unpacked as 0x1234. The
    // result is a day count taken at midnight.
    double Date(int offset) const
    {
        const QDate date = PackedDateToDate(quint16(Byte(offset) | (Byte(offset + 1) << 8)));
        return DateTimeToDayCount(QDateTime(date, QTime(0, 0)));
    }
    QString Label(int offset, int length) const
    {
        return TextFromPanel(fData.sliced(offset, length));
    }

private:
    QByteArrayView fData;
};

} // namespace

void LoadActualFromRecord(TPropDevice* device, QByteArrayView data)
{
    if (!device)
        return;
    // The one length check for all the reads below. The highest offset used is 104, so
    // ActualDeviceRecordSize must stay at 105 or more. Longer input is accepted and its tail
    // ignored.
    if (data.size() < ActualDeviceRecordSize) {
        qCWarning(lcDevices) << "actual device record of" << data.size() << "bytes";
        throw std::runtime_error(
            FormatTr("A device record needs %d bytes; %d received.", {ActualDeviceRecordSize, int(data.size())})
                .toStdString());
    }
    const TRecordReader r(data.first(ActualDeviceRecordSize));
    // The copy is written before any value is interpreted, so it exists even if a later step
    // throws. Loop 1, address 5 gives ActualDevice_1_005.bin.
    WriteUploadedCopy(QStringLiteral("ActualDevice_%1_%2.bin").arg(r.Word(2)).arg(r.Word(4), 3, 10, QLatin1Char('0')),
                      data.first(ActualDeviceRecordSize));
    const int version = PanelVersion(OwnerPanel(device));
    const quint32 rawType = r.DWord(92);
    // All bits set means the record carries no device type. Hardware type and model are then left
    // as the device has them.
    const bool noType = rawType == 0xFFFFFFFFu;

    device->SetShort_Address(r.Byte(10));
    // Byte 13 holds two values: the low six bits are the family type, the top two the detector
    // base read near the end. 0xC5 gives family 5 and base 3.
    device->SetFamily_Type(r.Byte(13) & 0x3F);
    if (!noType)
        device->SetHardware_Type(r.Byte(14));
    device->SetPersonality(r.Byte(15));
    device->Group = r.Byte(20);
    device->SetLevel(r.Byte(30));
    device->SetM_Link_Id(r.Byte(31));
    // Decided by the model the device already has. The new model must be set here, because the
    // catalog lookups below go by PanelModelID.
    if (IsRemoteZoneInterface(int(device->Model())) && !noType) {
        const int model = r.Word(11);
        if (model < ModelCount) {
            device->SetPanelModelID(model);
            device->SetModel(TDeviceModel(model));
        } else {
            qCWarning(lcDevices) << "model code" << model << "of an actual device record ignored";
        }
    }
    device->SetCommunicating(r.Byte(25) ? TNoYes::Yes : TNoYes::No);
    device->SetProgrammed(r.Byte(26) ? TNoYes::Yes : TNoYes::No);
    device->SetCard_Address(r.Word(2));
    device->LoopNum = device->Card_Address();
    device->SetDevice_Address(r.Word(4));
    device->SetProduction_Date(r.Date(16));
    device->SetMaintenance_Date(r.Date(18));
    device->SetDirty(r.Word(23));
    device->SetNext_Address(r.Word(28));
    device->SetMod_Timers(r.Word(21));
    // Both links are cleared first, so a record with fewer than two channels leaves none from an
    // earlier load.
    device->SetChild_Address(0);
    device->SetParent_Address(0);
    const int channels = r.Word(40);
    int channel = 0;
    if (channels >= 2) {
        channel = r.Word(42);
        // Channel 1 stores word 44 as its child; any other channel stores it as its parent.
        if (channel == 1)
            device->SetChild_Address(r.Word(44));
        else
            device->SetParent_Address(r.Word(44));
        // Needs the device, parent and child addresses set above. With any other channel count the
        // start address is left unchanged.
        if (channels == 2)
            device->SetStart_Address(TPropDevice::CalcStartAddressForDual(device->Device_Address(),
                                                                          device->Parent_Address(),
                                                                          device->Child_Address()));
    }
    device->SetSerial_Number(SerialNumberText(SwapDWord(r.DWord(6))));
    device->SetInternal_Trouble_Bits(r.LittleDWord(32));
    device->SetState_Bits(r.DWord(36));

    TDefaultDevices* catalog = TDefaultDevices::Instance();
    int t = 0;
    if (!noType) {
        // Clamped before the cast so that a huge raw value cannot turn into a negative int; it
        // then fails the range test below instead.
        t = int(std::min<quint32>(rawType, 0x7FFFFFFF));
        int fallback = 0;
        // A type the catalog does not allow for this model is replaced by the model's default, if
        // there is one. Without a catalog the raw type goes straight to the range test.
        if (catalog && !catalog->IsValidDeviceType(device->PanelModelID(), t) &&
            catalog->GetDefaultDeviceTypeID(device->PanelModelID(), channel + 1, fallback))
            t = fallback;
        if (t >= 0 && t < DeviceTypeCount)
            device->SetDevice_Type(TDeviceTypes(t));
        else
            qCWarning(lcDevices) << "device type" << t << "of an actual device record ignored";
    } else if (channel == 2 && catalog) {
        int fallback = 0;
        if (catalog->GetDefaultDeviceTypeID(device->ModelID(), 2, fallback) && fallback >= 0 && fallback < DeviceTypeCount)
            device->SetDevice_Type(TDeviceTypes(fallback));
    }
    ApplyMappingInfo(device, r.Byte(27));
    // The label fills offsets 46 to 86, right up to the settings that start at 87.
    ApplyLabel(device, r.Label(46, 41));
    device->SetMapping_Message_Counter(r.Word(96));
    device->SetResponse_Current(r.Byte(98));
    device->SetDaily_Retries(r.Byte(99));
    device->SetHourly_Retries(r.Byte(100));
    // For version 15 and below, both properties keep their earlier values.
    if (version > 15) {
        const quint8 alt = r.Byte(101);
        device->SetAltOperation(r.Word(11) == 2 && (alt == 1 || alt == 0x31) && (t == 103 || t == 104) ? TNoYes::Yes
                                                                                                      : TNoYes::No);
        device->SetCoLifeTime(r.Word(102));
    }
    if (catalog) {
        // Reads the type back from the device, so it has to follow the type assignment, including
        // any fallback.
        device->SetIsInput(catalog->IsDeviceAnInput(device->PanelModelID(), int(device->Device_Type())));
        device->SetIsOutput(catalog->IsDeviceAnOutput(device->PanelModelID(), int(device->Device_Type())));
    }
    device->SetByte_Pool(QString());

    if (auto* d = qobject_cast<TPropDetector*>(device)) {
        d->SetBase(TSarnaBaseType((r.Byte(13) >> 6) & 3));
        // The values are passed by position and not in record order: offset 89 comes after 91.
        // Modules use bytes 87 and 88 differently, as two yes/no flags.
        ApplyDetectorSettings(d, {r.Byte(87), r.Byte(88), r.Byte(90), r.Byte(91), r.Byte(89), r.Byte(104)}, version);
    } else if (auto* m = qobject_cast<TPropModule*>(device)) {
        m->SetVerification(r.Byte(87) ? TNoYes::Yes : TNoYes::No);
        m->SetAlt_Verification(r.Byte(88) ? TNoYes::Yes : TNoYes::No);
    }
}

void AcceptActual(TPropDevice* actual, TPropDevice* e)
{
    if (!actual || !e)
        return;
    auto* actualDetector = qobject_cast<TPropDetector*>(actual);
    auto* expectedDetector = qobject_cast<TPropDetector*>(e);
    auto* actualModule = qobject_cast<TPropModule*>(actual);
    auto* expectedModule = qobject_cast<TPropModule*>(e);
    // Checked before anything is written, so a refused device is unchanged. It also guarantees
    // that expectedDetector or expectedModule is not null where the end of the function uses it.
    if ((actualDetector && !expectedDetector) || (actualModule && !expectedModule)) {
        qCWarning(lcDevices) << "a found device cannot be accepted into a device of the other kind";
        throw std::bad_cast();
    }
    // A changed model first brings in the catalog's properties for it. The copying below comes
    // afterwards, so found values win over catalog ones.
    if (actual->Model() != e->Model()) {
        e->SetModel(actual->Model());
        e->SetModelID(actual->ModelID());
        e->SetPanelModelID(actual->PanelModelID());
        e->SetDevice_Type(actual->Device_Type());
        e->ShowAll();
        // The device's place within a multi-address unit, counted from 1. For model 43 it is the
        // distance from the start address: address 12 with start 10 gives 3. It uses the expected
        // device's own addresses, which are replaced only in the next block.
        int position = 1;
        if (int(e->Model()) == 43)
            position = std::abs(e->Device_Address() - e->Start_Address()) + 1;
        else if (e->Parent_Address() != 0)
            position = 2;
        if (TDefaultDevices* catalog = TDefaultDevices::Instance())
            catalog->SetDeviceProperties(e, position);
    }
    // Device_Address is copied only when a link differs; otherwise the expected device keeps its
    // own.
    if (actual->Parent_Address() != e->Parent_Address() || actual->Child_Address() != e->Child_Address()) {
        e->SetChild_Address(actual->Child_Address());
        e->SetParent_Address(actual->Parent_Address());
        e->SetStart_Address(actual->Parent_Address());
        e->SetDevice_Address(actual->Device_Address());
    }
    e->SetModel(actual->Model());
    e->SetShort_Address(actual->Short_Address());
    e->SetFamily_Type(actual->Family_Type());
    e->SetHardware_Type(actual->Hardware_Type());
    e->SetPersonality(actual->Personality());
    e->Group = actual->Group;
    e->SetLevel(actual->Level());
    e->SetM_Link_Id(actual->M_Link_Id());
    e->SetCommunicating(actual->Communicating());
    e->SetProgrammed(actual->Programmed());
    e->SetCard_Address(actual->Card_Address());
    e->LoopNum = actual->LoopNum;
    e->SetProduction_Date(actual->Production_Date());
    e->SetMaintenance_Date(actual->Maintenance_Date());
    e->SetDirty(actual->Dirty());
    e->SetNext_Address(actual->Next_Address());
    e->SetMod_Timers(actual->Mod_Timers());
    e->SetSerial_Number(actual->Serial_Number());
    e->SetInternal_Trouble_Bits(actual->Internal_Trouble_Bits());
    e->SetState_Bits(actual->State_Bits());
    e->SetDevice_Type(actual->Device_Type());
    e->SetMapped(actual->Mapped());
    e->SetVerified(actual->Verified());
    e->SetNode_Type(actual->Node_Type());
    e->SetBalanced(actual->Balanced());
    e->SetEol_Anchor(actual->Eol_Anchor());
    e->SetMessage_Line_1(actual->Message_Line_1());
    e->SetMessage_Line_2(actual->Message_Line_2());
    e->SetMapping_Message_Counter(actual->Mapping_Message_Counter());
    e->SetResponse_Current(actual->Response_Current());
    e->SetDaily_Retries(actual->Daily_Retries());
    e->SetHourly_Retries(actual->Hourly_Retries());
    e->SetAltOperation(actual->AltOperation());
    e->SetCoLifeTime(actual->CoLifeTime());
    if (actualDetector) {
        // An expected Sounder base stays when the found base is Relay; every other combination
        // takes the found base.
        if (!(expectedDetector->Base() == TSarnaBaseType::Sounder && actualDetector->Base() == TSarnaBaseType::Relay))
            expectedDetector->SetBase(actualDetector->Base());
        expectedDetector->SetVerification(actualDetector->Verification());
        expectedDetector->SetAlt_Verification(actualDetector->Alt_Verification());
        expectedDetector->SetSensitivity(actualDetector->Sensitivity());
        expectedDetector->SetPre_Alarm(actualDetector->Pre_Alarm());
        expectedDetector->SetAlt_Sensitivity(actualDetector->Alt_Sensitivity());
        expectedDetector->SetAlt_Pre_Alarm(actualDetector->Alt_Pre_Alarm());
        expectedDetector->SetFollow_Option(actualDetector->Follow_Option());
        expectedDetector->SetLatched(actualDetector->Latched());
        expectedDetector->SetFollow_CO(actualDetector->Follow_CO());
    } else if (actualModule) {
        expectedModule->SetVerification(actualModule->Verification());
        expectedModule->SetAlt_Verification(actualModule->Alt_Verification());
    }
}

} // namespace zel
