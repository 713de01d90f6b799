/*
 * Builds a number field with two arrow buttons at its right edge. A click, or a repeat while held,
 * runs up through callbacks from the arrow to the button pair to the field, which asks fCore to
 * step. The field holds the shown text and fCore the value rules, and each passes its changes to
 * the other. Typed and pasted text is tested before it is inserted, so a refusal leaves the field
 * unchanged. Leaving the field settles a value that is still out of range.
 */
#include "editors/widgets/KVRSpinEdit.h"

#include "core/ADXPropDecl.h"
#include "editors/inspector/PastedText.h"
#include "editors/widgets/EditMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace zel {

// ---- TMyTimerSpeedButton ----

TMyTimerSpeedButton::TMyTimerSpeedButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

void TMyTimerSpeedButton::SetFocusRect(bool on)
{
    fFocusRect = on;
    update();
}

void TMyTimerSpeedButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (fAllowTimer) {
        if (!fRepeatTimer) {
            fRepeatTimer = new QTimer(this);
            connect(fRepeatTimer, &QTimer::timeout, this, &TMyTimerSpeedButton::Repeat);
        }
        fRepeatTimer->start(fTiming.Start());
    }
}

void TMyTimerSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The base call comes first and emits clicked when the release is over the button, so a held
    // press ends with one more OnClick after its repeats.
    QToolButton::mouseReleaseEvent(event);
    if (fRepeatTimer)
        fRepeatTimer->stop();
}

void TMyTimerSpeedButton::Repeat()
{
    // Tick gives the wait before the next repeat. Dragging off the button makes isDown() false, so
    // the clicks pause while the timer runs on, and they resume when the pointer returns.
    fRepeatTimer->setInterval(fTiming.Tick());
    if (isDown() && OnClick)
        OnClick();
}

void TMyTimerSpeedButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!fFocusRect)
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(3, 3, -3, -3);
    if (isDown())
        option.rect.translate(2, 2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

// ---- TMySpinButton ----

TMySpinButton::TMySpinButton(QWidget* parent)
    : QWidget(parent), fUpButton(new TMyTimerSpeedButton(this)), fDownButton(new TMyTimerSpeedButton(this))
{
    // Must point to a button from here on: the key and focus handlers use it without a null test.
    fFocusedButton = fUpButton;
    for (TMyTimerSpeedButton* button : {fUpButton, fDownButton}) {
        button->SetAllowTimer(true);
        button->installEventFilter(this);
    }
    fUpButton->setArrowType(Qt::UpArrow);
    fDownButton->setArrowType(Qt::DownArrow);
    fUpButton->OnClick = [this] {
        if (OnUpClick)
            OnUpClick();
    };
    fDownButton->OnClick = [this] {
        if (OnDownClick)
            OnDownClick();
    };
    setFocusPolicy(Qt::NoFocus);
    resize(20, 25);
}

// The two buttons share one pixel row: at height 25 the upper takes rows 0 to 11, and the lower
// starts at 11 with height 14, which ends at 25.
void TMySpinButton::LayoutButtons()
{
    const int w = std::max(15, width());
    const int upHeight = height() / 2;
    fUpButton->setGeometry(0, 0, w, upHeight);
    fDownButton->setGeometry(0, upHeight - 1, w, height() - upHeight + 1);
}

void TMySpinButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() < 15)
        resize(15, height());
    LayoutButtons();
}

// Moves the focus mark to another button. While the widget keeps the NoFocus policy its
// constructor sets, this returns at once and the upper button stays the marked one.
void TMySpinButton::SetFocusBtn(TMyTimerSpeedButton* button)
{
    if (!(focusPolicy() & Qt::TabFocus) || !isEnabled() || button == fFocusedButton)
        return;
    fFocusedButton->SetFocusRect(false);
    fFocusedButton = button;
    if (hasFocus())
        fFocusedButton->SetFocusRect(true);
}

