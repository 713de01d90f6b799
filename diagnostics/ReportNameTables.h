#pragma once
// What the three report decoders share: the name tables of the history state word, the device
// state mask and the trouble mask, the text of a record that could not be decoded, and the
// message text of an upload record.
//
// Each table lists its names from the most significant bit of its field downwards: entry n
// names bit (width - 1 - n). The name functions take the bit number.

#include <QByteArrayView>
#include <QString>

#include <array>

namespace zel {

struct TReportNameTables {
    std::array<QString, 16> HistoryStateNames;   // bits of the 16-bit history state word
    std::array<QString, 32> DeviceStateNames;    // bits of the 32-bit device state mask
    std::array<QString, 32> TroubleNames;        // bits of the 32-bit history trouble mask
    QString Active;                              // history Status of an event that became active
    QString Restore;                             // history Status of an event that was restored
    QString SensorBypass;                        // "General Fault" of a device of model 2
    QString COEOL;                               // "General Fault" of a CO device (models 80, 82 to 84)
    QString ErrorRetrievingRecord;               // the Message of a record that failed

    QString HistoryStateName(int bit) const { return HistoryStateNames[size_t(15 - bit)]; }
    QString DeviceStateName(int bit) const { return DeviceStateNames[size_t(31 - bit)]; }
    QString TroubleName(int bit) const { return TroubleNames[size_t(31 - bit)]; }
};

// The texts in English (the string table's keys).
const TReportNameTables& EnglishReportNames();

// The length of an upload record's message text.
constexpr int kMessageTextLength = 41;

// The message text of an upload record: one character per byte of the first 41 bytes (fewer
// when fewer are given), none dropped or trimmed. Bytes 0xA0 to 0xFF are the ISO-8859-1
// characters of those codes (0xE9 is "é"); bytes 0x00 to 0x1F, which XML text cannot hold or
// would not keep, and the control codes 0x7F to 0x9F become blanks, so the text keeps its 41
// characters.
QString MessageFromBytes(QByteArrayView bytes);

} // namespace zel
