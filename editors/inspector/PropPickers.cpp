#include "editors/inspector/PropPickers.h"

#include "core/CommonRoutines.h"
#include "editors/inspector/PropLineEdit.h"

#include "editors/widgets/EditMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

#include <algorithm>

namespace zel {

// ---------------------------------------------------------------- enumeration

TPropEnumEditor::TPropEnumEditor(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    fCore.OnTranslate = [](const QString& text) { return LocalizeText(text); };
    fCore.OnToggleList = [this] {
        if (fListOpen)
            hidePopup();
        else
            showPopup();
    };
    fCore.OnShowIndex = [this](int) { ShowItems(); };
    fCore.OnBeep = [] { QApplication::beep(); };
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!fFilling)
            fCore.Change(index);
    });
}

void TPropEnumEditor::ShowItems()
{
    fFilling = true;
    clear();
    for (const TEnumItem& item : fCore.Items())
        addItem(item.text, item.ordinal);
    setCurrentIndex(fCore.CurrentIndex());
    fFilling = false;
}

void TPropEnumEditor::SetProp(TPropBase* prop, const QString& propName)
{
    fCore.SetProp(prop, propName);
    ShowItems();
}

void TPropEnumEditor::AddProps(const TPropList* props, const QString& propName)
{
    fCore.AddProps(props, propName);
    ShowItems();
}

void TPropEnumEditor::showPopup()
{
    fListOpen = true;
    QComboBox::showPopup();
}

void TPropEnumEditor::hidePopup()
{
    fListOpen = false;
    QComboBox::hidePopup();
}

bool TPropEnumEditor::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && fCore.OnMoveUp) {
            keyPressEvent(key);
            return true;
        }
    }
    return QComboBox::event(event);
}

void TPropEnumEditor::keyPressEvent(QKeyEvent* event)
{
    if (fCore.KeyDown(EditorKeyOf(event), fListOpen)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// ---------------------------------------------------------------- date and time

TPropDateTimePicker::TPropDateTimePicker(TPickerKind kind, QWidget* parent) : QDateTimeEdit(parent), fCore(kind)
{
    setDisplayFormat(fCore.Format());
    setCalendarPopup(kind == TPickerKind::Date);
    fCore.OnShowValue = [this](const QDateTime& value) {
        fShowing = true;
        if (value.isValid())
            setDateTime(value);
        fShowing = false;
    };
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& value) {
        if (!fShowing)
            fCore.Change(value);
    });
    // The middle button pastes into the text box, which would take it part by part.
    lineEdit()->installEventFilter(this);
    lineEdit()->setAcceptDrops(false);
}

void TPropDateTimePicker::SetProp(TPropBase* prop, const QString& propName)
{
    fCore.SetProp(prop, propName);
}

void TPropDateTimePicker::AddProps(const TPropList* props, const QString& propName)
{
    fCore.AddProps(props, propName);
}

bool TPropDateTimePicker::event(QEvent* event)
{
    // Tab and Shift+Tab are keys of the editor (they leave it for the next or the previous cell),
    // not steps between the parts of the value.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const TEditorKey editorKey = EditorKeyOf(key);
        if ((editorKey == TEditorKey::Tab && fCore.OnMoveRight) || (editorKey == TEditorKey::BackTab && fCore.OnMoveLeft)) {
            keyPressEvent(key);
            return true;
        }
    }
    // The spin box hands an input method's text to its text box itself: it is a paste here.
    if (event->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(event));
        return true;
    }
    return QDateTimeEdit::event(event);
}

void TPropDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    if (hasFocus() && fCore.KeyPressed(EditorKeyOf(event))) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste) || (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ShiftModifier)) {
        if (!isReadOnly())
            fCore.TakePasted(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool digit = typed.size() == 1 && typed.front().isDigit() && !isReadOnly();
    if (!digit) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    // A digit typed over a selection of more than one part (the whole text) goes into the first
    // of them; one the part at the caret cannot take (it is full) goes into that part, selected so
    // that it is typed over.
    const QString selected = lineEdit()->selectedText();
    if (std::any_of(selected.cbegin(), selected.cend(), [](QChar ch) { return !ch.isDigit(); }))
        SelectPartToType();
    const QString before = lineEdit()->text();
    const int caret = lineEdit()->cursorPosition();
    QDateTimeEdit::keyPressEvent(event);
    if (lineEdit()->text() != before || lineEdit()->cursorPosition() != caret)
        return;
    SelectPartToType();
    QDateTimeEdit::keyPressEvent(event);
}

void TPropDateTimePicker::focusInEvent(QFocusEvent* event)
{
    QDateTimeEdit::focusInEvent(event);
    if (!lineEdit()->hasSelectedText() && sectionCount() > 0)
        setSelectedSection(sectionAt(0));
}

void TPropDateTimePicker::inputMethodEvent(QInputMethodEvent* event)
{
    // One character committed is one typed (the spin box hands it to its text box); more are a
    // paste.
    if (event->commitString().toUcs4().size() < 2 || isReadOnly()) {
        QDateTimeEdit::event(event);
        return;
    }
    const QString committed = event->commitString();
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    QDateTimeEdit::event(&composing);
    fCore.TakePasted(committed);
    event->accept();
}

void TPropDateTimePicker::contextMenuEvent(QContextMenuEvent* event)
{
    // The text box's edit menu, its Paste pasting as the keys do, and the steps of the value.
    const std::unique_ptr<QMenu> menu(CreateEditMenu(lineEdit(), [this] {
        if (!isReadOnly())
            fCore.TakePasted(QGuiApplication::clipboard()->text());
    }));
    menu->addSeparator();
    QAction* up = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "&Step up"));
    up->setEnabled(!isReadOnly() && (stepEnabled() & StepUpEnabled));
    connect(up, &QAction::triggered, this, [this] { stepBy(1); });
    QAction* down = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "Step &down"));
    down->setEnabled(!isReadOnly() && (stepEnabled() & StepDownEnabled));
    connect(down, &QAction::triggered, this, [this] { stepBy(-1); });
    menu->exec(event->globalPos());
}

bool TPropDateTimePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        if (!isReadOnly() && QGuiApplication::clipboard()->supportsSelection())
            fCore.TakePasted(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void TPropDateTimePicker::SelectPartToType()
{
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    // The parts are the runs of digits; the separators between them count the part.
    int part = 0;
    for (int i = 0; i < from && i < text.size(); ++i)
        if (!text[i].isDigit() && i + 1 < text.size() && text[i + 1].isDigit())
            ++part;
    if (part < sectionCount())
        setSelectedSection(sectionAt(part));
}

} // namespace zel
