#pragma once
// TLoopMapModel: what the loop map window shows and does, without widgets. It holds the
// configured panel ("expected" devices) and the mapping panel ("actual" devices, found by the
// last mapping read), builds the map of one loop (a wiring tree when the loop is mapped, else a
// plain grid), colours each device cell by how the found device compares with its expected
// device, counts both sides, keeps the lists of releasing and remote zone interface groups,
// accepts every found device into the configuration in one step, keeps the second addresses of
// linked modules in step, and applies the catalog's rules when an expected device shown beside
// its found device changes.

#include "devices/DeviceComparison.h"
#include "devices/LoopMap.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

class TADXPanel;
class TPropBase;
class TPropDevice;
class TPropDetector;

// The confirmations asked before a device type or a detector's base type changes; installed by
// the loop device window's handlers (none: every change goes ahead).
struct TDeviceChangeChecks {
    std::function<void(TPropDevice* sender, TDeviceTypes newValue, bool& abortChange)> BeforeDeviceTypeChange;
    std::function<void(TPropDetector* sender, TSarnaBaseType newValue, bool& abortChange)> BeforeBaseTypeChange;
};

class TLoopMapModel {
public:
    TLoopMapModel();
    ~TLoopMapModel();
    TLoopMapModel(const TLoopMapModel&) = delete;
    TLoopMapModel& operator=(const TLoopMapModel&) = delete;

    // The panels, not owned; Coder1 is hidden on their devices while the model holds them and
    // shown again (and the update handlers detached) when it lets them go.
    void SetExpectedPanel(TADXPanel* panel);
    void SetActualPanel(TADXPanel* panel);
    TADXPanel* ExpectedPanel() const { return fExpected; }
    TADXPanel* ActualPanel() const { return fActual; }
    // The loops the configured panel has (1 to 4; 4 without a panel).
    int LoopCount() const;

    int LoopNumber() const { return fLoop; }
    void SetLoopNumber(int loop) { fLoop = loop; }
    TMatchMode MatchMode() const { return fMatchMode; }
    void SetMatchMode(TMatchMode mode) { fMatchMode = mode; }
    // Serial numbers take part on the ADX_KVR and ADX_Wyd channels only.
    bool SerialNumbersSupported() const { return fSerialNumbersSupported; }
    void SetSerialNumbersSupported(bool value) { fSerialNumbersSupported = value; }

    // ---- The map ----
    // Raised when the loop has Mapping Yes but some device of it is not mapped (the map is then
    // drawn as a plain grid).
    std::function<void()> OnIncompleteMapping;
    // Builds the map of the current loop (nothing without both panels); colsPerRow is used for a
    // plain grid (below 1 counts as 1). Rebuilds the releasing and remote zone lists.
    void BuildMap(int colsPerRow);
    TMap* Map() const { return fMap.get(); }
    bool ShowDevicesAsMapped() const { return fShowDevicesAsMapped; }
    // The found device a cell shows; null for the panel's cell or a placeholder.
    TPropDevice* FoundDeviceOf(const TMapObj* cell) const;
    TPropDevice* FoundDeviceAt(int col, int row) const;
    // "<address>\r\n<model>" and, with serial numbers, "\r\n" and digits 7 to 10 of the serial.
    QString CellText(const TMapObj* cell) const;
    // Colours one cell (white when it shows no found device) and returns the colour.
    TColor ColorCell(TMapObj* cell) const;
    void ColorAllCells() const;
    // Recolours the cell of a short address; false when the map has none.
    bool ColorCellOfAddress(int shortAddress) const;

    // ---- Counts of the current loop ----
    struct TCounts {
        int Detectors = 0;
        int Modules = 0;
        int Total() const { return Detectors + Modules; }
    };
    TCounts ActualCounts() const;
    TCounts ExpectedCounts() const;

    // ---- The expected device of a found device ----
    TPropDevice* ExpectedOf(TPropDevice* found) const;

    // ---- Releasing and remote zone interface groups ----
    // Rebuilt when the mapping panel's database version is above 14, else kept as they are.
    void BuildReleasingList();
    void BuildRemoteZoneList();
    const QStringList& RelModules() const { return fRelModules; }
    const QStringList& RZIModules() const { return fRZIModules; }

    // ---- Accept All ----
    // Every found device of the loop (releasing modules excepted) becomes its expected device:
    // one is added where none is found, one found elsewhere moves to the found address when that
    // address is free, then it takes the found device's values. progress gets the number done.
    // Returns whether devices were added. Then colours every cell.
    bool AcceptAll(const std::function<void(int done)>& progress = {});

    // ---- Linked modules and changes of an expected device ----
    // Fits the second address of every configured linked module of the loop to its first.
    void RefreshLinkedModules();
    // The OnUpdate handler of the expected device shown beside its found device.
    bool OnDeviceUpdate(TPropBase* sender, const QString& propName);
    // Installs OnDeviceUpdate (and, for model 2, the change confirmations) on an expected device.
    void AttachExpected(TPropDevice* expected);
    // Raised after OnDeviceUpdate (the window selects the remembered cell again).
    std::function<void()> OnReselect;
    // Raised when a second address changed under the window (it refreshes its inspector).
    std::function<void()> OnInspectorRefresh;
    static TDeviceChangeChecks& ChangeChecks();

private:
    void ReleasePanels();
    void ApplyFirstNotificationDefaults(TPropDevice* device);
    void FitSecondAddress(TPropDevice* module);

    TADXPanel* fExpected = nullptr;
    TADXPanel* fActual = nullptr;
    int fLoop = 1;
    TMatchMode fMatchMode = TMatchMode::mmBySerial;
    bool fSerialNumbersSupported = false;
    bool fShowDevicesAsMapped = false;
    std::unique_ptr<TMap> fMap;
    // Where the found device of each device cell of the current map stands: its short address on
    // the wiring tree, its place in the loop's device order on the plain grid. The device is
    // looked up at each use, never kept: a mapping read frees the devices of the mapping panel
    // while the map is on show.
    struct TFoundPlace {
        int Loop = 0;
        int Key = 0;
        bool ByShortAddress = false;
    };
    QHash<const TMapObj*, TFoundPlace> fFound;
    QStringList fRelModules;
    QStringList fRZIModules;
};

// The entries "<serial>-<n>=<serial>" of a group list, n counting 1 .. groupSize and again.
void NumberGroupList(QStringList& serials, int groupSize);
// The position of the entry named "<serial>-1"; -1 when none.
int GroupStart(const QStringList& list, const QString& serial);
// The value of entry i; empty outside the list.
QString GroupEntryValue(const QStringList& list, int i);

} // namespace zel
