/*
 * Keeps reusable editors, one for each kind of value, as children of a host widget and shows at
 * most one of them over a cell, with a small command button beside it where the kind has one.
 * Place clears the previous binding through HideAll, binds the new property and remembers it for
 * Invoke, which runs the button's command on it. Key releases, lost focus, picks and finished
 * commands all end in Edited(), while EndEditing makes the text, integer and hex boxes store what
 * was typed. Moving between rows is left to the owner's OnMove handlers, which ConnectArrowKeys
 * spreads over the editors.
 */
#include "editors/inspector/InPlaceEditorSet.h"

#include "core/PropText.h"
#include "core/CommonRoutines.h"
#include "editors/inspector/ComparisonEditorRules.h"
#include "editors/EditorsLog.h"
#include "editors/widgets/FormDaylightSaving.h"
#include "editors/frames/PropFrames.h"
#include "editors/inspector/PropLineEdit.h"
#include "editors/inspector/PropPickers.h"
#include "editors/inspector/TextEditorCores.h"

#include <QEvent>
#include <QToolButton>

namespace zel {

namespace {
constexpr int kButtonWidth = 20;
}

// The String, Integer and Hex boxes are made whatever kinds says, and EndEditing depends on that
// because it uses them without a null check. Unless kinds is All there is no editor for
// SerialNumber, Name, ModemPhone, Coder or IP, and Place returns null for them.
TInPlaceEditorSet::TInPlaceEditorSet(QWidget* host, IUserDialogs* dialogs, TEditorSetKinds kinds)
    : QObject(host)
    , fHost(host)
    , fDialogs(dialogs)
{
    auto addLine = [&](TInspectorEditor kind, TPropLineEdit* editor) {
        editor->Core().Dialogs = dialogs;
        // OnMoveUp is read when the key arrives, not here, so the owner may set it after
        // construction.
        editor->Core().OnMoveUp = [this](TPropEditorCore*) {
            if (OnMoveUp)
                OnMoveUp();
        };
        editor->Core().OnMoveDown = [this](TPropEditorCore*) {
            if (OnMoveDown)
                OnMoveDown();
        };
        editor->installEventFilter(this);
        fEditors.insert(kind, editor);
    };
    const bool all = kinds == TEditorSetKinds::All;
    addLine(TInspectorEditor::String, new TPropStringEditor(host));
    if (all) {
        addLine(TInspectorEditor::SerialNumber, new TPropSerialNumberEditor(host));
        addLine(TInspectorEditor::Name, new TPropNameEditor(host));
    }
    addLine(TInspectorEditor::Integer, new TPropIntegerEditor(host));
    addLine(TInspectorEditor::Hex, new TPropHexEditor(host));
    addLine(TInspectorEditor::Phone, new TPropPhoneEditor(host));
    if (all)
        addLine(TInspectorEditor::ModemPhone, new TPropModemPhoneEditor(host));
    addLine(TInspectorEditor::Memo, new TPropMemoEditor(host));
    addLine(TInspectorEditor::CID, new TPropCIDEditor(host));
    fEditors.insert(TInspectorEditor::Enumeration, new TPropEnumEditor(host));
    if (all) {
        auto* coder = new TPropFrameCoder(host);
        coder->Core().SetDialogs(dialogs);
        fEditors.insert(TInspectorEditor::Coder, coder);
        auto* ip = new TPropFrameIP(host);
        ip->Core().SetDialogs(dialogs);
        fEditors.insert(TInspectorEditor::IP, ip);
    }
    auto* date = new TPropDatePicker(host);
    auto* time = new TPropTimePicker(host);
    // A date or time pasted that is none is told.
    date->Core().Dialogs = dialogs;
    time->Core().Dialogs = dialogs;
    fEditors.insert(TInspectorEditor::Date, date);
    fEditors.insert(TInspectorEditor::Time, time);
    // activated comes only from a choice made by the user, whereas dateTimeChanged below also
    // follows a value set from code.
    connect(static_cast<TPropEnumEditor*>(fEditors.value(TInspectorEditor::Enumeration)), &QComboBox::activated, this,
            [this] { Edited(); });
    for (TInspectorEditor kind : {TInspectorEditor::Date, TInspectorEditor::Time})
        connect(static_cast<TPropDateTimePicker*>(fEditors.value(kind)), &QDateTimeEdit::dateTimeChanged, this,
                [this] { Edited(); });
    // Children that are not hidden explicitly would appear together with the host; Place shows
    // them one at a time.
    for (QWidget* editor : std::as_const(fEditors))
        editor->hide();
    fInvoke = new QToolButton(host);
    QFont bold = fInvoke->font();
    bold.setBold(true);
    fInvoke->setFont(bold);
    fInvoke->setText(QStringLiteral("..."));
    fInvoke->hide();
    connect(fInvoke, &QToolButton::clicked, this, [this] { Invoke(); });
}

// Returns the editor now over the cell, or null with everything hidden when there is no property,
// no kind or no editor for the kind. After such a null result fProp and fName still hold the
// earlier row's values, so fActive is what tells whether they count.
QWidget* TInPlaceEditorSet::Place(TInspectorEditor kind, TPropBase* prop, const QString& name, const QRect& cell)
{
    HideAll();
    if (!prop || kind == TInspectorEditor::None)
        return nullptr;
    const bool inString = kind == TInspectorEditor::Center || kind == TInspectorEditor::DaylightSaving;
    // Center and DaylightSaving borrow the String box; fActiveKind keeps the real kind, so Invoke
    // still picks the right command.
    QWidget* editor = fEditors.value(inString ? TInspectorEditor::String : kind);
    if (!editor)
        return nullptr;
    if (auto* line = qobject_cast<TPropLineEdit*>(editor)) {
        line->SetProp(prop, name);
        // The box is shared and may still be read only from a DaylightSaving row.
        if (kind == TInspectorEditor::String || kind == TInspectorEditor::Center)
            line->setReadOnly(false);
        if (kind == TInspectorEditor::DaylightSaving) {
            // Only the dialog changes it; the box writes nothing back.
            line->Core().SetAllowOnExitProcessing(false);
            line->setReadOnly(true);
            line->setText(LocalizeText(QStringLiteral("(Daylight Saving)")));
        }
    } else if (auto* enumEditor = qobject_cast<TPropEnumEditor*>(editor)) {
        enumEditor->SetProp(prop, name);
    } else if (auto* picker = qobject_cast<TPropDateTimePicker*>(editor)) {
        picker->SetProp(prop, name);
    }
    QRect area = cell;
    const QString caption = TInspectorRows::InvokeCaptionOf(kind);
    if (!caption.isEmpty()) {
        fInvoke->setText(caption);
        // right() is left + width - 1, hence the + 1: in a cell at x 100 that is 200 wide, the
        // button covers 280 to 299 and the editor 100 to 279.
        fInvoke->setGeometry(cell.right() - kButtonWidth + 1, cell.top(), kButtonWidth, cell.height());
        fInvoke->show();
        fInvoke->raise();
        area.setWidth(cell.width() - kButtonWidth);
    }
    editor->setGeometry(area);
    editor->show();
    editor->raise();
    fActive = editor;
    fActiveKind = kind;
    fProp = prop;
    fName = name;
    return editor;
}

// Replaces the up and down handlers the constructor gave the line boxes and wires the remaining
// editors as well. The handlers look up the owner's callbacks at each key, so those can be set or
// changed after this call.
void TInPlaceEditorSet::ConnectArrowKeys()
{
    const TEditorEvent up = [this](TPropEditorCore*) {
        if (OnMoveUp)
            OnMoveUp();
    };
    const TEditorEvent down = [this](TPropEditorCore*) {
        if (OnMoveDown)
            OnMoveDown();
    };
    // An owner that sets no OnMovePrevious gets Shift+Tab as a plain move up; next falls back to
    // OnMoveDown in the same way.
    const TEditorEvent previous = [this](TPropEditorCore*) {
        if (OnMovePrevious)
            OnMovePrevious();
        else if (OnMoveUp)
            OnMoveUp();
    };
    const TEditorEvent next = [this](TPropEditorCore*) {
        if (OnMoveNext)
            OnMoveNext();
        else if (OnMoveDown)
            OnMoveDown();
    };
    for (QWidget* editor : std::as_const(fEditors)) {
        TPropEditorCore* core = nullptr;
        if (auto* line = qobject_cast<TPropLineEdit*>(editor))
            core = &line->Core();
        else if (auto* enumEditor = qobject_cast<TPropEnumEditor*>(editor))
            core = &enumEditor->Core();
        else if (auto* picker = qobject_cast<TPropDateTimePicker*>(editor))
            core = &picker->Core();
        // For the coder and IP frames core stays null, and their own cores are wired in the
        // branches below.
        if (core) {
            core->OnMoveUp = up;
            core->OnMoveDown = down;
            // Tab and Shift+Tab leave the editor for the next and the previous row.
            core->OnMoveRight = next;
            core->OnMoveLeft = previous;
        } else if (auto* coder = qobject_cast<TPropFrameCoder*>(editor)) {
            coder->Core().OnMoveUp = up;
            coder->Core().OnMoveDown = down;
            coder->Core().OnMoveRight = next;
            coder->Core().OnMoveLeft = previous;
        } else if (auto* ip = qobject_cast<TPropFrameIP*>(editor)) {
            ip->Core().OnMoveUp = up;
            ip->Core().OnMoveDown = down;
            ip->Core().OnMoveRight = next;
            ip->Core().OnMoveLeft = previous;
        }
    }
}

// Watches only the line boxes, since addLine is where the filter gets installed. It reacts to the
// key's release because the press has changed the text by then, and it passes the event on so that
// the box still handles it.
bool TInPlaceEditorSet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
        Edited();
    return QObject::eventFilter(watched, event);
}

