#pragma once
// The value rules of TKVRSpinEdit, free of widgets: reading and writing the value through the
// text (decimal or hexadecimal, leading zeros, a default text standing for a value below the
// minimum), clamping with carries into and borrows from a linked "upper" spin edit, stepping,
// the characters typing may enter, and what leaving the field rewrites. The widget keeps the
// core's Text on screen; a change the core makes is reported through OnTextChanged.

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace zel {

class TSpinEditCore {
public:
    int MinValue() const { return fMinValue; }
    void SetMinValue(int value) { fMinValue = value; }
    int MaxValue() const { return fMaxValue; }
    void SetMaxValue(int value) { fMaxValue = value; }
    int Increment() const { return fIncrement; }
    void SetIncrement(int value) { fIncrement = value; }
    bool EditorEnabled() const { return fEditorEnabled; }
    void SetEditorEnabled(bool on) { fEditorEnabled = on; }
    bool ReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool on) { fReadOnly = on; }
    bool UseDefaultText() const { return fUseDefaultText; }
    void SetUseDefaultText(bool on) { fUseDefaultText = on; }
    const QString& DefaultText() const { return fDefaultText; }
    void SetDefaultText(const QString& text) { fDefaultText = text; }
    // Changing the number form rewrites the current value in the new form.
    int LeadingZeros() const { return fLeadingZeros; }
    void SetLeadingZeros(int digits);
    bool ShowHex() const { return fShowHex; }
    void SetShowHex(bool on);
    // The spin edit that takes carries and borrows; nullptr for none. A core cannot be its own
    // upper one, nor the upper one of its own upper chain.
    TSpinEditCore* LinkSpinUpper() const { return fLinkUpper; }
    void SetLinkSpinUpper(TSpinEditCore* upper);

    // The text as the user sees it; SetText takes typed text as it is, without reformatting.
    const QString& Text() const { return fText; }
    void SetText(const QString& text);

    int Value() const;
    void SetValue(int value);
    // The value within the range; beyond it a linked upper spin edit takes a carry or a borrow
    // (and so changes), and this one wraps round when the upper one could take it.
    int ClampValue(int value);

    // Add or take Increment; false (and nothing changes) when read-only, for a beep.
    bool StepUp();
    bool StepDown();

    // Characters the field takes: hexadecimal digits in hexadecimal mode; signs, digits and the
    // decimal separator otherwise; control characters other than Enter in both.
    bool AcceptsChar(QChar ch) const;
    // AcceptsChar, and with the editor disabled no printable character, Backspace nor Delete.
    bool AcceptsTypedChar(QChar ch) const;
    // Cutting and pasting are allowed.
    bool CanCutPaste() const { return fEditorEnabled && !fReadOnly; }

    // Whether the text stands for a value within the range (the default text counts): a text that
    // is no number, or a number too large to read, stands for none.
    bool HoldsValue(const QString& text) const;
    // Whether typing more can still bring the text into the range: false for a number beyond the
    // maximum (more digits only make it larger) or too large to read.
    bool CanGrowIntoRange(const QString& text) const;
    // The words for a value outside the range.
    QString RangeWords() const;

    // Leaving the field: a value below the minimum shows the default text (when used); a value
    // out of range or shorter than the leading zeros is written again. True when the value typed
    // was out of range and another one is shown now.
    bool Leave();

    std::function<void(const QString&)> OnTextChanged;

private:
    QString Format(int value) const;
    // The text read as a number in the field's form; false when it is none or too large.
    bool Read(const QString& text, qint64& value) const;
    void Show(const QString& text);

    int fMinValue = 0;
    int fMaxValue = 0;
    int fIncrement = 1;
    bool fEditorEnabled = true;
    bool fReadOnly = false;
    int fLeadingZeros = 0;
    bool fShowHex = false;
    bool fUseDefaultText = false;
    QString fDefaultText;
    TSpinEditCore* fLinkUpper = nullptr;
    QString fText;
};

// The intervals of a held button: the first repeat after 170 ms, then 100 ms, each repeat 3 ms
// faster while the interval is above 5 ms, ending at 4 ms.
class TRepeatTiming {
public:
    // Pressing: the interval to the first repeat.
    int Start();
    // One repeat: the interval to the next one.
    int Tick();

private:
    int fTimerDec = 100;
};

} // namespace zel
