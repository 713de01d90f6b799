#pragma once
// Which node commands the main menu and the tree's pop-up menu show for the node selected (or
// right-clicked): the Add items by container, Delete for everything below the project, the
// template items by node kind and authority. Visibility only: enabling follows the rights
// (TMenuState), except the main menu's "Create From Template", enabled here for an Administrator.

#include "app/users/StartupRules.h"
#include "core/Enumerations.h"

namespace zel {

// What a node is, read from its image index: 0 project, 1 region, 2 site, anything else a panel
// or a sub-node of one; None without a node.
enum class TNodeKind { None, Project, Region, Site, Panel };
TNodeKind NodeKindOfImage(int image);

struct TNodeMenus {
    bool AddRegion = false;
    bool AddSite = false;
    bool AddPanel = false;
    bool Separator = false; // with "&Delete"
    bool Delete = false;
    bool CreateFromTemplate = false;        // pop-up: shown; main menu: enabled
    bool SaveAsTemplate = false;            // shown
    bool ExportDialerEvents = false;        // pop-up only
    bool operator==(const TNodeMenus&) const = default;
};

TNodeMenus MainNodeMenus(TNodeKind kind, TAuthority authority);
// openPanel: the family of the panel object open in the window.
TNodeMenus PopupNodeMenus(TNodeKind kind, TAuthority authority, TOpenPanel openPanel);

} // namespace zel
