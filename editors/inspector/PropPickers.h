#pragma once
// The drop-down and picker editors: enumeration (TPropEnumEditor), date (TPropDatePicker) and
// time (TPropTimePicker). Thin widgets over TEnumEditorCore and TDateTimeEditorCore.

#include "editors/inspector/DateTimeEditorCore.h"
#include "editors/inspector/EnumEditorCore.h"

#include <QComboBox>
#include <QDateTimeEdit>

namespace zel {

class TPropEnumEditor : public QComboBox {
    Q_OBJECT
public:
    explicit TPropEnumEditor(QWidget* parent = nullptr);
    TEnumEditorCore& Core() { return fCore; }
    void SetProp(TPropBase* prop, const QString& propName);
    void AddProps(const TPropList* props, const QString& propName);
    void Unbind() { fCore.SetFirstProp(nullptr); }
    bool ListOpen() const { return fListOpen; }
    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ShowItems();

    TEnumEditorCore fCore;
    bool fFilling = false;
    bool fListOpen = false;
};

class TPropDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    TPropDateTimePicker(TPickerKind kind, QWidget* parent);
    TDateTimeEditorCore& Core() { return fCore; }
    void SetProp(TPropBase* prop, const QString& propName);
    void AddProps(const TPropList* props, const QString& propName);
    void Unbind() { fCore.SetFirstProp(nullptr); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The keyboard arriving other than by Tab (a click opened the editor) selects the first part
    // (the hour, the month), as Tab does, so that the digits typed go into it.
    void focusInEvent(QFocusEvent* event) override;
    // A paste by any way (the keys, the menu's Paste, the middle button, an input method's text)
    // is a whole value, taken or told.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The part of the value the digits typed go into: the one selected whole, else the one
    // where the selection starts or the caret stands.
    void SelectPartToType();

    TDateTimeEditorCore fCore;
    bool fShowing = false;
};

class TPropDatePicker : public TPropDateTimePicker {
    Q_OBJECT
public:
    explicit TPropDatePicker(QWidget* parent = nullptr) : TPropDateTimePicker(TPickerKind::Date, parent) {}
};

class TPropTimePicker : public TPropDateTimePicker {
    Q_OBJECT
public:
    explicit TPropTimePicker(QWidget* parent = nullptr) : TPropDateTimePicker(TPickerKind::Time, parent) {}
};

} // namespace zel
