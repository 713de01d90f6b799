#pragma once
// The "Please Wait" box over a busy wait: shown modal while a new operation waits for the
// outstanding exchange; it closes when the wait ends, and its Cancel cancels the wait.

#include "comm/session/BusyWait.h"

#include <QDialog>
#include <functional>

namespace zel {

class TBusyDialog : public QDialog {
public:
    explicit TBusyDialog(TBusyWait& wait, QWidget* parent = nullptr);
    ~TBusyDialog() override;

    // Cancel: the wait is cancelled, which closes the box.
    void reject() override;

private:
    TBusyWait& fWait;
    std::function<void(TBusyResult)> fPrevious;
};

} // namespace zel
