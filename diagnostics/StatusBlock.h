#pragma once
// The 65-byte status block an addressable panel answers to the status request, and the loop
// status record it carries. Numbers are big-endian. The layout changed with panel database
// version 18 (the version of the configured panel decides which one is read):
//
//   offset size  below 18                   18 and above
//   0      1     panel class code           panel class code
//   1      3     firmware version           firmware version
//   4      4     database version           database version
//   29     1     brand code                 brand code
//   32     8     record bytes 0 to 7        record bytes 0 to 7
//   40     13    LED word at 47             record bytes 8 to 20 (40 to 52)
//   60     2     -                          LED word
//
// A block shorter than 65 bytes reads as zeros beyond its end; bytes after 65 are not read.
// Decoding inverts the "Mapping Enabled" bits of the record (the panel reports them the other
// way round): bits 6 and 5 of byte 1 below 18, bits 7 to 4 of byte 4 from 18.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace zel {

inline constexpr int kStatusBlockSize = 65;
// The first panel database version with the 21-byte record.
inline constexpr int kLongStatusDatabaseVersion = 18;

// The loop status record: bytes 0 to 20. Bit b of byte i has the ID 8 * i + 8 - b (bit 7 of
// byte 0 is ID 1, bit 0 of byte 0 is ID 8).
struct TLoopStatusRecord {
    static constexpr int kSize = 21;
    // The bytes used below database version 18.
    static constexpr int kShortSize = 8;
    std::array<quint8, kSize> Bytes{};

    bool operator==(const TLoopStatusRecord&) const = default;
    // The bytes a panel of that database version uses: 21 from 18 on, 8 below.
    static int UsedBytes(int databaseVersion)
    {
        return databaseVersion >= kLongStatusDatabaseVersion ? kSize : kShortSize;
    }
    // ID of a bit (1 to 168) and the bit of an ID.
    static int BitID(int byteIndex, int bit) { return 8 * byteIndex + 8 - bit; }
    bool IsIDSet(int id) const;
};

struct TStatusBlock {
    quint8 PanelClass = 0;
    std::array<quint8, 3> Firmware{};
    quint8 DatabaseVersion = 0;
    quint8 Brand = 0;
    TLoopStatusRecord Record;   // with the "Mapping Enabled" bits already inverted
    quint16 LedWord = 0;
    bool MappingInProgress = false;
    bool Loop2Available = false;
    // Only blocks of database version 18 and above say whether loops 3 and 4 are there.
    std::optional<bool> Loop3Available;
    std::optional<bool> Loop4Available;

    // "2.1.15" for the bytes 2, 1 and 15.
    QString FirmwareText() const;
};

// The panel database version carried in four bytes: their decimal texts joined in order and
// read as a number (1 when that is no 32-bit number), of which the low 8 bits count.
quint8 BlockDatabaseVersion(quint8 b0, quint8 b1, quint8 b2, quint8 b3);

// Decodes a status block read for a panel of the given database version.
TStatusBlock DecodeStatusBlock(const QByteArray& block, int databaseVersion);

} // namespace zel
