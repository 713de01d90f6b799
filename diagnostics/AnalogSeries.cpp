/*
 * Converts a reading to chart units and keeps the bounded points of a chart with its axis maximum
 * and time marks. Points and time labels are parallel lists that change together, so one index
 * serves both. Add leaves the maximum alone until FitMaximum is called, and TimeTicks relies on
 * points sorted by X.
 */
#include "diagnostics/AnalogSeries.h"

#include "core/CommonRoutines.h"

#include <algorithm>
#include <cmath>

namespace zel {

TAnalogSample AnalogSampleOf(const TXMLAnalogStatusItemType& item)
{
    TAnalogSample sample;
    sample.AC = item.Get_AC() / 100.0;
    sample.Battery = item.Get_BV() / 100.0;
    // A stored 25 is 0.25 amperes and becomes 250.
    sample.Charge = item.Get_CC() / 100.0 * 1000.0;
    sample.Time = FloatTextToDateTimeText(item.Get_DateTime(), QStringLiteral("hh:mm:ss"));
    return sample;
}

bool TAnalogSeries::Add(double x, double y, const QString& time)
{
    fPoints.append(QPointF(x, y));
    fTimes.append(time);
    if (fPoints.size() <= kMaxPoints)
        return false;
    fPoints.removeFirst();
    fTimes.removeFirst();
    return true;
}

void TAnalogSeries::Clear()
{
    fPoints.clear();
    fTimes.clear();
    fMaximum = fDesignedMaximum;
}

void TAnalogSeries::FitMaximum()
{
    double largest = 0;
    for (const QPointF& p : fPoints)
        largest = std::max(largest, p.y());
    fMaximum = largest > 0 ? 1.1 * largest : fDesignedMaximum;
}

namespace {

// The distance of the time axis marks, in samples: the smallest round step that puts no more
// than count multiples into a range of that span.
double RoundTimeStep(double span, int count)
{
    static constexpr double kMantissas[] = {1, 1.5, 2, 2.5, 3, 4, 5, 6, 8};
    for (double scale = 1;; scale *= 10)
        for (const double m : kMantissas)
            if (const double step = std::ceil(m * scale); step * count > span)
                return step;
}

} // namespace

QList<TTimeTick> TAnalogSeries::TimeTicks(double xMin, double xMax, int count) const
{
    QList<TTimeTick> ticks;
    // The negated comparison also rejects NaN limits.
    if (count < 1 || !(xMax >= xMin))
        return ticks;
    const auto byX = [](const QPointF& p, double x) { return p.x() < x; };
    const auto first = std::lower_bound(fPoints.cbegin(), fPoints.cend(), xMin, byX);
    const auto end = std::upper_bound(fPoints.cbegin(), fPoints.cend(), xMax,
                                      [](double x, const QPointF& p) { return x < p.x(); });
    if (first == end)
        return ticks;
    const double step = RoundTimeStep(xMax - xMin, count);
    qsizetype last = -1;
    for (double wanted = std::ceil(xMin / step) * step; wanted <= xMax; wanted += step) {
        auto at = std::lower_bound(first, end, wanted, byX);
        // Steps back to the last point in range, or to the earlier neighbour when it is as near or
        // nearer.
        if (at == end || (at != first && wanted - (at - 1)->x() <= at->x() - wanted))
            --at;
        const qsizetype index = at - fPoints.cbegin();
        if (index <= last)
            continue;
        last = index;
        ticks.append({at->x(), fTimes.value(index)});
    }
    return ticks;
}

} // namespace zel
