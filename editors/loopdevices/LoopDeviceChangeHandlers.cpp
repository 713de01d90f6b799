/*
 * Reacts to property changes of a panel's loop devices, in two phases. Before a change, the
 * confirmation handlers may ask the user and set an abort flag. After it, DeviceUpdated picks the
 * follow-up by property name: alternative operation values, catalog defaults for a new type, or
 * serial numbers carried on to linked and following devices. These follow-ups write to further
 * devices, so fHeld lists the ones whose OnUpdate is detached while an update runs, which stops
 * them from starting updates of their own. The view is optional on these paths and is told to
 * redraw when data has changed.
 */
#include "editors/loopdevices/LoopDeviceChangeHandlers.h"

#include "core/ADXPropDecl.h"
#include "core/BitArrayHelper.h"
#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "core/PropNotification.h"
#include "core/PropRelation.h"
#include "core/UserDialogs.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/CorrelationGroupList.h"
#include "devices/DefaultDevices.h"
#include "devices/EventNotificationDefaults.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "editors/EditorsLog.h"
#include "editors/notifications/NotificationRecord.h"
#include "editors/relations/RelationEditorCore.h"
#include "editors/relations/RelationElements.h"
#include "editors/loopdevices/SerialNumbers.h"
#include "panels/RemoteZoneModels.h"

#include <algorithm>
#include <initializer_list>

