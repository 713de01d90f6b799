/*
 * Builds the panel-level settings of a Vox panel: defaults, limits, value texts and the display
 * order, all in the constructor. The setters of the operating mode and the RRM mode follow one
 * pattern: store the value, run the usual after-set step, then notify the update handler once
 * more.
 */
#include "core/PropVoxPanel.h"

#include "core/ADXPropDecl.h"
#include "core/EnumNames.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropVoxPanel::TPropVoxPanel(QObject* owner) : TPropPanel(owner)
{
    SetHelpFolder(QStringLiteral("TOR_VOX\\"));
    SetHelpPrefix(QStringLiteral("Panel_"));

    fAC_Fail_Delay = 3;
    fPanel_Operating_Mode = TPanelOperatingMode::FACP;
    fEnable_Passcode = TNoYes::No;
    fAuto_NAC_Silence = 0;
    fRRM_Mode = TRRMCommonMode::Common_Alarm;
    fWaterFlow_Delay = TppWaterFlowDelay::wd0;
    fDisable_Lockout = TDisableLockOut::loNone;

    AddExactLength(this, QStringLiteral("Passcode"), 4, Tr("Access code must be 4 digits long"));
    // Auto_NAC_Silence below takes the caption "Auto Signal Silence", so hiding
    // Auto_Signal_Silence keeps two rows from carrying similar names.
    Hidden(QStringLiteral("Dialer_Model"));
    Hidden(QStringLiteral("Auto_Signal_Silence"));

    DeclareRange(this, QStringLiteral("AC_Fail_Delay"), 0, 15, "AC Fail Delay value must be between %d and %d");
    AddDescDisplayStr(QStringLiteral("Auto_NAC_Silence"), Tr("Auto Signal Silence"));
    DeclareRange(this, QStringLiteral("Auto_NAC_Silence"), 0, 30,
                 "Auto Signal Silence value must be between %d and %d");
    // wd0 .. wd150: the delay in seconds is the number in the value name.
    for (const QString& value : EnumNames(MetaEnumOf<TppWaterFlowDelay>())) {
        // Skips the two letters "wd": "wd150" gives 150 and the text "150 Seconds", while "wd0"
        // gives "0 Second". A name without a number after the prefix would also give 0, so new
        // values must keep this form.
        const int seconds = value.mid(2).toInt();
        AddValueDisplayStr(QStringLiteral("WaterFlow_Delay"), value,
                           LocalizeText(seconds == 0 ? QString::asprintf("%d Second", seconds)
                                                     : QString::asprintf("%d Seconds", seconds)));
    }
    const QString lockout = QStringLiteral("Disable_Lockout");
    AddValueDisplayStr(lockout, QStringLiteral("loNone"), Tr("None"));
    AddValueDisplayStr(lockout, QStringLiteral("loAll"), Tr("All"));
    AddValueDisplayStr(lockout, QStringLiteral("loIDC_NAC"), Tr("IDC/NAC"));
    AddValueDisplayStr(lockout, QStringLiteral("loRemote_Disconnect"), Tr("Remote Disconnect"));

    // The order of this list is the order of the rows. Hidden settings such as Dialer_Model have a
    // place in it too, and a new setting needs an entry here.
    for (const char* name :
         {"Panel_Name", "Model", "Version", "Dialer_Version", "Revision_Level", "Panel_Operating_Mode", "Marketplace",
          "Daylight_Saving_Time", "Auto_Signal_Silence", "Start_Date", "Last_Modified", "Enable_Passcode", "Passcode",
          "Reset_Inhibit", "Dialer_Model", "AC_Fail_Delay", "Auto_NAC_Silence", "RRM_Mode", "WaterFlow_Delay",
          "Disable_Lockout"})
        PropOrder(QLatin1String(name));
    // Runs after the captions and the order have been declared.
    InitializePropNames();
}

// The field is set before either call, so a handler that reads the mode back finds the new one.
void TPropVoxPanel::SetPanel_Operating_Mode(const TPanelOperatingMode& value)
{
    fPanel_Operating_Mode = value;
    AfterSetProperty(QStringLiteral("Panel_Operating_Mode"));
    NotifyUpdateAgain(this, QStringLiteral("Panel_Operating_Mode"));
}

void TPropVoxPanel::SetRRM_Mode(const TRRMCommonMode& value)
{
    fRRM_Mode = value;
    AfterSetProperty(QStringLiteral("RRM_Mode"));
    NotifyUpdateAgain(this, QStringLiteral("RRM_Mode"));
}

} // namespace zel
