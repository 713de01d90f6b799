#pragma once
// TAnalogChart: one chart of the diagnostics window's Analog Status page (AC voltage, battery
// voltage or charge current). It keeps every sample in its TAnalogSeries and gives its line
// series only what the plot can show: the samples of the visible range thinned to the plot's
// pixel columns (ReduceLineToColumns), refilled in one replace when the range, the plot's width
// or the samples in view change. The time axis marks a few samples with their "hh:mm:ss" time.
// A dragged rectangle zooms; a double click shows all samples again.

#include "diagnostics/AnalogSeries.h"

#include <QChartView>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace zel {

class TAnalogChart : public QChartView {
public:
    TAnalogChart(const QString& valueTitle, double designedMaximum, QWidget* parent = nullptr);

    const TAnalogSeries& Data() const { return fData; }
    QLineSeries* Line() const { return fLine; }
    QCategoryAxis* TimeAxis() const { return fTime; }
    QValueAxis* ValueAxis() const { return fValue; }
    bool Zoomed() const { return fZoomed; }

    // Adds a sample to the kept ones only; ShowSamples draws them.
    void AddSample(double x, double y, const QString& time);
    // After samples were added: the left axis fitted to them (fitMaximum), and unless zoomed
    // the time axis over all samples; the line drawn again where the change can be seen.
    void ShowSamples(bool fitMaximum);
    // Drops every sample and the zoom.
    void Clear();
    // Undoes the zoom: all samples, the left axis from 0 to its fitted maximum.
    void ResetZoom();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The axes over all samples; Redraw must follow (the line is emptied).
    void SetRanges();
    void Redraw();
    void Relabel();
    int Columns() const;

    TAnalogSeries fData;
    QLineSeries* fLine = nullptr;
    QCategoryAxis* fTime = nullptr;
    QValueAxis* fValue = nullptr;
    bool fZoomed = false;
    bool fSettingRange = false;
    // What the line holds now: drawn for these columns, from X to X (empty: nothing drawn).
    int fDrawnColumns = 0;
    double fDrawnFirst = 0;
    double fDrawnLast = -1;
    // A sample added or dropped since the last drawing touches what the line holds.
    bool fChangeSeen = false;
    bool fRedrawing = false;
    QList<TTimeTick> fTicks;
};

} // namespace zel
