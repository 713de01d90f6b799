#pragma once
// TFormObjectInspector: the property grid through which every configuration object is edited.
// One row per property the selected objects show (caption left, value right); selecting a value
// cell places the one reused editor of the row's kind over it; the help pane below shows the
// row's help topic. The rules live in TInspectorRows; this window draws them and moves editors.

#include "editors/inspector/FormWebHelp.h"
#include "editors/inspector/InspectorRows.h"
#include "editors/inspector/TextEditorCores.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QSplitter;
class QStatusBar;
class QTableView;
class QToolButton;

namespace zel {

class IUserDialogs;
class TInspectorTableModel;
class TPropLineEdit;

using TInspectorShowError = std::function<void(QWidget* sender, const QString& errStr)>;
using TInspectorDock = std::function<void(QWidget* control, bool& docked)>;

class TFormObjectInspector : public QWidget {
    Q_OBJECT
public:
    TFormObjectInspector(IUserDialogs* dialogs, const QString& programFolder, const QString& helpFile,
                         QWidget* parent = nullptr);
    ~TFormObjectInspector() override;

    // ---- Selection ----
    void SetProp(TPropBase* prop);
    bool AddProp(TPropBase* prop);
    // Leaves the editor open over the current row as a click elsewhere does (its value checked,
    // stored whole or told and restored); always true (a failed value has been reported and
    // restored already).
    bool ValidateValues();
    // Draws every row again from the objects' current values.
    void Refresh();
    // Marks a control as belonging to the selection (red); the marks go on the next SetProp.
    void SetControl(QWidget* control);
    int MarkedControls() const { return int(fControls.size()); }

    TInspectorRows& Rows() { return fRows; }
    TFormWebHelp* HelpWindow() const { return FormWebHelp; }
    QTableView* Grid() const { return fGrid; }
    QComboBox* Selector() const { return fSelector; }
    // The editor over the current row, none when the row has none; it shows only while it has
    // the keyboard (or nothing else in the window has it).
    QWidget* ActiveEditor() const { return fActive; }
    QWidget* Editor(TInspectorEditor kind) const { return fEditors.value(kind); }
    QToolButton* InvokeButton() const { return ButtonInvoke; }

    // Selects a row and places its editor.
    void SelectRow(int row);
    void ProcessOnMoveUp();
    void ProcessOnMoveDown();
    // Up and Down in every editor, the enumeration editor and the coder and IP frames included,
    // move to the row above or below;
    // Shift+Tab and Tab in every editor (in a frame's first and last box) leave it, storing what
    // was typed, for the row above or below. Owners call it once after creating the inspector.
    void EditorProcessArrowKey();
    // Shift+Tab and Tab on a row, in its editor or not: the row above or below; past the first and
    // the last row the keyboard leaves the rows for the control before or after them in the
    // window, as Tab goes from control to control in any form.
    void ProcessOnMovePrevious();
    void ProcessOnMoveNext();

    void SetAllowSameClass(bool allow) { fRows.AllowSameClass = allow; }
    // Makes every row of the objects shown read only (no row gets an editor) until another object
    // is shown alone; the objects keep their own state. With a reason, a character typed or a
    // check box clicked is answered with it (through the error handler) instead of a beep.
    void SetReadOnly(const QString& reason = {});
    // The same, with the reason asked for each time a change is tried (empty: a beep).
    void SetReadOnlyAsking(std::function<QString()> reason);

    // ---- Layout ----
    // Moves the splitter between the caption and the value column to x (inside the grid): the
    // caption column is 2 pixels narrower than x, the value column fills the rest; both keep
    // their minimum widths.
    void SetColumnSplit(int x);
    int ColumnSplit() const;
    QWidget* ColumnSplitter() const { return fColumnSplitter; }
    // "Minimize": the grid area grows by the height of the help page; "Maximize": the grid area
    // takes half the window height.
    void MinimizeHelp();
    void MaximizeHelp();
    QToolButton* HelpHeader() const { return fHelpHeader; }
    QWidget* HelpPanel() const { return fHelpPanel; }
    int GridAreaHeight() const;

    // ---- Help ----
    // Shows the topic in the help pane and its text in the status bar under it.
    void ShowHelp(const QString& topic);
    // The status bar (the help topic text; a click copies it) shows only with help links on.
    void SetHelpLinks(bool on);
    QStatusBar* HelpStatusBar() const { return fHelpStatus; }
    // Every text editor tells here the values and characters it refused.
    void SetOnShowError(TInspectorShowError handler);
    TNameEditorCore::TOnExitName OnExitName;
    TInspectorDock OnDock;
    bool fCanFloatHelp = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Tells why the rows are read only when a reason was given; false otherwise.
    bool TellWhyReadOnly();
    void CreateEditors(IUserDialogs* dialogs);
    void HideEditors();
    void UnbindEditors();
    void PlaceEditor();
    // Gives the keyboard to the editor over the current row.
    void FocusEditor();
    // Gives the keyboard to the control before or after the rows; a beep when there is none.
    void LeaveRows(bool next);
    // Hides the editor over the current row, which stays bound: the cell shows its value.
    void CloseEditor();
    void RowsChanged();
    void WatchNames();
    void ShowRowHelp();
    void RestoreControls();
    void Invoke();
    void HelpDockCheck(TFormWebHelp* sender, bool& docked);
    void TearOffHelp();
    void LayOutColumns();

    struct TControlObj {
        QPointer<QWidget> control;
        QPalette palette;
        bool autoFill = false;
    };

    IUserDialogs* fDialogs = nullptr;
    TInspectorRows fRows;
    TInspectorTableModel* fModel = nullptr;
    QComboBox* fSelector = nullptr;
    // The objects shown tell the selector when they get another name (a device moved).
    std::vector<QMetaObject::Connection> fNameWatches;
    QTableView* fGrid = nullptr;
    QSplitter* fSplitter = nullptr;
    QWidget* fHelpPanel = nullptr;
    QToolButton* fHelpHeader = nullptr;
    TFormWebHelp* FormWebHelp = nullptr;
    QToolButton* ButtonInvoke = nullptr;
    QHash<TInspectorEditor, QWidget*> fEditors;
    class TInPlaceEditorSet* fEditorSet = nullptr;
    QWidget* fActive = nullptr;
    std::vector<TControlObj> fControls;
    TInspectorShowError fOnShowError;
    // Why the rows are read only, told when a change is tried (empty: a beep).
    std::function<QString()> fReadOnlyReason;
    bool fMoving = false;
    QWidget* fColumnSplitter = nullptr;
    QToolButton* fMinimize = nullptr;
    QToolButton* fMaximize = nullptr;
    int fColumnSplit = 0;
    QStatusBar* fHelpStatus = nullptr;
    QString fHelpTopic;
};

} // namespace zel
