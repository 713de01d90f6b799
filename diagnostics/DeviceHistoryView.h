#pragma once
// The Device History page of the diagnostics window, widget-free: the devices of the history
// document on the selected loops, and for one device its details, its samples by state bit
// (newest first) and the points of its three charts (oldest first).

#include "diagnostics/DeviceFaults.h"

#include <QPointF>

namespace zel {

struct THistoryDeviceRow {
    QString Device, Model, Loop, Serial, M1, M2;
    int Index = -1; // position of the element in the document
};

// The elements whose Loop (as a number; -1 when not a number) is selected (index 0 is loop 1),
// in document order.
QList<THistoryDeviceRow> ListHistoryDevices(const IXMLDeviceStatusHistoryType& history,
                                            const std::array<bool, 4>& loopsSelected);

struct THistorySampleRow {
    TStateBitText Bit;
    QString DateTime;
    QString TroubleBits; // the sample's TB, not shown
};

struct TDeviceHistoryDetails {
    bool Ok = false; // false: "Could not find any data"
    QString Device, Model, Loop, Serial, Sensitivity, M1, M2, ProductionDate;
    QString Dirty, Quality, CODays, LastUpdate, Comments;
    bool IsSensor = false;
    bool IsCO = false;
    QList<THistorySampleRow> Rows;
    QList<QPointF> DirtyPoints, QualityPoints, CoLifePoints; // X: day count
};

// Everything the page shows of one element; Ok false when it has no sample or a sample value is
// no number.
TDeviceHistoryDetails DeviceHistoryDetails(const IXMLDeviceStatusType& element);

// Sets the element's comment and saves the history to the file.
void UpdateDeviceHistoryComment(IXMLDeviceStatusHistoryType& history, int index, const QString& comments,
                                const QString& historyFile);
// Empties the history of every element and saves it to the file.
void ClearDeviceHistory(IXMLDeviceStatusHistoryType& history, const QString& historyFile);

} // namespace zel
