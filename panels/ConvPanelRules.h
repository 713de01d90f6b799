#pragma once
// Where each configuration property of a plain conventional or Vox panel is stored: one rule per
// row of the property-name tables (PanelPropNames.h), giving the attribute and the conversion.
// The element a rule applies to is chosen by the panel object (the live dialer element, list
// item number - 1 for numbered objects).

#include "panels/PanelPropNames.h"

namespace zel {

// Panel object "PANEL", root Panel.
extern const TAttrRules ConvPanelRules;      // rows 0-14
extern const TAttrRules VoxPanelRules;       // rows 0-13, 15-21
// Panel contact, element Contact (row 10, Comment, is stored in the element Comment).
extern const TAttrRules ContactRules;
// Basic dialer: the TORDACT element Dialer, the VOXDACT element VoxDialer of a plain panel, and
// the Dialer of a Vox panel file.
extern const TAttrRules TorDactDialerRules;
extern const TAttrRules VoxDactDialerRules;
extern const TAttrRules VoxFileDialerRules;
// Advanced configuration and accounts (both dialer elements and the Vox file alike).
extern const TAttrRules DialerConfigRules;
extern const TAttrRules AccountRules;
// Zones.
extern const TAttrRules ConvIDCZoneRules;
extern const TAttrRules VoxIDCZoneRules;
extern const TAttrRules ConvNACZoneRules;
extern const TAttrRules VoxNACZoneRules;
// Events: the panel's own communicator (EventPropNames / SystemEventPropNames) and the Vox sets.
extern const TAttrRules ConvEventRules;
extern const TAttrRules ConvSystemEventRules;
extern const TAttrRules VoxEventRules;
extern const TAttrRules VoxSystemEventRules;
// Restore event of a plain panel (RestoreEventPropNames; Event is not mapped).
extern const TAttrRules RestoreEventRules;
// Remote modules, element Peripherals.
extern const TAttrRules RemoteModuleRules;

} // namespace zel
