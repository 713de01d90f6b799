#pragma once
// A TFTP server (RFC 1350) for read requests: every granted request gets a socket of its own
// on a new port, 512-byte data blocks numbered from 1 (wrapping after 65535 to 0), each sent
// again when its acknowledgement does not come in time, and a short last block (empty when
// the file is a multiple of 512 bytes). The bytes go out unchanged whatever the mode. Write
// requests are refused with error 2. Runs on the thread that owns it, driven by its event loop.

#include "comm/firmware/TftpPacket.h"

#include <QHostAddress>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QUdpSocket;

namespace zel {

class ITimerSource;
class TTftpTransfer;

class TTftpServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 69;

    explicit TTftpServer(ITimerSource* timers = nullptr, QObject* parent = nullptr);
    ~TTftpServer() override;

    // Starts listening; false (ErrorString says why) when the port cannot be bound.
    bool Listen(const QHostAddress& address, quint16 port);
    // Stops listening and abandons every running transfer (no completion is reported).
    void Close();
    bool IsListening() const;
    quint16 Port() const;
    QString ErrorString() const { return fErrorString; }
    int ActiveTransfers() const { return int(fTransfers.size()); }

    // Asked for each read request with the requested name (ISO-8859-1): the data to send, or
    // nullptr to refuse (the client gets error 1, file not found).
    std::function<std::unique_ptr<QIODevice>(const QString& requestedName)> OnReadFile;
    // A granted transfer ended: true when the last block was acknowledged.
    std::function<void(bool success)> OnTransferComplete;

    // Time to wait for an acknowledgement before a block is sent again, and how many times.
    int RetransmitMs = 2000;
    int MaxRetransmits = 5;

private:
    void ReadPendingRequests();
    void HandleRequest(const QByteArray& datagram, const QHostAddress& peer, quint16 peerPort);
    void TransferFinished(TTftpTransfer* transfer, bool success);

    ITimerSource* fTimers;
    QUdpSocket* fSocket = nullptr;
    QHostAddress fAddress;
    QString fErrorString;
    std::vector<std::unique_ptr<TTftpTransfer>> fTransfers;
    std::vector<std::unique_ptr<TTftpTransfer>> fFinished;
};

} // namespace zel
