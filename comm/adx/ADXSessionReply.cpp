/*
 * Judges log-on and terminate replies by their first two bytes at most; further bytes are ignored.
 * Refusals become error numbers built from their reason byte.
 */
#include "comm/adx/ADXSessionReply.h"

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/adx/ADXCommands.h"

namespace zel::adx {

namespace {

constexpr int NackBase = TADXBaseCommunication::ErrorNackBase;
constexpr quint8 Refused = 0xFF;

TSessionReplyCheck Unreadable() { return {false, ErrorUnreadableReply, "The panel's reply could not be read"}; }

// A refusal with its reason; without a reason it cannot be read.
TSessionReplyCheck Refusal(QByteArrayView data)
{
    if (data.size() < 2)
        return Unreadable();
    return {false, NackBase + quint8(data[1]), "NACK B"};
}

} // namespace

TSessionReplyCheck CheckSessionReply(quint8 command, QByteArrayView data)
{
    // An empty reply gets status 0, the same as success, so both cases test the size before they
    // use it.
    const quint8 status = data.isEmpty() ? 0 : quint8(data[0]);
    switch (command) {
    case cmdInitiateSession: {
        if (data.size() < 2)
            return Unreadable();
        const quint8 detail = quint8(data[1]);
        if (status == 0 && (detail == 1 || detail == 2))
            return {};
        // FF 03 passes as readable, while another reason such as FF 05 becomes error NackBase + 5.
        if (status == Refused)
            return detail == 3 ? TSessionReplyCheck{} : Refusal(data);
        return Unreadable();
    }
    case cmdTerminateCommunications:
        if (data.isEmpty())
            return Unreadable();
        if (status == 0)
            return {};
        return status == Refused ? Refusal(data) : Unreadable();
    default: return {};
    }
}

} // namespace zel::adx
