// The reads of live data and report data of TADXSessionManager: the loop progress and analog
// status that follow a full status read, the loop map read, the paged report reads and the
// analog system status request.

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/CommLog.h"
#include "comm/session/CommStatusModel.h"
#include "comm/session/ReadBackGuard.h"
#include "comm/session/SessionEvents.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "devices/ADXDeviceStorage.h"
#include "diagnostics/PanelStatus.h"
#include "diagnostics/ReportUploadKinds.h"
#include "diagnostics/ReportsDeviceStatus.h"
#include "diagnostics/ReportsHistory.h"
#include "diagnostics/ReportsSensitivity.h"
#include "diagnostics/UploadDispatch.h"
#include "panels/ADXPanel.h"

#include <exception>
#include <memory>
#include <utility>

namespace zel {

namespace {

constexpr quint8 kLoopProgressUpload = 0;
constexpr quint8 kAnalogStatusUpload = 4;
// Full pages: three history records of 79 bytes; three header bytes and four sensitivity
// records of 58 bytes.
constexpr int kHistoryPageSize = 237;
constexpr int kSensitivityPageSize = 235;
// Compared with the next device index, not the one just received: a page starting at 249 gives 250
// and stays on its loop, while one starting at 250 gives 251 and moves the read to the next loop.
constexpr int kLastSensitivityIndex = 250;

// Title serves twice, as the progress line that gets " for" or " Done" appended and as the name
// Dispatch logs when a page cannot be decoded. Title and Complete are untranslated literals; Tr is
// applied where they are shown.
struct TReportTexts {
    const char* Title;
    const char* Complete;
    quint8 Upload;
};

} // namespace

// Hands a reply to the upload decoder and turns a decoding exception into a log line. The callers
// carry on with their next request after this call, so one unreadable reply costs its own data but
// does not break the chain of requests.
void TADXSessionManager::Dispatch(quint8 kind, const QByteArray& reply, const char* what)
{
    try {
        DispatchPanelUpload(kind, reply);
    } catch (const std::exception& e) {
        qCWarning(lcComm) << what << "not decoded:" << e.what();
    }
}

// ---- Loop progress and analog status after a full status read ----

int TADXSessionManager::LoopsToRead() const
{
    // Without a stored panel status nothing tells which loops exist, so the count falls back to
    // loop 1, which OnStatusReplyAll requests in any case.
    if (!TPanelStatus::Exists())
        return 1;
    const TPanelStatus& status = TPanelStatus::Instance();
    // With no actual panel the version counts as 0, which takes the short branch below and limits
    // the answer to one or two loops.
    const int version =
        fActualPanel && fActualPanel->PropPanel() ? fActualPanel->PropPanel()->Database_Version().toInt() : 0;
    if (version < kLongStatusDatabaseVersion)
        return status.Loop2Available() ? 2 : 1;
    // Tested from the highest loop down, because the answer is the number of the last loop to
    // read. A panel that reports loops 2 and 4 gives 4, and loop 3 is then requested as well.
    if (status.Loop4Available())
        return 4;
    if (status.Loop3Available())
        return 3;
    return status.Loop2Available() ? 2 : 1;
}

// Starts the chain behind a full status read: loop progress for loop 1 up to LoopsToRead, then the
// analog status, then the completion event. A request goes out only from the handler of the reply
// before it, so one request is pending at a time.
void TADXSessionManager::OnStatusReplyAll()
{
    fLoopIndex = 1;
    ShowInfo(Tr("Reading Loop Progress") + Tr(" for ") + Tr(" Loop ") + QString::number(fLoopIndex));
    // Installed before the request is sent, so that the reply finds its handler. The same step
    // serves all loops and is replaced once the analog status is due.
    InstallStatusPollStep(&TADXSessionManager::OnLoopProgressReply);
    fCurrentLink->Get_Loop_Progress_Record(quint8(fLoopIndex));
}

void TADXSessionManager::OnLoopProgressReply(QIODevice& stream)
{
    ShowInfo(Tr("Reading Loop Progress") + Tr(" for ") + Tr(" Loop ") + QString::number(fLoopIndex) + Tr(" Done"));
    Dispatch(kLoopProgressUpload, stream.readAll(), "Loop progress");
    // LoopsToRead is evaluated again after each reply, against the status held at that moment.
    // With two loops, the reply for loop 1 raises the index to 2 and sends another request; the
    // next one raises it to 3 and falls through to the analog status.
    ++fLoopIndex;
    if (fLoopIndex <= LoopsToRead()) {
        ShowInfo(Tr("Reading Loop Progress") + Tr(" for ") + Tr(" Loop ") + QString::number(fLoopIndex));
        fCurrentLink->Get_Loop_Progress_Record(quint8(fLoopIndex));
        return;
    }
    ShowInfo(Tr("Reading Analog Status") + Tr(" for ") + PanelNameOf(fExpectedPanel));
    InstallStatusPollStep(&TADXSessionManager::OnAnalogStatusReply);
    fCurrentLink->AnalogStatusRequest();
}

void TADXSessionManager::OnAnalogStatusReply(QIODevice& stream)
{
    ShowInfo(Tr("Reading Analog Status") + Tr(" for ") + PanelNameOf(fExpectedPanel) + Tr(" Done"));
    Dispatch(kAnalogStatusUpload, stream.readAll(), "Analog status");
    // The handler goes first, so that the completion event may start the next request.
    ClearReplyHandler();
    FireSessionEvent(OnPanelStatus_UploadReady, "The status read's completion event");
}

// ---- Loop map ----

void TADXSessionManager::Mapping_Upload(TExecuteEvent executeEvent)
{
    fSessionError = false;
    // As with the configuration read, the mapping panel and its file change only when the read
    // ends with its completion: a read that fails, is cancelled or loses its connection leaves
    // them as they were before it started (an earlier read's guard ends first).
    OnMapping_UploadReady = nullptr;
    // Shared, because two owners hold it: the session in fReadBackGuard and the completion event
    // built below. The event commits the guard when it runs.
    auto guard = std::make_shared<TReadBackGuard>();
    if (fMappingPanel)
        guard->Watch(nullptr, fMappingPanel);
    fReadBackGuard = guard;
    OnMapping_UploadReady = TReadBackGuard::CommitOnCompletion(std::move(executeEvent), std::move(guard));
    fTransfer = TTransferKind::Read;
    // Noted before CheckConnection can change the status. FinishMappingUpload compares against it
    // and disconnects again only if the session was disconnected when the read was asked for.
    StatusBeforeRequest = fSMConnectionStatus;
    ShowStatusForm(true);
    ShowInfo(Tr("Begin Mapping Upload"));
    CheckConnection([this] { OnStart_Mapping_Upload(); });
}

void TADXSessionManager::OnStart_Mapping_Upload()
{
    WaitForCurrentProcessToFinish([this] {
        // Checked inside the callback, since the link or the mapping panel may have gone while
        // another process was finishing. The read then stops without sending a request.
        if (!fCurrentLink || !fMappingPanel)
            return;
        // Set only once the link is free: a walk still running keeps its own target panel.
        FDevice_List_Process_Type = TDevice_List_Process_Type::dtMapping;
        // A fresh panel status is requested before any configuration, because OnMappingStatusReply
        // has to refuse the read while the panel is still mapping.
        fCurrentLink->OnDataReady = [this](QIODevice& stream) { OnMappingStatusReply(stream); };
        fCurrentLink->Get_Status_Request();
    });
}

void TADXSessionManager::OnMappingStatusReply(QIODevice& stream)
{
    // The fresh status decides, not the one of the last poll.
    Dispatch(UploadPanelStatus, stream.readAll(), "Panel status of the mapping read");
    if (TPanelStatus::Exists() && TPanelStatus::Instance().MappingInProgress()) {
        // Marks the session as failed. FinishMappingUpload tests the same flag before it shows its
        // success line, and Mapping_Upload resets it when the next read starts.
        fSessionError = true;
        const TChannel channel = CurrentChannel();
        const QString text = channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn
            ? Tr("New Device Discovery in progress... Please try again later.") + QStringLiteral("\r")
                + Tr("Use \"Diagnostics -> Loop Status\" to monitor New Starts progress")
            : Tr("Mapping in progress... Please try again later.") + QStringLiteral("\r")
                + Tr("Use \"Diagnostics -> Loop Status\" to monitor mapping progress");
        // Refused: the link is free again, the session stays open, no completion fires.
        ClearReplyHandler();
        ShowInfo(text, true);
        qCWarning(lcComm) << "Mapping read refused: the panel is mapping";
        EndTransfer(true);
        return;
    }
    // The assignment destroys the handler that is still running. What follows may use this
    // function's own this and locals, but nothing that belongs to the old closure.
    fCurrentLink->OnDataReady = [this](QIODevice& next) { OnMappingPanelReply(next); };
    fCurrentLink->PanelConfiguration_Upload(0, 0, 0);
    ShowInfo(Tr("Getting Panel Configuration"));
}

// The mapping panel is emptied before the reply is loaded, so that devices of an earlier mapping
// do not mix with those the walk is about to add. From here on StartDeviceWalk drives the
// exchange.
void TADXSessionManager::OnMappingPanelReply(QIODevice& stream)
{
    ShowInfo(Tr("Panel Configuration Retrieved"));
    if (TADXDeviceStorage* store = TADXDeviceStorage::Of(fMappingPanel))
        store->DeleteAllDevices();
    LoadPanelBlockInto(fMappingPanel, stream.readAll());
    StartDeviceWalk();
    // FLoopIndex belongs to the device walk and the configuration write. It is a different member
    // from fLoopIndex, which counts loops for the status poll and the report reads; mixing up the
    // two compiles without complaint.
    ShowInfo(FormatTr("Getting Valid Device List for Loop %d", {FLoopIndex}));
}

void TADXSessionManager::FinishMappingUpload()
{
    if (!fSessionError)
        ShowInfo(Tr("Mapping Upload Complete"));
    if (fStatusWindow)
        fStatusWindow->ProcessComplete(Tr("Mapping Upload Complete"));
    fTransfer = TTransferKind::None;
    // Held in a lambda because it runs either at once or after the disconnect. It clears the reply
    // handler before the event fires, so a request started by the event keeps the handler it
    // installs.
    const auto done = [this] {
        ClearReplyHandler();
        // The event is moved out of its member before it runs. If it starts another mapping read,
        // the completion which that read stores in the member is not overwritten when this one
        // returns.
        FireSessionEvent(std::exchange(OnMapping_UploadReady, nullptr), "The mapping read's completion event");
    };
    if (StatusBeforeRequest == TConnectionStatusType::ctDisconnected && fServices.Host) {
        // The lambda takes done by value, because the host may call back after this function has
        // returned and its locals are gone.
        fServices.Host->DisconnectFromPanel([this, done] {
            ShowInfo(Tr("Disconnected..."));
            done();
        });
        return;
    }
    done();
}

// ---- Paged report reads ----

namespace {

// Takes the number of a TReportKind, which the callers cast to int. The cases rely on the
// enumeration's order: history 0, walk test 1, device status 2. Any other number is treated as
// sensitivity, so a kind added later needs its own case here, in ClearHolder and in SaveHolder.
TReportTexts TextsOf(int kind)
{
    switch (kind) {
    case 0: return {"Reading History Report", "History Report Upload Complete", kHistoryReportUpload};
    case 1: return {"Reading Walk Test Report", "Walk Test Report Upload Complete", kWalkTestReportUpload};
    case 2: return {"Reading Device Status Report", "Device Status Report Upload Complete", kDeviceStatusReportUpload};
    default: break;
    }
    return {"Reading Device Sensitivity Report", "Device Sensitivity Report Upload Complete", kSensitivityReportUpload};
}

// Empties the holder that SaveHolder writes at the end of the same read. History and walk test
// share a class but have separate instances, so reading one leaves the data of the other alone.
void ClearHolder(int kind)
{
    switch (kind) {
    case 0: TReports_History::HistoryInstance().Clear(); break;
    case 1: TReports_History::WalkTestInstance().Clear(); break;
    case 2: TReports_DeviceStatus::Instance().Clear(); break;
    default: TReports_Sensitivity::Instance().Clear(); break;
    }
}

// A failed save is logged and goes no further, so that EndReport still restores the connection
// state and fires the completion event.
void SaveHolder(int kind)
{
    try {
        switch (kind) {
        case 0: TReports_History::HistoryInstance().Save(); break;
        case 1: TReports_History::WalkTestInstance().Save(); break;
        case 2: TReports_DeviceStatus::Instance().Save(); break;
        default: TReports_Sensitivity::Instance().Save(); break;
        }
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Report data not saved:" << e.what();
    }
}

// Keeps the low byte, since the loop travels as one byte: 2 stays 2, and 256, reached by counting
// on from 255, becomes 0.
int WireLoop(int loop) { return loop & 0xFF; }

} // namespace

void TADXSessionManager::History_Report_Request(TExecuteEvent executeEvent)
{
    StartReport(TReportKind::History, std::move(executeEvent));
}

void TADXSessionManager::WalkTest_Report_Request(TExecuteEvent executeEvent)
{
    StartReport(TReportKind::WalkTest, std::move(executeEvent));
}

void TADXSessionManager::DeviceStatus_Report_Request(TExecuteEvent executeEvent, quint8 filter)
{
    // Kept in a member because each page request of the read sends it again. The sensitivity read
    // uses the same member, so the filter must not change while either read is running.
    fFilter = filter;
    StartReport(TReportKind::DeviceStatus, std::move(executeEvent));
}

void TADXSessionManager::DeviceSensitivity_Report_Request(TExecuteEvent executeEvent, quint8 filter)
{
    fFilter = filter;
    StartReport(TReportKind::Sensitivity, std::move(executeEvent));
}

// Common entry of the four report reads. Each kind has its own completion member, but the page
// position, the filter and StatusBeforeRequest are shared, which is why OnStart_Report waits for a
// running process to finish before it touches the position.
void TADXSessionManager::StartReport(TReportKind kind, TExecuteEvent executeEvent)
{
    // Must come before CheckConnection, which may connect. EndReport uses it to decide whether to
    // disconnect again.
    StatusBeforeRequest = fSMConnectionStatus;
    switch (kind) {
    case TReportKind::History: OnHistory_Report_RequestReady = std::move(executeEvent); break;
    case TReportKind::WalkTest: OnWalkTest_Report_RequestReady = std::move(executeEvent); break;
    case TReportKind::DeviceStatus: OnDeviceStatus_Report_RequestReady = std::move(executeEvent); break;
    case TReportKind::Sensitivity: OnDeviceSensitivity_Report_RequestReady = std::move(executeEvent); break;
    }
    ShowStatusForm(true);
    ShowInfo(Tr("Checking Connection..."));
    CheckConnection([this, kind] { OnStart_Report(kind); });
}

void TADXSessionManager::OnStart_Report(TReportKind kind)
{
    WaitForCurrentProcessToFinish([this, kind] {
        if (!fCurrentLink)
            return;
        // Position of the first page. The sensitivity read counts loops from 1, while the device
        // status read starts at loop 0 and then follows the loop number the panel sends back.
        fEventID = 0;
        fLoopIndex = kind == TReportKind::Sensitivity ? 1 : 0;
        fDeviceIndex = 0;
        ShowInfo(Tr(TextsOf(int(kind)).Title));
        // One handler serves the whole read; RequestReportPage sends further requests without
        // installing another.
        fCurrentLink->OnDataReady = [this, kind](QIODevice& stream) { OnReportPage(kind, stream); };
        // Cleared only now that the link is free. A request that is declined or never gets a
        // connection leaves the report held from the previous read in place.
        ClearHolder(int(kind));
        RequestReportPage(kind);
    });
}

// Asks for the page at the position held in the members, so the caller must update fEventID, or
// fLoopIndex and fDeviceIndex, first. The filter goes with the two device reports only.
void TADXSessionManager::RequestReportPage(TReportKind kind)
{
    switch (kind) {
    case TReportKind::History: fCurrentLink->ADXEventHistory(fEventID); break;
    case TReportKind::WalkTest: fCurrentLink->WalkTestReport(fEventID); break;
    case TReportKind::DeviceStatus:
        fCurrentLink->DeviceStatusUpload(fFilter, quint8(WireLoop(fLoopIndex)), quint16(fDeviceIndex));
        break;
    case TReportKind::Sensitivity:
        fCurrentLink->DeviceSensitivityUpload(fFilter, quint8(WireLoop(fLoopIndex)), quint16(fDeviceIndex));
        break;
    }
}

// Decodes one page, then either moves the position and requests the next page or ends the read.
// The next position comes from the page's own header rather than from what was requested, so the
// read follows the panel when it skips entries or changes loop.
void TADXSessionManager::OnReportPage(TReportKind kind, QIODevice& stream)
{
    const QByteArray page = stream.readAll();
    const TReportTexts texts = TextsOf(int(kind));
    const int size = int(page.size());
    // Event number or device index (bytes 0-1, big-endian), loop (byte 2); a shorter page
    // carries no position and ends the read after it has been handed on.
    const bool positioned = size >= 3;
    // The casts to quint8 keep a byte above 127 from being sign-extended. Bytes 01 2C give 1 * 256
    // + 44 = 300.
    const int first = size >= 2 ? (quint8(page[0]) << 8) | quint8(page[1]) : 0;
    const int loop = positioned ? quint8(page[2]) : 0;
    if (size > 0)
        Dispatch(texts.Upload, page, texts.Title);

    switch (kind) {
    case TReportKind::History:
    case TReportKind::WalkTest:
        // A full page means there may be more; any other size is the last one. If the final
        // records happen to fill a page, one more request goes out and its shorter reply ends the
        // read.
        if (size == kHistoryPageSize) {
            ShowInfo(Tr(texts.Title) + Tr(" for ") + NumberRangeText(" Event ", fEventID + 1, 3));
            // Three records per page, so a page that starts at event 297 is followed by a request
            // for 300. The cast wraps at 65536: 65534 leads to 1.
            fEventID = quint16(first + 3);
            RequestReportPage(kind);
            return;
        }
        break;
    case TReportKind::DeviceStatus:
        // Unlike the other reports, page size does not matter here: any reply with a full position
        // continues the read, and one under three bytes ends it. Header bytes 00 09 02 lead to a
        // request for loop 2, device 10.
        if (positioned) {
            ShowInfo(Tr(texts.Title) + Tr(" for ") + Tr(" Loop ") + QString::number(fLoopIndex)
                     + NumberRangeText(" Device ", fDeviceIndex + 1, 4));
            fDeviceIndex = first + 1;
            fLoopIndex = loop;
            RequestReportPage(kind);
            return;
        }
        if (size > 0)
            qCWarning(lcComm) << "Device status page of" << size << "bytes carries no position; the read ends";
        break;
    case TReportKind::Sensitivity:
        if (size == kSensitivityPageSize) {
            ShowInfo(Tr(texts.Title) + Tr(" for ") + Tr(" Loop ") + QString::number(fLoopIndex)
                     + NumberRangeText(" Device ", fDeviceIndex + 1, 4));
            fDeviceIndex = first + 1;
            fLoopIndex = loop;
            if (fDeviceIndex > kLastSensitivityIndex) {
                ++fLoopIndex;
                fDeviceIndex = 0;
            }
            RequestReportPage(kind);
            return;
        }
        // Anything but a full page closes the loop.
        ++fLoopIndex;
        // The expected panel supplies the number of loops. With two loops, a short page of loop 1
        // starts loop 2 at device 0, and a short page of loop 2 ends the read. Without an expected
        // panel the read ends at the first short page.
        if (fExpectedPanel && fLoopIndex <= fExpectedPanel->GetNumOfLoop()) {
            fDeviceIndex = 0;
            RequestReportPage(kind);
            return;
        }
        break;
    }
    EndReport(kind);
}

// The data is saved before the completion event can run, so a listener that opens the saved report
// finds the pages just read. When the read had to connect first, the event waits for the
// disconnect.
void TADXSessionManager::EndReport(TReportKind kind)
{
    SaveHolder(int(kind));
    ShowInfo(Tr(TextsOf(int(kind)).Title) + Tr(" Done"));
    if (StatusBeforeRequest == TConnectionStatusType::ctDisconnected && fServices.Host) {
        fServices.Host->DisconnectFromPanel([this, kind] { OnReportDone(kind); });
        return;
    }
    OnReportDone(kind);
}

void TADXSessionManager::OnReportDone(TReportKind kind)
{
    // Cleared before the event fires, since the event may start another read and install its own
    // handler.
    ClearReplyHandler();
    switch (kind) {
    case TReportKind::History: FireSessionEvent(OnHistory_Report_RequestReady, "The history read's completion event"); break;
    case TReportKind::WalkTest:
        FireSessionEvent(OnWalkTest_Report_RequestReady, "The walk test read's completion event");
        break;
    case TReportKind::DeviceStatus:
        FireSessionEvent(OnDeviceStatus_Report_RequestReady, "The device status read's completion event");
        break;
    case TReportKind::Sensitivity:
        FireSessionEvent(OnDeviceSensitivity_Report_RequestReady, "The sensitivity read's completion event");
        break;
    }
    if (fStatusWindow)
        fStatusWindow->ProcessComplete(Tr(TextsOf(int(kind)).Complete));
}

// ---- Analog system status ----

void TADXSessionManager::AnalogSystemStatus_Report_Request(TExecuteEvent executeEvent)
{
    OnAnalog_System_Status_Report_RequestReady = std::move(executeEvent);
    CheckConnection([this] { OnStart_AnalogSystemStatus_Report_Request(); });
}

void TADXSessionManager::OnStart_AnalogSystemStatus_Report_Request()
{
    WaitForCurrentProcessToFinish([this] {
        if (!fCurrentLink)
            return;
        ShowInfo(Tr("Reading Analog Status Report"));
        fCurrentLink->OnDataReady = [this](QIODevice&) {
            ShowInfo(Tr("Reading Analog Status Report") + Tr(" Done"));
            ClearReplyHandler();
            FireSessionEvent(OnAnalog_System_Status_Report_RequestReady, "The analog status request's completion event");
        };
        fCurrentLink->AnalogStatusRequest();
    });
}

} // namespace zel
