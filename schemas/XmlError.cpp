/*
 * Composes each message once, in the constructor, and keeps it in two forms: UTF-8 bytes for
 * what() and the QString that Message() returns, so a Qt caller gets the text without converting
 * it back from bytes.
 */
#include "schemas/XmlError.h"

namespace zel {

EXmlError::EXmlError(const QString& message)
    : std::runtime_error(message.toStdString()), fMessage(message)
{
}

EXmlConversionError::EXmlConversionError(const char* fromType, const char* toType)
    : EXmlError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                    .arg(QLatin1StringView(fromType), QLatin1StringView(toType)))
{
}

EXmlInterfaceError::EXmlInterfaceError(const QString& actualTag, const QString& expectedTag)
    : EXmlError(QStringLiteral("Interface not supported: the element is \"%1\", expected \"%2\"")
                    .arg(actualTag, expectedTag))
{
}

EXmlIndexError::EXmlIndexError(int index)
    : EXmlError(QStringLiteral("List index out of bounds (%1)").arg(index))
{
}

} // namespace zel
