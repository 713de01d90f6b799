#include "editors/inspector/PropLineEdit.h"

#include "core/Latin1Text.h"
#include "core/ADXPropDecl.h"

#include "editors/widgets/FormMemo.h"
#include "editors/inspector/MemoEditorCore.h"
#include "editors/inspector/PhoneEditorCore.h"
#include "editors/inspector/PastedText.h"
#include "editors/inspector/TextEditorCores.h"
#include "editors/widgets/EditMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <utility>

namespace zel {

TEditorKey EditorKeyOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: return TEditorKey::Up;
    case Qt::Key_Down: return TEditorKey::Down;
    case Qt::Key_Backtab: return TEditorKey::BackTab;
    case Qt::Key_Tab:
        return event->modifiers().testFlag(Qt::ShiftModifier) ? TEditorKey::BackTab : TEditorKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return TEditorKey::Enter;
    case Qt::Key_Escape: return TEditorKey::Esc;
    case Qt::Key_Space: return TEditorKey::Space;
    default: return TEditorKey::Other;
    }
}

namespace {

// The digits of a text.
QString DigitsOf(QStringView text)
{
    QString digits;
    for (const QChar ch : text)
        if (ch.isDigit())
            digits += ch;
    return digits;
}

// Whether the edit's input mask takes the characters whole in place of the selection (at the caret
// when none is selected), cutting none: tried on a copy, every digit of them must land from there
// on, in order.
bool MaskHoldsWhole(const QLineEdit& edit, const QString& taken)
{
    QLineEdit trial;
    trial.setInputMask(edit.inputMask());
    trial.setText(edit.text());
    const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    if (edit.hasSelectedText())
        trial.setSelection(start, edit.selectionLength());
    else
        trial.setCursorPosition(start);
    trial.insert(taken);
    // As shown, the mask's blanks in their places.
    const QString placed = trial.displayText();
    return DigitsOf(QStringView(placed).mid(start)).startsWith(DigitsOf(taken));
}

// The form of an input mask, as it shows empty.
QString MaskForm(const QString& mask)
{
    QLineEdit empty;
    empty.setInputMask(mask);
    return empty.displayText();
}

} // namespace

TPropLineEdit::TPropLineEdit(std::unique_ptr<TPropEditorCore> core, QWidget* parent)
    : TPropLineEdit(*core, parent)
{
    fOwnedCore = std::move(core);
}

TPropLineEdit::TPropLineEdit(TPropEditorCore& core, QWidget* parent) : QLineEdit(parent), fCore(&core)
{
    // Text dropped here would go round the row's rules.
    setAcceptDrops(false);
    fCore->OnShowText = [this](const QString& text) {
        fShowing = true;
        // The limits of the property bound now, before its text: a value opens whole, whatever
        // the editor was bound to before.
        ApplyLimits(text);
        setText(text);
        fShowing = false;
    };
    fCore->OnSelectAll = [this] { selectAll(); };
    fCore->OnCaretToEnd = [this] { end(false); };
    fCore->OnTakeFocus = [this] {
        if (isVisible())
            setFocus();
    };
    fCore->OnBeep = [] { RefusalBeep(); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!fShowing)
            fCore->UserTextChanged(UserText());
    });
}

TPropLineEdit::~TPropLineEdit()
{
    // Destroying a focused editor must not run its rules against objects that may be gone.
    fCore->SetFirstProp(nullptr);
    fCore->OnShowText = nullptr;
    fCore->OnSelectAll = nullptr;
    fCore->OnCaretToEnd = nullptr;
    fCore->OnTakeFocus = nullptr;
}

void TPropLineEdit::SetProp(TPropBase* prop, const QString& propName)
{
    fCore->SetProp(prop, propName);
    Bound();
}

void TPropLineEdit::AddProps(const TPropList* props, const QString& propName)
{
    fCore->AddProps(props, propName);
    Bound();
}

void TPropLineEdit::Bound()
{
    ApplyLimits(text());
    setReadOnly(fCore->ReadOnly());
}

void TPropLineEdit::ApplyLimits(const QString& shown)
{
    // A stored value longer than its limit is shown whole, never cut by the widget.
    const int limit = fCore->MaxLength() > 0 ? fCore->MaxLength() : 32767;
    setMaxLength(qMax(limit, int(shown.size())));
    setEchoMode(IsMaskedProperty(fCore->PropName()) ? QLineEdit::Password : QLineEdit::Normal);
}

