#pragma once
// TActualExpectedModel: the comparison of one found device with its expected device, property
// by property, and the two ways of reconciling them: "Accept Actual" (the expected device becomes
// a copy of the found one, added or moved to the found address where needed) and "Select
// Expected" (the found device is tied to an expected device the technician picks, which takes
// its serial number and short address). Changes go straight into the configured panel's devices
// and Reconciled into the found ones. The loop map model gives the panels, the loop, the match
// mode and the releasing and remote zone interface group lists.
//
// Groups: a releasing module (model 43) or a remote zone interface spans several addresses;
// its found addresses are walked through the group lists of the loop map model. A group whose
// head entry is missing is treated as a single device, and a step whose entry, found device or
// configured device is missing is skipped.

#include "devices/DeviceComparison.h"

#include <QList>
#include <QString>
#include <functional>

namespace zel {

class TLoopMapModel;
class TPropDevice;

enum class TAEOperation { aeoAccept, aeoSelectExpected };

class TActualExpectedModel {
public:
    explicit TActualExpectedModel(TLoopMapModel& map) : fMap(map) {}

    // The found device (null: none) and its expected device (null: none). A device without
    // properties is not taken.
    void SetActual(TPropDevice* device);
    void SetExpected(TPropDevice* device);
    TPropDevice* Actual() const { return fActual; }
    TPropDevice* Expected() const { return fExpected; }

    // Both are enabled but for the second address of a module pair; "Accept Actual" is not for
    // a releasing module, "Select Expected" of a releasing module or a remote zone interface
    // only where the device begins its group.
    bool AcceptActualEnabled() const;
    bool SelectExpectedEnabled() const;

    // ---- Rows: one per property of the found device ----
    int RowCount() const;
    QString PropNameAt(int row) const;
    QString Description(int row) const;
    QString ActualText(int row) const;
    // Empty when there is no expected device or it has no such property.
    QString ExpectedText(int row) const;
    TRowDifference RowDifference(int row) const;

    // Raised with a short address whose map cell is to be recoloured (0: the map's current cell).
    std::function<void(int shortAddress)> OnUpdateCellColor;

    // ---- Reconciling ----
    void AcceptActual();
    void CleanUpSecondAddress(TAEOperation operation, TPropDevice* found);
    // The configured devices the technician may pick for the found device.
    QList<TPropDevice*> SelectCandidates() const;
    // The picked device takes the found device's identity (and, through the groups and the
    // second addresses, the rest of a multi-address device's).
    void TransferToChosen(TPropDevice* chosen);
    // After the pick: the expected device of the found device, and every found address of the
    // group marked reconciled.
    void FinishSelectExpected();

private:
    void UpdateCellColor(int shortAddress) const;
    void TransferIdentity(TPropDevice* found, TPropDevice* expected) const;
    void TransferSecondIdentity(TPropDevice* found, TPropDevice* expected) const;
    void Mark(TPropDevice* found);
    TPropDevice* FoundBySerial(const QString& serial) const;
    TPropDevice* ExpectedAt(int address) const;

    TLoopMapModel& fMap;
    TPropDevice* fActual = nullptr;
    TPropDevice* fExpected = nullptr;
};

} // namespace zel
