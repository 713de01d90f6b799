#pragma once
// The status poll while the diagnostics window is open: twice the panel's refresh interval,
// reading everything; the label under the window's pages shows that interval.

#include <QString>

namespace zel {

// The poll interval while the window is open, from the panel's refresh interval (ms).
inline int DiagnosticsPollInterval(int refreshMs) { return 2 * refreshMs; }
// "(Refresh Rate: 10 sec)" for a 10000 ms poll.
QString RefreshRateLabel(int pollMs);

} // namespace zel
