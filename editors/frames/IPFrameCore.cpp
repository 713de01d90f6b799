/*
 * Runs the four octet boxes of an IPv4 value: binding, keys, typed dots and digits, and pasted
 * addresses. Typing and pasting only move the keyboard or fill boxes; writing goes through the
 * base class's Store, which checks the parts and then calls WholeValueRefusal here. PropNames must
 * be filled before SetProp or AddProps binds an object, since both look the octets up by those
 * names.
 */
#include "editors/frames/IPFrameCore.h"

#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"

#include <QRegularExpression>

namespace zel {

bool IsValidSubnetMask(const QStringList& octets)
{
    static const QStringList kMaskOctets = {
        QStringLiteral("255"), QStringLiteral("254"), QStringLiteral("252"), QStringLiteral("248"), QStringLiteral("240"),
        QStringLiteral("224"), QStringLiteral("192"), QStringLiteral("128"), QStringLiteral("000")};
    if (octets.size() != 4)
        return false;
    bool zerosOnly = false;
    for (const QString& octet : octets) {
        // Padding makes "0" and "00" match "000"; an empty octet counts as zero too.
        const QString padded = octet.rightJustified(3, QLatin1Char('0'));
        if (!kMaskOctets.contains(padded))
            return false;
        if (zerosOnly && padded != QLatin1String("000"))
            return false;
        if (padded != QLatin1String("255"))
            zerosOnly = true;
    }
    return true;
}

void TIPFrameCore::SetOctetNames(const QString& rowPropName)
{
    // Whatever the last character is, it is replaced: a row named "Octet3" gives "Octet1" to
    // "Octet4".
    const QString stem = rowPropName.left(rowPropName.size() - 1);
    for (int i = 0; i < 4; ++i)
        PropNames[size_t(i)] = stem + QString::number(i + 1);
}

void TIPFrameCore::SetProp(TPropBase* prop)
{
    for (int i = 1; i <= 4; ++i) {
        if (prop)
            Box(i).SetProp(prop, PropNames[size_t(i - 1)]);
        else
            Box(i).SetFirstProp(nullptr);
    }
}

void TIPFrameCore::AddProps(const TPropList* props, const QString&)
{
    // An empty list leaves the boxes bound as they were.
    if (!props || props->isEmpty())
        return;
    for (int i = 1; i <= 4; ++i)
        Box(i).AddProps(props, PropNames[size_t(i - 1)]);
}

QStringList TIPFrameCore::Octets() const
{
    QStringList octets;
    for (const auto& box : fBoxes)
        octets << box->Text();
    return octets;
}

QString TIPFrameCore::WholeValueRefusal(int& fault, TDialogKind& kind)
{
    if (!OnValidate || OnValidate(this))
        return {};
    // The whole value is at fault, not one octet, so Store puts the keyboard on box 1.
    fault = 1;
    kind = TDialogKind::Warning;
    return Tr("Invalid Subnet Mask");
}

bool TIPFrameCore::KeyDown(int position, TEditorKey key)
{
    if (key == TEditorKey::Tab) {
        if (position == 4 && OnMoveRight) {
            // Stored before the move: when Store refuses, it has already put the keyboard on the
            // box at fault, and the host must not take it away.
            if (Store())
                OnMoveRight(&Box(position));
        } else {
            FocusBox(position % 4 + 1);
        }
        return true;
    }
    if (key == TEditorKey::BackTab) {
        if (position == 1 && OnMoveLeft) {
            if (Store())
                OnMoveLeft(&Box(position));
        } else {
            FocusBox(position == 1 ? 4 : position - 1);
        }
        return true;
    }
    if (key == TEditorKey::Enter) {
        Store();
        return true;
    }
    if (key == TEditorKey::Esc) {
        TakeBack();
        return true;
    }
    if (key == TEditorKey::Up && OnMoveUp) {
        OnMoveUp(&Box(position));
        return true;
    }
    if (key == TEditorKey::Down && OnMoveDown) {
        OnMoveDown(&Box(position));
        return true;
    }
    return false;
}

int TIPFrameCore::CharTyped(int position, QChar ch, bool full)
{
    if (ch == u'.') {
        if (position < 4)
            FocusBox(position + 1);
        return 0;
    }
    // A digit too many in box 4 stays with box 4, where Store looks for it through
    // OverLengthPending.
    if (full && ch >= u'0' && ch <= u'9' && position < 4) {
        FocusBox(position + 1);
        return position + 1;
    }
    return position;
}

bool TIPFrameCore::PasteAddress(const QString& text)
{
    static const QRegularExpression kAddress(QStringLiteral("^\\s*(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)\\s*$"));
    if (!Box(1).IsBound())
        return false;
    const QRegularExpressionMatch address = kAddress.match(text);
    if (!address.hasMatch()) {
        if (!text.contains(QLatin1Char('.')))
            return false;
        // Box 1 holds the words until Store collects them; returning true keeps the text from
        // being typed in piece by piece.
        Box(1).NoteRefusal(Tr("Only a whole address, four numbers joined by \".\", can be pasted here; the text pasted was not taken"));
        return true;
    }
    for (int i = 1; i <= 4; ++i) {
        // Handled as text because the pattern sets no limit on the digits: "007" becomes "7",
        // "000" stops at "0", and a number out of range is left for Store to refuse.
        QString number = address.captured(i);
        while (number.size() > 1 && number.startsWith(QLatin1Char('0')))
            number.remove(0, 1);
        Box(i).SetText(number);
        Box(i).UserTextChanged(number);
    }
    return true;
}

} // namespace zel
