#pragma once
// The request codes of the addressable panel protocol, their display names (the header of a
// sent packet in the trace) and the packing of the log-on password.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace zel::adx {

enum TCommandCode : quint8 {
    cmdStatusRequest = 0x81,
    cmdEventHistory = 0x82,
    cmdConfigurationDownload = 0x83,
    cmdConfigurationUpload = 0x84,
    cmdTerminateCommunications = 0x85,
    cmdInitiateSession = 0x86,
    cmdWalkTestReport = 0x90,
    cmdDeviceStatusReport = 0x91,
    cmdDeviceSensitivityReport = 0x92,
    cmdAnalogSystemStatus = 0x93,
    cmdFirmwareHeaderDownload = 0x94,
    cmdFirmwareDownload = 0x95,
    cmdFirmwareDownloadComplete = 0x96,
    cmdDeviceActualConfiguration = 0x97,
    cmdLoopProgressReport = 0x98,
    cmdMappingErrorsReport = 0x9A,
    cmdMessageCountersReport = 0x9B,
    cmdValidDeviceList = 0x9C,
    cmdStartCLI = 0x9D,
    cmdLoopDeviceStatus = 0x9E,
    cmdInternalPointRange = 0x9F,
    cmdGetPanelDBVersion = 0xA0,
    cmdDeviceDiagnostics = 0xA1,
};

// Destination of 0x83 and 0x84 that carries the panel configuration block.
constexpr quint8 DestPanelBlock = 0;

// English display name of a command code; "Unknown Command" for any other code.
const char* CommandDisplayName(quint8 code);

// The password as the log-on request carries it: padded on the right with "0" to 8 characters
// (a longer text is kept whole), then two characters to a byte, the first in the low nibble;
// a character counts as its hexadecimal digit value, anything else as 0; an odd last
// character is dropped.
QByteArray PackPasswordDigits(const QString& password);

} // namespace zel::adx
