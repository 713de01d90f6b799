#pragma once
// Free routines every subsystem shares: byte-order swaps for the big-endian numbers of the
// addressable panel blocks and device records, bit tests, text padding, numbers and dates in
// the fixed US-English form the documents hold, the device serial-number text, packed device
// dates, BCD times, the user-key association of older device records, the executable's
// version text and the product channel of an executable name.

#include "core/BitArrayHelper.h"
#include "core/Enumerations.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <initializer_list>
#include <QtGlobal>
#include <stdexcept>

namespace zel {

// Raised for a date text that is no date.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Bytes and bits ----
quint16 SwapWord(quint16 value);
// Reverses the four bytes: 11 22 33 44 becomes 44 33 22 11.
quint32 SwapDWord(quint32 value);
// True when bit (number modulo 32) is set; bit 0 is the least significant.
bool IsBitSet(quint32 value, int bitNumber);
// The value with bit (number modulo 32) set when state is true and cleared when false; the other
// bits are unchanged.
quint32 SetBitState(quint32 value, int bitNumber, bool state);
void SetBits(quint8& value, quint8 mask);

// ---- Text ----
// Appends (PadRight) or prepends (PadLeft) the character until the text has the length; a text
// that is already that long or longer comes back unchanged.
QString PadRight(const QString& text, int length, QChar fill);
QString PadLeft(const QString& text, int length, QChar fill);
// Removes the pattern from the end of the text as long as the text ends with it.
QString RemoveTrailing(const QString& pattern, const QString& text);

// ---- Numbers and dates ----
// A date and time as the documents count it: whole days since 30 December 1899, the time of
// day as the fraction.
double DateTimeToDayCount(const QDateTime& dateTime);
QDateTime DayCountToDateTime(double dayCount);
// The number in general form with up to 15 significant digits and "." as decimal separator;
// the translated "Conversion Error" for a number that has no such form (NaN, infinity).
QString FloatToUSText(double value);
// "N/A" comes back as it is; any other text is read as a US-English day count and written with
// the format (Qt date-time notation, e.g. "hh:mm:ss"), or when the format is empty as the
// program's short date followed by its time with seconds (the time left out when it is
// midnight). A text that is not a number gives the translated "Conversion Error".
QString FloatTextToDateTimeText(const QString& numberText, const QString& format = QString());
// As FloatTextToDateTimeText; with an empty format the date alone in the program's short form.
QString FloatTextToDateText(const QString& numberText, const QString& format = QString());
// Reads a US-English short date (month/day/year) and writes it in the user's short date form;
// raises EConvertError for a text that is no date.
QString USDateToLocalDate(const QString& usDate);

// ---- Device records and panel blocks ----
// Serial number with its check digit (10 characters) from the 32-bit value as received
// (big-endian).
QString SerialNumberText(quint32 receivedValue);
// Check digit of a serial number: the sum of its first nine digits weighted 3, 1, 3, ... (a
// character that is no digit counts 0) taken modulo 10, and 0 or 10 less that remainder.
int SerialNumberCheckDigit(const QString& number);
// Device date; 1 January 1980 for 0 or a word that is no calendar date.
QDate PackedDateToDate(quint16 packed);
// "HH:MM" as four BCD nibbles with the bytes swapped; a missing or non-digit character is 0.
quint16 TimeTextToBCDWord(const QString& timeText);
// Four characters read as hexadecimal digits (others count 0), first in the highest nibble,
// then bytes swapped.
quint16 DigitsToNibbleWord(const QString& digits);
// User key mask and user key function mask of an association byte of an older device record.
void DecodeUserKeyAssociation(quint8 association, quint64& userKey, quint64& userKeyFunction);

// ---- Masks, translation, Yes/No ----
// Builds two bit arrays of bitSize bits from the hexadecimal texts and returns A combined with B
// as hexadecimal text.
QString CombineHexMasks(const QString& hexA, const QString& hexB, TLogicOperation operation, int bitSize);
// The text translated by the program-wide translation table.
QString LocalizeText(const QString& text);
// Fills the "%s" marks of a text in order (a filled-in text is never searched for marks).
QString FillS(QString text, std::initializer_list<QString> args);
QString NoYesToText(TNoYes value);
// The value whose name equals the text ignoring case; EPropertyError for any other text.
TNoYes TextToNoYes(const QString& text);

// ---- Program ----
// First five characters of the program's file version.
QString ReadFileVersion();
// Product channel of an executable: its base name, compared without regard to case and
// without a ".exe" ending, "_" read as "-".
TChannel ChannelFromFileName(const QString& fileName);

// Moves the control so that its left edge is the label's right edge plus the gap (any widget
// or object with x(), y(), width() and move(x, y)).
template <typename Label, typename Control>
void PlaceRightOf(const Label& label, Control& control, int gap)
{
    control.move(label.x() + label.width() + gap, control.y());
}

} // namespace zel
