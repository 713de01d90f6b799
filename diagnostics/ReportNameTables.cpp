/*
 * Supplies the English name tables and the message text that the report decoders write. The tables
 * are plain literals in bit order, highest bit first, converted to QString once and then shared by
 * reference. Position is the only link between a name and its bit, so inserting or removing an
 * entry renames the bits after it.
 */
#include "diagnostics/ReportNameTables.h"

#include "core/PanelText.h"

namespace zel {

namespace {

// N comes from the literal array, so a table whose size differs from its field in
// TReportNameTables does not compile.
template <size_t N> std::array<QString, N> Texts(const char* const (&texts)[N])
{
    std::array<QString, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = QString::fromLatin1(texts[i]);
    return out;
}

TReportNameTables MakeEnglishNames()
{
    static constexpr const char* kHistoryStates[16] = {
        "Active", "Trouble", "Disable", "Test", "Alarm", "Alarm Verify", "Heat", "Pre Alarm",
        "Supervisory", "Monitor", "Maintenance Alert", "N/A", "N/A", "N/A", "N/A", "N/A",
    };
    // Entry 4, "Alarm", belongs to bit 27, as 31 - 4 = 27. The "N/A" fillers hold the places of
    // bits 3 to 0.
    static constexpr const char* kDeviceStates[32] = {
        "Active", "Trouble", "Disable", "Test", "Alarm", "Alarm Verify", "Heat", "Positive Alarm",
        "Pre Alarm", "Supervisory", "Monitor", "Force Disable", "Maintenance Alert", "Energized",
        "Acknowledge", "State Latched until Reset", "Common Control", "Output Active", "LatchedOut",
        "Device ACFail", "Active3", "Is Active3 ", "SecElem Disable", "Primary Zone Disabled",
        "Secondary Zone Disabled", "Primary Test", "Secondary Test", "Gas Accel Mode", "N/A", "N/A",
        "N/A", "N/A",
    };
    // Entry 15, "General Fault", must stay there: the history decoder tests for bit 16, and 31 -
    // 16 = 15.
    static constexpr const char* kTroubles[32] = {
        "Duplicate Address", "Unprogrammed Device", "Device Type Mismatch", "Dirty Detector", "Open",
        "Short", "Communication Fault", "Ground Fault", "Internal Fault", "Invalid Address",
        "Riser Fault", "Dirty Alert", "RAM Stack Fault", "Overcurrent", "ClassA Fault",
        "General Fault", "Configuration Fault", "Database Supervision Fault", "Code Supervision Fault",
        "Line Fault", "Device Address Zero", "Base Type Mismatch", "Map Fault", "Compatibility Fault",
        "Mapping In Progress", "Line Quality", "Line Initialization", "Unconfigured Alarm",
        "Unconfigured Trouble", "Map Mismatch", "Device Limit Exceeded", "Internal Software Fault",
    };
    TReportNameTables names;
    names.HistoryStateNames = Texts(kHistoryStates);
    names.DeviceStateNames = Texts(kDeviceStates);
    names.TroubleNames = Texts(kTroubles);
    names.Active = QStringLiteral("Active");
    names.Restore = QStringLiteral("Restore");
    names.SensorBypass = QStringLiteral("Sensor Bypass");
    names.COEOL = QStringLiteral("CO EOL");
    names.ErrorRetrievingRecord = QStringLiteral("Error Retrieving Record");
    return names;
}

} // namespace

const TReportNameTables& EnglishReportNames()
{
    static const TReportNameTables names = MakeEnglishNames();
    return names;
}

QString MessageFromBytes(QByteArrayView bytes)
{
    const qsizetype length = qMin<qsizetype>(bytes.size(), kMessageTextLength);
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i) {
        // Without the unsigned cast, 0xE9 could turn negative and fall under the 0x20 test.
        const uchar code = uchar(bytes[i]);
        // The test below 0x20 blanks tabs and line breaks whatever the helper says of them.
        // Writing a blank instead of skipping fills each position of the uninitialized string.
        text[i] = code < 0x20 || !IsStorableTextCharacter(code) ? QLatin1Char(' ') : QChar(char16_t(code));
    }
    return text;
}

} // namespace zel
