/*
 * Works out which project tree node a click selects by arithmetic on a small model code, so no
 * table of nodes is kept. ConvModelCode gives the code of a conventional model, and ConvClick
 * scales it by 10, 100 or 1000 and adds an offset for the part. ADXClick does the same for the
 * addressable panel with fixed bases. The functions keep no state and change nothing; a default
 * target with code -1 means that the click selects nothing.
 */
#include "app/faceplates/FaceplateClicks.h"

namespace zel {

namespace {

bool IsPlain(int c) { return c >= 3 && c <= 5; }

TClickTarget None() { return TClickTarget(); }
TClickTarget Node(int code)
{
    TClickTarget t;
    t.Code = code;
    return t;
}
// A click that keeps the Ctrl state as the multi-selection flag and adds with it.
TClickTarget CtrlNode(int code, bool ctrl)
{
    // Both fields follow ctrl, so a click without Ctrl sets the flag to false, whereas a target
    // from plain Node leaves it empty and so unchanged.
    TClickTarget t = Node(code);
    t.Add = ctrl;
    t.MultiSelected = ctrl;
    return t;
}
// A zone or NAC click: selects alone and clears the multi-selection flag.
TClickTarget ZoneNode(int code) { return CtrlNode(code, false); }

} // namespace

int ConvModelCode(TPanelType type)
{
    switch (type) {
    case TPanelType::TorA: return 3;
    case TPanelType::TorB: return 4;
    case TPanelType::TorC: return 5;
    case TPanelType::VoxA:
    case TPanelType::QorD:
    case TPanelType::TornelA: return 6;
    case TPanelType::VoxB:
    case TPanelType::QorE:
    case TPanelType::TornelB: return 7;
    case TPanelType::VoxC:
    case TPanelType::QorF:
    case TPanelType::TornelC: return 8;
    default: return -1;
    }
}

TClickTarget ConvClick(TPanelType type, TConvPart part, int index, bool ctrl)
{
    const int c = ConvModelCode(type);
    if (c < 0)
        return None();
    switch (part) {
    case TConvPart::PageChange: return c == 8 ? None() : Node(index);
    case TConvPart::DialerPageChange: return Node(index);
    case TConvPart::IDCLabel:
        // The label panels of TorA and TorB answer like their zone; the others take no click.
        if (c != 3 && c != 4)
            return None();
        [[fallthrough]];
    // Zone 2 of TorB gives 400 + 19 + 2 = 421. The tenth zone of TorC gives 529, just below its
    // first NAC at 531, so more than ten zones would run into the NAC codes.
    case TConvPart::IDCZone: return ZoneNode(c * 100 + 19 + index);
    case TConvPart::NACLabel:
        if (c != 3 && c != 4)
            return None();
        [[fallthrough]];
    case TConvPart::NACZone: return ZoneNode(c * 100 + 30 + index);
    case TConvPart::Account: return CtrlNode(c * 1000 + 420 + index, ctrl);
    case TConvPart::BasicConfiguration: return Node(c * 1000 + 411);
    case TConvPart::AdvanceConfiguration: return Node(c * 1000 + 412);
    case TConvPart::LedArea:
    case TConvPart::ZoneArea: return Node(c);
    case TConvPart::ButtonArea: return IsPlain(c) ? None() : Node(c);
    case TConvPart::OuterContact: return Node(c == 8 ? c : c * 10);
    case TConvPart::InnerContact: return IsPlain(c) ? Node(c * 10) : None();
    case TConvPart::PeripheralsBackground: return IsPlain(c) ? Node(c) : None();
    }
    return None();
}

TClickTarget ADXClick(TADXPart part, int index, bool ctrl)
{
    // With no default label the compiler can warn when a new part lacks a case. The index is added
    // unchecked: Telco account 1 gives 943 and annunciator 8 gives 988.
    switch (part) {
    case TADXPart::FrontPicture: return Node(9);
    case TADXPart::Background: return Node(90);
    case TADXPart::LCD: return Node(91);
    case TADXPart::Zones: return Node(93);
    case TADXPart::TelcoDialer: return CtrlNode(941, ctrl);
    case TADXPart::TelcoAccount: return CtrlNode(942 + index, ctrl);
    case TADXPart::OffPremisesDefaults: return CtrlNode(946, ctrl);
    case TADXPart::IPDialer: return CtrlNode(9420 + index, ctrl);
    case TADXPart::IPAccount: return CtrlNode(9450 + index, ctrl);
    case TADXPart::Printer: return CtrlNode(97, ctrl);
    case TADXPart::AnnunciatorsBackground: return Node(98);
    case TADXPart::Annunciator: return CtrlNode(980 + index, ctrl);
    case TADXPart::Modem: return Node(951);
    case TADXPart::ComPort: return Node(952);
    case TADXPart::TcpIp: return Node(953);
    case TADXPart::DevicesBackground: return Node(99);
    }
    return None();
}

std::optional<TConnectionType> ConnectionOfPart(TADXPart part)
{
    switch (part) {
    case TADXPart::Modem: return TConnectionType::ctModem;
    case TADXPart::ComPort: return TConnectionType::ctComPort;
    case TADXPart::TcpIp: return TConnectionType::ctTcpIp;
    default: return std::nullopt;
    }
}

} // namespace zel
