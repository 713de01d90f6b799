#include "comm/transport/TimerSource.h"

#include <chrono>

#include <QTimer>

namespace zel {

namespace {

class TQtOneShotTimer : public IOneShotTimer {
public:
    TQtOneShotTimer()
    {
        fTimer.setSingleShot(true);
        QObject::connect(&fTimer, &QTimer::timeout, [this] {
            if (OnTimeout)
                OnTimeout();
        });
    }
    void Start(int milliseconds) override { fTimer.start(milliseconds); }
    void Stop() override { fTimer.stop(); }
    bool IsActive() const override { return fTimer.isActive(); }

private:
    QTimer fTimer;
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
