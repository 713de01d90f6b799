/*
 * Turns the raw status block into a TStatusBlock: plain fields are copied first, then the record
 * bytes, from which the flags are derived. The caller's databaseVersion picks the layout; the
 * version found in the block is only reported. Block bytes are read through ByteAt, which supplies
 * the zeros for a short block.
 */
#include "diagnostics/StatusBlock.h"

namespace zel {
namespace {

constexpr int kRecordOffset = 32;
constexpr int kShortLedOffset = 47;
constexpr int kLongLedOffset = 60;

quint8 ByteAt(const QByteArray& block, int offset)
{
    return offset < block.size() && offset < kStatusBlockSize ? quint8(block.at(offset)) : 0;
}

quint16 WordAt(const QByteArray& block, int offset)
{
    return quint16((ByteAt(block, offset) << 8) | ByteAt(block, offset + 1));
}

} // namespace

bool TLoopStatusRecord::IsIDSet(int id) const
{
    if (id < 1 || id > 8 * kSize)
        return false;
    const int byteIndex = (id - 1) / 8;
    // IDs count from the high bit down: ID 9 gives byte 1, bit 7 and ID 16 gives byte 1, bit 0.
    const int bit = 8 * byteIndex + 8 - id;
    return (Bytes[std::size_t(byteIndex)] >> bit) & 1u;
}

QString TStatusBlock::FirmwareText() const
{
    return QStringLiteral("%1.%2.%3").arg(Firmware[0]).arg(Firmware[1]).arg(Firmware[2]);
}

quint8 BlockDatabaseVersion(quint8 b0, quint8 b1, quint8 b2, quint8 b3)
{
    // No padding is added: 0, 0, 1, 8 give "0018" and so 18, while 1, 2, 3, 4 give 1234, cut to
    // 210.
    const QString joined = QString::number(b0) + QString::number(b1) + QString::number(b2) + QString::number(b3);
    bool ok = false;
    const int number = joined.toInt(&ok);
    return quint8(ok ? number : 1);
}

TStatusBlock DecodeStatusBlock(const QByteArray& block, int databaseVersion)
{
    TStatusBlock status;
    status.PanelClass = ByteAt(block, 0);
    for (int i = 0; i < 3; ++i)
        status.Firmware[std::size_t(i)] = ByteAt(block, 1 + i);
    status.DatabaseVersion = BlockDatabaseVersion(ByteAt(block, 4), ByteAt(block, 5), ByteAt(block, 6), ByteAt(block, 7));
    status.Brand = ByteAt(block, 29);

    auto& record = status.Record.Bytes;
    // Below version 18, bytes 8 to 20 keep their zeros, so IDs 65 to 168 read as not set.
    const int used = TLoopStatusRecord::UsedBytes(databaseVersion);
    for (int i = 0; i < used; ++i)
        record[std::size_t(i)] = ByteAt(block, kRecordOffset + i);

    if (databaseVersion >= kLongStatusDatabaseVersion) {
        // Where a short block lacks this byte, the inversion turns its zero into IDs 33 to 36 set.
        record[4] ^= 0xF0;
        // IDs 29 to 32, 69 to 72 and 81 to 84.
        status.MappingInProgress = (record[3] & 0x0F) || (record[8] & 0x0F) || (record[10] & 0xF0);
        status.Loop2Available = record[15] & 0x40;
        status.Loop3Available = bool(record[15] & 0x20);
        status.Loop4Available = bool(record[15] & 0x10);
        status.LedWord = WordAt(block, kLongLedOffset);
    } else {
        record[1] ^= 0x60;
        // IDs 8, 9, 32, 33, 40 and 41: mapping, suspended mapping and device new starts.
        status.MappingInProgress = (record[0] & 0x01) || (record[1] & 0x80) || (record[3] & 0x01)
                                   || (record[4] & 0x81) || (record[5] & 0x80);
        status.Loop2Available = record[7] & 0x08;
        status.LedWord = WordAt(block, kShortLedOffset);
    }
    return status;
}

} // namespace zel
