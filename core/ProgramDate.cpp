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

} // namespace zel
