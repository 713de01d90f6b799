#pragma once
// A text that reaches a field at once (a paste, an input method's commit) is checked once, by the
// same rules as the keys typed into the field, and goes in whole or not at all: every field of the
// program (the in-place editors, their frames, the dialogs) checks it here.

#include "editors/inspector/PropEditorCore.h"

#include <QString>
#include <functional>

namespace zel {

// A pasted text as the value meant: the line ends a copied line or cell brings after it, and the
// blanks and tabs around the value, are no part of it; a line break inside stays.
QString PastedValue(const QString& text);
// A pasted secret (a password) as it was meant: only the line ends after it are dropped; its
// blanks, which cannot be seen in the field, stay.
QString PastedSecret(const QString& text);

// The field's rule for one typed character (it may change it: upper case, a blank made "_").
using TCharacterRule = std::function<TKeyAction(QChar& ch)>;

// What a field's rules make of a text that reaches it at once.
struct TTextCheck {
    QString taken;      // the characters the rule takes, as it changes them, in order
    QString refused;    // the characters the rule refuses, and the invisible ones, each once
    QString unstorable; // the characters the files cannot hold, each once
    bool tooLong = false; // what the rule takes does not fit the room left: nothing is taken
    bool RefusedAny() const { return !refused.isEmpty() || !unstorable.isEmpty() || tooLong; }
};

// Checks the text once: a character the files cannot hold, or an invisible one (a tab, a line end,
// a control character), never reaches the rule; a character the rule swallows is dropped without
// a word. room: the characters the field has room for; negative for no limit.
TTextCheck CheckText(const QString& text, const TCharacterRule& rule, int room);

// The words for a value pasted that was not taken for the characters refused (as CheckText gives
// them); takesOnly says what the field takes ("digits"), empty when it is not said.
QString PastedValueRefusal(const QString& takesOnly, const QString& refused);

} // namespace zel
