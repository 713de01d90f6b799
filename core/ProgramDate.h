#pragma once
// The program's one short date form: "mm/dd/yyyy" (two-digit month and day, four-digit year,
// "/" between them), whatever the user's locale, wherever a date is written or shown.

#include <QDate>
#include <QString>

namespace zel {

// The QDate format of the program's short dates: "MM/dd/yyyy".
QString ProgramDateFormat();
// The date in the program's short form; empty for an invalid date.
QString ProgramDateText(const QDate& date);

} // namespace zel
