#include "diagnostics/AnalogSeries.h"

#include "core/CommonRoutines.h"

#include <algorithm>

namespace zel {

TAnalogSample AnalogSampleOf(const TXMLAnalogStatusItemType& item)
{
    TAnalogSample sample;
    sample.AC = item.Get_AC() / 100.0;
    sample.Battery = item.Get_BV() / 100.0;
    sample.Charge = item.Get_CC() / 100.0 * 1000.0;
    sample.Time = FloatTextToDateTimeText(item.Get_DateTime(), QStringLiteral("hh:mm:ss"));
    return sample;
}

bool TAnalogSeries::Add(double x, double y)
{
    fPoints.append(QPointF(x, y));
    if (fPoints.size() <= kMaxPoints)
        return false;
    fPoints.removeFirst();
    return true;
}

void TAnalogSeries::Clear()
{
    fPoints.clear();
    fMaximum = fDesignedMaximum;
}

void TAnalogSeries::FitMaximum()
{
    double largest = 0;
    for (const QPointF& p : fPoints)
        largest = std::max(largest, p.y());
    fMaximum = largest > 0 ? 1.1 * largest : fDesignedMaximum;
}

} // namespace zel
