#pragma once
// TUserKeyEditorCore: the two user keys of an addressable panel without a widget: each key's
// function (None, Activate, Disable, Unlatch, Restore) and the correlation groups it acts on.
// Membership is kept on the key: bit c - 1 of Correlation_Devices means the members of group c
// ("Members"), of Correlation_Groups group c itself ("Group"). An Unlatch key holds only the
// unlatch item, bit NumCorrelation of Correlation_Devices, and no groups.
//
// The available list (SourceInputs) holds the groups, the item list (MemberInputs) the key's
// items with their option.

#include "core/Enumerations.h"
#include "editors/relations/RelationEditorCore.h"

namespace zel {

class TPropUserKey;

class TUserKeyEditorCore : public TRelationEditorCore {
public:
    TUserKeyEditorCore(TADXPanel& panel, IUserDialogs& dialogs);

    void InitializeEditor() override;
    int RelationCount() const override;
    void FillRelationList() override;
    bool RenameRelation(const QString&) override { return false; }
    void SetRelationNum(int value) override;
    void FillAvailableLists(bool inputs, bool outputs) override;
    void FillMemberLists() override {}
    void AddSelected(TRelationList source, const std::vector<int>& rows) override;
    void RemoveSelected(TRelationList member, const std::vector<int>& rows) override;

    bool HasBit(TPropRelation*, TRelationMask, int) override { return false; }
    void SetMaskBit(TPropRelation*, TRelationMask, int, bool) override {}
    std::vector<int> Memberships(TPropRelation*) override { return {}; }

    TPropUserKey* CurrentKey() const;
    int InitialKey(int remembered) const { return remembered >= 1 && remembered <= RelationCount() ? remembered : 1; }
    TUserKeyFunction Function() const;
    // The function change rule; false when the user kept the previous function (or the
    // editor is read-only). Raises std::runtime_error "Unlatch function failed" before anything
    // changes when the panel lacks the unlatch item.
    bool SetFunction(TUserKeyFunction function);
    // "Members", "Group" or "Members + Group" for an item (Disable only).
    void SetOption(int row, const QString& option);
    // The item list is locked for None and Unlatch.
    bool ItemsLocked() const { return fLocked; }
    // Whether the option column is shown (Disable).
    bool OptionColumnVisible() const { return Function() == TUserKeyFunction::ufDisable; }
    // Closing: decides each key's enabled flag (and clears the function of an empty key).
    void Close();

    static QString MembersText();
    static QString GroupText();
    static QString MembersGroupText();

protected:
    int AddListRow(TRelationList list, QObject* object, const QString& elementText, bool showBase,
                   bool skipDuplicate) override;
    bool AllowsElementRows() const override { return false; }

private:
    void SetKeyEnabled(int key, bool enabled);
    void RemoveAllItems();
    void AddUnlatchItem();

    bool fLocked = true;
};

} // namespace zel
