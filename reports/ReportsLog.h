#pragma once
// The logging category of the reports, the project validation and the dialer-event export.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcReports)
} // namespace zel
