/*
 * Serves files to TFTP clients from one listening socket, handing each granted request to a
 * transfer object with its own socket and retransmit timer. HandleRequest refuses, ignores or
 * grants a request; the data source comes from the OnReadFile callback. A transfer then runs in
 * lock step: one block goes out, the timer is armed, and the matching acknowledgement brings the
 * next block. Every normal end runs through the server's TransferFinished, which parks the object
 * in fFinished until the event loop runs again, because the transfer's own code is still on the
 * call stack at that point.
 */
#include "comm/firmware/TftpServer.h"

#include "comm/CommLog.h"
#include "comm/transport/TimerSource.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace zel {

using namespace tftp;

// One read transfer on its own socket.
class TTftpTransfer {
public:
    TTftpTransfer(ITimerSource& timers, std::unique_ptr<QIODevice> source, const QHostAddress& peer, quint16 peerPort,
                  int retransmitMs, int maxRetransmits, std::function<void(TTftpTransfer*, bool)> finished)
        : fSource(std::move(source))
        , fPeer(peer)
        , fPeerPort(peerPort)
        , fRetransmitMs(retransmitMs)
        , fMaxRetransmits(maxRetransmits)
        , fFinished(std::move(finished))
        , fTimer(timers.CreateTimer())
    {
        fTimer->OnTimeout = [this] { Resend(); };
        QObject::connect(&fSocket, &QUdpSocket::readyRead, [this] { ReadPending(); });
    }

    bool Start(const QHostAddress& localAddress)
    {
        // A null address means all interfaces; port 0 lets the system pick a free port, which then
        // identifies this transfer to the client.
        const QHostAddress bindAddress = localAddress.isNull() ? QHostAddress(QHostAddress::Any) : localAddress;
        if (!fSocket.bind(bindAddress, 0)) {
            qCWarning(lcComm) << "TFTP: no socket for a transfer:" << fSocket.errorString();
            return false;
        }
        SendNextBlock();
        // True even if the first read failed: Finish has reported that already, and false would
        // make HandleRequest report it a second time.
        return true;
    }

    bool IsFrom(const QHostAddress& peer, quint16 port) const { return fPeer.isEqual(peer) && fPeerPort == port; }
    // Setting fDone without calling fFinished is what keeps Close from reporting a completion.
    void Abandon() { fTimer->Stop(); fDone = true; }

private:
    // The source must deliver full blocks up to its end, because a short read is taken as the last
    // block. A 1024-byte file goes out as blocks 1 and 2 full and block 3 empty.
    void SendNextBlock()
    {
        fBlockData.resize(BlockSize);
        const qint64 n = fSource->read(fBlockData.data(), BlockSize);
        if (n < 0) {
            qCWarning(lcComm) << "TFTP: file read failed:" << fSource->errorString();
            Send(MakeError(errNotDefined, "Read error"));
            Finish(false);
            return;
        }
        fBlockData.resize(n);
        // The limit counts per block, so each new block gets the full number of repeats.
        fRetransmits = 0;
        Send(MakeData(fBlock, fBlockData));
        fTimer->Start(fRetransmitMs);
    }

    void Send(const QByteArray& datagram) { fSocket.writeDatagram(datagram, fPeer, fPeerPort); }

    void Resend()
    {
        if (fDone)
            return;
        // With 5 repeats a block is sent at most six times; at 2000 ms each, the sixth time-out
        // ends the transfer 12 seconds after the first send.
        if (fRetransmits >= fMaxRetransmits) {
            qCWarning(lcComm) << "TFTP: no acknowledgement of block" << fBlock << "from" << fPeer.toString();
            Finish(false);
            return;
        }
        ++fRetransmits;
        Send(MakeData(fBlock, fBlockData));
        fTimer->Start(fRetransmitMs);
    }

    void ReadPending()
    {
        // The handler of a finished transfer may delete this object: stop reading at once.
        while (!fDone && fSocket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = fSocket.receiveDatagram(BlockSize + 4);
            // A stranger's packet is answered to its sender alone and leaves the running transfer
            // and its timer as they were.
            if (!IsFrom(datagram.senderAddress(), quint16(datagram.senderPort()))) {
                fSocket.writeDatagram(MakeError(errUnknownTransferId, "Unknown transfer ID"), datagram.senderAddress(),
                                      quint16(datagram.senderPort()));
                continue;
            }
            Handle(datagram.data());
        }
    }

    void Handle(const QByteArray& datagram)
    {
        if (const auto ack = ParseAck(datagram)) {
            // Answering a duplicate would send the current block twice and bring on more
            // duplicates; a lost block is left to the timer.
            if (*ack != fBlock)
                return; // an old block acknowledged again: nothing to send (RFC 1350, 1123)
            fTimer->Stop();
            if (fBlockData.size() < BlockSize) {
                Finish(true);
                return;
            }
            fBlock = quint16(fBlock + 1);
            SendNextBlock();
            return;
        }
        if (OpcodeOf(datagram) == opERROR) {
            qCWarning(lcComm) << "TFTP: the client ended the transfer:" << datagram.mid(4, 100);
            Finish(false);
            return;
        }
        qCWarning(lcComm) << "TFTP: unexpected packet during a transfer";
        Send(MakeError(errIllegalOperation, "Illegal TFTP operation"));
        Finish(false);
    }

