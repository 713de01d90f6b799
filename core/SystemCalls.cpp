/*
 * Turns system error numbers into text and draws random name parts.
 */
#include "core/SystemCalls.h"

#include <QRandomGenerator>

#include <cstring>

namespace zel {

QString SystemReason(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString RandomNamePart()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    // sizeof counts the closing zero: 63 - 1 = 62, so the index runs from 0 to 61.
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
    return part;
}

} // namespace zel
