#include "editors/inspector/PropPickers.h"

#include "core/CommonRoutines.h"
#include "editors/inspector/PropLineEdit.h"

#include <QApplication>
#include <QKeyEvent>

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
}

void TPropDateTimePicker::SetProp(TPropBase* prop, const QString& propName)
{
    fCore.SetProp(prop, propName);
}

void TPropDateTimePicker::AddProps(const TPropList* props, const QString& propName)
{
    fCore.AddProps(props, propName);
}

void TPropDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    if (hasFocus() && fCore.KeyDown(EditorKeyOf(event))) {
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

} // namespace zel
