// The configuration write: the checks of the project's configuration against the panel's
// database version, then one acknowledged write request per block (panel, internal points,
// the devices of each loop with the deletion of devices the project no longer has, output
// notifier, IP receivers, dialer, user keys) and the end of the write.
#include "comm/session/ADXSessionManager.h"

#include "comm/adx/ADXBaseCommunication.h"
#include "comm/CommLog.h"
#include "comm/session/CommStatusModel.h"
#include "core/ADXPropDecl.h"
#include "core/BitArrayHelper.h"
#include "core/PanelText.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXEvent.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "core/PropUserKey.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/DeviceRecord.h"
#include "devices/PropDetector.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"

#include <algorithm>
#include <exception>

namespace zel {

namespace {

// Width in bits at which correlation masks are requested and expanded, so that a position in a
// mask corresponds to a group number throughout the checks.
constexpr int CorrelationBits = TADXPanel::CorrelationCount;
constexpr int ResetSystemEvent = 23;

// Compares raw model numbers. ValidateConfiguration rejects these models for database version 17
// and lower.
bool IsRemoteZoneInterfaceModel(TDeviceModel model)
{
    switch (int(model)) {
    case 73: case 74: case 76: case 77: case 78: case 79: case 85: case 86:
        return true;
    default:
        return false;
    }
}

// The groups of a hexadecimal mask: character n - 1 is '1' when group n is set.
QString GroupsOf(const QString& mask)
{
    // In the binary text group 1 is the last digit, and reversing puts it at index 0. A text
    // ending in 0101 becomes one starting with 1010, so groups 1 and 3 are set.
    QString binary = TBitArrayHelper(mask, CorrelationBits).ToBinary();
    std::reverse(binary.begin(), binary.end());
    return binary;
}

// A group outside the text counts as not set, so callers may ask for group 36 of a shorter mask.
bool GroupSet(const QString& groups, int group) { return group >= 1 && group <= groups.size() && groups.at(group - 1) == QLatin1Char('1'); }

// The devices of every loop of the panel, in store order.
template <typename F>
void ForEachDevice(TADXPanel& panel, F&& f)
{
    // A panel without a device store has no devices to visit, and f is not called at all.
    if (!TADXDeviceStorage::Of(&panel))
        return;
    for (int loop = 1; loop <= panel.GetNumOfLoop(); ++loop)
        for (TPropBase* object : panel.DeviceList(loop))
            if (auto* device = qobject_cast<TPropDevice*>(object))
                if (!f(device))
                    return;
}

} // namespace

void TADXSessionManager::Configuration_Download(TExecuteEvent executeEvent)
{
    fSessionError = false;
    ShowStatusForm(true);
    // Noted before CheckConnection can connect. EndConfigurationWrite disconnects again only if
    // the session was disconnected at this point.
    StatusBeforeRequest = fSMConnectionStatus;
    OnConfiguration_DownloadReady = std::move(executeEvent);
    fTransfer = TTransferKind::Write;
    ShowInfo(Tr("Starting Configuration Write To Panel"));
    CheckConnection([this] { OnStart_Configuration_Download(); });
    // Declined (or a connect that failed at once): the write ends without its completion.
    if (fSMConnectionStatus == TConnectionStatusType::ctDisconnected)
        OnConfiguration_DownloadReady = nullptr;
}

// Tells whether the project uses correlation groups above 32 beyond those the user keys account
// for. It first finds where the unaccounted groups begin, then looks for such groups with inputs,
// and finally for devices, zones, events and NAC zones that belong to one. The input counts must
// be up to date, so CalcCorrelationInputCount has to run before it.
bool TADXSessionManager::HasCorrelationGroupsOver32()
{
    TADXPanel& panel = *fExpectedPanel;
    // First group number that counts as a violation. User keys raise it: a key in group 34 gives
    // 35, and a key in group 36 gives 37, the highest value possible, so the search can stop
    // there.
    int first = 33;
    for (int k = 0; k < panel.NumUserKey(); ++k) {
        TPropUserKey* key = panel.GetUserKey(k);
        if (!key)
            continue;
        const QString mask = GroupsOf(key->Correlation(TLogicOperation::logOR, CorrelationBits));
        if (GroupSet(mask, 36)) {
            first = 37;
            break;
        }
        for (int g = 33; g <= 35; ++g)
            if (GroupSet(mask, g))
                first = std::max(first, g + 1);
    }
    for (int g = first; g <= panel.NumCorrelation(); ++g)
        if (TPropADXCorrelation* group = panel.GetCorrelation(g - 1); group && group->InputCount() != 0)
            return true;

    // The member test of one point on its output mask.
    const auto fails = [first](TPropRelation* point, bool outputSide) {
        const QString out = GroupsOf(point->Correlation_OUT());
        if (outputSide) {
            // For output points, groups 33 and 35 fail at once, even when a user key has raised
            // first beyond them.
            if (GroupSet(out, 33) || GroupSet(out, 35))
                return true;
        } else if (point->IsCorrelationMember(34, 1) || point->IsCorrelationMember(36, 2)) {
            return true;
        }
        // Group numbers start at 1 and text positions at 0. With first at 33 the search begins at
        // index 32, the position of group 33.
        return out.indexOf(QLatin1Char('1'), first - 1) >= 0;
    };
    bool failed = false;
    ForEachDevice(panel, [&](TPropDevice* device) {
        // A detector is tested as an input even if it also reports itself as an output. Returning
        // the negated result stops the walk at the first failure, so a later device cannot
        // overwrite it.
        failed = fails(device, !device->IsDetector() && device->IsOutput());
        return !failed;
    });
    for (int z = 1; !failed && z <= panel.NumZones(); ++z)
        failed = fails(panel.GetPropZone(z), false);
    for (TPropADXEvent* event : panel.PropEvents())
        if (!failed && event)
            failed = fails(event, false);
    for (int n = 1; !failed && n <= panel.NumNACZones(); ++n)
        failed = fails(panel.GetPropADXNACZone(n), true);
    return failed;
}

// Collects the messages for everything the project uses that the database version does not
// support; an empty list allows the write. The version limits are cumulative: at version 13 all
// the blocks apply, at 15 only those for 16 and 17. The expected panel must exist.
QStringList TADXSessionManager::ValidateConfiguration()
{
    QStringList errors;
    TADXPanel& panel = *fExpectedPanel;
    const int version = PanelVersion(&panel);
    const QString latching = Tr("Your CU panel configuration is using (Latching) %s Types that are not compatible with the "
                                "firmware on your physical panel.Either update your panel firmware or remove the latching "
                                "%s types and try again.");
    // Both placeholders in the text are replaced by the same word, because replace changes all
    // occurrences. The copy keeps the template intact for the next use.
    const auto latchingOf = [&latching](const QString& what) { return QString(latching).replace(QStringLiteral("%s"), what); };

    if (version <= 13) {
        if (HasCorrelationGroupsOver32())
            errors << Tr("Panel firmware does not support more than 32 correlation groups.Use only the first 32 "
                         "correlation groups and try again.");
        bool latched = false;
        ForEachDevice(panel, [&](TPropDevice* device) {
            // Assigned rather than accumulated, which works because the walk stops at the first
            // latched device.
            latched = device->IsLatchedOutput() || device->Device_Type() == TDeviceTypes::dtUnlatchOutputs;
            return !latched;
        });
        if (latched)
            errors << latchingOf(Tr("Device"));
        int nacErrors = 0;
        for (int n = 1; n <= panel.NumNACZones(); ++n)
            if (panel.GetPropADXNACZone(n)->NAC_Type() == TADXNACType::ntContinuous_Non_Silenceable_Latched) {
                // Adds one line per offending zone; the explanation follows once after the loop.
                // Two such zones give three messages.
                errors << Tr("Error: NAC type error");
                ++nacErrors;
            }
        if (nacErrors > 0)
            errors << latchingOf(Tr("NAC"));
    }
    if (version <= 14) {
        TPropADXEvent* reset = panel.GetPropEvent(ResetSystemEvent);
        // The mask "0" means that the event belongs to no group. Without a reset event there is
        // nothing to check.
        if (reset && reset->Correlation(TLogicOperation::logOR, CorrelationBits, true) != QStringLiteral("0"))
            errors << Tr("Panel firmware does not allow RESET System Event to be a member of a Correlation.Remove it "
                         "from its Correlation membership then try again.");
    }
    // These flags limit each message to one appearance, while the walk goes on because a later
    // device may violate a different rule.
    bool combined = false, followCO = false, waterflow = false, rzi = false;
    ForEachDevice(panel, [&](TPropDevice* device) {
        const int type = int(device->Device_Type());
        // Relies on the order of TDeviceTypes: all types declared between the two named ones are
        // included. A type inserted there would be rejected for version 16 and lower too.
        if (version <= 16 && type >= int(TDeviceTypes::dtSmokeSupvLatch_COAlarm)
            && type <= int(TDeviceTypes::dtSmoke_Verified_COMonitorNonLatch) && !combined) {
            combined = true;
            errors << Tr("Your CU panel configuration is using either VELDA or VELD Device Types that are not compatible "
                         "with the firmware on your physical panel.Either update your panel firmware or remove the "
                         "incompatible VELDA or VELD Device types and try again.");
        }
        // From version 18 on none of the device checks applies. Returning true just goes on to the
        // next device.
        if (version > 17)
            return true;
        auto* detector = qobject_cast<TPropDetector*>(device);
        if (detector && device->IsDetector() && detector->Follow_CO() == TNoYes::Yes && !followCO) {
            followCO = true;
            errors << Tr(" Follow CO is not available.");
        }
        if (device->Device_Type() == TDeviceTypes::dtWaterFlow_NoDelay && !waterflow) {
            waterflow = true;
            errors << Tr("Waterflow NoDelay Devicetype is not supported with current Firmware version. Remove Waterflow "
                         "NoDelay Devicetype for successfull WRITE operation");
        }
        if (IsRemoteZoneInterfaceModel(device->Model()) && !rzi) {
            rzi = true;
            errors << Tr("RZI Module is not supported with current Firmware version. Remove RZI Module for successfull "
                         "WRITE operation");
        }
        return true;
    });
    if (version <= 17 && panel.PropPanel()->StandAlone() == TNoYes::Yes)
        errors << Tr(" Standalone Mode operation is not available.");
    return errors;
}

// Runs once connected and idle: validates the project, shows the errors found, and either sends
// the panel block or ends the write. After that first block the steps drive themselves, each
// acknowledgement sending the next block.
void TADXSessionManager::OnStart_Configuration_Download()
{
    WaitForCurrentProcessToFinish([this] {
        if (!fExpectedPanel || !fCurrentLink)
            return;
        ShowInfo(Tr("Connection Complete"));
        if (fStatusWindow)
            fStatusWindow->SetWindowDisplay(Tr("Configuration Errors"), true);
        // Refreshes the input counts that HasCorrelationGroupsOver32 reads; with old counts, a
        // group that has since gained inputs could pass.
        fExpectedPanel->CalcCorrelationInputCount();
        // The window is emptied for the validation messages. The earlier lines are kept here and
        // put back when the check passes, so the communication log continues where it was.
        const QStringList savedLog = fStatusWindow ? fStatusWindow->LineTexts() : QStringList();
        if (fStatusWindow)
            fStatusWindow->AddLogMessages({});
        ShowInfo(Tr("Please wait Validation Processing... "));

        QStringList errors;
        try {
            errors = ValidateConfiguration();
        } catch (const std::exception& e) {
            // A check that cannot be made counts as failed: nothing is written.
            qCWarning(lcComm) << "Configuration check raised:" << e.what();
            errors << QString::fromUtf8(e.what());
        }
        int count = 0;
        for (const QString& message : errors) {
            ShowInfo(Tr("Error :  ") + QString::number(++count));
            ShowInfo(message);
        }
        if (errors.isEmpty()) {
            if (fStatusWindow) {
                fStatusWindow->SetWindowDisplay(Tr("Communication Status"), false);
                fStatusWindow->AddLogMessages(savedLog);
            }
            FDevice_List_Process_Type = TDevice_List_Process_Type::dtDownload;
            InstallStep(&TADXSessionManager::OnPanelBlockAck);
            ShowInfo(Tr("Sending Panel Configuration"));
            // This first block is sent outside any step, so the catch in InstallStep does not
            // cover it. A failure to build it has to be passed to the same handler here.
            try {
                SendConfigBlock(cdPanel, 0, 0);
            } catch (const std::exception& e) {
                FailConfigurationWrite(e);
            }
            return;
        }
        // The write ends here: its completion must not fire at some later disconnect.
        OnConfiguration_DownloadReady = nullptr;
        if (fStatusWindow) {
            fStatusWindow->SetErrorCount(count);
            fStatusWindow->ProcessComplete(Tr("Validation is completed."));
            fStatusWindow->BlockStatusLines(true);
        }
        if (fServices.Host)
            fServices.Host->btnConnectClick();
        EndTransfer(false);
    });
}

// Makes a member function the receiver of the next reply and passes an exception from it to fail.
// Nearly all steps send the next block themselves, so this also catches blocks that cannot be
// built.
void TADXSessionManager::InstallStep(void (TADXSessionManager::*step)(QIODevice&),
                                     void (TADXSessionManager::*fail)(const std::exception&))
{
    if (!fCurrentLink)
        return;
    fCurrentLink->OnDataReady = [this, step, fail](QIODevice& stream) {
        // The step installs the next handler, which destroys this one: keep what it captured.
        TADXSessionManager* const self = this;
        const auto failed = fail;
        try {
            // Text the reply held that the files cannot hold is told with the values ignored.
            const TPanelTextNotes notes(self->fIgnoredValues);
            (self->*step)(stream);
        } catch (const std::exception& e) {
            (self->*failed)(e);
        }
    };
}

void TADXSessionManager::FailConfigurationWrite(const std::exception& e)
{
    // A block that cannot be built (a damaged setting, a copy that cannot be written) ends the
    // write as a session error: what was acknowledged stays written, success is not reported.
    // Failed, not complete: the disconnect that the session error brings fires no completion.
    OnConfiguration_DownloadReady = nullptr;
    StopConfigurationExchange(e, Tr("Write to panel failed!"));
}

void TADXSessionManager::StopConfigurationExchange(const std::exception& e, const QString& shown)
{
    // The step stays installed until the disconnect clears it (no reply can come: nothing was sent).
    qCWarning(lcComm) << "Configuration exchange stopped:" << e.what();
    // Set before the message is posted, so that the flag is already in place when the host handles
    // the session error.
    fSessionError = true;
    ShowInfo(shown + QLatin1Char(' ') + QString::fromUtf8(e.what()));
    if (fServices.Host)
        fServices.Host->PostSessionMessage(TSessionMessage::SessionError);
}

// The panel block is acknowledged, so the internal point ranges are asked for next: the points are
// written at the addresses the panel reports. Category 0 is requested here and the others by
// RequestNextRange. If no categories could be set, its reply is ignored and the write goes on to
// loop 1.
void TADXSessionManager::OnPanelBlockAck(QIODevice&)
{
    SetInternalPointCategories();
    FCategoryID = 0;
    ShowInfo(Tr("Panel Configuration Acknowledged"));
    ShowInfo(FormatTr("Sending Internal PointRange for Category %d", {FCategoryID}));
    InstallStep(&TADXSessionManager::OnWriteRangeReply);
    fCurrentLink->InternalPointRange(quint8(FCategoryID));
}

void TADXSessionManager::OnWriteRangeReply(QIODevice& stream)
{
    StoreInternalPointRange(stream);
    if (RequestNextRange())
        return;
    // FCategoryID at the size of the list means that no category is present. There are no internal
    // points to write, and the write turns to the device loops.
    if (FCategoryID >= int(FInternalPointRange.size())) {
        RequestValidList();
        return;
    }
    SendLoop0Device();
}

void TADXSessionManager::SendLoop0Device()
{
    ShowInfo(FormatTr("Downloading Loop %d, Device %d", {0, FAddress}));
    InstallStep(&TADXSessionManager::OnLoop0DeviceAck);
    SendConfigBlock(cdDevice, 0, FAddress);
}

void TADXSessionManager::OnLoop0DeviceAck(QIODevice&)
{
    ShowInfo(FormatTr("Device Configuration Loop %d, Address %d acknowledged", {0, FAddress}));
    // Kept because NextInternalPoint may change the category; the comparison only selects the
    // wording of the progress line.
    const int category = FCategoryID;
    if (NextInternalPoint()) {
        ShowInfo(category == FCategoryID ? FormatTr("Send Device Configuration for Loop %d, Address %d", {0, FAddress})
                                         : FormatTr("Sending Device Configuration for Loop %d, Address %d", {0, FAddress}));
        InstallStep(&TADXSessionManager::OnLoop0DeviceAck);
        SendConfigBlock(cdDevice, 0, FAddress);
        return;
    }
    FLoopIndex = 1;
    RequestValidList();
}

void TADXSessionManager::RequestValidList()
{
    // RequestNextRange leaves FLoopIndex at 0 when there were no internal points to send, and 0 is
    // not a device loop. Later loops pass through unchanged.
    FLoopIndex = std::max(FLoopIndex, 1);
    ShowInfo(FormatTr("Getting Valid Device List for Loop %d", {FLoopIndex}));
    InstallStep(&TADXSessionManager::OnWriteValidListReply);
    fCurrentLink->Get_Valid_Device_List(quint8(FLoopIndex));
}

// The list has to be read before the loop's devices are sent, because after the last of them
// SendNextDeletion compares it with the project.
void TADXSessionManager::OnWriteValidListReply(QIODevice& stream)
{
    ReadValidDeviceList(stream);
    FDeviceIndex = 0;
    SendLoopDeviceOrDeletions();
}

// Returns the project's device at FDeviceIndex of the current loop, or null once the index has
// passed the last one, which sends the caller on to the deletions.
TPropDevice* TADXSessionManager::DeviceToWrite()
{
    if (!TADXDeviceStorage::Of(fExpectedPanel))
        return nullptr;
    const TADXPanel::TDeviceList& list = fExpectedPanel->DeviceList(FLoopIndex);
    if (FDeviceIndex < 0 || FDeviceIndex >= list.size())
        return nullptr;
    // The device after the one just sent is found by that one's key, not by counting from the
    // first device of the loop, as long as the loop's list still has the size it had then.
    TDeviceCursor& cursor = fWriteCursor;
    // The cursor holds only for the next position of the same loop in a list of unchanged size.
    // After index 4 was sent, index 5 is found as the first key above the stored one; in any other
    // case the list is counted from its beginning.
    const bool follows = FDeviceIndex > 0 && cursor.Loop == FLoopIndex && cursor.Index == FDeviceIndex - 1
        && cursor.Size == list.size();
    const auto at = follows ? list.upperBound(cursor.Key) : std::next(list.cbegin(), FDeviceIndex);
    if (at == list.cend())
        return nullptr;
    cursor = TDeviceCursor{FLoopIndex, FDeviceIndex, list.size(), at.key()};
    return qobject_cast<TPropDevice*>(at.value());
}

// Sends one device of the loop, or starts the deletions when none is left. OnDeviceAck raises the
// index and comes back here, so the loop is written one acknowledgement at a time.
void TADXSessionManager::SendLoopDeviceOrDeletions()
{
    TPropDevice* device = DeviceToWrite();
    if (!device) {
        FRemoveDeviceID = 0;
        SendNextDeletion();
        return;
    }
    const int address = device->Device_Address();
    ShowInfo(FDeviceIndex == 0
                 ? FormatTr("Retrieving Device Configuration Loop %d Device Index %d", {FLoopIndex, address})
                 : FormatTr("Sending Device Configuration Loop %d Device Index %d ", {FLoopIndex, address}));
    InstallStep(&TADXSessionManager::OnDeviceAck);
    // The wire counts devices from zero: address 1 goes out as number 0. The device is passed
    // along so that BuildConfigBlock does not have to search for it again.
    SendConfigBlock(cdDevice, FLoopIndex, address - 1, device);
}

void TADXSessionManager::OnDeviceAck(QIODevice&)
{
    ShowInfo(FormatTr("Device Configuration Loop %d Device Index %d Acknowledged", {FLoopIndex, FDeviceIndex}));
    ++FDeviceIndex;
    SendLoopDeviceOrDeletions();
}

// Looks through the panel's configured devices from FRemoveDeviceID on and deletes the next one
// that the project's loop lacks. It sends at most one deletion and resumes from OnDeletionAck;
// when the list is exhausted, the write moves to the next loop.
void TADXSessionManager::SendNextDeletion()
{
    TADXDeviceStorage* store = TADXDeviceStorage::Of(fExpectedPanel);
    for (; FRemoveDeviceID < FConfiguredDeviceList.size(); ++FRemoveDeviceID) {
        // List entries are zero-based, addresses start at 1. Entry 4 is looked up as address 5
        // and, if missing from the project, deleted as number 4 again by BuildConfigBlock.
        const int address = FConfiguredDeviceList[FRemoveDeviceID].toInt() + 1;
        if (store && store->FindDevice(FLoopIndex, address))
            continue;
        // Makes BuildConfigBlock produce a deletion record instead of a device record. It stays
        // set for the remaining deletions of the loop.
        FRemovingDevice = true;
        InstallStep(&TADXSessionManager::OnDeletionAck);
        ShowInfo(FormatTr("Deleting Device Configuration Loop %d Device Index %d", {FLoopIndex, address}));
        SendConfigBlock(cdDevice, FLoopIndex, address);
        return;
    }
    NextWriteLoop();
}

void TADXSessionManager::OnDeletionAck(QIODevice&)
{
    // Raised only after the acknowledgement, so the entry just deleted is not examined again.
    ++FRemoveDeviceID;
    SendNextDeletion();
}

void TADXSessionManager::NextWriteLoop()
{
    FDeviceIndex = 0;
    // Has to be reset before the next loop, whose devices would otherwise be built as deletions.
    FRemovingDevice = false;
    ++FLoopIndex;
    if (FLoopIndex <= fExpectedPanel->GetNumOfLoop()) {
        RequestValidList();
        return;
    }
    ShowInfo(Tr("No more loops"));
    InstallStep(&TADXSessionManager::OnOPAck);
    SendConfigBlock(cdOutputNotifier, 0, 0);
}

void TADXSessionManager::OnOPAck(QIODevice&)
{
    ShowInfo(Tr("OP Notification Acknowledged"));
    FOHReceiverCurrentIndex = 1;
    // Above version 14 there are eight IP accounts, sent one by one; up to version 14 there is a
    // single block. Both cases start with number 1.
    if (PanelVersion(fActualPanel) > 14)
        ShowInfo(FormatTr("Sending OH Notification for IP Account %d.", {FOHReceiverCurrentIndex}));
    else
        ShowInfo(Tr("Sending OH Notification."));
    InstallStep(&TADXSessionManager::OnOHAck);
    SendConfigBlock(cdIPReceiver, FOHReceiverCurrentIndex, 0);
}

void TADXSessionManager::OnOHAck(QIODevice&)
{
    // With version 15 the acknowledgements of accounts 1 to 7 each send the next account, and that
    // of account 8 goes on to the dialer. With version 14 the first acknowledgement already does.
    if (PanelVersion(fActualPanel) > 14 && FOHReceiverCurrentIndex < 8) {
        ShowInfo(FormatTr("OH Receiver Acknowledged for IP Account %d.", {FOHReceiverCurrentIndex}));
        ++FOHReceiverCurrentIndex;
        ShowInfo(FormatTr("Sending OH Notification for IP Account %d.", {FOHReceiverCurrentIndex}));
        InstallStep(&TADXSessionManager::OnOHAck);
        SendConfigBlock(cdIPReceiver, FOHReceiverCurrentIndex, 0);
        return;
    }
    ShowInfo(Tr("OH Receiver Acknowledged"));
    ShowInfo(Tr("Sending DACT Configuration"));
    InstallStep(&TADXSessionManager::OnDACTAck);
    SendConfigBlock(cdDialer, 0, 0);
}

void TADXSessionManager::OnDACTAck(QIODevice&)
{
    ShowInfo(Tr("DACT Configuration Acknowledged"));
    // Up to version 13 the dialer block is the last one, and no user keys are sent.
    if (PanelVersion(fActualPanel) <= 13) {
        EndConfigurationWrite();
        return;
    }
    // BuildConfigBlock takes the key from this member, not from its arguments, so it must be set
    // before each send. It counts from 0, while the messages show it from 1.
    FUserKeyIndex = 0;
    ShowInfo(FormatTr("Sending User Key %d Configuration", {FUserKeyIndex + 1}));
    InstallStep(&TADXSessionManager::OnUserKeyAck);
    SendConfigBlock(cdUserKey, 0, 0);
}

void TADXSessionManager::OnUserKeyAck(QIODevice&)
{
    ShowInfo(FormatTr("User Key %d Configuration Acknowledged", {FUserKeyIndex + 1}));
    // With three keys the acknowledgements of keys 0 and 1 send the next one; the third raises the
    // index to 3 and ends the write.
    ++FUserKeyIndex;
    if (FUserKeyIndex < fExpectedPanel->NumUserKey()) {
        ShowInfo(FormatTr("Sending User Key %d Configuration", {FUserKeyIndex + 1}));
        InstallStep(&TADXSessionManager::OnUserKeyAck);
        SendConfigBlock(cdUserKey, 0, 0);
        return;
    }
    EndConfigurationWrite();
}

// Reached only after the last acknowledgement. The handler is cleared first, then a connection
// that was opened for this write is closed again. The final step waits for that disconnect, or
// runs at once if the session was already connected.
void TADXSessionManager::EndConfigurationWrite()
{
    ClearReplyHandler();
    if (StatusBeforeRequest == TConnectionStatusType::ctDisconnected && fServices.Host)
        fServices.Host->DisconnectFromPanel([this] { OnCDDisconnectFromPanelReady(); });
    else
        OnCDDisconnectFromPanelReady();
}

} // namespace zel
