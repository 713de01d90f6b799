#pragma once
// The panel's built-in points (system events, NAC zones, printer, annunciators, zones and
// correlation groups) travel as configured-device records of loop 0. This class fills the shared
// record from the panel's configuration objects and applies a received record back to them.

#include <QByteArray>
#include <QByteArrayView>

namespace zel {

class TADXPanel;
class TConfiguredDevice;

// The correlation group at list index idx into the shared record (which the caller has reset)
// and back.
TConfiguredDevice& SaveCorrelationToRecord(TADXPanel& panel, int idx);
void LoadCorrelationFromRecord(TADXPanel& panel, TConfiguredDevice& record, int idx);

class TInternalPointRecords {
public:
    explicit TInternalPointRecords(TADXPanel& panel) : fPanel(panel) {}

    // The record of one point (empty for a database version without records); the copy
    // "Downloaded/Device_<category>_<address>_<index>.bin" is written after it is built.
    // EConvertError for a Database_Version that is not a number or a Byte_Pool that is not
    // hexadecimal, before anything is built.
    QByteArray SaveLoop0Device(int category, int address, int index, bool isFirstDevice);
    // Checks the length, writes the copy "Uploaded/Device_<category>_<address>_<index>.bin",
    // then applies the record. std::runtime_error for a record shorter than the version's size.
    void LoadLoop0Device(int category, int address, int index, QByteArrayView data);

private:
    TADXPanel& fPanel;
};

} // namespace zel
