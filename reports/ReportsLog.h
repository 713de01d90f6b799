#pragma once
// The logging category of the reports: data loading, page production and export.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcReports)
} // namespace zel
