#pragma once
// TFormComport: the "COM Port Setting" dialog. It edits the conventional link's port settings
// (TPropComPort: ComPort, UseComport, UseNetwork) and the Debug setting of the communication
// trace. Debug is written as soon as its box is clicked, also when the dialog is then
// cancelled; OK writes UseNetwork, UseComPort and ComPort, in this order. A stored port beyond
// COM 4 selects no item, and OK then keeps it.

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;

namespace zel {

class TPropComPort;

class TFormComport : public QDialog {
    Q_OBJECT
public:
    explicit TFormComport(TPropComPort& settings, QWidget* parent = nullptr);

    QGroupBox* rgComport = nullptr;
    QButtonGroup* rgComportButtons = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QCheckBox* cbUseComPort = nullptr;
    QCheckBox* cbDebug = nullptr;
    QCheckBox* cbUseNetwork = nullptr;

    // The item index of the group (-1 when none is selected).
    int ItemIndex() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadSettings();
    void OkClicked();

    TPropComPort& fSettings;
};

} // namespace zel
