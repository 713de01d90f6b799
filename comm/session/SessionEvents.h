#pragma once
// Small helpers of the session manager's reply steps.

#include "comm/session/SessionHost.h"

#include <QString>

namespace zel {

class TADXPanel;

// The panel's name, empty without a panel.
QString PanelNameOf(const TADXPanel* panel);

// Runs a completion event; what it throws is logged and goes no further.
void FireSessionEvent(const TExecuteEvent& event, const char* what);

// A progress text of a numbered run: the translated `what`, then "first-last" of count numbers
// (" Device " 1, 4 gives " Device 1-4").
QString NumberRangeText(const char* what, int first, int count);

} // namespace zel
