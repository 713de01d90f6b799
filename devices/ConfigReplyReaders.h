#pragma once
// Readers of the panel's replies that the configuration write and read and the diagnostics and
// mapping reads take apart: the valid device list of a loop, the range of one internal point
// category, one configured-device record and one actual-device record. They read bytes only
// (no link, no panel object) and check the length of what they are given first.

#include "core/Enumerations.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <optional>

namespace zel {

class TConfiguredDevice;

// The first and last address of one internal point category as the panel reports them; a
// first address of 0xFFFF marks the category absent.
struct TInternalPointRangeRecord {
    quint16 First = 0xFFFF;
    quint16 Last = 0;
    bool Present() const { return First != 0xFFFF; }
};

// Decimal device indexes of one loop, ascending: configured, found on the loop, and either.
struct TValidDeviceLists {
    QStringList Configured;
    QStringList Actual;
    QStringList ActualOrConfigured;
};

// What an actual-device reply names: the device address, its model and its position within a
// multi-address device; Record is the 123-byte actual-device record (zero-filled).
struct TActualDeviceReply {
    int Address = 0;
    TDeviceModel Model = TDeviceModel(0);
    int ModelAddress = 0;
    QByteArray Record;
};

// The device address and model of a configured-device record that has been read.
struct TConfiguredDeviceReply {
    int Address = 0;
    TDeviceModel Model = TDeviceModel(0);
};

namespace ConfigReplies {

// Lengths of the valid device list reply (database version 17 or lower, 18 or higher), of its
// bitmaps as walked and of the actual-device reply.
constexpr int ValidDeviceListSizeOld = 66;
constexpr int ValidDeviceListSize = 84;
constexpr int DeviceBitmapBytes = 41;
constexpr int RangeReplySize = 5;
constexpr int ActualDeviceReplySize = 126;
constexpr int ActualDeviceHeaderSize = 3;

// The valid device list of one loop. Missing bytes of a short reply read as zero.
TValidDeviceLists ReadValidDeviceList(QByteArrayView reply, int databaseVersion);

// The range of internal point category `category`; nullopt for a reply too short to tell
// (the caller marks the category absent). Panels report category 5 one short of its last point
// from version 15 on: its last address's low byte is raised by one, with no carry.
std::optional<TInternalPointRangeRecord> ReadInternalPointRange(QByteArrayView reply, int category, int databaseVersion);

// An actual-device reply (126 bytes; missing bytes read as zero).
TActualDeviceReply ReadActualDevice(QByteArrayView reply);

// A configured-device reply read into the record object (correlation flag cleared, reset, then
// the record of the record's database version); nullopt, with the record reset, when the reply
// is shorter than that record.
std::optional<TConfiguredDeviceReply> ReadConfiguredDevice(QByteArrayView reply, TConfiguredDevice& record);

} // namespace ConfigReplies
} // namespace zel
