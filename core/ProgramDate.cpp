#include "core/ProgramDate.h"

namespace zel {

QString ProgramDateFormat()
{
    return QStringLiteral("MM/dd/yyyy");
}

QString ProgramDateText(const QDate& date)
{
    // QDate::toString with a format string is locale-free: the digits and "/" stand as given.
    return date.isValid() ? date.toString(ProgramDateFormat()) : QString();
}

QString ProgramTimeFormat()
{
    return QStringLiteral("h:mm:ss AP");
}

QString ProgramTimeText(const QTime& time)
{
    // With a format string QTime writes "AM" and "PM" in English, whatever the locale.
    return time.isValid() ? time.toString(ProgramTimeFormat()) : QString();
}

QString ProgramShortTimeText(const QTime& time)
{
    return time.isValid() ? time.toString(QStringLiteral("h:mm AP")) : QString();
}

} // namespace zel
