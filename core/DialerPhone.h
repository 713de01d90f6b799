#pragma once
// A phone number as the dialer of a plain conventional or Vox panel keeps it: its dial
// characters (digits, "*", "#" and the pause ",") packed two to a byte into 20 places. Any other
// character (a blank, a bracket, a dash) is no part of what is dialled and takes no place.

#include <QString>

namespace zel {

class TPropBase;

// How many dial characters the dialer holds of one number.
constexpr int DialerPhoneCharacters = 20;

bool IsDialCharacter(QChar c);
int DialCharacterCount(const QString& phone);

// The row's value holds more dial characters than the dialer keeps: the finding that names the
// object (label), the row and the count; empty when the number fits whole.
QString DialerPhoneFault(TPropBase& object, const QString& row, const QString& value, const QString& label);

// Registers the dialer's length on a phone row: the row takes no more than the dialer holds.
void DeclareDialerPhone(TPropBase& object, const QString& row);

} // namespace zel
