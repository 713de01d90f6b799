#pragma once
// TADXBaseCommunication: the program's link to one addressable panel. It builds each request,
// frames it (serial and modem; the TCP/IP link sends it bare), sends it through its transport,
// guards it with a 15-second reply time-out and up to three sends (each with a new tag),
// checks the replies and hands the reply data of an accepted reply to the step waiting in
// OnDataReady. It knows nothing of flows: the session manager installs the reply handler and
// calls one builder per step.
//
// An accepted reply is not handled inside the transport's event: the link posts
// TLinkMessage::ReplyReady to its host, whose handler calls ProcessPacket afterwards.
//
// Callers: assign OnComError before the first request, ADXPanel before logging on, install
// OnDataReady before a builder and keep it until the reply has been handled; never start a
// second request while OnDataReady is assigned.

#include "comm/adx/ADXFrame.h"
#include "comm/adx/ADXLinkTypes.h"
#include "comm/adx/ADXPacketTrace.h"
#include "core/Enumerations.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace zel {

class ILinkTransport;
class IOneShotTimer;
class ITimerSource;
class IUserDialogs;
class TADXPanel;

class TADXBaseCommunication {
public:
    using TOnInfo = std::function<void(TADXBaseCommunication* sender, const QString& info)>;
    using TOnError = std::function<void(TADXBaseCommunication* sender, int errNum, const QString& errMsg, bool popUp)>;
    // The reply data (packet offset 3 to the end), positioned at its start.
    using TDataReadyEvent = std::function<void(QIODevice& aStream)>;
    using TComErrorEvent = std::function<void(TComErrorType errorId)>;
    using TDisplayInfoEvent = std::function<void(const QString& displayInfo, bool popupMsg)>;
    using TNotifyEvent = std::function<void(TADXBaseCommunication* sender)>;

    static constexpr int ReplyTimeOutMs = 15000;
    // A network connection not made within this time fails.
    static constexpr int ConnectTimeOutMs = 15000;
    static constexpr int MaxSends = 3;
    static constexpr int ErrorWriteFailed = 999;
    static constexpr int ErrorNackBase = 5000;

    struct TServices {
        ILinkTransport* Port = nullptr;   // not owned
        ITimerSource* Timers = nullptr;   // null: Qt's timers
        IADXLinkHost* Host = nullptr;     // not owned
        IUserDialogs* Dialogs = nullptr;  // not owned
    };

    explicit TADXBaseCommunication(const TServices& services);
    virtual ~TADXBaseCommunication();
    TADXBaseCommunication(const TADXBaseCommunication&) = delete;
    TADXBaseCommunication& operator=(const TADXBaseCommunication&) = delete;

    // ---- Properties ----
    TConnectionStatusType ConnectionStatus() const { return fConnectionStatus; }
    void SetConnectionStatus(TConnectionStatusType status) { fConnectionStatus = status; }
    // The panel the link serves; null once it has been freed.
    TADXPanel* ADXPanel() const;
    void SetADXPanel(TADXPanel* panel);
    // The pending command of ProcessCommand; writing it also starts a new send count.
    quint8 Command() const { return fExtCommand; }
    void SetCommand(quint8 command);
    quint8 CurrentLoop() const { return fLoopNum; }
    void SetCurrentLoop(quint8 loop) { fLoopNum = loop; }
    TADXDeviceStatus DeviceStatus = TADXDeviceStatus::dsAll;
    TADXDeviceSensitivity DeviceSensitivity = TADXDeviceSensitivity::dsAllSensitivity;

    TDisplayInfoEvent OnDisplayInfo;
    TDataReadyEvent OnDataReady;
    TComErrorEvent OnComError;
    TNotifyEvent OnConnected;
    TNotifyEvent OnDisconnected;
    TNotifyEvent OnSessionInitialized;
    TOnInfo OnInfo;
    TOnError OnError;

