#pragma once
// Whether the reply to a log-on (0x86) or terminate (0x85) request can be read. Both replies
// steer the session itself, so one that says nothing the link knows must not be taken: it is
// refused like a damaged frame, the reply time-out goes on running and the retry rule applies
// (a log-on is sent again, a terminate ends the session when its time-out runs out).
//
// Readable log-on replies: 00 01 (session initiated), 00 02 (the panel calls back) and FF 03
// (wrong password). Readable terminate reply: a first byte 00. A refusal (FF and a reason) of
// either is a negative acknowledgement. Every other reply (none, one byte, other codes) cannot
// be read. Replies to the other requests are read by the steps that wait for them.

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace zel::adx {

// Link error of a reply that says nothing the link can read.
constexpr int ErrorUnreadableReply = 5;

struct TSessionReplyCheck {
    bool Readable = true;
    int ErrorNumber = 0;  // when not readable: ErrorUnreadableReply or the link's ErrorNackBase + the refusal's reason
    const char* ErrorText = nullptr;  // English; the link translates it
};

// data: the reply data (packet offset 3 to the end); command: the request last built.
TSessionReplyCheck CheckSessionReply(quint8 command, QByteArrayView data);

} // namespace zel::adx
