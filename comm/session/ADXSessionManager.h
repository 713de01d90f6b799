#pragma once
// TADXSessionManager runs every operation of the program with an addressable panel: it opens a
// session (connect, log on with the panel password, verify model, brand, firmware and
// database), closes it, polls the panel status while connected, and drives each request as a
// chain of reply steps on the link of the panel's connection type. It owns the three links
// (modem, serial, TCP/IP), made on first use.
//
// All of it runs on the user-interface thread: a step installs the next one as the link's
// OnDataReady and sends one request; the link posts each accepted reply to the main window,
// whose handler lets the link run the step. A request is outstanding exactly while the current
// link has a reply handler installed.

#include "comm/adx/ADXLinkTypes.h"
#include "comm/session/SessionHost.h"
#include "core/Enumerations.h"
#include "devices/ConfigReplyReaders.h"

#include <QByteArray>
#include <QIODevice>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>
#include <exception>
#include <functional>
#include <memory>

namespace zel {

class IADXLinkHost;
class ILinkTransport;
class IOneShotTimer;
class ISerialLine;
class ITimerSource;
class IUserDialogs;
class TADXBaseCommunication;
class TADXDialerCommunication;
class TADXPanel;
class TPropDevice;
class TADXSerialCommunication;
class TADXTcpIpCommunication;
class TBusyWait;
class TCommStatusModel;
class TReadBackGuard;

enum class TPanelStatus_UploadType { ptAll, ptStatusOnly };

// What a walk over the devices of the loops is for.
enum class TDevice_List_Process_Type { dtConfiguration, dtDownload, dtMapping, dtDiagnostics };

class TADXSessionManager {
public:
    using TDisplayEvent = std::function<void(const QString& displayInfo, bool popupMsg)>;
    using TStep = std::function<void()>;

    // Where the links get their ports; an empty function gives the real serial line or socket.
    struct TPorts {
        std::function<std::unique_ptr<ILinkTransport>(TConnectionType)> MakePort;
        std::function<std::unique_ptr<ISerialLine>()> MakeModemLine;
    };

    struct TServices {
        ISessionHost* Host = nullptr;          // the main window, not owned
        IADXLinkHost* LinkHost = nullptr;      // receives what the links post, not owned
        IUserDialogs* Dialogs = nullptr;       // not owned
        ITimerSource* Timers = nullptr;        // null: Qt's timers
        TCommStatusModel* StatusWindow = nullptr; // the communication status window, not owned
        TPorts Ports;
    };

    // Upload kind of a panel status block.
    static constexpr quint8 UploadPanelStatus = 1;
    // Length of the status block read at connect.
    static constexpr int StatusBlockSize = 65;

    explicit TADXSessionManager(TServices services);
    ~TADXSessionManager();
    TADXSessionManager(const TADXSessionManager&) = delete;
    TADXSessionManager& operator=(const TADXSessionManager&) = delete;

    // ---- Session ----
    void ConnectToPanel(TADXPanel* aMappingPanel, TADXPanel* aActualPanel, TADXPanel* aDiagnosticPanel,
                        TADXPanel* aExpectedPanel, TDisplayEvent aDisplayEvent, TExecuteEvent executeEvent);
    void DisconnectFromPanel(TExecuteEvent executeEvent);
    // Ready events of a disconnect that ends a configuration write (CD) or read (CU).
    void OnCDDisconnectFromPanelReady();
    void OnCUDisconnectFromPanelReady();
    // The user cancelled the running session in the communication status window.
    void CancelFromStatusWindow();

    // ---- Requests ----
    void PanelStatus_Upload(TExecuteEvent executeEvent);

