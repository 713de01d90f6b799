#pragma once
// The new-file texts of an addressable panel: the panel document with every element of the
// schema and a default for every attribute (schema version 6, so it needs no upgrade), and the
// empty extension document.
//
// The default codes of a new panel are settings (TRegIniObj, section Settings) whose defaults
// are the built-in codes; a missing or empty setting gives the built-in code. The panel
// password also serves as the level-2 code. The file holds each code enciphered.

#include <QString>

namespace zel {

inline constexpr const char* ADXPanelPasswordSetting = "ADXDefaultPanelPassword";
inline constexpr const char* ADXPanelPasswordDefault = "1234";
inline constexpr const char* ADXLevel1PasswordSetting = "ADXDefaultLevel1Password";
inline constexpr const char* ADXLevel1PasswordDefault = "1111";
inline constexpr const char* ADXAnnunciatorPasswordSetting = "ADXDefaultAnnunciatorPassword";
inline constexpr const char* ADXAnnunciatorPasswordDefault = "2580";

// One notification of a point's event list as new and upgraded panel files write it.
struct TNotificationText {
    const char* name;
    const char* lcd;
    const char* printer;
    const char* account;
    const char* ipAccount;
    const char* cid;
};

// The default codes of a new addressable panel (plain text).
QString DefaultADXPanelPassword();
QString DefaultADXLevel1Password();
QString DefaultADXAnnunciatorPassword();

// The text of a new addressable panel file of the given name and model (the model's
// TPanelType value name). Both arguments are escaped, so the file stays well-formed and reads
// back the texts given. Reads the clock once (StartDate, LastModified and Date) and enciphers
// Password, OldPassword, Level1Password, Level2Password and AnnunciatorPassword, in that order,
// each separately.
QString GetADXPanelTemplate(const QString& aPanelName, const QString& aModelName);

// The text of an empty extension document: root ADXPanelExtension with empty Correlations and
// Zones, each tag on a line of its own, the children indented by a tab, lines ending in CR LF.
QString GetADXPanelExtensionTemplate();

} // namespace zel
