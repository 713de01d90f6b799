/*
 * Defines the one logging category object that the core sources share.
 */
#include "core/CoreLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcCore, "zelcor.core", QtWarningMsg)
}
