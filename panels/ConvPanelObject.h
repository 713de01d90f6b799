#pragma once
// The panel object ("PANEL") of a plain conventional or Vox panel: the settings both families
// share (name, versions, access code, market), whichever class holds them.

namespace zel {

class TConvFamilyPanel;
class TPropPanel;

// Null for any other class.
TPropPanel* ConvPanelObject(TConvFamilyPanel& panel);

} // namespace zel
