/*
 * Sets the default dialer timings and their limits, with an error text for values outside them.
 */
#include "core/PropDialerConfig.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropDialerConfig::TPropDialerConfig(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("Dialer_"));

    fLine_1_Cut_Duration = 3;
    fLine_2_Cut_Duration = 3;
    fCalling_Party_Disconnect = 20;
    fDial_Tone_TimeOut = 20;

    // The two lines differ only in their number, which forms both the property name and the
    // message.
    for (int line = 1; line <= 2; ++line) {
        const QString name = QStringLiteral("Line_%1_Cut_Duration").arg(line);
        AddMinValue(name, 0);
        AddMaxValue(name, 200);
        const QString message =
            FormatTr("Line %d Cut Duration value must be between %d and %d", {line, MinValue(name), MaxValue(name)});
        // One message serves both ends of the range.
        AddErrors(name, TErrorType::MinVal, message);
        AddErrors(name, TErrorType::MaxVal, message);
    }
    DeclareRange(this, QStringLiteral("Calling_Party_Disconnect"), 20, 30,
                 "Calling Party Disconnect value must be between %d and %d");
    DeclareRange(this, QStringLiteral("Dial_Tone_TimeOut"), 20, 30,
                 "Dial tone timeout value must be between %d and %d");
}

} // namespace zel
