#pragma once
// What a click on a faceplate selects: the project tree node code of each clickable part of the
// conventional and addressable faceplates, whether it adds to the multi-selection, and the few
// clicks that change something first (the addressable connection pictures). The widgets only
// look their clicks up here; the tree selection loads the object.

#include "core/Enumerations.h"

#include <optional>

namespace zel {

struct TClickTarget {
    int Code = -1;           // -1: the click selects nothing
    bool Add = false;        // keep the current selection and add the node
    // The window's multi-selection flag after the click; empty: left as it is.
    std::optional<bool> MultiSelected;
    bool Selects() const { return Code >= 0; }
};

// The node code of a conventional model's panel node (TorA 3 ... VoxC 8); -1 for other types.
int ConvModelCode(TPanelType type);

enum class TConvPart {
    PageChange,            // index: the new page's tag
    DialerPageChange,      // index: the new page's tag
    IDCZone,               // index: zone number
    NACZone,               // index: circuit number
    IDCLabel,              // the label panel inside a zone panel; index: zone number
    NACLabel,              // the label panel inside a NAC panel; index: circuit number
    Account,               // index: account 1 or 2
    BasicConfiguration,
    AdvanceConfiguration,
    LedArea,
    ZoneArea,
    ButtonArea,
    OuterContact,          // outer area, hint "Panel Contact"
    InnerContact,          // the inner panel with the same hint
    PeripheralsBackground,
};
TClickTarget ConvClick(TPanelType type, TConvPart part, int index = 0, bool ctrl = false);

enum class TADXPart {
    FrontPicture, Background, LCD, Zones, TelcoDialer, TelcoAccount, OffPremisesDefaults, IPDialer, IPAccount,
    Printer, AnnunciatorsBackground, Annunciator, Modem, ComPort, TcpIp, DevicesBackground,
};
TClickTarget ADXClick(TADXPart part, int index = 0, bool ctrl = false);
// The connection method a connection picture chooses before it selects its node.
std::optional<TConnectionType> ConnectionOfPart(TADXPart part);

} // namespace zel
