/*
 * Describes a dialer account to the property system: starting values, captions, length and range
 * rules, and two phone numbers. Edits and reads come through the base class, which calls the two
 * overrides at the end; these pass on AccountNum, so it must be set before the first read or
 * write.
 */
#include "core/PropAccount.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"
#include "core/DialerPhone.h"

namespace zel {

TPropAccount::TPropAccount(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("Account_"));

    // Written to the fields directly, so that no default is pushed to a store.
    fEvent_Format = TEventFormat::rfCID;
    fAccount_ID = QStringLiteral("FFFF");
    fRetry_Count = 5;
    fRetry_Time = 5;
    fSend_Restoral = TNoYes::Yes;

    AddValueDisplayStr(QStringLiteral("Event_Format"), QStringLiteral("rf42"), Tr("4/2"));
    AddValueDisplayStr(QStringLiteral("Event_Format"), QStringLiteral("rfCID"), Tr("CID"));
    AddDescDisplayStr(QStringLiteral("Account_ID"), Tr("Account ID"));
    AddBaseType(QStringLiteral("Account_ID"), TBaseType::btHex);
    AddMinLength(QStringLiteral("Account_ID"), 4);
    AddMaxLength(QStringLiteral("Account_ID"), 4);
    // Needs the maximum length declared just above: the lookup yields 4, so the message asks for a
    // length equal to 4.
    AddErrors(QStringLiteral("Account_ID"), TErrorType::Len,
              FormatTr("Account Code Length must be equal to %d", {MaxLength(QStringLiteral("Account_ID"), 4)}));
    AddDescDisplayStr(QStringLiteral("Primary_Phone"), Tr("Primary Phone"));
    AddBaseType(QStringLiteral("Primary_Phone"), TBaseType::btModemPhone);
    DeclareDialerPhone(*this, QStringLiteral("Primary_Phone"));
    AddDescDisplayStr(QStringLiteral("Secondary_Phone"), Tr("Secondary Phone"));
    AddBaseType(QStringLiteral("Secondary_Phone"), TBaseType::btModemPhone);
    DeclareDialerPhone(*this, QStringLiteral("Secondary_Phone"));
    DeclareRange(this, QStringLiteral("Retry_Count"), 5, 10, "Retry Count value must be between %d and %d");
    DeclareRange(this, QStringLiteral("Retry_Time"), 5, 10, "Retry Time value must be between %d and %d");
    AddDescDisplayStr(QStringLiteral("Send_Restoral"), Tr("Send Restoral"));
}

void TPropAccount::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetAccount, AccountNum, propName);
}

bool TPropAccount::PullProperty(const QString& propName, QString& value)
{
    // A false return or an empty text leaves the field as it was, for example at the default of 5
    // retries.
    return PullIndexedProperty(OnGetAccount, AccountNum, propName, value);
}

} // namespace zel
