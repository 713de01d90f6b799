#include "panels/PanelFamily.h"

namespace zel {

TPanelFamily PanelFamilyOf(TPanelType type)
{
    switch (OpenedPanelType(type)) {
    case TPanelType::TorA:
    case TPanelType::TorB:
    case TPanelType::TorC:
        return TPanelFamily::Plain;
    case TPanelType::VoxA:
    case TPanelType::VoxB:
    case TPanelType::VoxC:
        return TPanelFamily::Dialer;
    default:
        return TPanelFamily::Addressable;
    }
}

TPanelType OpenedPanelType(TPanelType type)
{
    switch (type) {
    case TPanelType::QorD:
    case TPanelType::TornelA:
        return TPanelType::VoxA;
    case TPanelType::QorE:
    case TPanelType::TornelB:
        return TPanelType::VoxB;
    case TPanelType::QorF:
    case TPanelType::TornelC:
        return TPanelType::VoxC;
    default:
        return type;
    }
}

} // namespace zel
