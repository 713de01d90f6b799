/*
 * Keeps the state of one lamp and renders its lit and unlit pictures in advance, so a blink step
 * only flips an index between two images. Changes to style, border or colours rebuild both
 * pictures and then notify through the callbacks. The value and the blink flag together decide
 * whether a timer exists: it is created when both are true and destroyed otherwise. State is
 * updated before a callback runs, so a listener can read the new picture and size from it.
 */
#include "app/faceplates/LedLamp.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTimer>

namespace zel {

TLedLamp::TLedLamp(QObject* parent)
    : QObject(parent)
    , fTrueColor(0, 255, 0)
    , fFalseColor(192, 192, 192)
    , fBordColor(QGuiApplication::palette().color(QPalette::Button))
{
    CreateLedBitmap();
}

TLedLamp::~TLedLamp() = default;

QSize TLedLamp::StyleSize(TLEDStyle style)
{
    switch (style) {
    case TLEDStyle::LEDSmall:
    case TLEDStyle::LEDSqSmall:
        return {16, 16};
    case TLEDStyle::LEDLarge:
    case TLEDStyle::LEDSqLarge:
        return {22, 22};
    case TLEDStyle::LEDVertical:
        return {16, 22};
    case TLEDStyle::LEDHorizontal:
        return {22, 16};
    }
    return {22, 22};
}

QImage TLedLamp::DrawPicture(TLEDStyle style, bool bordered, const QColor& glass, const QColor& border)
{
    const QSize size = StyleSize(style);
    QImage image(size, QImage::Format_RGB32);
    const QColor silver(192, 192, 192);
    // The border colour matters only without a border; a bordered lamp is silver whatever colour
    // is passed.
    image.fill(bordered ? silver : border);
    QPainter painter(&image);
    const QRectF all(0, 0, size.width(), size.height());
    if (bordered) {
        // Bevelled frame: light above and left, dark below and right.
        painter.setPen(Qt::white);
        painter.drawLine(0, 0, size.width() - 1, 0);
        painter.drawLine(0, 0, 0, size.height() - 1);
        painter.setPen(QColor(128, 128, 128));
        // Starting at 1 leaves the bottom left corner pixel to the white line.
        painter.drawLine(1, size.height() - 1, size.width() - 1, size.height() - 1);
        painter.drawLine(size.width() - 1, 1, size.width() - 1, size.height() - 1);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The half pixel centres the 1-wide rim on a pixel row, keeping straight edges sharp under
    // antialiasing.
    const QRectF lamp = all.adjusted(2.5, 2.5, -2.5, -2.5);
    QPainterPath shape;
    const bool round = style == TLEDStyle::LEDSmall || style == TLEDStyle::LEDLarge;
    if (round)
        shape.addEllipse(lamp);
    else
        shape.addRoundedRect(lamp, 1.5, 1.5);
    // Glass with a dark rim.
    painter.setPen(QPen(QColor(64, 64, 64), 1.0));
    painter.setBrush(glass);
    painter.drawPath(shape);
    // Highlight near the top left of the glass.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    // A quarter of the shorter side: a 16 by 16 lamp has 11 wide glass and a 2.75 spot, a 22 by 22
    // lamp 17 and 4.25.
    const qreal spot = std::max<qreal>(2.0, std::min(lamp.width(), lamp.height()) / 4.0);
    painter.drawEllipse(QRectF(lamp.left() + spot * 0.7, lamp.top() + spot * 0.7, spot, spot));
    return image;
}

void TLedLamp::CreateLedBitmap()
{
    fPictures[0] = DrawPicture(fLEDStyle, fBordered, fTrueColor, fBordColor);
    fPictures[1] = DrawPicture(fLEDStyle, fBordered, fFalseColor, fBordColor);
    // Raised on every rebuild, so also for a new colour or border with the size unchanged.
    if (OnResized)
        OnResized(Size());
}

void TLedLamp::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TLedLamp::SetToTrueColor()
{
    fColorTemp = false;
    Changed();
}

void TLedLamp::SetToFalseColor()
{
    fColorTemp = true;
    Changed();
}

void TLedLamp::SetLedTimer()
{
    // A running timer keeps its phase.
    if (fTimer)
        return;
    // Blinking begins with the lit picture, so the first tick shows the unlit one.
    fColorTemp = false;
    fTimer = std::make_unique<QTimer>();
    fTimer->setInterval(fInterval);
    QObject::connect(fTimer.get(), &QTimer::timeout, this, [this] { LedTimerTick(); });
    fTimer->start();
}

void TLedLamp::ResetLedTimer() { fTimer.reset(); }

void TLedLamp::LedTimerTick()
{
    fColorTemp = !fColorTemp;
    Changed();
    if (OnTimer)
        OnTimer();
}

void TLedLamp::ChangeValue(bool value)
{
    if (value == fValue)
        return;
    fValue = value;
    if (value) {
        SetToTrueColor();
        if (fBlink)
            SetLedTimer();
    } else {
        // The timer goes first, so no later tick can turn the lit picture back on.
        ResetLedTimer();
        SetToFalseColor();
    }
}

void TLedLamp::ChangeBlink(bool blink)
{
    if (blink == fBlink)
        return;
    // Blinking may have stopped on the unlit picture; this brings back the one that matches the
    // value.
    if (fValue)
        SetToTrueColor();
    else
        SetToFalseColor();
    fBlink = blink;
    if (fBlink && fValue)
        SetLedTimer();
    else
        ResetLedTimer();
}

void TLedLamp::ChangeBorder(bool bordered)
{
    if (bordered == fBordered)
        return;
    fBordered = bordered;
    CreateLedBitmap();
    Changed();
}

void TLedLamp::ChangeStyle(TLEDStyle style)
{
    if (style == fLEDStyle)
        return;
    fLEDStyle = style;
    CreateLedBitmap();
    Changed();
}

void TLedLamp::SetColor(QColor& field, const QColor& color)
{
    if (color == field)
        return;
    const bool blink = fBlink;
    // Stops any blinking during the rebuild; restoring the flag afterwards restarts a lit lamp
    // from its lit picture with a full interval.
    ChangeBlink(false);
    field = color;
    CreateLedBitmap();
    ChangeBlink(blink);
    Changed();
}

void TLedLamp::SetTrueColor(const QColor& color) { SetColor(fTrueColor, color); }
void TLedLamp::SetFalseColor(const QColor& color) { SetColor(fFalseColor, color); }
void TLedLamp::SetBordColor(const QColor& color) { SetColor(fBordColor, color); }

void TLedLamp::SetInterval(int milliseconds)
{
    // Stored even without a timer, since SetLedTimer reads it at the next start.
    fInterval = milliseconds;
    if (fTimer)
        fTimer->setInterval(milliseconds);
}

} // namespace zel
