/*
 * Edits correlation groups whose membership is kept as single bits in the hex mask texts of the
 * member objects. The base class holds the current group and its lists; the overrides here supply
 * the bit access and the rules for adding and removing. The reset option and the highest
 * activation count both depend on the input list, so each change of inputs is followed by a fresh
 * look at them. Setters refuse first, then clamp, then store in the current group.
 */
#include "editors/relations/CorrelationEditorCore.h"

#include "core/ADXPropDecl.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXEvent.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "core/UserDialogs.h"
#include "devices/PropDevice.h"
#include "devices/RELConfigurationCheck.h"
#include "panels/ADXPanel.h"

#include <algorithm>

namespace zel {

namespace {

// The output mask is one bit wider than the two input masks, so a mask must be read and written
// with the width MaskWidth gives for it.
constexpr int kInputBits = TPropRelation::CorrelationBits;
constexpr int kOutputBits = TPropRelation::CorrelationBits + 1;

int MaskWidth(TRelationMask mask) { return mask == TRelationMask::Output ? kOutputBits : kInputBits; }

QString MaskText(TPropRelation* object, TRelationMask mask)
{
    switch (mask) {
    case TRelationMask::Primary: return object->Correlation_IN1();
    case TRelationMask::Secondary: return object->Correlation_IN2();
    default: return object->Correlation_OUT();
    }
}

void StoreMaskText(TPropRelation* object, TRelationMask mask, const QString& text)
{
    switch (mask) {
    case TRelationMask::Primary: object->SetCorrelation_IN1(text); break;
    case TRelationMask::Secondary: object->SetCorrelation_IN2(text); break;
    default: object->SetCorrelation_OUT(text); break;
    }
}

} // namespace

TCorrelationEditorCore::TCorrelationEditorCore(TADXPanel& panel, IUserDialogs& dialogs)
    : TRelationEditorCore(panel, dialogs)
{
}

void TCorrelationEditorCore::InitializeEditor()
{
    TRelationEditorCore::InitializeEditor();
    FillAvailableLists(true, true);
    RebuildMemberIndex();
}

int TCorrelationEditorCore::RelationCount() const { return fPanel.NumCorrelation(); }

void TCorrelationEditorCore::FillRelationList()
{
    // Groups are numbered from 1 but fetched from 0. A null group still gets a row with an empty
    // name, so that row n - 1 stays group n.
    fRelations.clear();
    for (int n = 1; n <= RelationCount(); ++n) {
        TPropADXCorrelation* group = fPanel.GetCorrelation(n - 1);
        fRelations.push_back({RelationNumberText(n), group ? group->Correlation_Name() : QString(), {},
                              RelationIcon::None});
    }
}

bool TCorrelationEditorCore::RenameRelation(const QString& text)
{
    const QString name = text.trimmed();
    if (name.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Invalid Correlation Name"));
        return false;
    }
    // All checks come before the store, so a refused name leaves both the group and its list row
    // as they were.
    if (Refused("rename") || !CurrentGroup() || RefusesUnstorable(name) || RefusesOverLong(name))
        return false;
    CurrentGroup()->SetCorrelation_Name(name);
    fRelations[size_t(fRelationNum - 1)].description = name;
    return true;
}

// Null when no group is selected or the number is above the panel's count, so each caller tests
// the result before using it.
TPropADXCorrelation* TCorrelationEditorCore::CurrentGroup() const
{
    return fRelationNum >= 1 && fRelationNum <= RelationCount() ? fPanel.GetCorrelation(fRelationNum - 1) : nullptr;
}

TPropADXEvent* TCorrelationEditorCore::ResetEvent() const
{
    return int(fPanel.PropEvents().size()) >= ResetEventPosition ? fPanel.GetPropEvent(ResetEventPosition) : nullptr;
}

// Being in the member set is not enough: the event must also have a row in the current input list.
// The answer is therefore only as fresh as the lists, and callers ask after the base class has
// changed them.
bool TCorrelationEditorCore::ResetEventIsInput() const
{
    TPropADXEvent* reset = ResetEvent();
    return reset && fRelationNum >= 1 && fRelations[size_t(fRelationNum - 1)].members.contains(reset) &&
           std::any_of(List(TRelationList::MemberInputs).begin(), List(TRelationList::MemberInputs).end(),
                       [&](const TRelationListRow& row) { return row.object == reset; });
}

void TCorrelationEditorCore::SetRelationNum(int value)
{
    // The base call comes first because the lines below read fRelationNum and the member lists.
    TRelationEditorCore::SetRelationNum(value);
    fResetOption = TResetChoice::None;
    TPropADXEvent* reset = ResetEvent();
    if (reset && fRelationNum >= 1) {
        // Should both bits be set, Activate wins; the next ApplyResetOption then clears the
        // Restore bit.
        if (HasBit(reset, TRelationMask::Primary, fRelationNum))
            fResetOption = TResetChoice::Activate;
        else if (HasBit(reset, TRelationMask::Secondary, fRelationNum))
            fResetOption = TResetChoice::Restore;
    }
    fResetVisible = ResetEventIsInput();
}

// Group n is bit n - 1, so group 1 is bit 0. A number outside the width of the mask counts as not
// a member.
bool TCorrelationEditorCore::HasBit(TPropRelation* object, TRelationMask mask, int n)
{
    if (n < 1 || n > MaskWidth(mask))
        return false;
    const TBitArrayHelper bits(MaskText(object, mask), MaskWidth(mask));
    return bits.GetBit(n - 1);
}

void TCorrelationEditorCore::SetMaskBit(TPropRelation* object, TRelationMask mask, int n, bool value)
{
    if (n < 1 || n > MaskWidth(mask))
        return;
    const QString old = MaskText(object, mask);
    TBitArrayHelper bits(old, MaskWidth(mask));
    // An unchanged bit stores nothing, so a mask text is not rewritten in another form merely
    // because it was checked.
    if (bits.GetBit(n - 1) == value)
        return;
    bits.SetBit(n - 1, value);
    StoreMaskText(object, mask, bits.HexValue());
}

std::vector<int> TCorrelationEditorCore::Memberships(TPropRelation* object)
{
    // One flag per group merges the three masks: bits 0 and 4 in the first input mask and bit 4 in
    // the output mask give groups 1 and 5, ascending and without a repeat.
    std::vector<bool> member(size_t(RelationCount()), false);
    for (TRelationMask mask : {TRelationMask::Primary, TRelationMask::Secondary, TRelationMask::Output}) {
        const QString text = MaskText(object, mask);
        if (text.isEmpty() || text == QLatin1String("0"))
            continue;
        const TBitArrayHelper bits(text, MaskWidth(mask));
        // Offsets rise, so the loop can stop at the first bit beyond the group count; that also
        // keeps the index inside the vector.
        for (int bit = bits.FindFirstSetBitOffset(0); bit >= 0 && bit < RelationCount();
             bit = bits.FindFirstSetBitOffset(bit + 1))
            member[size_t(bit)] = true;
    }
    std::vector<int> groups;
    for (int n = 1; n <= RelationCount(); ++n)
        if (member[size_t(n - 1)])
            groups.push_back(n);
    return groups;
}

// The loop only checks; AddRows runs after every row has passed, so a refusal at the last row
// leaves the group without any of them.
void TCorrelationEditorCore::AddSelected(TRelationList source, const std::vector<int>& rows)
{
    if (Refused("add") || fRelationNum < 1)
        return;
    const int n = fRelationNum;
    const bool heldByKey = GroupControlledByUserKey(n);
    const TRelationItem& item = fRelations[size_t(n - 1)];
    QSet<const QObject*> releasing;   // releasing-module rows of this action so far
    for (int index : rows) {
        if (index < 0 || index >= int(List(source).size()))
            continue;
        QObject* object = List(source)[size_t(index)].object;
        if (auto* device = qobject_cast<TPropDevice*>(object);
            device && device->Model() == TDeviceModel::Sarna_REL) {
            const int start = device->Start_Address();
            // Positions 3 and 5 are partners, other positions have none. With start address 10,
            // address 12 is position 3 with its partner at 14, and address 14 is position 5 with
            // its partner at 12.
            const int position = device->Device_Address() - start + 1;
            const int partnerAddress = position == 3 ? start + 4 : position == 5 ? start + 2 : 0;
            const TPropDevice* partner = partnerAddress ? DeviceAt(device->LoopNum, partnerAddress) : nullptr;
            // The partner may already be in the group or come earlier in this same selection, when
            // it is not a member yet; the set covers the second case.
            if (partner && (item.members.contains(partner) || releasing.contains(partner))) {
                fDialogs.ShowMessage(TDialogKind::Error,
                                     Tr("REL Pre-Release and Release devices can't be in the same correlation"));
                return;
            }
            if (heldByKey) {
                fDialogs.ShowMessage(TDialogKind::Error,
                                     FormatTr("Correlation %d is a member of a User Key. REL devices can not be added.", {n}));
                return;
            }
            releasing.insert(device);
        } else if (auto* zone = qobject_cast<TPropADXZone*>(object); zone && heldByKey) {
            int zoneNum = 0;
            for (int z = 1; z <= fPanel.NumZones(); ++z)
                if (fPanel.GetPropZone(z) == zone)
                    zoneNum = z;
            // A zone would bring its releasing devices along. Zone z is bit z - 1 of the device's
            // 64-bit zone mask; a zone not found on the panel keeps number 0 and matches no
            // device.
            for (TPropDevice* other : AllDevices())
                if (other->Model() == TDeviceModel::Sarna_REL && zoneNum >= 1 && zoneNum <= 64 &&
                    (other->Zone() & (qint64(1) << (zoneNum - 1)))) {
                    fDialogs.ShowMessage(
                        TDialogKind::Error,
                        FormatTr("Correlation %d is a member of a User Key. REL devices can not be added.", {n}));
                    return;
                }
        }
    }
    AddRows(source, rows);
    // If the option was already showing, the user's choice is kept and written again. If the reset
    // event has only now become an input, the choice starts at Activate.
    if (fResetVisible) {
        ApplyResetOption();
    } else if (ResetEventIsInput()) {
        fResetOption = TResetChoice::Activate;
        ApplyResetOption();
        fResetVisible = true;
    }
}

void TCorrelationEditorCore::RemoveSelected(TRelationList member, const std::vector<int>& rows)
{
    if (Refused("remove"))
        return;
    TRelationEditorCore::RemoveSelected(member, rows);
    TPropADXCorrelation* group = CurrentGroup();
    if (!group)
        return;
    const int inputs = int(List(TRelationList::MemberInputs).size());
    // The count may not exceed the inputs left: a count of 5 with 3 inputs left falls to 3, or to
    // 2 under Restore. Without inputs the settings go back to 1, 0 and off.
    if (inputs > 0 && inputs < group->Activation_Count()) {
        group->SetActivation_Count(std::max(1, std::min(inputs, MaxActivationCount())));
    } else if (inputs == 0) {
        group->SetActivation_Count(1);
        group->SetDelay(0);
        group->SetInSuite_Signal_Silence(false);
    }
    if (!ResetEventIsInput()) {
        fResetOption = TResetChoice::None;
        fResetVisible = false;
    }
    // This catches a count equal to the inputs left: under Restore, going from 4 inputs to 3 with
    // a count of 3 passes the test above, yet the maximum is now 2.
    if (fResetVisible)
        ApplyResetOption();
}

// Under Restore the reset event's own row does not count: 4 rows give 3, and 100 give 98.
// Otherwise the result is the number of rows held between 1 and 99, so an empty list gives 1.
int TCorrelationEditorCore::MaxActivationCount() const
{
    const int rows = int(List(TRelationList::MemberInputs).size());
    if (fResetOption == TResetChoice::Restore && rows > 1)
        return std::min(rows - 1, 98);
    return std::clamp(rows, 1, 99);
}

// Only informs; both callers go on and store the value.
void TCorrelationEditorCore::WarnInSuite(int count, bool inSuite) const
{
    if (count > 1 && inSuite)
        fDialogs.ShowMessage(TDialogKind::Warning, Tr("In Suite Signal Silence may not work as intended when the Activation Count is greater than 1"));
}

void TCorrelationEditorCore::SetActivationCount(int value)
{
    TPropADXCorrelation* group = CurrentGroup();
    if (!group || Refused("activation count"))
        return;
    WarnInSuite(value, group->InSuite_Signal_Silence());
    group->SetActivation_Count(std::clamp(value, 1, MaxActivationCount()));
}

void TCorrelationEditorCore::SetDelay(int value)
{
    TPropADXCorrelation* group = CurrentGroup();
    if (!group || Refused("delay"))
        return;
    group->SetDelay(std::clamp(value, 0, 300));
}

bool TCorrelationEditorCore::InSuiteEnabled() const
{
    return !fReadOnly &&
           fPanel.PropPanel()->In_Suite_Auto_Signal_Silence_Timer() != TADXInSuiteAutoSignalSilenceTimer::isssOff;
}

void TCorrelationEditorCore::SetInSuiteSignalSilence(bool value)
{
    TPropADXCorrelation* group = CurrentGroup();
    if (!group || Refused("in-suite signal silence"))
        return;
    WarnInSuite(group->Activation_Count(), value);
    group->SetInSuite_Signal_Silence(value);
}

void TCorrelationEditorCore::SetResetOption(TResetChoice choice)
{
    if (!CurrentGroup() || Refused("reset option"))
        return;
    fResetOption = choice;
    ApplyResetOption();
}

// Both bits are written from the one choice, so they are never left set together, and None clears
// both. The choice must be in fResetOption beforehand, because the maximum depends on it:
// switching to Restore with 3 inputs lowers a count of 3 to 2.
void TCorrelationEditorCore::ApplyResetOption()
{
    TPropADXCorrelation* group = CurrentGroup();
    TPropADXEvent* reset = ResetEvent();
    if (!group || !reset)
        return;
    const int n = fRelationNum;
    SetMaskBit(reset, TRelationMask::Primary, n, fResetOption == TResetChoice::Activate);
    SetMaskBit(reset, TRelationMask::Secondary, n, fResetOption == TResetChoice::Restore);
    if (group->Activation_Count() > MaxActivationCount())
        group->SetActivation_Count(MaxActivationCount());
}

} // namespace zel
