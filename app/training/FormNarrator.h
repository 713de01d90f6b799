#pragma once
// TFormNarrator: the training narrator, a small borderless window that stays on top and is
// dragged by its body. It shows the text of a Narrate command and speaks it through the
// system's speech engine (Qt TextToSpeech) when one is available; without one it only shows
// the text. While a macro is recorded its text can be edited.

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QTextToSpeech;

namespace zel {

class TTraining;

class TFormNarrator : public QWidget {
public:
    explicit TFormNarrator(QWidget* parent = nullptr);

    // Shows the message and speaks it; with sync, returns once it has been spoken (or the
    // time-out of its length has passed, or the macro was stopped).
    void Narrate(const QString& message, bool sync);
    // Shows a text without speaking it.
    void ShowText(const QString& text);
    QString Text() const;
    void SetEditable(bool editable);
    bool Editable() const;
    // False when speaking is switched off or no speech engine can be had.
    bool CanSpeak();
    // Switches speaking off (tests, machines without sound).
    void SetSpeechEnabled(bool enabled) { fSpeechEnabled = enabled; }

    // The engine whose waits a synchronous narration runs in (may be null: no waiting).
    TTraining* Training = nullptr;
    // The technician changed the text (editable only).
    std::function<void(const QString& text)> OnTextEdited;

    QPlainTextEdit* Memo = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTextToSpeech* SpVoice();

    QTextToSpeech* fVoice = nullptr;
    bool fVoiceTried = false;
    bool fSpeechEnabled = true;
    bool fSetting = false;
    QPoint fDragOffset;
};

} // namespace zel