    // ---- Live data and report reads (ADXSessionManagerReads.cpp) ----
    // The loop map: refused while the panel is mapping (the link is free again at once).
    void Mapping_Upload(TExecuteEvent executeEvent);
    // Loop map window: it hands over its configured and mapping panels before a mapping read.
    void SetMapPanels(TADXPanel* expected, TADXPanel* mapping);
    // Paged report reads into the process-wide report holders; each empties its holder at the
    // start and saves it at the end. A read that opened its own session closes it before its
    // completion event fires.
    void History_Report_Request(TExecuteEvent executeEvent);
    void WalkTest_Report_Request(TExecuteEvent executeEvent);
    void DeviceStatus_Report_Request(TExecuteEvent executeEvent, quint8 filter);
    void DeviceSensitivity_Report_Request(TExecuteEvent executeEvent, quint8 filter);
    // The analog system status; its completion is OnAnalog_System_Status_Report_RequestReady.
    void AnalogSystemStatus_Report_Request(TExecuteEvent executeEvent);
    // Loops whose progress a full status read asks for, from the newest status the panel
    // status holder decoded and the actual panel's database version.
    int LoopsToRead() const;

    // ---- Diagnostics read; its device walk serves the loop map too (ADXSessionManagerDiagRead.cpp) ----
    // The panel block into the diagnostic panel, the mapping errors and message counters of every
    // loop, then the actual records of every configured or present device. One that opened its
    // own session closes it (posted session error) after its completion event.
    void PanelDiagnostic_Upload(TExecuteEvent executeEvent);
    // First message number of the current message counters request.
    int FMessageID = 0;

    // ---- Shared by every flow ----
    // Starts aEvent at once when connected; otherwise offers to connect and starts it when the
    // connect has been verified.
    void CheckConnection(TStep aEvent);
    // Runs then at once while no request is outstanding; otherwise shows the busy box and runs
    // it when the outstanding request has ended, or never when the user cancels the box. Each
    // operation that waits has its own wait and box; the first whose wait sees the link free
    // goes on, and its request keeps the others waiting.
    void WaitForCurrentProcessToFinish(TStep then);
    // Operations waiting in the busy box (finished ones included until they are let go).
    int WaitingOperations() const { return int(fWaiting.size()); }
    // Hands the text to the link's display; a popup text is also shown in a box, except once
    // the program is closing.
    void ShowInfo(const QString& aMsg, bool aPopupMsg = false);
    // The program is closing: the technician has asked to leave, and what the session ends from
    // here on (a connect, a transfer, the panels freed under it) asks and tells him nothing.
    void SetProgramClosing() { fProgramClosing = true; }
    void SelectCommunication();
    void ShowStatusForm(bool showIt);
    void AutoAnswer();
    void HangUp();

    // ---- Properties ----
    TConnectionStatusType SMConnectionStatus() const { return fSMConnectionStatus; }
    void SetSMConnectionStatus(TConnectionStatusType status) { fSMConnectionStatus = status; }
    TPanelStatus_UploadType PanelStatus_UploadType() const { return fPanelStatusUploadType; }
    void SetPanelStatus_UploadType(TPanelStatus_UploadType type) { fPanelStatusUploadType = type; }
    bool SessionError() const { return fSessionError; }
    // The link errors reported since the last configuration read began (those it recovered
    // from included).
    int LinkErrorCount() const { return fLinkErrorCount; }
    void SetSessionError(bool value) { fSessionError = value; }
    // The panels of the session; null once freed.
    TADXPanel* ExpectedPanel() const;
    TADXPanel* ActualPanel() const;
    TADXPanel* MappingPanel() const;
    TADXPanel* DiagnosticPanel() const;
    TADXBaseCommunication* CurrentADXLink() const { return fCurrentLink; }
    // True while a request's reply step is installed on the current link.
    bool RequestOutstanding() const;
    // Diagnostics window: true while the installed reply step belongs to the periodic status
    // read; DropStatusPollReply clears it then and only then (a write, read or report goes on).
    bool StatusPollOutstanding() const;
    void DropStatusPollReply();

    // The panel status timer: interval in milliseconds and whether it runs.
    int PanelStatusTimerInterval() const { return fStatusInterval; }
    void SetPanelStatusTimerInterval(int ms) { fStatusInterval = ms; }
    bool PanelStatusTimerEnabled() const { return fStatusTimerEnabled; }
    void EnablePanelStatusTimer(bool enabled);

