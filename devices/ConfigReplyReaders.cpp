/*
 * Takes fields at fixed offsets out of raw panel replies. The device list and actual-device
 * readers first pad a short reply with zeros, so their offsets stay within the buffer; the range
 * and configured-device readers refuse one with nullopt instead.
 */
#include "devices/ConfigReplyReaders.h"

#include "devices/ActualDeviceRecord.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DevicesLog.h"

namespace zel::ConfigReplies {

namespace {

// Up to size bytes of data, the rest zero.
QByteArray ZeroFilled(QByteArrayView data, int size)
{
    QByteArray bytes(size, '\0');
    const qsizetype n = qMin<qsizetype>(data.size(), size);
    if (n > 0)
        bytes.replace(0, n, data.first(n).toByteArray());
    return bytes;
}

quint16 BigEndianWord(const QByteArray& bytes, int at)
{
    // The quint8 casts keep a byte of 0x80 or more from being sign-extended into the other half
    // where char is signed. Bytes 0x01 0x9F give 415.
    return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

// Decimal device indexes whose bit is set, most significant bit of the first byte = index 0.
QStringList IndexesOf(const QByteArray& bitmap)
{
    QStringList indexes;
    for (int byte = 0; byte < bitmap.size(); ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (quint8(bitmap[byte]) & (0x80 >> bit))
                indexes << QString::number(byte * 8 + bit);
    return indexes;
}

} // namespace

TValidDeviceLists ReadValidDeviceList(QByteArrayView reply, int databaseVersion)
{
    QByteArray buffer(ValidDeviceListSize, '\0');
    if (databaseVersion <= 17) {
        // Four parts at offsets 0, 1, 42 and 43, so both layouts are walked alike.
        const QByteArray old = ZeroFilled(reply, ValidDeviceListSizeOld);
        // The old reply is two halves of 33 bytes, a lead byte and 32 bitmap bytes each. The
        // bitmaps land at 1 and 43, and their last 9 bytes stay zero, so an old panel yields no
        // index above 255.
        buffer[0] = old[0];
        buffer.replace(1, 32, old.mid(1, 32));
        buffer[42] = old[33];
        buffer.replace(43, 32, old.mid(34, 32));
    } else {
        buffer = ZeroFilled(reply, ValidDeviceListSize);
    }
    const QByteArray configured = buffer.mid(1, DeviceBitmapBytes);
    const QByteArray actual = buffer.mid(43, DeviceBitmapBytes);
    QByteArray either(DeviceBitmapBytes, '\0');
    for (int i = 0; i < DeviceBitmapBytes; ++i)
        either[i] = char(configured[i] | actual[i]);
    return {IndexesOf(configured), IndexesOf(actual), IndexesOf(either)};
}

std::optional<TInternalPointRangeRecord> ReadInternalPointRange(QByteArrayView reply, int category, int databaseVersion)
{
    if (reply.size() < RangeReplySize)
        return std::nullopt;
    const QByteArray bytes = reply.first(RangeReplySize).toByteArray();
    TInternalPointRangeRecord range;
    range.First = BigEndianWord(bytes, 1);
    const quint8 lastHigh = quint8(bytes[3]);
    quint8 lastLow = quint8(bytes[4]);
    if (category == 5 && databaseVersion > 14)
        lastLow = quint8(lastLow + 1);
    range.Last = quint16((lastHigh << 8) | lastLow);
    return range;
}

TActualDeviceReply ReadActualDevice(QByteArrayView reply)
{
    const QByteArray bytes = ZeroFilled(reply, ActualDeviceReplySize);
    TActualDeviceReply device;
    // Offsets count from the start of the reply, header included: the address at 7 is at 4 within
    // Record.
    device.Address = BigEndianWord(bytes, 7);
    device.Model = TDeviceModel(quint8(bytes[15]));
    device.ModelAddress = BigEndianWord(bytes, 45);
    device.Record = bytes.mid(ActualDeviceHeaderSize, ActualDeviceRecordSize);
    return device;
}

std::optional<TConfiguredDeviceReply> ReadConfiguredDevice(QByteArrayView reply, TConfiguredDevice& record)
{
    record.SetUseCorrelationConfigData(false);
    record.Reset();
    const int size = record.Size();
    // A size of zero or less is refused as well, so ReadStream runs only with a full record to
    // read.
    if (size <= 0 || reply.size() < size) {
        qCWarning(lcDevices) << "Configured-device reply of" << reply.size() << "bytes; the record of version"
                             << record.PanelDatabaseVersion() << "needs" << size;
        return std::nullopt;
    }
    record.ReadStream(reply);
    // Only the low byte of the model word counts: 0x022B gives model 43.
    return TConfiguredDeviceReply{record.Word(TConfiguredDevice::oDeviceAddr),
                                  TDeviceModel(quint8(record.Word(TConfiguredDevice::oModelType) & 0xFF))};
}

} // namespace zel::ConfigReplies
