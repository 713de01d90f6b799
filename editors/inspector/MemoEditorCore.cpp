#include "editors/inspector/MemoEditorCore.h"

#include "core/ADXPropDecl.h"
#include "core/Latin1Text.h"
#include "core/PropBase.h"

namespace zel {

namespace {
const QString kLineEnd = QStringLiteral("&#13;&#10;");
} // namespace

QStringList MemoLines(const QString& stored)
{
    return TextLines(QString(stored).replace(kLineEnd, QStringLiteral("\n")));
}

QString MemoFromLines(const QStringList& lines)
{
    QString stored;
    for (const QString& line : lines)
        stored += line + kLineEnd;
    return stored;
}

QStringList TextLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = plain.split(QLatin1Char('\n'));
    if (plain.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

QString MemoTooLongWords(qsizetype length)
{
    return Tr("This text is %1 characters long, longer than the %2 a memo holds: shorten it, or Cancel to keep the text as it is stored")
        .arg(QString::number(length), QString::number(TMemoEditorCore::kMaxMemoLength));
}

void TMemoEditorCore::SetProp(TPropBase* prop, const QString& propName)
{
    TPropEditorCore::SetProp(prop, propName);
    SetText(Tr("(Memo)"));
}

void TMemoEditorCore::AddProps(const TPropList* props, const QString& propName)
{
    TPropEditorCore::AddProps(props, propName);
    if (props && !props->isEmpty())
        SetText(Tr("(Memo)"));
}

QString TMemoEditorCore::DialogTitle() const
{
    return fProp ? fProp->DisplayValue(fPropName, fPropName) : QString();
}

QString TMemoEditorCore::DialogText() const
{
    return MemoLines(CurrentValue()).join(QLatin1Char('\n'));
}

void TMemoEditorCore::ApplyDialogText(const QString& text)
{
    // Characters the files cannot hold are left out and told now, the dialog being closed; the
    // rest of the text is stored, as the line editors keep what was typed around a refused key.
    const QString storable = RefuseUnstorable(text) ? StorablePart(text) : text;
    // Never stored cut: a text longer than a memo holds changes nothing.
    const bool tooLong = storable.size() > kMaxMemoLength;
    if (tooLong)
        NoteRefusal(MemoTooLongWords(storable.size()));
    TellRefused();
    if (tooLong)
        return;
    const QString shown = fText;
    fText = MemoFromLines(TextLines(storable));
    fHoldsKeptValues = false;   // the user's choice
    WriteValue();
    fText = shown;
}

} // namespace zel