    // The source is released before the callback, so the file is already closed when
    // OnTransferComplete runs. fDone is set first, so a second call does nothing.
    void Finish(bool success)
    {
        if (fDone)
            return;
        fDone = true;
        fTimer->Stop();
        fSource.reset();
        fFinished(this, success);
    }

    std::unique_ptr<QIODevice> fSource;
    QHostAddress fPeer;
    quint16 fPeerPort;
    int fRetransmitMs;
    int fMaxRetransmits;
    std::function<void(TTftpTransfer*, bool)> fFinished;
    std::unique_ptr<IOneShotTimer> fTimer;
    QUdpSocket fSocket;
    // The block last sent, kept so that Resend repeats the same bytes without reading the source
    // again; its size also tells Handle whether it was the last.
    QByteArray fBlockData;
    quint16 fBlock = 1;
    int fRetransmits = 0;
    bool fDone = false;
};

TTftpServer::TTftpServer(ITimerSource* timers, QObject* parent)
    : QObject(parent)
    , fTimers(timers)
{
}

TTftpServer::~TTftpServer() { Close(); }

bool TTftpServer::Listen(const QHostAddress& address, quint16 port)
{
    // The old socket and its transfers go first, so a failed Listen leaves the server not
    // listening even if it was before.
    Close();
    auto* socket = new QUdpSocket(this);
    if (!socket->bind(address, port)) {
        fErrorString = socket->errorString();
        qCWarning(lcComm) << "TFTP: cannot listen on" << address.toString() << port << ":" << fErrorString;
        delete socket;
        return false;
    }
    fErrorString.clear();
    fAddress = address;
    fSocket = socket;
    connect(fSocket, &QUdpSocket::readyRead, this, &TTftpServer::ReadPendingRequests);
    return true;
}

void TTftpServer::Close()
{
    for (auto& transfer : fTransfers)
        transfer->Abandon();
    fTransfers.clear();
    delete fSocket;
    fSocket = nullptr;
}

bool TTftpServer::IsListening() const { return fSocket != nullptr; }

quint16 TTftpServer::Port() const { return fSocket ? fSocket->localPort() : 0; }

void TTftpServer::ReadPendingRequests()
{
    while (fSocket && fSocket->hasPendingDatagrams()) {
        // One byte above the limit, so an over-long request still shows as too long instead of
        // being cut to a size that fits.
        const QNetworkDatagram datagram = fSocket->receiveDatagram(MaxRequestSize + 1);
        HandleRequest(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void TTftpServer::HandleRequest(const QByteArray& datagram, const QHostAddress& peer, quint16 peerPort)
{
    const auto reply = [&](TErrorCode code, const QByteArray& text) {
        if (fSocket)
            fSocket->writeDatagram(MakeError(code, text), peer, peerPort);
    };
    const auto request = ParseRequest(datagram);
    if (!request && OpcodeOf(datagram) == opERROR)
        return; // a client giving up after a refusal; an error is never answered
    if (!request) {
        qCWarning(lcComm) << "TFTP: malformed request from" << peer.toString() << "ignored";
        reply(errIllegalOperation, "Illegal TFTP operation");
        return;
    }
    if (request->Opcode == opWRQ) {
        qCWarning(lcComm) << "TFTP: write request refused from" << peer.toString();
        reply(errAccessViolation, "Access violation");
        return;
    }
    // A client repeats its request when block 1 got lost; the running transfer's timer sends that
    // block again, so a second transfer would only duplicate the data.
    for (const auto& transfer : fTransfers)
        if (transfer->IsFrom(peer, peerPort))
            return; // the same request again while its transfer runs
    const QString name = QString::fromLatin1(request->FileName);
    std::unique_ptr<QIODevice> source = OnReadFile ? OnReadFile(name) : nullptr;
    if (!source) {
        reply(errFileNotFound, "File not found");
        return;
    }
    ITimerSource& timers = fTimers ? *fTimers : QtTimerSource();
    auto transfer = std::make_unique<TTftpTransfer>(
        timers, std::move(source), peer, peerPort, RetransmitMs, MaxRetransmits,
        [this](TTftpTransfer* t, bool success) { TransferFinished(t, success); });
    TTftpTransfer* raw = transfer.get();
    // The transfer must be in the list before Start, since a read error in Start already calls
    // TransferFinished, which looks for it there.
    fTransfers.push_back(std::move(transfer));
    if (!raw->Start(fAddress))
        TransferFinished(raw, false);
}

// Moving the object out of fTransfers lowers ActiveTransfers at once, before OnTransferComplete is
// called.
void TTftpServer::TransferFinished(TTftpTransfer* transfer, bool success)
{
    for (auto it = fTransfers.begin(); it != fTransfers.end(); ++it) {
        if (it->get() != transfer)
            continue;
        // Freed after the socket's current signal has returned (or with the server).
        fFinished.push_back(std::move(*it));
        fTransfers.erase(it);
        QTimer::singleShot(0, this, [this] { fFinished.clear(); });
        break;
    }
    if (OnTransferComplete)
        OnTransferComplete(success);
}

} // namespace zel
