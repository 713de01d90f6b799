/*
 * Defines the editors' logging category, which by default shows warnings and above.
 */
#include "editors/EditorsLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcEditors, "zelcor.editors", QtWarningMsg)
} // namespace zel
