#pragma once
// Builds the text of a new document (a template) element by element, one element a line. Every
// attribute value is escaped, so any text placed into a template (a model or panel name with
// '"', '<' or '&', a line break) gives a well-formed file that reads back exactly that text.
// Characters beyond ISO-8859-1 are written as character references, so the text written as
// 8-bit ISO-8859-1 loses nothing.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zel {

// The value escaped for a double-quoted attribute: & < > " and the line-break and tab
// characters as references, characters beyond U+00FF as numeric references.
QString XmlEscapeAttribute(const QString& value);

class TXmlTemplateWriter {
public:
    using TAttributes = std::vector<std::pair<const char*, QString>>;

    // With a declaration the text begins with <?xml version="1.0" encoding="ISO-8859-1"?>.
    explicit TXmlTemplateWriter(bool declaration = true);

    // Start tag of an element that gets children; Close() ends the innermost one.
    void Open(const char* tag, const TAttributes& attributes = {});
    // An element without children.
    void Empty(const char* tag, const TAttributes& attributes = {});
    void Close();

    // The text so far, every open element closed.
    QString Text() const;

private:
    void StartTag(const char* tag, const TAttributes& attributes, bool empty);

    QString fText;
    QStringList fOpen;
};

} // namespace zel
