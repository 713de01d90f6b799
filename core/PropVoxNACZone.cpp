/*
 * Supplies the display texts of a Vox notification circuit and ties its output type to whether it
 * can be silenced. The setters store, announce and notify; the tie itself is applied in the
 * Output_Type getter, so it takes effect when the type is next read.
 */
#include "core/PropVoxNACZone.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropVoxNACZone::TPropVoxNACZone(QObject* owner) : TPropConvFamilyNACZone(owner, QStringLiteral("TOR_VOX\\"))
{
    const QString output = QStringLiteral("Output_Type");
    AddValueDisplayStr(output, QStringLiteral("ppContinuous"), Tr("Continuous"));
    AddValueDisplayStr(output, QStringLiteral("ppTemporal"), Tr("Temporal (3-3-3)"));
    AddValueDisplayStr(output, QStringLiteral("ppPallow"), Tr("Pallow"));
    AddValueDisplayStr(output, QStringLiteral("ppPallow_AV_Silence"), Tr("Pallow AV Silence"));
    AddValueDisplayStr(output, QStringLiteral("ppCoder"), Tr("Coder"));
    AddValueDisplayStr(output, QStringLiteral("ppCity_Tie"), Tr("City Tie"));
    AddValueDisplayStr(QStringLiteral("NAC_Class"), QStringLiteral("ppA"), Tr("A"));
    AddValueDisplayStr(QStringLiteral("NAC_Class"), QStringLiteral("ppB"), Tr("B"));
    AddValueDisplayStr(QStringLiteral("NAC_Class"), QStringLiteral("ppParallel"), Tr("Parallel"));
}

// A getter with side effects: it may change Silenceable and its enabled state. With ppCoder it
// sets No and disables the row; with ppTemporal and class ppB it enables the row; with ppTemporal
// and class ppA it leaves the row as it was. Going back from ppCoder does not restore the earlier
// Silenceable value.
TVoxOutputType TPropVoxNACZone::Output_Type()
{
    // Comes first, so the tests below use the field as this call leaves it.
    BeforeGetProperty(QStringLiteral("Output_Type"));
    if (fOutput_Type == TVoxOutputType::ppCoder || fOutput_Type == TVoxOutputType::ppCity_Tie) {
        SetSilenceable(TNoYes::No);
        Disable(QStringLiteral("Silenceable"));
    } else {
        const TVoxClassType nacClass = NAC_Class();
        if (nacClass != TVoxClassType::ppA && nacClass != TVoxClassType::ppParallel)
            Enable(QStringLiteral("Silenceable"));
    }
    return fOutput_Type;
}

void TPropVoxNACZone::SetOutput_Type(const TVoxOutputType& value)
{
    fOutput_Type = value;
    AfterSetProperty(QStringLiteral("Output_Type"));
    NotifyUpdateAgain(this, QStringLiteral("Output_Type"));
}

void TPropVoxNACZone::SetNAC_Class(const TVoxClassType& value)
{
    fNAC_Class = value;
    AfterSetProperty(QStringLiteral("NAC_Class"));
    NotifyUpdateAgain(this, QStringLiteral("NAC_Class"));
}

} // namespace zel
