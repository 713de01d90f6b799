#pragma once
// TFormActualExpected ("Actual vs Expected Data"): one found device beside its expected device,
// property by property, over TActualExpectedModel. The expected values are edited in place (an
// enumeration from a list, anything else as text); "Accept Actual" and "Select Expected"
// reconcile the pair. It stays on top of the loop map window and is docked into the map's left
// edge when it is moved against the left edge of the screen.

#include "devices/ActualExpectedModel.h"

#include <QColor>
#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

namespace zel {

class IUserDialogs;
class TLoopMapModel;

// A map colour (0xBBGGRR) as Qt paints it.
inline QColor MapColor(TColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

class TFormActualExpected : public QDialog {
    Q_OBJECT
public:
    TFormActualExpected(TLoopMapModel& map, IUserDialogs& dialogs, QWidget* parent = nullptr);

    TActualExpectedModel& Model() { return fModel; }
    // Shows a found device (null: none) and its expected device (null: none).
    void SetActual(TPropDevice* device);
    void SetExpected(TPropDevice* device);
    // Refills the three columns from the devices.
    void Refresh();

    // Raised after every move of the window: the window and whether it is docked now.
    std::function<void(TFormActualExpected* window, bool& docked)> OnDock;
    bool Docked() const { return fDocked; }
    void SetDocked(bool docked) { fDocked = docked; }

    // The buttons' handlers.
    void AcceptActualClick();
    void SelectExpectedClick();
    // Writes a value typed for the property of a row into the expected device.
    bool StoreExpected(int row, const QString& displayText);

    QTableWidget* Grid() const { return fGrid; }
    QPushButton* AcceptButton() const { return fAccept; }
    QPushButton* SelectButton() const { return fSelect; }

    // Opens the select dialog (replaced by tests): returns the chosen device or null.
    std::function<TPropDevice*(const QList<TPropDevice*>& candidates)> ChooseExpected;

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void OpenEditor(int row);
    void EnableButtons();

    TActualExpectedModel fModel;
    IUserDialogs& fDialogs;
    QTableWidget* fGrid = nullptr;
    QPushButton* fAccept = nullptr;
    QPushButton* fSelect = nullptr;
    bool fDocked = false;
    bool fFilling = false;
};

} // namespace zel
