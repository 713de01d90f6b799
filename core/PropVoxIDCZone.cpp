/*
 * Builds the property object of a Vox initiating zone: defaults, the display text of each zone
 * type, and the limits of the coder and relay numbers. The constructor does nearly all the work;
 * afterwards the only behavior defined here is the setter of the zone class.
 */
#include "core/PropVoxIDCZone.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropVoxIDCZone::TPropVoxIDCZone(QObject* owner) : TPropConvFamilyIDCZone(owner, QStringLiteral("TOR_VOX\\"))
{
    fDescription = QStringLiteral("Description");
    fZone_Type = TVoxZoneType::ppAlarm_unverified;
    fIDC_Class = TClassType::B;
    fAct_Reporting = TAccountType::Account_1;
    fTrbl_Reporting = TAccountType::Account_1;

    const struct {
        const char* value;
        const char* text;
    } zoneTypes[] = {
        {"ppAlarm_unverified", "Alarm unverified"},
        {"ppAlarm_verified", "Alarm verified"},
        {"ppWaterFlow_Retard", "WaterFlow Retard"},
        {"ppWaterFlow_No_Retard", "WaterFlow No Retard"},
        {"ppWaterFlow_Retard_with_Supervisory", "WaterFlow Retard w/ Supervisory"},
        {"ppWaterFlow_with_Supervisory", "WaterFlow w/ Supervisory"},
        {"ppSupervisory", "Supervisory"},
        {"ppMonitor", "Monitor"},
        {"ppRemote_Silence_Drill", "Remote Silence Drill"},
        {"ppRemote_AC_Fail", "Remote AC Fail"},
        {"ppCross_Zone_Alarm", "Cross Zone Alarm"},
    };
    // The first text must match the enum value's name exactly, since it is the key under which the
    // display text is registered.
    for (const auto& zoneType : zoneTypes)
        AddValueDisplayStr(QStringLiteral("Zone_Type"), QLatin1String(zoneType.value), Tr(zoneType.text));
    AddDescDisplayStr(QStringLiteral("IDC_Class"), Tr("Class"));
    AddDescDisplayStr(QStringLiteral("Coder1"), Tr("Coder"));
    AddBaseType(QStringLiteral("Coder1"), TBaseType::btCoder);
    // The four coder settings share one rule, 0 to 15 in at most two characters, but just Coder1
    // stays visible, captioned "Coder" and typed btCoder.
    for (int coder = 1; coder <= 4; ++coder) {
        const QString name = QStringLiteral("Coder%1").arg(coder);
        if (coder > 1)
            Hidden(name);
        AddMaxLength(name, 2);
        DeclareRange(this, name, 0, 15, "Value must be between %d and %d");
    }
    AddMaxLength(QStringLiteral("Matrix_RRM_Relay"), 1);
    DeclareRange(this, QStringLiteral("Matrix_RRM_Relay"), 0, 5, "Matrix RRM Relay value must be between %d and %d");
}

// Stores the value before AfterSetProperty, so code reached from there already reads the new
// class. An override that adds a rule should keep that order.
void TPropVoxIDCZone::SetIDC_Class(const TClassType& value)
{
    fIDC_Class = value;
    AfterSetProperty(QStringLiteral("IDC_Class"));
}

} // namespace zel
