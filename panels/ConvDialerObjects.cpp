/*
 * Chooses which dialer objects of a conventional panel hold its accounts and settings, and
 * collects findings about their phone numbers. Accounts and settings are both chosen through
 * WithVoxModule, so they come from the same dialer. The panel-wide check asks for those objects
 * and hands them to the per-object checks, accounts first and the call-back number last.
 */
#include "panels/ConvDialerObjects.h"

#include "core/ADXPropDecl.h"
#include "core/DialerPhone.h"
#include "core/PropAccount.h"
#include "core/PropConvVoxDialer.h"
#include "core/PropConvVoxDialerAccount.h"
#include "core/PropPanel.h"
#include "panels/ConvPanel.h"

namespace zel {

namespace {

// Null also for a family panel that is not a TConvPanel; callers then fall back to the family's
// own dialer objects.
TConvPanel* WithVoxModule(TConvFamilyPanel& panel)
{
    auto* plain = dynamic_cast<TConvPanel*>(&panel);
    return plain && plain->PropPanel()->Dialer_Model() == TDialerModel::VOXDACT ? plain : nullptr;
}

} // namespace

TPropAccount* ConvDialerAccount(TConvFamilyPanel& panel, int accountNum)
{
    if (TConvPanel* plain = WithVoxModule(panel))
        return plain->GetPropVoxDialerAccount(accountNum);
    return panel.PropAccount(accountNum);
}

TPropDialer* ConvDialerSettings(TConvFamilyPanel& panel)
{
    if (TConvPanel* plain = WithVoxModule(panel))
        return plain->PropVoxDialer();
    return panel.PropDialer();
}

QStringList ConvAccountPhoneFaults(TPropAccount& account, int accountNum)
{
    // Any number but 2 is labelled as account 1.
    const QString label = accountNum == 2 ? Tr("Account 2") : Tr("Account 1");
    QStringList faults;
    for (const QString& fault :
         {DialerPhoneFault(account, QStringLiteral("Primary_Phone"), account.Primary_Phone(), label),
          DialerPhoneFault(account, QStringLiteral("Secondary_Phone"), account.Secondary_Phone(), label)})
        if (!fault.isEmpty())
            faults << fault;
    return faults;
}

QString ConvCallBackPhoneFault(TPropDialer& dialer)
{
    return DialerPhoneFault(dialer, QStringLiteral("CallBack_Number"), dialer.CallBack_Number(), Tr("Dialer"));
}

QStringList ConvDialerPhoneFaults(TConvFamilyPanel& panel)
{
    QStringList faults;
    // An account the panel does not supply is skipped without a finding.
    for (int n = 1; n <= 2; ++n)
        if (TPropAccount* account = ConvDialerAccount(panel, n))
            faults << ConvAccountPhoneFaults(*account, n);
    if (TPropDialer* dialer = ConvDialerSettings(panel))
        if (const QString fault = ConvCallBackPhoneFault(*dialer); !fault.isEmpty())
            faults << fault;
    return faults;
}

} // namespace zel
