#pragma once
// How far the exchanges between the program and the simulated panels have come: the panel ends
// count every batch of bytes they take from the program and every answer they give. A wait for
// what an exchange brings (RunUntil) measures its limit from the last step, so a busy machine
// that slows the exchange down makes the test slower, never failing; an exchange that stops, or
// one that never gets to the point, still ends the wait.

#include <QDeadlineTimer>
#include <QtGlobal>

#include <atomic>

namespace zel::test {

inline std::atomic<quint64>& ExchangeSteps()
{
    static std::atomic<quint64> steps{0};
    return steps;
}

// A panel end took bytes from the program or answered it.
inline void ExchangeStepped() { ExchangeSteps().fetch_add(1, std::memory_order_relaxed); }

// The limit of a wait that follows the exchange: quietMs after the last step (or the start),
// never past ceiling times quietMs from the start, so an exchange that goes on for ever (a
// status poll) cannot hold the wait.
class TExchangeDeadline {
public:
    static constexpr int Ceiling = 10;

    explicit TExchangeDeadline(int quietMs)
        : fQuietMs(quietMs)
        , fSteps(ExchangeSteps().load(std::memory_order_relaxed))
        , fQuiet(quietMs)
        , fCeiling(qint64(quietMs) * Ceiling)
    {
    }
    bool HasExpired()
    {
        const quint64 steps = ExchangeSteps().load(std::memory_order_relaxed);
        if (steps != fSteps) {
            fSteps = steps;
            fQuiet.setRemainingTime(fQuietMs);
        }
        return fQuiet.hasExpired() || fCeiling.hasExpired();
    }

private:
    int fQuietMs;
    quint64 fSteps;
    QDeadlineTimer fQuiet;
    QDeadlineTimer fCeiling;
};

} // namespace zel::test
