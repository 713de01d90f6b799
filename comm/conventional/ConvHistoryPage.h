#pragma once
// The event history of a conventional panel: the page that answers a history request and its
// 8-byte records, stored into the panel's history document.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace zel {

class TConvFamilyPanel;

constexpr int ConvHistoryRecordSize = 8;

// One record as the history document keeps it.
struct TConvHistoryEntry {
    QString Date;      // "mm/dd/yyyy"
    QString Time;      // "hh:mm"
    QString State;     // "Activation" or "Restoration"
    QString Code;      // the event text for codes 1-30 (plain or Vox table), else empty
    QString ID;        // the identifier in decimal
    QString Success;   // "Account 1", "Account 2", "Both" or "None"
    QString Delivery;
};

struct TConvHistoryPage {
    int records = 0;     // 0: the history is complete
    quint8 nextOffset = 0;
};

// One record (8 bytes; the caller has checked the size). False, with the line that names the
// record (its number in the history read) and what it holds, when its month, day, hour or minute
// is out of range: no calendar date (the year is always one) or no time of day.
bool DecodeConvHistoryRecord(QByteArrayView record, bool vox, int historyID, TConvHistoryEntry& entry, QString& fault);
// The text of an event code, plain or Vox table; empty outside 1-30.
QString ConvHistoryCodeText(int code, bool vox);

// Decodes a history reply packet (length byte first, without the CRC) into the panel's history
// document, numbering the records from historyID on (which it advances), and saves the
// document. False, with a line and nothing of the page stored, when the packet holds fewer
// bytes than its record count needs, a record is no date and time, or the history document
// cannot be opened or saved.
bool DecodeConvHistoryPage(TConvFamilyPanel& panel, QByteArrayView packet, int& historyID, TConvHistoryPage& page,
                           QStringList& lines);

} // namespace zel
