/*
 * While connected, the first two bad replies to a request each give a resend and the third gives
 * Fail.
 */
#include "comm/conventional/ConvSendCounter.h"

namespace zel {

TConvSendCounter::TAction TConvSendCounter::OnReply(TConvReplyCheck check, bool connected)
{
    if (check == TConvReplyCheck::Valid) {
        fNumTry = 1;
        return TAction::Process;
    }
    if (fNumTry < MaxSends && connected) {
        ++fNumTry;
        return TAction::Resend;
    }
    return TAction::Fail;
}

} // namespace zel
