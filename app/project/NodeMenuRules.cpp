/*
 * Works out menu flags from a node kind by plain comparisons, without touching a widget. The main
 * menu and the pop-up share ContainerItems and then add their own template and export flags; a
 * flag nobody sets stays false, so a None kind gives an empty set.
 */
#include "app/project/NodeMenuRules.h"

namespace zel {

TNodeKind NodeKindOfImage(int image)
{
    switch (image) {
    case 0: return TNodeKind::Project;
    case 1: return TNodeKind::Region;
    case 2: return TNodeKind::Site;
    // Index 3 and -1 both give Panel. None is never returned, so a caller without a node passes
    // None itself.
    default: return TNodeKind::Panel;
    }
}

namespace {

// The Add items, separator and Delete of a node kind; the same in both menus.
TNodeMenus ContainerItems(TNodeKind kind)
{
    TNodeMenus m;
    m.AddRegion = kind == TNodeKind::Project;
    m.AddSite = kind == TNodeKind::Project || kind == TNodeKind::Region;
    m.AddPanel = kind == TNodeKind::Project || kind == TNodeKind::Region || kind == TNodeKind::Site;
    m.Separator = kind == TNodeKind::Region || kind == TNodeKind::Site || kind == TNodeKind::Panel;
    m.Delete = m.Separator;
    return m;
}

} // namespace

TNodeMenus MainNodeMenus(TNodeKind kind, TAuthority authority)
{
    if (kind == TNodeKind::None)
        return {};
    TNodeMenus m = ContainerItems(kind);
    m.CreateFromTemplate = kind != TNodeKind::Panel && authority == TAuthority::Administrator;
    // The main menu shows this for a panel whatever the authority, while the pop-up also requires
    // Administrator or Owner.
    m.SaveAsTemplate = kind == TNodeKind::Panel;
    return m;
}

TNodeMenus PopupNodeMenus(TNodeKind kind, TAuthority authority, TOpenPanel openPanel)
{
    if (kind == TNodeKind::None)
        return {};
    TNodeMenus m = ContainerItems(kind);
    if (kind == TNodeKind::Panel) {
        m.SaveAsTemplate = authority == TAuthority::Administrator || authority == TAuthority::Owner;
        m.ExportDialerEvents = openPanel == TOpenPanel::Addressable;
    } else {
        m.CreateFromTemplate = authority == TAuthority::Administrator;
    }
    return m;
}

} // namespace zel
