/*
 * Builds indented XML text by appending to one string while a stack holds the tags still open.
 * Open writes a start tag and pushes it, Empty writes a finished element and leaves the stack
 * alone, and Close pops the innermost tag. The depth of the stack sets the indentation.
 */
#include "schemas/XmlTemplateWriter.h"

namespace zel {

QString XmlEscapeAttribute(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        char32_t code = c.unicode();
        // A surrogate pair is joined into one character before the switch, so U+1F600 becomes the
        // single reference "&#128512;" and not two halves.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, value.at(i + 1));
            ++i;
        }
        switch (code) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // An XML parser turns a literal tab or line break in an attribute into a blank; a
        // reference keeps the character.
        case '\t': out += QLatin1String("&#9;"); break;
        case '\n': out += QLatin1String("&#10;"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default:
            if (code > 0xFF)
                out += QStringLiteral("&#%1;").arg(quint32(code));
            else
                out += QChar(char16_t(code));
        }
    }
    return out;
}

TXmlTemplateWriter::TXmlTemplateWriter(bool declaration)
{
    if (declaration)
        fText = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
}

void TXmlTemplateWriter::StartTag(const char* tag, const TAttributes& attributes, bool empty)
{
    // Open pushes its tag only after this call, so an element is indented by two blanks for each
    // parent.
    fText += QString(fOpen.size() * 2, u' ');
    fText += u'<';
    fText += QLatin1String(tag);
    for (const auto& [name, value] : attributes) {
        fText += u' ';
        fText += QLatin1String(name);
        fText += QLatin1String("=\"");
        fText += XmlEscapeAttribute(value);
        fText += u'"';
    }
    fText += empty ? QLatin1String("/>\r\n") : QLatin1String(">\r\n");
}

void TXmlTemplateWriter::Open(const char* tag, const TAttributes& attributes)
{
    StartTag(tag, attributes, false);
    fOpen.append(QLatin1String(tag));
}

void TXmlTemplateWriter::Empty(const char* tag, const TAttributes& attributes)
{
    StartTag(tag, attributes, true);
}

void TXmlTemplateWriter::Close()
{
    if (fOpen.isEmpty())
        return;
    // The tag is popped before indenting, which lines the end tag up with its start tag.
    const QString tag = fOpen.takeLast();
    fText += QString(fOpen.size() * 2, u' ') + QLatin1String("</") + tag + QLatin1String(">\r\n");
}

QString TXmlTemplateWriter::Text() const
{
    // Closing happens on a copy, so the writer can go on adding elements afterwards.
    TXmlTemplateWriter copy = *this;
    while (!copy.fOpen.isEmpty())
        copy.Close();
    return copy.fText;
}

} // namespace zel
