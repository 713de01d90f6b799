#pragma once
// The program's one short date form: "mm/dd/yyyy" (two-digit month and day, four-digit year,
// "/" between them), and its time forms, "h:mm:ss AM" and "h:mm AM", whatever the user's locale,
// wherever a date or a time is written or shown. They are spelled out here rather than taken from
// the locale, whose time forms differ from one release of the locale data to the next (a narrow
// no-break space before "PM" in one, a plain space in another).

#include <QDate>
#include <QString>
#include <QTime>

namespace zel {

// The QDate format of the program's short dates: "MM/dd/yyyy".
QString ProgramDateFormat();
// The date in the program's short form; empty for an invalid date.
QString ProgramDateText(const QDate& date);

// The QTime format of the program's times with seconds: "h:mm:ss AP".
QString ProgramTimeFormat();
// The time with seconds ("6:05:09 PM"); empty for an invalid time.
QString ProgramTimeText(const QTime& time);
// The time without seconds ("6:05 PM"); empty for an invalid time.
QString ProgramShortTimeText(const QTime& time);

} // namespace zel