    // ---- Panel at the last connect ----
    int ConnectedDatabaseVersion() const { return fConnectedDatabaseVersion; }
    QString ConnectedFirmwareVersion() const { return fConnectedFirmwareVersion; }

    // ---- Completion events ----
    TExecuteEvent OnConnectedToPanelReady;
    TExecuteEvent OnDisconnectedFromPanelReady;
    TExecuteEvent OnHistory_Report_RequestReady; // also OnAnalogSystemStatus_Report_RequestReady
    TExecuteEvent OnWalkTest_Report_RequestReady;
    TExecuteEvent OnDeviceStatus_Report_RequestReady;
    TExecuteEvent OnDeviceSensitivity_Report_RequestReady;
    TExecuteEvent OnConfiguration_DownloadReady;
    TExecuteEvent OnConfiguration_UploadReady;
    TExecuteEvent OnAnalog_System_Status_Report_RequestReady;
    TExecuteEvent OnMapping_UploadReady;
    TExecuteEvent OnStatus_UploadReady;
    TExecuteEvent OnPanelDiagnostic_UploadReady;
    TExecuteEvent OnLoopProgress_UploadReady;
    TExecuteEvent OnPanelStatus_UploadReady;
    // Fired when the user declines to connect or closes the status window.
    TExecuteEvent OnCloseCommnunication;

    // ---- Steps shared by the configuration write and read and the mapping walk ----
    // Destinations of a configuration block.
    enum TConfigDest : quint8 { cdPanel = 0, cdDialer = 1, cdDevice = 2, cdOutputNotifier = 3, cdIPReceiver = 4, cdUserKey = 5 };
    // Sizes of the valid device list reply by database version and of its bitmaps.
    static constexpr int ValidDeviceListSizeOld = ConfigReplies::ValidDeviceListSizeOld;
    static constexpr int ValidDeviceListSize = ConfigReplies::ValidDeviceListSize;
    static constexpr int DeviceBitmapBytes = ConfigReplies::DeviceBitmapBytes;
    static constexpr int ActualDeviceReplySize = ConfigReplies::ActualDeviceReplySize;
    // The block of one write request to toDest, sent with the configuration download (0x83).
    // What the block writers throw passes to the caller. A device block is built from device
    // when given (the device at FDeviceIndex of loop FLoopIndex, already looked up), else from
    // the one found there.
    void SendConfigBlock(quint8 toDest, int LoopNum, int DeviceID, TPropDevice* device = nullptr);
    QByteArray BuildConfigBlock(quint8 toDest, int LoopNum, int DeviceID, quint8& loopByte, quint16& deviceNumber,
                                TPropDevice* device = nullptr);
    // The valid device list reply of loop FLoopIndex into the three device lists.
    void ReadValidDeviceList(QIODevice& aStream);
    // The number of internal point categories of the actual panel; sizes the range array.
    void SetInternalPointCategories();
    // The range fetch: stores the reply of category FCategoryID; RequestNextRange asks for the
    // next one (true) or, after the last, rebuilds the internal points and places the walk on
    // the first present category (false).
    void StoreInternalPointRange(QIODevice& aStream);
    bool RequestNextRange();
    // The loop-0 walk after each point: true while internal points remain.
    bool NextInternalPoint();
    // Rewrites the internal points document from the ranges.
    void RebuildInternalPoints();
    // One actual device reply into aPanel (only shown when aPanel is null).
    void LoadActualDeviceRecord(QIODevice& aStream, TADXPanel* aPanel);

    // ---- Configuration write ----
    // Checks the expected panel against the panel's database version and, when it passes,
    // writes it block by block; executeEvent fires when the write has ended.
    void Configuration_Download(TExecuteEvent executeEvent);
    // The checks of a write: the messages of the failed checks, in order (empty: it passes).
    QStringList ValidateConfiguration();
    // True when the configuration uses correlation groups a version 13 panel cannot hold.
    bool HasCorrelationGroupsOver32();

