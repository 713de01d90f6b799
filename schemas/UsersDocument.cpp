/*
 * Builds a users document by parsing template text, reading no file.
 */
#include "schemas/UsersDocument.h"

#include "schemas/SmallDocumentTemplates.h"

namespace zel {

IXMLUsers NewUsersDocument(const QString& fileName)
{
    // Template characters outside Latin-1 would be lost in this conversion.
    const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(GetUsersTemplate().toLatin1(), fileName);
    return TXMLNode(doc, doc->DocumentElement()).As<TXMLUsersType>();
}

} // namespace zel
