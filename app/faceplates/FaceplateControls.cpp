/*
 * Finds the widget that stands for a tree object by turning its kind and number into a lookup in
 * TFaceplateParts, which registered the widget when it built the pages. The result is null for
 * kinds without a widget and for a null page control.
 */
#include "app/faceplates/FaceplateControls.h"

#include "app/faceplates/FaceplateParts.h"

namespace zel {

QWidget* FaceplateControlOf(TFaceplateParts& parts, QTabWidget* pc, bool addressable, TNodeObject object, int index)
{
    if (!pc)
        return nullptr;
    // Conventional panels answer for zones and NACs only, so their dialer and account nodes give
    // null.
    if (!addressable) {
        switch (object) {
        case TNodeObject::IdcZone: return parts.ZonePanel(pc, false, index);
        case TNodeObject::NacZone: return parts.ZonePanel(pc, true, index);
        default: return nullptr;
        }
    }
    switch (object) {
    // The addressable NAC pictures are kept apart from the other pictures and need their own
    // lookup. Parts that exist once are registered under index 0.
    case TNodeObject::NacZone: return parts.ADXNACPicture(index);
    case TNodeObject::TelcoDialer: return parts.ADXPicture(TADXPart::TelcoDialer, 0);
    case TNodeObject::TelcoAccount: return parts.ADXPicture(TADXPart::TelcoAccount, index);
    case TNodeObject::OffPremiseDefaults: return parts.ADXPicture(TADXPart::OffPremisesDefaults, 0);
    case TNodeObject::IpDialer: return parts.ADXPicture(TADXPart::IPDialer, index);
    case TNodeObject::IpAccount: return parts.ADXPicture(TADXPart::IPAccount, index);
    case TNodeObject::Printer: return parts.ADXPicture(TADXPart::Printer, 0);
    case TNodeObject::Annunciator: return parts.ADXPicture(TADXPart::Annunciator, index);
    case TNodeObject::Modem: return parts.ADXPicture(TADXPart::Modem, 0);
    case TNodeObject::ComPort: return parts.ADXPicture(TADXPart::ComPort, 0);
    case TNodeObject::TcpIp: return parts.ADXPicture(TADXPart::TcpIp, 0);
    default: return nullptr;
    }
}

} // namespace zel
