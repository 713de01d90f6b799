#pragma once
// What a user of each authority may do. Menus, command handlers and the panel links all ask
// this one function, so a right is granted or refused in one place. Some rights need an open
// panel: without one they are refused whatever the authority.

#include "core/Enumerations.h"

namespace zel {

enum class TUserRight {
    ManageProjects,  // new, delete, import and export projects; users; the user report
    Configure,       // the Configure menu, deleting nodes, deleting templates
    SaveAsTemplate,  // saving the open panel as a template
    Save,            // Save and Save As
    Communicate,     // the communication menus and commands with the open panel
    AddNodes,        // Add Region, Add Site, Add Panel
    SystemReports,   // the system reports menu
    Migrate,         // migrating a panel to the largest model of its brand
    EditObjects,     // objects shown in the inspector can be changed (read only otherwise)
};

bool HasRight(TAuthority authority, TUserRight right, bool panelOpen = false);

} // namespace zel
