#pragma once
// TFormMap ("Map"): the loop map window over TLoopMapModel. The technician picks a loop, sees
// the devices the panel found drawn as their wiring tree (or a plain grid where the loop is not
// mapped) in the colours of the legend, opens the comparison window for a device, accepts every
// found device at once, lists the mismatches and fetches new mapping data from the panel. The
// mapping panel is saved when the window closes and after each mapping read.

#include "devices/LoopMapModel.h"

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace zel {

class IUserDialogs;
class TADXSessionManager;
class TCommStatusModel;
class TFormActualExpected;
class TKVRColorStringGrid;

// What the comparison window does when it has been moved: nothing, float back (its left edge
// left the screen's left edge), or dock into the map's left edge.
enum class TDockAction { None, Undock, Dock };
TDockAction DockDecision(bool dockHoldsWindow, int leftFromScreenEdge, bool docked);

class TFormMap : public QDialog {
    Q_OBJECT
public:
    struct TServices {
        IUserDialogs* Dialogs = nullptr;          // not owned
        TADXSessionManager* Session = nullptr;    // for "Retrieve Data"; not owned
        TCommStatusModel* Status = nullptr;       // the communication status log; not owned
        std::function<void(int context)> ShowHelp;
    };

    TFormMap(TADXPanel* expectedPanel, TADXPanel* actualPanel, TServices services, QWidget* parent = nullptr);
    ~TFormMap() override;

    TLoopMapModel& Model() { return fModel; }
    TFormActualExpected* Comparison() const { return fComparison; }
    TKVRColorStringGrid* Grid() const { return fGrid; }
    QComboBox* LoopSelection() const { return fLoopSelection; }
    QWidget* LegendPanel() const { return fLegendPanel; }
    QStringList StatusTexts() const;

    // ---- Handlers (the controls call them; tests may too) ----
    // Selects a device cell and shows its device in the comparison window; false when the cell
    // cannot be selected (no device there, or an Operator or Visitor).
    bool SelectCell(int col, int row);
    void LoopChanged(int index);
    void MatchModeChanged(TMatchMode mode);
    void AcceptAllClick();
    void MismatchesClick();
    void RetrieveDataClick();
    // The end of a mapping read.
    void MappingUploadDone();
    // Recolours the cell of a short address (the current cell for 0 or less).
    void ColorCellOfAddress(int shortAddress);
    // Opens the mismatch dialog (replaced by tests).
    std::function<void(QDialog& dialog)> ShowModalDialog;

protected:
    bool event(QEvent* event) override;
    // The mouse wheel over the map moves the selection two rows (without opening a device).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool MayChange() const;
    void BuildAndFill();
    void SizeGrid();
    void FillCells();
    void ShowCounts();
    void Dock(TFormActualExpected* window, bool& docked);
    void Undock();
    void SaveMappingPanel();

    TLoopMapModel fModel;
    TServices fServices;
    // The loop device window's type and base confirmations, without a panel, installed on the
    // model's expected devices while this window lives.
    std::unique_ptr<class TLoopDeviceChangeHandlers> fChangeHandlers;
    TADXPanel* fExpected = nullptr;
    TADXPanel* fActual = nullptr;
    TFormActualExpected* fComparison = nullptr; // a child of this window
    TKVRColorStringGrid* fGrid = nullptr;
    QComboBox* fLoopSelection = nullptr;
    QWidget* fLegendPanel = nullptr;
    QGroupBox* fMatchBy = nullptr;
    QRadioButton* fBySerial = nullptr;
    QRadioButton* fByAddress = nullptr;
    QPushButton* fAcceptAll = nullptr;
    QPushButton* fMismatches = nullptr;
    QPushButton* fRetrieve = nullptr;
    QProgressBar* fProgress = nullptr;
    QList<QLabel*> fStatus;
    QWidget* fDock = nullptr;
    QRect fOrigRect;
    bool fShown = false;
    bool fSelecting = false;
    bool fWheelScrolled = false;
    int fCol = 1;
    int fRow = 1;
    std::function<void()> fHeldCloseCommunication;
};

// Opens the map window modally, maximised, for the configured panel and its mapping panel.
void ShowLoopMap(TADXPanel& expectedPanel, TADXPanel* mapPanel, TFormMap::TServices services, QWidget* parent);

} // namespace zel
