#pragma once
// TPropPanel: the panel-level settings of a plain conventional panel (identity, versions, dates,
// options, access code and the dialer module fitted to it). Bound to the panel file by the
// panel model through OnSetProperty/OnGetProperty.

#include "core/PropBase.h"

namespace zel {

class TPropPanel : public TPropBase {
    Q_OBJECT
    ZPROP(zel::TPanelType, Model)
    ZPROP(QString, Panel_Name)
    ZPROP(QString, Version)
    ZPROP(QString, Dialer_Version)
    ZPROP(QString, Revision_Level)
    ZPROP(zel::TCountry, Marketplace)
    ZPROP(zel::TNoYes, Daylight_Saving_Time)
    ZPROP(zel::TAutoSignalSilence, Auto_Signal_Silence)
    ZPROP(zel::TNoYes, Aux_Power_Reset)
    ZPROP(QString, Start_Date)
    ZPROP(QString, Last_Modified)
    ZPROP(zel::TResetInhibit, Reset_Inhibit)
    ZPROP(QString, Passcode)
    ZPROP(QString, Old_Passcode)
    // TORDACT: the panel's own dialer; VOXDACT: the Vox-type dialer module.
    ZPROP(zel::TDialerModel, Dialer_Model)
public:
    explicit TPropPanel(QObject* owner = nullptr);

    // Whether the code is one the panel's keypad can enter: exactly as many digits as the
    // "Passcode" row holds (7; 4 on a Vox panel). A file of an earlier version may hold another,
    // and such a code is never sent to the panel.
    bool IsAccessCode(const QString& code) const;
    // Empty when the stored Passcode is such a code; otherwise the finding that names the row
    // and what it must hold.
    QString AccessCodeFault();
};

} // namespace zel
