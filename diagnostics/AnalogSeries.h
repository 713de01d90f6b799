#pragma once
// The points of one chart of the diagnostics window's Analog Status page, without widgets: at
// most 14400 points (one more drops the first), X the running sample number, Y the reading in
// the chart's unit; the left axis runs from 0 to its designed maximum until a sample with a
// value above 0 sets it to 1.1 times the largest value.

#include "schemas/AnalogStatusDocument.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace zel {

// The three readings of one analog status item in the charts' units and its time label.
struct TAnalogSample {
    double AC = 0;       // volts
    double Battery = 0;  // volts
    double Charge = 0;   // milliamperes
    QString Time;        // "hh:mm:ss" local time
};
TAnalogSample AnalogSampleOf(const TXMLAnalogStatusItemType& item);

class TAnalogSeries {
public:
    static constexpr int kMaxPoints = 14400;

    explicit TAnalogSeries(double designedMaximum) : fDesignedMaximum(designedMaximum), fMaximum(designedMaximum) {}

    // Adds a point; true when the first point was dropped to make room.
    bool Add(double x, double y);
    void Clear();
    // Sets the axis maximum from the points: 1.1 times the largest value, or the designed
    // maximum while the largest is 0 (an empty axis would have no range).
    void FitMaximum();

    const QList<QPointF>& Points() const { return fPoints; }
    double Maximum() const { return fMaximum; }
    double DesignedMaximum() const { return fDesignedMaximum; }

private:
    QList<QPointF> fPoints;
    double fDesignedMaximum;
    double fMaximum;
};

} // namespace zel
