/*
 * Edits which correlation groups a user key controls, held on the key as two hexadecimal masks,
 * one for devices and one for groups. Bit c - 1 stands for correlation c, and one further bit at
 * index NumCorrelation marks the Unlatch item. SetRelationNum picks the key and rebuilds the
 * member rows from the masks; later adds, removals and option changes write masks and rows
 * together. The shared fLocked flag blocks adds while the key has no function or is an Unlatch
 * key, so SetFunction has to come before the first add. Close finally matches the enabled switches
 * and functions to what the masks hold.
 */
#include "editors/relations/UserKeyEditorCore.h"

#include "core/ADXPropDecl.h"
#include "core/EnumNames.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "core/PropUserKey.h"
#include "core/UserDialogs.h"
#include "devices/PropDevice.h"
#include "editors/EditorsLog.h"
#include "panels/ADXPanel.h"

#include <stdexcept>

namespace zel {

namespace {

QString FunctionText(TUserKeyFunction function)
{
    switch (function) {
    case TUserKeyFunction::ufNone: return Tr("None");
    case TUserKeyFunction::ufActivate: return Tr("Activate");
    case TUserKeyFunction::ufDisable: return Tr("Disable");
    case TUserKeyFunction::ufUnlatch: return Tr("Unlatch");
    default: return Tr("Restore");
    }
}

// Bits count from 0, so callers pass c - 1 for correlation c. The width is the number of bits the
// mask is read with.
bool MaskBit(const QString& text, int width, int bit)
{
    const TBitArrayHelper bits(text, width);
    return bits.GetBit(bit);
}

// Returns new mask text and leaves the key untouched; the caller must store the result through the
// key's setter for the change to take effect.
QString WithBit(const QString& text, int width, int bit, bool value)
{
    TBitArrayHelper bits(text, width);
    bits.SetBit(bit, value);
    return bits.HexValue();
}

bool IsEmptyMask(const QString& text) { return text.isEmpty() || StripLeadingZeros(text) == QLatin1String("0"); }

} // namespace

// These translated texts are both what a row shows and the values SetOption compares against, so a
// caller must pass exactly these strings.
QString TUserKeyEditorCore::MembersText() { return Tr("Members"); }
QString TUserKeyEditorCore::GroupText() { return Tr("Group"); }
QString TUserKeyEditorCore::MembersGroupText() { return Tr("Members + Group"); }

TUserKeyEditorCore::TUserKeyEditorCore(TADXPanel& panel, IUserDialogs& dialogs) : TRelationEditorCore(panel, dialogs) {}

// The base set-up is not called, so its reporting filters play no part. No key is chosen here
// either: the member list stays as it is until SetRelationNum runs.
void TUserKeyEditorCore::InitializeEditor()
{
    SetEditorReadOnly(!MayEditRelations(fDialogs));
    FillRelationList();
    FillAvailableLists(true, false);
}

int TUserKeyEditorCore::RelationCount() const { return fPanel.NumUserKey(); }

void TUserKeyEditorCore::FillRelationList()
{
    fRelations.clear();
    // Key numbers have two digits, so key 3 shows as 03. Rows start without members or an icon.
    for (int k = 1; k <= RelationCount(); ++k)
        fRelations.push_back({QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')), QString(), {}, RelationIcon::None});
}

TPropUserKey* TUserKeyEditorCore::CurrentKey() const
{
    // Keys are numbered from 1 but the panel's index starts at 0, so key 1 is GetUserKey(0). A
    // number outside the range, such as the initial 0, gives null, which the editing methods treat
    // as nothing to do.
    return fRelationNum >= 1 && fRelationNum <= RelationCount() ? fPanel.GetUserKey(fRelationNum - 1) : nullptr;
}

TUserKeyFunction TUserKeyEditorCore::Function() const
{
    TPropUserKey* key = CurrentKey();
    return key ? key->User_Key_Function() : TUserKeyFunction::ufNone;
}

void TUserKeyEditorCore::FillAvailableLists(bool inputs, bool)
{
    if (!inputs)
        return;
    // Outputs are ignored because a key takes correlation groups only. The loop stops at
    // NumCorrelation, so the extra correlation behind the Unlatch item is not offered for
    // selection.
    MutableList(TRelationList::SourceInputs).clear();
    for (int c = 1; c <= fPanel.NumCorrelation(); ++c)
        AddListRow(TRelationList::SourceInputs, fPanel.GetCorrelation(c - 1), QString(), false, false);
}

int TUserKeyEditorCore::AddListRow(TRelationList list, QObject* object, const QString&, bool, bool skipDuplicate)
{
    // The cast gives null for a null object or one of another class, and the result -1 tells the
    // caller that no row was added.
    auto* group = qobject_cast<TPropADXCorrelation*>(object);
    if (!group)
        return -1;
    std::vector<TRelationListRow>& rows = MutableList(list);
    if (skipDuplicate)
        for (const TRelationListRow& row : rows)
            if (row.object == object)
                return -1;
    TRelationListRow row;
    row.object = object;
    // The extra correlation sits one past the ordinary ones: with 8 correlations it is index 8,
    // number 9. It is recognised by number or by pointer and gets a blank group without name or
    // icon.
    if (group->Correlation_Num == fPanel.NumCorrelation() + 1 || group == fPanel.GetCorrelation(fPanel.NumCorrelation())) {
        row.group = QStringLiteral(" ");
    } else {
        row.group = RelationNumberText(group->Correlation_Num);
        row.description = group->Correlation_Name();
        row.icon = RelationIcon::UserKeyGroup;
    }
    rows.push_back(row);
    return int(rows.size()) - 1;
}

void TUserKeyEditorCore::SetRelationNum(int value)
{
    fRelationNum = value;
    MutableList(TRelationList::MemberInputs).clear();
    TPropUserKey* key = CurrentKey();
    // Locked first, so that each early return below leaves adding blocked: no key, no function, or
    // Unlatch. Only the path that lists ordinary groups unlocks at the end.
    fLocked = true;
    if (!key)
        return;
    const int count = fPanel.NumCorrelation();
    switch (key->User_Key_Function()) {
    case TUserKeyFunction::ufNone: return;
    case TUserKeyFunction::ufUnlatch:
        // An Unlatch key shows its single item only if the extra bit is set; ordinary correlation
        // bits are not listed for it.
        if (MaskBit(key->Correlation_Devices(), count + 1, count))
            AddListRow(TRelationList::MemberInputs, fPanel.GetCorrelation(count), QString(), false, false);
        return;
    default: break;
    }
    // The combined mask decides which groups get a row, while the two separate masks are needed
    // only to tell how a Disable key holds each one. With correlation 5 set in both, bit 4 is
    // found in each and the option reads Members + Group.
    const TBitArrayHelper both(key->Correlation(TLogicOperation::logOR, count + 1), count + 1);
    const TBitArrayHelper devices(key->Correlation_Devices(), count + 1);
    const TBitArrayHelper groups(key->Correlation_Groups(), count + 1);
    for (int c = 1; c <= count; ++c) {
        if (!both.GetBit(c - 1))
            continue;
        const int row = AddListRow(TRelationList::MemberInputs, fPanel.GetCorrelation(c - 1), QString(), false, false);
        if (row >= 0 && key->User_Key_Function() == TUserKeyFunction::ufDisable) {
            const bool d = devices.GetBit(c - 1), g = groups.GetBit(c - 1);
            MutableList(TRelationList::MemberInputs)[size_t(row)].option =
                d && g ? MembersGroupText() : d ? MembersText() : GroupText();
        }
    }
    fLocked = false;
}

void TUserKeyEditorCore::SetKeyEnabled(int key, bool enabled)
{
    const TNoYes value = enabled ? TNoYes::Yes : TNoYes::No;
    // Just keys 1 and 2 have an enabled switch on the panel; other numbers pass through without
    // effect.
    if (key == 1)
        fPanel.PropPanel()->SetUser_Key_1_Enabled(value);
    else if (key == 2)
        fPanel.PropPanel()->SetUser_Key_2_Enabled(value);
}

void TUserKeyEditorCore::RemoveAllItems()
{
    // Collects every row position and goes through RemoveSelected, so that the mask bits are
    // cleared together with the rows.
    std::vector<int> all;
    for (int i = 0; i < int(List(TRelationList::MemberInputs).size()); ++i)
        all.push_back(i);
    RemoveSelected(TRelationList::MemberInputs, all);
}

// Requires a current key, which SetFunction has checked. Existing members are removed before the
// masks are overwritten, leaving just the bit at index NumCorrelation, and the lock then keeps
// further groups out.
void TUserKeyEditorCore::AddUnlatchItem()
{
    TPropUserKey* key = CurrentKey();
    const int count = fPanel.NumCorrelation();
    RemoveAllItems();
    key->SetCorrelation_Groups(QStringLiteral("0"));
    key->SetCorrelation_Devices(WithBit(QStringLiteral("0"), count + 1, count, true));
    AddListRow(TRelationList::MemberInputs, fPanel.GetCorrelation(count), QString(), false, false);
    fLocked = true;
}

bool TUserKeyEditorCore::SetFunction(TUserKeyFunction function)
{
    TPropUserKey* key = CurrentKey();
    if (!key || Refused("function"))
        return false;
    const TUserKeyFunction previous = key->User_Key_Function();
    if (function == previous)
        return true;
    // Checked before anything is written, so a panel without the extra correlation throws and
    // leaves the key as it was.
    if (function == TUserKeyFunction::ufUnlatch && !fPanel.GetCorrelation(fPanel.NumCorrelation()))
        throw std::runtime_error(Tr("Unlatch function failed").toStdString());
    if (function != TUserKeyFunction::ufNone) {
        // Confirmation is asked only when real assignments are at stake. The rows of a key coming
        // from None or Unlatch are not the user's own choice of groups. Answering no returns
        // before the function, switch or masks change.
        if (!List(TRelationList::MemberInputs).empty() && previous != TUserKeyFunction::ufNone &&
            previous != TUserKeyFunction::ufUnlatch) {
            const QString question =
                function == TUserKeyFunction::ufUnlatch
                    ? FormatTr("All items assigned to User Key %d will be removed. Continue?", {fRelationNum})
                    : FillNumbers(Tr("All items in User Key %d will change to function %s. Continue?")
                                      .replace(QLatin1String("%s"), FunctionText(function)),
                                  {fRelationNum});
            if (!fDialogs.AskYesNo(TDialogKind::Information, question))
                return false;
        }
        key->SetUser_Key_Function(function);
        if (function != TUserKeyFunction::ufUnlatch)
            fLocked = false;
        SetKeyEnabled(fRelationNum, true);
        // The Unlatch item must go before the relabelling below, which would otherwise give it a
        // Members option.
        if (previous == TUserKeyFunction::ufUnlatch)
            RemoveAllItems();
        if (function == TUserKeyFunction::ufDisable)
            for (TRelationListRow& row : MutableList(TRelationList::MemberInputs))
                row.option = MembersText();
        else if (function == TUserKeyFunction::ufUnlatch)
            AddUnlatchItem();
        return true;
    }
    // None: every item goes and the key is disabled.
    key->SetUser_Key_Function(TUserKeyFunction::ufNone);
    SetKeyEnabled(fRelationNum, false);
    RemoveAllItems();
    // Item removal addresses just the bits of correlations 1 to NumCorrelation. Writing 0 to both
    // masks also clears the extra Unlatch bit.
    key->SetCorrelation_Devices(QStringLiteral("0"));
    key->SetCorrelation_Groups(QStringLiteral("0"));
    fLocked = true;
    return true;
}

void TUserKeyEditorCore::AddSelected(TRelationList source, const std::vector<int>& rows)
{
    TPropUserKey* key = CurrentKey();
    if (!key || Refused("add") || fLocked || source != TRelationList::SourceInputs)
        return;
    const int count = fPanel.NumCorrelation();
    for (int index : rows) {
        if (index < 0 || index >= int(List(source).size()))
            continue;
        auto* group = qobject_cast<TPropADXCorrelation*>(List(source)[size_t(index)].object);
        if (!group)
            continue;
        const int c = group->Correlation_Num;
        // A releasing module may not be controlled by a key, directly or through an input zone.
        bool releasing = false;
        for (TPropDevice* device : AllDevices()) {
            if (device->Model() != TDeviceModel::Sarna_REL)
                continue;
            if (device->IsCorrelationMember(c, 3)) {
                releasing = true;
                break;
            }
            // The indirect path: the module's zone mask is matched with each zone's primary
            // correlation mask. A module in zone 3 has bit 2 set (value 4); if zone 3 also holds
            // correlation c, the module counts as controlled. Only zones 1 to 32 are examined.
            for (int z = 1; z <= fPanel.NumZones() && z <= 32 && !releasing; ++z)
                if ((device->Zone() & (qint64(1) << (z - 1))) &&
                    MaskBit(fPanel.GetPropZone(z)->Correlation_IN1(), TPropRelation::CorrelationBits, c - 1))
                    releasing = true;
            if (releasing)
                break;
        }
        if (releasing) {
            fDialogs.ShowMessage(TDialogKind::Error,
                                 FormatTr("REL device(s) can not be controlled by a User Key.Remove any REL device from Correlation %d then try again.",
                                          {c}));
            // Ends the whole add, not just this row. Groups handled earlier in the same call keep
            // their row and mask bit.
            return;
        }
        // A group already listed gives -1 and is skipped, so adding it again does not reset its
        // option or masks.
        const int row = AddListRow(TRelationList::MemberInputs, group, QString(), false, true);
        if (row < 0)
            continue;
        // New members enter through the devices mask alone, which is why a Disable key labels them
        // Members.
        if (Function() == TUserKeyFunction::ufDisable)
            MutableList(TRelationList::MemberInputs)[size_t(row)].option = MembersText();
        key->SetCorrelation_Devices(WithBit(key->Correlation_Devices(), count, c - 1, true));
    }
}

void TUserKeyEditorCore::RemoveSelected(TRelationList member, const std::vector<int>& rows)
{
    TPropUserKey* key = CurrentKey();
    if (!key || Refused("remove") || member != TRelationList::MemberInputs)
        return;
    const int count = fPanel.NumCorrelation();
    for (int index : rows) {
        if (index < 0 || index >= int(List(member).size()))
            continue;
        auto* group = qobject_cast<TPropADXCorrelation*>(List(member)[size_t(index)].object);
        if (!group || group->Correlation_Num < 1 || group->Correlation_Num > count)
            continue;
        // Both masks are cleared because a Disable key may hold the group in either or both.
        key->SetCorrelation_Devices(WithBit(key->Correlation_Devices(), count, group->Correlation_Num - 1, false));
        key->SetCorrelation_Groups(WithBit(key->Correlation_Groups(), count, group->Correlation_Num - 1, false));
    }
    // Rows are deleted after the loop: deleting inside it would shift the later positions to other
    // groups.
    DeleteRows(member, rows);
}

void TUserKeyEditorCore::SetOption(int rowIndex, const QString& option)
{
    TPropUserKey* key = CurrentKey();
    if (!key || Refused("option") || rowIndex < 0 || rowIndex >= int(List(TRelationList::MemberInputs).size()))
        return;
    TRelationListRow& row = MutableList(TRelationList::MemberInputs)[size_t(rowIndex)];
    auto* group = qobject_cast<TPropADXCorrelation*>(row.object);
    if (!group || row.option == option)
        return;
    // The option splits into two independent flags, one per mask. Group gives members false and
    // asGroup true, so the devices bit is cleared and the groups bit set. A text that matches none
    // of the three is ignored before the row or key changes.
    const bool members = option == MembersText() || option == MembersGroupText();
    const bool asGroup = option == GroupText() || option == MembersGroupText();
    if (!members && !asGroup)
        return;
    row.option = option;
    const int width = fPanel.NumCorrelation() + 1;
    key->SetCorrelation_Devices(WithBit(key->Correlation_Devices(), width, group->Correlation_Num - 1, members));
    key->SetCorrelation_Groups(WithBit(key->Correlation_Groups(), width, group->Correlation_Num - 1, asGroup));
}

void TUserKeyEditorCore::Close()
{
    if (fReadOnly)
        return;
    for (int k = 1; k <= RelationCount(); ++k) {
        TPropUserKey* key = fPanel.GetUserKey(k - 1);
        if (!key)
            continue;
        // A key counts as empty only if both masks are, since a Disable key set to Group holds its
        // members in the groups mask alone.
        const bool empty = IsEmptyMask(key->Correlation_Groups()) && IsEmptyMask(key->Correlation_Devices());
        if (!empty) {
            SetKeyEnabled(k, true);
        } else {
            // A key that holds nothing does nothing: it is disabled and its function cleared
            // (an Unlatch key always holds its item).
            SetKeyEnabled(k, false);
            key->SetUser_Key_Function(TUserKeyFunction::ufNone);
        }
    }
}

} // namespace zel
