#pragma once
// The rules of the addressable faceplate pages without widgets: the loop settings of the
// Devices page, the pictures of the annunciators and IP accounts, the NAC 3 and 4 panels, the
// change notification of the panel object (UpdateADXPanel) and the editors an addressable
// panel opens (correlations, user keys, zones, loop devices, map, diagnostics) through one seam.

#include "core/Enumerations.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

namespace zel {

class IUserDialogs;
class TADXPanel;
class TPanelBase;
class TPropBase;

// What the Devices page shows of one loop.
struct TLoopView {
    bool GroupVisible = false;
    bool MappingVisible = false;
    bool MappingChecked = false;
    bool ClassA = false;
    int FastGroupItem = -1;   // -1 no item, 0 "1 To 25", 1 the loop's second range
    bool operator==(const TLoopView&) const = default;
};
using TLoopPage = std::array<TLoopView, 4>;

// Brings the Devices page into step with the loops (ShowLoopPage): on the ADX_Qor and ADX_Sarn
// channels every loop's Mapping becomes No and the mapping boxes are hidden. Loops 3 and 4 take
// part only on the four-loop models.
TLoopPage ShowLoopPage(TADXPanel& panel, TChannel channel);
// The fast group range of an item of loop 2, 3 or 4's "Fast Group Range" (item 0 or 1).
TLoopFastGroupRange FastGroupOfItem(int loop, int item);

// The picture of an IP account: 0 unused ("FFFF" in either letter case), 1 in use.
int IPAccountImage(const QString& accountID);
// The picture of an annunciator: 1 off, 0 fitted.
int AnnunciatorImage(TLCRAType type);
// NAC 3 and 4's panels (UpdateNACClassPanels): visible only when the panel has them and NAC 1
// (resp. 2) is class B; a hidden existing NAC loses its correlation outputs.
std::array<bool, 2> UpdateNACClassPanels(TADXPanel& panel);

// The change notification of the addressable panel object.
class TADXPanelUpdates {
public:
    // Panel_Name renames the tree's panel node; Number_of_Loops rebuilds the Events list, then
    // the devices of every loop above the new count are deleted (without a question).
    std::function<void(const QString& name)> RenamePanelNode;
    std::function<void()> RebuildEventList;

    void Attach(TADXPanel* panel);
    bool UpdateADXPanel(TPropBase* sender, const QString& propName);

private:
    TADXPanel* fPanel = nullptr;
    QPointer<QObject> fAlive;
};

// The windows an addressable panel opens; later windows fill the seam.
enum class TADXEditor { Correlations, UserKeys, Zones, LoopDevices, LoopMap, Diagnostics };

class TADXEditorOpeners {
public:
    // The one seam: opens the editor modally for the panel (the main window installs it).
    std::function<void(TADXEditor editor, TADXPanel& panel)> Open;

    // Opens the editor for the current panel; refuses with "No Panel Selected or Selected Panel
    // is not a ADX Panel" when it is none or not addressable. True when it opened.
    bool OpenEditor(TADXEditor editor, TPanelBase* current, IUserDialogs& dialogs) const;
};

} // namespace zel
