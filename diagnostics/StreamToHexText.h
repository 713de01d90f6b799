#pragma once
// A hex dump of a whole reply for the traces of the read-back.

#include <QIODevice>
#include <QString>

namespace zel {

// Appends every byte of the stream, from its start whatever its position, to the text as "[XX]"
// (two upper-case hexadecimal digits: bytes 01 and AB append "[01][AB]"), and leaves the stream
// at its start. The text is appended to, not cleared.
void StreamToHexText(QIODevice& stream, QString& text);

} // namespace zel
