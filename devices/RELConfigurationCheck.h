#pragma once
// The releasing module check run before the loop devices of an addressable panel are written to
// the panel: the pre-release output of every releasing module must be a member of a correlation
// group, and of at least one group that a panel reset restores.
//
// A releasing module (device model 43) answers at several addresses of its loop, each a device
// whose Start_Address is the module's first address; its pre-release output is the device at
// Start_Address + 4. The reset option of correlation group g (bit g, from 0, of the 199-bit
// masks) is held by the panel's system event at position 43 of its event list ("Reset"):
// "Activate" when bit g of its Correlation_IN1 is set, else "Restore" when bit g of its
// Correlation_IN2 is set, else "None". A panel whose event list is shorter has no group with a
// reset option.

#include "panels/RELErrors.h"

namespace zel {

class TADXPanel;

enum class TCorrelationResetOption { None, Activate, Restore };

// The position (from 1) of the reset event in an addressable panel's event list.
constexpr int ResetEventPosition = 43;

// The reset option of correlation group g (0 to 198) of the panel. Raises EConvertError when a
// mask of the reset event is not hexadecimal text.
TCorrelationResetOption CorrelationResetOption(const TADXPanel& panel, int group);

// Checks every loop (1 to the panel's number of loops) in list order. A pre-release output in no
// group adds a finding to m_listNoCoorelation and does not fail the check; one whose groups all
// lack the "Restore" option adds a finding to m_listCoorelationWrong and fails it. Every output
// is examined; true when none failed (and always without releasing modules). Raises
// EConvertError for a Start_Address that is not a number or a correlation mask that is not
// hexadecimal text; the findings made so far stay listed.
bool Check_REL_Configuration(const TADXPanel& panel, TRELErrors& errorsREL);

} // namespace zel
