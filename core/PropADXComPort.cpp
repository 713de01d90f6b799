/*
 * Fills in the fixed line settings of the serial link, 115200 baud with 8 data bits, no parity and
 * 1 stop bit, and disables their rows. Port number and refresh rate are not disabled here.
 */
#include "core/PropADXComPort.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXComPort::TPropADXComPort(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("COM_Port_"));
    // The fields are assigned directly rather than through their setters, so construction does not
    // depend on a handler being attached.
    fBaud = 115200;
    fDataBits = 8;
    fParity = TParity::prNone;
    fStopBits = 1;
    AddDescDisplayStr(QStringLiteral("Com_Port_Number"), Tr("Com Port Number"));
    AddDescDisplayStr(QStringLiteral("Baud"), Tr("Baud"));
    Disable(QStringLiteral("Baud"));
    AddDescDisplayStr(QStringLiteral("DataBits"), Tr("Data Bits"));
    Disable(QStringLiteral("DataBits"));
    AddDescDisplayStr(QStringLiteral("Parity"), Tr("Parity"));
    Disable(QStringLiteral("Parity"));
    // These texts replace the enumeration names on display, so the preset prNone reads None.
    AddValueDisplayStr(QStringLiteral("Parity"), QStringLiteral("prNone"), Tr("None"));
    AddValueDisplayStr(QStringLiteral("Parity"), QStringLiteral("prOdd"), Tr("Odd"));
    AddValueDisplayStr(QStringLiteral("Parity"), QStringLiteral("prEven"), Tr("Even"));
    AddDescDisplayStr(QStringLiteral("StopBits"), Tr("Stop Bits"));
    Disable(QStringLiteral("StopBits"));
    AddDescDisplayStr(QStringLiteral("Refresh_Rate"), Tr("Refresh Rate"));
    DeclareRange(this, QStringLiteral("Refresh_Rate"), 3, 30, "Refresh rate must be between %d and %d");
}

} // namespace zel
