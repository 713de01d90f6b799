#pragma once
// The state of one lamp of the faceplates, the diagnostics window and the inspector, without the
// control that shows it: lit or unlit, steady or blinking with its own timer, its colours, its
// shape and size, and the two pictures (lit and unlit) it is drawn from.
//
// States: off (unlit shown, no timer), on steady (lit, no timer), on blinking (timer running,
// the two pictures alternating every Interval milliseconds).

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <functional>
#include <memory>

class QTimer;

namespace zel {

enum class TLEDStyle { LEDSmall, LEDLarge, LEDSqSmall, LEDSqLarge, LEDVertical, LEDHorizontal };

class TLedLamp : public QObject {
public:
    explicit TLedLamp(QObject* parent = nullptr);
    ~TLedLamp() override;

    // The size of a lamp of the style.
    static QSize StyleSize(TLEDStyle style);

    bool Value() const { return fValue; }
    bool Blink() const { return fBlink; }
    bool Bordered() const { return fBordered; }
    TLEDStyle LEDStyle() const { return fLEDStyle; }
    int Interval() const { return fInterval; }
    QColor TrueColor() const { return fTrueColor; }
    QColor FalseColor() const { return fFalseColor; }
    QColor BorderColor() const { return fBordColor; }
    QSize Size() const { return StyleSize(fLEDStyle); }

    // Lit or unlit; a lit lamp blinks when Blink is set.
    void ChangeValue(bool value);
    // Blinking while lit; switched on while lit, the blinking starts at once.
    void ChangeBlink(bool blink);
    void ChangeBorder(bool bordered);
    void ChangeStyle(TLEDStyle style);
    void SetTrueColor(const QColor& color);
    void SetFalseColor(const QColor& color);
    void SetBordColor(const QColor& color);
    // A running timer takes the new interval at once.
    void SetInterval(int milliseconds);

    // The picture shown now: false the lit one, true the unlit one.
    bool ColorTemp() const { return fColorTemp; }
    bool IsLitShown() const { return !fColorTemp; }
    const QImage& Picture() const { return fPictures[fColorTemp ? 1 : 0]; }
    const QImage& LitPicture() const { return fPictures[0]; }
    const QImage& UnlitPicture() const { return fPictures[1]; }
    // The blink timer while it runs (none otherwise).
    const QTimer* Timer() const { return fTimer.get(); }

    // One blink step: the other picture is shown, then OnTimer is raised.
    void LedTimerTick();

    // The picture shown changed (the control repaints).
    std::function<void()> OnChanged;
    // The size changed with the style (the control resizes).
    std::function<void(QSize)> OnResized;
    // Raised after every blink step.
    std::function<void()> OnTimer;

    // The lamp picture of the style and size, its glass in the colour; around a bordered lamp a
    // bevelled frame, around a lamp without border the border colour.
    static QImage DrawPicture(TLEDStyle style, bool bordered, const QColor& glass, const QColor& border);

private:
    void CreateLedBitmap();
    void SetToTrueColor();
    void SetToFalseColor();
    void SetLedTimer();
    void ResetLedTimer();
    void SetColor(QColor& field, const QColor& color);
    void Changed();

    QImage fPictures[2];
    std::unique_ptr<QTimer> fTimer;
    QColor fTrueColor;
    QColor fFalseColor;
    QColor fBordColor;
    bool fBordered = true;
    bool fBlink = true;
    TLEDStyle fLEDStyle = TLEDStyle::LEDSmall;
    int fInterval = 1000;
    bool fValue = false;
    bool fColorTemp = true;
};

} // namespace zel
