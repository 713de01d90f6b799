#pragma once
// TInPlaceEditorSet: the in-place editors of a host that draws its own rows: the property
// inspector and the comparison of a found and an expected device. One editor of each kind,
// created hidden on the host; Place binds the editor of a kind to one property of one object and
// puts it (with its "..." or "C" button where the kind has one) over a cell. Values typed are
// written by the editors' own rules into the object, which raises its OnUpdate.

#include "editors/inspector/InspectorRows.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>

class QToolButton;
class QWidget;

namespace zel {

class IUserDialogs;

// Which editors a host gets.
enum class TEditorSetKinds {
    // String, Integer, Hex, Enumeration, Phone, Memo, CID, Date, Time; Center and DaylightSaving
    // show in the String editor.
    Plain,
    // Those and the serial number, name and modem phone editors and the coder and IP frames: the
    // property inspector's fourteen.
    All
};

class TInPlaceEditorSet : public QObject {

public:
    TInPlaceEditorSet(QWidget* host, IUserDialogs* dialogs, TEditorSetKinds kinds = TEditorSetKinds::Plain);

    QWidget* Editor(TInspectorEditor kind) const { return fEditors.value(kind); }
    const QHash<TInspectorEditor, QWidget*>& Editors() const { return fEditors; }
    // The editor placed last and still shown; none when hidden.
    QWidget* Active() const { return fActive; }
    TInspectorEditor ActiveKind() const { return fActive ? fActiveKind : TInspectorEditor::None; }
    QToolButton* InvokeButton() const { return fInvoke; }

    // Binds and shows the editor of the kind over the cell; none for a kind this set lacks.
    QWidget* Place(TInspectorEditor kind, TPropBase* prop, const QString& name, const QRect& cell);
    // Runs the exit handling of a shown text, whole-number or hexadecimal editor (which stores
    // the value typed). A call made while one runs does nothing.
    void EndEditing();
    // Hides every editor and the button, then unbinds them so that nothing more is written.
    void HideAll();
    // The button's command for the shown editor: the memo dialog, centring the text, or the
    // daylight saving dialog.
    void Invoke();
    // Raises OnMoveUp and OnMoveDown for Up and Down in every editor of the set, the enumeration
    // editor (its list closed) and each box of the coder and IP frames included (the date and
    // time pickers keep Up and Down to change their value); and OnMovePrevious and OnMoveNext for
    // Shift+Tab and Tab in every editor, in the coder and IP frames for Shift+Tab in their first
    // box and Tab in their last (between their boxes Tab moves from box to box).
    void ConnectArrowKeys();

    // Up and Down in a text editor; with ConnectArrowKeys also in the enumeration editor and the
    // coder and IP frames.
    std::function<void()> OnMoveUp;
    std::function<void()> OnMoveDown;
    // Shift+Tab and Tab leaving an editor (with ConnectArrowKeys); a host that sets none moves up
    // and down as the arrow keys do.
    std::function<void()> OnMovePrevious;
    std::function<void()> OnMoveNext;
    // Raised when an editor may have stored a value: a key released in a text editor or the
    // editor left, an item or a date
    // picked, after the button's command. Hosts redraw from it later, not inside it (the editor
    // that raised it is still running).
    std::function<void()> OnEdited;

protected:
    // A text editor stores as keys are released and when it is left.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edited()
    {
        if (OnEdited)
            OnEdited();
    }

    QWidget* fHost;
    IUserDialogs* fDialogs;
    QHash<TInspectorEditor, QWidget*> fEditors;
    QPointer<QWidget> fActive;
    TInspectorEditor fActiveKind = TInspectorEditor::None;
    QPointer<TPropBase> fProp;
    QString fName;
    QToolButton* fInvoke = nullptr;
    bool fEnding = false;
};

} // namespace zel
