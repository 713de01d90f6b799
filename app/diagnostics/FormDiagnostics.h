#pragma once
// TFormDiagnostics: the live diagnostics window of a connected addressable panel. It shows the
// read-back holders (loop conditions since when, loop progress, mapping errors, message
// counters, the AC, battery and charge charts), switches the session's status poll to the full
// read at twice the refresh interval while open, and runs the full diagnostics read on Refresh.
// The Device Faults and Device History pages are containers filled by their own code.

#include "app/commands/ADXConnectionCommands.h"
#include "app/diagnostics/AnalogChart.h"
#include "diagnostics/AnalogSeries.h"
#include "diagnostics/LoopStatusView.h"
#include "diagnostics/UploadDispatch.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QVBoxLayout;
class QLineSeries;

namespace zel {

class IUserDialogs;
class TADXPanel;
class TADXSessionManager;
class ThhALed;

class TFormDiagnostics : public QDialog, public IUploadListener, public IDiagnosticsConnection {
public:
    struct TServices {
        IUserDialogs* Dialogs = nullptr;           // not owned
        TADXSessionManager* Session = nullptr;     // not owned
        TADXPanel* CurrentPanel = nullptr;         // the main window's panel; may be null
        std::function<void()> ConnectDisconnect;   // the main window's Connect/Disconnect
        std::function<void(bool)> EnableCommunicationGUI;
        std::function<void(int)> Help;             // opens the help at a context
    };
    enum TChartKind { ckACVoltage, ckBatteryVoltage, ckChargeCurrent };
    enum TLoopPage { lpDeviceFaults, lpAdvancedCounters, lpDeviceHistory };

    TFormDiagnostics(TADXPanel* diagnosticsPanel, TServices services, QWidget* parent = nullptr);
    ~TFormDiagnostics() override;

    // Opening: binds the holders to the panel's files, fills the pages (inside the progress
    // box when withProgress) and starts the full status poll.
    void Load(bool withProgress = true);

    // Called through the upload dispatcher while open.
    void UploadDispatched(quint8 kind, bool changed) override;
    void Refresh_LoopStatus();
    void Refresh_LoopProgress();
    void Refresh_AnalogStatus();
    void Refresh_MappingErrors();
    void Refresh_MessageCounters();
    void UpdateLoopSelections(bool isFormShow);
    void LoopSelectionChanged(TLoopPage page, int loop, bool selected);
    bool LoopSelected(TLoopPage page, int loop) const;

    // Buttons.
    void btnConnectClick();
    void StartDiagnosticsUpload();
    void btnClearClick();
    void btnShowLoopStatusHistoryClick();
    // Undoes a chart's zoom (double click).
    void ResetZoom(TChartKind kind);
    // The main window's connection commands reach the window here.
    void SetConnectCaption(const QString& caption) override;
    void EnableControls(bool enabled) override;
    void ShowCommStatus(const QString& text) override;

    // The device pages' code fills these containers and rebuilds them on these calls.
    QWidget* DeviceFaultsPage() const { return fDeviceFaultsPage; }
    QWidget* DeviceHistoryPage() const { return fDeviceHistoryPage; }
    std::function<void()> OnRefreshDeviceStatus;
    std::function<void()> OnRefreshDeviceHistory;

    // Read by tests and benchmarks.
    QTabWidget* PageControl() const { return fPages; }
    QString RefreshRateText() const;
    QString ConnectCaption() const;
    QTreeWidget* LoopStatusList() const { return fLoopStatusList; }
    QTreeWidget* MessageCountersList() const { return fCounters; }
    QListWidget* MappingErrorList(int loop) const { return fMappingLists[std::size_t(loop - 1)]; }
    TAnalogChart* ChartView(TChartKind kind) const { return fCharts[kind].View; }
    QLineSeries* Series(TChartKind kind) const { return fCharts[kind].View->Line(); }
    const TAnalogSeries& SeriesData(TChartKind kind) const { return fCharts[kind].View->Data(); }
    const TLoopStatusView& LoopView() const { return fLoopView; }
    bool PageShown(QWidget* page) const;
    QWidget* Page(const QString& caption) const;
    bool LoopPanelShown(int loop) const;
    bool MappingRowsShown(int loop) const;
    bool LoopBoxShown(TLoopPage page, int loop) const;
    QString LoopProgressText(int loop, int row) const;
    int PollInterval() const { return fRefreshMs * 2; }

