/*
 * Sets a notification circuit's starting values and one display text of its own.
 */
#include "core/PropNACZone.h"

#include "core/ADXPropDecl.h"
namespace zel {

TPropNACZone::TPropNACZone(QObject* owner) : TPropConvFamilyNACZone(owner, QStringLiteral("TOR_CONV\\"))
{
    // The placeholder has 11 characters, within the limit of 16 set by the base class.
    fDescription = QStringLiteral("Description");
    fOutput_Type = TOutputType::Pallow_with_Horn_Silence;
    fNAC_Class = TClassType::B;
    fTrbl_Reporting = TAccountType::Account_1;
    fSilenceable = TNoYes::Yes;

    AddValueDisplayStr(QStringLiteral("Output_Type"), QStringLiteral("Temporal"), Tr("Temporal (3-3-3)"));
}

} // namespace zel