    // ---- State read by the session manager, the windows and tests ----
    bool Connected() const { return fConnected; }
    quint8 Tag() const { return fTag; }
    int NumTry() const { return fNumTry; }
    bool HasError() const { return fError; }
    void ClearError() { fError = false; }
    bool WritingToPanel() const { return fWriteToPanel; }
    // Code of the request last built.
    quint8 LastCommand() const { return fCommand; }
    // Set when a modem call connects: a refused log-on is repeated once.
    void SetOldAccessCode(bool value) { fOldAccessCode = value; }
    bool TimeOutRunning() const;
    // The bytes last written to the port.
    const QByteArray& CommandPacket() const { return fCommandPacket; }

    // ---- Request builders ----
    void StatusRequest();
    void ADXEventHistory(quint16 offset);
    void ConfigurationDownload(quint8 toDest, QByteArrayView configData, quint8 loopNum, quint16 deviceId);
    void ConfigurationUpload(quint8 fromDest, quint8 loopNum, quint16 deviceId);
    // Does nothing while the transport is not connected.
    void TerminateCommunications(quint8 rebootPanel);
    void InitiateSession();
    void WalkTestReport(quint16 eventId);
    void DeviceStatusUpload(quint8 filter, quint8 loopNumber, quint16 deviceId);
    void DeviceSensitivityUpload(quint8 filter, quint8 loopNumber, quint16 deviceId);
    void AnalogStatusRequest();
    void DeviceActualConfiguration(quint8 loopNumber, quint16 deviceId);
    void LoopProgressRecord(quint8 loopNumber);
    void MappingErrorsRecord(quint8 loopNumber);
    void MessageCountersRecord(quint8 loopNumber, quint8 messageId);
    void GetValidDeviceList(quint8 loopNumber);
    void LoopDeviceStatus(quint8 loopNumber, quint16 deviceId);
    void InternalPointRange(quint8 categoryId);
    void GetPanelDBVersion();

    // ---- Wrappers of the session manager and the diagnostics window ----
    void Get_Status_Request() { StatusRequest(); }
    void Do_Initiate_Session() { InitiateSession(); }
    void PanelConfiguration_Upload(quint8 dest, quint8 loop, quint16 address) { ConfigurationUpload(dest, loop, address); }
    void Get_Device_Actual_Configuration(quint8 loop, quint16 deviceId);
    void Get_Valid_Device_List(quint8 loop);
    void Get_Loop_Progress_Record(quint8 loopNum);
    void Get_Mapping_Errors_Record(quint8 loopNum);
    void Get_Message_Counters_Record(quint8 loopNum, quint8 msgId);
    void Terminate_Communications();
    void Get_Analog_System_Status_Report() { AnalogStatusRequest(); }
    void Get_Device_Status_Report(quint8 filter, quint8 loop, quint16 deviceId) { DeviceStatusUpload(filter, loop, deviceId); }
    void Get_Device_Sensitivity_Maintenance_Report(quint8 filter, quint8 loop, quint16 deviceId)
    {
        DeviceSensitivityUpload(filter, loop, deviceId);
    }
    void Get_Event_History_Report() { ADXEventHistory(0); }
    void Get_Walk_Test_Report() { WalkTestReport(0); }
    void Configuration_Download();
    void Panel_Firmware_Image_Header_Download();
    void Panel_Firmware_Image_Download();
    void Get_Panel_FirmwareImageDownload_Complete();
    void Start_CLI();

    // Sends the request held in Command with fixed arguments (nothing for codes without one).
    void ProcessCommand();
    // The host's handler of TLinkMessage::ReplyReady: stops the time-out and hands the reply on.
    void ProcessPacket();
    void ComErrorHandler(TComErrorType errorId);
    void ReTry();
    void ShowDisplayInfo(const QString& info, bool popupMsg);

    // Byte 0 (class letter) and byte 29 (brand) of the status reply against the link panel's
    // model and the program's channel; may offer the migration to the large model.
    bool VerifyCurrentPanelType(quint8 cPanelType, quint8 cPanelBrand);
    // True for a database version of at least 14; otherwise a box and etWrongPanelFWVersion.
    bool VerifyFirmwareVersion(int cFWDBVersion, const QString& cFWVersion);

