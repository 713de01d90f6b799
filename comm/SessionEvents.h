#pragma once
// Small helpers of the session manager's reply steps.

#include "comm/SessionHost.h"

#include <QString>

namespace zel {

class TADXPanel;

// The panel's name, empty without a panel.
QString PanelNameOf(const TADXPanel* panel);

// Runs a completion event; what it throws is logged and goes no further.
void FireSessionEvent(const TExecuteEvent& event, const char* what);

} // namespace zel
