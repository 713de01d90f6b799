#pragma once
// The "Device Faults" page of the diagnostics window: the devices of the selected loops of the
// diagnostic panel, one row per active state bit, with the Total/Faults/Warnings summary. Every
// rebuild records one history sample per listed device (DeviceFaults.h). A double click on a row
// asks for the device's history page.

#include "diagnostics/DeviceFaults.h"

#include <QIcon>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace zel {

// A small square of the status image's colour (2 green, 3 yellow, 4 red, others grey).
QIcon StatusImageIcon(int image);

// The loop boxes of a device page: the selected loops' shown and checked, the others hidden and
// unchecked, without the rebuild a click runs.
void ShowLoopSelections(const std::array<QCheckBox*, 4>& boxes, const std::array<bool, 4>& selected);

class TDeviceFaultsPage : public QWidget {
    Q_OBJECT
public:
    explicit TDeviceFaultsPage(QWidget* parent = nullptr);

    // The diagnostic panel and its ".DSH" file; the page rebuilds on the next Rebuild.
    void SetPanel(TPanelBase* panel, const QString& historyFile);
    // Rebuilds the list and records the history (Refresh_DeviceStatus).
    void Rebuild();
    std::array<bool, 4> LoopsSelected() const;
    void SetLoopSelections(const std::array<bool, 4>& selected) { ShowLoopSelections(fLoops, selected); }

    QTreeWidget* List() const { return fList; }
    QPushButton* RefreshButton() const { return fRefresh; }
    QCheckBox* LoopBox(int loop) const { return fLoops[std::size_t(loop - 1)]; }
    QString Summary() const;
    const TDeviceFaults& Faults() const { return fFaults; }

Q_SIGNALS:
    // Refresh: the window starts the diagnostics read.
    void RefreshRequested();
    // A double click on a device that has a history element (its position in the document).
    void HistoryRequested(int elementIndex);

private:
    void OnDoubleClick();

    TPanelBase* fPanel = nullptr;
    QString fHistoryFile;
    TDeviceFaults fFaults;
    QTreeWidget* fList = nullptr;
    QLabel* fSummary = nullptr;
    QLabel* fLastUpdate = nullptr;
    QLabel* fLed = nullptr;
    std::array<QCheckBox*, 4> fLoops{};
    QPushButton* fRefresh = nullptr;
};

} // namespace zel