    // The walk's position and what the shared steps keep.
    int FLoopIndex = 0;
    int FDeviceIndex = 0;
    int FCategoryID = 0;
    int FAddress = 0;
    int FUserKeyIndex = 0;
    bool FRemovingDevice = false;
    int FRemoveDeviceID = 0;
    int FOHReceiverCurrentIndex = 0;
    int FNumberOfCategories = 0;
    std::vector<TInternalPointRangeRecord> FInternalPointRange;
    QStringList FConfiguredDeviceList;
    QStringList FActualDeviceList;
    QStringList FActualOrConfiguredDeviceList;
    TDevice_List_Process_Type FDevice_List_Process_Type = TDevice_List_Process_Type::dtConfiguration;

    // The state captured when a request starts.
    TConnectionStatusType StatusBeforeRequest = TConnectionStatusType::ctDisconnected;

    // The firmware text of status bytes 1 to 3 ("4.2.10").
    static QString FirmwareText(const QByteArray& status);
    // The database version of status bytes 4 to 7: their decimal texts joined, read as a
    // number (1 when it does not fit), low 8 bits.
    static int DatabaseVersionOf(const QByteArray& status);
    static bool AcceptedDatabaseVersion(int version);

    // ---- Configuration read (ADXSessionManagerConfigRead.cpp) ----
    // Reads the panel's whole configuration into the actual panel (the panel block and the
    // devices found on the loops also into the mapping panel); executeEvent fires when the read
    // has ended, after the session it opened has been closed.
    void Configuration_Upload(TExecuteEvent executeEvent);
    // Version 13 or lower: the two user keys of the actual panel from the points the device
    // records named for them.
    void DeriveUserKeysFromRecords();
    // Position within the addresses of the multi-address device being read.
    int fMultiAddressCounter = 0;
    // The database version the device records of the loop being read are laid out for.
    int fLoopRecordVersion = 0;
    // Codes of the IP receiver and user key blocks of the last read that have no meaning and
    // left their fields as they were, one line each.
    const QStringList& IgnoredValues() const { return fIgnoredValues; }
    // The loop device records of the last read that no device took, one line each naming the
    // record (loop, place in the loop, address, model) and why.
    const QStringList& UntakenRecords() const { return fUntakenRecords; }

private:
    void OnStart_Configuration_Upload();
    void FailConfigurationRead(const std::exception& e);
    void OnPanelBlockReply(QIODevice& stream);
    void OnDACTReply(QIODevice& stream);
    void OnReadRangeReply(QIODevice& stream);
    void RequestLoop0Device();
    void OnLoop0DeviceReply(QIODevice& stream);
    void RequestReadValidList(const QString& text);
    void OnReadValidListReply(QIODevice& stream);
    void RequestConfiguredDevice();
    void OnConfiguredDeviceReply(QIODevice& stream);
    // Names a record of the loop that no device takes (place: its device index counted from 1)
    // in the status window, the log and UntakenRecords.
    void RecordNotTaken(int loop, int place, int address, int model, const QString& reason);
    // The end of a read that left records untaken: how many, and which, in the status window.
    void ListUntakenRecords();
    void AfterConfiguredDevices();
    // The loop's device records, taken into devices a batch at a time (and the rest once the
    // loop's records are read): the devices listed, given their records and their elements
    // written, each step for the whole batch. A batch keeps the code of each step at hand
    // without holding up one request for long.
    static constexpr std::size_t PendingRecordBatch = 64;
    struct TPendingRecord {
        QPointer<TPropDevice> device;
        int loop = 0;
        int place = 0;          // the device index asked for, counted from 1
        int address = 0;
        TDeviceModel model{};
        int modelAddress = 0;   // the position within a multi-address device
        int version = 0;
        QByteArray reply;
        bool listed = false;    // the device was listed and given its record
    };
    std::vector<TPendingRecord> fPendingRecords;
    // The record of the loop being read that holds each address (place 0: none yet).
    struct TRecordAt {
        int place = 0;
        int model = 0;
    };
    std::vector<TRecordAt> fLoopRecordAt;
    void TakePendingRecords();
    void RequestActualDevice();
    void OnReadActualDeviceReply(QIODevice& stream);
    void NextReadLoop();
    void OnOPReply(QIODevice& stream);
    void OnOHReply(QIODevice& stream);
    // The IP receiver block taken in as the account, its ignored codes noted.
    void LoadOHBlock(const QByteArray& reply, int account);
    void RequestUserKey();
    void OnUserKeyReply(QIODevice& stream);
    void EndConfigurationRead();

private:
    TADXBaseCommunication* LinkFor(TConnectionType type);
    int RefreshRateOf(TConnectionType type) const;
    void OnLinkConnected();
    void OnSessionStarted();
    void OnConnectStatusReply(QIODevice& stream);
    void RefuseDatabaseVersion();
    void OnTerminateReply();
    void OnLinkError(TComErrorType errorId);
    void StatusRefreshTick();
    void OnStart_PanelStatus_Upload();
    void OnStatusReply(QIODevice& stream);

