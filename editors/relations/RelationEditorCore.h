#pragma once
// TRelationEditorCore: the rules shared by the relation editors of an addressable panel (zones,
// correlation groups, user keys) without a widget. A relation is one numbered group of the panel;
// membership is kept on the member objects as bit masks (bit n - 1 = relation n) and every add
// or remove writes those masks at once. The core holds what the window shows: the four lists
// (available inputs and outputs, member inputs and outputs), the relation rows with their member
// index and icons, the loop selection and the filters. The window draws these and hands the
// user's actions back by row position.
//
// Users of authority Operator or Visitor get a read-only editor: every operation that would
// change a mask, a device or a relation refuses and changes nothing, whoever calls it.

#include "editors/relations/RelationElements.h"

#include <QSet>
#include <QString>
#include <array>
#include <vector>

class QObject;

namespace zel {

class IUserDialogs;
class TADXPanel;
class TPropDevice;
class TPropRelation;

enum class TRelationList { SourceInputs, SourceOutputs, MemberInputs, MemberOutputs };
enum class TRelationMask { Primary, Secondary, Output };

// Icons of the editor's image list by index.
namespace RelationIcon {
constexpr int None = -1, Detector = 2, Module = 3, Event = 4, NACZone = 5, Zone = 6, HasMembers = 7,
              HoldsSelected = 8, UserKeyGroup = 17;
}

// One row of the four lists.
struct TRelationListRow {
    QObject* object = nullptr;
    QString group, description, loop, address, type, message1, message2;
    int icon = RelationIcon::None;
    TDeviceElement element = TDeviceElement::Whole;
    QString option;   // user key items: "Members", "Group" or "Members + Group"
    // "Group: ..." to "Message Line 2: ...", one per line: the row's hint.
    QString Hint() const;
};

// One row of the relation list with its member index (the members' objects).
struct TRelationItem {
    QString number;
    QString description;
    QSet<const QObject*> members;
    int icon = RelationIcon::None;
    bool HasMembers() const { return !members.isEmpty(); }
};

struct TRelationFilters {
    bool detector = true, module = true, event = true, zone = true;    // inputs
    bool outModule = true, nac = true, relaySounder = true;             // outputs
};

class TRelationEditorCore {
public:
    TRelationEditorCore(TADXPanel& panel, IUserDialogs& dialogs);
    virtual ~TRelationEditorCore();
    TRelationEditorCore(const TRelationEditorCore&) = delete;
    TRelationEditorCore& operator=(const TRelationEditorCore&) = delete;

    TADXPanel& Panel() const { return fPanel; }
    IUserDialogs& Dialogs() const { return fDialogs; }

    // Set-up after the window is shown: read-only state from the user's authority, the
    // reporting mode's filters, the relation list (each editor adds its own steps).
    virtual void InitializeEditor();
    bool ReadOnly() const { return fReadOnly; }
    virtual void SetEditorReadOnly(bool value) { fReadOnly = value; }

    // ---- Relations ----
    virtual int RelationCount() const = 0;
    int RelationNum() const { return fRelationNum; }
    virtual void SetRelationNum(int value);
    const std::vector<TRelationItem>& Relations() const { return fRelations; }
    virtual void FillRelationList() = 0;
    // Renames the current relation; false (with the editor's message) when refused.
    virtual bool RenameRelation(const QString& text) = 0;
    // "Zone", "Zone/Device" or "Device " by the panel's event notification mode.
    QString PanelReportingText() const;
    // The icon the header row shows: the current relation row's icon.
    int HeaderIcon() const;

    // ---- Loops and filters ----
    bool LoopSelected(int loop) const;
    void SetLoopSelected(int loop, bool selected);   // refills both available lists
    void SelectAllLoops();
    const TRelationFilters& Filters() const { return fFilters; }
    void SetFilters(const TRelationFilters& filters);   // refills the available lists
    // Whether the "Zone" input filter is offered (not with reporting by device).
    bool ZoneFilterVisible() const { return fZoneFilterVisible; }

