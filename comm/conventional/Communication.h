#pragma once
// TCommunication: the link to plain conventional and Vox panels, over a direct cable or an
// outgoing modem call, with the panel's call-back answered on the answer port. One operation
// runs at a time (Command, then Dial): a session with the panel's access code, the panel check
// (model, dialer generation, program jumper or unattended download), then the operation as a
// chain of one request and one reply each, building and decoding the panel and dialer memory
// images. Progress lines, frames and errors go out through the events; the end of a read, a
// status or history read and a write through OnUpdate, OnUpLoad and OnDownLoad.
//
// The link posts QEvent::User + 0x01 (the panel will call back: the receiver calls AutoAnswer)
// and QEvent::User + 0x02 (the session was ended: the receiver calls HangUp) to the receiver it
// is given, as a TConvLinkEvent that names the link through a guarded pointer: a message that
// arrives after the link has gone names none. Messages that pop up go through the dialogs
// interface, once the code that raised them has returned: a box shown from inside a port's
// event would hold back the line's further bytes (the acknowledgement of the terminate among
// them). Nothing blocks: the pauses of the port set-up and of the answered call-back are
// one-shot timers, during which received frames wait their turn. A request that gets no reply
// stays outstanding until Hang Up.
//
// Every session starts from a clean line: what is left on it (a late reply, an acknowledgement
// that came after an earlier hang-up) is dropped before the session request. Every way an
// operation fails ends the session: the cause in a box, the terminate request and the hang-up
// (at the panel's acknowledgement, or when none has come within TerminateWaitMs). An operation
// that ends without its end event (failed, hung up, its line or its panel gone) raises
// OnNotCompleted; the end of the call (hung up, its line lost, the dialling failed, or nothing
// left to end) raises OnCallEnded. A modem call is one panel's: an operation on another panel
// while it is still up (the window closed with Exit) first ends it with its terminate request. The link holds its panel through a guarded pointer: a panel
// freed during an operation ends the operation with a message and the session with it.
// A history read changes the panel's history file only when it completes (THistoryUpload), or
// when the panel sends a page it cannot take (a record that is no date and time): then the
// pages before that one go into the file, and no further page is asked for.

#include "comm/conventional/ConvDialerImage.h"
#include "comm/conventional/ConvFrameSplitter.h"
#include "comm/conventional/ConvLinkErrors.h"
#include "comm/conventional/ConvSendCounter.h"
#include "comm/conventional/ConvStatusRecord.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace zel {

class IOneShotTimer;
class ISerialLine;
class ITimerSource;
class IUserDialogs;
struct TPortSettings;
class TConvModemDialer;
class THistoryUpload;
class TPanelBase;
class TPropComPort;

// A QObject only so that what refers to it (its posted messages, the windows and commands
// that drive it) can hold it through a guarded pointer.
class TCommunication : public QObject {
public:
    // Operations (Command).
    enum TOperation : quint8 {
        opWrite = 2,             // panel image, then the whole dialer
        opReadAll = 3,           // panel image, then the whole dialer
        opAccessCode = 4,
        opDialerWrite = 5,
        opDialerRead = 65,
        opStatus = 129,
        opHistory = 130,
        opPanelWrite = 131,
        opPanelRead = 132,
        opWalkTest = 144,
    };
    // Step codes of the requests (StepCode) the operations do not share with the dialer blocks.
    enum TStep : quint8 {
        stNone = 0,
        stPanelCheck = 1,
        stAccessCode = 4,
        stStatus = 129,
        stHistory = 130,
        stPanelWrite = 131,
        stPanelRead = 132,
        stTerminate = 133,
        stSession = 134,
        stWalkTest = 144,
    };

    static constexpr qint32 CableSpeed = 9600;
    static constexpr qint32 ModemSpeed = 2400;
    static constexpr int PortSetUpWaitMs = 500;
    static constexpr int CallBackCheckWaitMs = 3000;
    static constexpr int AfterCallBackCheckWaitMs = 2000;
    // How long the terminate request waits for its acknowledgement before the link hangs up.
    static constexpr int TerminateWaitMs = 5000;
    // The number of the error lines the panel's link protocol does not number itself.
    static constexpr int LinkFaultNumber = -1;

    static constexpr QEvent::Type CallBackEvent = QEvent::Type(QEvent::User + 0x01);
    static constexpr QEvent::Type SessionEndedEvent = QEvent::Type(QEvent::User + 0x02);

    struct TServices {
        ISerialLine* Port = nullptr;        // main port: cable or outgoing call (not owned)
        ISerialLine* AnswerPort = nullptr;  // the port that answers a call-back (not owned)
        ITimerSource* Timers = nullptr;     // null: Qt's timers
        IUserDialogs* Dialogs = nullptr;    // not owned; null: pop-ups become error lines only
        QObject* Receiver = nullptr;        // gets the posted events
        TPropComPort* Settings = nullptr;   // null: the program's own settings object
    };

