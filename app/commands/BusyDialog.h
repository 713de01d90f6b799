#pragma once
// The "Please Wait" box over a busy wait: shown modal while a new operation waits for the
// outstanding exchange. Its Cancel cancels the wait; only the wait ends it with OK.

#include "comm/session/BusyWait.h"
#include "comm/session/SessionHost.h"

#include <QDialog>
#include <memory>

namespace zel {

class TBusyDialog : public QDialog {
public:
    explicit TBusyDialog(TBusyWait& wait, QWidget* parent = nullptr);

    // The wait has ended or is going: the box lets go of it and closes, accepted when the wait
    // ended with OK.
    void WaitEnded();

    // While the wait runs the box stays: nothing but the wait ends it with OK.
    void accept() override;
    // Cancel: the wait is cancelled and the box closes.
    void reject() override;

private:
    TBusyWait* fWait;
};

// Shows the box over the running wait, modal to the whole program, and returns at once; the box
// closes and is freed when the returned object goes.
std::unique_ptr<IBusyBox> ShowBusyDialog(TBusyWait& wait, QWidget* parent);

} // namespace zel