    // ---- Lists ----
    const std::vector<TRelationListRow>& List(TRelationList which) const { return fLists[size_t(which)]; }
    virtual void FillAvailableLists(bool inputs, bool outputs);
    virtual void FillMemberLists();
    // Adds the rows (positions in the available list) to the current relation.
    virtual void AddSelected(TRelationList source, const std::vector<int>& rows);
    // Removes the rows (positions in the member list) from the current relation.
    virtual void RemoveSelected(TRelationList member, const std::vector<int>& rows);

    // ---- Member index and icons ----
    void RebuildMemberIndex();
    // Icon 8 on the relations that hold the object, 7 on the other ones with members.
    void MarkRelationsOf(const QObject* object);
    void RefreshRelationIcon();

    // ---- Masks (bit n - 1 = relation n) ----
    virtual bool HasBit(TPropRelation* object, TRelationMask mask, int n) = 0;
    virtual void SetMaskBit(TPropRelation* object, TRelationMask mask, int n, bool value) = 0;
    // Every relation (numbers from 1) the object is a member of, in any mask the editor keeps.
    virtual std::vector<int> Memberships(TPropRelation* object) = 0;

    // The system event positions offered as inputs (the Reset event is 43).
    static std::vector<int> OfferedEventPositions(int loops, const std::array<bool, 8>& loopSelected);

protected:
    // Adds the object's rows to the member lists when its masks hold the current relation.
    // Elements of a detector give a row each: the primary element from the primary mask, the
    // secondary one from the secondary mask.
    virtual void AddMemberRows(QObject* object, bool asInput, bool asOutput);
    // Adds one row; the position of the new row, or -1 when nothing was added.
    virtual int AddListRow(TRelationList list, QObject* object, const QString& elementText, bool showBase,
                           bool skipDuplicate);
    // Whether a second row of an object already listed may be added (two elements of one
    // detector); the user key editor allows none.
    virtual bool AllowsElementRows() const { return true; }
    // The zone editor leaves remote reset, drill, signal silence and AC fail modules out.
    virtual bool OffersModule(TPropDevice* device) const;
    // True, with a warning in the log, when the editor is read-only.
    bool Refused(const char* operation) const;
    // True when the text holds characters the panel file cannot store; the user is told which.
    bool RefusesUnstorable(const QString& text) const;
    // True when a description is longer than a relation's description may be (a paste); the user
    // is told the length.
    bool RefusesOverLong(const QString& description) const;
    // The base steps of an add: member rows, masks, member index.
    void AddRows(TRelationList source, const std::vector<int>& rows);
    std::vector<TRelationListRow>& MutableList(TRelationList which) { return fLists[size_t(which)]; }
    void DeleteRows(TRelationList list, std::vector<int> rows);
    // Every loop device of the panel, every zone, the offered events and NAC zones.
    std::vector<TPropDevice*> AllDevices() const;
    std::vector<QObject*> OfferedEvents() const;
    std::vector<QObject*> OfferedNACZones() const;
    std::vector<QObject*> AllZones() const;
    // The element mask of a row: the secondary mask for a secondary element.
    static TRelationMask ElementMask(const TRelationListRow& row);
    // The text and group of a device row.
    QString DeviceRowText(TPropDevice* device, const QString& elementText) const;
    int CountSameElementRows(const TRelationListRow& row) const;
    // Whether correlation group g (from 1) is held by the combined mask of any user key.
    bool GroupControlledByUserKey(int group) const;
    // The device at the address of the loop; null when none.
    TPropDevice* DeviceAt(int loop, int address) const;

    TADXPanel& fPanel;
    IUserDialogs& fDialogs;
    bool fReadOnly = false;
    int fRelationNum = 0;
    std::vector<TRelationItem> fRelations;
    std::array<std::vector<TRelationListRow>, 4> fLists;
    std::array<bool, 8> fLoopSelected{};
    TRelationFilters fFilters;
    bool fZoneFilterVisible = true;
    QString fDualCOText;
};

// The number of relation n with three digits ("007").
QString RelationNumberText(int n);
// Whether the user of that authority may change relations.
bool MayEditRelations(IUserDialogs& dialogs);

} // namespace zel
