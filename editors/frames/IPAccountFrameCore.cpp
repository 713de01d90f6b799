/*
 * Edits a list of account numbers 1 to 8 both as text and through eight buttons. Normalise brings
 * the two together: it reads the digits in the text, sets the button states, rewrites the text in
 * standard form and, when asked, writes it to the bound objects. Clicks, Enter, Esc and
 * ValidateClick pass through it, and the last three then call Finish.
 */
#include "editors/frames/IPAccountFrameCore.h"

#include "core/ADXPropDecl.h"

namespace zel {

namespace {
const QString kIPAccountProp = QStringLiteral("IP_Account");
}

// Only the presence of each digit counts, so order, repeats and separators drop out: "3,1,1"
// becomes "1,3", "12" becomes "1,2", and a text without these digits becomes the word for none.
QString NormalisedAccountList(const QString& text)
{
    QStringList numbers;
    for (int n = 1; n <= 8; ++n)
        if (text.contains(QChar(u'0' + n)))
            numbers << QString::number(n);
    return numbers.isEmpty() ? Tr("None") : numbers.join(QLatin1Char(','));
}

TKeyAction TAccountListEditorCore::KeyPress(QChar& ch)
{
    // Keys that carry a control character (Backspace, Ctrl with a letter) go on to the control.
    if ((ch >= u'1' && ch <= u'8') || ch == u',' || !ch.isPrint())
        return TKeyAction::Accept;
    return TKeyAction::Refuse;
}

QString TAccountListEditorCore::TakesOnly() const
{
    return Tr("the account numbers 1 to 8 and \",\"");
}

TIPAccountFrameCore::TIPAccountFrameCore()
{
    fEditor.OnChange = [this](TPropEditorCore*) { ProcessOnChange(); };
}

void TIPAccountFrameCore::SetProp(TPropBase* prop)
{
    if (!prop) {
        fEditor.SetFirstProp(nullptr);
        return;
    }
    fEditor.SetProp(prop, kIPAccountProp);
    // Binding only tidies what is shown; false keeps this step from calling WriteValue on the
    // objects.
    Normalise(false);
    oldIPAddress = fEditor.Text();
    // Esc in the text goes back to the list as shown, not to an unnormalised stored text.
    fEditor.OldValue = oldIPAddress;
}

void TIPAccountFrameCore::AddProps(const TPropList* props, const QString&)
{
    // Without objects the present binding stays as it is.
    if (!props || props->isEmpty())
        return;
    fEditor.AddProps(props, kIPAccountProp);
    Normalise(false);
    oldIPAddress = fEditor.Text();
    fEditor.OldValue = oldIPAddress;
}

void TIPAccountFrameCore::Normalise(bool write)
{
    // Changing the text or telling the host below can lead back here; the flag ends such a nested
    // call at once.
    if (fNormalising)
        return;
    fNormalising = true;
    const QString text = fEditor.Text();
    // The states come from the text before it is rewritten, which holds the same digits as the
    // list.
    for (int n = 1; n <= 8; ++n)
        fDown[size_t(n - 1)] = text.contains(QChar(u'0' + n));
    const QString list = NormalisedAccountList(text);
    if (list != text)
        fEditor.SetText(list);
    // What the user changed is what the objects hold, whether typed or clicked.
    if (write && fEditor.IsBound())
        fEditor.WriteValue();
    if (OnButtonsChanged)
        OnButtonsChanged();
    fNormalising = false;
}

// Edits the text roughly and leaves the tidying to Normalise. Releasing 2 in "1,2,3" leaves
// "1,,3", which becomes "1,3"; pressing 3 on "None" gives "None,3", which becomes "3".
void TIPAccountFrameCore::SpeedButtonClick(int n, bool down)
{
    if (n < 1 || n > 8)
        return;
    const QChar digit(u'0' + n);
    QString text = fEditor.Text();
    if (!down) {
        const int at = text.indexOf(digit);
        if (at >= 0)
            text.remove(at, 1);
    } else if (text.contains(digit)) {
        // Pressing a number already in the list keeps that number alone: "1,2,3" with 2 becomes
        // "2".
        text = QString(digit);
    } else if (!text.isEmpty()) {
        text += QLatin1Char(',') + digit;
    }
    fEditor.SetText(text);
    Normalise();
}

void TIPAccountFrameCore::Finish()
{
    if (fCustomOnExit)
        fCustomOnExit();
}

void TIPAccountFrameCore::ValidateClick()
{
    Normalise();
    Finish();
}

bool TIPAccountFrameCore::KeyDown(TEditorKey key)
{
    if (key == TEditorKey::Enter) {
        Normalise();
        Finish();
        return true;
    }
    if (key == TEditorKey::Esc) {
        // The old list goes back in before Normalise runs, so that the button states follow it and
        // not the abandoned text.
        fEditor.SetText(oldIPAddress);
        Normalise();
        Finish();
        return true;
    }
    return false;
}

} // namespace zel
