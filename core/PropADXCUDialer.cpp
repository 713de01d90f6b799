/*
 * Sets up the rows of the modem link and ties the call-back number row to its switch. Both numbers
 * are declared as modem phone numbers of at most 20 characters.
 */
#include "core/PropADXCUDialer.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXCUDialer::TPropADXCUDialer(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("CU_Dialer_"));
    AddBaseType(QStringLiteral("Phone_Number"), TBaseType::btModemPhone);
    AddMaxLength(QStringLiteral("Phone_Number"), 20);
    AddBaseType(QStringLiteral("CallBack_Number"), TBaseType::btModemPhone);
    AddMaxLength(QStringLiteral("CallBack_Number"), 20);
    AddDescDisplayStr(QStringLiteral("Refresh_Rate"), Tr("Refresh Rate"));
    DeclareRange(this, QStringLiteral("Refresh_Rate"), 3, 30, "Refresh rate must be between %d and %d");
}

void TPropADXCUDialer::SetCallBack_Enable(const TNoYes& value)
{
    // The field is stored before AfterSetProperty runs, so code reached from that call already
    // reads the new value.
    fCallBack_Enable = value;
    AfterSetProperty(QStringLiteral("CallBack_Enable"));
    if (value == TNoYes::Yes)
        Enable(QStringLiteral("CallBack_Number"));
    else
        Disable(QStringLiteral("CallBack_Number"));
}

} // namespace zel