    // ---- Transport operations ----
    virtual void Repack();
    virtual void Connect();
    virtual void Disconnect();
    virtual void Initialize() {}
    virtual TConnectionType GetConnectionType() const { return TConnectionType::ctComPort; }
    virtual void Pack();
    virtual bool UnPack();
    virtual void SendCommand();
    virtual void StringPacket(const QByteArray& bytes);
    virtual void DataTrigger(const QByteArray& batch);
    virtual void AutoAnswer() { HangUp(); }
    virtual void HangUp() {}
    virtual void ClosePort();
    virtual void Dial() {}

protected:
    // Appends Length, and the next tag to the emptied packet buffer.
    void WritePacketHeader(quint16 length);
    quint8 NextTag();
    quint16 CalcCRC() const { return adx::CalcCRC(fDataStream); }
    // Starts a request: code, empty buffer, header, command byte.
    void BeginRequest(quint8 command, int length);
    void SendRequest();
    // A whole request: command and arguments, Length 4 + their count.
    void SendBytes(quint8 command, QByteArrayView arguments);
    // Loop and device number.
    void SendDeviceRequest(quint8 command, quint8 loopNumber, quint16 deviceId);
    // Filter, loop, device number and 0x04.
    void SendDeviceReport(quint8 command, quint8 filter, quint8 loopNumber, quint16 deviceId);
    // Big-endian.
    void AppendWord(quint16 value);
    void RaiseInfo(const QString& info);
    void RaiseError(int errNum, const QString& errMsg);
    void RaiseComError(TComErrorType errorId);
    void Post(TLinkMessage message);
    // Checks a packet's size and negative acknowledgement (UnPack steps after the CRC).
    bool CheckReceivedPacket(const QByteArray& packet);
    // Hands a packet that passed UnPack on when its tag matches.
    void AcceptPacket(const QByteArray& packet);
    // Opens the transport: connected and OnConnected, or etConnectError.
    bool OpenPort();
    // The two ends of opening the port.
    void PortOpened();
    void PortOpenFailed(const QString& reason);
    // The panel ended the connection: the link is closed at once and the session fails as
    // after the last send of a request (a terminate waiting for its reply counts as answered).
    void PortClosedByPeer(const QString& reason);
    // Tells the technician that the connection ended under the link: a progress line.
    virtual void ReportClosedByPeer();
    // Ends the wait for a pending open.
    void StopOpening();
    void StopTimeOut();
    virtual adx::TPacketForm PacketForm() const { return adx::TPacketForm::Framed; }
    void TracePacket(const QByteArray& bytes, bool incoming);
    adx::TSecretBytes SecretBytesOf(const QByteArray& packet, bool incoming) const;
    // The packet of bytes written to or read from the port (serial: taken out of the frame).
    virtual QByteArray PacketOfWire(const QByteArray& bytes, bool incoming) const;

    ILinkTransport* fPort = nullptr;
    IADXLinkHost* fHost = nullptr;
    IUserDialogs* fDialogs = nullptr;
    ITimerSource& fTimers;
    QPointer<TADXPanel> fADXPanel;

    adx::TSerialFrameReader fFrameReader;
    QByteArray fDataStream;
    QByteArray fDataStreamSV;
    QByteArray fCommandPacket;
    QByteArray fReceivePacket;
    QByteArray fReceiveData;

    quint8 fExtCommand = 0;
    bool fError = false;
    quint8 fLoopNum = 0;
    bool fWriteToPanel = false;
    quint8 fTag = 0;
    quint8 fCommand = 0;
    quint8 fLastDestination = 0;
    TConnectionStatusType fConnectionStatus = TConnectionStatusType::ctDisconnected;
    int fNumTry = 1;
    bool fConnected = false;
    bool fOldAccessCode = false;

private:
    void TimeOut();
    // The trace switches, read at the start of each session and again when the program wrote
    // its settings since (fTraceSwitchesRead holds the write generation they were read at).
    void ReadTraceSwitches();
    bool fTraceDebug = false;
    bool fTraceDisplay = false;
    std::optional<quint64> fTraceSwitchesRead;
    std::unique_ptr<IOneShotTimer> fTimeOutTimer;
    std::unique_ptr<IOneShotTimer> fOpenTimer;
};

} // namespace zel
