#pragma once
// The value conversions the addressable panel's store handlers share with the binary blocks and
// the other subsystems: property-name tables, enumeration prefixes, selection lists of eight
// bits, and the octets of a dotted IPv4 address.

#include <QString>
#include <QtGlobal>
#include <array>
#include <initializer_list>
#include <span>

namespace zel {

// Position of the first row equal to the name, letter case ignored; -1 when none matches.
int IndexOfPropName(std::span<const char* const> table, const QString& name);

// An enumeration value name as stored: without the prefix of its type ("sa3_hours" is stored
// as "3_hours"). The prefix is not checked: as many characters as the prefix has are removed.
QString StripEnumPrefix(const QString& valueName, const char* prefix);
// The value name back from the stored text; an empty stored text gives the bare prefix.
QString AddEnumPrefix(const QString& stored, const char* prefix);

// A byte of eight selection bits as the list of its set bits, 1 for 128 to 8 for 1, ascending,
// joined by "," ("1,3,8" for 161), or "None" when no bit is set.
QString BitsToNumberList(quint8 bits);
// The reverse: "None" gives 0; each part of the list gives its bit (anything but 1 to 8 gives
// none). Parts are read as the text before the next ","; a last part of two or more characters
// counts only through its final character.
quint8 NumberListToBits(const QString& list);

// The five boundaries of the octets of a dotted text: 0, the 1-based positions of the first,
// second and third "." (0 for a missing one) and the length plus 1.
std::array<int, 5> DotPositions(const QString& text);
// Octet k (1 to 4): the characters strictly between boundaries k - 1 and k (empty when those
// are out of order).
QString IPOctet(const QString& text, int k);
// The text with octet k replaced by the value.
QString ReplaceIPOctet(const QString& text, int k, const QString& value);

// A whole decimal number; EXmlConversionError for any other text (empty included).
int DecimalOf(const QString& text);

// Four octets in one 32-bit value, octet 1 in bits 0-7 up to octet 4 in bits 24-31, and back.
quint32 JoinOctets(quint8 octet1, quint8 octet2, quint8 octet3, quint8 octet4);
std::array<quint8, 4> SplitOctets(quint32 value);

} // namespace zel
