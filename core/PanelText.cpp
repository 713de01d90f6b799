/*
 * Decodes a panel's text field and reports a changed text to the innermost listener, the top of a
 * stack linked through fOuter, so listeners must end in the reverse order of their making.
 */
#include "core/PanelText.h"

#include "core/ADXPropDecl.h"

namespace zel {

namespace {

// The notes listening now (the innermost); one thread decodes what panels send.
TPanelTextNotes* gListening = nullptr;

} // namespace

bool IsStorableTextCharacter(char32_t code)
{
    return code == 0x09 || code == 0x0A || code == 0x0D || (code >= 0x20 && code <= 0x7E)
           || (code >= 0xA0 && code <= 0xFF);
}

QString TextFromPanel(QByteArrayView bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    const QByteArrayView field = zero >= 0 ? bytes.first(zero) : bytes;
    QString text = QString::fromLatin1(field);
    QStringList codes;
    for (QChar& c : text) {
        if (IsStorableTextCharacter(c.unicode()))
            continue;
        const QString code = QString::number(c.unicode());
        // Each code is listed once, in order of first appearance: bytes 0x41 0x07 0x42 0x07 give
        // "A B " and the codes "7".
        if (!codes.contains(code))
            codes << code;
        c = QLatin1Char(' ');
    }
    // Without a listener the blanks are still put in; just the note is dropped.
    if (codes.isEmpty() || !gListening)
        return text;
    // The same text told once (one block read into two panels).
    const QString line = FillS(Tr("The panel's text \"%s\" held characters the files cannot hold (codes %s); "
                                  "each became a blank."),
                               {text.trimmed(), codes.join(QStringLiteral(", "))});
    if (!gListening->fLines.contains(line))
        gListening->fLines << line;
    return text;
}

TPanelTextNotes::TPanelTextNotes(QStringList& lines)
    : fOuter(gListening)
    , fLines(lines)
{
    gListening = this;
}

// Null again once the outermost listener goes.
TPanelTextNotes::~TPanelTextNotes() { gListening = fOuter; }

} // namespace zel