    // ---- Steps of the live data and report reads (ADXSessionManagerReads.cpp) ----
    enum class TReportKind { History, WalkTest, DeviceStatus, Sensitivity };
    void OnStatusReplyAll();
    void OnLoopProgressReply(QIODevice& stream);
    void OnAnalogStatusReply(QIODevice& stream);
    void OnStart_Mapping_Upload();
    void OnMappingStatusReply(QIODevice& stream);
    void OnMappingPanelReply(QIODevice& stream);
    void StartReport(TReportKind kind, TExecuteEvent executeEvent);
    void OnStart_Report(TReportKind kind);
    void RequestReportPage(TReportKind kind);
    void OnReportPage(TReportKind kind, QIODevice& stream);
    void EndReport(TReportKind kind);
    void OnReportDone(TReportKind kind);
    void OnStart_AnalogSystemStatus_Report_Request();
    void Dispatch(quint8 kind, const QByteArray& reply, const char* what);
    // Steps of the diagnostics read and of the device walk (ADXSessionManagerDiagRead.cpp).
    void OnStart_PanelDiagnostic_Upload();
    void OnDiagPanelReply(QIODevice& stream);
    void OnMappingErrorsReply(QIODevice& stream);
    void OnMessageCountersReply(QIODevice& stream);
    void LoadPanelBlockInto(TADXPanel* panel, const QByteArray& block);
    void StartDeviceWalk();
    void OnWalkValidListReply(QIODevice& stream);
    void OnWalkActualDeviceReply(QIODevice& stream);
    void RequestWalkDevice(const QString& text);
    void NextWalkLoop(const char* lastLoopText);
    void FinishDeviceWalk();
    void FinishMappingUpload();
    TADXPanel* WalkTargetPanel() const;
    // Clears the stored write and read completions of a request whose connect failed.
    void AbandonConfigurationRequests();
    // The transfer that shows in the status window: a configuration write, or a read of the
    // configuration or the loop map.
    enum class TTransferKind { None, Write, Read };
    TTransferKind fTransfer = TTransferKind::None;
    // Ends the session through the main window's end of every transfer: a failed write or read
    // names itself as its last line; otherwise (no transfer, or not failed) the line is given.
    void EndTransfer(bool failed, const QString& line = QString());
    quint16 fEventID = 0;
    int fLoopIndex = 0;
    int fDeviceIndex = 0;
    quint8 fFilter = 0;
    void Trace(const QString& line);
    void ClearReplyHandler();
    // Installs a step of the status read, marked so that DropStatusPollReply can tell it.
    void InstallStatusPollStep(void (TADXSessionManager::*step)(QIODevice&));
    bool MayCommunicate() const;
    // Steps of the configuration write.
    void OnStart_Configuration_Download();
    // Installs a step; what it throws ends the exchange through fail.
    void InstallStep(void (TADXSessionManager::*step)(QIODevice&),
                     void (TADXSessionManager::*fail)(const std::exception&) = &TADXSessionManager::FailConfigurationWrite);
    // Ends a write or read whose step raised: a session error, shown with its reason.
    void StopConfigurationExchange(const std::exception& e, const QString& shown);
    void OnPanelBlockAck(QIODevice& stream);
    void OnWriteRangeReply(QIODevice& stream);
    void SendLoop0Device();
    void OnLoop0DeviceAck(QIODevice& stream);
    void RequestValidList();
    void OnWriteValidListReply(QIODevice& stream);
    void SendLoopDeviceOrDeletions();
    // The device at FDeviceIndex of loop FLoopIndex of the expected panel, in store order.
    TPropDevice* DeviceToWrite();
    // Where the write's walk over a loop's devices stands: the key of the device at Index of
    // loop Loop, whose list held Size devices then.
    struct TDeviceCursor {
        int Loop = 0;
        int Index = -1;
        qsizetype Size = 0;
        QString Key;
    };
    TDeviceCursor fWriteCursor;
    void OnDeviceAck(QIODevice& stream);
    void SendNextDeletion();
    void OnDeletionAck(QIODevice& stream);
    void NextWriteLoop();
    void OnOPAck(QIODevice& stream);
    void OnOHAck(QIODevice& stream);
    void OnDACTAck(QIODevice& stream);
    void OnUserKeyAck(QIODevice& stream);
    void EndConfigurationWrite();
    void FailConfigurationWrite(const std::exception& e);
    TConnectionType ExpectedConnectionType() const;

