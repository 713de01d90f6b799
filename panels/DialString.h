#pragma once
// Telephone numbers in the dialer block: two characters a byte, the first in the low nibble;
// digits as themselves, 0xC "*", 0xD "#", 0xE "," and 0xF as filler.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zel {

// count + 1 bytes holding at most 2 × (count + 1) characters; later characters are dropped and
// any character other than a digit, "*", "#" or "," packs as filler.
QByteArray PackDialString(const QString& text, int count = 9);
// Digits, "*", "#" and ","; 0xA, 0xB and the filler give nothing.
QString UnpackDialString(QByteArrayView bytes);

} // namespace zel
