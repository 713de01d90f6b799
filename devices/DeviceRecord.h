#pragma once
// A loop device into its configured-device record and back. The record is the shared
// TConfiguredDevice; the device's owner panel gives the database version, the loop settings and
// the user keys, the channel's device catalog the codes of model and device type.

#include <QByteArray>

namespace zel {

class TConfiguredDevice;
class TPropDevice;

// Builds the device's record in the shared record object, writes the copy
// "Downloaded/Device_<loop>_<address>.bin" and returns the record's bytes (empty for a database
// version without records). EConvertError for a serial number that is not digits;
// EExchangeCopyError when the copy cannot be written.
QByteArray SaveExpectedToStream(TPropDevice* device);
// Takes the device's settings from the record held by the record object (already filled by
// ReadStream). Writes the copy "Uploaded/Device_<loop>_<address>.bin" first; EExchangeCopyError,
// with the device unchanged, when that fails.
void LoadExpectedFromRecord(TPropDevice* device, TConfiguredDevice& data);

} // namespace zel
