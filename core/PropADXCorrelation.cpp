/*
 * Resets a correlation group's notifications to its single default.
 */
#include "core/PropADXCorrelation.h"

namespace zel {

void TPropADXCorrelation::CreateDefaultNotifications()
{
    ClearEventNotifications();
    AddDefaultNotification("Disable", QStringLiteral("570"));
}

} // namespace zel