    // Adds analog item index of the holder's document to the charts (0: the newest sample,
    // which also fits the axes and shows the values).
    void AddAnalogSample(int index);
    // Fills the charts from every stored sample, oldest first, each series in one replace.
    void LoadAnalogCharts();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct TChart {
        TAnalogChart* View = nullptr;
        QLabel* Value = nullptr;
    };
    struct TLoopPanel {
        QGroupBox* Box = nullptr;
        std::array<QLabel*, 4> Captions{};
        std::array<QProgressBar*, 4> Gauges{};
        std::array<QLabel*, 4> Values{};
        ThhALed* Led = nullptr;
    };

    QWidget* MakeLoopStatusPage();
    QWidget* MakeAnalogPage();
    QWidget* MakeMappingPage();
    QWidget* MakeCountersPage();
    QWidget* MakeLoopBoxes(TLoopPage page, QPushButton** refresh);
    void AddDevicePages(QVBoxLayout* faultsLayout, QVBoxLayout* historyLayout);
    void SetPageShown(QWidget* page, bool shown);
    void BindHolders();
    void InitializeDiagnostics();
    void LoadLoopStatusPage();
    void ShowLoopStatus();
    void StartStatusPolling();
    void StopStatusPolling();
    void DiagnosticsUploadDone();
    void SaveHolders();
    void LedsOff();
    TLoopStatusView::TContext LoopContext() const;
    TADXPanel* RatePanel() const;
    bool MayCommunicate();

    TADXPanel* fPanel;
    TServices fServices;
    int fRefreshMs = 3000;
    double fSampleCounter = 0;
    bool fPolling = false;
    TLoopStatusView fLoopView;
    std::array<std::array<bool, 4>, 3> fSelected{};
    std::array<std::array<QCheckBox*, 4>, 3> fLoopBoxes{};

    QTabWidget* fPages = nullptr;
    QWidget* fLoopStatusPage = nullptr;
    QWidget* fDeviceFaultsPage = nullptr;
    QWidget* fAnalogPage = nullptr;
    QWidget* fMappingPage = nullptr;
    QWidget* fCountersPage = nullptr;
    QWidget* fDeviceHistoryPage = nullptr;
    QTreeWidget* fLoopStatusList = nullptr;
    QLabel* fLoopStatusUpdate = nullptr;
    QLabel* fAnalogUpdate = nullptr;
    QLabel* fMappingUpdate = nullptr;
    QLabel* fCountersUpdate = nullptr;
    QLabel* fLoopProgressUpdate = nullptr;
    std::array<TLoopPanel, 4> fLoops;
    std::array<TChart, 3> fCharts;
    std::array<QListWidget*, 4> fMappingLists{};
    std::array<QGroupBox*, 4> fMappingBoxes{};
    QPlainTextEdit* fMappingMemo = nullptr;
    QTreeWidget* fCounters = nullptr;
    std::array<QPushButton*, 3> fRefreshButtons{};
    QPushButton* fConnect = nullptr;
    QLabel* fCommStatus = nullptr;
    QLabel* fRefreshRate = nullptr;
    ThhALed* fCommLed = nullptr;
    ThhALed* fLoopStatusLed = nullptr;
    ThhALed* fAnalogLed = nullptr;
    ThhALed* fMappingLed = nullptr;
    ThhALed* fCountersLed = nullptr;
    ThhALed* fLoopProgressLed = nullptr;
    QTimer* fLedTimer = nullptr;

    // ---- Connect hint, mapping layout, printing (FormDiagnosticsDetails.cpp) ----
public:
    // The Connect button's hint: shown (at once) only for a serial port connection.
    void btnConnectMouseMove();
    QString ConnectHint() const;
    QPlainTextEdit* MappingMemo() const { return fMappingMemo; }
    QPushButton* PrintButton() const { return fPrint; }
    QWidget* LoopPanelArea() const;
    // "&Print" of Analog Status: the page as a picture stretched over a landscape page.
    void btnPrintClick();
    bool PrintAnalogStatus(QPrinter& printer);

private:
    bool SerialPortConnection() const;
    void SaveHintPause();
    void RestoreHintPause();
    void UpdateMappingLayout();
    int fHintPause = 0;
    bool fHintPauseSaved = false;
    QPushButton* fPrint = nullptr;
    class TLoopPanelArea* fLoopArea = nullptr;
    // ---- end of connect hint, mapping layout, printing ----
};

// Status > Diagnostic: opens the window modally for the diagnostic panel.
void ShowDiagnostics(TADXPanel& diagnosticsPanel, TFormDiagnostics::TServices services, QWidget* parent);
// The window open now; null otherwise.
TFormDiagnostics* OpenDiagnosticsWindow();

} // namespace zel
