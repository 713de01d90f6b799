/*
 * Defines a separate category object named like lcComm, so one rule governs both.
 */
#include "comm/ConvLinkLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcConvLink, "zelcor.comm", QtWarningMsg)
}
