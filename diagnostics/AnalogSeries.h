#pragma once
// The points of one chart of the diagnostics window's Analog Status page, without widgets: at
// most 14400 points (one more drops the first), X the running sample number, Y the reading in
// the chart's unit, each with its "hh:mm:ss" time label; the left axis runs from 0 to its
// designed maximum until a sample with a value above 0 sets it to 1.1 times the largest value.

#include "schemas/AnalogStatusDocument.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace zel {

// The three readings of one analog status item in the charts' units and its time label.
struct TAnalogSample {
    double AC = 0;       // volts
    double Battery = 0;  // volts
    double Charge = 0;   // milliamperes
    QString Time;        // "hh:mm:ss" local time
};
TAnalogSample AnalogSampleOf(const TXMLAnalogStatusItemType& item);

// A labelled mark of the time axis: at the X of a sample, showing that sample's time.
struct TTimeTick {
    double X = 0;
    QString Label;
    bool operator==(const TTimeTick&) const = default;
};

class TAnalogSeries {
public:
    static constexpr int kMaxPoints = 14400;

    explicit TAnalogSeries(double designedMaximum) : fDesignedMaximum(designedMaximum), fMaximum(designedMaximum) {}

    // Adds a point (X above every X held) with its time label; true when the first point was
    // dropped to make room.
    bool Add(double x, double y, const QString& time = {});
    void Clear();
    // Sets the axis maximum from the points: 1.1 times the largest value, or the designed
    // maximum while the largest is 0 (an empty axis would have no range).
    void FitMaximum();

    // At most count marks for the time axis over [xMin, xMax]: at the multiples of a round step
    // (1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a power of ten, the smallest that gives no more
    // than count marks), each on the sample at (or nearest to) that X inside the range and
    // labelled with its time; a sample is marked once. As the range moves on by a sample the
    // marks stay on their samples, so the axis changes its marks only now and then.
    QList<TTimeTick> TimeTicks(double xMin, double xMax, int count) const;

    const QList<QPointF>& Points() const { return fPoints; }
    const QStringList& Times() const { return fTimes; }
    double Maximum() const { return fMaximum; }
    double DesignedMaximum() const { return fDesignedMaximum; }

private:
    QList<QPointF> fPoints;
    QStringList fTimes;
    double fDesignedMaximum;
    double fMaximum;
};

} // namespace zel
