#pragma once
// Text that the panel and project files can hold: their values are ISO-8859-1, so a character
// beyond U+00FF (the euro sign, Greek or Cyrillic letters) would be stored as "?".

#include <QString>

namespace zel {

// The characters of the text that ISO-8859-1 cannot hold, each once, in the order they first
// appear; empty text when every character can be stored.
QString CharactersBeyondLatin1(const QString& text);
// Appends to `into` each character of `characters` that it does not hold yet, in order; one pass
// over each, however many different characters they hold.
void AddNewCharacters(QString& into, const QString& characters);
// The text without the characters that ISO-8859-1 cannot hold.
QString StorablePart(const QString& text);
// Whether a character shows nothing a reader can tell apart (a control character, a tab, a line
// end, a direction mark, a blank other than the plain one): a message names it by its code.
bool IsInvisibleCharacter(char32_t code);
// The characters as a message shows them: a visible one as it is (in quotes when asked), an
// invisible one by its code ("U+001B"), never raw; separated by ", " where quoted or named. A few
// are named, the rest counted ("and 19992 more").
QString ShownCharacters(const QString& characters, bool quoted);
// The message that tells which characters were refused.
QString RefusedCharactersMessage(const QString& refused);

} // namespace zel
