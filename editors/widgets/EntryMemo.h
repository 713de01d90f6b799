#pragma once
// TEntryMemo: a text box of several lines that holds at most a number of characters and takes a
// paste whole or refuses it with a word, never cut: the paste keys, the box's own menu, the middle
// button, a drop and an input method's text are all checked; a key typed with no room left is told.
// Line ends are part of its text, so nothing around a paste is dropped. A box whose text goes
// straight into a file (RefuseUnstorable) also refuses, typed or pasted, the characters the files
// cannot hold and those that cannot be seen, by the check every field of the program makes: a
// paste holding one goes in not at all, and they are named.

#include <QPlainTextEdit>
#include <QString>

#include <functional>

namespace zel {

class TEntryMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    // maxLength: negative for a box of no limit.
    TEntryMemo(int maxLength, QWidget* parent = nullptr);

    int MaxLength() const { return fMaxLength; }
    // Tells a refusal; unset: nothing is said, the beep alone.
    std::function<void(const QString& text)> OnRefused;
    // Characters the files cannot hold, and invisible ones other than the line ends, are refused
    // when typed or pasted; off: the box takes them and its owner checks the text it stores.
    void SetRefuseUnstorable(bool on) { fRefuseUnstorable = on; }
    bool RefuseUnstorable() const { return fRefuseUnstorable; }

    // Whether text put in place of the selection leaves the box within its length; told when not.
    bool Fits(const QString& text);
    // Whether the box takes the text in place of the selection: its characters, then its length;
    // told when not. typed: one character typed, told as a key is; otherwise a paste.
    bool Takes(const QString& text, bool typed);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refuse(const QString& text);

    int fMaxLength;
    bool fRefuseUnstorable = false;
};

} // namespace zel
