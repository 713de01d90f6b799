#pragma once
// The report name tables in the program's language, read from the string table once, the first
// time a report decoder needs them, and kept for the run.

#include "diagnostics/ReportNameTables.h"

namespace zel {

const TReportNameTables& ReportNames();

} // namespace zel
