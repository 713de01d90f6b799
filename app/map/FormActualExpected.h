#pragma once
// TFormActualExpected ("Actual vs Expected Data"): one found device beside its expected device,
// property by property, over TActualExpectedModel. The expected values are edited in place with
// the property inspector's editors (ComparisonEditorRules.h says which row gets which); the help
// pane under the rows shows the selected property's topic. "Accept Actual" and "Select Expected"
// reconcile the pair. It stays on top of the loop map window and is docked into the map's left
// edge when it is moved against the left edge of the screen.

#include "devices/ActualExpectedModel.h"

#include <QColor>
#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;
class QToolButton;

namespace zel {

class IUserDialogs;
class TFormWebHelp;
class TInPlaceEditorSet;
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
    // Redraws the texts and colours of the rows from the devices once the running editor has
    // returned (the editor that changed a value may still be on the stack).
    void ScheduleUpdate();

    // Raised after every move of the window: the window and whether it is docked now.
    std::function<void(TFormActualExpected* window, bool& docked)> OnDock;
    bool Docked() const { return fDocked; }
    void SetDocked(bool docked) { fDocked = docked; }

    // The buttons' handlers.
    void AcceptActualClick();
    void SelectExpectedClick();
    // Writes a value typed for the property of a row into the expected device.
    bool StoreExpected(int row, const QString& displayText);

    // Selects a row on the expected value and places its editor; the help pane shows its topic.
    void SelectRow(int row);
    // Up and Down in an editor: the row above / below, a beep at the first / last row.
    void ProcessOnMoveUp();
    void ProcessOnMoveDown();
    // The editor over the expected value of the current row (none when it has none).
    QWidget* ActiveEditor() const;
    TInPlaceEditorSet& Editors() const { return *fEditors; }
    QToolButton* InvokeButton() const;
    TFormWebHelp* HelpWindow() const { return fHelp; }
    QPushButton* HelpButton() const { return fHelpButton; }
    // The help button: the program's help file at this context.
    static constexpr int HelpContext = 11;
    std::function<void(int context)> ShowHelpContext;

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
    // Redraws the texts and colours of the rows in place (after an edit).
    void UpdateRows();

    TActualExpectedModel fModel;
    IUserDialogs& fDialogs;
    QTableWidget* fGrid = nullptr;
    QPushButton* fAccept = nullptr;
    QPushButton* fSelect = nullptr;
    QPushButton* fHelpButton = nullptr;
    TFormWebHelp* fHelp = nullptr;
    TInPlaceEditorSet* fEditors = nullptr;
    bool fDocked = false;
    bool fFilling = false;
    bool fUpdateQueued = false;
};

} // namespace zel
