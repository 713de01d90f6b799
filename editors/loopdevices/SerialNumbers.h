#pragma once
// Serial numbers of loop devices: ten digits, a two-digit family, a seven-digit number and a
// check digit; "0000000000" stands for no serial number. A device of several addresses passes
// its number on to its other addresses, each getting the next number with its own check digit.

#include <QString>

namespace zel {

// "0000000000": the device has no serial number.
QString NoSerialNumber();
// The check digit of the first nine characters: their digits weighted 3, 1, 3, ... from the
// first, summed, and (10 - sum mod 10) mod 10. 0 for a text of fewer than nine characters; -1
// when one of the nine is not a digit.
int SerialCheckDigit(const QString& text);
// The number after this one: the first nine characters read as a number plus one, written with
// at least nine digits, followed by its check digit. "0000000000" stays "0000000000". Empty
// when the first nine characters are not a number.
QString NextSerialNumber(const QString& text);
// The number of the output part of a remote zone interface from the serial number of its
// input part: the whole ten-digit number plus one, written with ten digits, its first two
// replaced by the output part's family. "0000000000" stays "0000000000"; empty when the text is
// not a number.
QString RemoteZoneOutputSerial(const QString& inputSerial, int familyType);

} // namespace zel
