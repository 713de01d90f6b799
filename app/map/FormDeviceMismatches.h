#pragma once
// TFormDeviceMismatches ("Device Mismatches"): the found devices of a loop without a configured
// device above, the configured devices that were not found below, each list with its total.
// TFormSelectExpected ("Select Expected"): the configured devices a found device may be tied to.

#include <QDialog>
#include <QList>

class QTableWidget;
class QStatusBar;

namespace zel {

class TADXPanel;
class TPropDevice;

class TFormDeviceMismatches : public QDialog {
    Q_OBJECT
public:
    TFormDeviceMismatches(TADXPanel* actualPanel, TADXPanel* expectedPanel, int loop, QWidget* parent = nullptr);

    QTableWidget* UnconfiguredGrid() const { return fUnconfigured; }
    QTableWidget* UninstalledGrid() const { return fUninstalled; }
    QString UnconfiguredTotal() const;
    QString UninstalledTotal() const;

private:
    QTableWidget* fUnconfigured = nullptr;
    QTableWidget* fUninstalled = nullptr;
    QStatusBar* fUnconfiguredBar = nullptr;
    QStatusBar* fUninstalledBar = nullptr;
};

class TFormSelectExpected : public QDialog {
    Q_OBJECT
public:
    TFormSelectExpected(const QList<TPropDevice*>& candidates, QWidget* parent = nullptr);

    // The device of the selected row; null when none.
    TPropDevice* Chosen() const;
    QTableWidget* Grid() const { return fGrid; }
    // Modal; a list without a device answers Rejected at once.
    int exec() override;

private:
    QTableWidget* fGrid = nullptr;
    QList<TPropDevice*> fCandidates;
};

} // namespace zel
