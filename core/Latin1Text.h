#pragma once
// Text that the panel and project files can hold: their values are ISO-8859-1, so a character
// beyond U+00FF (the euro sign, Greek or Cyrillic letters) would be stored as "?".

#include <QString>

namespace zel {

// The characters of the text that ISO-8859-1 cannot hold, each once, in the order they first
// appear; empty text when every character can be stored.
QString CharactersBeyondLatin1(const QString& text);
// The text without the characters that ISO-8859-1 cannot hold.
QString StorablePart(const QString& text);
// The message that tells which characters were refused.
QString RefusedCharactersMessage(const QString& refused);

} // namespace zel
