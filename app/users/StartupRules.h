#pragma once
// The rules of the main window that need no window: the product channel of the executable, the
// Add Panel items of each channel and which menus a user sees and may use. The main window
// applies what these give to its menus; the tests read them directly.

#include "core/Enumerations.h"

#include <QString>
#include <array>

namespace zel {

// The channel of the executable at that path (its file name, "_" read as "-", without regard to
// case): "zelcor" is ADX_KVR; any name not known gives Pelk.
TChannel ChannelFromExecutableName(const QString& executablePath);

// One Add Panel item: the model it adds, its caption (with the accelerator mark as in the main
// menu; the pop-up menu drops the "&") and whether it shows in the channel.
struct TAddPanelItem {
    TPanelType Model;
    QString Caption;
    bool Visible;
};
// The nine items in menu order: three plain, three dialer and three addressable models.
std::array<TAddPanelItem, 9> AddPanelItems(TChannel channel);
// Caption of the pop-up menu's migrate item in the channel.
QString MigrateCaption(TChannel channel);

// Family of the panel open in the main window.
enum class TOpenPanel { None, Conventional, Addressable };

// What the menus show and allow after a log-on, or after a panel was opened or closed.
struct TMenuState {
    // Visibility
    bool ConvCommunicationVisible = false;  // "&Communication" of the conventional panels
    bool ConvReadWriteVisible = false;      // its "&Read from Panel" and "&Write to Panel"
    bool ChangePasscodeVisible = false;
    bool ADXCommunicationVisible = false;   // "&Communication" of the addressable panels
    bool ToolsVisible = false;              // "&Tools"
    bool DiagnosticsVisible = false;        // its "Status / Diagnostic" (addressable panels)
    bool ManagementVisible = false;         // "&Management"
    // Enabled state
    bool ConfigureEnabled = false;          // "Configur&e"
    bool CommunicationEnabled = false;      // both "&Communication" menus and the faceplate buttons
    bool NewEnabled = false;                // "&New...", "&Delete...", "&Import...", "&Export..."
    bool UserReportEnabled = false;         // the system report "&User"
    bool SaveEnabled = false;               // "&Save", "Save &As"
    bool SaveAsTemplateEnabled = false;
    bool DeleteTemplateEnabled = false;
    bool AddItemsEnabled = false;           // the Add items of the main and pop-up menus
    bool DeleteNodeEnabled = false;         // "&Delete" of the main and pop-up menus
    bool MigrateEnabled = false;
    bool SystemReportsEnabled = false;      // the reports menu "&System"

    bool operator==(const TMenuState&) const = default;
};

// The menus for the authority and the open panel; toolsVisible is the state "&Tools" keeps
// while no panel is open.
TMenuState MenusByRights(TAuthority authority, TOpenPanel panel, bool toolsVisible = false);

} // namespace zel
