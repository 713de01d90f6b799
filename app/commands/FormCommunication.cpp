/*
 * Shows the running operation of a conventional link and passes the user's commands on to it. The
 * link's output reaches the text box through fLog, which is attached when the window is shown.
 * fLink and fPanel are guarded pointers that turn null when their object is destroyed, so they are
 * tested before use. SetPanel has to come before Dial, which starts nothing without a panel.
 */
#include "app/commands/FormCommunication.h"

#include "comm/CommLog.h"
#include "comm/conventional/Communication.h"
#include "comm/transport/TimerSource.h"
#include "core/CommonRoutines.h"
#include "panels/PanelBase.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zel {

namespace {
QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }
} // namespace

TFormCommunication::TFormCommunication(TCommunication& link, ITimerSource* timers, QWidget* parent)
    : QDialog(parent)
    , fLink(&link)
{
    setWindowTitle(Tr("Communication"));
    StatusBar = new QStatusBar(this);
    StatusBar->setSizeGripEnabled(false);
    MemoComm = new QPlainTextEdit(this);
    MemoComm->setReadOnly(true);
    MemoComm->setMaximumBlockCount(TConvCommunicationLog::MaxLines);
    MemoComm->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MemoComm->setMinimumSize(480, 300);
    btnExit = new QPushButton(Tr("Exit"), this);
    btnHangUp = new QPushButton(Tr("Hang Up"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnHangUp);
    buttons->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoComm);
    layout->addLayout(buttons);
    layout->addWidget(StatusBar);

    fHangUpTimer = (timers ? *timers : QtTimerSource()).CreateTimer();
    // The link may have been destroyed during the wait, so it is tested again here; the modem
    // light is stopped either way.
    fHangUpTimer->OnTimeout = [this] {
        if (fLink)
            fLink->HangUp();
        if (OnModemLightStop)
            OnModemLightStop();
    };
    fLog.OnLineAdded = [this](const QString& line, bool) { MemoComm->appendPlainText(line); };
    fLog.OnCleared = [this] { MemoComm->clear(); };
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    connect(btnHangUp, &QPushButton::clicked, this, [this] { btnHangUpClick(); });
}

// Defined here because destroying fHangUpTimer needs the complete timer type, which the header
// only declares.
TFormCommunication::~TFormCommunication() = default;

void TFormCommunication::showEvent(QShowEvent* event)
{
    // A window shown again after Exit counts as open once more.
    fClosed = false;
    if (fLink)
        fLog.Attach(*fLink);
    QDialog::showEvent(event);
}

void TFormCommunication::SetPanel(TPanelBase* panel)
{
    fPanel = panel;
    if (fLink)
        fLink->SetPanel(panel);
}

TPanelBase* TFormCommunication::Panel() const { return fPanel.data(); }

void TFormCommunication::SetCommand(quint8 command)
{
    if (fLink)
        fLink->SetCommand(command);
}

void TFormCommunication::Dial()
{
    fLog.Clear();
    if (fPanel && fLink)
        fLink->Dial();
}

void TFormCommunication::btnHangUpClick()
{
    // Comes before the link test, so the panel gets its updates back even when the link is gone.
    if (fPanel)
        fPanel->EnableUpdate(true);
    if (!fLink)
        return;
    fLink->TerminateCommunications();
    if (fLink->UseComPort())
        return;
    // The wait leaves the terminate request 2000 ms before the timer's callback hangs up the
    // modem.
    fHangUpTimer->Start(ModemHangUpWaitMs);
}

void TFormCommunication::btnExitClick()
{
    fClosed = true;
    close();
}

void TFormCommunication::btnTerminateClick()
{
    if (fLink)
        fLink->TerminateCommunications();
}

} // namespace zel