    TServices fServices;
    ITimerSource& fTimers;
    TCommStatusModel* fStatusWindow;

    TConnectionStatusType fSMConnectionStatus = TConnectionStatusType::ctDisconnected;
    TPanelStatus_UploadType fPanelStatusUploadType = TPanelStatus_UploadType::ptStatusOnly;
    bool fSessionError = false;
    int fLinkErrorCount = 0;
    // The guard of the configuration or loop map read under way, while it has not ended.
    std::weak_ptr<TReadBackGuard> fReadBackGuard;
    QStringList fIgnoredValues;
    QStringList fUntakenRecords;
    // The panels are the main window's: a panel freed under the session (another panel
    // selected, a migration, a project closed) reads as null here, and OnPanelFreed ends what
    // the session was doing with it.
    QPointer<TADXPanel> fDiagnosticPanel;
    QPointer<TADXPanel> fExpectedPanel;
    QPointer<TADXPanel> fActualPanel;
    QPointer<TADXPanel> fMappingPanel;
    // The name of the expected panel, for the message when it goes.
    QString fSessionPanelName;
    // Receives the destruction of the panels above; made anew whenever they change.
    std::unique_ptr<QObject> fPanelWatch;
    void WatchPanels();
    void OnPanelFreed();

    std::unique_ptr<ILinkTransport> fSerialPort;
    std::unique_ptr<ILinkTransport> fTcpPort;
    std::unique_ptr<ISerialLine> fModemLine;
    std::unique_ptr<TADXDialerCommunication> fADXDialerCommunication;
    std::unique_ptr<TADXSerialCommunication> fADXSerialCommunication;
    std::unique_ptr<TADXTcpIpCommunication> fADXTCPIPCommunication;
    TADXBaseCommunication* fCurrentLink = nullptr;

    std::unique_ptr<IOneShotTimer> fPanelStatusTimer;
    int fStatusInterval = 0;
    bool fStatusTimerEnabled = false;
    // Set while the terminate request of a disconnect is outstanding.
    bool fTerminating = false;
    bool fProgramClosing = false;
    // The operations waiting for the outstanding exchange; a finished one is let go by
    // fWaitReaper, outside its own callbacks.
    struct TWaitingOperation;
    std::vector<std::unique_ptr<TWaitingOperation>> fWaiting;
    std::unique_ptr<IOneShotTimer> fWaitReaper;
    void ForgetFinishedWaits();

    int fConnectedDatabaseVersion = 0;
    QString fConnectedFirmwareVersion;
};

} // namespace zel
