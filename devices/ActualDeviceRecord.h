#pragma once
// The 123-byte record in which an addressable panel reports a device it found on a loop, and the
// acceptance of such a found device as the configured one.

#include <QByteArrayView>

namespace zel {

class TPropDevice;

constexpr int ActualDeviceRecordSize = 123;

// Takes the found device's settings from the record; the device belongs to a panel object and
// carries its Model, ModelID and PanelModelID. Throws std::runtime_error, before anything
// changes, for a record shorter than 123 bytes; queues the copy
// "Uploaded/ActualDevice_<loop>_<address>.bin".
void LoadActualFromRecord(TPropDevice* device, QByteArrayView data);
// The configured device takes what the panel reported of the found device. std::bad_cast,
// changing nothing, when one is a detector and the other a module; nothing for a null expected.
void AcceptActual(TPropDevice* actual, TPropDevice* expected);

} // namespace zel
