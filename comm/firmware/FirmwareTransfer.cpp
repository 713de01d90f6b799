/*
 * Drives the state display of a TFTP server that reads from one folder. Open loads the folder and
 * starts listening; the server then calls ReadFile for a request and TransferComplete for its
 * outcome, and both report through ShowTransferState, which sets the text, flag, timer and sound
 * before it raises OnStateChanged. The one-shot timer leads a final state back to Listening. Close
 * stops server and timer and stores the folder.
 */
#include "comm/firmware/FirmwareTransfer.h"

#include "comm/CommLog.h"
#include "comm/firmware/FirmwareFolder.h"
#include "comm/firmware/TftpServer.h"
#include "comm/transport/TimerSource.h"
#include "core/CommonRoutines.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>

namespace zel {

namespace {

struct StateInfo {
    const char* Text;
    const char* Sound;
};

// Indexed by TState, so the rows must keep the order of that enumeration. An empty sound plays
// nothing, and "%s" is filled in by ShowTransferState.
constexpr StateInfo States[] = {
    {"Listening...", ""},
    {"Transferring: %s", "DeviceConnect"},
    {"The file \"%s\" cannot be found at the specified location.", "SystemExclamation"},
    {"Unexpected error!", "SystemHand"},
    {"Transfer completed successfully", "SystemAsterisk"},
    {"Transfer failed!!", "DeviceFail"},
};

// An empty folder stays empty; with a slash added it would become the root directory.
QString WithTrailingSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QLatin1Char('/');
}

} // namespace

TFirmwareTransfer::TFirmwareTransfer(IUserDialogs* dialogs, ITimerSource* timers)
    : fDialogs(dialogs)
    , fServer(std::make_unique<TTftpServer>(timers))
    , fPort(quint16(TRegIniObj::ReadInteger(QStringLiteral("TFTPPort"), TTftpServer::DefaultPort)))
{
    fRefreshTimer = (timers ? *timers : QtTimerSource()).CreateTimer();
    fRefreshTimer->OnTimeout = [this] { ShowTransferState(Listening); };
    fServer->OnReadFile = [this](const QString& name) { return ReadFile(name); };
    fServer->OnTransferComplete = [this](bool success) { TransferComplete(success); };
    fStateText = LocalizeText(QLatin1String(States[0].Text));
}

TFirmwareTransfer::~TFirmwareTransfer() = default;

bool TFirmwareTransfer::ServerActive() const { return fServer->IsListening(); }
quint16 TFirmwareTransfer::ListeningPort() const { return fServer->Port(); }

bool TFirmwareTransfer::Open()
{
    fFolder = TRegIniObj().FirmwarePath();
    const QHostAddress address = fListenAddress.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(fListenAddress);
    if (!fServer->Listen(address, fPort)) {
        // The state comes first because ShowTransferState clears the detail text; the hint is set
        // afterwards and OnStateChanged raised again so that the window can show it.
        ShowTransferState(UnexpectedError);
        QString hint = LocalizeText(QStringLiteral("The TFTP server cannot listen on UDP port %1: %2."))
                           .arg(fPort)
                           .arg(fServer->ErrorString());
        if (fPort < 1024)
            hint += QLatin1Char(' ')
                + LocalizeText(QStringLiteral("Ports below 1024 need the CAP_NET_BIND_SERVICE capability "
                                              "(setcap cap_net_bind_service=+ep on the program file)."));
        fStateDetail = hint;
        if (OnStateChanged)
            OnStateChanged();
        return false;
    }
    ShowTransferState(Listening);
    return true;
}

bool TFirmwareTransfer::CloseQuery()
{
    if (!fTransferInProgress)
        return true;
    if (!fDialogs) {
        qCWarning(lcComm) << "Firmware dialog closed during a transfer without asking: no dialogs";
        return true;
    }
    return fDialogs->AskYesNo(TDialogKind::Warning,
                              LocalizeText(QStringLiteral("A file transfer is in progress.  Are you sure that you want to exit?")));
}

void TFirmwareTransfer::Close()
{
    fServer->Close();
    // Without this a pending refresh could still raise a state change after the dialog has closed.
    fRefreshTimer->Stop();
    fTransferInProgress = false;
    TRegIniObj().SetFirmwarePath(fFolder);
}

void TFirmwareTransfer::FileChosen(const QString& filePath)
{
    fFolder = WithTrailingSlash(QFileInfo(filePath).absolutePath());
}

void TFirmwareTransfer::ShowTransferState(int state, const QString& fileName)
{
    // The state is a plain int and indexes States below, so a value outside 0 to 5 is dropped
    // before it is used.
    if (state < Listening || state > Failed) {
        qCWarning(lcComm) << "Unknown firmware transfer state" << state;
        return;
    }
    fTransferInProgress = state == Transferring;
    fState = state;
    fStateDetail.clear();
    fStateText = LocalizeText(QLatin1String(States[state].Text));
    if (state == Transferring || state == NotFound)
        fStateText.replace(QLatin1String("%s"), fileName);
    // States 2 to 5 start the 60-second wait; its timeout shows Listening, which comes back here
    // through the other branch.
    if (state >= NotFound)
        fRefreshTimer->Start(RefreshMs);
    else if (state == Listening)
        fRefreshTimer->Stop();
    if (OnPlaySound && *States[state].Sound)
        OnPlaySound(QLatin1String(States[state].Sound));
    if (OnStateChanged)
        OnStateChanged();
}

std::unique_ptr<QIODevice> TFirmwareTransfer::ReadFile(const QString& requestedName)
{
    // Shown before the lookup, so a missing file gives two state changes: Transferring first, then
    // NotFound.
    ShowTransferState(Transferring, requestedName);
    std::unique_ptr<QIODevice> file;
    try {
        QString reason;
        file = OpenFirmwareFile(WithTrailingSlash(fFolder), requestedName, &reason);
        if (!file) {
            qCWarning(lcComm) << "TFTP request for" << requestedName << "refused:" << reason;
            ShowTransferState(NotFound, requestedName);
        }
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "TFTP request for" << requestedName << "failed:" << e.what();
        // Standard exceptions end here instead of passing into the server that made the call; the
        // file is dropped so that null is returned.
        file.reset();
        ShowTransferState(UnexpectedError);
    }
    // True only when a file is handed over; CloseQuery and FolderEditable go by this flag.
    fTransferInProgress = file != nullptr;
    if (OnStateChanged)
        OnStateChanged();
    return file;
}

void TFirmwareTransfer::TransferComplete(bool success) { ShowTransferState(success ? Completed : Failed); }

} // namespace zel
