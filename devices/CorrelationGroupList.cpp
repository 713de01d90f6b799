/*
 * Turns a text of '0' and '1' into a wrapped list of numbers in one pass. Line length is measured
 * after the comma and before the next number, so breaks fall only between numbers.
 */
#include "devices/CorrelationGroupList.h"

namespace zel {

QString GetCorrelationGroupList(const QString& bits)
{
    constexpr int WrapWidth = 75;
    QString result;
    int lineStart = 0;
    for (int i = 0; i < bits.size(); ++i) {
        if (bits.at(i) != QLatin1Char('1'))
            continue;
        if (!result.isEmpty()) {
            result += QLatin1Char(',');
            if (result.size() - lineStart >= WrapWidth) {
                result += QStringLiteral("\r\n");
                lineStart = result.size();
            }
        }
        result += QString::number(i + 1);
    }
    return result;
}

} // namespace zel