// Stores the text of a visible box without moving to another row; the box stays placed and bound
// as far as this method goes.
void TInPlaceEditorSet::EndEditing()
{
    // A nested call made while Leave() is running returns at once, so a value is not stored a
    // second time from inside its own storing.
    if (fEnding)
        return;
    fEnding = true;
    for (TInspectorEditor kind : {TInspectorEditor::String, TInspectorEditor::Integer, TInspectorEditor::Hex}) {
        auto* line = static_cast<TPropLineEdit*>(fEditors.value(kind));
        // HideAll and a DaylightSaving row switch exit processing off, which keeps unbound boxes
        // and the "(Daylight Saving)" caption from being stored as values.
        if (!line->isVisible() || !line->Core().AllowOnExitProcessing())
            continue;
        try {
            line->Core().Leave();
        } catch (const std::exception& e) {
            // Logging the failure here lets the loop go on to the other boxes and fEnding be
            // reset.
            qCWarning(lcEditors) << "in-place editor: storing" << line->Core().PropName() << "failed:" << e.what();
        }
    }
    fEnding = false;
}

// Unbinding and switching off exit processing come before hide(), because hiding the box that has
// the keyboard sends it a FocusOut while the old property could still be bound.
void TInPlaceEditorSet::HideAll()
{
    fActive = nullptr;
    fActiveKind = TInspectorEditor::None;
    for (QWidget* editor : std::as_const(fEditors)) {
        if (auto* line = qobject_cast<TPropLineEdit*>(editor)) {
            line->Unbind();
            line->Core().SetAllowOnExitProcessing(false);
        } else if (auto* enumEditor = qobject_cast<TPropEnumEditor*>(editor)) {
            enumEditor->Unbind();
        } else if (auto* picker = qobject_cast<TPropDateTimePicker*>(editor)) {
            picker->Unbind();
        }
        editor->hide();
    }
    fInvoke->hide();
}

