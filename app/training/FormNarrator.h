#pragma once
// TFormNarrator: the training narrator, a small borderless window that stays on top and is
// dragged by its body. It shows the text of a Narrate command and speaks it through the
// system's speech engine (Qt TextToSpeech) when one is available; without one it only shows
// the text. While a macro is recorded its text can be edited: it takes what the macro's file can
// hold, typed or pasted whole, and the narration is taken when the technician leaves it.

#include <QWidget>
#include <functional>

class QTextToSpeech;

namespace zel {

class TEntryMemo;
class TTraining;

class TFormNarrator : public QWidget {
public:
    explicit TFormNarrator(QWidget* parent = nullptr);

    // The longest narration typed or pasted: as much as a memo of the configuration holds, spoken
    // well within the longest wait of a synchronous narration. A longer one stored opens whole.
    static constexpr int kMaxNarrationLength = 650;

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
    // The technician left the text he edited (editable only): the narration is taken.
    std::function<void()> OnTextTaken;
    // Tells a key or a paste the text refused; unset: a message box.
    std::function<void(const QString& text)> OnRefused;

    TEntryMemo* Memo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTextToSpeech* SpVoice();

    QTextToSpeech* fVoice = nullptr;
    bool fVoiceTried = false;
    bool fSpeechEnabled = true;
    QPoint fDragOffset;
};

} // namespace zel