    using TOnPacket = std::function<void(const QByteArray& frame, bool incoming, bool secret)>;
    using TOnInfo = std::function<void(const QString& info)>;
    using TOnError = std::function<void(int errNum, const QString& errMsg, bool popUp)>;
    using TNotify = std::function<void()>;
    using TOnUpdateStatus = std::function<void(const TConvStatusInfo& status)>;

    explicit TCommunication(const TServices& services);
    ~TCommunication();
    TCommunication(const TCommunication&) = delete;
    TCommunication& operator=(const TCommunication&) = delete;

    // ---- Properties ----
    quint8 Command() const { return fExtCommand; }
    // Sets the operation and starts a new send count.
    void SetCommand(quint8 command);
    bool Connected() const { return fConnected; }
    // The panel the link works on; null once it has been freed.
    TPanelBase* Panel() const;
    void SetPanel(TPanelBase* panel);
    // The COM number of the main port (1 for COM1).
    int ComNumber() const;
    bool UseComPort() const;

    TOnPacket OnPacket;
    TOnInfo OnInfo;
    TOnError OnError;
    TNotify OnUpdate;
    TNotify OnUpLoad;
    TNotify OnDownLoad;
    TOnUpdateStatus OnUpdateStatus;
    // The operation ended without its end event: it failed, was hung up, or its line or its
    // panel went away.
    TNotify OnNotCompleted;
    // The call is over: hung up (after the panel's acknowledgement, without it, or by the
    // technician), its line lost, the dialling failed, or a session ended that had no call to
    // end. Not raised when the link hangs up to answer the panel's call-back.
    TNotify OnCallEnded;

    // ---- Operations ----
    // (Re)configures the ports from the settings; the cable counts as connected. The port
    // set-up pause follows; an operation started meanwhile waits for it.
    void InitializeCom();
    // Whether the panel has a phone number to dial (the Vox dialer module's for a plain panel
    // with a VOXDACT module).
    bool PhoneNumExists() const;
    // Starts the operation set in Command.
    void Dial();
    // Ends the session: the operation under way ends without its end event, and the terminate
    // request goes to the panel when a session can be on the line; otherwise (the line lost,
    // the call not up) only a call being set up is dropped.
    void TerminateCommunications();
    // Hangs up, then waits for the panel's call on the answer port.
    void AutoAnswer();
    // Ends the telephone connection (the cable stays connected) and the operation under way.
    void HangUp();
    // Closes the ports before another link uses them.
    void ClosePort();

    // ---- State read by the window and tests ----
    quint8 StepCode() const { return fCommand; }
    bool AutoAnswering() const { return fAutoAnswer; }
    bool HasError() const { return fError; }
    bool AwaitingReply() const { return fPhase != TPhase::None; }
    // An operation was started and has not ended yet.
    bool OperationRunning() const { return fRunning; }
    int NumTry() const { return fSendCounter.NumTry(); }
    const QByteArray& CommandPacket() const { return fCommandPacket; }
    // The received frame handling (the port's frames go through the splitter to here).
    void PacketReceived(const QByteArray& frame);

private:
    enum class TPhase {
        None, Session, PanelCheck, Status, History, WalkTest, PanelWrite, PanelRead, AccessCode, DialerWrite,
        DialerRead, Terminate
    };
    enum class TAnswerState { Idle, Listening, Answered };

    // Requests
    void SendRequest(TPhase phase, quint8 step, const QByteArray& packet, bool secret = false);
    void SendFrame();
    void InitiateSession();
    void CheckPanelType();
    void StatusRequest();
    void EventHistory(quint8 offset);
    void WalkTestReport(quint16 eventID);
    void ChangeAccessCode();
    void PanelDownLoad();
    void PanelUpLoad();
    void SendDialerWrite();
    void SendDialerRead();

    // Replies
    void ProcessReply();
    void SessionReply();
    void PanelTypeReply();
    void StatusReply();
    // Decodes the status reply into the panel's status and versions; a reply of another panel or
    // dialer, or one that cannot be read or stored, ends the operation with its error instead.
    bool TakeStatusReply(TConvStatusInfo& info);
    void HistoryReply();
    void PanelWriteReply();
    void PanelReadReply();
    void AccessCodeReply();
    void DialerWriteReply();
    void DialerReadReply();
    void TerminateReply();

    void ExecuteCommand();
    void StartDialerWrite();
    void StartDialerRead();
    // Builds what a write sends before anything is sent; false (error lines) when a value
    // does not fit its field.
    bool PrepareWrite();
    void StartOperation();
    void StartCall();
    // What tells the panels apart: the absolute name of the panel's file; empty without one.
    QString PanelKey() const;
    // The call up is another panel's: its terminate request, then (at the acknowledgement, or
    // when none came in time) the hang-up and this operation's own call.
    void EndCallOfAnotherPanel();
    void DialAfterEnding();

