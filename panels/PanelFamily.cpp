/*
 * Turns a panel type, or the model name a file gives, into the family and class it opens as:
 * OpenedPanelType folds types that share a class into one, and the other three functions decide on
 * its result.
 */
#include "panels/PanelFamily.h"

#include "core/EnumConverters.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelModels.h"
#include "panels/ConvPanelModels.h"
#include "panels/VoxPanelModels.h"

#include <exception>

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
    // Any type outside the six above lands here, so a new plain or dialer type needs a case both
    // here and in NewPanelObject.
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

bool SameOpenedModel(const QString& held, const QString& listed)
{
    // Both names are converted inside the try, so a name that cannot be converted gives false even
    // when the two texts are equal.
    try {
        return OpenedPanelType(StrToPanelType(held)) == OpenedPanelType(StrToPanelType(listed));
    } catch (const std::exception&) {
        return false;   // a model of no known name
    }
}

std::unique_ptr<TPanelBase> NewPanelObject(TPanelType type)
{
    switch (OpenedPanelType(type)) {
    case TPanelType::TorA:
        return std::make_unique<TPanelTorA>();
    case TPanelType::TorB:
        return std::make_unique<TPanelTorB>();
    case TPanelType::TorC:
        return std::make_unique<TPanelTorC>();
    case TPanelType::VoxA:
        return std::make_unique<TPanelVoxA>();
    case TPanelType::VoxB:
        return std::make_unique<TPanelVoxB>();
    case TPanelType::VoxC:
        return std::make_unique<TPanelVoxC>();
    default:
        // OpenedPanelType returned the type unchanged on this branch, so passing the original
        // loses nothing.
        return std::unique_ptr<TPanelBase>(NewADXPanel(type));
    }
}

} // namespace zel
