#pragma once
// What a paste brings into a one-line field, in every window: the text as a value (the blanks and
// tabs around it and the line end a copied line or cell carries dropped without a word), the
// names of the characters a field refuses (an invisible one by its code, "U+001B", never printed
// raw), and the Paste action of a line edit's own context menu, found by what it does.

#include <QString>

class QAction;
class QMenu;

namespace zel {

// The pasted text as a value: blanks and tabs around it and the line ends after it dropped.
QString PastedValue(const QString& text);

// Whether a character shows as itself in a message: a visible character (the plain blank too);
// a control, format or other invisible character does not.
bool ShowsAsItself(char32_t code);
// A character for a message: itself in double quotes when it shows as itself, else its code
// ("U+001B").
QString CharacterName(char32_t code);
// The characters of the text for a message, each once, in the order they first appear, joined by
// ", ".
QString CharacterNames(const QString& characters);

// The message for characters a field refused: the characters named; takesOnly says what the field
// takes ("digits"), empty when it is not said. wholeValue: the value pasted was not taken at all;
// else only these characters were left out.
QString RefusedCharactersWords(const QString& takesOnly, const QString& refused, bool wholeValue);

// The Paste action of a context menu a line edit made (createStandardContextMenu): the one that
// pastes the clipboard, found by its key (the Paste key sequence it shows) or its text, whatever
// name a Qt version gives it or not; none when the menu has no such action.
QAction* FindPasteAction(const QMenu& menu);

} // namespace zel
