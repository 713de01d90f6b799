/*
 * Draws a small arrow and moves it to screen positions, as a window of its own or, under Wayland,
 * as a child of the host. The constructor picks the form once and MoveTo and Position follow it,
 * so callers deal in screen coordinates in both cases.
 */
#include "app/training/FormPointer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace zel {

namespace {

constexpr int kPointerSize = 32;

} // namespace

bool TFormPointer::PlatformPlacesWindows()
{
    // Qt's Wayland platform names can be longer than the bare word, such as "wayland-egl", so the
    // start of the name decides.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

TFormPointer::TFormPointer(QWidget* host)
    : QWidget(PlatformPlacesWindows() ? nullptr : host,
              PlatformPlacesWindows() ? Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                          | Qt::WindowTransparentForInput
                                      : Qt::Widget)
    , fHost(host)
    , fOverlay(!PlatformPlacesWindows())
{
    setObjectName(QStringLiteral("FormPointer"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kPointerSize, kPointerSize);
    if (fOverlay)
        raise();
}

QPoint TFormPointer::Position() const { return fOverlay && parentWidget() ? mapToGlobal(QPoint(0, 0)) : pos(); }

void TFormPointer::MoveTo(const QPoint& screenPoint)
{
    if (fOverlay && parentWidget()) {
        // A child is moved in its parent's coordinates: with the parent's corner at (100, 50) on
        // the screen, (130, 90) becomes (30, 40).
        move(parentWidget()->mapFromGlobal(screenPoint));
        raise();
    } else {
        move(screenPoint);
    }
}

void TFormPointer::paintEvent(QPaintEvent*)
{
    // An arrow with its tip at the top-left corner.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 24);
    arrow.lineTo(7, 18);
    arrow.lineTo(12, 29);
    arrow.lineTo(16, 27);
    arrow.lineTo(11, 16);
    arrow.lineTo(19, 16);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::white);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(arrow);
}

} // namespace zel
