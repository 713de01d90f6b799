/*
 * Names request codes for display and turns a password text into the bytes sent at log-on. The
 * functions keep no state and report no errors: an unlisted code still gets a name, and an
 * unusable password character still gets a value.
 */
#include "comm/adx/ADXCommands.h"

namespace zel::adx {

// Takes a raw byte, not the enum, so a value outside the list can be passed too. The result points
// to a string literal: it stays valid and must not be freed.
const char* CommandDisplayName(quint8 code)
{
    switch (code) {
    case cmdStatusRequest: return "Status Request";
    case cmdEventHistory: return "Event History Report";
    case cmdConfigurationDownload: return "Configuration Download";
    case cmdConfigurationUpload: return "Configuration Upload";
    case cmdTerminateCommunications: return "Terminate Communications";
    case cmdInitiateSession: return "Initiate Session";
    case cmdWalkTestReport: return "Walk Test Report";
    case cmdDeviceStatusReport: return "Device Status Report";
    case cmdDeviceSensitivityReport: return "Device Sensitivity/Maintenance Report";
    case cmdAnalogSystemStatus: return "Analog System Status Report";
    case cmdFirmwareHeaderDownload: return "Firmware Header Download";
    case cmdFirmwareDownload: return "Firmware Download";
    case cmdFirmwareDownloadComplete: return "Firmware Download Complete";
    case cmdDeviceActualConfiguration: return "Device Actual Configuration";
    case cmdLoopProgressReport: return "Loop Progress Report";
    case cmdMappingErrorsReport: return "Mapping Errors Report";
    case cmdMessageCountersReport: return "Message Counters Report";
    case cmdValidDeviceList: return "Valid Device List Report";
    case cmdStartCLI: return "Start CLI";
    case cmdLoopDeviceStatus: return "Loop Device Status Report";
    case cmdInternalPointRange: return "Internal Point Range";
    case cmdGetPanelDBVersion: return "Get Panel DB Version";
    case cmdDeviceDiagnostics: return "Device Diagnostics Report";
    default: return "Unknown Command";
    }
}

namespace {
// The result stays within 0 to 15, so PackPasswordDigits can join two of them in one byte without
// overlap.
quint8 HexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return quint8(u - '0');
    if (u >= 'a' && u <= 'f')
        return quint8(u - 'a' + 10);
    if (u >= 'A' && u <= 'F')
        return quint8(u - 'A' + 10);
    return 0;
}
} // namespace

QByteArray PackPasswordDigits(const QString& password)
{
    QString digits = password;
    if (digits.size() < 8)
        digits += QString(8 - digits.size(), QLatin1Char('0'));
    QByteArray packed;
    // Testing i + 1 keeps the second index inside the text, so 9 characters give 4 bytes. "1234",
    // padded to "12340000", becomes 0x21, 0x43, 0x00, 0x00.
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2)
        packed.append(char(HexDigitValue(digits[i]) | (HexDigitValue(digits[i + 1]) << 4)));
    return packed;
}

} // namespace zel::adx
