/*
 * Edits which zone an input device or detector element belongs to, together with the name, message
 * lines and type of the current zone. Membership is read from and written to the zone masks on the
 * devices, while fRelations caches the name, members and icon of zone n at index n - 1.
 * AddSelected therefore changes both the mask and the cache, and ends by rebuilding the member
 * index. Renaming, message lines and the type act on the zone that fRelationNum selects, and they
 * ask Refused before storing anything.
 */
#include "editors/relations/ZoneEditorCore.h"

#include "core/ADXPropDecl.h"
#include "core/EnumNames.h"
#include "core/PropADXZone.h"
#include "core/PropNotification.h"
#include "core/UserDialogs.h"
#include "devices/EventNotificationDefaults.h"
#include "devices/PropDevice.h"
#include "editors/EditorsLog.h"
#include "editors/inspector/PropEditorCore.h"
#include "editors/notifications/NotificationRecord.h"
#include "panels/ADXBindingRoutines.h"
#include "panels/ADXPanel.h"

namespace zel {

namespace {

constexpr int kZoneBits = 32;

// The zone (from 1) of the lowest bit set among bits 0 to 31; 0 when none.
int PresentZone(qint64 mask)
{
    // The scan goes upward, so a mask of 4 (bit 2) gives zone 3. The shift is done in 64 bits
    // because bit 31 would not fit a positive 32-bit int.
    for (int bit = 0; bit < kZoneBits; ++bit)
        if (mask & (qint64(1) << bit))
            return bit + 1;
    return 0;
}

QString TrimRight(const QString& text)
{
    // Strips only spaces, and only at the end: leading blanks and tabs stay. A text made of spaces
    // alone becomes empty.
    int end = int(text.size());
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

} // namespace

TZoneEditorCore::TZoneEditorCore(TADXPanel& panel, IUserDialogs& dialogs) : TRelationEditorCore(panel, dialogs)
{
    // Only detectors and modules are offered as zone inputs.
    fFilters.event = false;
    fFilters.zone = false;
}

void TZoneEditorCore::InitializeEditor()
{
    TRelationEditorCore::InitializeEditor();
    // Set again after the base initialization, so that whatever it leaves in the filters is
    // overridden before the available lists are filled.
    fFilters.event = false;
    fFilters.zone = false;
    fZoneFilterVisible = false;
    FillAvailableLists(true, false);
    RebuildMemberIndex();
}

int TZoneEditorCore::RelationCount() const { return fPanel.NumZones(); }

int TZoneEditorCore::InitialZone(int remembered) const
{
    return remembered >= 1 && remembered <= RelationCount() ? remembered : 1;
}

void TZoneEditorCore::FillRelationList()
{
    // Rows are pushed in zone order without gaps, because other methods find zone n at index n -
    // 1. Members start empty and the icon starts as None.
    fRelations.clear();
    for (int n = 1; n <= RelationCount(); ++n)
        fRelations.push_back({RelationNumberText(n), fPanel.GetPropZone(n)->ZoneName(), {}, RelationIcon::None});
}

bool TZoneEditorCore::RenameRelation(const QString& text)
{
    const QString name = text.trimmed();
    // Checked after trimming, so a name of blanks alone is refused like an empty one.
    if (name.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Invalid Zone Name"));
        return false;
    }
    if (Refused("rename") || !CurrentZone() || RefusesUnstorable(name) || RefusesOverLong(name))
        return false;
    CurrentZone()->SetZoneName(name);
    // The list row holds its own copy of the name, so it is updated along with the zone.
    fRelations[size_t(fRelationNum - 1)].description = name;
    return true;
}

TPropADXZone* TZoneEditorCore::CurrentZone() const
{
    return fRelationNum >= 1 && fRelationNum <= RelationCount() ? fPanel.GetPropZone(fRelationNum) : nullptr;
}

void TZoneEditorCore::SetRelationNum(int value)
{
    // The base call comes first, since CurrentZone and SetMessageLine work on the number it makes
    // current.
    TRelationEditorCore::SetRelationNum(value);
    TPropADXZone* zone = CurrentZone();
    if (!zone || fReadOnly)
        return;
    for (int line : {1, 2}) {
        const QString text = line == 1 ? zone->Message_Line_1() : zone->Message_Line_2();
        // Writes only when trimming changes something, so selecting a zone with tidy lines does
        // not modify it.
        if (TrimRight(text) != text)
            SetMessageLine(line, TrimRight(text));
    }
}

bool TZoneEditorCore::SetMessageLine(int line, const QString& text)
{
    TPropADXZone* zone = CurrentZone();
    if (!zone || Refused("message line") || RefusesUnstorable(text))
        return false;
    // A text longer than the line holds (a paste) is refused whole, never cut to fit.
    const QString propName = line == 1 ? QStringLiteral("Message_Line_1") : QStringLiteral("Message_Line_2");
    // A maximum of 0 or less means no limit is applied. With a maximum of 20, a text of 20
    // characters passes and one of 21 is refused.
    if (const int maxLength = zone->MaxLength(propName, 0); maxLength > 0 && text.size() > maxLength) {
        Dialogs().ShowMessage(TDialogKind::Error, LengthRefusalWords(*zone, propName));
        return false;
    }
    if (line == 1)
        zone->SetMessage_Line_1(text);
    else
        zone->SetMessage_Line_2(text);
    return true;
}

void TZoneEditorCore::SetZoneType(int type)
{
    TPropADXZone* zone = CurrentZone();
    if (!zone || Refused("zone type") || type < 0 || type > int(TADXZoneType::szWaterFlow))
        return;
    // The type is stored before the notifications are looked at, so a zone without any keeps its
    // new type and only the defaults are skipped, with a warning in the log.
    zone->SetZone_Type(TADXZoneType(type));
    if (zone->Event_Notification_Count() < 1) {
        qCWarning(lcEditors) << "Zone" << fRelationNum << "has no notification for its type defaults";
        return;
    }
    TEventNotificationRec rec;
    ZoneTypeNotificationDefaults(quint8(type), rec);
    WriteNotificationRecord(zone->GetEventNotification(1), rec);
}

bool TZoneEditorCore::OffersModule(TPropDevice* device) const
{
    // Device types 18 to 21 are also turned away in AddSelected, so keep the two ranges in step.
    const int type = int(device->Device_Type());
    return !(type >= 18 && type <= 21) && type != 80;
}

qint64 TZoneEditorCore::ReadMask(TPropRelation* object, TRelationMask mask) const
{
    return mask == TRelationMask::Secondary ? object->SecZone() : object->Zone();
}

void TZoneEditorCore::WriteMask(TPropRelation* object, TRelationMask mask, qint64 value)
{
    if (mask == TRelationMask::Secondary)
        object->SetSecZone(value);
    else
        object->SetZone(value);
}

bool TZoneEditorCore::HasBit(TPropRelation* object, TRelationMask mask, int n)
{
    // The range test comes before the shift, so a number outside 1 to 32 is simply not set. Zone 3
    // tests the value 4.
    return n >= 1 && n <= kZoneBits && (ReadMask(object, mask) & (qint64(1) << (n - 1)));
}

void TZoneEditorCore::SetMaskBit(TPropRelation* object, TRelationMask mask, int n, bool value)
{
    if (n < 1 || n > kZoneBits)
        return;
    const qint64 old = ReadMask(object, mask);
    const qint64 bit = qint64(1) << (n - 1);
    // Touches only the bit of zone n and keeps the others, unlike AddSelected, which replaces the
    // whole mask.
    const qint64 now = value ? (old | bit) : (old & ~bit);
    // An unchanged mask is not written back, so setting a bit twice stores it once.
    if (now != old)
        WriteMask(object, mask, now);
}

std::vector<int> TZoneEditorCore::Memberships(TPropRelation* object)
{
    std::vector<int> zones;
    // Joining both masks lists a zone once even when both elements are in it. A device with its
    // primary element in zone 2 and its secondary in zone 5 gives 2 and 5, in rising order.
    const qint64 mask = object->Zone() | object->SecZone();
    for (int n = 1; n <= RelationCount() && n <= kZoneBits; ++n)
        if (mask & (qint64(1) << (n - 1)))
            zones.push_back(n);
    return zones;
}

void TZoneEditorCore::AddSelected(TRelationList source, const std::vector<int>& rows)
{
    if (Refused("add") || fRelationNum < 1 || source != TRelationList::SourceInputs)
        return;
    const int n = fRelationNum;
    bool yesToAll = false;
    for (int index : rows) {
        if (index < 0 || index >= int(List(source).size()))
            continue;
        // Taken as a copy, so changes to the lists further down cannot alter the row being
        // handled.
        const TRelationListRow row = List(source)[size_t(index)];
        auto* device = qobject_cast<TPropDevice*>(row.object);
        if (!device)
            continue;
        const int model = int(device->Model());
        const int type = int(device->Device_Type());
        // A releasing module may not reach a user key through this zone.
        if (model == int(TDeviceModel::Sarna_REL)) {
            const TBitArrayHelper inputs(CurrentZone()->CorrelationIN(TLogicOperation::logOR),
                                         TPropRelation::CorrelationBits);
            // Group g is bit g - 1 of the inputs. The first group that is controlled by a user key
            // ends the whole call, not just this row.
            for (int group = 1; group <= TPropRelation::CorrelationBits; ++group)
                if (inputs.GetBit(group - 1) && GroupControlledByUserKey(group)) {
                    fDialogs.ShowMessage(TDialogKind::Error,
                                         FormatTr("REL device(s) can not be controlled by a User Key. Remove Zone %d from Correlation %d then try again.",
                                                  {n, group}));
                    // Rows handled before this one may already have been moved, so the index is
                    // rebuilt on this way out too.
                    RebuildMemberIndex();
                    return;
                }
        }
        if (type >= 18 && type <= 21) {
            fDialogs.ShowMessage(TDialogKind::Error, Tr("This device type cannot be part of a zone"));
            continue;
        }
        // The element's own mask: SecZone for the CO and smoke elements (and the CO-only model).
        const bool secondary = model == 80 || row.element == TDeviceElement::Secondary;
        const TRelationMask mask = secondary ? TRelationMask::Secondary : TRelationMask::Primary;
        const int present = PresentZone(ReadMask(device, mask));
        // An element already in zone n is not moving, so it raises no question and is left to the
        // duplicate check of AddListRow.
        const bool moving = present != 0 && present != n;
        if (moving && !yesToAll) {
            const QString cr = QStringLiteral("\r");
            const QString question = Tr("Devices can only be part of one zone.") + cr + ModelDisplayText(device) +
                                     Tr(" at address ") + QString::number(device->Device_Address()) +
                                     Tr(" is already part of zone ") + QString::number(present) + QStringLiteral(".") +
                                     cr + cr + Tr("Would you like to change the zone for this Device?");
            TYesNoAll answer = TYesNoAll::No;
            if (rows.size() == 1)
                answer = fDialogs.AskYesNo(TDialogKind::Information, question) ? TYesNoAll::Yes : TYesNoAll::No;
            else
                answer = fDialogs.AskYesNoAll(TDialogKind::Information, question);
            // Stops at this row, but rows added earlier in the loop stay in the zone.
            if (answer == TYesNoAll::NoToAll)
                break;
            if (answer == TYesNoAll::No)
                continue;
            yesToAll = answer == TYesNoAll::YesToAll;
        }
        if (!device->IsInput())
            continue;
        QString element;
        if (HasElements(device))
            element = secondary ? SecondaryElementText(device) : PrimaryElementText(device);
        // The mask is written only after the row was accepted; a negative result leaves the device
        // as it was.
        if (AddListRow(TRelationList::MemberInputs, device, element, false, true) < 0)
            continue;
        if (moving) {
            TRelationItem& old = fRelations[size_t(present - 1)];
            old.members.remove(device);
            if (!old.HasMembers())
                old.icon = RelationIcon::None;
        }
        // Replacing the whole mask clears the old zone and sets the new one in a single write,
        // which keeps at most one bit set. Moving from zone 2 to zone 5 turns 2 into 16.
        WriteMask(device, mask, qint64(1) << (n - 1));
        fRelations[size_t(n - 1)].members.insert(device);
        RefreshRelationIcon();
    }
    RebuildMemberIndex();
}

} // namespace zel
