#pragma once
// The three relation editor windows ("Zones", "Correlations", "User Keys"), each thin over its
// core, and the functions the main window's page openers call to show one for a panel.

#include "editors/relations/CorrelationEditorCore.h"
#include "editors/relations/FormBaseRelation.h"
#include "editors/relations/UserKeyEditorCore.h"
#include "editors/relations/ZoneEditorCore.h"

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace zel {

class TFormEventNotification;
class TKVRSpinEdit;
class TPropFrameCoder;

class TFormZone : public TFormBaseRelation {
    Q_OBJECT
public:
    TFormZone(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~TFormZone() override;
    void InitializeEditor() override;
    TZoneEditorCore& ZoneCore() { return fZoneCore; }

protected:
    void RelationChanged() override;
    void SetEditorReadOnly(bool value) override;
    int HelpContext() const override { return 1; }
    void Closing() override;

private:
    TZoneEditorCore fZoneCore;
    QSplitter* splBottom = nullptr;
    QLabel* lblZoneNumber = nullptr;
    QLineEdit* edMessage1 = nullptr;
    QLineEdit* edMessage2 = nullptr;
    QComboBox* cbType = nullptr;
    TPropFrameCoder* frmCoder = nullptr;
    TFormEventNotification* fNotifications = nullptr;
    bool fShowing = false;
};

class TFormCorrelation : public TFormBaseRelation {
    Q_OBJECT
public:
    TFormCorrelation(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent = nullptr);
    ~TFormCorrelation() override;
    void InitializeEditor() override;
    TCorrelationEditorCore& CorrelationCore() { return fCorrelationCore; }

protected:
    void RelationChanged() override;
    void SetEditorReadOnly(bool value) override;
    int HelpContext() const override { return 2; }
    void Closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The four list panes share the height of the main pane.
    void SizeListPanes();
    TKVRSpinEdit* NewSpinEdit(int minimum, int maximum);

    TCorrelationEditorCore fCorrelationCore;
    TKVRSpinEdit* edtActivationCount = nullptr;
    TKVRSpinEdit* edtDelay = nullptr;
    QCheckBox* cbInSuite = nullptr;
    QWidget* rgResetOption = nullptr;
    QRadioButton* rbActivate = nullptr;
    QRadioButton* rbRestore = nullptr;
    TFormEventNotification* fNotifications = nullptr;
    bool fShowing = false;
};

class TFormUserKeys : public TFormBaseRelation {
    Q_OBJECT
public:
    TFormUserKeys(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent = nullptr);
    void InitializeEditor() override;
    TUserKeyEditorCore& UserKeyCore() { return fKeyCore; }
    // Draws the key's function, items and their options.
    void ShowKey();

protected:
    void SetEditorReadOnly(bool value) override;
    int HelpContext() const override { return 3; }
    void Closing() override;

private:
    void FunctionChanged(int index);
    void PlaceOptionBox();

    TUserKeyEditorCore fKeyCore;
    std::array<QPushButton*, 2> btnKeys{};
    QComboBox* cbFunction = nullptr;
    QComboBox* cbOption = nullptr;
    bool fShowing = false;
};

// The openers: a fresh window for the panel, loaded in the progress box, shown modally and
// released when closed.
// showHelp opens the program's help at the editor's help context.
void ShowZoneEditor(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent,
                    const std::function<void(int)>& showHelp = {});
void ShowCorrelationEditor(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent,
                           const std::function<void(int)>& showHelp = {});
void ShowUserKeyEditor(TADXPanel& panel, IUserDialogs& dialogs, QWidget* parent,
                       const std::function<void(int)>& showHelp = {});

} // namespace zel
