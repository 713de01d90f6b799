/*
 * Holds the data behind the relation editors: the numbered relations, the source lists of what can
 * be added and the member lists of the selected relation. Loop choice and filters shape the source
 * lists, while SetRelationNum rebuilds the member lists from mask bits kept in the panel's
 * objects. Those bits are the real record of membership; fRelations only indexes them for icons
 * and quick lookup. Adding and removing must therefore change row, bit and index together.
 * Relations, loops and zones count from 1, and a relation number below 1 means that none is
 * selected.
 */
#include "editors/relations/RelationEditorCore.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/Latin1Text.h"
#include "core/ProgramValues.h"
#include "core/PropADXEvent.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "core/PropUserKey.h"
#include "core/UserDialogs.h"
#include "devices/PropDetector.h"
#include "devices/PropDevice.h"
#include "editors/EditorsLog.h"
#include "panels/ADXPanel.h"

#include <algorithm>
#include <functional>

namespace zel {

namespace {

const QString kBlank = QStringLiteral(" ");
// The longest description of a relation.
constexpr int kDescriptionLength = 40;


} // namespace

// Pads to three digits: 7 becomes "007", and a number with more digits is kept whole.
QString RelationNumberText(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// Only operators and visitors are kept from editing; any other authority may edit.
bool MayEditRelations(IUserDialogs& dialogs)
{
    const TAuthority authority = dialogs.CurrentAuthority();
    return authority != TAuthority::auOperator && authority != TAuthority::Visitor;
}

QString TRelationListRow::Hint() const
{
    const QString cr = QStringLiteral("\r");
    return Tr("Group: ") + group + cr + Tr("Description: ") + description + cr + Tr("Loop: ") + loop + cr +
           Tr("Address: ") + address + cr + Tr("Type: ") + type + cr + Tr("Message Line 1: ") + message1 + cr +
           Tr("Message Line 2: ") + message2;
}

// The dual text depends on the channel and is used by DeviceRowText. All loops of the panel start
// as selected.
TRelationEditorCore::TRelationEditorCore(TADXPanel& panel, IUserDialogs& dialogs) : fPanel(panel), fDialogs(dialogs)
{
    fDualCOText = CurrentChannel() == TChannel::ADX_Wyd ? QStringLiteral("K7K8") : QStringLiteral("DUAX");
    SelectAllLoops();
}

TRelationEditorCore::~TRelationEditorCore() = default;

// The read-only state and the zone filter have to be settled before the relation list is filled.
// When the panel notifies by device, the zone filter is hidden and switched off, so zones are not
// offered as inputs.
void TRelationEditorCore::InitializeEditor()
{
    SetEditorReadOnly(!MayEditRelations(fDialogs));
    const bool byDevice = fPanel.PropPanel()->Event_Notification() == TEventNotification::enDevice;
    fZoneFilterVisible = !byDevice;
    if (byDevice)
        fFilters.zone = false;
    FillRelationList();
}

// Returns true when the caller must stop. The operation name goes to the log only; the user gets
// no message from here.
bool TRelationEditorCore::Refused(const char* operation) const
{
    if (!fReadOnly)
        return false;
    qCWarning(lcEditors) << "Relation editor is read-only for this user; refused:" << operation;
    return true;
}

// Texts are limited to Latin-1. The message names the offending characters, and true tells the
// caller to drop the text.
bool TRelationEditorCore::RefusesUnstorable(const QString& text) const
{
    const QString refused = CharactersBeyondLatin1(text);
    if (refused.isEmpty())
        return false;
    fDialogs.ShowMessage(TDialogKind::Error, RefusedCharactersMessage(refused));
    return true;
}

// A text of 40 characters passes and one of 41 is refused with a message; nothing is cut.
bool TRelationEditorCore::RefusesOverLong(const QString& description) const
{
    if (description.size() <= kDescriptionLength)
        return false;
    fDialogs.ShowMessage(TDialogKind::Error, Tr("Value can be at most %1 characters long").arg(kDescriptionLength));
    return true;
}

QString TRelationEditorCore::PanelReportingText() const
{
    switch (fPanel.PropPanel()->Event_Notification()) {
    case TEventNotification::enZone: return Tr("Zone");
    case TEventNotification::enZoneDevice: return Tr("Zone/Device");
    default: return Tr("Device ");
    }
}

// The icon of the selected relation; a number outside the list gives None instead of an invalid
// index.
int TRelationEditorCore::HeaderIcon() const
{
    if (fRelationNum < 1 || fRelationNum > int(fRelations.size()))
        return RelationIcon::None;
    return fRelations[size_t(fRelationNum - 1)].icon;
}

// The marks are reset before the number changes, so no relation stays shown as holding a formerly
// selected object. The value is not checked here: below 1 it leaves the member lists empty, and it
// must not exceed the number of relations, because AddRows and RemoveSelected index fRelations
// with it.
void TRelationEditorCore::SetRelationNum(int value)
{
    if (fRelationNum > 0)
        MarkRelationsOf(nullptr);
    fRelationNum = value;
    FillMemberLists();
}

// ---- Loops and filters ----

bool TRelationEditorCore::LoopSelected(int loop) const
{
    // Loops count from 1; a number outside the array reads as not selected.
    return loop >= 1 && loop <= int(fLoopSelected.size()) && fLoopSelected[size_t(loop - 1)];
}

// Refills both source lists, so row indexes taken from them earlier no longer hold. A loop number
// out of range changes nothing.
void TRelationEditorCore::SetLoopSelected(int loop, bool selected)
{
    if (loop < 1 || loop > int(fLoopSelected.size()))
        return;
    fLoopSelected[size_t(loop - 1)] = selected;
    FillAvailableLists(true, true);
}

// Bounded by the panel's loops and by the array; entries beyond the panel's loops stay false. The
// lists are not refilled here.
void TRelationEditorCore::SelectAllLoops()
{
    fLoopSelected.fill(false);
    for (int loop = 1; loop <= fPanel.GetNumOfLoop() && loop <= int(fLoopSelected.size()); ++loop)
        fLoopSelected[size_t(loop - 1)] = true;
}

void TRelationEditorCore::SetFilters(const TRelationFilters& filters)
{
    fFilters = filters;
    // A hidden zone filter stays off, whatever the caller passes in.
    if (!fZoneFilterVisible)
        fFilters.zone = false;
    FillAvailableLists(true, true);
}

// ---- Objects ----

std::vector<TPropDevice*> TRelationEditorCore::AllDevices() const
{
    // Covers all loops of the panel, selected or not, and skips entries that are not devices.
    std::vector<TPropDevice*> devices;
    for (int loop = 1; loop <= fPanel.GetNumOfLoop(); ++loop)
        for (TPropBase* item : fPanel.DeviceList(loop))
            if (auto* device = qobject_cast<TPropDevice*>(item))
                devices.push_back(device);
    return devices;
}

// Gives positions in the panel's event list, counted from 1: a fixed set plus one for each
// existing and selected loop up to 4, at 5, 15, 25 and 35. With three loops and loop 2 deselected,
// 5 and 25 are added.
std::vector<int> TRelationEditorCore::OfferedEventPositions(int loops, const std::array<bool, 8>& loopSelected)
{
    std::vector<int> positions{43, 46, 47, 53, 54, 59, 60, 61, 62, 63, 64, 65};
    for (int loop = 1; loop <= 4; ++loop)
        if (loops >= loop && loopSelected[size_t(loop - 1)])
            positions.push_back(5 + 10 * (loop - 1));
    return positions;
}

std::vector<QObject*> TRelationEditorCore::OfferedEvents() const
{
    std::vector<QObject*> events;
    const int count = int(fPanel.PropEvents().size());
    // A panel with a shorter event list simply offers fewer events: with 50 events, position 53
    // and those above it are passed over.
    for (int position : OfferedEventPositions(fPanel.GetNumOfLoop(), fLoopSelected))
        if (position <= count)
            events.push_back(fPanel.GetPropEvent(position));
    return events;
}

// Zone 3 is left out when zone 1 is Class A, and zone 4 when zone 2 is. With four zones of which
// only zone 1 is Class A, zones 1, 2 and 4 are offered. A number above the count never reads as
// Class A.
std::vector<QObject*> TRelationEditorCore::OfferedNACZones() const
{
    std::vector<QObject*> zones;
    const int count = fPanel.NumNACZones();
    auto classA = [&](int n) { return n <= count && fPanel.GetPropADXNACZone(n)->NAC_Class() == TClassType::A; };
    for (int n = 1; n <= count; ++n) {
        if ((n == 3 && classA(1)) || (n == 4 && classA(2)))
            continue;
        zones.push_back(fPanel.GetPropADXNACZone(n));
    }
    return zones;
}

std::vector<QObject*> TRelationEditorCore::AllZones() const
{
    std::vector<QObject*> zones;
    for (int n = 1; n <= fPanel.NumZones(); ++n)
        zones.push_back(fPanel.GetPropZone(n));
    return zones;
}

// The answer here holds no module back. FillAvailableLists asks for input modules only; output
// modules are listed without this question.
bool TRelationEditorCore::OffersModule(TPropDevice*) const { return true; }

// ---- Lists ----

void TRelationEditorCore::FillAvailableLists(bool inputs, bool outputs)
{
    // Each flag clears and refills its own list and leaves the other untouched. Devices come
    // first, loop by loop, then zones and events among the inputs and NAC zones among the outputs.
    if (inputs)
        MutableList(TRelationList::SourceInputs).clear();
    if (outputs)
        MutableList(TRelationList::SourceOutputs).clear();
    for (int loop = 1; loop <= fPanel.GetNumOfLoop(); ++loop) {
        if (!LoopSelected(loop))
            continue;
        for (TPropBase* item : fPanel.DeviceList(loop)) {
            auto* device = qobject_cast<TPropDevice*>(item);
            if (!device)
                continue;
            if (inputs && device->IsInput()) {
                if (device->IsDetector()) {
                    if (fFilters.detector) {
                        // A detector with several elements gets a row for each, so that they can
                        // be assigned separately; one without element texts still gets a single
                        // row.
                        const QStringList elements = ElementTexts(device);
                        if (elements.isEmpty())
                            AddListRow(TRelationList::SourceInputs, device, QString(), false, false);
                        for (const QString& element : elements)
                            AddListRow(TRelationList::SourceInputs, device, element, false, false);
                    }
                } else if (fFilters.module && OffersModule(device)) {
                    AddListRow(TRelationList::SourceInputs, device, QString(), false, false);
                }
            }
            if (outputs && device->IsOutput()) {
                if (!device->IsDetector() && fFilters.outModule) {
                    AddListRow(TRelationList::SourceOutputs, device, QString(), false, false);
                } else if (device->IsDetector() && fFilters.relaySounder) {
                    // A detector is offered as an output only if its follow option is neither head
                    // nor riser. Its row also names the base.
                    const auto follow = static_cast<TPropDetector*>(device)->Follow_Option();
                    if (follow != TSarnaBaseFollowOption::foFollow_Head && follow != TSarnaBaseFollowOption::foFollow_Riser)
                        AddListRow(TRelationList::SourceOutputs, device, QString(), true, false);
                }
            }
        }
    }
    // Zones and NAC zones do not depend on the loop choice, whereas the offered events partly do.
    if (inputs && fFilters.zone)
        for (QObject* zone : AllZones())
            AddListRow(TRelationList::SourceInputs, zone, QString(), false, false);
    if (inputs && fFilters.event)
        for (QObject* event : OfferedEvents())
            AddListRow(TRelationList::SourceInputs, event, QString(), false, false);
    if (outputs && fFilters.nac)
        for (QObject* zone : OfferedNACZones())
            AddListRow(TRelationList::SourceOutputs, zone, QString(), false, false);
}

// Rebuilds the member lists from the objects' mask bits. Loop choice and filters play no part, so
// members on a deselected loop are still shown. NAC zones come from OfferedNACZones, so one left
// out there gets no row here either.
void TRelationEditorCore::FillMemberLists()
{
    MutableList(TRelationList::MemberInputs).clear();
    MutableList(TRelationList::MemberOutputs).clear();
    if (fRelationNum < 1)
        return;
    for (TPropDevice* device : AllDevices())
        AddMemberRows(device, device->IsInput(), device->IsOutput());
    for (QObject* zone : AllZones())
        AddMemberRows(zone, true, false);
    for (TPropADXEvent* event : fPanel.PropEvents())
        AddMemberRows(event, true, false);
    for (QObject* zone : OfferedNACZones())
        AddMemberRows(zone, false, true);
}

// Chooses the text that stands for a device or one of its elements. AddListRow derives the element
// from this text, so a change here also affects which mask bit is set. The "-CO" element of model
// 80 is shown by the short model text alone, and model 87 without an element text is told apart by
// whether it has a parent address.
QString TRelationEditorCore::DeviceRowText(TPropDevice* device, const QString& elementText) const
{
    if (HasElements(device) && !elementText.isEmpty()) {
        if (int(device->Model()) == 80 && elementText == ShortModelText(device) + QStringLiteral("-CO"))
            return ShortModelText(device);
        return elementText;
    }
    if (int(device->Model()) == 87)
        return fDualCOText + (device->Parent_Address() != 0 ? QStringLiteral("-CO") : QStringLiteral("-Fire"));
    return ModelDisplayText(device);
}

// Compares with the member inputs, whichever list the row is meant for. Description, loop and
// address together identify an element, without regard to case.
int TRelationEditorCore::CountSameElementRows(const TRelationListRow& row) const
{
    int count = 0;
    for (const TRelationListRow& other : List(TRelationList::MemberInputs))
        if (other.description.compare(row.description, Qt::CaseInsensitive) == 0 &&
            other.loop.compare(row.loop, Qt::CaseInsensitive) == 0 &&
            other.address.compare(row.address, Qt::CaseInsensitive) == 0)
            ++count;
    return count;
}

// Builds the row for an object and appends it. Returns the index of the new row, or -1 when the
// object is null, of an unsupported kind or refused as a duplicate; callers use that to decide
// whether to store a membership.
int TRelationEditorCore::AddListRow(TRelationList list, QObject* object, const QString& elementText, bool showBase,
                                    bool skipDuplicate)
{
    if (!object)
        return -1;
    TRelationListRow row;
    row.object = object;
    if (auto* device = qobject_cast<TPropDevice*>(object)) {
        row.description = DeviceRowText(device, elementText);
        const int model = int(device->Model());
        // A detector of model 8 or 53 counts as a module when its row shows the plain model text,
        // and as a detector when it shows another element text.
        const bool moduleLike =
            !device->IsDetector() || ((model == 8 || model == 53) && row.description == ModelDisplayText(device));
        row.group = moduleLike ? Tr("Module") : Tr("Detector");
        row.icon = moduleLike ? RelationIcon::Module : RelationIcon::Detector;
        row.loop = QString::number(device->LoopNum);
        row.address = QString::number(device->Device_Address());
        row.type = device->DisplayValue(QStringLiteral("Device_Type"), EnumToStr(device->Device_Type()));
        row.message1 = device->Message_Line_1();
        row.message2 = device->Message_Line_2();
        // The element is taken before the base is appended below, because it is recognised by the
        // description alone.
        row.element = ElementOfText(device, row.description);
        if (showBase && device->IsDetector()) {
            auto* detector = static_cast<TPropDetector*>(device);
            row.description += QStringLiteral("/") +
                               detector->DisplayValue(QStringLiteral("Base"), EnumToStr(detector->Base()));
        }
    } else if (auto* event = qobject_cast<TPropADXEvent*>(object)) {
        row.group = Tr("Event");
        row.description = row.loop = row.address = row.type = row.message2 = kBlank;
        row.message1 = LocalizeText(event->Event());
        row.icon = RelationIcon::Event;
    } else if (auto* nac = qobject_cast<TPropADXNACZone*>(object)) {
        row.group = Tr("NAC");
        row.description = Tr("Class ") + EnumToStr(nac->NAC_Class());
        row.loop = kBlank;
        // The address shown is the zone's number, found by comparing objects. It stays empty if
        // the panel does not list the object.
        for (int n = 1; n <= fPanel.NumNACZones(); ++n)
            if (fPanel.GetPropADXNACZone(n) == nac)
                row.address = QString::number(n);
        row.type = nac->DisplayValue(QStringLiteral("NAC_Type"), EnumToStr(nac->NAC_Type()));
        row.message1 = nac->Message_Line_1();
        row.message2 = nac->Message_Line_2();
        row.icon = RelationIcon::NACZone;
    } else if (auto* zone = qobject_cast<TPropADXZone*>(object)) {
        row.group = Tr("Zone");
        row.description = row.loop = kBlank;
        for (int n = 1; n <= fPanel.NumZones(); ++n)
            if (fPanel.GetPropZone(n) == zone)
                row.address = QString::number(n);
        row.type = zone->DisplayValue(QStringLiteral("Zone_Type"), EnumToStr(zone->Zone_Type()));
        row.message1 = zone->Message_Line_1();
        row.message2 = zone->Message_Line_2();
        row.icon = RelationIcon::Zone;
    } else {
        return -1;
    }
    std::vector<TRelationListRow>& rows = MutableList(list);
    if (skipDuplicate) {
        // The first row of an object always passes. A further one needs an editor that allows
        // element rows, an element text, and no equal row among the member inputs. Thus the second
        // element of a detector can join the first, but the same element cannot be added twice.
        const bool listed =
            std::any_of(rows.begin(), rows.end(), [&](const TRelationListRow& r) { return r.object == object; });
        if (listed && (!AllowsElementRows() || elementText.isEmpty() || CountSameElementRows(row) > 0))
            return -1;
    }
    rows.push_back(row);
    return int(rows.size()) - 1;
}

// A row that names no element counts as primary, so objects without elements use the primary bit.
TRelationMask TRelationEditorCore::ElementMask(const TRelationListRow& row)
{
    return row.element == TDeviceElement::Secondary ? TRelationMask::Secondary : TRelationMask::Primary;
}

// The read-only check is made here and not in AddRows, so a direct caller of AddRows has to make
// it.
void TRelationEditorCore::AddSelected(TRelationList source, const std::vector<int>& rows)
{
    if (Refused("add"))
        return;
    AddRows(source, rows);
}

void TRelationEditorCore::AddRows(TRelationList source, const std::vector<int>& rows)
{
    const bool fromInputs = source == TRelationList::SourceInputs;
    for (int index : rows) {
        if (index < 0 || index >= int(List(source).size()))
            continue;
        const TRelationListRow sourceRow = List(source)[size_t(index)];
        QObject* object = sourceRow.object;
        int added = -1;
        TRelationMask mask = TRelationMask::Primary;
        if (auto* device = qobject_cast<TPropDevice*>(object)) {
            if (fromInputs && device->IsInput()) {
                // For a source input with elements the description is the element text itself,
                // since those rows are built without the base suffix.
                const QString element = HasElements(device) ? sourceRow.description : QString();
                added = AddListRow(TRelationList::MemberInputs, device, element, false, true);
                // The bit follows the row as it was added, so row and stored membership name the
                // same element.
                if (added >= 0)
                    mask = ElementMask(List(TRelationList::MemberInputs)[size_t(added)]);
            } else if (!fromInputs && device->IsOutput()) {
                added = AddListRow(TRelationList::MemberOutputs, device, QString(), device->IsDetector(), true);
                mask = TRelationMask::Output;
            }
        } else if (qobject_cast<TPropADXNACZone*>(object)) {
            added = AddListRow(TRelationList::MemberOutputs, object, QString(), false, true);
            mask = TRelationMask::Output;
        } else {
            // The remaining kinds, zones and events, can only be inputs and use the primary bit.
            added = AddListRow(TRelationList::MemberInputs, object, QString(), false, true);
        }
        // A refused duplicate changes neither index nor bits. With no relation selected the row is
        // listed but nothing is stored. The cast requires that the object kinds AddListRow accepts
        // derive from TPropRelation.
        if (added >= 0 && fRelationNum > 0) {
            fRelations[size_t(fRelationNum - 1)].members.insert(object);
            SetMaskBit(static_cast<TPropRelation*>(object), mask, fRelationNum, true);
        }
        RefreshRelationIcon();
    }
}

// Erases from the highest index down, so that the remaining indexes stay valid. Repeated indexes
// are dropped first: 1, 3, 1 erases row 3 and then row 1, not a neighbour that moved up.
void TRelationEditorCore::DeleteRows(TRelationList list, std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<TRelationListRow>& items = MutableList(list);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (*it >= 0 && *it < int(items.size()))
            items.erase(items.begin() + *it);
}

// Clears the bits first and erases the rows last, because the loop still reads the rows by their
// original indexes.
void TRelationEditorCore::RemoveSelected(TRelationList member, const std::vector<int>& rows)
{
    if (Refused("remove"))
        return;
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    if (fRelationNum > 0) {
        for (int index : sorted) {
            if (index < 0 || index >= int(List(member).size()))
                continue;
            const TRelationListRow& row = List(member)[size_t(index)];
            auto* object = static_cast<TPropRelation*>(row.object);
            TRelationItem& item = fRelations[size_t(fRelationNum - 1)];
            item.members.remove(row.object);
            if (member == TRelationList::MemberInputs) {
                // A row of one element clears that element's bit alone, while a row that names
                // neither clears both.
                if (row.element != TDeviceElement::Secondary)
                    SetMaskBit(object, TRelationMask::Primary, fRelationNum, false);
                if (row.element != TDeviceElement::Primary)
                    SetMaskBit(object, TRelationMask::Secondary, fRelationNum, false);
            } else {
                SetMaskBit(object, TRelationMask::Output, fRelationNum, false);
            }
            // The object was taken out of the index above, yet it may still belong through its
            // other element or its other direction. In that case it is put back: removing a
            // detector's output row leaves it a member while its input bit is set.
            const std::vector<int> still = Memberships(object);
            if (std::find(still.begin(), still.end(), fRelationNum) != still.end())
                item.members.insert(row.object);
        }
    }
    DeleteRows(member, sorted);
    // With both lists empty the index is emptied too, so that the icon refreshed below shows no
    // members.
    if (fRelationNum > 0 && List(TRelationList::MemberInputs).empty() && List(TRelationList::MemberOutputs).empty())
        fRelations[size_t(fRelationNum - 1)].members.clear();
    RefreshRelationIcon();
}

// Turns the mask bits of one object into member rows. A device with elements gets a row for each
// bit set; a device without them gets an input row for its primary bit only. A null object, or one
// that is no relation, adds nothing.
void TRelationEditorCore::AddMemberRows(QObject* object, bool asInput, bool asOutput)
{
    auto* relation = qobject_cast<TPropRelation*>(object);
    if (!relation || fRelationNum < 1)
        return;
    auto* device = qobject_cast<TPropDevice*>(object);
    if (asInput) {
        const bool primary = HasBit(relation, TRelationMask::Primary, fRelationNum);
        const bool secondary = HasBit(relation, TRelationMask::Secondary, fRelationNum);
        if (device && HasElements(device)) {
            if (primary)
                AddListRow(TRelationList::MemberInputs, device, PrimaryElementText(device), false, false);
            if (secondary)
                AddListRow(TRelationList::MemberInputs, device, SecondaryElementText(device), false, false);
        } else {
            if (primary)
                AddListRow(TRelationList::MemberInputs, object, QString(), false, false);
            if (secondary && !device)
                AddListRow(TRelationList::MemberInputs, object, QString(), false, false);
        }
    }
    // The base is shown for detectors, as in the source list, so both lists describe an output
    // alike.
    if (asOutput && HasBit(relation, TRelationMask::Output, fRelationNum))
        AddListRow(TRelationList::MemberOutputs, object, QString(), device && device->IsDetector(), false);
}

bool TRelationEditorCore::GroupControlledByUserKey(int group) const
{
    for (int k = 0; k < fPanel.NumUserKey(); ++k) {
        TPropUserKey* key = fPanel.GetUserKey(k);
        if (!key)
            continue;
        // Correlation groups count from 1 and bits from 0, so group 1 is bit 0. One key holding
        // the group in its OR correlation is enough.
        const TBitArrayHelper bits(key->Correlation(TLogicOperation::logOR, TPropRelation::CorrelationBits),
                                   TPropRelation::CorrelationBits);
        if (bits.GetBit(group - 1))
            return true;
    }
    return false;
}

// The device list is keyed by the address padded to three digits, so address 7 is looked up as
// "007". An unknown loop, or an entry that is not a device, gives null.
TPropDevice* TRelationEditorCore::DeviceAt(int loop, int address) const
{
    if (loop < 1 || loop > fPanel.GetNumOfLoop())
        return nullptr;
    return qobject_cast<TPropDevice*>(
        fPanel.DeviceList(loop).value(QStringLiteral("%1").arg(address, 3, 10, QLatin1Char('0'))));
}

// ---- Member index ----

void TRelationEditorCore::RebuildMemberIndex()
{
    // Starts from empty sets, so memberships that have since been cleared do not linger.
    for (TRelationItem& item : fRelations) {
        item.members.clear();
        item.icon = RelationIcon::None;
    }
    auto index = [&](QObject* object) {
        // Numbers beyond the relation list are ignored. One valid membership is enough to give the
        // relation its icon.
        for (int n : Memberships(static_cast<TPropRelation*>(object)))
            if (n >= 1 && n <= int(fRelations.size())) {
                fRelations[size_t(n - 1)].members.insert(object);
                fRelations[size_t(n - 1)].icon = RelationIcon::HasMembers;
            }
    };
    for (TPropDevice* device : AllDevices())
        index(device);
    // Events enter the index only while their filter is on, and only those offered for the
    // selected loops.
    if (fFilters.event)
        for (QObject* event : OfferedEvents())
            index(event);
    for (QObject* zone : OfferedNACZones())
        index(zone);
    for (QObject* zone : AllZones())
        index(zone);
}

// Highlights the relations that hold the given object and returns the others to their plain icon.
// Null clears the highlight everywhere. It reads the index and not the mask bits, so the index has
// to be current.
void TRelationEditorCore::MarkRelationsOf(const QObject* object)
{
    for (TRelationItem& item : fRelations) {
        if (object && item.members.contains(object))
            item.icon = RelationIcon::HoldsSelected;
        else
            item.icon = item.HasMembers() ? RelationIcon::HasMembers : RelationIcon::None;
    }
}

// Brings the selected relation's icon in line with its index after rows were added or removed.
// This also replaces a highlight set by MarkRelationsOf on that relation.
void TRelationEditorCore::RefreshRelationIcon()
{
    if (fRelationNum < 1 || fRelationNum > int(fRelations.size()))
        return;
    TRelationItem& item = fRelations[size_t(fRelationNum - 1)];
    item.icon = item.HasMembers() ? RelationIcon::HasMembers : RelationIcon::None;
}

} // namespace zel
