#pragma once
// The objects of the dialer a plain conventional or Vox panel writes to its dialer memory: a Vox
// panel's own dialer, a plain panel's module chosen by its Dialer_Model (TORDACT or VOXDACT).

#include <QStringList>

namespace zel {

class TConvFamilyPanel;
class TPropAccount;
class TPropDialer;

// Reporting account 1 or 2 of that dialer.
TPropAccount* ConvDialerAccount(TConvFamilyPanel& panel, int accountNum);
// The dialer's settings object.
TPropDialer* ConvDialerSettings(TConvFamilyPanel& panel);

// The phone numbers of that dialer (both accounts' and the call-back number) that hold more dial
// characters than the dialer keeps, one finding each; empty when all fit whole.
QStringList ConvDialerPhoneFaults(TConvFamilyPanel& panel);
// The same for the numbers of account 1 or 2.
QStringList ConvAccountPhoneFaults(TPropAccount& account, int accountNum);
// The same for the call-back number: one finding or empty.
QString ConvCallBackPhoneFault(TPropDialer& dialer);

} // namespace zel
