/*
 * Runs the request and reply exchange with a panel, with one request waiting at a time and its
 * reply recognized by a tag byte. Request methods build a packet in fDataStream; SendRequest
 * frames it, starts the reply time-out and writes it. Received bytes pass through the frame
 * reader, UnPack and AcceptPacket, which stores the reply and posts ReplyReady to the host;
 * ProcessPacket then evaluates it according to fCommand. A time-out leads to ReTry, which resends
 * under a new tag until MaxSends is reached. Received packets also land in fDataStream, so resends
 * start from the copy in fDataStreamSV.
 */
#include "comm/adx/ADXBaseCommunication.h"

#include "comm/adx/ADXCommands.h"
#include "comm/adx/ADXSessionReply.h"
#include "comm/adx/ComTrace.h"
#include "comm/CommLog.h"
#include "comm/transport/LinkTransport.h"
#include "comm/transport/TimerSource.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "core/RegIniObj.h"
#include "core/UserDialogs.h"
#include "panels/ADXPanel.h"

#include <QBuffer>
#include <array>

namespace zel {

using namespace adx;

namespace {

const char* const TextLevel2 = "The write operation requires a\r\nuser to log on with a level 2 password at the panel";

// Database versions the program knows; a panel needs at least the second one.
constexpr std::array<int, 6> KnownDatabaseVersions{13, 14, 15, 16, 17, 18};

QString Tr(const char* english) { return LocalizeText(QString::fromUtf8(english)); }

// Brand code the program's channel expects.
int ExpectedBrand(TChannel channel)
{
    // Qor and Sarn share code 3, so the brand check cannot tell these two channels apart.
    switch (channel) {
    case TChannel::ADX_Qor:
    case TChannel::ADX_Sarn: return 3;
    case TChannel::ADX_KVR: return 2;
    case TChannel::ADX_Wyd: return 1;
    default: return 0;
    }
}

// Class letter of a model; 0 for a model without one.
char ExpectedClassLetter(TPanelType type)
{
    // The letter does not follow the model suffix across brands: QorB and SarnB are 'e', while
    // KvrB and WydB are 'f'. It identifies a model only together with the brand.
    switch (type) {
    case TPanelType::QorA:
    case TPanelType::KvrA:
    case TPanelType::WydA:
    case TPanelType::SarnA: return 'd';
    case TPanelType::QorB:
    case TPanelType::SarnB: return 'e';
    case TPanelType::KvrB:
    case TPanelType::WydB: return 'f';
    case TPanelType::QorC:
    case TPanelType::KvrC:
    case TPanelType::WydC: return 'g';
    default: return 0;
    }
}

QString ConnectedPanelName(int brand, char letter)
{
    // Rows are brand 1 to 3, columns the letters 'd' to 'g'. Brand 3 with 'e' reads Names[2][1],
    // "QorB"; brand 1 with 'e' hits a null entry and falls through to the invalid text.
    static const char* const Names[3][4] = {
        {"WydA", nullptr, "WydB", "WydC"},
        {"KvrA", nullptr, "KvrB", "KvrC"},
        {"QorA", "QorB", nullptr, "QorC"},
    };
    if (brand >= 1 && brand <= 3 && letter >= 'd' && letter <= 'g') {
        if (const char* name = Names[brand - 1][letter - 'd'])
            return QLatin1String(name);
    }
    return Tr("Invalid Panel Type");
}

} // namespace

QString ComErrorName(TComErrorType error)
{
    // Indexed directly by the enum value, so the order here has to follow TComErrorType, and a new
    // error needs its name at the same position.
    static const char* const Names[] = {"etTimeOut", "etGeneralError", "etDisconnectError", "etConnectError",
                                        "etWrongPanelBrand", "etWrongPanelType", "etWrongPassword",
                                        "etRetryFailed", "etWrongPanelFWVersion", "etNone"};
    return QLatin1String(Names[int(error)]);
}

// Falls back to Qt timers when the services bring no timer source. The reply timer exists from
// here on, which is why the time-out methods use it without a null test; fOpenTimer is created
// later by OpenPort and has to be tested.
TADXBaseCommunication::TADXBaseCommunication(const TServices& services)
    : fPort(services.Port)
    , fHost(services.Host)
    , fDialogs(services.Dialogs)
    , fTimers(services.Timers ? *services.Timers : QtTimerSource())
{
    fTimeOutTimer = fTimers.CreateTimer();
    fTimeOutTimer->OnTimeout = [this] { TimeOut(); };
}

// The port's handlers capture this object, so they are taken off if the link is still connected or
// opening. ClosePort and PortOpenFailed remove them themselves. The port is not closed here.
TADXBaseCommunication::~TADXBaseCommunication()
{
    const bool opening = fOpenTimer && fOpenTimer->IsActive();
    if (fPort && (fConnected || opening)) {
        fPort->OnBytesArrived = nullptr;
        fPort->OnClosedByPeer = nullptr;
    }
    if (opening)
        StopOpening();
}

bool TADXBaseCommunication::TimeOutRunning() const { return fTimeOutTimer->IsActive(); }

void TADXBaseCommunication::StopTimeOut() { fTimeOutTimer->Stop(); }

// Selects what ProcessCommand will send and restarts the send count. fExtCommand is separate from
// fCommand, which BeginRequest sets to the request actually built and by which replies are read.
void TADXBaseCommunication::SetCommand(quint8 command)
{
    fExtCommand = command;
    fNumTry = 1;
}

// ---- Packets ----

quint8 TADXBaseCommunication::NextTag() { return ++fTag; }

// Writes the length with the high byte first, then a fresh tag. The tag is one byte and wraps from
// 255 to 0, which is harmless because it is only compared with the latest one.
void TADXBaseCommunication::WritePacketHeader(quint16 length)
{
    const quint8 tag = NextTag();
    fDataStream.append(char(length >> 8));
    fDataStream.append(char(length & 0xFF));
    fDataStream.append(char(tag));
}

// The length counts the whole packet: two length bytes, tag, command and arguments. Event history,
// for example, has 4 + 2 + 1 = 7. The caller must append exactly length - 4 bytes before
// SendRequest, as nothing here recounts them.
void TADXBaseCommunication::BeginRequest(quint8 command, int length)
{
    fCommand = command;
    fDataStream.clear();
    WritePacketHeader(quint16(length));
    fDataStream.append(char(command));
}

void TADXBaseCommunication::AppendWord(quint16 value)
{
    fDataStream.append(char(value >> 8));
    fDataStream.append(char(value & 0xFF));
}

void TADXBaseCommunication::SendRequest()
{
    Pack();
    SendCommand();
}

void TADXBaseCommunication::Pack()
{
    // Kept because a received packet, even a damaged or unrelated one, overwrites fDataStream
    // while the request may still have to be repeated.
    fDataStreamSV = fDataStream;
    fCommandPacket = FramePacket(fDataStream);
}

// Rebuilds the last request under a new tag, so a late answer to the earlier send is not mistaken
// for the answer to this one. If tag 7 timed out and the repeat carries 8, a reply with 7 is
// dropped by AcceptPacket.
void TADXBaseCommunication::Repack()
{
    fDataStream = fDataStreamSV;
    const quint8 tag = NextTag();
    if (fDataStream.size() > 2)
        fDataStream[2] = char(tag);
    Pack();
}

void TADXBaseCommunication::SendCommand()
{
    // Started before the write, and a failed write is only logged: the time-out then brings the
    // request into the normal retry path.
    fTimeOutTimer->Start(ReplyTimeOutMs);
    if (!fPort || fPort->Write(fCommandPacket) != fCommandPacket.size())
        qCWarning(lcComm) << "Request" << Qt::hex << fCommand << "not written to the port:"
                          << (fPort ? fPort->ErrorString() : QStringLiteral("no port"));
    TracePacket(fCommandPacket, false);
}

// ---- Request builders ----

void TADXBaseCommunication::StatusRequest()
{
    RaiseInfo(QStringLiteral(" "));
    RaiseInfo(QStringLiteral("Status Request"));
    SendBytes(cmdStatusRequest, {});
}

void TADXBaseCommunication::ADXEventHistory(quint16 offset)
{
    RaiseInfo(QStringLiteral(" "));
    RaiseInfo(QStringLiteral("Event History"));
    BeginRequest(cmdEventHistory, 7);
    AppendWord(offset);
    fDataStream.append(char(0x03));
    SendRequest();
}

void TADXBaseCommunication::ConfigurationDownload(quint8 toDest, QByteArrayView configData, quint8 loopNum,
                                                  quint16 deviceId)
{
    // The fixed 8 bytes are length word, tag, command, destination, loop and device word, which
    // leaves at most 65527 bytes for the data.
    const qsizetype length = 8 + configData.size();
    // Has to come before BeginRequest, whose 16-bit conversion would turn a length of 65536 into
    // 0. Returning here also leaves fWriteToPanel untouched, since no write has begun.
    if (length > 0xFFFF) {
        qCWarning(lcComm) << "Configuration block of" << configData.size() << "bytes does not fit a packet";
        RaiseError(ErrorSize, QStringLiteral("Packet Size Error"));
        return;
    }
    // Makes ReTry report a failed write in addition to the failed link once the sends are used up.
    fWriteToPanel = true;
    fLastDestination = toDest;
    BeginRequest(cmdConfigurationDownload, int(length));
    fDataStream.append(char(toDest));
    fDataStream.append(char(loopNum));
    AppendWord(deviceId);
    fDataStream.append(configData.data(), configData.size());
    SendRequest();
}

void TADXBaseCommunication::ConfigurationUpload(quint8 fromDest, quint8 loopNum, quint16 deviceId)
{
    // SecretBytesOf needs this to decide whether the reply to an upload contains the password
    // words.
    fLastDestination = fromDest;
    const char arguments[] = {char(fromDest), char(loopNum), char(deviceId >> 8), char(deviceId & 0xFF)};
    SendBytes(cmdConfigurationUpload, QByteArrayView(arguments, 4));
}

void TADXBaseCommunication::TerminateCommunications(quint8 rebootPanel)
{
    if (!fConnected)
        return;
    BeginRequest(cmdTerminateCommunications, 5);
    fDataStream.append(char(rebootPanel));
    SendRequest();
}

void TADXBaseCommunication::InitiateSession()
{
    // Without a panel or its properties the log-on goes out with whatever an empty password packs
    // to.
    const QString password = fADXPanel && fADXPanel->PropPanel() ? fADXPanel->PropPanel()->Password() : QString();
    const QByteArray digits = PackPasswordDigits(password);
    // Forces the trace settings to be read afresh for the log-on, even if their write generation
    // has not changed.
    fTraceSwitchesRead.reset();
    BeginRequest(cmdInitiateSession, 4 + int(digits.size()));
    fDataStream.append(digits);
    SendRequest();
}

void TADXBaseCommunication::WalkTestReport(quint16 eventId)
{
    BeginRequest(cmdWalkTestReport, 7);
    AppendWord(eventId);
    fDataStream.append(char(0x03));
    SendRequest();
}

void TADXBaseCommunication::SendDeviceReport(quint8 command, quint8 filter, quint8 loopNumber, quint16 deviceId)
{
    BeginRequest(command, 9);
    fDataStream.append(char(filter));
    fDataStream.append(char(loopNumber));
    AppendWord(deviceId);
    fDataStream.append(char(0x04));
    SendRequest();
}

void TADXBaseCommunication::DeviceStatusUpload(quint8 filter, quint8 loopNumber, quint16 deviceId)
{
    SendDeviceReport(cmdDeviceStatusReport, filter, loopNumber, deviceId);
}

void TADXBaseCommunication::DeviceSensitivityUpload(quint8 filter, quint8 loopNumber, quint16 deviceId)
{
    SendDeviceReport(cmdDeviceSensitivityReport, filter, loopNumber, deviceId);
}

void TADXBaseCommunication::SendBytes(quint8 command, QByteArrayView arguments)
{
    BeginRequest(command, 4 + int(arguments.size()));
    fDataStream.append(arguments.data(), arguments.size());
    SendRequest();
}

void TADXBaseCommunication::SendDeviceRequest(quint8 command, quint8 loopNumber, quint16 deviceId)
{
    const char arguments[] = {char(loopNumber), char(deviceId >> 8), char(deviceId & 0xFF)};
    SendBytes(command, QByteArrayView(arguments, 3));
}

void TADXBaseCommunication::AnalogStatusRequest() { SendBytes(cmdAnalogSystemStatus, {}); }

void TADXBaseCommunication::DeviceActualConfiguration(quint8 loopNumber, quint16 deviceId)
{
    SendDeviceRequest(cmdDeviceActualConfiguration, loopNumber, deviceId);
}

void TADXBaseCommunication::LoopProgressRecord(quint8 loopNumber)
{
    const char loop = char(loopNumber);
    SendBytes(cmdLoopProgressReport, QByteArrayView(&loop, 1));
}

void TADXBaseCommunication::MappingErrorsRecord(quint8 loopNumber)
{
    const char loop = char(loopNumber);
    SendBytes(cmdMappingErrorsReport, QByteArrayView(&loop, 1));
}

void TADXBaseCommunication::MessageCountersRecord(quint8 loopNumber, quint8 messageId)
{
    const char arguments[] = {char(loopNumber), char(messageId)};
    SendBytes(cmdMessageCountersReport, QByteArrayView(arguments, 2));
}

void TADXBaseCommunication::GetValidDeviceList(quint8 loopNumber)
{
    const char loop = char(loopNumber);
    SendBytes(cmdValidDeviceList, QByteArrayView(&loop, 1));
}

void TADXBaseCommunication::LoopDeviceStatus(quint8 loopNumber, quint16 deviceId)
{
    SendDeviceRequest(cmdLoopDeviceStatus, loopNumber, deviceId);
}

void TADXBaseCommunication::InternalPointRange(quint8 categoryId)
{
    const char category = char(categoryId);
    SendBytes(cmdInternalPointRange, QByteArrayView(&category, 1));
}

void TADXBaseCommunication::GetPanelDBVersion() { SendBytes(cmdGetPanelDBVersion, {}); }

// ---- Wrappers ----

void TADXBaseCommunication::Get_Device_Actual_Configuration(quint8 loop, quint16 deviceId)
{
    DeviceActualConfiguration(loop, deviceId);
}

void TADXBaseCommunication::Get_Valid_Device_List(quint8 loop)
{
    fLoopNum = loop;
    GetValidDeviceList(loop);
}

void TADXBaseCommunication::Get_Loop_Progress_Record(quint8 loopNum)
{
    fLoopNum = loopNum;
    LoopProgressRecord(loopNum);
}

void TADXBaseCommunication::Get_Mapping_Errors_Record(quint8 loopNum)
{
    fLoopNum = loopNum;
    MappingErrorsRecord(loopNum);
}

void TADXBaseCommunication::Get_Message_Counters_Record(quint8 loopNum, quint8 msgId)
{
    fLoopNum = loopNum;
    MessageCountersRecord(loopNum, msgId);
}

void TADXBaseCommunication::Terminate_Communications()
{
    SetCommand(cmdTerminateCommunications);
    TerminateCommunications(0);
}

// These five only select the command and restart the send count. Nothing is written, and
// ProcessCommand has no case for them either.
void TADXBaseCommunication::Configuration_Download() { SetCommand(cmdConfigurationDownload); }
void TADXBaseCommunication::Panel_Firmware_Image_Header_Download() { SetCommand(cmdFirmwareHeaderDownload); }
void TADXBaseCommunication::Panel_Firmware_Image_Download() { SetCommand(cmdFirmwareDownload); }
void TADXBaseCommunication::Get_Panel_FirmwareImageDownload_Complete() { SetCommand(cmdFirmwareDownloadComplete); }
void TADXBaseCommunication::Start_CLI() { SetCommand(cmdStartCLI); }

void TADXBaseCommunication::ProcessCommand()
{
    // Sends the selected command with fixed arguments, such as loop 1 and device 1. A command
    // without a case sends nothing, so no time-out starts for it.
    switch (fExtCommand) {
    case cmdStatusRequest: StatusRequest(); break;
    case cmdEventHistory: ADXEventHistory(0); break;
    case cmdTerminateCommunications: TerminateCommunications(0); break;
    case cmdWalkTestReport: WalkTestReport(0); break;
    case cmdDeviceStatusReport: DeviceStatusUpload(quint8(DeviceStatus), 1, 1); break;
    case cmdDeviceSensitivityReport: DeviceSensitivityUpload(quint8(DeviceSensitivity), 1, 1); break;
    case cmdAnalogSystemStatus: AnalogStatusRequest(); break;
    case cmdDeviceActualConfiguration: DeviceActualConfiguration(1, 1); break;
    case cmdLoopDeviceStatus: LoopDeviceStatus(1, 1); break;
    case cmdLoopProgressReport: LoopProgressRecord(1); break;
    case cmdMappingErrorsReport: MappingErrorsRecord(1); break;
    case cmdValidDeviceList: GetValidDeviceList(1); break;
    case cmdMessageCountersReport: MessageCountersRecord(1, 0); break;
    case cmdInternalPointRange: InternalPointRange(0); break;
    case cmdGetPanelDBVersion: GetPanelDBVersion(); break;
    default: break;
    }
}

// ---- Receiving ----

void TADXBaseCommunication::DataTrigger(const QByteArray& batch)
{
    // A batch can hold part of a frame or several frames; StringPacket is called once for each
    // completed one.
    fFrameReader.Feed(batch, [this](const QByteArray& frame) { StringPacket(frame); });
}

void TADXBaseCommunication::StringPacket(const QByteArray& bytes)
{
    // Frames that complete after the session has ended, or before the port counts as opened, are
    // ignored.
    if (!fConnected)
        return;
    // Traced before unpacking, so damaged frames show up in the trace too.
    TracePacket(bytes, true);
    fReceivePacket = bytes;
    if (!UnPack())
        return;
    AcceptPacket(fDataStream);
}

bool TADXBaseCommunication::UnPack()
{
    TUnpackedFrame unpacked = UnpackSerialFrame(fReceivePacket);
    fDataStream = std::move(unpacked.Packet);
    // Only the CRC result is taken from here. A size error is found again by CheckReceivedPacket,
    // which reports it, so it is raised once. Returning false leaves the reply timer running, and
    // the request is repeated when it expires.
    if (unpacked.Error == ErrorCrc) {
        RaiseError(ErrorCrc, QStringLiteral("Packet CRC Error"));
        return false;
    }
    return CheckReceivedPacket(fDataStream);
}

bool TADXBaseCommunication::CheckReceivedPacket(const QByteArray& packet)
{
    if (CheckPacketSize(packet) != 0) {
        RaiseError(ErrorSize, QStringLiteral("Packet Size Error"));
        return false;
    }
    // Refusals are handled ahead of the tag comparison, so one is reported whatever tag it
    // carries.
    if (IsNack(packet)) {
        const quint8 reason = quint8(packet[4]);
        if (reason == 4)
            RaiseError(ErrorNackBase + 4, QLatin1String(TextLevel2));
        else
            RaiseError(ErrorNackBase + reason, QStringLiteral("NACK A"));
        // Only a log-on refused with reason 3 goes on, because ProcessPacket has to choose between
        // another log-on and the wrong password error. Other refusals stop here and the request
        // waits for its time-out.
        return fCommand == cmdInitiateSession && reason == 3;
    }
    // A reply with another tag answers an earlier request (an earlier send, a request abandoned
    // for the terminate): it is not read as the reply to the request waiting, and AcceptPacket
    // drops it by its tag.
    if (quint8(packet[2]) != fTag)
        return true;
    // A log-on or terminate reply that cannot be read fails like a damaged frame: the time-out
    // runs on and the retry rule applies.
    const TSessionReplyCheck reply = CheckSessionReply(fCommand, QByteArrayView(packet).sliced(MinPacketLength));
    if (!reply.Readable) {
        qCWarning(lcComm) << "Reply" << packet.toHex(' ') << "to request" << Qt::hex << int(fCommand) << "refused";
        RaiseError(reply.ErrorNumber, QString::fromLatin1(reply.ErrorText));
        return false;
    }
    return true;
}

void TADXBaseCommunication::AcceptPacket(const QByteArray& packet)
{
    const quint8 tag = quint8(packet[2]);
    if (tag != fTag) {
        // Not an answer to the request waiting: the time-out runs on and the send count stays,
        // so a panel answering with the wrong tag for ever still ends after the last send.
        qCWarning(lcComm) << "Reply with tag" << tag << "dropped; the link waits for tag" << fTag;
        return;
    }
    // A matching reply gives the next request its full number of sends.
    fNumTry = 1;
    // Cuts off the length word and the tag. A packet 00 05 07 00 01 leaves 00 01, which
    // ProcessPacket reads as result 0 and detail 1.
    fReceiveData = packet.mid(3);
    Post(TLinkMessage::ReplyReady);
}

void TADXBaseCommunication::ProcessPacket()
{
    fTimeOutTimer->Stop();
    // A handler called below may start another request, so the evaluation works on its own copy
    // instead of the shared field.
    const QByteArray data = fReceiveData;
    // The handler reads from a buffer that lives only during the call, so it must take what it
    // needs before returning. Without a handler the reply is discarded.
    const auto dataReady = [this, &data] {
        if (!OnDataReady)
            return;
        QByteArray copy = data;
        QBuffer stream(&copy);
        stream.open(QIODevice::ReadOnly);
        OnDataReady(stream);
    };
    // An empty reply also gives 0 here, the same value as an acknowledgement, so the cases below
    // test for data separately.
    const quint8 first = data.isEmpty() ? 0 : quint8(data[0]);
    switch (fCommand) {
    case cmdStatusRequest:
        RaiseInfo(QStringLiteral("Status Requested"));
        dataReady();
        break;
    case cmdTerminateCommunications:
        // Only an acknowledgement gets here (CheckSessionReply).
        if (!data.isEmpty() && first == 0) {
            // Cleared before the message goes out, so later frames are ignored and ReTry can no
            // longer send.
            fConnected = false;
            Post(TLinkMessage::SessionEnded);
            dataReady();
        }
        break;
    case cmdInitiateSession: {
        // Only the readable replies get here (CheckSessionReply).
        if (data.size() < 2)
            break;
        const quint8 detail = quint8(data[1]);
        if (first == 0 && detail == 1) {
            RaiseInfo(QStringLiteral("Session initiated"));
            if (OnSessionInitialized)
                OnSessionInitialized(this);
        } else if (first == 0 && detail == 2) {
            RaiseInfo(QStringLiteral("Waiting for callback"));
            fNumTry = 1;
            Post(TLinkMessage::CallBackRequested);
        } else if (first == 0xFF && detail == 3) {
            // Allows one more log-on. The flag is cleared first, so a second refusal ends in
            // etWrongPassword instead of repeating for ever.
            if (fOldAccessCode) {
                fOldAccessCode = false;
                InitiateSession();
            } else {
                RaiseComError(TComErrorType::etWrongPassword);
            }
        }
        break;
    }
    case cmdEventHistory:
    case cmdConfigurationDownload:
    case cmdConfigurationUpload:
        dataReady();
        break;
    default:
        // Chosen by numeric range, so a new command code inside either range has its reply
        // delivered without a case of its own. Replies to codes outside both are dropped.
        if ((fCommand >= cmdWalkTestReport && fCommand <= cmdLoopProgressReport)
            || (fCommand >= cmdMappingErrorsReport && fCommand <= cmdGetPanelDBVersion))
            dataReady();
        break;
    }
}

// ---- Time-out and retries ----

void TADXBaseCommunication::TimeOut() { ComErrorHandler(TComErrorType::etTimeOut); }

// A time-out is passed to OnComError even when ReTry has just resent the request, and it follows
// etRetryFailed after the last send; etTimeOut alone therefore does not mean the link has given
// up. A terminate request is not repeated on time-out.
void TADXBaseCommunication::ComErrorHandler(TComErrorType errorId)
{
    if (errorId == TComErrorType::etTimeOut) {
        RaiseInfo(QStringLiteral("Communication Time Out\rCheck your connection."));
        if (fCommand != cmdTerminateCommunications)
            ReTry();
    }
    RaiseComError(errorId);
}

void TADXBaseCommunication::ReTry()
{
    // fNumTry counts sends, not repeats: it is 1 after the first, so a limit of 3 would allow two
    // repeats. A lost connection skips the repeats and fails at once, which PortClosedByPeer
    // relies on.
    if (fNumTry < MaxSends && fConnected) {
        RaiseInfo(QStringLiteral("Retransmitting . . ."));
        ++fNumTry;
        if (fCommand == cmdTerminateCommunications) {
            Post(TLinkMessage::SessionEnded);
        } else {
            Repack();
            SendCommand();
        }
        return;
    }
    // Reported before the link failure, and cleared so that one write is reported as failed only
    // once.
    if (fWriteToPanel) {
        RaiseError(ErrorWriteFailed, QStringLiteral("Write to panel failed!"));
        fWriteToPanel = false;
    }
    RaiseComError(TComErrorType::etRetryFailed);
    fNumTry = 1;
}

// ---- Reporting ----

void TADXBaseCommunication::RaiseInfo(const QString& info)
{
    if (OnInfo)
        OnInfo(this, LocalizeText(info));
}

void TADXBaseCommunication::RaiseError(int errNum, const QString& errMsg)
{
    // Recorded even when no handler is assigned. Raising an error neither stops the timer nor
    // closes the link; that stays with the caller.
    fError = true;
    if (OnError)
        OnError(this, errNum, LocalizeText(errMsg), false);
    else
        qCWarning(lcComm) << "Link error" << errNum << errMsg << "(no error handler)";
}

void TADXBaseCommunication::RaiseComError(TComErrorType errorId)
{
    if (OnComError)
        OnComError(errorId);
    else
        qCWarning(lcComm) << "Link failure" << ComErrorName(errorId) << "with no handler assigned";
}

void TADXBaseCommunication::ShowDisplayInfo(const QString& info, bool popupMsg)
{
    if (OnDisplayInfo)
        OnDisplayInfo(info, popupMsg);
}

void TADXBaseCommunication::Post(TLinkMessage message)
{
    // If ReplyReady is dropped for want of a host, the reply timer is still running, since only
    // ProcessPacket stops it for a reply.
    if (fHost)
        fHost->PostLinkMessage(this, message);
    else
        qCWarning(lcComm) << "Link message" << Qt::hex << int(message) << "dropped: no host";
}

TADXPanel* TADXBaseCommunication::ADXPanel() const { return fADXPanel; }

void TADXBaseCommunication::SetADXPanel(TADXPanel* panel) { fADXPanel = panel; }

// ---- Panel checks ----

bool TADXBaseCommunication::VerifyCurrentPanelType(quint8 cPanelType, quint8 cPanelBrand)
{
    const int expectedBrand = ExpectedBrand(CurrentChannel());
    // Without a panel the expected letter is 0, which never counts as a match, so the check fails
    // whatever is connected.
    const TPanelType model = fADXPanel ? fADXPanel->Panel_Type() : TPanelType::TorA;
    const char expectedLetter = fADXPanel ? ExpectedClassLetter(model) : 0;
    const QString expectedName = fADXPanel ? EnumToStr(model) : QString();
    const QString connectedName = ConnectedPanelName(cPanelBrand, char(cPanelType));
    const bool brandMatches = cPanelBrand == expectedBrand;
    const bool letterMatches = expectedLetter != 0 && cPanelType == quint8(expectedLetter);
    const QString mismatch = FillS(Tr("Panel Type Mismatch: Expecting \"%s\" panel but connected to \"%s\" panel."),
                                   {expectedName, connectedName});

    // Migration leads only to a 'g' panel of the same brand. A KvrB ('f', brand 2) connected to
    // 'g' of brand 2 qualifies and would become KvrC. The model test is needed for 'e' because
    // SarnB has the same letter and brand as QorB but is not migrated.
    const bool migratable = cPanelType == quint8('g') && brandMatches
        && ((expectedLetter == 'f' && (expectedBrand == 1 || expectedBrand == 2))
            || (expectedLetter == 'e' && model == TPanelType::QorB && expectedBrand == 3));
    // Users below administrator, and links without dialogs, get the plain mismatch below. So does
    // an administrator who answers no.
    const bool offer = migratable && fDialogs && fDialogs->CurrentAuthority() == TAuthority::Administrator;
    if (offer) {
        const QString question = mismatch + Tr(" Do you wish to migrate from ") + expectedName + Tr(" To ")
            + ConnectedPanelName(expectedBrand, 'g') + QLatin1Char('?');
        if (fDialogs->AskYesNo(TDialogKind::Warning, question)) {
            ComErrorHandler(TComErrorType::etNone);
            // fADXPanel cannot be null here: a migration is offered only with a class letter, and
            // that comes from the panel.
            if (fADXPanel->PropPanel()
                && fADXPanel->PropPanel()->Connection_Type() == TConnectionType::ctComPort)
                fDialogs->ShowMessage(TDialogKind::Information,
                                      Tr("Please set \"RS232 CU Enable\" option again after migration."));
            // The session error just reported closes the session; the migration frees the
            // panel objects it worked on and so runs after it has closed.
            if (fHost)
                fHost->PanelMigration(true);
            return false;
        }
    }
    if (brandMatches && letterMatches)
        return true;
    if (fDialogs)
        fDialogs->ShowMessage(TDialogKind::Warning, mismatch);
    else
        qCWarning(lcComm) << mismatch;
    // A panel wrong in both respects raises two errors, brand first and then type, so a handler
    // has to cope with the second one after acting on the first.
    if (!brandMatches)
        ComErrorHandler(TComErrorType::etWrongPanelBrand);
    if (!letterMatches)
        ComErrorHandler(TComErrorType::etWrongPanelType);
    return false;
}

bool TADXBaseCommunication::VerifyFirmwareVersion(int cFWDBVersion, const QString& cFWVersion)
{
    // The lower limit is entry 1, which is 14: version 13 is refused, while 14 and above pass,
    // including versions beyond the last one listed.
    if (cFWDBVersion >= KnownDatabaseVersions[1])
        return true;
    const QString text = FillS(Tr("This Version of CU is not compatible with %s firmware version. Please check the "
                                  "release notes and CU help for compatible firmware versions."),
                               {cFWVersion});
    if (fDialogs)
        fDialogs->ShowMessage(TDialogKind::Error, text);
    else
        qCWarning(lcComm) << text;
    ComErrorHandler(TComErrorType::etWrongPanelFWVersion);
    return false;
}

// ---- Connection ----

void TADXBaseCommunication::Connect() { fFrameReader.Reset(); }

// True means opened or still opening. Only PortOpened sets fConnected and raises OnConnected, so a
// caller must not send on the strength of the return value.
bool TADXBaseCommunication::OpenPort()
{
    if (!fPort) {
        qCWarning(lcComm) << "Link without a port cannot connect";
        RaiseComError(TComErrorType::etConnectError);
        return false;
    }
    // Assigned before Open, so bytes or a hang-up that follow the opening at once already find
    // their handlers.
    fPort->OnBytesArrived = [this](const QByteArray& batch) { DataTrigger(batch); };
    fPort->OnClosedByPeer = [this](const QString& reason) { PortClosedByPeer(reason); };
    if (!fPort->Open()) {
        PortOpenFailed(fPort->ErrorString());
        return false;
    }
    if (!fPort->OpenPending()) {
        PortOpened();
        return true;
    }
    // A network connection: it ends later, or fails when it has not come within the time-out.
    fPort->OnOpened = [this] {
        StopOpening();
        PortOpened();
    };
    fPort->OnOpenFailed = [this](const QString& reason) {
        StopOpening();
        PortOpenFailed(reason);
    };
    // Created with the first pending connection and reused for later ones, so its handler is set
    // only once.
    if (!fOpenTimer) {
        fOpenTimer = fTimers.CreateTimer();
        fOpenTimer->OnTimeout = [this] {
            StopOpening();
            PortOpenFailed(Tr("No connection within %1 seconds").arg(ConnectTimeOutMs / 1000));
        };
    }
    fOpenTimer->Start(ConnectTimeOutMs);
    return true;
}

// Removes the timer and both outcome handlers together, so that of opened, failed and timed out
// only the first takes effect. It also works when no opening is under way.
void TADXBaseCommunication::StopOpening()
{
    if (fOpenTimer)
        fOpenTimer->Stop();
    if (fPort) {
        fPort->OnOpened = nullptr;
        fPort->OnOpenFailed = nullptr;
    }
}

void TADXBaseCommunication::PortOpened()
{
    // Set before OnConnected, because a handler may log on at once and StringPacket would ignore
    // replies on a link not marked as connected.
    fConnected = true;
    fConnectionStatus = TConnectionStatusType::ctConnected;
    if (OnConnected)
        OnConnected(this);
}

void TADXBaseCommunication::PortOpenFailed(const QString& reason)
{
    if (fPort) {
        // Taken off before Close, so that closing the port cannot come back as a hang-up by the
        // panel. A connection still pending after its time-out is closed as well.
        fPort->OnBytesArrived = nullptr;
        fPort->OnClosedByPeer = nullptr;
        if (fPort->IsOpen() || fPort->OpenPending())
            fPort->Close();
    }
    fConnected = false;
    qCWarning(lcComm) << "Port not opened:" << reason;
    RaiseInfo(reason);
    ComErrorHandler(TComErrorType::etConnectError);
}

void TADXBaseCommunication::Disconnect()
{
    // ClosePort does the work without raising an event; Disconnect adds OnDisconnected, while
    // PortClosedByPeer uses ClosePort alone and reports in its own way.
    ClosePort();
    fConnectionStatus = TConnectionStatusType::ctDisconnected;
    if (OnDisconnected)
        OnDisconnected(this);
    fWriteToPanel = false;
}

void TADXBaseCommunication::ClosePort()
{
    fConnected = false;
    // The data handler does not survive the connection and has to be assigned again for the next
    // one.
    OnDataReady = nullptr;
    StopTimeOut();
    StopOpening();
    if (fPort) {
        fPort->OnBytesArrived = nullptr;
        fPort->OnClosedByPeer = nullptr;
        if (fPort->IsOpen())
            fPort->Close();
    }
    fConnectionStatus = TConnectionStatusType::ctDisconnected;
}

void TADXBaseCommunication::PortClosedByPeer(const QString& reason)
{
    if (!fConnected)
        return;
    qCWarning(lcComm) << "The panel closed the connection:" << reason;
    // Worked out first, because ClosePort stops the timer that shows whether the terminate request
    // was still waiting.
    const bool terminating = fCommand == cmdTerminateCommunications && TimeOutRunning();
    ClosePort();
    ReportClosedByPeer();
    if (terminating) {
        // The panel hung up after the terminate request: the session has ended either way.
        RaiseComError(TComErrorType::etTimeOut);
        return;
    }
    // Nothing more can be sent: the request waiting (or the next one) has failed for good.
    ReTry();
}

void TADXBaseCommunication::ReportClosedByPeer() { RaiseInfo(QStringLiteral("The panel closed the connection")); }

// ---- Trace ----

QByteArray TADXBaseCommunication::PacketOfWire(const QByteArray& bytes, bool incoming) const
{
    // The saved packet is already free of stuffing. An incoming one is unstuffed here and keeps
    // its CRC and end byte at the tail, which does not shift the positions SecretBytesOf counts
    // from the front.
    if (!incoming)
        return fDataStreamSV;
    return Unstuff(bytes.size() > 0 ? QByteArrayView(bytes).sliced(1) : QByteArrayView(bytes));
}

TSecretBytes TADXBaseCommunication::SecretBytesOf(const QByteArray& packet, bool incoming) const
{
    // Block bytes 63 to 68 of the panel configuration block hold the password words.
    constexpr int PasswordFirst = 63;
    // One past the last password byte, as the ranges exclude their end.
    constexpr int PasswordEnd = 69;
    TSecretBytes secret;
    if (incoming) {
        if (fCommand == cmdConfigurationUpload && fLastDestination == DestPanelBlock) {
            // In a reply the block starts after length word and tag, so the password occupies
            // packet bytes 66 to 71. Which block it is follows from the request sent, not from the
            // reply.
            secret.Ranges.push_back({3 + PasswordFirst, 3 + PasswordEnd});
            // The CRC is calculated from the hidden bytes, so it is hidden along with them.
            secret.HideCrc = true;
        }
        return secret;
    }
    if (fCommand == cmdInitiateSession) {
        // Everything after length word, tag and command is password. The end lies beyond the
        // longest possible packet, so no length is needed.
        secret.Ranges.push_back({4, 0x10000});
        secret.HideCrc = true;
    } else if (fCommand == cmdConfigurationDownload && packet.size() > 4 && quint8(packet[4]) == DestPanelBlock) {
        // A download has 8 bytes ahead of the block, which puts the password at packet bytes 71 to
        // 76.
        secret.Ranges.push_back({8 + PasswordFirst, 8 + PasswordEnd});
        secret.HideCrc = true;
    }
    return secret;
}

void TADXBaseCommunication::ReadTraceSwitches()
{
    const quint64 generation = TRegIniObj::WriteGeneration();
    // The settings are read again only after something has been written to them, which spares a
    // read for every packet traced.
    if (fTraceSwitchesRead == generation)
        return;
    const TRegIniObj settings;
    fTraceDisplay = settings.DisplayPacket();
    fTraceDebug = settings.Debug();
    fTraceSwitchesRead = generation;
}

void TADXBaseCommunication::TracePacket(const QByteArray& bytes, bool incoming)
{
    ReadTraceSwitches();
    const bool display = fTraceDisplay;
    const bool debug = fTraceDebug;
    if (!display && !debug)
        return;
    // A failure while formatting or showing the trace is logged and goes no further, so tracing
    // cannot break off the exchange with the panel.
    try {
        const QByteArray packet = PacketOfWire(bytes, incoming);
        QStringList lines;
        lines << (incoming ? Tr("Received:") : Tr(CommandDisplayName(fCommand)));
        // The lines show the bytes as they travel, while the secret ranges count positions in the
        // unstuffed packet.
        lines << PacketByteLines(bytes, PacketForm(), SecretBytesOf(packet, incoming));
        if (incoming)
            lines << QString();
        for (const QString& line : std::as_const(lines)) {
            if (display)
                ShowDisplayInfo(line, false);
            if (debug)
                TraceLog(line, 0);
        }
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Packet trace failed:" << e.what();
    }
}

} // namespace zel
