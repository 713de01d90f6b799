/*
 * Keeps a spin edit's value only as text: it is parsed whenever a number is needed and formatted
 * again after a change. Setting and stepping run through SetValue, which shows the default text or
 * clamps, formats and hands the result to Show, where the change callback fires. Clamping is not a
 * pure calculation, since it can change the linked upper edit, so a change must clamp just once.
 * Typed text enters through SetText unformatted, and Leave later brings it into range and form.
 */
#include "editors/widgets/SpinEditCore.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"
#include "editors/EditorsLog.h"

#include <QLocale>

#include <algorithm>

namespace zel {

void TSpinEditCore::SetLeadingZeros(int digits)
{
    if (digits == fLeadingZeros)
        return;
    const int value = Value();
    fLeadingZeros = std::max(0, digits);
    SetValue(value);
}

void TSpinEditCore::SetShowHex(bool on)
{
    if (on == fShowHex)
        return;
    // Read before the form changes, since the same text means another number after it: "10" is 10
    // in decimal and 16 in hexadecimal.
    const int value = Value();
    fShowHex = on;
    SetValue(value);
}

void TSpinEditCore::SetLinkSpinUpper(TSpinEditCore* upper)
{
    // Walking up the chain finds a loop before it is made; a closed one could pass carries round
    // without end.
    for (TSpinEditCore* link = upper; link; link = link->fLinkUpper) {
        if (link == this) {
            qCWarning(lcEditors) << "A spin edit cannot carry into itself; the link is dropped";
            upper = nullptr;
            break;
        }
    }
    fLinkUpper = upper;
}

void TSpinEditCore::SetText(const QString& text)
{
    fText = text;
}

void TSpinEditCore::Show(const QString& text)
{
    if (text == fText)
        return;
    fText = text;
    if (OnTextChanged)
        OnTextChanged(fText);
}

int TSpinEditCore::Value() const
{
    // One increment below the minimum, so that StepUp from the default text lands exactly on the
    // minimum: with minimum 1 and increment 1, 0 becomes 1.
    if (fUseDefaultText && fText == fDefaultText)
        return fMinValue - fIncrement;
    bool ok = false;
    if (fShowHex) {
        // Read unsigned, as Format writes it, so FFFFFFFF comes back as -1.
        const int value = static_cast<int>(fText.trimmed().toUInt(&ok, 16));
        return ok ? value : fMinValue;
    }
    const int value = fText.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

int TSpinEditCore::ClampValue(int value)
{
    if (fMaxValue == fMinValue)
        return fMinValue;
    if (value < fMinValue) {
        int result = fUseDefaultText ? fMinValue - fIncrement : fMinValue;
        if (fLinkUpper) {
            // The upper edit steps first and its new value decides: with 0 to 59 here and the
            // upper one going from 5 to 4, above its minimum 0, -1 becomes 59.
            fLinkUpper->SetValue(fLinkUpper->Value() - 1);
            if (fLinkUpper->Value() > fLinkUpper->MinValue())
                result = fMaxValue;
        }
        return result;
    }
    if (value > fMaxValue) {
        int result = fMaxValue;
        if (fLinkUpper) {
            fLinkUpper->SetValue(fLinkUpper->Value() + 1);
            if (fLinkUpper->Value() < fLinkUpper->MaxValue())
                result = fMinValue;
        }
        return result;
    }
    return value;
}

QString TSpinEditCore::Format(int value) const
{
    if (fShowHex)
        return QString::number(static_cast<uint>(value), 16).toUpper().rightJustified(fLeadingZeros, u'0');
    // Widened before abs because the lowest int has no positive counterpart; the sign goes outside
    // the padding, so -5 with three digits is -005.
    const QString digits = QString::number(std::abs(static_cast<qint64>(value))).rightJustified(fLeadingZeros, u'0');
    return value < 0 ? u'-' + digits : digits;
}

void TSpinEditCore::SetValue(int value)
{
    // Returning here keeps a step below the minimum from borrowing from the upper edit.
    if (fUseDefaultText && value < fMinValue) {
        Show(fDefaultText);
        return;
    }
    Show(Format(ClampValue(value)));
}

bool TSpinEditCore::StepUp()
{
    if (fReadOnly)
        return false;
    SetValue(Value() + fIncrement);
    return true;
}

bool TSpinEditCore::StepDown()
{
    if (fReadOnly)
        return false;
    SetValue(Value() - fIncrement);
    return true;
}

bool TSpinEditCore::AcceptsChar(QChar ch) const
{
    if (ch.unicode() < 32)
        return ch != u'\r';
    if (fShowHex)
        return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F') || (ch >= u'a' && ch <= u'f');
    return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == QLocale().decimalPoint().front();
}

bool TSpinEditCore::AcceptsTypedChar(QChar ch) const
{
    if (!AcceptsChar(ch))
        return false;
    if (!fEditorEnabled && (ch.unicode() >= 32 || ch == u'\b' || ch.unicode() == 127))
        return false;
    return true;
}

bool TSpinEditCore::Read(const QString& text, qint64& value) const
{
    const QString number = text.trimmed();
    // A number written longer than any the field shows (a sign and its digits) is none it holds,
    // whatever zeros lead it.
    const qsizetype longest = std::max({Format(fMinValue).size(), Format(fMaxValue).size(), qsizetype(fLeadingZeros)}) + 1;
    // For 0 to 59 without leading zeros the limit is 3: +59 is read, 0059 is not.
    if (number.isEmpty() || number.size() > longest)
        return false;
    bool ok = false;
    value = number.toLongLong(&ok, fShowHex ? 16 : 10);
    return ok;
}

bool TSpinEditCore::HoldsValue(const QString& text) const
{
    if (fUseDefaultText && text == fDefaultText)
        return true;
    qint64 value = 0;
    return Read(text, value) && value >= fMinValue && value <= fMaxValue;
}

bool TSpinEditCore::CanGrowIntoRange(const QString& text) const
{
    if (fUseDefaultText && text == fDefaultText)
        return true;
    const QString number = text.trimmed();
    // A sign alone, or nothing, is a number begun.
    if (number.isEmpty() || number == u"-" || number == u"+")
        return true;
    qint64 value = 0;
    if (!Read(number, value))
        return false;
    // More digits take a number further from zero: one beyond the bound on its side stays beyond.
    return value >= 0 ? value <= fMaxValue : value >= fMinValue;
}

QString TSpinEditCore::RangeWords() const
{
    return FillNumbers(Tr("Value must be between %d and %d"), {fMinValue, fMaxValue});
}

bool TSpinEditCore::Leave()
{
    // Kept because Show may replace fText before the result compares the two.
    const QString typed = fText;
    const int value = Value();
    const int clamped = ClampValue(value);
    const bool outOfRange = !HoldsValue(typed) && !typed.trimmed().isEmpty();
    if (fUseDefaultText && clamped < fMinValue) {
        Show(fDefaultText);
        return outOfRange && fText != typed;
    }
    // Clamped once only: a second clamp would pass a carry or a borrow to the upper spin edit
    // twice.
    // A text that is no number (nothing, a sign alone) shows the value it stands for.
    qint64 read = 0;
    if (clamped != value || fText.size() < fLeadingZeros || !Read(fText, read))
        Show(Format(clamped));
    return outOfRange && fText != typed;
}

int TRepeatTiming::Start()
{
    fTimerDec = 100;
    return 170;
}

int TRepeatTiming::Tick()
{
    // The interval is handed out before it shrinks: 100, 97 and so on to 7, then 4, where it stays
    // because 4 is not above 5.
    const int interval = fTimerDec;
    if (fTimerDec > 5)
        fTimerDec -= 3;
    return interval;
}

} // namespace zel
