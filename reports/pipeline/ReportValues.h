#pragma once
// The print-time conversions the report forms share.

#include <QDate>
#include <QString>
#include <optional>

namespace zel {

// An enumeration name, state or flag as printed: every "_" becomes a blank, then the text is
// translated ("Account_1" prints as the translation of "Account 1").
QString TranslateValue(const QString& value);

// A stored comment as printed: the encoded line break "&#13;&#10;" becomes a line break;
// a comment without one is broken after every 90 characters.
QString CommentText(const QString& comment);

// A dialer account format: "42" prints "4/2", anything else unchanged.
QString AccountFormatText(const QString& format);

// A stored time that reads as hours, minutes and seconds prints as "HH:MM:SS", two digits each;
// any other text prints unchanged.
QString RecordTimeText(const QString& time);

// The date of a history or walk test record: the text is read from its first character, at
// most 20 characters; "/" starts the next number. The stored order is month/day/year, as the
// upload decoder writes it. Empty when a group is not a decimal number or the date is invalid.
std::optional<QDate> ReadRecordDate(const QString& text);

// The page header's print date and the stored day counts as local date texts.
QString PrintDateText();
// The print date followed by the time of printing ("h:mm AM").
QString PrintDateTimeText();

} // namespace zel
