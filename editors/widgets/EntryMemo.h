#pragma once
// TEntryMemo: a text box of several lines that holds at most a number of characters and takes a
// paste whole or refuses it with a word, never cut: the paste keys, the box's own menu, the middle
// button, a drop and an input method's text are all checked; a key typed with no room left is told.
// Line ends are part of its text, so nothing around a paste is dropped.

#include <QPlainTextEdit>
#include <QString>

#include <functional>

namespace zel {

class TEntryMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    TEntryMemo(int maxLength, QWidget* parent = nullptr);

    int MaxLength() const { return fMaxLength; }
    // Tells a refusal; unset: nothing is said, the beep alone.
    std::function<void(const QString& text)> OnRefused;

    // Whether text put in place of the selection leaves the box within its length; told when not.
    bool Fits(const QString& text);

protected:
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int fMaxLength;
};

} // namespace zel
