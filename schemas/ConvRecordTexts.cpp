/*
 * Turns the raw bytes of a status reply and of history records into the words kept in the
 * documents. HistoryTexts splits one record and forms its parts with the small helpers. Nothing
 * here keeps state, so calls may come in any order.
 */
#include "schemas/ConvRecordTexts.h"

#include "core/CommonRoutines.h"

namespace zel {

namespace {

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString Hex2(quint8 value)
{
    // Upper-casing comes last because arg writes hexadecimal letters in lower case: 10 gives "0a",
    // then "0A".
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QString VersionText(quint8 major, quint8 minor, quint8 build)
{
    return Hex2(major) + QLatin1Char('.') + Hex2(minor) + QLatin1Char('.') + Hex2(build);
}

QString JumperText(quint8 jumperByte)
{
    return LocalizeText((jumperByte & 0x0F) ? QStringLiteral("In") : QStringLiteral("Out"));
}

QString UnattendedDownloadText(quint8 jumperByte)
{
    return LocalizeText((jumperByte & 0xF0) ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
}

QString FlagText(bool set)
{
    // Unlike the jumper texts, these words are not translated, so they compare directly with "Yes"
    // and "No".
    return set ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString AccountsText(quint8 nibble)
{
    switch (nibble) {
    case 1: return QStringLiteral("Account 1");
    case 2: return QStringLiteral("Account 2");
    case 3: return QStringLiteral("Both");
    default: return QStringLiteral("None");
    }
}

THistoryTexts HistoryTexts(const THistoryRecord& record, const QStringList& codeNames, QChar dateSeparator)
{
    const auto [month, day, year, hour, minute, state, id, delivery] = record;
    THistoryTexts t;
    // The bytes are formatted as they come: a damaged record gives an odd date, not a failure.
    t.Date = TwoDigits(month) + dateSeparator + TwoDigits(day) + dateSeparator
        + QStringLiteral("%1").arg(2001 + year, 4, 10, QLatin1Char('0'));
    t.Time = TwoDigits(hour) + QLatin1Char(':') + TwoDigits(minute);
    t.State = LocalizeText((state & 0x80) ? QStringLiteral("Activation") : QStringLiteral("Restoration"));
    // Drops the activation bit: state 0x85 is an activation with code 5, named by entry 4 of
    // codeNames.
    const int code = state & 0x7F;
    // Code 0 would index entry -1, and a short list could be overrun; both leave Code unset.
    if (code >= 1 && code <= 30 && code <= codeNames.size())
        t.Code = codeNames.at(code - 1);
    t.ID = id;
    // A delivery byte of 0x31 gives Success "Both" and Delivery "Account 1".
    t.Success = AccountsText(delivery >> 4);
    t.Delivery = AccountsText(delivery & 0x0F);
    return t;
}

} // namespace zel
