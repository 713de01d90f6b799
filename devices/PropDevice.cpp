/*
 * Turns reads and changes of a device's values into text requests to its event handlers, with
 * fDetector choosing between the detector pair and the module pair. Reads pass through AskStore
 * and changes through PushValue; the Pull functions sit on AskStore and convert its text into a
 * cached field. An open THeldStore steps in between: PushValue only notes texts, AskStore looks in
 * those notes first, and Send writes them out after closing the hold. Cloning goes either through
 * setters or, in TakeClone, by copying fields, and both leave Coder1 shown or hidden by the input
 * flag. The remaining functions handle type changes, notification keys, serial numbers, the byte
 * pool and help topics.
 */
#include "devices/PropDevice.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/DocumentGeneration.h"
#include "core/EnumNames.h"
#include "devices/DevicesLog.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"

#include <QHash>

#include <algorithm>

namespace zel {

Q_LOGGING_CATEGORY(lcDevices, "zelcor.devices")

namespace {

// The device types whose help topic of Device_Type is another model's: the model display text
// (its brand prefix removed) to the text whose topic it shares.
const struct {
    // Compared in exact letter case with the text HelpFileName has left after removing brand words
    // and trimming, so an entry must match that text to the letter.
    const char* model;
    const char* topic;
} kDeviceTypeTopics[] = {
    {"2 Mini Monitor", "Mini Input"},
};

// Works on its own copy of the text and removes the first match only, wherever it stands; a text
// without the part comes back unchanged.
QString RemoveFirstNoCase(QString text, const QString& part)
{
    const qsizetype at = text.indexOf(part, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.remove(at, part.size());
    return text;
}

} // namespace

// The starting values go straight into the fields, so no setter rule or event runs for them. The
// limits, error texts and visibility are declared by the lambda handed to the base class.
TPropDevice::TPropDevice(QObject* owner) : TPropADXNotifications(owner)
{
    SetHelpPrefix(QStringLiteral("Device_"));
    fSerial_Number = QStringLiteral("0000000000");
    // At two hexadecimal digits per byte, 96 characters make the 48 bytes that
    // WriteBytePoolToStream produces from an untouched pool.
    fByte_Pool = QString(96, u'0');
    DeclareClassMetadata(staticMetaObject, [this] {
        Disable(QStringLiteral("Model"));
        Sort(QStringLiteral("Device_Type"), true);
        AddDescDisplayStr(QStringLiteral("Device_Address"), Tr("Device Address"));
        const QString serial = QStringLiteral("Serial_Number");
        AddBaseType(serial, TBaseType::btSerialNumber);
        // Equal minimum and maximum make the length exactly ten, which the starting text of
        // fSerial_Number already has.
        AddMinLength(serial, 10);
        AddMaxLength(serial, 10);
        AddErrors(serial, TErrorType::Len, Tr("Serial number must be 10 digits"));
        AddErrors(serial, TErrorType::Dup, Tr("Duplicate Serial Number"));
        AddErrors(serial, TErrorType::NoValid, Tr("Invalid Serial Number"));
        AddMaxLength(QStringLiteral("Message_Line_1"), 20);
        AddMaxLength(QStringLiteral("Message_Line_2"), 20);
        AddBaseType(QStringLiteral("Coder1"), TBaseType::btCoder);
        AddDescDisplayStr(QStringLiteral("Coder1"), Tr("Coder"));
        // All four coders get the same limits, two characters and 0 to 99, but only Coder1 stays
        // visible here; SetIsInput later shows or hides it.
        for (const char* coder : {"Coder1", "Coder2", "Coder3", "Coder4"}) {
            const QString name = QString::fromLatin1(coder);
            if (name != QLatin1String("Coder1"))
                Hidden(name);
            AddMaxLength(name, 2);
            DeclareRange(this, name, 0, 99, "Value must be between %d and %d");
        }
        Hidden(QStringLiteral("Byte_Pool"));
        Disable(QStringLiteral("Operation"));
    });
}

// Returns a reference so that callers can assign through it. The value starts false and is shared
// by all devices; Clone and TakeClone raise it for certain model ids and do not lower it again for
// others.
bool& TPropDevice::COCapability()
{
    static bool capable = false;
    return capable;
}

// Asks the run-time class, so it answers false while only the TPropDevice part of a module has
// been constructed.
bool TPropDevice::IsModule() const { return qobject_cast<const TPropModule*>(this) != nullptr; }

// ---------------------------------------------------------------- exchange

bool TPropDevice::AskStore(const QString& name, QString& text)
{
    const TOnGetDevice& handler = fDetector ? OnGetDetector : OnGetModule;
    // False tells the caller to answer from its own field, either because no handler is bound or
    // because a TFieldsOnly is alive.
    if (!handler || fFieldsOnly)
        return false;
    // The notes come before the store, which still has the older text of a changed name until the
    // hold sends.
    if (fHeld) {
        for (const THeldValue& held : *fHeld)
            if (SameName(held.name, name)) {
                text = held.text;
                return true;
            }
        // A name not changed during the hold is read through the access opened once for it;
        // without an access the get event below answers, as outside a hold.
        if (fHeldAccess) {
            text = fHeldAccess->Read(name);
            return true;
        }
    }
    text = handler(this, LoopNum, fDevice_Address, name);
    return true;
}

void TPropDevice::GiveNewEventText(int position, int attribute, const QString& text)
{
    // Positions count from 1 and attributes from 0. A pair outside the arrays is dropped without
    // notice, as is any text when no element is awaited.
    if (!fAwaited || position < 1 || position > TAwaitedElement::Events || attribute < 0
        || attribute >= TAwaitedElement::EventAttributes)
        return;
    fAwaited->eventTexts[size_t(position - 1)][size_t(attribute)] = text;
    // Marks the text as given, so that an empty text given on purpose differs from none. Position
    // 2 with attribute 3 fills eventTexts[1][3] and sets bit value 8 in eventsGiven[1]; six
    // attributes fit the eight bits.
    fAwaited->eventsGiven[size_t(position - 1)] |= quint8(1u << attribute);
}

void TPropDevice::PushValue(const QString& name, const QString& text)
{
    const TOnSetDevice& handler = fDetector ? OnSetDetector : OnSetModule;
    if (!handler)
        return;
    if (fHeld) {
        // A name already noted keeps its place and only its text changes. Setting Coder1 to 5,
        // Coder2 to 7 and Coder1 to 6 leaves two notes, Coder1 = 6 and then Coder2 = 7.
        for (THeldValue& held : *fHeld)
            if (SameName(held.name, name)) {
                held.text = text;
                // Without this a value remembered as already pulled could be answered from its
                // field although the noted text has changed.
                DocumentChanged();
                return;
            }
        fHeld->push_back({name, text});
        // As a write would: whatever was read from the documents may be read again.
        DocumentChanged();
        return;
    }
    handler(this, LoopNum, fDevice_Address, name, text);
}

TPropDevice::THeldStore::THeldStore(TPropDevice& device) : fDevice(device)
{
    // An inner hold leaves fOpen false, so its Send and its destructor do not touch the notes,
    // which stay with the outer hold.
    if (device.fHeld)
        return;
    // The room of the last hold that ended, kept for the next one.
    fValues = std::move(SpareRoom());
    fValues.clear();
    // Grows the buffer now if the spare one was smaller, so the first 64 names are noted without
    // moving the vector's contents.
    fValues.reserve(64);
    // The device borrows the address of a member of this hold. That works because a hold can be
    // neither copied nor assigned, and because Send clears the pointer before the member goes
    // away. The device itself must outlive the hold.
    device.fHeld = &fValues;
    fOpen = true;
    const TOnGetDevice& get = device.fDetector ? device.OnGetDetector : device.OnGetModule;
    // An access is opened only where the device could be read through its get event; otherwise
    // fAccess stays null and writes go to the set event one by one.
    if (device.OnOpenAccess && get) {
        fAccess = device.OnOpenAccess(&device);
        device.fHeldAccess = fAccess.get();
    }
}

// An exception must not leave a destructor, so a refusal raised by Send is only logged here. A
// caller that needs to learn of it has to call Send itself before the hold ends.
TPropDevice::THeldStore::~THeldStore()
{
    try {
        Send();
    } catch (const std::exception& e) {
        qCWarning(lcDevices) << fDevice.objectName() << "held value not stored:" << e.what();
    }
    fValues.clear();
    // Of the two buffers the larger is kept, so the spare room does not shrink after a hold with
    // few changes. Its contents were cleared first; only the capacity is passed on.
    if (fValues.capacity() > SpareRoom().capacity())
        SpareRoom() = std::move(fValues);
}

// One buffer serves the holds of all devices. A hold that opens while another device's hold has
// taken it finds it empty and allocates its own.
std::vector<TPropDevice::THeldValue>& TPropDevice::THeldStore::SpareRoom()
{
    static std::vector<THeldValue> room;
    return room;
}

void TPropDevice::THeldStore::Send()
{
    if (!fOpen)
        return;
    // The hold is closed before anything is written. Reads and changes that the writes set off
    // then go straight to the store instead of into the list being walked, and a second Send, such
    // as the destructor's, does nothing even if this one raises.
    fOpen = false;
    fDevice.fHeld = nullptr;
    fDevice.fHeldAccess = nullptr;
    // A copy, so that assigning the device's event anew during the writes does not destroy the
    // function that is running.
    const TOnSetDevice handler = fDevice.fDetector ? fDevice.OnSetDetector : fDevice.OnSetModule;
    // With no set event there is nowhere to send the notes; the changes remain in the device's
    // fields alone.
    if (!handler)
        return;
    const auto write = [this, &handler](const QString& name, const QString& text) {
        // The hold still owns the access although the device no longer points to it, so the writes
        // can share its single look into the store.
        return fAccess ? fAccess->Write(name, text)
                       : handler(&fDevice, fDevice.LoopNum, fDevice.fDevice_Address, name, text);
    };
    std::exception_ptr firstRefusal;
    for (const THeldValue& value : fValues) {
        // Each value has its own try block, so one refusal does not keep the values after it from
        // being sent.
        try {
            write(value.name, value.text);
        } catch (...) {
            // A published value goes through AfterSetProperty once more, which keeps the refusal
            // as it keeps any; a public one raises, as its setter would have.
            if (fDevice.FindOwnProperty(value.name))
                fDevice.AfterSetProperty(value.name);
            else if (!firstRefusal)
                firstRefusal = std::current_exception();
        }
    }
    // Raised after the loop, when every note has been tried. Only the first refusal of a public
    // value reaches the caller; later ones are not reported.
    if (firstRefusal)
        std::rethrow_exception(firstRefusal);
}

bool TPropDevice::PullProperty(const QString& propName, QString& value) { return AskStore(propName, value); }

void TPropDevice::PushProperty(const QString& propName)
{
    // The handler is looked for first, so that no text is made for a device without a store.
    if (fDetector ? OnSetDetector != nullptr : OnSetModule != nullptr)
        PushValue(propName, GetPropText(this, propName));
}

// Suppose the field is 7 and the store answers "abc": Keep returns 7, Zero sets and returns 0, and
// Raise throws with the field still 7.
int TPropDevice::PullInt(const TPropKey& key, int& field, TReadMode mode)
{
    if (PulledPublic(key))
        return field;
    QString text;
    if (!AskStore(key.Name(), text))
        return field;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
        field = value;
    else if (mode == TReadMode::Zero)
        field = 0;
    else if (mode == TReadMode::Raise)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    // Reached after a bad text too in the Keep and Zero modes, so that text is not asked for again
    // until a document changes. Raise leaves before this line, and the next read asks once more.
    NotePulledPublic(key);
    return field;
}

quint32 TPropDevice::PullBits(const TPropKey& key, quint32& field)
{
    if (PulledPublic(key))
        return field;
    QString text;
    if (!AskStore(key.Name(), text))
        return field;
    bool ok = false;
    // Parsed as 64 bits so that both the signed and the unsigned spelling of a 32-bit mask are
    // accepted: "4294967295" and "-1" both end as all 32 bits set after the cast below.
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    field = quint32(value);
    NotePulledPublic(key);
    return field;
}

TNoYes TPropDevice::PullNoYes(const TPropKey& key, TNoYes& field)
{
    if (PulledPublic(key))
        return field;
    QString text;
    if (AskStore(key.Name(), text)) {
        if (auto value = StrToEnum<TNoYes>(text))
            field = *value;
        // Noted even when the text names no TNoYes value; the field then keeps what it had,
        // without an error.
        NotePulledPublic(key);
    }
    return field;
}

double TPropDevice::PullDate(const TPropKey& key, double& field)
{
    if (PulledPublic(key))
        return field;
    QString text;
    if (!AskStore(key.Name(), text))
        return field;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Thrown before the field is touched or the read is noted, so the old date stays and the next
    // read asks again.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    field = value;
    NotePulledPublic(key);
    return field;
}

void TPropDevice::NotePulledPublic(const TPropKey& key)
{
    // Remembering a read is right only when the values come from documents, whose changes make it
    // void. From another source the value could change unnoticed, so such reads are not noted.
    if (PullsFromDocuments())
        NotePulled(key.Id());
}

void TPropDevice::PushPublic(const TPropKey& key, const QString& text)
{
    // The field may now differ from the store (a refused value): the next read asks again.
    ForgetPulled(key.Id());
    PushValue(key.Name(), text);
}

QString TPropDevice::NoYesText(TNoYes value) { return NoYesToText(value); }
QString TPropDevice::DateText(double value) { return FloatToUSText(value); }

// Asks the store on each call rather than remembering the read as the Pull functions do. Any
// answer other than TRUE, an empty one included, makes the flag false; only without a store does
// the field keep its value.
bool TPropDevice::IsInput()
{
    QString text;
    if (AskStore(QStringLiteral("IsInput"), text))
        fIsInput = text.toUpper() == QLatin1String("TRUE");
    return fIsInput;
}

QString TPropDevice::FlagText(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

void TPropDevice::SetIsInput(bool value)
{
    fIsInput = value;
    Show(QStringLiteral("Coder1"), value);
    // The old value bit is cleared before the new one is set, or a true could not be taken back.
    // From 0, setting true gives 1 + 4 = 5; setting false after that gives 1, which still says
    // that a value was given.
    if (fAwaited)
        fAwaited->flags = quint8((fAwaited->flags & ~GivenInputValue) | GivenIsInput | (value ? GivenInputValue : 0));
    PushValue(QStringLiteral("IsInput"), FlagText(value));
}

void TPropDevice::SetIsOutput(bool value)
{
    fIsOutput = value;
    // Uses its own two bits, so it leaves those of SetIsInput alone: flags of 5 become 15 for true
    // and 7 for false.
    if (fAwaited)
        fAwaited->flags = quint8((fAwaited->flags & ~GivenOutputValue) | GivenIsOutput | (value ? GivenOutputValue : 0));
    PushValue(QStringLiteral("Is_output"), FlagText(value));
}

bool TPropDevice::GetIsOutput()
{
    QString text;
    if (AskStore(QStringLiteral("Is_output"), text))
        fIsOutput = text.toUpper() == QLatin1String("TRUE");
    return fIsOutput;
}

bool TPropDevice::IsLatchedOutput()
{
    const int t = int(Device_Type());
    return t >= 81 && t <= 87;
}

// ---------------------------------------------------------------- published setters

void TPropDevice::SetDevice_Address(const int& value)
{
    // Has to be taken before the field changes. Assigning the same address again also overwrites
    // it, after which OrigAddr equals the current address.
    OrigAddr = fDevice_Address;
    // From here on requests to the store carry the new address, including the one that stores this
    // change; a handler that must find the device under its old address has OrigAddr for it.
    fDevice_Address = value;
    AfterSetProperty(QStringLiteral("Device_Address"));
}

void TPropDevice::ChangeDeviceType(TDeviceTypes& field, const TDeviceTypes& value, const char* name)
{
    // A refresh from storage takes the stored value as it is: no veto, no rules.
    if (Getting()) {
        field = value;
        return;
    }
    // Asked before the field changes, so an abort leaves nothing to undo. It is asked even when
    // the new value equals the old one.
    if (OnBeforeDeviceTypeChange) {
        bool abort = false;
        OnBeforeDeviceTypeChange(this, value, abort);
        if (abort)
            return;
    }
    const TDeviceTypes old = field;
    field = value;
    AfterSetProperty(QString::fromLatin1(name));
    // Setting the same type again still runs AfterSetProperty above but not the rules that follow
    // a change. These come last, so they see the new type in the field.
    if (old != value)
        DeviceTypeChanged(old, value);
}

TDeviceTypes TPropDevice::Device_Type()
{
    static const TPropKey key(QStringLiteral("Device_Type"));
    BeforeGetProperty(key);
    return fDevice_Type;
}

void TPropDevice::SetDevice_Type(const TDeviceTypes& value) { ChangeDeviceType(fDevice_Type, value, "Device_Type"); }

TDeviceTypes TPropDevice::Operation()
{
    static const TPropKey key(QStringLiteral("Operation"));
    BeforeGetProperty(key);
    return fOperation;
}

void TPropDevice::SetOperation(const TDeviceTypes& value) { ChangeDeviceType(fOperation, value, "Operation"); }

// Runs for a change of Operation as well as of Device_Type, since both setters share
// ChangeDeviceType. A change from 17 to 18 sets the zone to 0, while one from 18 to 22 leaves it
// as it is.
void TPropDevice::DeviceTypeChanged(TDeviceTypes, TDeviceTypes newValue)
{
    const int t = int(newValue);
    if ((t >= 18 && t <= 21) || t == 80)
        SetZone(0);
}

// ---------------------------------------------------------------- notifications

void TPropDevice::CreateDefaultNotifications()
{
    // Emptied first, so that a second call rebuilds the defaults instead of adding them twice.
    ClearEventNotifications();
    AddDefaultNotification("Active", QStringLiteral("110"));
    AddDefaultNotification("Active3", QStringLiteral("200"));
    AddDefaultNotification("Alarm Verify", QStringLiteral("118"));
    AddDefaultNotification("Disable", QStringLiteral("500"));
    AddDefaultNotification("Maintenance Alert", QStringLiteral("393"));
    AddDefaultNotification("Pre Alarm", QStringLiteral("118"));
    AddDefaultNotification("Test", QStringLiteral("614"));
    AddDefaultNotification("Trouble", QStringLiteral("373"));
    // Numbers follow list positions, so the keys are given once the list is complete.
    KeyNotifications();
}

// The keys are copies of the device's loop and address; they do not follow later changes of these
// by themselves and have to be given again.
void TPropDevice::KeyNotifications()
{
    int number = 0;
    for (TPropNotification* n : Event_Notifications()) {
        n->LoopNum = LoopNum;
        n->ParentNum = fDevice_Address;
        n->NotificationNum = ++number;
        n->SetPullsFromDocuments(n->PullsFromDocuments());   // its element may be another now
    }
}

void TPropDevice::SetOnGetNotification(const TGetProperty& handler, bool fromDocuments)
{
    fOnGetNotification = handler;
    fNotificationsFromDocuments = fromDocuments;
    BindNotificationHandlers();
}

void TPropDevice::SetOnSetNotification(const TSetProperty& handler)
{
    fOnSetNotification = handler;
    BindNotificationHandlers();
}

void TPropDevice::BindNotificationHandlers()
{
    // The lambda reads the device's members when it runs, so notifications bound later get the
    // handlers and address in force at that time. It captures this and must not be called once the
    // device is gone.
    SetNotificationBinder([this](TPropNotification* n, int number) {
        n->LoopNum = LoopNum;
        n->ParentNum = fDevice_Address;
        n->NotificationNum = number;
        n->OnGetProperty = fOnGetNotification;
        n->SetPullsFromDocuments(fNotificationsFromDocuments);   // its element may be another now
        n->OnSetProperty = fOnSetNotification;
    });
}

// ---------------------------------------------------------------- serial numbers

int TPropDevice::SerialCheckDigit(const QString& nineDigits)
{
    if (nineDigits.size() != 9)
        return -1;
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const QChar c = nineDigits.at(i);
        if (c < u'0' || c > u'9')
            return -1;
        // Even indexes weigh 3 and odd ones 1. For "123456789" the sum is 3 + 2 + 9 + 4 + 15 + 6 +
        // 21 + 8 + 27 = 95.
        sum += (c.unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    }
    // A sum of 95 gives 10 - 5 = 5. The outer remainder matters when the sum ends in 0: 10 - 0
    // would be 10, which is no digit, and becomes 0.
    return (10 - sum % 10) % 10;
}

bool TPropDevice::ValidateSerialNumber()
{
    try {
        const QString serial = Serial_Number();
        if (serial == QLatin1String("0000000000"))
            return true;
        // The family code is padded to two digits, so family 7 requires a serial beginning with
        // "07". A code of three digits cannot match two characters and fails.
        return serial.left(2) == QStringLiteral("%1").arg(Family_Type(), 2, 10, QLatin1Char('0'));
    } catch (const std::exception& e) {
        qCWarning(lcDevices) << "serial number check failed:" << e.what();
        // Both getters may raise while asking the store; a serial that cannot be read counts as
        // not valid.
        return false;
    }
}

bool TPropDevice::IsDuplicateSerialNumber(const QString& serialNumber)
{
    return OnDuplicateSerialNumber ? OnDuplicateSerialNumber(this, serialNumber) : false;
}

bool TPropDevice::IsDuplicate(const QString& aPropName, const QString& value)
{
    // Only the serial number has to be unique; for other properties the answer is false whatever
    // the value.
    if (aPropName.compare(QLatin1String("Serial_Number"), Qt::CaseInsensitive) == 0)
        return IsDuplicateSerialNumber(value);
    return false;
}

// ---------------------------------------------------------------- other operations

QString TPropDevice::PropValue(const QString& aPropName) { return GetPropText(this, aPropName); }

int TPropDevice::CalcStartAddressForDual(int iDeviceAddress, int iParentAddress, int iChildAddress)
{
    // An address of 0 means there is no partner, and the parent is tried before the child. For
    // device 10, parent 9 gives 9; parent 0 with child 11 gives 10, as the child lies above the
    // device.
    if (iParentAddress > 0 && iParentAddress < iDeviceAddress)
        return iParentAddress;
    if (iChildAddress > 0 && iChildAddress < iDeviceAddress)
        return iChildAddress;
    return iDeviceAddress;
}

namespace {
// The one list of types that both Remove functions below go by, so a type added here loses its
// second correlation and its second zone alike.
bool LeavesSecondInputs(TDeviceTypes t)
{
    return t == TDeviceTypes::dtSmoke_Heat || t == TDeviceTypes::dtSmoke_Verified
        || t == TDeviceTypes::dtSupervisory_Latching || t == TDeviceTypes::dtSupervisory_Non_Latching;
}
} // namespace

void TPropDevice::RemoveCorrelationIN2DeviceType(TDeviceTypes newValue)
{
    if (LeavesSecondInputs(newValue))
        SetCorrelation_IN2(QStringLiteral("0"));
}

void TPropDevice::RemoveSecondaryZoneDeviceType(TDeviceTypes newValue)
{
    if (LeavesSecondInputs(newValue))
        SetSecZone(0);
}

bool TPropDevice::IsRelaySounder() { return false; }

QString TPropDevice::ReadBytePoolFromStream(QIODevice* s)
{
    // Bytes 0x0A and 0xFF become "0AFF", the form WriteBytePoolToStream reads back. Without a
    // stream the result is an empty text.
    return s ? QString::fromLatin1(s->readAll().toHex().toUpper()) : QString();
}

void TPropDevice::WriteBytePoolToStream(QIODevice* s, const QString&)
{
    // The whole pool is converted before anything is written, so a bad pair raises with the stream
    // untouched. Without a stream the pool is still checked.
    const QString pool = Byte_Pool();
    QByteArray bytes;
    for (qsizetype i = 0; i < pool.size(); i += 2) {
        const QString pair = pool.mid(i, 2);
        bool ok = false;
        const int value = pair.toInt(&ok, 16);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(pair).toStdString());
        bytes.append(char(value));
    }
    if (s)
        s->write(bytes);
}

void TPropDevice::CloneSameClass(TPropDevice* other)
{
    // Same class: every published value is copied as it is (the setters and their rules run).
    for (const TPropInfo& info : PublishedProperties(metaObject())) {
        if (info.kind == TPropKind::Other)
            continue;
        // Writing through the meta property calls the setter. A value that cannot be written is
        // logged and the copying goes on with the next.
        if (!info.property.write(this, info.property.read(other)))
            qCWarning(lcDevices) << "clone:" << info.name << "not copied";
    }
    // The other object's lists begin with the declarations of this class, which are all this
    // object holds: the copy is the other object's lists.
    EditMeta().fDescDisplayList = other->Meta().fDescDisplayList;
    EditMeta().fValueDisplayList = other->Meta().fValueDisplayList;
    // The lists are taken after the values, so changes the setters made to them on the way are
    // replaced by the other object's state.
    CopyVisibilityLists(*other);
}

// The values a clone takes: the relation masks, the device's published and public values and
// the state kept beside them.
#define ZEL_DEVICE_FIELDS(X)                                                                        \
    X(fZone) X(fSecZone) X(fCorrelation_IN1) X(fCorrelation_IN2) X(fCorrelation_OUT)                \
    X(fTrouble_Correlation) X(fPRE_ALARM_Correlation) X(fUser_Key) X(fUser_Key_Type)                  \
    X(fUser_Key_Function)                                                                            \
    X(fModel) X(fDevice_Type) X(fDevice_Address) X(fSerial_Number) X(fMessage_Line_1)                \
    X(fMessage_Line_2) X(fCoder1) X(fCoder2) X(fCoder3) X(fCoder4) X(fByte_Pool) X(fOperation)         \
    X(fAltOperation)                                                                                 \
    X(fFamily_Type) X(fHardware_Type) X(fPersonality) X(fInput_Type) X(fTrouble_Type)                \
    X(fInput_2_Type) X(fInput_3_Type) X(fAlt_Input_Type) X(fAlt_Input_3_Type) X(fAlt_Personality)    \
    X(fMod_Timers) X(fNode_Type) X(fNext_Address) X(fLevel) X(fM_Link_Id) X(fCard_Address) X(fDirty) \
    X(fCoLifeTime) X(fShort_Address) X(fDevTypeListID) X(fDependentAddress) X(fNumberAddresses)      \
    X(fPanelModelID) X(fModelID) X(fParent_Address) X(fChild_Address) X(fStart_Address)              \
    X(fMapping_Message_Counter) X(fResponse_Current) X(fDaily_Retries) X(fHourly_Retries)            \
    X(fInternal_Trouble_Bits) X(fState_Bits) X(fMapped) X(fVerified) X(fBalanced) X(fCommunicating)  \
    X(fProgrammed) X(fEol_Anchor) X(fProduction_Date) X(fMaintenance_Date)                           \
    X(LoopNum) X(Group) X(RevWire) X(NotStable) X(OrigAddr) X(fIsInput) X(fIsOutput)

void TPropDevice::CopyFields(const TPropDevice& other)
{
// Expands to one plain assignment for each name in the list above. A new data member has to be
// added there, or clones made by TakeClone will lack it and SameFields will not compare it.
#define ZEL_COPY_FIELD(f) f = other.f;
    ZEL_DEVICE_FIELDS(ZEL_COPY_FIELD)
#undef ZEL_COPY_FIELD
    CurPropName = other.CurPropName;
}

bool TPropDevice::SameFields(const TPropDevice& other) const
{
// Each field brings its own leading &&, so the expansion continues the class comparison and stops
// at the first difference. CurPropName is copied by CopyFields but is not part of this comparison.
#define ZEL_SAME_FIELD(f) &&f == other.f
    return metaObject() == other.metaObject() ZEL_DEVICE_FIELDS(ZEL_SAME_FIELD);
#undef ZEL_SAME_FIELD
}

#undef ZEL_DEVICE_FIELDS

bool TPropDevice::ClonesByClass(const TPropDevice& prototype) const
{
    // Only the class and the list lengths are compared, not the entries. A device whose display
    // lists have grown longer than the prototype's fails, as replacing them would lose entries.
    return prototype.metaObject() == metaObject()
        && Meta().fDescDisplayList.Count() <= prototype.Meta().fDescDisplayList.Count()
        && Meta().fValueDisplayList.Count() <= prototype.Meta().fValueDisplayList.Count();
}

void TPropDevice::TakeClone(const TPropDevice& kept, const TPropDevice& prototype)
{
    CopyFields(kept);
    // The lists as Clone leaves them: the prototype's, then Coder1 shown as SetIsInput shows it.
    if (!ShareDisplayAndVisibilityLists(prototype)) {
        EditMeta().fDescDisplayList = prototype.Meta().fDescDisplayList;
        EditMeta().fValueDisplayList = prototype.Meta().fValueDisplayList;
        CopyVisibilityLists(prototype);
    }
    // Comes after the lists are taken, since they would otherwise overwrite this visibility.
    Show(QStringLiteral("Coder1"), fIsInput);
    const int modelId = fModelID;
    if (modelId == 80 || modelId == 82 || modelId == 83 || modelId == 84)
        COCapability() = true;
}

void TPropDevice::TakeOfferedValues(const TSortedNameList& hidden, const TMetaList<QString>& texts)
{
    // The test avoids opening the metadata for editing when the device already shares the very
    // same list.
    if (!Meta().fEnumHiddenList.SharesWith(hidden))
        EditMeta().fEnumHiddenList = hidden;
    if (!Meta().fValueDisplayList.SharesWith(texts))
        EditMeta().fValueDisplayList = texts;
}

void TPropDevice::Clone(TPropBase* aProp)
{
    // Null when the source is no device; the base class then copies what it can and the device
    // values below are skipped.
    auto* other = qobject_cast<TPropDevice*>(aProp);
    if (other && ClonesByClass(*other))
        CloneSameClass(other);
    else
        TPropADXNotifications::Clone(aProp);
    if (!other)
        return;
    // Set before the setters below, because each value they send carries the loop number.
    LoopNum = other->LoopNum;
    SetDevTypeListID(other->DevTypeListID());
    SetDependentAddress(other->DependentAddress());
    SetNumberAddresses(other->NumberAddresses());
    SetModel(other->Model());
    SetPanelModelID(other->PanelModelID());
    SetModelID(other->ModelID());
    // Also shows or hides Coder1 on this device, so it has to follow the copying of the visibility
    // lists above.
    SetIsInput(other->IsInput());
    SetIsOutput(other->IsOutput());
    SetFamily_Type(other->Family_Type());
    SetHardware_Type(other->Hardware_Type());
    SetPersonality(other->Personality());
    SetInput_Type(other->Input_Type());
    SetTrouble_Type(other->Trouble_Type());
    SetInput_2_Type(other->Input_2_Type());
    SetInput_3_Type(other->Input_3_Type());
    SetMod_Timers(other->Mod_Timers());
    SetMapped(other->Mapped());
    SetVerified(other->Verified());
    SetNode_Type(other->Node_Type());
    SetBalanced(other->Balanced());
    SetEol_Anchor(other->Eol_Anchor());
    SetNext_Address(other->Next_Address());
    SetLevel(other->Level());
    SetM_Link_Id(other->M_Link_Id());
    SetCard_Address(other->Card_Address());
    Group = other->Group;
    SetProduction_Date(other->Production_Date());
    SetMaintenance_Date(other->Maintenance_Date());
    SetDirty(other->Dirty());
    SetCommunicating(other->Communicating());
    SetProgrammed(other->Programmed());
    SetInternal_Trouble_Bits(other->Internal_Trouble_Bits());
    SetState_Bits(other->State_Bits());
    SetParent_Address(other->Parent_Address());
    SetChild_Address(other->Child_Address());
    SetShort_Address(other->Short_Address());
    SetAltOperation(other->AltOperation());
    SetAlt_Personality(other->Alt_Personality());
    SetCoLifeTime(other->CoLifeTime());
    SetAlt_Input_Type(other->Alt_Input_Type());
    SetAlt_Input_3_Type(other->Alt_Input_3_Type());
    const int modelId = ModelID();
    if (modelId == 80 || modelId == 82 || modelId == 83 || modelId == 84)
        COCapability() = true;
}

QString TPropDevice::HelpFileName(const QString& aPropName)
{
    const bool model = aPropName.compare(QLatin1String("Model"), Qt::CaseInsensitive) == 0;
    const bool type = aPropName.compare(QLatin1String("Device_Type"), Qt::CaseInsensitive) == 0;
    if (!model && !type)
        return TPropADXNotifications::HelpFileName(aPropName);
    QString t = DisplayValue(QStringLiteral("Model"), EnumToStr(Model()));
    t = RemoveFirstNoCase(t, QStringLiteral("Sarna"));
    t = RemoveFirstNoCase(t, QStringLiteral("Qor"));
    t = t.trimmed();
    // Only Device_Type topics are shared between models; the help of Model keeps the model's own
    // text.
    if (type)
        for (const auto& pair : kDeviceTypeTopics)
            if (t == QLatin1String(pair.model))
                t = QString::fromLatin1(pair.topic);
    // For the display text "2 Mini Monitor", Device_Type ends as "Device_Type_Mini_Input" and
    // Model as "Model_2_Mini_Monitor". The property name goes in with the letter case the caller
    // used.
    t.replace(u' ', u'_');
    return HelpTopicFile(HelpFolder(), HelpPrefix(), aPropName + u'_' + t);
}

// Raises for an unknown name instead of falling back to some model, so a wrong name cannot pass
// for a real device.
TDeviceModel DeviceModelFromName(const QString& name)
{
    if (auto model = StrToEnum<TDeviceModel>(name))
        return *model;
    throw EPropertyError(QStringLiteral("Invalid property value: '%1'").arg(name).toStdString());
}

} // namespace zel
