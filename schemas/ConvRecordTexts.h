#pragma once
// The texts that the conventional link stores in the status and event history documents,
// formed from the bytes of a panel's status reply and of its 8-byte history records.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zel {

// Three version bytes as two upper-case hexadecimal digits each, joined by "." ("01.02.0A").
QString VersionText(quint8 major, quint8 minor, quint8 build);
// "In" when any of the low four bits of the jumper byte is set, else "Out"; translated, so a
// stored value is compared with the translated word (LocalizeText("In")).
QString JumperText(quint8 jumperByte);
// "Enabled" when any of the high four bits of the jumper byte is set, else "Disabled";
// translated like JumperText.
QString UnattendedDownloadText(quint8 jumperByte);
// "Yes" or "No".
QString FlagText(bool set);
// The accounts of one half of a history record's delivery byte: 1 "Account 1", 2 "Account 2",
// 3 "Both", anything else "None".
QString AccountsText(quint8 nibble);

// One history record: month, day, year counted from 2001, hour, minute, state (top bit
// activation, low seven bits the event code), ID, delivery (high four bits success, low four
// bits delivery).
using THistoryRecord = std::array<quint8, 8>;

struct THistoryTexts {
    QString Date;                 // "mm/dd/yyyy" with the given date separator
    QString Time;                 // "hh:mm"
    QString State;                // "Activation" or "Restoration" (translated)
    std::optional<QString> Code;  // the event name of codes 1 to 30; none for any other code
    int ID = 0;
    QString Success;
    QString Delivery;
};

// codeNames holds the event names of codes 1 to 30 in order (the plain conventional or the
// Vox table); a code without a name in it gets no Code either.
THistoryTexts HistoryTexts(const THistoryRecord& record, const QStringList& codeNames,
                           QChar dateSeparator = QLatin1Char('/'));

} // namespace zel
