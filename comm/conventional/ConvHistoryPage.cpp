/*
 * Decodes one page of event history and stores its records under the panel's name. The page is
 * first decoded whole into a list of entries, then written to the history and saved once. The
 * caller's historyID is the running number across pages: it advances by the records stored and
 * returns to its starting value when storing fails. A record's bytes become texts here, with the
 * code table chosen by the kind of panel.
 */
#include "comm/conventional/ConvHistoryPage.h"

#include "comm/conventional/ConvCodecSupport.h"
#include "comm/CommLog.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/VoxPanel.h"
#include "schemas/PropHistory.h"
#include "schemas/XmlError.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace zel {

namespace {

// Codes 1-21 read alike in both tables.
const char* const CommonCodes[] = {
    "Internal Comm Trouble", "CMS Test Abnormal", "Annunciator Trouble", "Battery Bad", "Battery Missing",
    "AC Failure", "Charger Trouble", "Ground Fault", "XFMR 2 Trouble", "Aux Power Trouble", "Walk Test", "Drill",
    "Reset Mode", "Signal Silenced", "Trouble Silenced", "Phone Line 1 Trouble", "Phone Line 2 Trouble",
    "Program Mode", "Dialer Delivery Failure", "Dialer Disabled", "CMS Test Normal"};
// Codes 22-30, nine entries in each of the two tables; the lookup relies on that length. The same
// code differs between them: 22 is "Alarm" here and "RRM Disable" for a Vox panel.
const char* const PlainCodes[] = {"Alarm",   "WaterFlow",     "Trouble",       "Supervisory", "Monitor",
                                  "Trouble (NAC)", "Peripheral Disabled", "Zone Disabled", "NAC Disabled"};
const char* const VoxCodes[] = {"RRM Disable", "Alarm",        "WaterFlow",   "Trouble",     "Supervisory",
                                "Monitor",     "Zone Disable", "NAC Trouble", "NAC Disabled"};

// Takes one half of the account byte; 0 and 4-15 read as "None".
QString AccountText(int value)
{
    switch (value) {
    case 1: return QStringLiteral("Account 1");
    case 2: return QStringLiteral("Account 2");
    case 3: return QStringLiteral("Both");
    default: return QStringLiteral("None");
    }
}

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

// Tables start at codes 1 and 22, so 23 reads index 1: "WaterFlow", or "Alarm" on a Vox panel. An
// unknown code gives an empty text, not a failure.
QString ConvHistoryCodeText(int code, bool vox)
{
    if (code >= 1 && code <= 21)
        return QLatin1String(CommonCodes[code - 1]);
    if (code >= 22 && code <= 30)
        return QLatin1String(vox ? VoxCodes[code - 22] : PlainCodes[code - 22]);
    return QString();
}

// Reads bytes 0 to 7 of the record. The result is built in a local entry and copied at the end, so
// a refused record leaves the caller's entry unchanged.
bool DecodeConvHistoryRecord(QByteArrayView record, bool vox, int historyID, TConvHistoryEntry& entry, QString& fault)
{
    const int month = ConvByte(record, 0);
    const int day = ConvByte(record, 1);
    // The year byte counts from 2001: 24 means 2025.
    const int year = 2001 + ConvByte(record, 2);
    const int hour = ConvByte(record, 3);
    const int minute = ConvByte(record, 4);
    TConvHistoryEntry e;
    e.Date = TwoDigits(month) + QLatin1Char('/') + TwoDigits(day) + QLatin1Char('/') + QString::number(year);
    e.Time = TwoDigits(hour) + QLatin1Char(':') + TwoDigits(minute);
    // The date is tested as a whole, so February 30 is refused as well as month 13.
    if (!QDate::isValid(year, month, day) || hour > 23 || minute > 59) {
        qCWarning(lcComm) << "History record" << historyID << "is no date and time:" << e.Date << e.Time;
        fault = LocalizeText(QStringLiteral("Event history record %1 is no date and time: %2 %3. The history read has ended."))
                    .arg(historyID)
                    .arg(e.Date, e.Time);
        return false;
    }
    // The high bit is the state and the other seven are the code: 0x96 is an activation of code
    // 22.
    const quint8 event = ConvByte(record, 5);
    e.State = (event & 0x80) ? QStringLiteral("Activation") : QStringLiteral("Restoration");
    e.Code = ConvHistoryCodeText(event & 0x7F, vox);
    e.ID = QString::number(ConvByte(record, 6));
    // The high half names the account of Success, the low half that of Delivery: 0x31 gives "Both"
    // and "Account 1".
    e.Success = AccountText(ConvByte(record, 7) >> 4);
    e.Delivery = AccountText(ConvByte(record, 7) & 0x0F);
    entry = e;
    return true;
}

bool DecodeConvHistoryPage(TConvFamilyPanel& panel, QByteArrayView packet, int& historyID, TConvHistoryPage& page,
                           QStringList& lines)
{
    // Cleared first, so an early failure leaves no values of a previous page.
    page = TConvHistoryPage();
    if (packet.size() < 2) {
        lines << ConvShortDataLine(LocalizeText(QStringLiteral("Event history")), packet.size(), 2);
        return false;
    }
    const int length = ConvByte(packet, 0);
    // The length also counts itself, the offset byte and two CRC bytes, which is the 4 taken off.
    // A length of 4 is a page without records, and a smaller one is held at zero.
    const int records = std::max(0, (length - 4) / ConvHistoryRecordSize);
    // The CRC is already gone from the packet, so only the length and offset bytes precede the
    // records.
    const qsizetype needed = 2 + qsizetype(records) * ConvHistoryRecordSize;
    if (packet.size() < needed) {
        lines << ConvShortDataLine(LocalizeText(QStringLiteral("Event history")), packet.size(), needed);
        return false;
    }
    const bool vox = dynamic_cast<TVoxPanel*>(&panel) != nullptr;
    // Every record is checked before any is stored: a page that holds one that is no date and
    // time is not the panel's history.
    std::vector<TConvHistoryEntry> entries(records);
    for (int k = 0; k < records; ++k) {
        QString fault;
        // The ID is passed only to name the record in the fault line; the counter itself has not
        // moved yet, so a refusal leaves it as it was.
        if (!DecodeConvHistoryRecord(packet.sliced(2 + k * ConvHistoryRecordSize, ConvHistoryRecordSize), vox,
                                     historyID + k, entries[k], fault)) {
            lines << fault;
            return false;
        }
    }
    page.nextOffset = ConvByte(packet, 1);

    TPropHistory history(nullptr, [](const QString& name) { return TADXFiles::Instance().GetPanelHistoryFileName(name); });
    const int firstID = historyID;
    bool stored = false;
    try {
        if (history.CreateHistory(panel.GetPanelName())) {
            for (const TConvHistoryEntry& e : entries) {
                history.AddHistory(historyID);
                history.HistoryID = historyID;
                history.SetDate(e.Date);
                history.SetTime(e.Time);
                history.SetState(e.State);
                // An unknown code leaves the record's Code unset, while its other properties are
                // still stored.
                if (!e.Code.isEmpty())
                    history.SetCode(e.Code);
                history.SetID(e.ID);
                history.SetSuccess(e.Success);
                history.SetDelivery(e.Delivery);
                ++historyID;
            }
            // Saved once after the loop. A history that cannot be created, a failed save and an
            // XML error all leave stored false and share the failure path below.
            stored = history.SaveHistory();
        }
    } catch (const EXmlError& e) {
        qCWarning(lcComm) << "History of" << panel.GetPanelName() << ":" << e.Message();
    }
    if (!stored) {
        qCWarning(lcComm) << "Cannot store the history of" << panel.GetPanelName();
        lines << LocalizeText(QStringLiteral("The event history of the panel cannot be stored"));
        // Gives back the numbers used in the loop, so that a later attempt starts from the same
        // ID.
        historyID = firstID;
        return false;
    }
    page.records = records;
    return true;
}

} // namespace zel
