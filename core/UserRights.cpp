/*
 * Three nested levels are worked out from the authority, so that Administrator passes wherever
 * Owner does and Owner wherever Editor does.
 */
#include "core/UserRights.h"

namespace zel {

bool HasRight(TAuthority authority, TUserRight right, bool panelOpen)
{
    const bool admin = authority == TAuthority::Administrator;
    const bool ownerOrAbove = admin || authority == TAuthority::Owner;
    const bool editorOrAbove = ownerOrAbove || authority == TAuthority::Editor;
    switch (right) {
    case TUserRight::ManageProjects:
    case TUserRight::SystemReports:
    case TUserRight::Migrate: return admin;
    case TUserRight::Configure:
    case TUserRight::AddNodes: return ownerOrAbove;
    case TUserRight::SaveAsTemplate: return panelOpen && ownerOrAbove;
    case TUserRight::Save:
    case TUserRight::EditObjects: return editorOrAbove;
    // One authority is shut out here instead of a level being asked for, so authorities below
    // Editor other than Visitor pass.
    case TUserRight::Communicate: return panelOpen && authority != TAuthority::Visitor;
    }
    return false;
}

} // namespace zel
