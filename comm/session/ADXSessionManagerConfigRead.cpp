// The configuration read: one read request per block, in the mirror order of the write with the
// dialer block moved forward (panel, dialer, internal point ranges and points, the configured
// and found devices of each loop, output notifier, IP receivers, user keys), into the actual
// panel; the panel block and the devices found on the loops also go into the mapping panel.
#include "comm/session/ADXSessionManager.h"

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/CommLog.h"
#include "comm/session/CommStatusModel.h"
#include "comm/session/ReadBackGuard.h"
#include "comm/session/SessionEvents.h"
#include "core/ADXPropDecl.h"
#include "core/BitArrayHelper.h"
#include "core/CommonRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropRelation.h"
#include "core/PropUserKey.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DefaultDevices.h"
#include "devices/DeviceRecord.h"
#include "devices/InternalPointRecords.h"
#include "devices/PropDevice.h"
#include "diagnostics/PanelStatus.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelBlocks.h"

#include <QScopeGuard>

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace zel {

namespace {

// The IP reporting accounts a panel of version 15 or later keeps.
constexpr int IPAccountCount = 8;
// Device addresses of a loop: one per bit of the valid device list.
constexpr int LoopAddressCount = TADXSessionManager::DeviceBitmapBytes * 8;

bool MappingInProgress() { return TPanelStatus::Exists() && TPanelStatus::Instance().MappingInProgress(); }

// The mask with correlation group g (numbered from 1) added; sized to hold the panel's groups.
QString WithGroup(const QString& mask, int group, int numCorrelation)
{
    TBitArrayHelper bits(mask.isEmpty() ? QStringLiteral("0") : mask, std::max(numCorrelation, group));
    bits.SetBit(group - 1, true);
    return bits.HexValue();
}

// Output modules and NAC zones take part in a user key by their output mask.
bool IsOutputSide(TPropBase* point)
{
    if (qobject_cast<TPropADXNACZone*>(point))
        return true;
    auto* device = qobject_cast<TPropDevice*>(point);
    return device && !device->IsDetector() && device->IsOutput();
}

// A device record shorter than the records of the panel's version fails the read, naming the
// device: the project would lack it without a word.
void RequireWholeRecord(QByteArrayView reply, int version, int loop, int address)
{
    const int size = TConfiguredDevice::SizeOf(version);
    if (reply.size() >= size)
        return;
    const QString text =
        FillS(Tr("The panel's record of the device at loop %s, address %s is incomplete: %s of its %s bytes came."),
              {QString::number(loop), QString::number(address), QString::number(reply.size()), QString::number(size)});
    throw EBlockError(text.toStdString());
}

struct TDerivedKey {
    int inputGroup, outputGroup;
    quint8 functionMask;
    quint8 activate, disable;
};

} // namespace

void TADXSessionManager::Configuration_Upload(TExecuteEvent executeEvent)
{
    fSessionError = false;
    ShowStatusForm(true);
    fTransfer = TTransferKind::Read;
    ShowInfo(Tr("Starting Configuration Read From Panel"));
    StatusBeforeRequest = fSMConnectionStatus;
    fIgnoredValues.clear();
    fUntakenRecords.clear();
    // The panel's read-back files change only when the read ends with its completion: a read
    // that fails, is cancelled or loses its connection leaves them (and the panels the read
    // fills) as they were before it started. An earlier read's guard ends first. The panels
    // are those of the open session, or those the read's own connect takes (the ones kept from
    // an earlier session may be gone).
    OnConfiguration_UploadReady = nullptr;
    fLinkErrorCount = 0;
    auto guard = std::make_shared<TReadBackGuard>();
    if (fSMConnectionStatus != TConnectionStatusType::ctDisconnected)
        guard->Watch(fActualPanel, fMappingPanel);
    fReadBackGuard = guard;
    OnConfiguration_UploadReady = TReadBackGuard::CommitOnCompletion(std::move(executeEvent), std::move(guard));
    // The points named for the user keys are collected afresh by every read.
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    record.UserKey1ObjectList.clear();
    record.UserKey2ObjectList.clear();
    CheckConnection([this] { OnStart_Configuration_Upload(); });
    // Declined (or a connect that failed at once): the read ends without its completion.
    if (fSMConnectionStatus == TConnectionStatusType::ctDisconnected)
        OnConfiguration_UploadReady = nullptr;
}

void TADXSessionManager::OnStart_Configuration_Upload()
{
    WaitForCurrentProcessToFinish([this] {
        if (!fActualPanel || !fMappingPanel || !fCurrentLink)
            return;
        // The read begins: the actual panel takes the devices the panel lists, and no others.
        // Their elements are kept aside until the loops are read, for the devices listed again.
        fPendingRecords.clear();
        if (TADXDeviceStorage* store = TADXDeviceStorage::Of(fActualPanel))
            store->BeginRefill();
        ShowInfo(Tr("Connection Complete"));
        ShowInfo(Tr("Retrieving Panel Configuration"));
        InstallStep(&TADXSessionManager::OnPanelBlockReply, &TADXSessionManager::FailConfigurationRead);
        fCurrentLink->ConfigurationUpload(cdPanel, 0, 0);
    });
}

void TADXSessionManager::FailConfigurationRead(const std::exception& e)
{
    // A block that cannot be taken in (incomplete, a code its field has no value for, a copy that cannot be written) ends the read as a
    // session error: the read's completion does not fire, so the read-back files and the
    // panels the read filled are put back as they were before the read.
    OnConfiguration_UploadReady = nullptr;
    StopConfigurationExchange(e, Tr("Read from panel failed!"));
}

void TADXSessionManager::OnPanelBlockReply(QIODevice& stream)
{
    const QByteArray reply = stream.readAll();
    RequireWholeBlock(reply, TADXPanelBlocks::PanelSize, PanelBlockName);
    if (TADXDeviceStorage* store = TADXDeviceStorage::Of(fMappingPanel))
        store->DeleteAllDevices();
    TADXPanelBlocks(*fActualPanel).LoadPanelConfig(reply);
    TADXPanelBlocks(*fMappingPanel).LoadPanelConfig(reply);
    ShowInfo(Tr("Panel Configuration Received"));
    ShowInfo(Tr("Retrieving DACT Configuration"));
    InstallStep(&TADXSessionManager::OnDACTReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->ConfigurationUpload(cdDialer, 0, 0);
}

void TADXSessionManager::OnDACTReply(QIODevice& stream)
{
    const QByteArray reply = stream.readAll();
    RequireWholeBlock(reply, TADXPanelBlocks::DACTSize, DACTBlockName);
    TADXPanelBlocks(*fActualPanel).LoadDACTConfig(reply);
    SetInternalPointCategories();
    FCategoryID = 0;
    ShowInfo(Tr("DACT Configuration Received"));
    ShowInfo(FormatTr("Retrieving Internal Point Range %d", {FCategoryID}));
    InstallStep(&TADXSessionManager::OnReadRangeReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->InternalPointRange(quint8(FCategoryID));
}

void TADXSessionManager::OnReadRangeReply(QIODevice& stream)
{
    StoreInternalPointRange(stream);
    if (RequestNextRange())
        return;
    if (FCategoryID >= int(FInternalPointRange.size())) {
        // No category is present: straight on to the loops.
        FLoopIndex = 1;
        RequestReadValidList(FormatTr("Retrieving Valid Device List for loop %d", {FLoopIndex}));
        return;
    }
    RequestLoop0Device();
}

void TADXSessionManager::RequestLoop0Device()
{
    ShowInfo(FormatTr("Retrieving Loop %d, Device %d", {0, FAddress}));
    InstallStep(&TADXSessionManager::OnLoop0DeviceReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->ConfigurationUpload(cdDevice, 0, quint16(FAddress));
}

void TADXSessionManager::OnLoop0DeviceReply(QIODevice& stream)
{
    ShowInfo(FormatTr("Loop %d, Device %d received", {0, FAddress}));
    const QByteArray reply = stream.readAll();
    RequireWholeRecord(reply, PanelVersion(fActualPanel), 0, FAddress);
    try {
        TInternalPointRecords(*fActualPanel).LoadLoop0Device(FCategoryID, FAddress, FDeviceIndex, reply);
    } catch (const std::exception& e) {
        // A damaged point record is skipped; the walk goes on.
        qCWarning(lcComm) << "Internal point" << FCategoryID << FAddress << "not loaded:" << e.what();
        ShowInfo(Tr("Exception during device configuration tranform."));
    }
    if (NextInternalPoint()) {
        RequestLoop0Device();
        return;
    }
    FLoopIndex = 1;
    RequestReadValidList(FormatTr("Retrieving Valid Device List for loop %d", {FLoopIndex}));
}

void TADXSessionManager::RequestReadValidList(const QString& text)
{
    ShowInfo(text);
    InstallStep(&TADXSessionManager::OnReadValidListReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->Get_Valid_Device_List(quint8(FLoopIndex));
}

void TADXSessionManager::OnReadValidListReply(QIODevice& stream)
{
    ReadValidDeviceList(stream);
    if (FConfiguredDeviceList.isEmpty()) {
        NextReadLoop();
        return;
    }
    fMultiAddressCounter = 0;
    FDeviceIndex = 0;
    // The records of the loop take the layout of the panel's version, read once for them all.
    fLoopRecordVersion = PanelVersion(fActualPanel);
    fLoopRecordAt.assign(LoopAddressCount + 1, {});
    RequestConfiguredDevice();
}

void TADXSessionManager::RequestConfiguredDevice()
{
    const int index = FConfiguredDeviceList[FDeviceIndex].toInt();
    ShowInfo(FormatTr("Retrieving Device Configuration Loop %d Device Index %d", {FLoopIndex, index + 1}));
    InstallStep(&TADXSessionManager::OnConfiguredDeviceReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->ConfigurationUpload(cdDevice, quint8(FLoopIndex), quint16(index));
}

void TADXSessionManager::OnConfiguredDeviceReply(QIODevice& stream)
{
    ShowInfo(FormatTr("Loop %d, Index %d Received", {FLoopIndex, FDeviceIndex}));
    const QByteArray reply = stream.readAll();
    // The device index asked for is the device's address less one; the record's place is shown
    // counted from 1, as its request was.
    const int place = FConfiguredDeviceList[FDeviceIndex].toInt() + 1;
    RequireWholeRecord(reply, fLoopRecordVersion, FLoopIndex, place);
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    record.SetUseCorrelationConfigData(false);
    record.SetPanelDatabaseVersion(fLoopRecordVersion);
    record.Reset();
    int address = 0;
    int modelCode = 0;
    try {
        record.ReadStream(reply);
        address = record.Word(TConfiguredDevice::oDeviceAddr);
        modelCode = record.Word(TConfiguredDevice::oModelType) & 0xFF;
        const auto model = TDeviceModel(modelCode);
        ++fMultiAddressCounter;
        ShowInfo(FormatTr("Device Address %d received", {address}));
        const TDefaultDevices* catalog = TDefaultDevices::Instance();
        if (address < 1 || address > LoopAddressCount) {
            RecordNotTaken(FLoopIndex, place, address, modelCode,
                           FillS(Tr("its address is not one of 1 to %s."), {QString::number(LoopAddressCount)}));
        } else if (catalog && !catalog->GetDefaultDevice(model)) {
            RecordNotTaken(FLoopIndex, place, address, modelCode, Tr("its model is no device model of this program."));
        } else {
            ShowInfo(FormatTr("Transforming data for Loop %d Address %d", {FLoopIndex, address}));
            // A later record at the address of an earlier one of the loop takes its place.
            TRecordAt& at = fLoopRecordAt[std::size_t(address)];
            if (at.place > 0)
                RecordNotTaken(FLoopIndex, at.place, address, at.model,
                               FillS(Tr("the record at Device Index %s holds its address too and was taken in its place."),
                                     {QString::number(place)}));
            at = {place, modelCode};
            // The device is listed and takes the record's values with the loop's others: when a
            // batch of them is read, and when the loop's devices are all read.
            fPendingRecords.push_back({nullptr, FLoopIndex, place, address, model, fMultiAddressCounter, fLoopRecordVersion, reply});
            if (fPendingRecords.size() >= PendingRecordBatch)
                TakePendingRecords();
        }
        if (fMultiAddressCounter >= (catalog ? catalog->GetModelNumAddress(modelCode) : 1))
            fMultiAddressCounter = 0;
    } catch (const std::exception& e) {
        qCWarning(lcComm) << "Configured device reply of loop" << FLoopIndex << "index" << FDeviceIndex << "of"
                          << reply.size() << "bytes:" << e.what();
        RecordNotTaken(FLoopIndex, place, address, modelCode, QString::fromUtf8(e.what()));
    }
    ++FDeviceIndex;
    if (FDeviceIndex < FConfiguredDeviceList.size()) {
        RequestConfiguredDevice();
        return;
    }
    AfterConfiguredDevices();
}

void TADXSessionManager::RecordNotTaken(int loop, int place, int address, int model, const QString& reason)
{
    const QString line = FillS(Tr("Loop %s, Device Index %s (address %s, model %s) not taken: %s"),
                               {QString::number(loop), QString::number(place), QString::number(address),
                                QString::number(model), reason});
    qCWarning(lcComm).noquote() << line;
    ShowInfo(Tr("Exception during device configuration tranform."));
    ShowInfo(line);
    fUntakenRecords << line;
}

void TADXSessionManager::ListUntakenRecords()
{
    const qsizetype count = fUntakenRecords.size();
    if (count == 0 || !fStatusWindow)
        return;
    // At the end of the read, in red, where the technician looks before the overwrite question.
    fStatusWindow->SetError();
    fStatusWindow->AppendLine(count == 1 ? Tr("1 device record the panel sent was not taken:")
                                         : FillS(Tr("%s device records the panel sent were not taken:"),
                                                 {QString::number(count)}));
    for (const QString& line : std::as_const(fUntakenRecords))
        fStatusWindow->AppendLine(line);
    fStatusWindow->SetDefaults();
}

void TADXSessionManager::TakePendingRecords()
{
    std::vector<TPendingRecord> pending = std::exchange(fPendingRecords, {});
    TADXDeviceStorage* store = TADXDeviceStorage::Of(fActualPanel);
    // Each step is taken for every device before the next (its code then stays at hand): the
    // devices are listed, take their records, and have their elements written. A device takes
    // its values before its element is written, which then happens once, with them.
    for (TPendingRecord& p : pending) {
        try {
            p.device = store ? store->AddDevice(p.loop, p.address, p.model, false, p.modelAddress) : nullptr;
            if (!p.device)
                throw std::runtime_error("no device of model " + std::to_string(int(p.model)));
        } catch (const std::exception& e) {
            qCWarning(lcComm) << "Configured device of loop" << p.loop << "address" << p.address
                              << "not listed:" << e.what();
            RecordNotTaken(p.loop, p.place, p.address, int(p.model), Tr("its device could not be listed."));
        }
    }
    if (!store)
        return;
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    for (TPendingRecord& p : pending) {
        // A device not made, or freed meanwhile (a later record at its address), takes nothing.
        if (!p.device)
            continue;
        p.listed = true;
        record.SetUseCorrelationConfigData(false);
        record.SetPanelDatabaseVersion(p.version);
        record.Reset();
        // Whatever the record gave is stored, as it would be had the element come first.
        const auto stored = qScopeGuard([&] { store->DeferStore(p.loop, p.address, p.device); });
        try {
            record.ReadStream(p.reply);
            LoadExpectedFromRecord(p.device, record, p.version);
            // The bytes after the record are the device's byte pool, kept as hexadecimal text.
            p.device->SetByte_Pool(QString::fromLatin1(p.reply.mid(record.Size()).toHex().toUpper()));
        } catch (const std::exception& e) {
            const QString line =
                FillS(Tr("Loop %s, Device Index %s (address %s, model %s) taken only in part: %s"),
                      {QString::number(p.loop), QString::number(p.place), QString::number(p.address),
                       QString::number(int(p.model)), QString::fromUtf8(e.what())});
            qCWarning(lcComm).noquote() << line;
            ShowInfo(Tr("Exception during device configuration tranform."));
            ShowInfo(line);
        }
    }
    // Their elements are written, one after another; a device whose element cannot be made goes.
    store->StoreDeferred();
    for (const TPendingRecord& p : pending)
        if (p.listed && !p.device)
            RecordNotTaken(p.loop, p.place, p.address, int(p.model), Tr("its device could not be stored."));
}

void TADXSessionManager::AfterConfiguredDevices()
{
    // The loop's devices are read: they take their records.
    TakePendingRecords();
    if (FActualDeviceList.isEmpty()) {
        NextReadLoop();
        return;
    }
    if (!MappingInProgress()) {
        FDeviceIndex = 0;
        RequestActualDevice();
        return;
    }
    const TChannel channel = CurrentChannel();
    ShowInfo(channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn
                 ? Tr("New Device Discovery In Progress. Actual data not retrieved.")
                 : Tr("Mapping In Progress. Mapping Data not retrieved."));
    NextReadLoop();
}

void TADXSessionManager::RequestActualDevice()
{
    ShowInfo(FormatTr("Getting Actual Device Loop %d Device Index %d of %d",
                      {FLoopIndex, FDeviceIndex + 1, int(FActualDeviceList.size())}));
    InstallStep(&TADXSessionManager::OnReadActualDeviceReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->Get_Device_Actual_Configuration(quint8(FLoopIndex), quint16(FActualDeviceList[FDeviceIndex].toInt()));
}

void TADXSessionManager::OnReadActualDeviceReply(QIODevice& stream)
{
    LoadActualDeviceRecord(stream, fMappingPanel);
    ++FDeviceIndex;
    if (FDeviceIndex < FActualDeviceList.size()) {
        RequestActualDevice();
        return;
    }
    ShowInfo(Tr("No More Devices"));
    NextReadLoop();
}

void TADXSessionManager::NextReadLoop()
{
    FDeviceIndex = 0;
    ++FLoopIndex;
    if (FLoopIndex <= fActualPanel->GetNumOfLoop()) {
        RequestReadValidList(FormatTr("Getting Valid Device List for Loop %d", {FLoopIndex}));
        return;
    }
    // What the loops read did not take goes.
    if (TADXDeviceStorage* store = TADXDeviceStorage::Of(fActualPanel))
        store->EndRefill();
    ShowInfo(Tr("No more loops, Retrieving OP Notifier"));
    InstallStep(&TADXSessionManager::OnOPReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->ConfigurationUpload(cdOutputNotifier, 0, 0);
}

void TADXSessionManager::OnOPReply(QIODevice& stream)
{
    const QByteArray reply = stream.readAll();
    RequireWholeBlock(reply, TADXPanelBlocks::OPSize, OPBlockName);
    TADXPanelBlocks(*fActualPanel).LoadOPConfig(reply);
    FOHReceiverCurrentIndex = 1;
    ShowInfo(Tr("Op Notifier received"));
    ShowInfo(FormatTr("Retrieving OH Receiver for IP Account %d.", {FOHReceiverCurrentIndex}));
    InstallStep(&TADXSessionManager::OnOHReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->ConfigurationUpload(cdIPReceiver, 0, 0);
}

void TADXSessionManager::OnOHReply(QIODevice& stream)
{
    const int version = PanelVersion(fActualPanel);
    const QByteArray reply = stream.readAll();
    RequireWholeBlock(reply, TADXPanelBlocks::OHSize, OHBlockName);
    if (version <= 14) {
        ShowInfo(Tr("OH Receiver received"));
        LoadOHBlock(reply, 1);
        if (version <= 13) {
            EndConfigurationRead();
            return;
        }
        FUserKeyIndex = 0;
        RequestUserKey();
        return;
    }
    // Replies carry no account: they are taken in the order they arrive.
    FUserKeyIndex = 0;
    ShowInfo(FormatTr("OH Receiver Acknowledged for IP Account %d.", {FOHReceiverCurrentIndex}));
    LoadOHBlock(reply, FOHReceiverCurrentIndex);
    if (FOHReceiverCurrentIndex < IPAccountCount) {
        ++FOHReceiverCurrentIndex;
        ShowInfo(FormatTr("Retrieving OH Receiver for IP Account %d.", {FOHReceiverCurrentIndex}));
        InstallStep(&TADXSessionManager::OnOHReply, &TADXSessionManager::FailConfigurationRead);
        fCurrentLink->ConfigurationUpload(cdIPReceiver, 0, 0);
        return;
    }
    RequestUserKey();
}

void TADXSessionManager::LoadOHBlock(const QByteArray& reply, int account)
{
    TADXPanelBlocks blocks(*fActualPanel);
    blocks.LoadOHConfig(reply, account);
    fIgnoredValues << blocks.IgnoredValues();
}

void TADXSessionManager::RequestUserKey()
{
    ShowInfo(FormatTr("Retrieving User Key %d Configuration", {FUserKeyIndex + 1}));
    InstallStep(&TADXSessionManager::OnUserKeyReply, &TADXSessionManager::FailConfigurationRead);
    fCurrentLink->ConfigurationUpload(cdUserKey, 0, 0);
}

void TADXSessionManager::OnUserKeyReply(QIODevice& stream)
{
    const QByteArray reply = stream.readAll();
    RequireWholeBlock(reply, TADXPanelBlocks::UserKeySize, UserKeyBlockName);
    TADXPanelBlocks blocks(*fActualPanel);
    blocks.LoadUserKeyConfig(FUserKeyIndex, reply);
    fIgnoredValues << blocks.IgnoredValues();
    ++FUserKeyIndex;
    ShowInfo(FormatTr("User Key %d Configuration received", {FUserKeyIndex}));
    if (FUserKeyIndex < fActualPanel->NumUserKey()) {
        RequestUserKey();
        return;
    }
    EndConfigurationRead();
}

void TADXSessionManager::EndConfigurationRead()
{
    // The keys are whole before anyone hears of the end of the read.
    if (PanelVersion(fActualPanel) <= 13)
        DeriveUserKeysFromRecords();
    if (StatusBeforeRequest == TConnectionStatusType::ctDisconnected && fServices.Host) {
        // The main window closes the session the read opened; its ready event ends the read.
        fServices.Host->PostSessionMessage(TSessionMessage::ReadSessionEnded);
        return;
    }
    ClearReplyHandler();
    ListUntakenRecords();
    ShowInfo(Tr("Configuration Upload Complete"));
    fTransfer = TTransferKind::None;
    const TExecuteEvent ready = std::exchange(OnConfiguration_UploadReady, nullptr);
    FireSessionEvent(ready, "The read's completion event");
}

void TADXSessionManager::DeriveUserKeysFromRecords()
{
    if (!fActualPanel || !fActualPanel->PropPanel())
        return;
    TADXPanel& panel = *fActualPanel;
    TPropADXPanel& props = *panel.PropPanel();
    const int numCorrelation = panel.NumCorrelation();
    TConfiguredDevice& record = TConfiguredDevice::Instance();
    struct TKeySide {
        TPropUserKey* key;
        const QList<TPropBase*>& points;
        TDerivedKey rule;
        bool first;
    };
    const TKeySide sides[] = {
        {panel.GetUserKey(0), record.UserKey1ObjectList, {33, 34, 0xF0, 0x20, 0x30}, true},
        {panel.GetUserKey(1), record.UserKey2ObjectList, {35, 36, 0x0F, 0x02, 0x03}, false},
    };
    for (const TKeySide& side : sides) {
        if (!side.key)
            continue;
        side.key->SetUser_Key_Function(TUserKeyFunction::ufNone);
        side.key->SetCorrelation_Devices(QStringLiteral("0"));
        side.key->SetCorrelation_Groups(QStringLiteral("0"));
        for (TPropBase* base : side.points) {
            auto* point = qobject_cast<TPropRelation*>(base);
            if (!point)
                continue;
            const bool output = IsOutputSide(point);
            const int group = output ? side.rule.outputGroup : side.rule.inputGroup;
            if (output)
                point->SetCorrelation_OUT(WithGroup(point->Correlation_OUT(), group, numCorrelation));
            else
                point->SetCorrelation_IN1(WithGroup(point->Correlation_IN1(), group, numCorrelation));
            side.key->SetCorrelation_Devices(WithGroup(side.key->Correlation_Devices(), group, numCorrelation));
            if (side.key->User_Key_Function() != TUserKeyFunction::ufNone)
                continue;
            if (side.first)
                props.SetUser_Key_1_Enabled(TNoYes::Yes);
            else
                props.SetUser_Key_2_Enabled(TNoYes::Yes);
            const quint8 bits = quint8(point->User_Key_Function() & 0xFF) & side.rule.functionMask;
            if (bits == side.rule.activate)
                side.key->SetUser_Key_Function(TUserKeyFunction::ufActivate);
            else if (bits == side.rule.disable)
                side.key->SetUser_Key_Function(TUserKeyFunction::ufDisable);
        }
    }
}

} // namespace zel
