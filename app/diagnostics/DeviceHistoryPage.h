#pragma once
// The "Device History" page of the diagnostics window: every device of the history document on
// the selected loops and, for the selected one, its details, its samples by state bit, its
// internal trouble bits and the % dirty, quality and CO running days charts.

#include "diagnostics/DeviceHistoryView.h"

#include <QWidget>

class QChartView;
class QCheckBox;
class QLabel;
class QLineSeries;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace zel {

class IUserDialogs;

class TDeviceHistoryPage : public QWidget {
    Q_OBJECT
public:
    explicit TDeviceHistoryPage(IUserDialogs& dialogs, QWidget* parent = nullptr);

    void SetHistoryFile(const QString& historyFile) { fHistoryFile = historyFile; }
    // Lists the devices again and clears the details (the page shown, a loop box toggled).
    void ShowPage();
    // Selects the listed device at the row (none past the end) and shows its details.
    void SelectRow(int row);
    // Selects the row of the history element at that document position; false when not listed.
    bool SelectElement(int elementIndex);
    // Refresh: remembers the selected row and asks the window for the diagnostics read.
    void Refresh();
    // End of a diagnostics read or a clear: the page again, with the remembered row selected.
    void RefreshDeviceHistory();

    QTreeWidget* Devices() const { return fDevices; }
    QTreeWidget* Samples() const { return fSamples; }
    QTreeWidget* TroubleBits() const { return fTroubleBits; }
    QPushButton* ClearButton() const { return fClear; }
    QPlainTextEdit* Comments() const { return fComments; }
    QChartView* Chart(int i) const { return fCharts[std::size_t(i)]; }
    QLineSeries* Series(int i) const { return fSeries[std::size_t(i)]; }
    QCheckBox* LoopBox(int loop) const { return fLoops[std::size_t(loop - 1)]; }
    // The loops available: their boxes shown and checked, the others hidden (no rebuild).
    void SetLoopSelections(const std::array<bool, 4>& selected);
    QString Detail(const QString& caption) const;
    void UpdateComments();
    void ClearHistory();
    // The row remembered by Refresh, for the rest of the run (-1: none).
    static int& RememberedRow();

Q_SIGNALS:
    void RefreshRequested();

private:
    void OnDeviceSelected();
    void OnSampleSelected();
    void ShowDetails(int elementIndex);

    IUserDialogs& fDialogs;
    QString fHistoryFile;
    QTreeWidget* fDevices = nullptr;
    QTreeWidget* fSamples = nullptr;
    QTreeWidget* fTroubleBits = nullptr;
    QPlainTextEdit* fComments = nullptr;
    QPlainTextEdit* fBitDescription = nullptr;
    QPushButton* fUpdate = nullptr;
    QPushButton* fClear = nullptr;
    std::array<QCheckBox*, 4> fLoops{};
    QList<QPair<QString, QLabel*>> fDetails;
    std::array<QChartView*, 3> fCharts{};
    std::array<QLineSeries*, 3> fSeries{};
    bool fSelectedIsSensor = false;
};

} // namespace zel