namespace zel {

namespace {

// The last of these ten characters, at index 9, is the one compared with the computed check digit.
constexpr int kSerialLength = 10;
// The releasing module: its address index is its position in its block.
constexpr int kReleasingModel = 43;
// The photo-heat detector whose smoke element may sit in a secondary zone or correlation group.
constexpr int kPhotoHeatModel = 2;

// An inclusive membership test: OneOf(15, {5, 6, 15, 16}) is true, and an empty list gives false.
bool OneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The text with each "%s" or "%d", in order, replaced by the next argument.
QString FillArgs(QString text, const QStringList& args)
{
    // The search resumes behind each inserted argument, so a "%s" inside an argument stays
    // literal: "%s at %d" with "A%s" and "5" gives "A%s at 5". Surplus arguments are dropped and
    // surplus placeholders stay in the text.
    qsizetype from = 0;
    for (const QString& arg : args) {
        qsizetype at = -1;
        for (qsizetype i = from; i + 1 < text.size(); ++i)
            if (text.at(i) == u'%' && (text.at(i + 1) == u's' || text.at(i + 1) == u'd')) {
                at = i;
                break;
            }
        if (at < 0)
            break;
        text.replace(at, 2, arg);
        from = at + arg.size();
    }
    return text;
}

// The number (from 1) of the lowest set bit among the first 32; 0 when none is set.
int LowestZone(qint64 mask)
{
    // Bits above the first 32 are cut off before the scan. A mask of 0x14 has bits 2 and 4 set and
    // gives 3, the lower of the two zones.
    const quint32 low = quint32(mask & 0xFFFFFFFF);
    for (int bit = 0; bit < 32; ++bit)
        if (low & (quint32(1) << bit))
            return bit + 1;
    return 0;
}

// Whether a hexadecimal mask text holds no bit.
bool MaskEmpty(const QString& hex)
{
    // Spaces count as nothing, and so does a text without characters: "00 00" is empty, "0010" is
    // not.
    return std::all_of(hex.cbegin(), hex.cend(), [](QChar c) { return c == u'0' || c.isSpace(); });
}

// The correlation groups of a hexadecimal mask as '0'/'1' characters, group 1 first.
QString GroupBits(const QString& hex)
{
    // An empty mask gives an empty text, not a row of zeros, so callers look for a '1' instead of
    // testing the length.
    QString bits;
    if (MaskEmpty(hex))
        return bits;
    TBitArrayHelper helper(hex, TPropRelation::CorrelationBits);
    bits.reserve(TPropRelation::CorrelationBits);
    for (int i = 0; i < TPropRelation::CorrelationBits; ++i)
        bits += helper.GetBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

// Heat, carbon-monoxide and combined types report on account 1 to every IP receiver.
bool ReportsOnFirstAccount(int type)
{
    // The ranges have gaps: 105 to 109, 130 and 131 are not included, while 129 and 132 are.
    return (type >= 102 && type <= 104) || (type >= 110 && type <= 129) || (type >= 132 && type <= 146);
}

// The fields the catalog may have hidden that the window always shows.
void ShowDeviceFields(TPropDevice* device)
{
    // Serial_Number is left as it is on the two channels tested below; the other four fields are
    // shown on every channel.
    const TChannel channel = CurrentChannel();
    for (const char* name : {"Model", "Device_Type", "Serial_Number", "Message_Line_1", "Message_Line_2"}) {
        const QString prop = QString::fromLatin1(name);
        if (prop == QLatin1String("Serial_Number") && (channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn))
            continue;
        device->Show(prop, true);
    }
}

} // namespace

// The panel and the view may be null, and the methods test for that before using them. The dialogs
// are held by whatever fDialogs is declared as and are needed for permission checks and questions.
TLoopDeviceChangeHandlers::TLoopDeviceChangeHandlers(TADXPanel* panel, IUserDialogs& dialogs, ILoopDeviceView* view)
    : fPanel(panel), fDialogs(dialogs), fView(view)
{
}

// ---------------------------------------------------------------- attaching

void TLoopDeviceChangeHandlers::AttachUpdate(TPropDevice* device)
{
    // The handler captures this object's bare pointer, so this object must outlive the time the
    // device can call it. Assigning replaces the handler that was there before.
    if (!device)
        return;
    device->OnUpdate = [this](TPropBase* sender, const QString& propName) { return DeviceUpdated(sender, propName); };
}

// These handlers run before the new value is stored, so they can compare it with the current one
// and refuse it through the abort flag. The follow option and base type exist only on detectors,
// hence the cast.
void TLoopDeviceChangeHandlers::AttachConfirmations(TPropDevice* device)
{
    if (!device)
        return;
    device->OnBeforeDeviceTypeChange = [this](TPropDevice* sender, TDeviceTypes value, bool& abort) {
        OnBeforeDeviceTypeChange(sender, value, abort);
    };
    if (auto* detector = qobject_cast<TPropDetector*>(device)) {
        detector->OnBeforeFollowOptionChange = [this](TPropDetector* sender, TSarnaBaseFollowOption value,
                                                      bool& abort) { OnBeforeFollowOptionChange(sender, value, abort); };
        detector->OnBeforeBaseTypeChange = [this](TPropDetector* sender, TSarnaBaseType value, bool& abort) {
            OnBeforeBaseTypeChange(sender, value, abort);
        };
    }
}

// Update and confirmations are separate steps because they are detached separately: Hold lifts
// only OnUpdate, DetachConfirmations only the questions.
void TLoopDeviceChangeHandlers::Attach(TPropDevice* device)
{
    AttachUpdate(device);
    AttachConfirmations(device);
}

// Leaves OnUpdate in place: changes are then made without questions, but their follow-ups in
// DeviceUpdated still run.
void TLoopDeviceChangeHandlers::DetachConfirmations(TPropDevice* device)
{
    if (!device)
        return;
    device->OnBeforeDeviceTypeChange = nullptr;
    if (auto* detector = qobject_cast<TPropDetector*>(device)) {
        detector->OnBeforeFollowOptionChange = nullptr;
        detector->OnBeforeBaseTypeChange = nullptr;
    }
}

// ---------------------------------------------------------------- common

bool TLoopDeviceChangeHandlers::MayChange(const char* operation) const
{
    // A refusal is only logged, without a message to the user; the caller has to skip its step or
    // set its abort flag.
    if (MayEditRelations(fDialogs))
        return true;
    qCWarning(lcEditors) << "Loop devices are read-only for this user; refused:" << operation;
    return false;
}

TPropDevice* TLoopDeviceChangeHandlers::DeviceAt(int loop, int address) const
{
    // Addresses start at 1. A child or parent address of 0 therefore ends here as null, and
    // callers need to test only the returned pointer.
    if (!fPanel || address <= 0)
        return nullptr;
    const TADXDeviceStorage* store = TADXDeviceStorage::Of(fPanel);
    return store ? store->GetDeviceByAddr(loop, address) : nullptr;
}

// Works only inside DeviceUpdated, where fHeld points at a list; elsewhere it does nothing and the
// caller must silence the device itself. Call it before the setter, because a setter called first
// could still raise OnUpdate. A device is listed once, however often it is held.
void TLoopDeviceChangeHandlers::Hold(TPropDevice* device)
{
    if (!device || !fHeld)
        return;
    if (std::find(fHeld->begin(), fHeld->end(), device) == fHeld->end())
        fHeld->push_back(device);
    device->OnUpdate = nullptr;
}

QString TLoopDeviceChangeHandlers::ModelText(TPropDevice* device) { return ModelDisplayText(device); }

// ---------------------------------------------------------------- OnUpdate

bool TLoopDeviceChangeHandlers::DeviceUpdated(TPropBase* sender, const QString& propName)
{
    auto* device = qobject_cast<TPropDevice*>(sender);
    if (!device)
        return false;

    // Every device changed here has its OnUpdate detached until the end, and gets DeviceUpdated
    // back afterwards, also when a step fails.
    std::vector<TPropDevice*> held;
    // The previous list is kept and put back at the end, so an update raised inside another one
    // works on its own list and the outer one then continues with its own.
    std::vector<TPropDevice*>* outer = std::exchange(fHeld, &held);
    struct TReattach {
        TLoopDeviceChangeHandlers& self;
        std::vector<TPropDevice*>& held;
        std::vector<TPropDevice*>* outer;
        ~TReattach()
        {
            for (TPropDevice* d : held)
                self.AttachUpdate(d);
            self.fHeld = outer;
        }
    } reattach{*this, held, outer};
    // The sender is held first, since the follow-ups below write to its own properties and would
    // otherwise come back here.
    Hold(device);

    if (propName == QLatin1String("Message_Line_1") || propName == QLatin1String("Message_Line_2")) {
        if (fView)
            fView->RefreshGrid();
    } else if (propName == QLatin1String("AltOperation")) {
        if (MayChange("alternative operation"))
            AltOperationChanged(device);
    } else if (propName == QLatin1String("Serial_Number")) {
        // The new number is already stored at this point. A failed check does not undo it; it only
        // keeps the number from being carried to other devices.
        if (MayChange("serial number") && CheckSerialNumber(device, true))
            CarrySerialNumber(device);
    } else if (propName == QLatin1String("Device_Type")) {
        if (MayChange("device type defaults"))
            DeviceTypeChanged(device);
    }
    // True means the sender was a device. It is also returned when the user lacks the right or the
    // property has no follow-up.
    return true;
}

// Only types 103 and 104 are touched. With Yes both get the same three values; otherwise the
// personality depends on the type, 50 for 103 and 51 for 104, while the two input types are again
// shared.
void TLoopDeviceChangeHandlers::AltOperationChanged(TPropDevice* device)
{
    const int type = int(device->Device_Type());
    if (type != 103 && type != 104)
        return;
    if (device->AltOperation() == TNoYes::Yes) {
        device->SetAlt_Input_Type(1);
        device->SetAlt_Input_3_Type(0);
        device->SetAlt_Personality(1);
    } else {
        device->SetAlt_Personality(type == 103 ? 50 : 51);
        device->SetAlt_Input_Type(3);
        device->SetAlt_Input_3_Type(79);
    }
}

// Branches on the device's role in a linked pair, then applies the notification defaults. Without
// a catalog the property defaults are skipped, but fields, grid and notifications are still
// brought up to date.
void TLoopDeviceChangeHandlers::DeviceTypeChanged(TPropDevice* device)
{
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    if (!catalog)
        qCWarning(lcEditors) << "No device catalog: the defaults of the new device type are not applied";
    // Read before any defaults are applied; the eighth notification below uses this value, while
    // the first one reads the type again.
    const TDeviceTypes type = device->Device_Type();
    const int loop = device->LoopNum;

    switch (device->DependentAddress()) {
    case 1: {
        // A linked module follows its parent.
        auto* parent = qobject_cast<TPropModule*>(DeviceAt(loop, device->Parent_Address()));
        auto* linked = qobject_cast<TPropModule*>(device);
        if (catalog && parent && linked)
            catalog->SetLinkModuleProperties(parent, linked);
        else
            qCWarning(lcEditors) << "Linked module at" << device->Device_Address() << "has no parent module";
        ShowDeviceFields(device);
        break;
    }
    case 2: {
        // A parent module takes its defaults and drives its linked module.
        if (catalog)
            catalog->SetProperties(device, true);
        // The inspector is refreshed once the parent has its defaults, before the linked module is
        // worked on.
        if (fView)
            fView->RefreshInspector();
        auto* parent = qobject_cast<TPropModule*>(device);
        auto* child = qobject_cast<TPropModule*>(DeviceAt(loop, device->Child_Address()));
        int matchKey = 0;
        // The linked module is rewritten only when the parent's match key differs from the child's
        // list id. If both agree, the child already fits and keeps its settings.
        if (catalog && parent && child && catalog->GetMatchKey(parent, matchKey) && matchKey != child->DevTypeListID()) {
            int childType = 0;
            if (catalog->GetDefaultDeviceTypeID(child->ModelID(), 2, childType)) {
                // Held before its type is set, or the child's own OnUpdate would start a second
                // DeviceTypeChanged for it.
                Hold(child);
                child->SetDevice_Type(TDeviceTypes(childType));
            }
            catalog->SetLinkModuleProperties(parent, child);
        }
        break;
    }
    case 0: {
        // Returns from the whole method, not just the switch: with an unchanged type the
        // notification defaults below are not applied either, and the user's entries stay.
        if (fLastDeviceType == type)
            return;
        // The base is remembered here because the catalog defaults applied below may replace it.
        // For other devices there is none to keep.
        auto* detector = qobject_cast<TPropDetector*>(device);
        const std::optional<TSarnaBaseType> base =
            detector ? std::optional<TSarnaBaseType>(detector->Base()) : std::nullopt;
        // Selects which set of catalog defaults applies. A releasing module at address 42 in a
        // block starting at 40 gets |42 - 40| + 1 = 3; another device with a parent gets 2, and
        // one without a parent gets 1.
        int index = 1;
        if (int(device->Model()) == kReleasingModel)
            index = std::abs(device->Device_Address() - device->Start_Address()) + 1;
        else if (device->Parent_Address() != 0)
            index = 2;
        if (catalog)
            catalog->SetDeviceProperties(device, index);
        fLastDeviceType = type;
        if (detector && base) {
            // The kept base comes back without asking again.
            TBeforeBaseTypeChange ask = std::exchange(detector->OnBeforeBaseTypeChange, nullptr);
            // With the handler lifted, OnBeforeBaseTypeChange cannot run, so it neither asks nor
            // resets the follow option to none. It must be put back afterwards, or later base
            // changes by the user would go unconfirmed.
            detector->SetBase(*base);
            detector->OnBeforeBaseTypeChange = std::move(ask);
        }
        ShowDeviceFields(device);
        break;
    }
    default: break;
    }

    ApplyFirstNotificationDefaults(device);
    if (fView) {
        fView->RefreshGrid();
        fView->ResetNotificationRows();
    }
    // Notifications are numbered from 1, so a count of 8 is the least that makes
    // GetEventNotification(8) valid.
    if (device->Event_Notification_Count() >= 8) {
        TEventNotificationRec rec;
        ApplyDeviceTypeNotificationDefaults(quint8(int(type)), device->GetEventNotification(8), rec);
    } else {
        qCWarning(lcEditors) << "Device at" << device->Device_Address() << "has"
                             << device->Event_Notification_Count() << "notifications; the eighth keeps its values";
    }
}

// Builds a complete record from the device type and writes it over notification 1. It checks the
// right to edit itself, so it can be called apart from a type change.
void TLoopDeviceChangeHandlers::ApplyFirstNotificationDefaults(TPropDevice* device)
{
    if (!device || !MayChange("notification defaults"))
        return;
    if (device->Event_Notification_Count() < 1) {
        qCWarning(lcEditors) << "Device at" << device->Device_Address() << "has no notification for its type defaults";
        return;
    }
    const int type = int(device->Device_Type());
    TEventNotificationRec rec;
    DeviceTypeNotificationDefaults(quint8(type), rec);
    // Set after the type defaults, so that these account values win over what the defaults put in
    // the record.
    if (ReportsOnFirstAccount(type)) {
        rec.Account = QStringLiteral("Account_1");
        rec.IPAccount = QStringLiteral("255");
    }
    WriteNotificationRecord(device->GetEventNotification(1), rec);
    if (fView)
        fView->ReshowNotifications();
}

// ---------------------------------------------------------------- serial numbers

bool TLoopDeviceChangeHandlers::CheckSerialNumber(TPropDevice* device, bool show)
{
    if (!device)
        return false;
    const QString serial = device->Serial_Number();
    // Having no number counts as valid and skips the length and digit checks.
    if (serial == NoSerialNumber())
        return true;
    if (serial.size() < kSerialLength || !device->ValidateSerialNumber())
        return false;
    // The check digit is tested only at exactly ten characters; a longer number that passed
    // ValidateSerialNumber is accepted without it. A negative result from SerialCheckDigit counts
    // as a bad digit.
    if (serial.size() == kSerialLength) {
        const int check = SerialCheckDigit(serial);
        if (check < 0 || serial.at(kSerialLength - 1) != QChar(u'0' + check)) {
            if (show) {
                // The inspector's values are disabled while the warning is open and must be
                // enabled again after it.
                if (fView)
                    fView->SetInspectorValuesEnabled(false);
                fDialogs.ShowMessage(TDialogKind::Warning, Tr("Serial Number contains bad check digit!"));
                if (fView)
                    fView->SetInspectorValuesEnabled(true);
            }
            return false;
        }
    }
    return true;
}

// Returns false when nothing was written, which lets callers stop a chain instead of counting on
// from an old number.
bool TLoopDeviceChangeHandlers::GiveSerial(TPropDevice* target, const QString& serial)
{
    if (!target)
        return false;
    if (serial.size() != kSerialLength) {
        // Past the last number of a family, or no number at all: nothing sensible to write.
        qCWarning(lcEditors) << "No serial number follows for the device at" << target->Device_Address()
                             << "; it keeps" << target->Serial_Number();
        return false;
    }
    Hold(target);
    // Outside an update Hold did nothing, so the handler is taken off here for this one write and
    // put back after it. Inside an update the device stays detached until DeviceUpdated ends.
    TSeldomHandler<TOnUpdateProperty> update;
    if (!fHeld)
        update = std::move(target->OnUpdate);
    target->SetSerial_Number(serial);
    if (!fHeld)
        target->OnUpdate = std::move(update);
    return true;
}

// The linked module gets the number following the device's own. The device must already hold its
// final number, so chains call this from front to back.
void TLoopDeviceChangeHandlers::CopySerialToChild(TPropDevice* device)
{
    if (!device)
        return;
    TPropDevice* child = DeviceAt(device->LoopNum, device->Child_Address());
    if (!child) {
        qCWarning(lcEditors) << "Device at" << device->Device_Address() << "has no linked module for its serial number";
        return;
    }
    GiveSerial(child, NextSerialNumber(device->Serial_Number()));
}

void TLoopDeviceChangeHandlers::CopySerialToNextAddress(TPropDevice* device)
{
    if (!device)
        return;
    TPropDevice* next = DeviceAt(device->LoopNum, device->Device_Address() + 1);
    if (!next) {
        qCWarning(lcEditors) << "No device after address" << device->Device_Address() << "for its serial number";
        return;
    }
    GiveSerial(next, NextSerialNumber(device->Serial_Number()));
}

// Spreads one entered number over the devices of the same block; how many addresses the block
// takes selects the pattern. Each step reads the number just written to the device before it, so
// the order matters.
void TLoopDeviceChangeHandlers::CarrySerialNumber(TPropDevice* device)
{
    if (!device)
        return;
    const int loop = device->LoopNum;
    const bool enabled = !device->IsDisable(QStringLiteral("Serial_Number"));
    switch (device->NumberAddresses()) {
    case 2: CopySerialToChild(device); break;
    case 6: {
        if (!enabled)
            break;
        CopySerialToChild(device);
        const int start = device->Start_Address();
        TPropDevice* previous = device;
        // The block is three pairs. With a start of 10, the first pass reads the first pair's
        // child, gives the next number to 12 and then to the child of 12; the second pass does the
        // same for 14. A missing device or a refused number ends the chain, because later numbers
        // would have nothing to follow.
        for (int offset : {2, 4}) {
            TPropDevice* child = DeviceAt(loop, previous->Child_Address());
            TPropDevice* target = DeviceAt(loop, start + offset);
            if (!child || !target) {
                qCWarning(lcEditors) << "Block of" << start << "misses a device at" << start + offset
                                     << "; its serial numbers stop there";
                break;
            }
            if (!GiveSerial(target, NextSerialNumber(child->Serial_Number())))
                break;
            CopySerialToChild(target);
            previous = target;
        }
        break;
    }
    case 16: {
        if (!enabled)
            break;
        const int address = device->Device_Address();
        // With the device at address 20, the passes read 20 to 34 and write 21 to 35. Each pass
        // looks the device up again and the loop ends at the first gap.
        for (int k = 1; k <= 15; ++k) {
            TPropDevice* previous = DeviceAt(loop, address + k - 1);
            if (!previous)
                break;
            CopySerialToNextAddress(previous);
        }
        // The address behind the sixteen, 36 in that example, is used only if an output model sits
        // there. Its number is derived from the first device's, not from the sixteenth's, and
        // address 37 then gets the one following.
        TPropDevice* output = DeviceAt(loop, address + 16);
        if (output && IsRemoteZoneOutputModel(int(output->Model()))) {
            if (GiveSerial(output, RemoteZoneOutputSerial(device->Serial_Number(), output->Family_Type())))
                CopySerialToNextAddress(output);
        }
        break;
    }
    default: break;
    }
}

// ---------------------------------------------------------------- confirmations

void TLoopDeviceChangeHandlers::OnBeforeDeviceTypeChange(TPropDevice* sender, TDeviceTypes newValue, bool& abortChange)
{
    if (!sender)
        return;
    const TDeviceTypes current = sender->Device_Type();
    // Setting the same type again is let through before the permission check, so it neither logs a
    // refusal nor asks.
    if (current == newValue)
        return;
    if (!MayChange("device type")) {
        abortChange = true;
        return;
    }
    const int type = int(newValue);
    const int zone = LowestZone(sender->Zone());
    const qint64 secondaryMask = sender->SecZone();
    const bool secondary = secondaryMask != 0;

    if (zone != 0) {
        // Two reasons to leave the zone: the new type is 18 to 21 or 80, or a module becomes an
        // output on this panel model. Without a catalog the second cannot be determined and no
        // question is asked for it.
        bool leavesZone = (type >= 18 && type <= 21) || type == 80;
        if (!leavesZone && sender->IsModule()) {
            const TDefaultDevices* catalog = TDefaultDevices::Instance();
            leavesZone = catalog && catalog->IsDeviceAnOutput(sender->PanelModelID(), type);
        }
        if (leavesZone) {
            const QString question =
                FillArgs(Tr("Device %s at address %d will be removed from Zone %d. Continue?"),
                         {ModelText(sender), QString::number(sender->Device_Address()), QString::number(zone)});
            if (!fDialogs.AskYesNo(TDialogKind::Warning, question)) {
                abortChange = true;
                return;
            }
        }
    }

    const QString groups = GroupBits(sender->Correlation_IN2());
    const bool inGroups = groups.contains(QLatin1Char('1'));
    // Asks only when a model 2 device goes from 102, 103 or 104 to 5, 6, 15 or 16 and really has a
    // secondary zone or correlation group to lose.
    if (int(sender->Model()) == kPhotoHeatModel && OneOf(int(current), {102, 103, 104}) && OneOf(type, {5, 6, 15, 16})
        && (secondary || inGroups)) {
        // The question is put together from parts, naming only what applies: the zone, the groups
        // or both. Each part is filled separately, so its placeholders match its own arguments.
        QString question = FillArgs(Tr("%s Device at address %s will be removed from "),
                                    {ShortModelText(sender) + QStringLiteral("-SMOKE"),
                                     QString::number(sender->Device_Address())});
        if (secondary)
            question += FillArgs(Tr("Zone Number %s "), {QString::number(LowestZone(secondaryMask))});
        if (inGroups)
            question += FillArgs(Tr("Correlation Group %s "), {GetCorrelationGroupList(groups)});
        question += Tr("Continue?");
        if (!fDialogs.AskYesNo(TDialogKind::Warning, question)) {
            abortChange = true;
            return;
        }
        // Removal waits for the user's yes, since a no must leave the assignments as they were. It
        // runs before the type itself is changed.
        sender->RemoveCorrelationIN2DeviceType(newValue);
        if (secondary)
            sender->RemoveSecondaryZoneDeviceType(newValue);
    }
}

// True means the change may proceed, which includes the case of no correlation output, where
// nothing is asked.
bool TLoopDeviceChangeHandlers::AskCorrelationOutput(TPropDetector* detector)
{
    if (MaskEmpty(detector->Correlation_OUT()))
        return true;
    return fDialogs.AskYesNo(
        TDialogKind::Warning,
        FillArgs(Tr("Device %s Base Type will be removed from its current Correlation output. Continue?"),
                 {ModelText(detector)}));
}

void TLoopDeviceChangeHandlers::OnBeforeFollowOptionChange(TPropDetector* sender, TSarnaBaseFollowOption newValue,
                                                           bool& abortChange)
{
    if (!sender || sender->Follow_Option() == newValue)
        return;
    if (!MayChange("follow option")) {
        abortChange = true;
        return;
    }
    // Only following the head or the riser conflicts with a correlation output; other options pass
    // without a question.
    if (newValue != TSarnaBaseFollowOption::foFollow_Head && newValue != TSarnaBaseFollowOption::foFollow_Riser)
        return;
    if (!AskCorrelationOutput(sender))
        abortChange = true;
}

void TLoopDeviceChangeHandlers::OnBeforeBaseTypeChange(TPropDetector* sender, TSarnaBaseType newValue,
                                                       bool& abortChange)
{
    if (!sender || sender->Base() == newValue)
        return;
    if (!MayChange("base type")) {
        abortChange = true;
        return;
    }
    // Only a change to a standard or isolator base asks about the correlation output; other bases
    // go straight to the reset below.
    if ((newValue == TSarnaBaseType::Standard || newValue == TSarnaBaseType::Isolator) && !AskCorrelationOutput(sender)) {
        abortChange = true;
        return;
    }
    // Every accepted base change clears the follow option. If this setter calls
    // OnBeforeFollowOptionChange, foFollow_None is not one of the options that ask, so the user
    // sees no second question.
    sender->SetFollow_Option(TSarnaBaseFollowOption::foFollow_None);
}

} // namespace zel
