/*
 * Sets the panel's default data, marks which rows are hidden or not editable, and declares their
 * texts and limits. The access code check works from that same metadata: the constructor fixes the
 * length of Passcode, IsAccessCode reads it back, and AccessCodeFault turns a refusal into a
 * message for the user.
 */
#include "core/PropPanel.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"

#include <algorithm>

namespace zel {

TPropPanel::TPropPanel(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("Panel_"));

    fVersion = QStringLiteral("1");
    fDialer_Version = QStringLiteral("1");
    fRevision_Level = QStringLiteral("1");
    fMarketplace = TCountry::US;
    fDaylight_Saving_Time = TNoYes::Yes;
    fAuto_Signal_Silence = TAutoSignalSilence::asOff;
    fAux_Power_Reset = TNoYes::No;
    fReset_Inhibit = TResetInhibit::ssOff;
    fDialer_Model = TDialerModel::TORDACT;

    Disable(QStringLiteral("Model"));
    AddDescDisplayStr(QStringLiteral("Panel_Name"), Tr("Panel Name"));
    AddBaseType(QStringLiteral("Panel_Name"), TBaseType::btName);
    AddMaxLength(QStringLiteral("Panel_Name"), 32);
    // The limit is 32 characters, which the text words as "less than 33"; change both together.
    AddErrors(QStringLiteral("Panel_Name"), TErrorType::Len, Tr("Panel name must be less than 33 characters"));
    Disable(QStringLiteral("Version"));
    Disable(QStringLiteral("Dialer_Version"));
    Disable(QStringLiteral("Revision_Level"));
    Hidden(QStringLiteral("Daylight_Saving_Time"));
    AddValueDisplayStr(QStringLiteral("Auto_Signal_Silence"), QStringLiteral("asOff"), Tr("Off"));
    AddValueDisplayStr(QStringLiteral("Auto_Signal_Silence"), QStringLiteral("as20Minutes"), Tr("20 Minutes"));
    AddBaseType(QStringLiteral("Start_Date"), TBaseType::btDate);
    Disable(QStringLiteral("Start_Date"));
    AddBaseType(QStringLiteral("Last_Modified"), TBaseType::btDate);
    Disable(QStringLiteral("Last_Modified"));
    AddValueDisplayStr(QStringLiteral("Reset_Inhibit"), QStringLiteral("ssOff"), Tr("Off"));
    AddValueDisplayStr(QStringLiteral("Reset_Inhibit"), QStringLiteral("ss1Minute"), Tr("1 Minute"));
    // The access code is digits (the link sends them two to a byte): it is edited as a code of
    // digits, which refuses any other character where it is typed.
    AddBaseType(QStringLiteral("Passcode"), TBaseType::btCID);
    // This sets the lengths that IsAccessCode compares against and the Len error that
    // AccessCodeFault quotes.
    AddExactLength(this, QStringLiteral("Passcode"), 7, Tr("Access code must be 7 digits long"));
    Hidden(QStringLiteral("Old_Passcode"));
    AddValueDisplayStr(QStringLiteral("Dialer_Model"), QStringLiteral("TORDACT"), Tr("TORDACT"));
    AddValueDisplayStr(QStringLiteral("Dialer_Model"), QStringLiteral("VOXDACT"), Tr("T-DACT"));
}

bool TPropPanel::IsAccessCode(const QString& code) const
{
    const QString row = QStringLiteral("Passcode");
    // With both limits at 7, a code of 6 or 8 characters is refused. An empty code fails here too,
    // which matters because all_of below returns true for an empty range.
    if (code.size() != MaxLength(row, 0) || code.size() < MinLength(row))
        return false;
    // Compares with '0' to '9' directly, since QChar::isDigit would also accept decimal digits of
    // other scripts.
    return std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString TPropPanel::AccessCodeFault()
{
    const QString row = QStringLiteral("Passcode");
    // An empty result means the code is acceptable, so callers can test for that.
    if (IsAccessCode(Passcode()))
        return QString();
    // The length error is quoted for a wrong character as well, as its text asks for 7 digits.
    // Passing both strings to one arg call keeps a "%2" inside the first from being replaced.
    return Tr("The row \"%1\" holds no access code the panel takes: %2")
        .arg(DisplayDesc(row), ErrorStr(row, TErrorType::Len));
}

} // namespace zel
