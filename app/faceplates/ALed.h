#pragma once
// The lamp control of the faceplates, the diagnostics window and the inspector's colour display:
// shows the lit or unlit picture of its lamp (TLedLamp, which holds every rule) stretched over
// the control, and raises its events.

#include "app/faceplates/LedLamp.h"

#include <QWidget>
#include <functional>

namespace zel {

class ThhALed : public QWidget {
    Q_OBJECT
public:
    explicit ThhALed(QWidget* parent = nullptr);

    TLedLamp& Lamp() { return fLamp; }
    const TLedLamp& Lamp() const { return fLamp; }

    bool Value() const { return fLamp.Value(); }
    void ChangeValue(bool value) { fLamp.ChangeValue(value); }
    bool Blink() const { return fLamp.Blink(); }
    void ChangeBlink(bool blink) { fLamp.ChangeBlink(blink); }
    bool Bordered() const { return fLamp.Bordered(); }
    void ChangeBorder(bool bordered) { fLamp.ChangeBorder(bordered); }
    TLEDStyle LEDStyle() const { return fLamp.LEDStyle(); }
    void ChangeStyle(TLEDStyle style) { fLamp.ChangeStyle(style); }
    int Interval() const { return fLamp.Interval(); }
    void SetInterval(int milliseconds) { fLamp.SetInterval(milliseconds); }
    QColor TrueColor() const { return fLamp.TrueColor(); }
    void SetTrueColor(const QColor& color) { fLamp.SetTrueColor(color); }
    QColor FalseColor() const { return fLamp.FalseColor(); }
    void SetFalseColor(const QColor& color) { fLamp.SetFalseColor(color); }
    QColor BorderColor() const { return fLamp.BorderColor(); }
    void SetBordColor(const QColor& color) { fLamp.SetBordColor(color); }

    // Raised after every blink step, when the pointer enters and leaves, and on a click.
    std::function<void()> OnTimer;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;
    std::function<void()> OnClick;

    QSize sizeHint() const override { return fLamp.Size(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TLedLamp fLamp;
};

} // namespace zel
