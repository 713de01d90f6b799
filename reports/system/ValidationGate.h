#pragma once
// The two ways into project validation that the main window uses: validating a panel on the
// user's request (addressable or conventional), and the gate in front of every write to an
// addressable panel. With findings
// the panel's validation report is shown first (the panel's ShowProjectValidationReport,
// which returns when the report is closed); then the market decides: in Canada any finding
// refuses the write, elsewhere the user may go on.
//
// A validation document that cannot be read or saved raises EXmlError to the caller.

#include "core/Enumerations.h"

#include <QString>

namespace zel {

class IUserDialogs;
class TADXPanel;
class TPanelBase;

// Validates the panel (and compares with the installed devices when actualPanel is given);
// true when nothing was found. With findings the report is shown and the answer is false.
// No panel: false.
bool ValidateADXPanel(TADXPanel* panel, TADXPanel* actualPanel);

// Validates a plain conventional or Vox panel: a stored value the panel cannot take (an access
// code of an earlier version's file that the panel's keypad cannot enter, a phone number longer
// than its dialer holds) is a finding. The
// panel's ".VAL" holds the findings; true when there are none, otherwise the report is shown
// and the answer is false. Any other panel (or none): false.
bool ValidateConvPanel(TPanelBase* panel);

// True when the write may go on: no findings, or (outside Canada) the user answered Yes to
// going on despite them.
bool ConfirmWriteAfterValidation(TADXPanel* panel, TADXPanel* actualPanel, IUserDialogs& dialogs);

// What the Validate Project command shows when the panel is clean, by market.
QString NoFindingsText(TCountry market);

} // namespace zel
