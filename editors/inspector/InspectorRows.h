#pragma once
// TInspectorRows: the rules of the property inspector without a widget. It holds the selected
// configuration objects (one, or several of one class), gives the rows (the properties every
// selected object shows, in the first object's order), the caption and value text of each row,
// which editor a row gets, the current row and its moves, the check box toggle, the centre
// command and the checks the inspector lends its editors (subnet mask, TCP port clash).

#include "core/Enumerations.h"
#include "core/PropBase.h"
#include "editors/inspector/PropEditorCore.h"

#include <QPointer>
#include <QStringList>
#include <functional>

namespace zel {

// The editor placed over a row's value cell.
enum class TInspectorEditor {
    None, String, SerialNumber, Name, Integer, Hex, Enumeration, Phone, ModemPhone, Memo, CID,
    Coder, IP, SubnetMask, Date, Time, Center, DaylightSaving
};

class TInspectorRows {
public:
    // ---- Selection ----
    // Shows one object alone; none empties the selection. An object that shows no property
    // empties the selection too (the grid then shows no rows).
    void SetProp(TPropBase* prop);
    // Adds an object to the selection; false (nothing changes) for an object of another class
    // (unless AllowSameClass) or one whose component name is already selected.
    bool AddProp(TPropBase* prop);
    // Every row of what is shown becomes disabled, until another object is shown alone; the
    // objects themselves keep their state.
    void SetReadOnly(bool readOnly) { fReadOnly = readOnly; }
    bool ReadOnly() const { return fReadOnly; }
    TPropBase* Prop() const { return fProps.isEmpty() ? nullptr : fProps.first(); }
    const TPropList& Props() const { return fProps; }
    const QStringList& HiddenNames() const { return fHidden; }
    // Component names of the selection as the object selector lists them.
    const QStringList& SelectorItems() const { return fSelector; }
    // Reads the selector captions again from the objects' names (an object renamed meanwhile).
    void RenameSelectorItems();
    bool AllowSameClass = false;

    // ---- Rows ----
    int RowCount() const;
    QString PropName(int row) const;
    QString Caption(int row) const;
    TBaseType BaseType(int row) const;
    bool IsDisabled(int row) const;
    // The value text drawn in the row (a check box row gives its stored value).
    QString ValueText(int row) const;
    // A check box row is ticked when its value in upper case is "YES".
    bool IsChecked(int row) const;
    TInspectorEditor EditorFor(int row) const;
    // Caption of the invoke button beside the editor of the row; empty when there is none.
    QString InvokeCaption(int row) const;
    // The editor of a property by its base type (and, for a plain one, its kind of value), and
    // the invoke button's caption of an editor kind; also used by hosts outside the inspector.
    static TInspectorEditor EditorOfProperty(const TPropBase* prop, const QString& name);
    static QString InvokeCaptionOf(TInspectorEditor kind);
    // The help topic of the row's property.
    QString HelpTopic(int row) const;

    // ---- Current row ----
    int Row() const { return fRow; }
    void SetRow(int row);
    // The row above / below; at the first / last row a beep and the row stays. False when the
    // row did not move.
    bool MoveUp();
    bool MoveDown();

    // ---- Commands ----
    // "YES" in any letter case becomes "No", anything else "Yes", written to every selected
    // object; an object that refuses keeps its value.
    void ToggleCheckBox(int row);
    // Trimmed text with (maxLength - trimmed length) div 2 blanks in front.
    static QString CenterText(const QString& text, int maxLength);
    // The centre command on a row: the centred text of the first object, written to it.
    void CenterRow(int row);
    // TCP port clash of an IP account edited in the integer editor: 1 the panel's own port,
    // 2 another account's port, 0 none.
    int DuplicatePort(const TPropEditorCore* editor, const QString& propName) const;
    // The addressable panel's ports, set by the owner for an addressable panel only: its own
    // TCP/IP port and the port of IP account 1 to 8 (negative when there is none).
    struct TPanelPorts {
        std::function<int()> PanelPort;
        std::function<int(int account)> AccountPort;
    };
    TPanelPorts ADXPanelPorts;

    // Raised when an object's visible properties change (row count follows) and on a beep.
    std::function<void()> OnRowsChanged;
    std::function<void()> OnBeep;

private:
    bool fReadOnly = false;
    void RestoreHidden();
    void Beep() const
    {
        if (OnBeep)
            OnBeep();
    }
    bool WriteText(TPropBase* prop, const QString& name, const QString& text) const;

    TPropList fProps;
    QStringList fHidden;
    QStringList fSelector;
    int fRow = 0;
};

// Display text of a component name: "_" shown as " ", translated.
QString ComponentCaption(const QObject* prop);

} // namespace zel
