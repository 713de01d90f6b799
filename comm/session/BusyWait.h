#pragma once
// The rules of the "Please Wait" box: while a new operation waits for the outstanding exchange
// of an earlier one, the box checks the link once a second and closes itself with OK as soon as
// the link has no reply handler installed; its Cancel closes it with Cancel. The box in app/
// only shows it; the wait runs on the link's timers and never blocks.

#include <QString>
#include <functional>
#include <memory>

namespace zel {

class IOneShotTimer;
class ITimerSource;
class TADXBaseCommunication;
class TCommStatusModel;

enum class TBusyResult { Pending, Ok, Cancelled };

class TBusyWait {
public:
    static constexpr int TickMs = 1000;

    TBusyWait(ITimerSource& timers, TCommStatusModel* statusWindow);
    ~TBusyWait();
    TBusyWait(const TBusyWait&) = delete;
    TBusyWait& operator=(const TBusyWait&) = delete;

    // The link to watch (empty at creation).
    void SetCommunicationObject(TADXBaseCommunication* link) { fLink = link; }
    TADXBaseCommunication* CommunicationObject() const { return fLink; }

    // Starts the one-second timer; OnFinished is called once with the result.
    void Start();
    void Cancel();
    TBusyResult Result() const { return fResult; }
    std::function<void(TBusyResult)> OnFinished;

    // Caption and message of the box.
    static QString Caption();
    static QString Message();

private:
    void Tick();
    void Finish(TBusyResult result);

    ITimerSource& fTimers;
    TCommStatusModel* fStatusWindow;
    TADXBaseCommunication* fLink = nullptr;
    std::unique_ptr<IOneShotTimer> fTimer;
    TBusyResult fResult = TBusyResult::Pending;
};

} // namespace zel
