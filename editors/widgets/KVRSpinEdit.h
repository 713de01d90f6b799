#pragma once
// The spin controls: TMyTimerSpeedButton (a button that repeats its click while held),
// TMySpinButton (an up and a down button stacked) and TKVRSpinEdit (an edit field with a spin
// button at its right edge). The value rules live in TSpinEditCore.

#include "editors/widgets/SpinEditCore.h"

#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <functional>

class QTimer;

namespace zel {

class TMyTimerSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TMyTimerSpeedButton(QWidget* parent = nullptr);

    // tbAllowTimer: the click repeats while the button is held.
    bool AllowTimer() const { return fAllowTimer; }
    void SetAllowTimer(bool on) { fAllowTimer = on; }
    // tbFocusRect: a focus rectangle is drawn 3 pixels inside the button.
    bool FocusRect() const { return fFocusRect; }
    void SetFocusRect(bool on);
    // The repeat timer, made on the first press that may repeat (nullptr before).
    QTimer* RepeatTimer() const { return fRepeatTimer; }

    // Raised by every click (on release over the button) and by every repeat while held.
    std::function<void()> OnClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Repeat();

    bool fAllowTimer = false;
    bool fFocusRect = false;
    QTimer* fRepeatTimer = nullptr;
    TRepeatTiming fTiming;
};

class TMySpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TMySpinButton(QWidget* parent = nullptr);

    TMyTimerSpeedButton* UpButton() const { return fUpButton; }
    TMyTimerSpeedButton* DownButton() const { return fDownButton; }
    TMyTimerSpeedButton* FocusedButton() const { return fFocusedButton; }
    // The control that takes the focus when a button is pressed.
    QWidget* FocusControl() const { return fFocusControl; }
    void SetFocusControl(QWidget* control) { fFocusControl = control; }

    std::function<void()> OnUpClick;
    std::function<void()> OnDownClick;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutButtons();
    void SetFocusBtn(TMyTimerSpeedButton* button);
    void Pressed(TMyTimerSpeedButton* button);

    TMyTimerSpeedButton* fUpButton;
    TMyTimerSpeedButton* fDownButton;
    TMyTimerSpeedButton* fFocusedButton;
    QPointer<QWidget> fFocusControl;
};

class TKVRSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TKVRSpinEdit(QWidget* parent = nullptr);

    // The value rules; change the range, form and link here. Writes through it reach the field.
    TSpinEditCore& Core() { return fCore; }
    const TSpinEditCore& Core() const { return fCore; }
    TMySpinButton* Button() const { return fButton; }

    int Value() const;
    void SetValue(int value);
    void SetLeadingZeros(int digits) { fCore.SetLeadingZeros(digits); }
    void SetShowHex(bool on) { fCore.SetShowHex(on); }
    // The spin edit that takes carries and borrows (nullptr for none).
    void SetLinkSpinUpper(TKVRSpinEdit* upper) { fCore.SetLinkSpinUpper(upper ? &upper->fCore : nullptr); }
    void SetReadOnly(bool on);

    virtual void StepUp();
    virtual void StepDown();
    // What Ctrl+V and the edit menu's Paste do: the clipboard's text, as TakeText takes it.
    void Paste();
    // A text arriving other than by a typed key (the paste keys, the edit menu, the middle button,
    // an input method's commit of more than one character): the blanks and the line end around it
    // dropped, it goes in whole when every character is one the field takes and the number it
    // makes lies within the range; otherwise nothing of it goes in and the refusal is told. False
    // when it was not taken.
    bool TakeText(const QString& text);
    // Leaves the field's value as it is shown (as leaving the field does): a value out of range is
    // told and the value within the range is shown. False when another value had to be shown.
    bool Settle();

    // Tells a refusal (a paste, a key that takes the number past its range, a value out of range
    // left); unset: the beep alone.
    std::function<void(const QString& text)> OnRefused;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayoutButton();
    void Refuse(const QString& words);
    // The text with `typed` in place of the selection (at the caret when none is selected).
    QString TextWith(const QString& typed) const;
    // One character typed (a key, an input method's single character): false when refused.
    bool TypeCharacter(QChar ch);

    TSpinEditCore fCore;
    TMySpinButton* fButton;
    bool fMenuOpen = false; // the field's own menu is over it
};

} // namespace zel