// Does nothing when no editor is placed or the property is gone. The command follows the kind
// given to Place, not the widget that is shown.
void TInPlaceEditorSet::Invoke()
{
    if (!fActive || !fProp)
        return;
    switch (InvokeCommandOf(fActiveKind)) {
    case TInvokeCommand::MemoDialog:
        static_cast<TPropMemoEditor*>(fEditors.value(TInspectorEditor::Memo))->Execute();
        break;
    case TInvokeCommand::CentreText: {
        auto* line = static_cast<TPropLineEdit*>(fEditors.value(TInspectorEditor::String));
        // Centres what the box shows now, including text not yet stored, within the property's
        // maximum length; WriteValue then stores it without waiting for the box to be left.
        const QString centred = TInspectorRows::CenterText(line->text(), fProp->MaxLength(fName, 0));
        line->Core().SetText(centred);
        line->Core().WriteValue();
        break;
    }
    case TInvokeCommand::DaylightSavingDialog:
        if (fDialogs) {
            // exec() returns once the dialog is closed, and Edited() follows however it was
            // closed.
            TFormDaylightSaving dialog(*fDialogs, fHost);
            dialog.SetCompList({fProp.data()});
            dialog.exec();
        }
        break;
    case TInvokeCommand::None:
        // Returns instead of breaking so that Edited() is not called when no command ran.
        return;
    }
    Edited();
}

} // namespace zel
