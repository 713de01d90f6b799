/*
 * Turns stored values into the texts that reports print, and a stored date text into a date. The
 * functions keep no state between calls. A time or account format that is not recognised comes
 * back unchanged, whereas a date that cannot be read comes back as an empty optional.
 */
#include "reports/pipeline/ReportValues.h"
#include "core/ProgramDate.h"

#include "core/CommonRoutines.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>

namespace zel {

QString TranslateValue(const QString& value)
{
    if (value.isEmpty())
        return value;
    QString text = value;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return LocalizeText(text);
}

QString CommentText(const QString& comment)
{
    // One encoded break anywhere switches off the cut at 90 characters, so long stretches between
    // breaks stay whole.
    static const QString encodedBreak = QStringLiteral("&#13;&#10;");
    if (comment.contains(encodedBreak)) {
        QString text = comment;
        return text.replace(encodedBreak, QStringLiteral("\n"));
    }
    QStringList lines;
    for (qsizetype i = 0; i < comment.size(); i += 90)
        lines << comment.mid(i, 90);
    return lines.join(QLatin1Char('\n'));
}

QString AccountFormatText(const QString& format)
{
    return format == QLatin1String("42") ? QStringLiteral("4/2") : format;
}

QString RecordTimeText(const QString& time)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(time);
    if (!match.hasMatch())
        return time;
    const int h = match.captured(1).toInt();
    const int m = match.captured(2).toInt();
    const int s = match.captured(3).toInt();
    // The pattern admits any two digits, so the ranges are checked here: "7:5:9" becomes
    // "07:05:09", but "24:00:00" is returned as stored.
    if (h > 23 || m > 59 || s > 59)
        return time;
    return QTime(h, m, s).toString(QStringLiteral("hh:mm:ss"));
}

std::optional<QDate> ReadRecordDate(const QString& text)
{
    int groups[3] = {0, 0, 0};
    bool seen[3] = {false, false, false};
    int group = 0;
    int yearDigits = 0;
    const qsizetype end = qMin<qsizetype>(text.size(), 20);
    for (qsizetype i = 0; i < end && group < 3; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/')) {
            ++group;
            continue;
        }
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
        groups[group] = groups[group] * 10 + c.digitValue();
        seen[group] = true;
        // The fourth year digit ends the reading, so a time after it does no harm: "3/14/2024
        // 10:22" gives 14 March 2024. A blank before that point makes the text unreadable.
        if (group == 2 && ++yearDigits == 4)
            break;
    }
    if (!seen[0] || !seen[1] || !seen[2])
        return std::nullopt;
    const QDate date(groups[2], groups[0], groups[1]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString PrintDateText()
{
    return ProgramDateText(QDate::currentDate());
}

QString PrintDateTimeText()
{
    return PrintDateText() + QLatin1Char(' ') + ProgramShortTimeText(QTime::currentTime());
}

} // namespace zel
