/*
 * Defines the shared log category; warnings and above are on by default.
 */
#include "comm/CommLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcComm, "zelcor.comm", QtWarningMsg)
} // namespace zel
