#pragma once
// Where the communication code gets its timers and its clock. The program uses Qt's timers
// and the monotonic clock; tests hand in a virtual clock and run long time-outs at once.

#include <QtGlobal>
#include <functional>
#include <memory>

namespace zel {

// A one-shot timer: Start (re)arms it, OnTimeout runs once when the interval has passed.
class IOneShotTimer {
public:
    virtual ~IOneShotTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
    std::function<void()> OnTimeout;
};

class ITimerSource {
public:
    virtual ~ITimerSource() = default;
    virtual std::unique_ptr<IOneShotTimer> CreateTimer() = 0;
    // Milliseconds of a monotonic clock.
    virtual quint64 ElapsedMs() const = 0;
};

// Qt timers on the current thread's event loop and the system's monotonic clock.
ITimerSource& QtTimerSource();

} // namespace zel
