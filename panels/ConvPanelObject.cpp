/*
 * Tries the two panel classes by run-time type, since each has its own accessor, and gives null
 * when neither matches.
 */
#include "panels/ConvPanelObject.h"

#include "core/PropVoxPanel.h"
#include "panels/ConvPanel.h"
#include "panels/VoxPanel.h"

namespace zel {

TPropPanel* ConvPanelObject(TConvFamilyPanel& panel)
{
    if (auto* vox = dynamic_cast<TVoxPanel*>(&panel))
        return vox->PropPanel();
    if (auto* plain = dynamic_cast<TConvPanel*>(&panel))
        return plain->PropPanel();
    return nullptr;
}

} // namespace zel
