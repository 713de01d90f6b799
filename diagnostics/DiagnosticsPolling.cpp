/*
 * Builds the translated refresh label in whole seconds; 2500 ms shows as 3.
 */
#include "diagnostics/DiagnosticsPolling.h"

#include "core/ADXPropDecl.h"

#include <cmath>

namespace zel {

QString RefreshRateLabel(int pollMs)
{
    return Tr("(Refresh Rate: ") + QString::number(std::lround(pollMs / 1000.0)) + Tr(" sec)");
}

} // namespace zel