// The linked control is preferred for the focus; this widget takes it only if its own policy
// allows Tab focus. In TKVRSpinEdit the linked control is the edit field itself.
void TMySpinButton::Pressed(TMyTimerSpeedButton* button)
{
    SetFocusBtn(button);
    if (fFocusControl && (fFocusControl->focusPolicy() & Qt::TabFocus) && fFocusControl->isEnabled()
        && !fFocusControl->hasFocus())
        fFocusControl->setFocus(Qt::MouseFocusReason);
    else if ((focusPolicy() & Qt::TabFocus) && isEnabled() && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

// Sees the press before the button does, so the focus has moved before the repeat timer starts.
// The base call returns false, which lets the button handle the press as usual.
bool TMySpinButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Pressed(watched == fUpButton ? fUpButton : fDownButton);
    return QWidget::eventFilter(watched, event);
}

void TMySpinButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        fFocusedButton->click();
        break;
    case Qt::Key_Up:
        SetFocusBtn(fUpButton);
        fUpButton->click();
        break;
    case Qt::Key_Down:
        SetFocusBtn(fDownButton);
        fDownButton->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TMySpinButton::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    fFocusedButton->SetFocusRect(true);
}

void TMySpinButton::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    fFocusedButton->SetFocusRect(false);
}

// ---- TKVRSpinEdit ----

TKVRSpinEdit::TKVRSpinEdit(QWidget* parent) : QLineEdit(parent), fButton(new TMySpinButton(this))
{
    fButton->resize(15, 11);
    fButton->SetFocusControl(this);
    fButton->OnUpClick = [this] { StepUp(); };
    fButton->OnDownClick = [this] { StepDown(); };
    fButton->setCursor(Qt::ArrowCursor);
    // The test keeps the caret, selection and undo history while the user types: setText would
    // reset them even for an equal text, and fCore hears of edits through textChanged below.
    fCore.OnTextChanged = [this](const QString& text) {
        if (QLineEdit::text() != text)
            setText(text);
    };
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { fCore.SetText(text); });
    // Every text that arrives at once goes through one check; one character an input method
    // commits is one typed.
    RouteArrivingText(this, [this](const QString& text, TTextArrival how) {
        if (how == TTextArrival::InputMethod && text.size() == 1)
            TypeCharacter(text.front());
        else
            TakeText(text);
    });
    // The field's own menu (seen before the route's): Cut and Paste only where the field may change.
    installEventFilter(this);
    // Never lower than the text with a quarter line of room and the borders.
    const int textHeight = fontMetrics().height();
    const int systemHeight = QFontMetrics(QApplication::font()).height();
    setMinimumHeight(textHeight + std::min(systemHeight, textHeight) / 4 + 4 + 2);
    LayoutButton();
}

int TKVRSpinEdit::Value() const
{
    return fCore.Value();
}

void TKVRSpinEdit::SetValue(int value)
{
    fCore.SetValue(value);
}

// Both must be set together: the typing and paste paths read isReadOnly(), while the steps and the
// context menu ask only fCore.
void TKVRSpinEdit::SetReadOnly(bool on)
{
    setReadOnly(on);
    fCore.SetReadOnly(on);
}

void TKVRSpinEdit::StepUp()
{
    if (!fCore.StepUp())
        QApplication::beep();
}

void TKVRSpinEdit::StepDown()
{
    if (!fCore.StepDown())
        QApplication::beep();
}

void TKVRSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up) {
        StepUp();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        StepDown();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (fCore.CanCutPaste())
            QLineEdit::keyPressEvent(event);
        else
            QApplication::beep();
        return;
    }
    // Enter goes to the dialog (its default button); it never enters the field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Backspace and Delete get the fixed codes 8 and 127 for the core's test. A key without text,
    // such as Home, leaves ch null and goes straight to QLineEdit, as do Ctrl combinations such as
    // Ctrl+C.
    QChar ch;
    if (event->key() == Qt::Key_Backspace)
        ch = QChar(8);
    else if (event->key() == Qt::Key_Delete)
        ch = QChar(127);
    else if (!event->text().isEmpty())
        ch = event->text().front();
    if (!ch.isNull() && !(event->modifiers() & Qt::ControlModifier)) {
        if (!fCore.AcceptsTypedChar(ch)) {
            QApplication::beep();
            return;
        }
        // A digit that takes the number past its range is told, not taken.
        if (ch.unicode() >= 32 && ch.unicode() != 127 && !isReadOnly() && !fCore.CanGrowIntoRange(TextWith(QString(ch)))) {
            Refuse(fCore.RangeWords());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// Repeats the tests of keyPressEvent for a character that comes without a key event, then inserts
// it itself. A read-only field refuses silently.
bool TKVRSpinEdit::TypeCharacter(QChar ch)
{
    if (isReadOnly())
        return false;
    if (!ch.isPrint() || !fCore.AcceptsTypedChar(ch)) {
        QApplication::beep();
        return false;
    }
    if (!fCore.CanGrowIntoRange(TextWith(QString(ch)))) {
        Refuse(fCore.RangeWords());
        return false;
    }
    insert(QString(ch));
    return true;
}

// Builds the text an insertion would give, without changing the field. With "125" and the caret
// after the 2, typing 7 gives "1275"; with "25" selected it gives "17".
QString TKVRSpinEdit::TextWith(const QString& typed) const
{
    const QString shown = text();
    if (!hasSelectedText())
        return shown.left(cursorPosition()) + typed + shown.mid(cursorPosition());
    const int start = selectionStart();
    return shown.left(start) + typed + shown.mid(start + selectedText().size());
}

void TKVRSpinEdit::Refuse(const QString& words)
{
    RefusalBeep();
    if (OnRefused)
        OnRefused(words);
}

// Nothing is inserted until all tests have passed. A read-only field and a text that PastedValue
// makes empty are turned away silently; the other refusals beep or go through Refuse.
bool TKVRSpinEdit::TakeText(const QString& text)
{
    if (isReadOnly())
        return false;
    if (!fCore.CanCutPaste()) {
        QApplication::beep();
        return false;
    }
    const QString value = PastedValue(text);
    if (value.isEmpty())
        return false;
    // Checked once: a character the field does not take refuses the whole value.
    const TTextCheck check = CheckText(value, [this](QChar& ch) {
        return fCore.AcceptsChar(ch) ? TKeyAction::Accept : TKeyAction::Refuse;
    }, -1);
    const QString refused = check.refused + check.unstorable;
    if (!refused.isEmpty()) {
        Refuse(PastedValueRefusal(fCore.ShowHex() ? Tr("hexadecimal digits") : Tr("digits"), refused));
        return false;
    }
    // The number it makes must be one the field holds: never shown and stored as another.
    if (!fCore.HoldsValue(TextWith(check.taken))) {
        Refuse(fCore.RangeWords());
        return false;
    }
    // insert replaces the selection or goes in at the caret, the same two cases TextWith works
    // out, so the text tested is the text shown.
    insert(check.taken);
    return true;
}

// A true result of Leave means the shown value was replaced, hence the inverted return. OnRefused
// is called directly, so this path does not go through RefusalBeep.
bool TKVRSpinEdit::Settle()
{
    if (!fCore.Leave())
        return true;
    if (OnRefused)
        OnRefused(fCore.RangeWords());
    return false;
}

void TKVRSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu or a list over the field does not leave it (some window systems take the keyboard from
    // the window while the field's own menu is open).
    if (event->reason() != Qt::PopupFocusReason && !fMenuOpen)
        Settle();
}

// The right margin keeps the text clear of the button. At width 100, frame 2 and button width 15
// the button starts at 83 and the margin is 17.
void TKVRSpinEdit::LayoutButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int buttonWidth = fButton->width();
    fButton->setGeometry(width() - buttonWidth - frame, frame, buttonWidth, std::max(1, height() - 2 * frame));
    setTextMargins(0, 0, buttonWidth + 2, 0);
}

void TKVRSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    LayoutButton();
}

void TKVRSpinEdit::Paste()
{
    TakeText(QGuiApplication::clipboard()->text());
}

bool TKVRSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || event->type() != QEvent::ContextMenu)
        return QLineEdit::eventFilter(watched, event);
    // The menu's Paste pastes as Ctrl+V does; Cut and Paste only where the field may change.
    const QPointer<QMenu> menu = CreateEditMenu(this, [this] { Paste(); }, fCore.CanCutPaste());
    {
        // Opening the menu can take the focus from the field; the flag keeps focusOutEvent from
        // settling the value meanwhile, and it is restored when the block ends.
        const QScopedValueRollback open(fMenuOpen, true);
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    }
    delete menu;
    return true;
}

} // namespace zel
