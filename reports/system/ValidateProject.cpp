/*
 * Checks whether the devices, zones and output circuits of a panel are linked so that an alarm
 * reaches an output, and records what it finds in an XML document. A panel has to be bound first,
 * which opens and empties that document. Validation then copies the panel's data into lists, runs
 * the checks that suit its event notification mode, compares it with the installed panel if there
 * is one, and saves. The checks share the lists and a set of objects already reported, so their
 * order decides which finding an object gets.
 */
#include "reports/system/ValidateProject.h"

#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/BitArrayHelper.h"
#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropADXZone.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDetector.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"
#include "reports/ReportsLog.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/XmlError.h"

#include <QFileInfo>

namespace zel {

namespace {

using DT = TDeviceTypes;

// Each message continues a sentence whose subject ends in a blank, as in "NAC 2 is not activated
// by any alarm device." The texts are English and are translated when the record is written.
const char* RuleMessage(TValidationRule rule)
{
    switch (rule) {
    case TValidationRule::DeviceReachesNoOutput: return "does not activate any signaling output. (See correlations)";
    case TValidationRule::DeviceWithoutZone: return "is not assigned to an alarm zone. (See zones)";
    case TValidationRule::DeviceReachesNoOutputOrZone:
        return "does not activate a signaling output or is not assigned to an alarm zone.";
    case TValidationRule::ZoneReachesNoOutput:
        return "has devices, but does not activate any signaling output. (See correlations)";
    case TValidationRule::OutputNotReachedByDevice: return "is not activated by any alarm device. (See correlations)";
    case TValidationRule::OutputNotReachedByZone: return "is not activated by any alarm zone. (See correlations)";
    case TValidationRule::OutputNotReachedByDeviceOrZone:
        return "is not activated by any alarm device or alarm zone. (See correlations)";
    case TValidationRule::ConfiguredNotInstalled: return "is configured but not installed.";
    case TValidationRule::InstalledNotConfigured: return "is installed but not configured.";
    case TValidationRule::StoredValueNotTaken: break; // a conventional panel's finding says it all
    }
    return "";
}

// Writes the mask back without its leading zeros when it has any (same value).
template <class Getter, class Setter> void NormaliseMask(Getter get, Setter set)
{
    // A mask "00A0" would be written back as "A0". The setter is called just when the text
    // differs, so a mask already in short form causes no write to the panel.
    const QString text = get();
    const QString stripped = StripLeadingZeros(text);
    if (stripped != text)
        set(stripped);
}

} // namespace

TValidateProject::~TValidateProject() = default;

// The type comes as an integer so that it can be compared with ranges of the enumeration as well
// as with single values.
bool TValidateProject::IsAlarmType(int t)
{
    static const DT single[] = {
        DT::dtSmoke, DT::dtSmoke_Heat, DT::dtSmoke_Verified, DT::dtHeat, DT::dtHeat_ROR, DT::dtDuct_Alarm,
        DT::dtPull_Station, DT::dtWater_Flow, DT::dtWater_Flow_Retard, DT::dtAlarm, DT::dt2Wire_Alarm,
        DT::dt2Wire_Alarm_Verify, DT::dt2Wire_Alarm_Class_A, DT::dt2Wire_Alarm_Verify_Class_A, DT::dtAlarm_Class_A,
        DT::dtPull_Station_Class_A, DT::dtHeat_Class_A, DT::dtSmoke_Class_A, DT::dtWater_Flow_Class_A,
        DT::dtHeat_Smoke_Alarm, DT::dtHeat_Supv_Smoke_Latching, DT::dtHeat_Supv_Smoke_Non_Latching,
    };
    for (const DT d : single) {
        if (t == int(d))
            return true;
    }
    // These ranges rely on the order of the enumeration: a type inserted between the bounds counts
    // as an alarm type without any change here.
    return (t >= int(DT::dtSmokeHeat_CO_Alarm) && t <= int(DT::dtHeat_ROR_CO_Monitor_Non_Latching)) ||
           (t >= int(DT::dtSmoke_Verified_COAlarm) && t <= int(DT::dtSmoke_Verified_COMonitorNonLatch));
}

bool TValidateProject::IsSignalingOutputType(int t)
{
    // The range includes both ends, and the two latched types lie outside it. It depends on the
    // order of the enumeration too.
    return (t >= int(DT::dtContinuous_Non_Silenceable_Class_A) && t <= int(DT::dtCity_Tie)) ||
           t == int(DT::dtContinuous_Non_Silenceable_Latched) ||
           t == int(DT::dtContinuous_Non_Silenceable_Latched_Class_A);
}

bool TValidateProject::IsDetectorFollowingBase(TPropDevice* device)
{
    // The cast gives null for a device of another class, and such a device does not count as
    // following its base.
    auto* detector = qobject_cast<TPropDetector*>(device);
    if (!detector)
        return false;
    const TSarnaBaseType base = detector->Base();
    // Both conditions are needed: a relay or sounder base, and an option that makes it follow the
    // head or riser. Detectors that meet both are left out of the lists and of the comparison with
    // the installed panel.
    if (base != TSarnaBaseType::Relay && base != TSarnaBaseType::Sounder)
        return false;
    const TSarnaBaseFollowOption follow = detector->Follow_Option();
    return follow == TSarnaBaseFollowOption::foFollow_Head || follow == TSarnaBaseFollowOption::foFollow_Riser;
}

int TValidateProject::ZoneNumberFromMask(qint64 zoneMask)
{
    // The lowest set bit wins: a mask of 12 (bits 2 and 3) gives zone 3. Zero gives 0, which
    // stands for no zone. The unsigned casts keep the test well defined for bit 63.
    for (int bit = 0; bit < 64; ++bit) {
        if (quint64(zoneMask) & (quint64(1) << bit))
            return bit + 1;
    }
    return 0;
}

QString TValidateProject::DeviceSubject(int address, int loop)
{
    return Tr("Device at address") + u' ' + QString::number(address) + u' ' + Tr("on loop") + u' ' +
           QString::number(loop) + u' ';
}

QString TValidateProject::ZoneSubject(int zoneNumber) const
{
    return Tr("Alarm Zone") + u' ' + QString::number(zoneNumber) + u' ';
}

void TValidateProject::SetADXPanel(TADXPanel* panel)
{
    fADXPanel = panel;
    if (!panel)
        return;
    fFilename = TADXFiles::Instance().GetADXProjectValidationFileName(panel->GetPanelName());
    // Used both for a missing file and for a damaged one. A failed write raises an exception, so
    // no validation starts without a file to hold its findings.
    const auto writeTemplate = [this] {
        QString reason;
        if (!WriteFileAtomically(fFilename, {GetProjectValidationTemplate().toLatin1()}, &reason))
            throw EXmlFileError(QStringLiteral("Cannot save \"%1\": %2").arg(fFilename, reason));
    };
    if (!QFileInfo::exists(fFilename))
        writeTemplate();
    // The document is loaded once and kept. When another panel is bound, the same document is
    // emptied and saved under that panel's file name.
    if (fXMLProjectValidationType.IsNull()) {
        try {
            fXMLProjectValidationType = LoadProjectValidation(fFilename);
        } catch (const EXmlError& e) {
            // The file only ever holds the findings of the last run, which this run replaces.
            qCWarning(lcReports) << "Damaged validation file written anew:" << fFilename << e.Message();
            writeTemplate();
            // A second failure is not caught here and reaches the caller.
            fXMLProjectValidationType = LoadProjectValidation(fFilename);
        }
    }
    // Saving the emptied document at once keeps old findings from being taken for new ones if the
    // run does not finish. Validate clears neither the records nor the reported objects, so bind
    // the panel again before each run.
    fXMLProjectValidationType.Clear();
    fXMLProjectValidationType.OwnerDocument().Save(fFilename);
    fErrorsList.clear();
}

int TValidateProject::ErrorCount() const
{
    return fXMLProjectValidationType.IsNull() ? 0 : fXMLProjectValidationType.Count();
}

void TValidateProject::AddRecord(TValidationRule rule, const QString& subject)
{
    validationdoc::IXMLRecordType record = fXMLProjectValidationType.Add();
    // The rule is stored by its number, so reordering the enumeration changes the meaning of
    // stored records.
    record.Set_ErrorType(int(rule));
    record.Set_Description(subject + Tr(RuleMessage(rule)));
}

void TValidateProject::AddError(TValidationRule rule, const void* object, const QString& subject)
{
    // An object gets one finding, whatever the rule: a zone shared by ten devices is reported
    // once, and an output already reported is passed over by later checks.
    if (fErrorsList.contains(object))
        return;
    fErrorsList.insert(object);
    AddRecord(rule, subject);
}

// ---------------------------------------------------------------- lists

void TValidateProject::BuildLists()
{
    // The lists hold copies of masks and pointers to the panel's objects. Changes to the panel
    // after this point are not seen until they are built again.
    fAlarmTypeDevicesList.clear();
    fSignalingOutputDevicesList.clear();
    fAllDevices.clear();
    fZones.clear();

    ForEachDevice(fADXPanel, [this](int loop, TPropDevice* device) {
        // Masks are normalised before the test below, so detectors that follow their base get
        // their masks written back as well.
        NormaliseMask([device] { return device->Correlation_IN1(); },
                      [device](const QString& v) { device->SetCorrelation_IN1(v); });
        NormaliseMask([device] { return device->Correlation_OUT(); },
                      [device](const QString& v) { device->SetCorrelation_OUT(v); });
        if (IsDetectorFollowingBase(device))
            return;
        TPoint point;
        point.object = device;
        point.subject = DeviceSubject(device->Device_Address(), loop);
        point.in1 = TGroupMask(device->Correlation_IN1());
        point.out = TGroupMask(device->Correlation_OUT());
        point.zone = ZoneNumberFromMask(device->Zone());
        const int type = int(device->Device_Type());
        // A device can enter up to three lists. The full list is needed later to find zones in use
        // by devices that are not alarm types.
        fAllDevices.push_back(point);
        if (IsAlarmType(type))
            fAlarmTypeDevicesList.push_back(point);
        if (IsSignalingOutputType(type))
            fSignalingOutputDevicesList.push_back(point);
    });

    const int nacCount = fADXPanel->NumNACZones();
    for (int n = 1; n <= nacCount; ++n) {
        auto* nac = fADXPanel->PropNACZoneAs<TPropADXNACZone>(n);
        if (!nac)
            continue;
        // This comes before the class A test, so a circuit that is then skipped as a partner still
        // has its mask normalised.
        NormaliseMask([nac] { return nac->Correlation_OUT(); }, [nac](const QString& v) { nac->SetCorrelation_OUT(v); });
        // A class A circuit uses its partner circuit (1 takes 3, 2 takes 4).
        if (n == 3 || n == 4) {
            auto* partner = fADXPanel->PropNACZoneAs<TPropADXNACZone>(n - 2);
            if (partner && partner->NAC_Class() == TClassType::A)
                continue;
        }
        // A circuit is an output and nothing more, so its input mask and zone keep their defaults.
        TPoint point;
        point.object = nac;
        point.subject = Tr("NAC") + u' ' + QString::number(n) + u' ';
        point.out = TGroupMask(nac->Correlation_OUT());
        fSignalingOutputDevicesList.push_back(point);
    }

    // Zones come last because their validity depends on the finished list of outputs, devices and
    // circuits alike.
    const int zones = fADXPanel->GetNumZones();
    fZones.reserve(std::size_t(zones));
    for (int n = 1; n <= zones; ++n) {
        TZoneInfo info;
        info.object = fADXPanel->GetPropZone(n);
        info.in1 = TGroupMask(info.object->Correlation_IN1());
        const TADXZoneType type = info.object->Zone_Type();
        // Water flow zones count as alarm zones alongside the plain alarm type.
        info.alarmType = type == TADXZoneType::szAlarm || type == TADXZoneType::szWaterFlow;
        bool reaches = false;
        for (const TPoint& output : fSignalingOutputDevicesList) {
            if (output.out.Intersects(info.in1)) {
                reaches = true;
                break;
            }
        }
        // A zone is valid when it is of an alarm type and shares a group with some output: a zone
        // feeding groups 1 and 5 is valid if a circuit listens to group 5.
        info.valid = reaches && info.alarmType;
        fZones.push_back(info);
    }
}

const TValidateProject::TZoneInfo* TValidateProject::ZoneOf(int zoneNumber) const
{
    // Zone numbers start at 1 and the list at 0. A device without a zone carries 0 and gets null
    // here, as does a number above the panel's zone count.
    if (zoneNumber < 1 || zoneNumber > int(fZones.size()))
        return nullptr;
    return &fZones[std::size_t(zoneNumber - 1)];
}

// ---------------------------------------------------------------- predicates

bool TValidateProject::DeviceActivatesOutput(const TPoint& device) const
{
    for (const TPoint& output : fSignalingOutputDevicesList) {
        if (output.out.Intersects(device.in1))
            return true;
    }
    return false;
}

bool TValidateProject::DeviceZoneIsValidAlarmZone(const TPoint& device) const
{
    const TZoneInfo* zone = ZoneOf(device.zone);
    // A zone that exists but reaches no output counts the same as no zone at all.
    return zone && zone->valid;
}

bool TValidateProject::OutputActivatedByDevice(const TPoint& output) const
{
    // Devices of other types are not looked at, so an output fed by a supervisory device alone
    // counts as not activated.
    for (const TPoint& device : fAlarmTypeDevicesList) {
        if (device.in1.Intersects(output.out))
            return true;
    }
    return false;
}

bool TValidateProject::OutputActivatedByZone(const TPoint& output) const
{
    for (const TZoneInfo& zone : fZones) {
        // Sharing a group is not enough: a zone of another type is not valid and cannot count as
        // activating the output.
        if (zone.valid && zone.in1.Intersects(output.out))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- checks

void TValidateProject::CheckDevicesReachOutputs()
{
    for (const TPoint& device : fAlarmTypeDevicesList) {
        if (!DeviceActivatesOutput(device))
            AddError(TValidationRule::DeviceReachesNoOutput, device.object, device.subject);
    }
}

void TValidateProject::CheckDeviceZones()
{
    for (const TPoint& device : fAlarmTypeDevicesList) {
        const TZoneInfo* zone = ZoneOf(device.zone);
        // A zone number beyond the panel's zones leaves the device without an alarm zone.
        if (!zone)
            AddError(TValidationRule::DeviceWithoutZone, device.object, device.subject);
        else if (!zone->valid)
            AddError(TValidationRule::ZoneReachesNoOutput, zone->object, ZoneSubject(device.zone));
    }
}

void TValidateProject::CheckDevicesReachOutputsOrZones()
{
    for (const TPoint& device : fAlarmTypeDevicesList) {
        // Either path is enough, directly to an output or through a valid zone; the device is
        // reported when both fail.
        if (!DeviceActivatesOutput(device) && !DeviceZoneIsValidAlarmZone(device))
            AddError(TValidationRule::DeviceReachesNoOutputOrZone, device.object, device.subject);
    }
}

void TValidateProject::CheckZonesOfAllDevices()
{
    // This covers devices of every type, unlike the checks above. Zones of other types are passed
    // over, and a zone already reported is not recorded again.
    for (const TPoint& device : fAllDevices) {
        const TZoneInfo* zone = ZoneOf(device.zone);
        if (zone && zone->alarmType && !zone->valid)
            AddError(TValidationRule::ZoneReachesNoOutput, zone->object, ZoneSubject(device.zone));
    }
}

void TValidateProject::CheckOutputsActivatedByDevices()
{
    for (const TPoint& output : fSignalingOutputDevicesList) {
        if (!OutputActivatedByDevice(output))
            AddError(TValidationRule::OutputNotReachedByDevice, output.object, output.subject);
    }
}

void TValidateProject::CheckOutputsActivatedByZones()
{
    for (const TPoint& output : fSignalingOutputDevicesList) {
        if (!OutputActivatedByZone(output))
            AddError(TValidationRule::OutputNotReachedByZone, output.object, output.subject);
    }
}

void TValidateProject::CheckOutputsActivatedByDevicesOrZones()
{
    for (const TPoint& output : fSignalingOutputDevicesList) {
        // An output is reported when neither a device nor a valid zone reaches it, so one finding
        // covers both paths.
        if (!OutputActivatedByDevice(output) && !OutputActivatedByZone(output))
            AddError(TValidationRule::OutputNotReachedByDeviceOrZone, output.object, output.subject);
    }
}

TPropDevice* TValidateProject::FindCounterpart(TADXPanel* panel, int loop, TPropDevice* device)
{
    TADXDeviceStorage* store = TADXDeviceStorage::Of(panel);
    if (!store)
        return nullptr;
    // The channel decides what identifies a device: its address on two of them, its serial number
    // on two others. The search stays on the same loop, so a device moved to another loop is not
    // matched.
    switch (CurrentChannel()) {
    case TChannel::ADX_Qor:
    case TChannel::ADX_Sarn: return store->GetDeviceByAddr(loop, device->Device_Address());
    case TChannel::ADX_KVR:
    case TChannel::ADX_Wyd: return store->GetDeviceBySerialNum(loop, device->Serial_Number());
    default: return nullptr;
    }
}

void TValidateProject::ForEachDevice(TADXPanel* panel, const std::function<void(int, TPropDevice*)>& visit)
{
    // Without a store the loop does not start and nothing is visited. Loops are numbered from 1,
    // devices within a loop from 0.
    TADXDeviceStorage* store = TADXDeviceStorage::Of(panel);
    const int loops = panel->GetNumOfLoop();
    for (int loop = 1; store && loop <= loops; ++loop) {
        const int count = store->GetNumDevices(loop);
        for (int i = 0; i < count; ++i) {
            TPropDevice* device = store->GetDevice(loop, i);
            if (device)
                visit(loop, device);
        }
    }
}

void TValidateProject::CheckConfiguredInstalled()
{
    // The configured panel is walked and each device looked up in the installed one; the next
    // check goes the other way.
    ForEachDevice(fADXPanel, [this](int loop, TPropDevice* device) {
        // Recorded whatever came before: the finding is about the missing device itself.
        if (!IsDetectorFollowingBase(device) && !FindCounterpart(fADXActualPanel, loop, device))
            AddRecord(TValidationRule::ConfiguredNotInstalled, DeviceSubject(device->Device_Address(), loop));
    });
}

void TValidateProject::CheckInstalledConfigured()
{
    ForEachDevice(fADXActualPanel, [this](int loop, TPropDevice* device) {
        // The key is the installed panel's own device object, so findings about the configured
        // panel's devices do not suppress this one.
        if (!IsDetectorFollowingBase(device) && !FindCounterpart(fADXPanel, loop, device))
            AddError(TValidationRule::InstalledNotConfigured, device, DeviceSubject(device->Device_Address(), loop));
    });
}

void TValidateProject::Validate()
{
    // This is logged and not raised, and the document stays as it was.
    if (!fADXPanel || fXMLProjectValidationType.IsNull()) {
        qCWarning(lcReports) << "Validation without a panel or document";
        return;
    }
    // Must run before the checks, which read the lists it fills. It may also write shortened masks
    // back to the panel.
    BuildLists();
    switch (fADXPanel->PropPanel()->Event_Notification()) {
    case TEventNotification::enZone:
        // In zone mode an alarm has to pass through a zone, so direct links from devices to
        // outputs are not considered.
        CheckDeviceZones();
        CheckZonesOfAllDevices();
        CheckOutputsActivatedByZones();
        break;
    case TEventNotification::enZoneDevice:
        // In the mixed mode a device or output is in order if either path works, yet alarm zones
        // in use must still reach an output themselves.
        CheckDevicesReachOutputsOrZones();
        CheckZonesOfAllDevices();
        CheckOutputsActivatedByDevicesOrZones();
        break;
    case TEventNotification::enDevice:
        // In device mode zones play no part and direct links alone count.
        CheckDevicesReachOutputs();
        CheckOutputsActivatedByDevices();
        break;
    }
    // The comparison needs a second panel and is skipped without one.
    if (fADXActualPanel) {
        CheckConfiguredInstalled();
        CheckInstalledConfigured();
    }
    // The findings have been gathered in memory and are written to the file once, after the last
    // check.
    fXMLProjectValidationType.OwnerDocument().Save(fFilename);
}

} // namespace zel
