#pragma once
// A loop device into its configured-device record and back. The record is the shared
// TConfiguredDevice; the device's owner panel gives the database version, the loop settings and
// the user keys, the channel's device catalog the codes of model and device type.

#include <QByteArray>

namespace zel {

class TConfiguredDevice;
class TPropDetector;
class TPropDevice;
class TADXPanel;

// Builds the device's record in the shared record object, queues the copy
// "Downloaded/Device_<loop>_<address>.bin" and returns the record's bytes (empty for a database
// version without records). EConvertError for a serial number that is not digits.
QByteArray SaveExpectedToStream(TPropDevice* device);
// Takes the device's settings from the record held by the record object (already filled by
// ReadStream). Queues the copy "Uploaded/Device_<loop>_<address>.bin" first. panelVersion: the
// Database_Version of the device's panel when the caller knows it (a reader of many records),
// else -1 and it is read from the panel.
void LoadExpectedFromRecord(TPropDevice* device, TConfiguredDevice& data, int panelVersion = -1);

// ---- Shared by the readers of configured and actual device records ----
// The panel's Database_Version as a number (0 without panel).
int PanelVersion(TADXPanel* panel);
TADXPanel* OwnerPanel(TPropDevice* device);
bool IsRemoteZoneInterface(int model);
// Mapped, Verified, Node_Type, Balanced, RevWire, NotStable and Eol_Anchor from the bits.
void ApplyMappingInfo(TPropDevice* device, quint8 mapping);
// Message_Line_1 and Message_Line_2 from the label up to its zero byte (at most 40 characters).
void ApplyLabel(TPropDevice* device, const QString& label);
struct TDetectorBytes {
    quint8 alarmVfy0, alarmVfy1, altSens0, altSens1, localCorrs, followCO;
};
// Verification, sensitivities, pre-alarms and the base's follow settings of a detector whose
// Base is already set.
void ApplyDetectorSettings(TPropDetector* d, const TDetectorBytes& bytes, int version);

} // namespace zel
