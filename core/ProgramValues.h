#pragma once
// The values the whole program shares for one run: the product channel, the program folder,
// the name of the open project, the help folder of the panel family on screen and the
// four-loop flag. They are set and read on the user-interface thread only.

#include "core/Enumerations.h"

#include <QString>

namespace zel {

// Product channel chosen from the executable's name at start; Pelk until it is set.
TChannel CurrentChannel();
void SetCurrentChannel(TChannel channel);

// Program folder, ending with "/"; empty until the main window sets it.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Name of the project whose version is open (the project name of the reports).
QString CurrentProjectName();
void SetCurrentProjectName(const QString& name);

// Help folder of the panel family shown, for example "TOR_CONV/".
QString CurrentHelpFolder();
void SetCurrentHelpFolder(const QString& folder);

// True while the panel type last passed to UpdateFourLoopFlag has loops 3 and 4.
bool FourLoopFlag();
// True for the panel types with loops 3 and 4: QorC, KvrC and WydC.
bool IsFourLoopModel(TPanelType panelType);
// Sets the four-loop flag for QorC, KvrC and WydC and clears it for every other type.
void UpdateFourLoopFlag(TPanelType panelType);

// The sensor-series option: while it is on the device catalog reads the sensor-series models
// table at its next initialization. Off at start.
bool FerrowSensors();
void SetFerrowSensors(bool on);

// Shutdown: empties the three texts (the channel and the flag keep their values).
void ClearProgramTexts();

} // namespace zel
