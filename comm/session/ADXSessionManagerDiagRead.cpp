// The diagnostics read of TADXSessionManager (the panel block into the diagnostic panel, the
// mapping errors and message counters of every loop) and the walk over the devices of every
// loop that it shares with the loop map read: each device that is configured in the panel or
// present on the loop is read back (0x97) into the diagnostic or the mapping panel.

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/CommLog.h"
#include "comm/session/CommStatusModel.h"
#include "comm/session/SessionEvents.h"
#include "core/ADXPropDecl.h"
#include "core/PropADXPanel.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DeviceRecord.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelBlocks.h"

#include <exception>

namespace zel {

namespace {

constexpr quint8 kMappingErrorsUpload = 2;
constexpr quint8 kMessageCountersUpload = 5;
// Message counters come four devices a request: first numbers 0, 4, ..., 60.
constexpr int kMessagesPerRequest = 4;
// The bound that ends a loop's message counters: after the request for 56 the next number is 60,
// which is still asked for; after 60 it is 64, which is past 62. That makes 16 requests for each
// loop.
constexpr int kLastFirstMessage = 62;

// Takes the untranslated text, since the lookup is done here: passing a string that has already
// been through Tr would look it up twice. The loop number is shown as it is, counted from 1.
QString LoopText(const char* what, int loop)
{
    return Tr(what) + Tr(" for ") + Tr(" Loop ") + QString::number(loop);
}

// A panel for which no device storage is found is left as it is.
void DeleteAllDevicesOf(TADXPanel* panel)
{
    if (TADXDeviceStorage* store = TADXDeviceStorage::Of(panel))
        store->DeleteAllDevices();
}

} // namespace

// ---- Diagnostics read ----

void TADXSessionManager::PanelDiagnostic_Upload(TExecuteEvent executeEvent)
{
    // Taken before CheckConnection, which may change the status by connecting. FinishDeviceWalk
    // compares it with ctDisconnected to decide whether the session has to be closed again.
    StatusBeforeRequest = fSMConnectionStatus;
    OnPanelDiagnostic_UploadReady = std::move(executeEvent);
    ShowInfo(Tr("Checking Connection..."));
    CheckConnection([this] { OnStart_PanelDiagnostic_Upload(); });
}

void TADXSessionManager::OnStart_PanelDiagnostic_Upload()
{
    // The link and the panel are tested inside the callback, when the wait is over, and not when
    // the read was asked for.
    WaitForCurrentProcessToFinish([this] {
        if (!fCurrentLink || !fDiagnosticPanel)
            return;
        // Set only once the link is free: a walk still running keeps its own target panel.
        FDevice_List_Process_Type = TDevice_List_Process_Type::dtDiagnostics;
        // Stays 0 through all the mapping error requests, whose progress text builds its device
        // range from it.
        FMessageID = 0;
        // Each step puts its reply handler in place before it sends its request, so the reply
        // finds the handler meant for it.
        fCurrentLink->OnDataReady = [this](QIODevice& stream) { OnDiagPanelReply(stream); };
        ShowInfo(Tr("Reading Panel Configuration"));
        DeleteAllDevicesOf(fDiagnosticPanel);
        fCurrentLink->PanelConfiguration_Upload(0, 0, 0);
    });
}

// A block that fails to load is logged and the exception stops here, so the diagnostics read goes
// on. Its loop limits then come from whatever the panel holds at that point.
void TADXSessionManager::LoadPanelBlockInto(TADXPanel* panel, const QByteArray& block)
{
    try {
        TADXPanelBlocks(*panel).LoadPanelConfig(block);
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Panel block of" << block.size() << "bytes not loaded:" << e.what();
    }
}

void TADXSessionManager::OnDiagPanelReply(QIODevice& stream)
{
    ShowInfo(Tr("Reading Panel Configuration") + Tr(" Done"));
    // The version comes from the actual panel and is set before the block is loaded, so it is
    // already in place during LoadPanelConfig.
    if (fDiagnosticPanel->PropPanel())
        fDiagnosticPanel->PropPanel()->SetDatabase_Version(QString::number(PanelVersion(fActualPanel)));
    LoadPanelBlockInto(fDiagnosticPanel, stream.readAll());
    FLoopIndex = 1;
    fCurrentLink->OnDataReady = [this](QIODevice& next) { OnMappingErrorsReply(next); };
    ShowInfo(LoopText("Reading Mapping Errors", FLoopIndex));
    fCurrentLink->Get_Mapping_Errors_Record(quint8(FLoopIndex));
}

// Asks for one record per loop. The handler stays installed between loops, so only the request is
// repeated; it is replaced when the message counters begin.
void TADXSessionManager::OnMappingErrorsReply(QIODevice& stream)
{
    // Dispatched before FLoopIndex moves on, while the index still names the loop this reply was
    // asked for.
    Dispatch(kMappingErrorsUpload, stream.readAll(), "Mapping errors");
    ++FLoopIndex;
    if (FLoopIndex <= fDiagnosticPanel->GetNumOfLoop()) {
        ShowInfo(LoopText("Reading Mapping Errors", FLoopIndex)
                 + NumberRangeText(" Device ", FMessageID + 1, kMessagesPerRequest));
        fCurrentLink->Get_Mapping_Errors_Record(quint8(FLoopIndex));
        return;
    }
    ShowInfo(Tr("Reading Mapping Errors") + Tr(" Done"));
    FLoopIndex = 1;
    FMessageID = 0;
    fCurrentLink->OnDataReady = [this](QIODevice& next) { OnMessageCountersReply(next); };
    ShowInfo(LoopText("Reading Message Counters", FLoopIndex)
             + NumberRangeText(" Device ", FMessageID + 1, kMessagesPerRequest));
    fCurrentLink->Get_Message_Counters_Record(quint8(FLoopIndex), quint8(FMessageID));
}

void TADXSessionManager::OnMessageCountersReply(QIODevice& stream)
{
    Dispatch(kMessageCountersUpload, stream.readAll(), "Message counters");
    // Moves to the next four devices of the same loop. Once the loop is done, the number goes back
    // to 0 and the next loop starts; after the last loop the device walk begins.
    FMessageID += kMessagesPerRequest;
    if (FMessageID > kLastFirstMessage) {
        if (FLoopIndex >= fDiagnosticPanel->GetNumOfLoop()) {
            ShowInfo(Tr("Reading Message Counters") + Tr(" Done"));
            ShowInfo(Tr("Reading Actual Devices") + QStringLiteral("..."));
            StartDeviceWalk();
            return;
        }
        FMessageID = 0;
        ++FLoopIndex;
    }
    ShowInfo(LoopText("Reading Message Counters", FLoopIndex)
             + NumberRangeText(" Device ", FMessageID + 1, kMessagesPerRequest));
    fCurrentLink->Get_Message_Counters_Record(quint8(FLoopIndex), quint8(FMessageID));
}

// ---- Device walk of the diagnostics and loop map reads ----

TADXPanel* TADXSessionManager::WalkTargetPanel() const
{
    // Asked again for every reply and at every change of loop, so the process type must stay the
    // same from the start of a walk to its end. Any type other than dtDiagnostics selects the
    // mapping panel.
    return FDevice_List_Process_Type == TDevice_List_Process_Type::dtDiagnostics ? fDiagnosticPanel : fMappingPanel;
}

// The caller must have set FDevice_List_Process_Type and hold a current link before the walk
// starts.
void TADXSessionManager::StartDeviceWalk()
{
    FLoopIndex = 1;
    FDeviceIndex = 0;
    fCurrentLink->OnDataReady = [this](QIODevice& stream) { OnWalkValidListReply(stream); };
    fCurrentLink->Get_Valid_Device_List(quint8(FLoopIndex));
}

void TADXSessionManager::OnWalkValidListReply(QIODevice& stream)
{
    ReadValidDeviceList(stream);
    // FDeviceIndex is 0 here, set by StartDeviceWalk or NextWalkLoop, so this test fails only for
    // an empty list, and the walk then moves on to the next loop.
    if (FDeviceIndex < FActualOrConfiguredDeviceList.size()) {
        const int index = FActualOrConfiguredDeviceList[FDeviceIndex].toInt();
        RequestWalkDevice(FormatTr("Getting Actual Device Loop %d Device Index %d", {FLoopIndex, index + 1}));
        return;
    }
    ShowInfo(Tr("No More Devices"));
    NextWalkLoop("no more loops left");
}

void TADXSessionManager::RequestWalkDevice(const QString& text)
{
    // FDeviceIndex is a position in the list, while the entry found there is the device index the
    // panel is asked for. With entries 4 and 9, position 1 requests index 9.
    const int index = FActualOrConfiguredDeviceList[FDeviceIndex].toInt();
    fCurrentLink->OnDataReady = [this](QIODevice& stream) { OnWalkActualDeviceReply(stream); };
    fCurrentLink->Get_Device_Actual_Configuration(quint8(FLoopIndex), quint16(index));
    ShowInfo(text);
}

void TADXSessionManager::OnWalkActualDeviceReply(QIODevice& stream)
{
    LoadActualDeviceRecord(stream, WalkTargetPanel());
    ++FDeviceIndex;
    const int count = int(FActualOrConfiguredDeviceList.size());
    if (FDeviceIndex < count) {
        // This text counts positions in the list: with entries 4 and 9 the second request reads "2
        // of 2", whereas the first one, sent from OnWalkValidListReply, shows entry 4 as 5.
        RequestWalkDevice(FormatTr("Getting Actual Device Loop %d Device Index %d of %d", {FLoopIndex, FDeviceIndex + 1, count}));
        return;
    }
    ShowInfo(Tr("No More Devices"));
    NextWalkLoop("No more loops");
}

void TADXSessionManager::NextWalkLoop(const char* lastLoopText)
{
    // Must be reset before the next list is requested, because OnWalkValidListReply uses the
    // position without setting it.
    FDeviceIndex = 0;
    ++FLoopIndex;
    const TADXPanel* target = WalkTargetPanel();
    // With two loops the walk ends when the index reaches 3. A missing target panel ends it too,
    // after the loop in hand.
    if (!target || FLoopIndex > target->GetNumOfLoop()) {
        ShowInfo(Tr(lastLoopText));
        FinishDeviceWalk();
        return;
    }
    fCurrentLink->OnDataReady = [this](QIODevice& stream) { OnWalkValidListReply(stream); };
    fCurrentLink->Get_Valid_Device_List(quint8(FLoopIndex));
    ShowInfo(FormatTr("Getting Valid Device List for Loop %d", {FLoopIndex}));
}

// The end shared by both walks: a loop map read is handed to FinishMappingUpload, and the rest
// applies to diagnostics only.
void TADXSessionManager::FinishDeviceWalk()
{
    if (FDevice_List_Process_Type == TDevice_List_Process_Type::dtMapping) {
        FinishMappingUpload();
        return;
    }
    ShowInfo(Tr("Reading Actual Devices") + Tr(" Done"));
    if (fStatusWindow)
        fStatusWindow->ProcessComplete(Tr("Diagnostics Upload Complete"));
    // Cleared before the completion event fires, so a handler that the event installs for a new
    // exchange is not removed afterwards.
    ClearReplyHandler();
    // A read that opened its own session closes it once its completion event has run.
    if (StatusBeforeRequest == TConnectionStatusType::ctDisconnected && fServices.Host)
        fServices.Host->PostSessionMessage(TSessionMessage::SessionError);
    FireSessionEvent(OnPanelDiagnostic_UploadReady, "The diagnostics read's completion event");
}

} // namespace zel
