/*
 * Gives the inherited dialer timings their Vox help location, limits and one default; the default
 * of 1 for Calling_Party_Disconnect lies inside the 0 to 45 range declared for it.
 */
#include "core/PropVoxDialerConfig.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropVoxDialerConfig::TPropVoxDialerConfig(QObject* owner) : TPropDialerConfig(owner)
{
    SetHelpFolder(QStringLiteral("TOR_VOX\\"));
    SetHelpPrefix(QStringLiteral("Dialer_"));

    fCalling_Party_Disconnect = 1;

    DeclareRange(this, QStringLiteral("Calling_Party_Disconnect"), 0, 45,
                  "Calling Party Disconnect value must be between %d and %d");
    DeclareRange(this, QStringLiteral("Dial_Tone_TimeOut"), 10, 30,
                 "Dial tone timeout value must be between %d and %d");
}

} // namespace zel
