#pragma once
// TValidateProject: checks how an addressable panel's inputs reach its signaling outputs and,
// when the devices found by the last mapping read are at hand, compares configured and
// installed devices. Every finding is one Record of the panel's validation document
// ("<panel>.VAL"), which the validation report prints.
//
// Which checks run follows the panel's Event_Notification mode:
//   enZone        devices in valid alarm zones, zones of all devices, outputs reached by zones
//   enZoneDevice  devices reaching an output or a valid zone, zones of all devices, outputs
//                 reached by devices or zones
//   enDevice      devices reaching an output, outputs reached by devices
// A device reaches an output (and an output is reached by a device) only when the device's
// input groups and the output's groups share a group; likewise a zone's input groups and an
// output's groups for the zone checks.
//
// One object gets at most one record per run (the first check that hits it); the comparison
// with the installed devices records a missing configured device whatever came before.
// A validator serves one run: set ADXPanel (which empties the document), optionally
// ADXActualPanel, then Validate. A document that cannot be read or saved raises EXmlError.

#include "reports/addressable/GroupMask.h"
#include "schemas/ProjectValidationDocument.h"

#include <QSet>
#include <QString>
#include <functional>
#include <vector>

namespace zel {

class TADXPanel;
class TPropADXZone;
class TPropDevice;
class TPropRelation;

// The rule numbers written as ErrorType.
enum class TValidationRule {
    DeviceReachesNoOutput = 0,
    DeviceWithoutZone = 1,
    DeviceReachesNoOutputOrZone = 2,
    ZoneReachesNoOutput = 3,
    OutputNotReachedByDevice = 4,
    OutputNotReachedByZone = 5,
    OutputNotReachedByDeviceOrZone = 6,
    ConfiguredNotInstalled = 7,
    InstalledNotConfigured = 8,
    // A conventional panel's stored value the panel cannot take.
    StoredValueNotTaken = 9,
};

class TValidateProject {
public:
    TValidateProject() = default;
    ~TValidateProject();
    TValidateProject(const TValidateProject&) = delete;
    TValidateProject& operator=(const TValidateProject&) = delete;

    // Binds the panel's validation document (written from the template when missing or
    // damaged: it only holds the last run's findings) and empties it on disk.
    void SetADXPanel(TADXPanel* panel);
    TADXPanel* ADXPanel() const { return fADXPanel; }
    // The panel holding the devices found on the loops; null for none.
    void SetADXActualPanel(TADXPanel* panel) { fADXActualPanel = panel; }
    TADXPanel* ADXActualPanel() const { return fADXActualPanel; }

    // Runs every check of the panel's mode and saves the document.
    void Validate();
    int ErrorCount() const;
    QString FileName() const { return fFilename; }

    // Whether the device type counts as an alarm input / a signaling output.
    static bool IsAlarmType(int deviceType);
    static bool IsSignalingOutputType(int deviceType);
    // A detector on a relay or sounder base that follows its head or riser: every check
    // passes over it.
    static bool IsDetectorFollowingBase(TPropDevice* device);
    // The number of the lowest zone in the mask (1 for bit 0); 0 for none.
    static int ZoneNumberFromMask(qint64 zoneMask);
    // "Device at address 5 on loop 1 " and the like: the subject a record's text begins with.
    static QString DeviceSubject(int address, int loop);

private:
    // A loop device or NAC circuit with its masks read once.
    struct TPoint {
        TPropRelation* object = nullptr;
        QString subject;
        TGroupMask in1;
        TGroupMask out;
        int zone = 0;   // first zone number (devices)
        bool excluded = false;
    };
    struct TZoneInfo {
        TPropADXZone* object = nullptr;
        TGroupMask in1;
        bool alarmType = false;   // szAlarm or szWaterFlow
        bool valid = false;
    };

    void BuildLists();
    void AddError(TValidationRule rule, const void* object, const QString& subject);
    void AddRecord(TValidationRule rule, const QString& subject);
    const TZoneInfo* ZoneOf(int zoneNumber) const;
    QString ZoneSubject(int zoneNumber) const;

    bool DeviceActivatesOutput(const TPoint& device) const;
    bool DeviceZoneIsValidAlarmZone(const TPoint& device) const;
    bool OutputActivatedByDevice(const TPoint& output) const;
    bool OutputActivatedByZone(const TPoint& output) const;

    void CheckDevicesReachOutputs();
    void CheckDeviceZones();
    void CheckDevicesReachOutputsOrZones();
    void CheckZonesOfAllDevices();
    void CheckOutputsActivatedByDevices();
    void CheckOutputsActivatedByZones();
    void CheckOutputsActivatedByDevicesOrZones();
    void CheckConfiguredInstalled();
    void CheckInstalledConfigured();
    // Every device of the panel's loops, in loop and list order.
    static void ForEachDevice(TADXPanel* panel, const std::function<void(int loop, TPropDevice* device)>& visit);
    // The device of the other panel matching this one on its loop, by the channel's rule.
    static TPropDevice* FindCounterpart(TADXPanel* panel, int loop, TPropDevice* device);

    IXMLProjectValidationType fXMLProjectValidationType;
    TADXPanel* fADXPanel = nullptr;
    TADXPanel* fADXActualPanel = nullptr;
    QString fFilename;
    QSet<const void*> fErrorsList;
    std::vector<TPoint> fAlarmTypeDevicesList;
    std::vector<TPoint> fSignalingOutputDevicesList;
    std::vector<TPoint> fAllDevices;   // every loop device, loop and index order
    std::vector<TZoneInfo> fZones;     // zone n at n - 1
};

} // namespace zel
