#pragma once
// TFormCommunication: the "Communication" window in which a conventional or Vox panel operation
// runs. It lists the link's progress lines, frames and errors (TConvCommunicationLog) and offers
// Hang Up and Exit. Exit only closes the window: the call stays up. Hang Up re-enables the
// panel's updates and ends the session: on a cable only the terminate request is sent; on a
// modem the terminate request is followed, two seconds later, by the link's hang-up and the
// end of the modem light. The window and the link may go in either order: each holds the other
// through a guard.

#include "comm/conventional/ConvCommunicationLog.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace zel {

class IOneShotTimer;
class ITimerSource;
class TCommunication;
class TPanelBase;

class TFormCommunication : public QDialog {
    Q_OBJECT
public:
    static constexpr int ModemHangUpWaitMs = 2000;

    // timers null: Qt's timers.
    TFormCommunication(TCommunication& link, ITimerSource* timers = nullptr, QWidget* parent = nullptr);
    ~TFormCommunication() override;

    void SetPanel(TPanelBase* panel);
    TPanelBase* Panel() const;
    void SetCommand(quint8 command);
    // Empties the log and starts the operation when a panel is set.
    void Dial();
    void btnHangUpClick();
    void btnExitClick();
    // Sends the link's terminate request.
    void btnTerminateClick();
    bool Closed() const { return fClosed; }
    const TConvCommunicationLog& Log() const { return fLog; }

    // The main window's modem light stops when a modem call is hung up.
    std::function<void()> OnModemLightStop;

    QStatusBar* StatusBar = nullptr;
    QPlainTextEdit* MemoComm = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnHangUp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<TCommunication> fLink;
    QPointer<TPanelBase> fPanel;
    bool fClosed = false;
    TConvCommunicationLog fLog;
    std::unique_ptr<IOneShotTimer> fHangUpTimer;
};

} // namespace zel
