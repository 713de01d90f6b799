/*
 * Defines the reports' logging category; by default only warnings and above appear.
 */
#include "reports/ReportsLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcReports, "zelcor.reports", QtWarningMsg)
} // namespace zel
