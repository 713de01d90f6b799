#pragma once
// TFormConfig ("Configuration"): the loop devices of one addressable panel, a page per loop
// grid with its model list and quantity, the command buttons, the embedded event notification
// window, the property inspector docked at the right and a status bar. The rules live in
// TLoopDeviceConfig; the window draws what they decide and hands the user's actions back.

#include "editors/loopdevices/LoopDeviceChangeHandlers.h"
#include "editors/loopdevices/LoopDeviceConfig.h"

#include <QDialog>
#include <QEvent>
#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace zel {

class TFormEventNotification;
class TFormObjectInspector;
class TKVRColorStringGrid;
class TKVRSpinEdit;
class TPropEnumEditor;
class TPropStringEditor;
class TPropBase;

class TFormConfig : public QDialog, private ILoopGridView, private ILoopDeviceView {
    Q_OBJECT
public:
    // The posted event that carries an inspector error to the window.
    static constexpr QEvent::Type InspectorErrorEvent = QEvent::Type(QEvent::User + 10001);

    TFormConfig(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~TFormConfig() override;

    TLoopDeviceConfig& Core() { return fCore; }
    TLoopDeviceChangeHandlers& ChangeHandlers() { return fHandlers; }
    QTabWidget* Pages() const { return pcDeviceConfig; }
    TKVRColorStringGrid* Grid(int grid) const { return fGrids[size_t(grid - 1)]; }
    QListWidget* ModelList(int grid) const { return fModels[size_t(grid - 1)]; }
    TKVRSpinEdit* QuantityEdit(int grid) const { return fQuantity[size_t(grid - 1)]; }
    TFormObjectInspector* Inspector() const { return ObjectInspector; }
    TFormEventNotification* Notifications() const { return EventNotification; }
    QString StatusText(int panel) const;
    QPushButton* AddButton() const { return BitBtnAddDevice; }
    // The in-place editor shown over the active grid's current cell, if any.
    QWidget* ActiveEditor() const;

    // Lays the window out for the panel (what showing it does).
    void Prepare();
    // The page of the grid becomes active.
    void ShowGrid(int grid);
    // A cell of the active grid clicked (ctrl: with Ctrl held).
    void ClickCell(int col, int row, bool ctrl = false);
    // A drop on a row of the active grid from a model list or a grid; false when refused.
    bool DropOnRow(QObject* source, int row);
    void RefreshGrid() override;
    // The inspector's error callback: the text goes to the window in a posted event and is shown
    // after the inspector's own handling.
    void InspectorError(const QString& text);


protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void customEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- ILoopGridView ----
    void ShowInInspector(TPropDevice* device) override;
    void AddToInspector(TPropDevice* device) override;
    void ShowNotifications(TPropDevice* device) override;
    void ClearNotifications() override;
    void RepaintGrid() override;
    void UpdateStatusBar() override;
    void HideEditors() override;
    void MakeRowCurrent(int address) override;
    void DeviceCreated(TPropDevice* device) override;
    void DeviceSelected(TPropDevice* device) override;
    void DetachConfirmations(TPropDevice* device) override;
    void SetBusy(bool busy) override;
    // ---- ILoopDeviceView (the change handlers) ----
    void RefreshInspector() override;
    void ReshowNotifications() override;
    void ResetNotificationRows() override;
    void SetInspectorValuesEnabled(bool enabled) override;

    void CreatePage(int grid);
    void FillModelLists();
    void SizeColumns();
    void PlaceEditor();
    void MoveCell(void (TGridCursor::*move)());
    void AddDeviceClicked();
    void ChangeAddressClicked();
    bool DropAllowed(QObject* source) const;
    int ModelOfList(QListWidget* list) const;
    void SetReadOnly();

    TLoopDeviceConfig fCore;
    TLoopDeviceChangeHandlers fHandlers;
    QTabWidget* pcDeviceConfig = nullptr;
    QWidget* pnlNotification = nullptr;
    QTabWidget* pcPropertyCorrelation = nullptr;
    QPushButton* btbnChangeDevAddr = nullptr;
    QPushButton* BitBtnAddDevice = nullptr;
    QPushButton* btbnSelectAll = nullptr;
    QPushButton* btbnDeleteOneDevice = nullptr;
    QPushButton* btnClose = nullptr;
    std::array<QLabel*, 2> fStatus{};
    std::array<TKVRColorStringGrid*, TLoopGridLayout::GridCount> fGrids{};
    std::array<QListWidget*, TLoopGridLayout::GridCount> fModels{};
    std::array<TKVRSpinEdit*, TLoopGridLayout::GridCount> fQuantity{};
    std::array<bool, TLoopGridLayout::GridCount> fDirty{};
    TPropEnumEditor* fEnumEditor = nullptr;
    TPropStringEditor* fStringEditor = nullptr;
    TCellEditor fOpenEditor = TCellEditor::None;
    TFormObjectInspector* ObjectInspector = nullptr;
    TFormEventNotification* EventNotification = nullptr;
    QString fError;
    bool fOnEnterGrid = true;
    bool fPrepared = false;
    bool fSelecting = false;
};

// The main window's opener: the window for the panel, shown modally and freed when closed.
void ShowDeviceConfiguration(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent);

} // namespace zel
