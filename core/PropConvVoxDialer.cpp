/*
 * Sets up the Vox-type dialer module on top of its base class, adding one delay with its default
 * and limits.
 */
#include "core/PropConvVoxDialer.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropConvVoxDialer::TPropConvVoxDialer(QObject* owner) : TPropVoxDialer(owner)
{
    SetHelpFolder(QStringLiteral("TOR_VOX\\"));
    SetHelpPrefix(QStringLiteral("Dialer_"));

    // The default is the lower end of the range declared below.
    fConv_Vox_AC_Fail_Delay = 0;

    AddDescDisplayStr(QStringLiteral("Conv_Vox_AC_Fail_Delay"), Tr("AC Fail Delay"));
    DeclareRange(this, QStringLiteral("Conv_Vox_AC_Fail_Delay"), 0, 15,
                 "AC Fail Delay value must be between %d and %d");
}

} // namespace zel
