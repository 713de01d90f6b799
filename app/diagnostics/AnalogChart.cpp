#include "app/diagnostics/AnalogChart.h"

#include "core/ADXPropDecl.h"
#include "diagnostics/LineReduction.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QLineSeries>
#include <QSet>
#include <QValueAxis>

#include <algorithm>

namespace zel {

namespace {

// Before the chart has been laid out its plot has no width: draw for a wide plot meanwhile.
constexpr int kUnlaidColumns = 1024;
constexpr int kMostTimeMarks = 8;

} // namespace

TAnalogChart::TAnalogChart(const QString& valueTitle, double designedMaximum, QWidget* parent)
    : QChartView(new QChart, parent), fData(designedMaximum)
{
    chart()->legend()->hide();
    fLine = new QLineSeries;
    fLine->setColor(Qt::red);
    fLine->setUseOpenGL(false);
    chart()->addSeries(fLine);
    fTime = new QCategoryAxis;
    fTime->setTitleText(Tr("Time(hh:mm:ss)"));
    fTime->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    fValue = new QValueAxis;
    fValue->setTitleText(valueTitle);
    fValue->setRange(0, designedMaximum);
    chart()->addAxis(fTime, Qt::AlignBottom);
    chart()->addAxis(fValue, Qt::AlignLeft);
    fLine->attachAxis(fTime);
    fLine->attachAxis(fValue);
    setRubberBand(QChartView::RectangleRubberBand);
    setToolTip(Tr("Create rectangle to zoom. Double click to unzoom"));

    // A range we did not set is the user's zoom; a plot of another width needs other columns.
    connect(fTime, &QValueAxis::rangeChanged, this, [this] {
        if (fSettingRange)
            return;
        fZoomed = true;
        Redraw();
    });
    connect(chart(), &QChart::plotAreaChanged, this, [this] {
        if (Columns() != fDrawnColumns)
            Redraw();
        else
            Relabel();
    });
}

void TAnalogChart::AddSample(double x, double y, const QString& time)
{
    const QList<QPointF>& points = fData.Points();
    // The line holds the newest sample (or its neighbour), or nothing yet: the new one shows.
    if (points.isEmpty() || fDrawnLast < fDrawnFirst || points.last().x() >= fDrawnLast)
        fChangeSeen = true;
    const double oldest = points.isEmpty() ? x : points.first().x();
    if (fData.Add(x, y, time) && oldest >= fDrawnFirst)
        fChangeSeen = true;
}

void TAnalogChart::ShowSamples(bool fitMaximum)
{
    if (fitMaximum)
        fData.FitMaximum();
    if (!fZoomed) {
        SetRanges();
        Redraw();
    } else if (fChangeSeen) {
        Redraw();
    }
}

void TAnalogChart::Clear()
{
    // Emptied charts start over unzoomed: a kept zoom would hide the samples that come next.
    fData.Clear();
    ResetZoom();
}

void TAnalogChart::ResetZoom()
{
    fSettingRange = true;
    chart()->zoomReset();
    fSettingRange = false;
    fZoomed = false;
    SetRanges();
    Redraw();
}

void TAnalogChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    ResetZoom();
    QChartView::mouseDoubleClickEvent(event);
}

void TAnalogChart::SetRanges()
{
    // A range change makes the chart outline its line again: with the line emptied first that
    // costs nothing, and Redraw outlines the new line once.
    fLine->replace(QList<QPointF>());
    fSettingRange = true;
    fValue->setRange(0, fData.Maximum());
    const QList<QPointF>& points = fData.Points();
    if (!points.isEmpty())
        fTime->setRange(points.first().x(), std::max(points.last().x(), points.first().x() + 1));
    fSettingRange = false;
}

int TAnalogChart::Columns() const
{
    const double width = chart()->plotArea().width() * devicePixelRatioF();
    return width >= 1 ? int(width) : kUnlaidColumns;
}

void TAnalogChart::Redraw()
{
    if (fRedrawing)
        return;
    fRedrawing = true;
    const int columns = Columns();
    const QList<QPointF> shown = ReduceLineToColumns(fData.Points(), fTime->min(), fTime->max(), columns);
    fLine->replace(shown);
    fDrawnColumns = columns;
    fDrawnFirst = shown.isEmpty() ? 0 : shown.first().x();
    fDrawnLast = shown.isEmpty() ? -1 : shown.last().x();
    fChangeSeen = false;
    Relabel();
    fRedrawing = false;
}

void TAnalogChart::Relabel()
{
    // Marks at least 1.6 label widths apart.
    const double width = chart()->plotArea().width();
    const int labelWidth = QFontMetrics(fTime->labelsFont()).horizontalAdvance(QStringLiteral("00:00:00"));
    const int marks = width >= 1 ? std::clamp(int(width / (1.6 * std::max(labelWidth, 1))), 1, kMostTimeMarks) : 4;
    const QList<TTimeTick> ticks = fData.TimeTicks(fTime->min(), fTime->max(), marks);
    if (ticks == fTicks && fTime->count() == ticks.size())
        return;
    fTicks = ticks;
    for (const QString& label : fTime->categoriesLabels())
        fTime->remove(label);
    fTime->setStartValue(fTime->min());
    // The axis keys its marks by their text: a time seen twice (a day later) gets an invisible
    // zero-width space for each earlier one.
    QSet<QString> used;
    for (const TTimeTick& tick : ticks) {
        QString label = tick.Label;
        while (used.contains(label))
            label += QChar(0x200B);
        used.insert(label);
        fTime->append(label, tick.X);
    }
}

} // namespace zel
