#pragma once
// Text crossing between the model and the document tree. The tree holds UTF-8 (pugixml's own
// form, whatever the file's encoding). The model holds QString; the 8-bit value kinds carry
// Latin-1 content only, so a character beyond U+00FF becomes "?" on the way in and out, as an
// 8-bit code page would have it. Wide text crosses unchanged.

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace zel::xmltext {

QString TreeToNarrow(const char* utf8);
QString TreeToWide(const char* utf8);
QByteArray NarrowToTree(const QString& text);
QByteArray WideToTree(const QString& text);

// Re-encodes UTF-8 output of the tree into a single-byte encoding whose characters are
// U+0000..maxCode (0xFF for ISO-8859-1, 0x7F for US-ASCII). A character beyond maxCode is
// written as a numeric character reference, so nothing is lost.
QByteArray Utf8ToSingleByte(const char* data, std::size_t size, char32_t maxCode);

// The saved text with every numeric character reference of a character XML 1.0 does not allow
// (a control character other than tab, line feed and carriage return, U+FFFE, U+FFFF, a
// surrogate) replaced by a blank, so that any XML reader takes the file. The tree writes a
// control character of a value as such a reference. Text without a reference comes back as it is.
QByteArray WithoutForbiddenReferences(const QByteArray& text);

} // namespace zel::xmltext
