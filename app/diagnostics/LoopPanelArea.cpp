#include "app/diagnostics/LoopPanelArea.h"

#include <QHBoxLayout>
#include <QLayout>

namespace zel {

namespace {

// Lays a widget out now, visible or not, so that its children's geometry can be read.
void LayOut(QWidget* widget)
{
    if (QLayout* layout = widget->layout()) {
        layout->invalidate();
        layout->activate();
    }
}

} // namespace

TLoopPanelArea::TLoopPanelArea(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlLoops"));
    fStrip = new QWidget(this);
    fRow = new QHBoxLayout(fStrip);
    fRow->setContentsMargins(0, 0, 0, 0);
}

void TLoopPanelArea::PlaceStrip()
{
    // The panels keep the height their rows need; the area clips what lies below its bottom.
    fStrip->setGeometry(0, 0, width(), qMax(fStrip->sizeHint().height(), height()));
}

void TLoopPanelArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceStrip();
}

void TLoopPanelArea::UpdateMappingLayout(bool mappingShown, QWidget* eolCaption, QWidget* eolGauge)
{
    if (!eolCaption || !eolGauge)
        return;
    fStrip->setGeometry(0, 0, qMax(width(), fStrip->sizeHint().width()), fStrip->sizeHint().height());
    LayOut(fStrip);
    for (QWidget* w = eolGauge->parentWidget(); w && w != fStrip; w = w->parentWidget())
        LayOut(w);
    const int height = mappingShown ? eolGauge->mapTo(fStrip, QPoint(0, eolGauge->height())).y() + 10
                                    : eolCaption->mapTo(fStrip, QPoint(0, 0)).y();
    setFixedHeight(qMax(0, height));
    PlaceStrip();
}

} // namespace zel
