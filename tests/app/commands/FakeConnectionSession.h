#pragma once
// A session manager stand-in for the connection commands: it records what it is asked and
// finishes a connection or disconnection only when the test says so.

#include "app/commands/ADXConnectionCommands.h"

#include <utility>

namespace zel::test {

struct FakeSession : IConnectionSession {
    using S = TConnectionStatusType;
    S status = S::ctDisconnected;
    TExecuteEvent pendingReady;
    TDisplayEvent display;
    int connects = 0, disconnects = 0, timerStops = 0, readsDropped = 0, sessionReadies = 0;
    S Status() const override { return status; }
    void SetStatus(S s) override { status = s; }
    void Connect(TDisplayEvent d, TExecuteEvent ready) override
    {
        ++connects;
        status = S::ctTryingToConnect;
        display = std::move(d);
        pendingReady = std::move(ready);
    }
    void Disconnect(TExecuteEvent ready) override
    {
        ++disconnects;
        status = S::ctTryingToDisconnect;
        pendingReady = std::move(ready);
    }
    void StopPanelStatusTimer() override { ++timerStops; }
    void DropPendingRead() override { ++readsDropped; }
    TExecuteEvent SessionDisconnectReady() override
    {
        return [this] { ++sessionReadies; };
    }
    // The session manager finishes what it was asked.
    void Finish(S end)
    {
        status = end;
        if (auto ready = std::exchange(pendingReady, nullptr))
            ready();
    }
};

} // namespace zel::test
