#pragma once
// Upload records of the report pages as the panel sends them (numbers big-endian), built from
// named fields, and the empty report documents in memory.

#include "schemas/XmlDocument.h"
#include "schemas/XmlNode.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace zel::test {

inline void PutWord(QByteArray& bytes, int at, quint16 value) { qToBigEndian(value, bytes.data() + at); }
inline void PutLong(QByteArray& bytes, int at, quint32 value) { qToBigEndian(value, bytes.data() + at); }
// The message bytes padded with blanks (or cut) to 41.
inline void PutMessage(QByteArray& bytes, int at, const QByteArray& message)
{
    const QByteArray text = message.leftJustified(41, ' ', true);
    bytes.replace(at, 41, text);
}

// One event of the history or the walk test log (79 bytes).
struct THistoryRecordBytes {
    quint16 event = 0;
    bool active = true;
    quint16 state = 0;
    quint8 loop = 1;
    quint16 address = 0;
    quint8 second = 5, minute = 30, hour = 14, day = 25, month = 12;
    quint16 year = 2016;
    quint32 troubles = 0;
    QByteArray message = "Lobby smoke";

    QByteArray Bytes() const
    {
        QByteArray b(79, '\0');
        PutWord(b, 0, event);
        b[2] = char(active ? 0x80 : 0x00);
        PutWord(b, 3, state);
        b[9] = char(loop);
        PutWord(b, 10, address);
        b[13] = char(second);
        b[14] = char(minute);
        b[15] = char(hour);
        b[16] = char(day);
        b[17] = char(month);
        PutWord(b, 18, year);
        PutLong(b, 22, troubles);
        PutMessage(b, 26, message);
        return b;
    }
};

// One device of a device status page (60 bytes).
struct TDeviceStatusRecordBytes {
    quint16 address = 0;
    quint8 loop = 1;
    quint32 mask = 0;
    QByteArray message = "Corridor heat";

    QByteArray Bytes() const
    {
        QByteArray b(60, '\0');
        PutWord(b, 0, address);
        b[2] = char(loop);
        PutLong(b, 3, mask);
        PutMessage(b, 7, message);
        return b;
    }
};

// One device of a sensitivity page (58 bytes).
struct TSensitivityRecordBytes {
    quint16 address = 0;
    quint8 loop = 1;
    quint8 dirty = 12;
    quint8 sensitivityClass = 3;
    quint16 coLife = 0xFFFF;
    QByteArray message = "Stair photo";

    QByteArray Bytes() const
    {
        QByteArray b(58, '\0');
        PutWord(b, 0, address);
        b[2] = char(loop);
        b[3] = char(dirty);
        b[4] = char(sensitivityClass);
        PutMessage(b, 5, message);
        PutWord(b, 46, coLife);
        return b;
    }
};

// A device status or sensitivity page: the 3-byte header (device index, loop), then the records.
inline QByteArray ReportPage(const QList<QByteArray>& records, quint16 deviceIndex = 0, quint8 loop = 1)
{
    QByteArray page(3, '\0');
    PutWord(page, 0, deviceIndex);
    page[2] = char(loop);
    for (const QByteArray& record : records)
        page += record;
    return page;
}

// The records laid end to end (a history page).
inline QByteArray Concat(const QList<QByteArray>& records)
{
    QByteArray page;
    for (const QByteArray& record : records)
        page += record;
    return page;
}

// An empty report document of that root, in memory.
template <class Root> Root EmptyReportDocument()
{
    const QByteArray text = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<") + Root::Tag + ">\r\n</" +
                            Root::Tag + ">";
    const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(text);
    return TXMLNode(doc, doc->DocumentElement()).template As<Root>();
}

// The names of an element's attributes in document order.
inline QStringList AttributeNames(const TXMLNode& element)
{
    QStringList names;
    for (pugi::xml_attribute a = element.Node().first_attribute(); a; a = a.next_attribute())
        names << QString::fromUtf8(a.name());
    return names;
}

} // namespace zel::test
