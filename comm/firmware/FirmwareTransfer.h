#pragma once
// TFirmwareTransfer: what the "TFTP Firmware Transfer" dialog does, without the window. While
// it is open the program serves firmware images from one folder over TFTP; it shows the state
// of the last request (six states with their texts and sounds), goes back to "Listening..." 60
// seconds after a final state, keeps the folder in the setting FirmwarePath and asks before it
// closes during a transfer. The window binds its status bar, folder edit and picker to it.

#include <QString>
#include <functional>
#include <memory>

class QIODevice;

namespace zel {

class IOneShotTimer;
class ITimerSource;
class IUserDialogs;
class TTftpServer;

class TFirmwareTransfer {
public:
    enum TState { Listening = 0, Transferring = 1, NotFound = 2, UnexpectedError = 3, Completed = 4, Failed = 5 };
    static constexpr int RefreshMs = 60000;

    explicit TFirmwareTransfer(IUserDialogs* dialogs, ITimerSource* timers = nullptr);
    ~TFirmwareTransfer();
    TFirmwareTransfer(const TFirmwareTransfer&) = delete;
    TFirmwareTransfer& operator=(const TFirmwareTransfer&) = delete;

    // UDP port of the server: the setting "TFTPPort" when it holds one, else 69.
    quint16 Port() const { return fPort; }
    void SetPort(quint16 port) { fPort = port; }
    // Address to listen on (all addresses unless set; tests use 127.0.0.1).
    void SetListenAddress(const QString& address) { fListenAddress = address; }

    // Dialog created: the folder from FirmwarePath, the server started, state 0; when the port
    // cannot be bound, state 3 with a hint and false.
    bool Open();
    // Close query: while a transfer is in progress asks the user; false keeps the dialog open.
    bool CloseQuery();
    // Dialog closed: the server stopped, the folder stored in FirmwarePath.
    void Close();

    QString Folder() const { return fFolder; }
    void SetFolder(const QString& folder) { fFolder = folder; }
    // The picker chose a file: the folder becomes that file's folder, with a trailing "/".
    void FileChosen(const QString& filePath);

    int State() const { return fState; }
    // The text of the state as the status bar shows it.
    QString StateText() const { return fStateText; }
    // Extra explanation of state 3 (why the server could not start); empty otherwise.
    QString StateDetail() const { return fStateDetail; }
    bool TransferInProgress() const { return fTransferInProgress; }
    // The folder edit and the picker are enabled exactly while no transfer is in progress.
    bool FolderEditable() const { return !fTransferInProgress; }
    bool ServerActive() const;
    quint16 ListeningPort() const;

    // Shows a state: text, sound, refresh timer for the final states.
    void ShowTransferState(int state, const QString& fileName = QString());

    // Raised after every state change (the window updates its controls).
    std::function<void()> OnStateChanged;
    // A system sound to play asynchronously ("DeviceConnect", "SystemExclamation", ...).
    std::function<void(const QString& soundName)> OnPlaySound;

    TTftpServer& Server() { return *fServer; }

private:
    std::unique_ptr<QIODevice> ReadFile(const QString& requestedName);
    void TransferComplete(bool success);

    IUserDialogs* fDialogs;
    std::unique_ptr<TTftpServer> fServer;
    std::unique_ptr<IOneShotTimer> fRefreshTimer;
    QString fFolder;
    QString fListenAddress;
    QString fStateText;
    QString fStateDetail;
    quint16 fPort;
    int fState = Listening;
    bool fTransferInProgress = false;
};

} // namespace zel
