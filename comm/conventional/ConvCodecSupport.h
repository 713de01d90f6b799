#pragma once
// What the conventional image and dialer codecs share: digit and phone packing, the reading of
// enumeration codes, and the texts of the lines they report. Encoders stop at the first value
// that does not fit its field and report it with the object and property named (never with the
// value of an access code); decoders report every code the panel sent that has no value in its
// enumeration and leave that property as it was.

#include "core/EnumNames.h"
#include "core/Enumerations.h"
#include "panels/ConvPanelObject.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace zel {

class TConvFamilyPanel;
class TPropBase;
class TPropPanel;

// A character read as a hexadecimal digit (either case); any other character gives 0.
int ConvHexDigit(QChar c);
// The first character of a digit text read by ConvHexDigit; 0 for an empty text.
int ConvHexDigit(const QString& text);
// One upper-case hexadecimal digit.
QString ConvHexText(int nibble);
// Two digits per byte, the first in the low nibble; the text is padded with "0" (or cut) to
// twice the byte count.
QByteArray ConvPackDigits(const QString& digits, int byteCount);
// Phone packing: every character other than 0-9, "*", "#" and "," is dropped, the rest cut to
// 20 and padded with F; 0-9 as their value, "*" C, "#" D, "," E; always 10 bytes.
QByteArray ConvPackPhone(const QString& phone);
// The phone number of 10 packed bytes, low nibble first: A and B give the letters, C "*", D "#",
// E ","; F in a low nibble ends the number, in a high nibble it is dropped.
QString ConvUnpackPhone(QByteArrayView packed);
// The eight-digit access code of a Passcode (padded with "0"): false when it has more than 8
// characters. The code itself is never written to a line or a log.
bool ConvPackedAccessCode(const QString& passcode, QByteArray& packed);

// A flag as its bit of a byte, and the bit of a byte.
inline quint8 ConvBit(bool set, int bit) { return set ? quint8(1u << bit) : quint8(0); }
inline bool ConvIsSet(quint8 byte, int bit) { return (byte >> bit) & 1; }
inline TNoYes ConvNoYes(bool set) { return set ? TNoYes::Yes : TNoYes::No; }

// The byte at i (the caller has checked the length).
inline quint8 ConvByte(QByteArrayView data, qsizetype i) { return static_cast<quint8>(data[i]); }

// A readable name of a configuration object for the lines: its object name, else its class.
QString ConvObjectLabel(const TPropBase* object);

// Lines of the encoders (the write stops).
QString ConvRangeError(const QString& label, const char* propName, int value, int minValue, int maxValue);
QString ConvLengthError(const QString& label, const char* propName, int maxLength);
QString ConvAccountIDError(const QString& label);
QString ConvCIDError(const QString& label);
// Lines of the decoders.
QString ConvUnknownCodeLine(const QString& label, const char* propName, int code);
QString ConvShortDataLine(const QString& what, qsizetype received, qsizetype expected);

// A value of the range or the error line; the caller stops when it gives nothing.
std::optional<quint8> ConvFieldValue(int value, int maxValue, const TPropBase* object, const char* propName,
                                     QStringList& lines);

// The enumeration value of a code from the panel whose first value has the code firstCode, or
// nothing (with its line naming the code) when the code has no value.
template <typename E>
std::optional<E> ConvEnumOf(int code, int firstCode, const TPropBase* object, const char* propName,
                            QStringList& lines)
{
    const int ordinal = code - firstCode;
    if (ordinal >= 0 && ordinal < EnumCount<E>())
        return static_cast<E>(ordinal);
    lines << ConvUnknownCodeLine(ConvObjectLabel(object), propName, code);
    return std::nullopt;
}

} // namespace zel
