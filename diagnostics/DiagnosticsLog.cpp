/*
 * Defines the logging category that the diagnostics code writes its warnings to.
 */
#include "diagnostics/DiagnosticsLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcDiagnostics, "zelcor.diagnostics")
} // namespace zel
