#pragma once
// The Device Faults list of the diagnostics window, widget-free: one row per active state bit
// of every device of the selected loops (one "Normal" row for a device without bits), the
// Total/Faults/Warnings summary, and the history sample each rebuild records per device.

#include "core/Enumerations.h"
#include "diagnostics/DeviceStatusHistory.h"
#include "diagnostics/StatusType.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace zel {

class TADXPanel;
class TPanelBase;
class TPropDevice;

// Status and condition of one state bit (none: "Normal", "No Faults"), looked up in the device
// state bits lookup; a bit missing there is "Normal", "Trouble description not found". TypeName
// is the lookup's untranslated name, which chooses the image.
struct TStateBitText {
    QString TypeName;
    QString Status;
    QString Condition;
    int Image = 5;
};
TStateBitText StateBitText(std::optional<int> bit);

// The four CO detector models: by model, and by the display text of the model (as the
// catalog of the run names it).
bool IsCODevice(TDeviceModel model);
bool IsCODeviceModel(const QString& modelText);
// Display text of the device's model, as the property inspector shows it.
QString DeviceModelText(TPropDevice& device);

struct TDeviceFaultRow {
    TStateBitText Bit;
    QString Model, Address, Serial, Message1, Message2, Loop, Quality, RetriesCurrent, Retries24, Dirty, CODays,
        ProductionDate;
    // Null once the device is gone (the next diagnostics read deletes the panel's devices).
    QPointer<TPropDevice> Device;
    // The column values in the order of the list's columns (Status first).
    QStringList Cells() const;
};

// The list's column captions, translated.
QStringList DeviceFaultColumns();

struct TDeviceFaults {
    bool Rebuilt = false; // false: no addressable panel, the list stays as it was
    QList<TDeviceFaultRow> Rows;
    int Total = 0, Faults = 0, Warnings = 0;
    QString LastUpdate;
    QString Summary() const { return QStringLiteral("%1/%2/%3").arg(Total).arg(Faults).arg(Warnings); }
};

// The element of a device in the history: by serial number (the first element in document
// order); a device without serial number ("0000000000" or empty) by loop and address among the
// elements without serial number. A null element when there is none.
IXMLDeviceStatusType FindDeviceHistory(const IXMLDeviceStatusHistoryType& history, TPropDevice& device, int loop);
bool HasNoSerialNumber(const QString& serial);

// Creates or updates the device's element and appends one sample with the date-time text.
IXMLDeviceStatusType RecordDeviceHistory(IXMLDeviceStatusHistoryType& history, TPropDevice& device, int loop,
                                         const QString& dateTimeText);
// As above with the device's element already found (null: a new element is appended).
IXMLDeviceStatusType RecordDeviceHistory(IXMLDeviceStatusHistoryType& history, IXMLDeviceStatusType element,
                                         TPropDevice& device, int loop, const QString& dateTimeText);

// Rebuilds the list over the selected loops (index 0 is loop 1), records every listed device in
// the history with the date-time text and saves the history to historyFile (not saved when the
// name is empty). A panel that is not addressable gives Rebuilt false and 0/0/0. progress, when
// given, hears (0, count) as each selected loop starts and (done, count) after each of its devices.
TDeviceFaults BuildDeviceFaults(TPanelBase* panel, const std::array<bool, 4>& loopsSelected,
                                IXMLDeviceStatusHistoryType history, const QString& dateTimeText,
                                const QString& historyFile,
                                const std::function<void(int done, int count)>& progress = {});

// The info tip of a row, lines separated by a carriage return.
QString DeviceFaultInfoTip(const TDeviceFaultRow& row);

// The internal trouble bits of a sample or device: one (name, description) per set bit from the
// sensor or module lookup ("Lookup not found" for a missing bit); none set gives
// "No Internal device troubles found" with "-".
struct TTroubleBitRow {
    QString Name;
    QString Description;
    int Image = 4;
};
QList<TTroubleBitRow> InternalTroubleRows(quint32 bits, bool isSensor);

} // namespace zel
