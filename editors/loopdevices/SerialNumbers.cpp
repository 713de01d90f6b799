/*
 * Derives the serial numbers of further addresses or parts from a given one. An empty result means
 * the text could not be read as a number, and the "no serial number" text is handed back before
 * any parsing.
 */
#include "editors/loopdevices/SerialNumbers.h"

#include "devices/PropDevice.h"

namespace zel {

namespace {
constexpr int kSerialLength = 10;
constexpr int kNumberDigits = 9;
} // namespace

QString NoSerialNumber() { return QString(kSerialLength, QLatin1Char('0')); }

int SerialCheckDigit(const QString& text)
{
    if (text.size() < kNumberDigits)
        return 0;
    return TPropDevice::SerialCheckDigit(text.left(kNumberDigits));
}

QString NextSerialNumber(const QString& text)
{
    if (text == NoSerialNumber())
        return text;
    bool ok = false;
    const qint64 number = text.left(kNumberDigits).toLongLong(&ok);
    if (!ok || number < 0)
        return QString();
    const QString next = QStringLiteral("%1").arg(number + 1, kNumberDigits, 10, QLatin1Char('0'));
    const int check = SerialCheckDigit(next);
    if (check < 0)
        return QString();
    return next + QString::number(check);
}

QString RemoteZoneOutputSerial(const QString& inputSerial, int familyType)
{
    if (inputSerial == NoSerialNumber())
        return inputSerial;
    bool ok = false;
    const qint64 number = inputSerial.toLongLong(&ok);
    if (!ok || number < 0)
        return QString();
    QString serial = QStringLiteral("%1").arg(number + 1, kSerialLength, 10, QLatin1Char('0'));
    // The family goes in after the addition, so it overwrites any carry into the first two digits.
    // "7312345678" with family 74 becomes "7312345679", then "7412345679".
    serial.replace(0, 2, QStringLiteral("%1").arg(familyType % 100, 2, 10, QLatin1Char('0')));
    return serial;
}

} // namespace zel
