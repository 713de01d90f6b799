#include "comm/transport/TimerSource.h"

#include <algorithm>
#include <chrono>

#include <QTimer>

namespace zel {

namespace {

// A timer re-armed for every request of a transfer and stopped at every reply is not handed to
// the event loop each time: the Qt timer keeps running while the new end is no earlier than its
// own, and when it ends before the end wanted it waits again for the rest.
class TQtOneShotTimer : public IOneShotTimer {
public:
    using TClock = std::chrono::steady_clock;

    TQtOneShotTimer()
    {
        fTimer.setSingleShot(true);
        fTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Ended(); });
    }
    void Start(int milliseconds) override
    {
        const TClock::time_point end = TClock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
        fArmed = true;
        fEnd = end;
        if (fTimer.isActive() && fTimerEnd <= end)
            return;
        fTimer.start(std::max(milliseconds, 0));
        fTimerEnd = end;
    }
    void Stop() override { fArmed = false; }
    bool IsActive() const override { return fArmed; }

private:
    void Ended()
    {
        if (!fArmed)
            return;
        const TClock::time_point now = TClock::now();
        if (now < fEnd) {
            const auto rest = std::chrono::ceil<std::chrono::milliseconds>(fEnd - now);
            fTimer.start(int(rest.count()));
            fTimerEnd = fEnd;
            return;
        }
        fArmed = false;
        if (OnTimeout)
            OnTimeout();
    }

    QTimer fTimer;
    bool fArmed = false;
    TClock::time_point fEnd;
    TClock::time_point fTimerEnd;
};

class TQtTimerSource : public ITimerSource {
public:
    std::unique_ptr<IOneShotTimer> CreateTimer() override { return std::make_unique<TQtOneShotTimer>(); }
    quint64 ElapsedMs() const override { return quint64(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count()); }
};

} // namespace

ITimerSource& QtTimerSource()
{
    static TQtTimerSource source;
    return source;
}

} // namespace zel
