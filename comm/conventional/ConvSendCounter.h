#pragma once
// TConvSendCounter: the rule of the three sends of a conventional link request. The session
// hands it the check of every reply frame; it says whether the reply goes to its reply step,
// whether the request is sent again unchanged (after the line "Retransmitting . . ."), or
// whether the exchange has failed ("Transmission Failed"). No timer is involved: an
// unanswered request stays outstanding.

#include "comm/conventional/ConvFrame.h"

namespace zel {

class TConvSendCounter {
public:
    static constexpr int MaxSends = 3;

    enum class TAction {
        Process,  // a valid reply: hand it to the reply step
        Resend,   // send the last frame again, unchanged
        Fail,     // report "Transmission Failed"; nothing more is sent
    };

    // A new request or operation starts: the next reply is the answer to the first send.
    void Reset() { fNumTry = 1; }
    // The decision for one received frame; connected is whether the link still has its panel.
    TAction OnReply(TConvReplyCheck check, bool connected);
    int NumTry() const { return fNumTry; }

private:
    int fNumTry = 1;
};

} // namespace zel
