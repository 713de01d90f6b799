#pragma once
// The spreadsheet export of a report: every text of every page as a text cell, without
// formatting. The texts of one page line (same top) fill one row from left to right; pages
// follow one another on one sheet.

#include "reports/pipeline/ReportPage.h"

#include <QString>

namespace zel {

// Writes the workbook through a temporary file beside fileName that replaces the file only
// when the workbook is complete; false, with the reason in *error, otherwise.
bool ExportReportXlsx(const TReportDocument& document, const QString& fileName, QString* error = nullptr);

} // namespace zel
