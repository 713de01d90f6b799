/*
 * Connects a TLedLamp to a Qt widget: the lamp's changes repaint or resize the widget, and pointer
 * events go out through optional callbacks.
 */
#include "app/faceplates/ALed.h"

#include <QMouseEvent>
#include <QPainter>

namespace zel {

ThhALed::ThhALed(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent draws over the whole rectangle, so Qt needn't clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(fLamp.Size());
    fLamp.OnChanged = [this] { update(); };
    fLamp.OnResized = [this](QSize size) { resize(size); };
    fLamp.OnTimer = [this] {
        if (OnTimer)
            OnTimer();
    };
}

void ThhALed::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), fLamp.Picture());
}

void ThhALed::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (OnMouseEnter)
        OnMouseEnter();
}

void ThhALed::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (OnMouseLeave)
        OnMouseLeave();
}

void ThhALed::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A press dragged off the lamp before the release isn't a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

} // namespace zel
