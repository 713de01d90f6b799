/*
 * Polls a communication link by timer until its reply handler is gone, then reports the result
 * through a callback. Start arms a one-shot timer, and each tick either finishes the wait or arms
 * the timer again. Cancel and a successful tick both end in Finish, which stores the result that
 * makes later ticks do nothing.
 */
#include "comm/session/BusyWait.h"

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/CommStatusModel.h"
#include "comm/transport/TimerSource.h"
#include "core/CommonRoutines.h"

namespace zel {

TBusyWait::TBusyWait(ITimerSource& timers, TCommStatusModel* statusWindow)
    : fTimers(timers)
    , fStatusWindow(statusWindow)
{
}

TBusyWait::~TBusyWait() = default;

QString TBusyWait::Caption() { return LocalizeText(QStringLiteral("Please Wait")); }

QString TBusyWait::Message() { return LocalizeText(QStringLiteral("The system is busy. Please wait.")); }

void TBusyWait::Start()
{
    if (!fTimer) {
        fTimer = fTimers.CreateTimer();
        fTimer->OnTimeout = [this] { Tick(); };
    }
    fTimer->Start(TickMs);
}

void TBusyWait::Tick()
{
    // The result is never set back to Pending, so one object serves one wait.
    if (fResult != TBusyResult::Pending)
        return;
    if (fStatusWindow)
        fStatusWindow->AppendLine(LocalizeText(QStringLiteral("Busy timer")));
    // Without a link the wait goes on ticking until Cancel.
    if (fLink && !fLink->OnDataReady) {
        if (fStatusWindow)
            fStatusWindow->AppendLine(LocalizeText(QStringLiteral("Busy timer wait complete")));
        Finish(TBusyResult::Ok);
        return;
    }
    fTimer->Start(TickMs);
}

void TBusyWait::Cancel()
{
    if (fResult == TBusyResult::Pending)
        Finish(TBusyResult::Cancelled);
}

void TBusyWait::Finish(TBusyResult result)
{
    fResult = result;
    if (fTimer)
        fTimer->Stop();
    // Called once; the handler may let this wait go, so nothing of it is used afterwards.
    const auto finished = std::move(OnFinished);
    OnFinished = nullptr;
    if (finished)
        finished(result);
}

} // namespace zel
