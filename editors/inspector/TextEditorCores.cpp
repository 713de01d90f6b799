#include "editors/inspector/TextEditorCores.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/PropBase.h"
#include "core/UserDialogs.h"
#include "devices/PropDevice.h"

namespace zel {

namespace {

bool IsControl(QChar ch)
{
    return ch == kBackspace || ch == kCtrlC || ch == kCtrlV;
}

bool IsAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

QString Digits()
{
    return Tr("digits");
}

} // namespace

// ---------------------------------------------------------------- name

TKeyAction TNameEditorCore::KeyPress(QChar& ch)
{
    const char16_t c = ch.unicode();
    if (c == u' ') {
        ch = u'_';
        return TKeyAction::Accept;
    }
    const bool forbidden = (c >= 33 && c <= 44) || c == 46 || c == 47 || (c >= 58 && c <= 60)
                           || (c >= 62 && c <= 64) || c == 92 || c == 94 || (c >= 123 && c <= 126);
    if (!forbidden)
        return TKeyAction::Accept;
    // A name is a file's name: told with the characters the files cannot hold.
    Beep();
    if (!fRefused.contains(ch))
        fRefused += ch;
    return TKeyAction::Swallow;
}

bool TNameEditorCore::KeyDown(TEditorKey key)
{
    // Enter puts the name to the rename rule as leaving does.
    if (key == TEditorKey::Enter && OnExitName) {
        Leave();
        return true;
    }
    return TPropEditorCore::KeyDown(key);
}

void TNameEditorCore::KeyUp(TEditorKey key)
{
    if (!OnExitName) {
        TPropEditorCore::KeyUp(key);
        return;
    }
    // The objects keep their name while it is typed.
    if (key == TEditorKey::Esc)
        SetText(OldValue);
}

void TNameEditorCore::ExitHandling()
{
    // A character of the name typed was refused: the name stays as it was, and the row with it.
    if (fRefusedInLeave) {
        fReported = true;
        RestoreOldValues();
        if (OnCaretToEnd)
            OnCaretToEnd();
        return;
    }
    // Without a rename rule the name was written as it was typed.
    if (!OnExitName || !fProp)
        return;
    const QPointer<TPropBase> prop = fProp;
    QString oldName = OldValue;
    QString newName = fText;
    if (oldName == newName)
        return;
    // The host decides on the rename without the object's own update handler; the name the
    // object ends with, accepted or put back, is announced, so that whatever shows the name (the
    // tree node, the status bar) shows the one the object holds.
    TSeldomHandler<TOnUpdateProperty> update = std::move(prop->OnUpdate);
    const bool accepted = OnExitName(oldName, newName);
    if (!prop)
        return;
    prop->OnUpdate = std::move(update);
    if (accepted) {
        OldValue = newName;
        SetText(newName);
        WriteTo(prop, newName);
    } else {
        RestoreOldValues();
    }
}

// ---------------------------------------------------------------- integer

TKeyAction TIntegerEditorCore::KeyPress(QChar& ch)
{
    if (IsAsciiDigit(ch) || IsControl(ch))
        return TKeyAction::Accept;
    if (ch == kTab || ch == kEnter)
        return TKeyAction::Swallow;
    return TKeyAction::Refuse;
}

QString TIntegerEditorCore::TakesOnly() const
{
    return Digits();
}

bool TIntegerEditorCore::KeyDown(TEditorKey key)
{
    if (key == TEditorKey::Esc) {
        RevertAndWrite();
        return true;
    }
    return CommonKeys(key);
}

void TIntegerEditorCore::KeyUp(TEditorKey key)
{
    if (!fText.isEmpty())
        TPropEditorCore::KeyUp(key);
}

void TIntegerEditorCore::ExitHandling()
{
    // Left empty: the objects get back what they held (a number typed before it was deleted
    // has been written as it was typed).
    if (fText.isEmpty()) {
        RestoreOldValues();
        return;
    }
    WriteValue();
    if (!CheckMinMax(true) || !CheckLength(true) || !fIsDupPort)
        return;
    const int clash = fIsDupPort(this);
    if (clash == 0)
        return;
    const QString message = clash == 1 ? Tr("Port conflicts with Panel's port - should be unique")
                                       : Tr("Port conflicts with one of IP account's port - should be unique");
    if (Dialogs)
        Dialogs->ShowMessage(TDialogKind::Warning, message);
    fReported = true;
    RestoreOldValues();
    if (OnTakeFocus)
        OnTakeFocus();
}

// ---------------------------------------------------------------- hexadecimal

void THexEditorCore::SetProp(TPropBase* prop, const QString& propName)
{
    ZoneType = prop && prop->BaseType(propName) == TBaseType::btZone;
    TPropEditorCore::SetProp(prop, propName);
}

void THexEditorCore::AddProps(const TPropList* props, const QString& propName)
{
    if (props && !props->isEmpty())
        ZoneType = props->first() && props->first()->BaseType(propName) == TBaseType::btZone;
    TPropEditorCore::AddProps(props, propName);
}

TKeyAction THexEditorCore::KeyPress(QChar& ch)
{
    const char16_t c = ch.unicode();
    const bool hexLetter = (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    const bool zone = ZoneType && (c == u'Z' || c == u'z');
    if (hexLetter || zone) {
        ch = ch.toUpper();
        return TKeyAction::Accept;
    }
    if (IsAsciiDigit(ch) || IsControl(ch))
        return TKeyAction::Accept;
    // Enter has written the text as its key went down.
    if (ch == kTab || ch == kEnter)
        return TKeyAction::Swallow;
    return TKeyAction::Refuse;
}

QString THexEditorCore::TakesOnly() const
{
    return ZoneType ? Tr("the digits 0 to 9, the letters A to F and Z") : Tr("the digits 0 to 9 and the letters A to F");
}

bool THexEditorCore::KeyDown(TEditorKey key)
{
    if (key == TEditorKey::Enter) {
        WriteValue();
        return true;
    }
    if (key == TEditorKey::Esc) {
        RevertAndWrite();
        return true;
    }
    return CommonKeys(key);
}

void THexEditorCore::ExitHandling()
{
    WriteValue();
    if (!fProp->CheckLength(fPropName))
        return;
    if (fText.size() != fProp->MaxLength(fPropName, 0))
        ReportError(TErrorType::Len);
}

// ---------------------------------------------------------------- modem phone

TKeyAction TModemPhoneEditorCore::KeyPress(QChar& ch)
{
    if (IsAsciiDigit(ch) || IsControl(ch) || ch == u'#' || ch == u'*' || ch == u',')
        return TKeyAction::Accept;
    return TKeyAction::Refuse;
}

QString TModemPhoneEditorCore::TakesOnly() const
{
    return Tr("digits, \"#\", \"*\" and \",\"");
}

// ---------------------------------------------------------------- serial number

TKeyAction TSerialNumberEditorCore::KeyPress(QChar& ch)
{
    if (IsAsciiDigit(ch) || IsControl(ch))
        return TKeyAction::Accept;
    if (ch == kTab || ch == kEnter)
        return TKeyAction::Swallow;
    return TKeyAction::Refuse;
}

QString TSerialNumberEditorCore::TakesOnly() const
{
    return Digits();
}

bool TSerialNumberEditorCore::KeyDown(TEditorKey key)
{
    if (key != TEditorKey::Esc)
        return false;
    RevertAndWrite();
    return true;
}

void TSerialNumberEditorCore::ExitHandling()
{
    WriteValue();
    if (!CheckLength(true))
        return;
    const QString number = CurrentValue();
    if (number.size() >= 9) {
        const QString checkDigit = QString::number(SerialNumberCheckDigit(number));
        if (number.mid(9, 1) != checkDigit) {
            ReportError(TErrorType::NoValid);
            return;
        }
    }
    if (auto* device = qobject_cast<TPropDevice*>(fProp.data()); device && !device->ValidateSerialNumber()) {
        ReportError(TErrorType::NoValid);
        return;
    }
    if (fText != QLatin1String("0000000000") && fProp->IsDuplicate(fPropName, fText))
        ReportError(TErrorType::Dup);
}

// ---------------------------------------------------------------- contact ID

TKeyAction TCIDEditorCore::KeyPress(QChar& ch)
{
    // A digit goes into the text; the code is written once it passes its checks (key release,
    // leaving), never the part typed so far.
    if (IsAsciiDigit(ch) || IsControl(ch) || ch == kEnter)
        return TKeyAction::Accept;
    if (ch == kTab)
        return TKeyAction::Swallow;
    return TKeyAction::Refuse;
}

QString TCIDEditorCore::TakesOnly() const
{
    return Digits();
}

bool TCIDEditorCore::KeyDown(TEditorKey key)
{
    if (key != TEditorKey::Esc)
        return CommonKeys(key);
    TakeBack();
    return true;
}

void TCIDEditorCore::KeyUp(TEditorKey)
{
    if (AllChecks(false))
        WriteValue();
}

bool TCIDEditorCore::CheckLength(bool report)
{
    // While the user types, a code that is still too short is no fault to beep at.
    if (!report) {
        if (!fProp || !fProp->CheckLength(fPropName))
            return true;
        const int maxLength = fProp->MaxLength(fPropName, 0);
        return maxLength == 0 || (fText.size() <= maxLength && fText.size() >= fProp->MinLength(fPropName));
    }
    return TPropEditorCore::CheckLength(report);
}

bool TCIDEditorCore::AllChecks(bool report)
{
    return CheckLength(report) && CheckMinMax(report) && CheckDuplicate(report);
}

void TCIDEditorCore::ExitHandling()
{
    if (AllChecks(true))
        WriteValue();
}

} // namespace zel
