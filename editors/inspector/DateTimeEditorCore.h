#pragma once
// The date and time pickers: the first object's value read as a date or time text in the
// program's format; every change of the picker is written into every bound object.

#include "editors/inspector/PropEditorCore.h"

#include <QDateTime>

namespace zel {

enum class TPickerKind { Date, Time };

// The program's short date format, "MM/dd/yyyy" (ProgramDateFormat).
QString ProgramShortDateFormat();

class TDateTimeEditorCore : public TPropEditorCore {
public:
    explicit TDateTimeEditorCore(TPickerKind kind) : fKind(kind) {}

    TPickerKind Kind() const { return fKind; }
    QString Format() const;

    void SetProp(TPropBase* prop, const QString& propName) override;
    void AddProps(const TPropList* props, const QString& propName) override;
    // The value shown by the picker (invalid when the stored text is no date or time).
    QDateTime Value() const { return fValue; }
    // The picker changed: the value goes into every object.
    void Change(const QDateTime& value);
    // A text pasted: a whole date or time in the picker's format (a time also with a one-digit
    // hour) is shown and goes into every object; anything else is told and changes nothing.
    // True when it was taken.
    bool TakePasted(const QString& text);
    // Up and Down move between rows; Esc writes the kept values back.
    bool KeyDown(TEditorKey key) override;
    void KeyUp(TEditorKey) override {}
    void FocusIn() override {}
    bool TextIsValue() const override { return false; }

    // View hook: show a value.
    std::function<void(const QDateTime&)> OnShowValue;

protected:
    void ExitHandling() override {}
    void ShowStored(const QString& text);

    TPickerKind fKind;
    QDateTime fValue;
};

} // namespace zel
