/*
 * Defines the shell's logging category; debug and info messages stay off unless logging rules
 * enable them.
 */
#include "app/AppLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcApp, "zelcor.app", QtWarningMsg)
} // namespace zel
