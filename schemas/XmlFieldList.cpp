/*
 * Prepares lookups by name and by nested slot once, at construction, so later calls need no scan,
 * and translates type names to and from the enum.
 */
#include "schemas/XmlFieldList.h"

namespace zel {

TXmlFieldList::TXmlFieldList(std::vector<TXmlFieldDef> fields)
    : fFields(std::move(fields))
{
    for (int i = 0; i < Count(); ++i) {
        const TXmlFieldDef& field = fFields[std::size_t(i)];
        const QString key = field.Name.toLower();
        // The first of equal names wins: for A, b, a the index holds a at 0 and b at 1, and the
        // third field is reached by position only.
        if (!fIndex.contains(key))
            fIndex.insert(key, i);
        // Fields that are not nested get an entry too, so positions match fFields: String, Nested,
        // Nested gives -1, 0, 1.
        fNestedSlot.push_back(field.Type == TXmlFieldType::Nested ? fNestedCount++ : -1);
    }
}

int TXmlFieldList::IndexOf(const QString& name) const
{
    return fIndex.value(name.toLower(), -1);
}

// On false, type keeps the value the caller gave it.
bool XmlFieldTypeFromName(const QString& name, TXmlFieldType& type)
{
    const QString n = name.toLower();
    if (n == QLatin1String("string"))
        type = TXmlFieldType::String;
    else if (n == QLatin1String("i4"))
        type = TXmlFieldType::Integer32;
    else if (n == QLatin1String("i2"))
        type = TXmlFieldType::Integer16;
    else if (n == QLatin1String("nested"))
        type = TXmlFieldType::Nested;
    else
        return false;
    return true;
}

QString XmlFieldTypeName(TXmlFieldType type)
{
    switch (type) {
    case TXmlFieldType::String: return QStringLiteral("string");
    case TXmlFieldType::Integer32: return QStringLiteral("i4");
    case TXmlFieldType::Integer16: return QStringLiteral("i2");
    case TXmlFieldType::Nested: return QStringLiteral("nested");
    }
    return QString();
}

} // namespace zel