bool TPropLineEdit::event(QEvent* event)
{
    // Tab and Shift+Tab are keys of the editor, not the window's focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TPropLineEdit::keyPressEvent(QKeyEvent* event)
{
    if ((OnFrameKey && OnFrameKey(EditorKeyOf(event))) || fCore->KeyPressed(EditorKeyOf(event))) {
        event->accept();
        return;
    }
    // Ctrl+A selects the whole value in every kind, whatever characters the kind takes.
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() != 1) {
        if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
            QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    TakeCharacter(typed, event);
}

void TPropLineEdit::TakeCharacter(const QString& typed, QKeyEvent* event)
{
    if (OnFrameChar) {
        TPropLineEdit* to = OnFrameChar(typed.front());
        if (!to)
            return;
        // The character goes on into the box that has the keyboard now.
        if (to != this) {
            to->TakeCharacter(typed, nullptr);
            return;
        }
    }
    // A character the files cannot hold is told, whatever the editor's own keys are; a tab or a
    // line break in a paste is no character of a value.
    if (fCore->RefuseUnstorable(typed))
        return;
    // An invisible character (a no-break space) is refused as its paste is; a key's control
    // character (Enter, Backspace) is no character of a value and goes on.
    const QChar first = typed.front();
    if (IsInvisibleCharacter(first.unicode()) && (!event || first.isPrint() || first.category() == QChar::Other_Format)) {
        fCore->RefuseCharacter(first);
        return;
    }
    QChar ch = typed.front();
    const QChar asTyped = ch;
    switch (fCore->TypeCharacter(ch)) {
    case TKeyAction::Refuse:
    case TKeyAction::Swallow: return;
    case TKeyAction::Accept: break;
    }
    // A character taken that the row's length leaves no room for is refused as the key rule
    // refuses one, and the row's length is told with the refused characters.
    if (ch.isPrint() && !isReadOnly() && inputMask().isEmpty() && !hasSelectedText() && text().size() >= maxLength()) {
        fCore->RefuseOverLength();
        return;
    }
    if (event && ch == asTyped) {
        if (ch != QChar(kTab))
            QLineEdit::keyPressEvent(event);
        return;
    }
    if (isReadOnly())
        return;
    insert(QString(ch));
    fCore->UserTextChanged(UserText());
}

void TPropLineEdit::Paste(const QString& text)
{
    if (isReadOnly())
        return;
    const QString value = PastedValue(text);
    if (value.isEmpty() || (OnFramePaste && OnFramePaste(value)))
        return;
    TakeText(value);
}

void TPropLineEdit::TakeText(const QString& text)
{
    if (isReadOnly() || text.isEmpty())
        return;
    // A box of a frame hands each character on as the frame says.
    if (OnFrameChar) {
        const TOneBeep oneBeep;
        // What the files cannot hold is noted at once, each character once; the rest goes on.
        const bool unstorable = fCore->RefuseUnstorable(text);
        for (const char32_t code : text.toUcs4())
            if (!unstorable || code <= 0xFF)
                TakeCharacter(QString::fromUcs4(&code, 1), nullptr);
        return;
    }
    // The mask of a masked editor places the characters; any other editor has the room its length
    // leaves beside the text not selected.
    const int room = inputMask().isEmpty() ? maxLength() - int(this->text().size() - selectedText().size()) : -1;
    const QString taken = fCore->TakeText(text, room);
    if (taken.isEmpty())
        return;
    // A mask that cannot hold the value whole would cut it: it is refused instead.
    if (!inputMask().isEmpty() && !MaskHoldsWhole(*this, taken)) {
        fCore->NoteRefusal(Tr("The value pasted was not taken; it does not fit the form %1").arg(MaskForm(inputMask())));
        return;
    }
    fShowing = true;
    insert(taken);
    fShowing = false;
    fCore->UserTextChanged(UserText());
    fCore->TextTaken();
}

void TPropLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The text being composed shows as the line edit shows it; the text committed goes through
    // the rules a paste goes through.
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&composing);
    CommitReplacing(this, *event, [this](const QString& commit) { TakeText(commit); });
}

void TPropLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the text selected elsewhere.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            Paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TPropLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu's Paste pastes as Ctrl+V does.
    const QPointer<QMenu> menu = CreateEditMenu(this, [this] { Paste(QGuiApplication::clipboard()->text()); });
    {
        const QScopedValueRollback open(fMenuOpen, true);
        menu->exec(event->globalPos());
    }
    delete menu;
}

void TPropLineEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        fCore->KeyUp(EditorKeyOf(event));
}

bool TPropLineEdit::OwnMenuOpen(const QFocusEvent* event) const
{
    // While the menu runs, the window may lose and regain the keyboard with it.
    if (fMenuOpen)
        return true;
    const QWidget* popup = QApplication::activePopupWidget();
    return event->reason() == Qt::PopupFocusReason && popup && popup->parentWidget() == this;
}

void TPropLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Back from the editor's own menu: the text and its selection stay as they were.
    if (OwnMenuOpen(event))
        return;
    fCore->FocusIn();
    // A click that gives the focus comes with its press right after: the press is told (below).
    if (event->reason() == Qt::MouseFocusReason) {
        fFocusByClick = true;
        QMetaObject::invokeMethod(this, [this] { fFocusByClick = false; }, Qt::QueuedConnection);
    }
}

void TPropLineEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    // The press puts the caret where it lands; the click that opened the editor keeps what the
    // focus rule did (the text selected), so that typing replaces it.
    if (std::exchange(fFocusByClick, false))
        fCore->FocusIn();
}

void TPropLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The editor's own menu over it does not leave it.
    if (OwnMenuOpen(event))
        return;
    if (OnLeave)
        OnLeave();
    else
        fCore->Leave();
}

// ---------------------------------------------------------------- kinds

TPropStringEditor::TPropStringEditor(QWidget* parent) : TPropLineEdit(std::make_unique<TPropEditorCore>(), parent) {}

TPropNameEditor::TPropNameEditor(QWidget* parent) : TPropLineEdit(std::make_unique<TNameEditorCore>(), parent) {}
TNameEditorCore& TPropNameEditor::NameCore() const { return static_cast<TNameEditorCore&>(*fCore); }

TPropIntegerEditor::TPropIntegerEditor(QWidget* parent) : TPropLineEdit(std::make_unique<TIntegerEditorCore>(), parent) {}
TIntegerEditorCore& TPropIntegerEditor::IntegerCore() const { return static_cast<TIntegerEditorCore&>(*fCore); }

TPropHexEditor::TPropHexEditor(QWidget* parent) : TPropLineEdit(std::make_unique<THexEditorCore>(), parent) {}
THexEditorCore& TPropHexEditor::HexCore() const { return static_cast<THexEditorCore&>(*fCore); }

TPropModemPhoneEditor::TPropModemPhoneEditor(QWidget* parent)
    : TPropLineEdit(std::make_unique<TModemPhoneEditorCore>(), parent)
{
}

TPropSerialNumberEditor::TPropSerialNumberEditor(QWidget* parent)
    : TPropLineEdit(std::make_unique<TSerialNumberEditorCore>(), parent)
{
}

TPropCIDEditor::TPropCIDEditor(QWidget* parent) : TPropLineEdit(std::make_unique<TCIDEditorCore>(), parent) {}

TPropMemoEditor::TPropMemoEditor(QWidget* parent) : TPropLineEdit(std::make_unique<TMemoEditorCore>(), parent)
{
    setReadOnly(true);
}

TMemoEditorCore& TPropMemoEditor::MemoCore() const { return static_cast<TMemoEditorCore&>(*fCore); }

bool TPropMemoEditor::Execute()
{
    if (!MemoCore().IsBound())
        return false;
    TFormMemo dialog(MemoCore().DialogTitle(), MemoCore().DialogText(), window());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    MemoCore().ApplyDialogText(dialog.Text());
    return true;
}

void TPropMemoEditor::mouseDoubleClickEvent(QMouseEvent*)
{
    Execute();
}

TPropPhoneEditor::TPropPhoneEditor(QWidget* parent) : TPropLineEdit(std::make_unique<TPhoneEditorCore>(), parent)
{
    setInputMask(TPhoneEditorCore::InputMask());
}

} // namespace zel
