/*
 * Collects the text lines of a communication window and passes each change on through two optional
 * callbacks. A frame reaches AddPacket from the link's handler, becomes a direction line plus the
 * text from PacketText, and both go through AddLine, which alone appends to the list and limits
 * its length.
 */
#include "comm/conventional/ConvCommunicationLog.h"

#include "comm/conventional/Communication.h"
#include "core/CommonRoutines.h"

namespace zel {

void TConvCommunicationLog::AddLine(const QString& line)
{
    fLines << line;
    // Each call appends one line, so removing one is enough to return to the limit.
    const bool dropped = fLines.size() > MaxLines;
    if (dropped)
        fLines.removeFirst();
    if (OnLineAdded)
        OnLineAdded(line, dropped);
}

QString TConvCommunicationLog::PacketText(QByteArrayView frame, bool secret)
{
    QString text;
    text.reserve(frame.size() * 4);
    // In a secret frame of 8 bytes, indexes 3 to 6 are hidden and 0, 1, 2 and 7 are shown.
    for (qsizetype i = 0; i < frame.size(); ++i) {
        // Flag, length and command byte stay readable; the rest up to the closing flag is hidden.
        if (secret && i >= 3 && i < frame.size() - 1)
            text += QStringLiteral("[**]");
        else
            text += QLatin1Char('[') + QString::number(quint8(frame[i]), 16).rightJustified(2, QLatin1Char('0')).toUpper() +
                    QLatin1Char(']');
    }
    return text;
}

void TConvCommunicationLog::AddPacket(QByteArrayView frame, bool incoming, bool secret)
{
    AddLine(incoming ? LocalizeText(QStringLiteral("Received:")) : LocalizeText(QStringLiteral("Command:")));
    AddLine(PacketText(frame, secret));
}

void TConvCommunicationLog::Clear()
{
    fLines.clear();
    if (OnCleared)
        OnCleared();
}

void TConvCommunicationLog::Attach(TCommunication& link)
{
    const std::weak_ptr<TConvCommunicationLog*> guard = fSelf;
    link.OnInfo = [guard](const QString& info) {
        if (const auto log = guard.lock())
            (*log)->AddLine(info);
    };
    link.OnError = [guard](int, const QString& text, bool popUp) {
        if (const auto log = guard.lock(); log && !popUp)
            (*log)->AddLine(text);
    };
    link.OnPacket = [guard](const QByteArray& frame, bool incoming, bool secret) {
        if (const auto log = guard.lock())
            (*log)->AddPacket(frame, incoming, secret);
    };
}

} // namespace zel
