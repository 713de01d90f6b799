/*
 * Defines the logging category, with warnings as its default threshold.
 */
#include "panels/PanelsLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcPanels, "zelcor.panels", QtWarningMsg)
}
