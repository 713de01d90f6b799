#pragma once
// TEntryLineEdit: a one-line field of a dialog or a window that takes a paste whole or refuses it
// with a word, never cut. Every way a text arrives other than a typed key goes through Paste: the
// paste keys (Ctrl+V, Shift+Insert), the Paste of the field's edit menu, the middle button and the
// text an input method commits (one character committed counts as one typed), all routed by
// RouteArrivingText. The blanks and tabs around the text and the line end after it are dropped,
// except in a field that hides its text (a password), which keeps the blanks; a character the
// field refuses is named (an invisible one by its code); a value longer than the field holds is
// told and not taken. Keys typed keep the field's own key rules (an event filter, a validator),
// and a key the files cannot hold or that cannot be seen (a no-break space) is refused and named
// as its paste is; a key with no room left is told.

#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

namespace zel {

struct TTextCheck;

// What a paste holding a character the field refuses does.
enum class TPastedRefusal {
    WholeValue,    // nothing of it is taken (a password, a name, a number)
    CharactersOnly // the refused characters are left out, the rest taken (a description)
};

class TEntryLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEntryLineEdit(QWidget* parent = nullptr, int maxLength = 32767);

    // The character as the field takes it (a blank may come back as "_"); none when the field
    // refuses it. Unset: every visible character the project's files can hold is taken.
    std::function<std::optional<QChar>(QChar ch)> CharRule;
    // What the field takes, in words ("digits"), for the message; empty: not said.
    QString TakesOnly;
    TPastedRefusal PastedRefusal = TPastedRefusal::WholeValue;
    // Tells a refusal (a paste refused in whole or in part, a key with no room); unset: nothing
    // is said, the beep alone.
    std::function<void(const QString& text)> OnRefused;

    // Puts a text the field took (a paste, an input method's) in place; unset: it goes in over the
    // selection. A field whose text other controls make (toggles) sets it.
    std::function<void(const QString& taken)> PlaceTaken;

    // The rule of a field whose typed text a filter keeps (a name's): the character as the filter
    // leaves it, none when the filter drops it.
    static std::function<std::optional<QChar>(QChar ch)> FilterRule(std::function<QString(const QString&)> filter);

    // A whole number's field: digits only, "digits" said when another character is refused.
    void TakeDigitsOnly();

    // A text arriving other than by a typed key: checked once, inserted once (the text selected
    // is replaced, as a paste replaces it). False when nothing of it was taken.
    bool Paste(const QString& pasted);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refuse(const QString& text);
    // A character typed (a key, an input method's one) that no field takes: one the files cannot
    // hold or one that cannot be seen. Told as its paste is; true when refused.
    bool RefuseTyped(const QString& typed);
    void RefuseTooLong();
    void Place(const QString& taken);
    // The text by the field's rule; room: the characters it has room for, negative for no limit.
    TTextCheck Check(const QString& text, int room) const;
    // One character an input method committed, taken as a typed key is.
    void TypeCommitted(const QString& typed);
};

} // namespace zel
