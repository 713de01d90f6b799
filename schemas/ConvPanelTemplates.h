#pragma once
// The new-file texts of the conventional panels: three plain conventional templates (TorA,
// TorB, TorC; they also carry a complete set of settings for an attached Vox-type dialer) and
// three Vox templates by zone count (3, 5, 10) that take the model name. Each call reads the
// clock for StartDate and again for LastModified and enciphers the default access code once
// for AccessCode and once for OldAccessCode.
//
// The default access codes are settings (TRegIniObj, section Settings) whose defaults are the
// built-in codes; a missing or empty setting gives the built-in code.

#include "core/Enumerations.h"

#include <QString>

namespace zel {

inline constexpr const char* ConvAccessCodeSetting = "ConvDefaultAccessCode";
inline constexpr const char* ConvAccessCodeDefault = "3958624";   // seven digits
inline constexpr const char* VoxAccessCodeSetting = "VoxDefaultAccessCode";
inline constexpr const char* VoxAccessCodeDefault = "3958";       // four digits, as every Vox code

// The access code of a new plain conventional or Vox panel (plain text).
QString DefaultConvAccessCode();
QString DefaultVoxAccessCode();

QString GetTorAPanelTemplate();
QString GetTorBPanelTemplate();
QString GetTorCPanelTemplate();
QString GetVoxPanel3ZoneTemplate(const QString& modelName);
QString GetVoxPanel5ZoneTemplate(const QString& modelName);
QString GetVoxPanel10ZoneTemplate(const QString& modelName);

// The template of a conventional or Vox panel type, its model text being the type's value name:
// TorA to TorC the plain templates; QorD, VoxA, TornelA the 3-zone, QorE, VoxB, TornelB the
// 5-zone and QorF, VoxC, TornelC the 10-zone Vox template. Empty text for an addressable type.
QString GetConvPanelTemplate(TPanelType panelType);

// True for the panel types whose files are Vox panel files.
bool IsVoxFilePanelType(TPanelType panelType);
// True for TorA, TorB, TorC.
bool IsPlainConvPanelType(TPanelType panelType);

} // namespace zel