    // Reporting
    void Info(const QString& line);
    void Step(const QString& line);   // " " and the line
    void ReportError(const TConvLinkErrorInfo& error);
    // The error line and the number of the error, without a box.
    void Report(const TConvLinkErrorInfo& error);
    // FailAndTerminate with the line.
    void Fail(const QString& line);
    void FailLines(const QStringList& lines);
    // The operation is over: nothing is awaited, the panel's updates are on again, and an
    // operation that had not raised its end event raises OnNotCompleted.
    void EndOperation();
    // The operation ended well: its end event.
    void Completed(const TNotify& event);
    // The error in the log and in a box, the operation ended and the session with it: the
    // terminate request, then the hang-up (at once when the terminate itself failed).
    void FailAndTerminate(const TConvLinkErrorInfo& error);
    // The panel object is being freed.
    void PanelGone();
    // Ends the call without ending the operation (the call-back hangs up too).
    void DropCall();
    // A call is up, being set up or being ended, or a port of the modem is open.
    bool CallInUse() const;
    void CallEnded();
    // The box of the text, once the code that raised it has returned.
    void ShowBox(const QString& text);
    // Drops what is left on the line before a session request: nothing received before the
    // request can be its reply.
    void CleanLine();
    void InfoLines(const QStringList& lines);
    void Post(QEvent::Type type);
    bool IsRefusal() const;
    quint8 ReplyByte(int i) const;

    // Ports
    void MainPortBytes(const QByteArray& batch);
    void AnswerPortData(const QByteArray& batch);
    void FramesFrom(const QByteArray& batch);
    void StartAnswering();
    void CallConnected(int rate, const QByteArray& rest);
    void CallFailed(const QString& reason);
    bool OpenMainPort();
    // The open port is lost (its device gone or failing): the operation ends with a message and
    // the ports are closed.
    void LineLost(ISerialLine& port, const QString& reason);
    // Neither waits for nor serves a call-back any more.
    void StopAnswering();
    // The device of the COM port setting at the speed.
    TPortSettings PortSettings(qint32 baudRate) const;
    void WriteAnswerPort(const QByteArray& command);
    void ReleaseHeldFrames();

    TConvFamilyPanel* FamilyPanel() const;
    QString PhoneNumber() const;
    bool VoxDactModule() const;

    ISerialLine* fPort = nullptr;
    ISerialLine* fAnsPort = nullptr;
    ITimerSource& fTimers;
    IUserDialogs* fDialogs = nullptr;
    QPointer<QObject> fReceiver;
    std::unique_ptr<TPropComPort> fOwnSettings;
    TPropComPort* fSettings = nullptr;
    QPointer<TPanelBase> fPanel;
    QMetaObject::Connection fPanelWatch;
    QString fPanelName;

    std::unique_ptr<TConvModemDialer> fDialer;
    std::unique_ptr<IOneShotTimer> fSetUpTimer;
    std::unique_ptr<IOneShotTimer> fCallBackTimer;
    std::unique_ptr<IOneShotTimer> fAfterCheckTimer;
    std::unique_ptr<IOneShotTimer> fTerminateTimer;
    std::unique_ptr<IOneShotTimer> fBoxTimer;
    // The boxes waiting for fBoxTimer, in order.
    QStringList fBoxes;
    TConvFrameSplitter fSplitter;
    TConvSendCounter fSendCounter;

    bool fConnected = false;
    bool fAutoAnswer = false;
    TAnswerState fAnswerState = TAnswerState::Idle;
    bool fStartWhenSetUp = false;
    bool fHoldFrames = false;
    QList<QByteArray> fHeldFrames;
    quint8 fCommand = stNone;
    quint8 fExtCommand = 0;
    TPhase fPhase = TPhase::None;
    bool fRunning = false;
    // The terminate request is out and not acknowledged yet.
    bool fEnding = false;
    // The terminate request under way ends a failure whose box is shown.
    bool fEndingFailure = false;
    // The terminate request under way ends another panel's call; the operation dials next.
    bool fDialAfterEnding = false;
    // The panel whose modem call is up (PanelKey); empty when none is.
    QString fCallPanel;
    bool fSecretRequest = false;
    QByteArray fDataStream;      // the reply packet (length byte first, without the CRC)
    QByteArray fCommandPacket;   // the last outgoing frame
    bool fError = false;
    bool fOldAccessCode = false;
    int fHistoryID = 1;
    // The history read under way (null: none).
    std::unique_ptr<THistoryUpload> fHistoryUpload;
    int fWalkTestID = 1;

    // What the operation writes, built before its first request, and the dialer plan.
    QByteArray fPanelImage;
    QByteArray fAccessCodeBlock;
    std::unique_ptr<TConvDialerImage> fDialerImage;
    std::vector<TConvDialerTransfer> fDialerPlan;
    size_t fDialerIndex = 0;
};

// A message the link posts to its receiver (CallBackEvent, SessionEndedEvent). It holds the
// link that posted it through a guarded pointer: once that link has gone, Link() is null and
// the message has nothing to act on.
class TConvLinkEvent : public QEvent {
public:
    TConvLinkEvent(QEvent::Type type, TCommunication* link) : QEvent(type), fLink(link) {}
    TCommunication* Link() const { return fLink.data(); }

private:
    QPointer<TCommunication> fLink;
};

} // namespace zel
