#include "core/EnumNames.h"

namespace zel {

std::optional<int> EnumValueOf(const QMetaEnum& meta, const QString& text)
{
    if (!meta.isValid() || text.isEmpty())
        return std::nullopt;
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text.compare(QLatin1StringView(meta.key(i)), Qt::CaseInsensitive) == 0)
            return meta.value(i);
    }
    return std::nullopt;
}

QString EnumNameOf(const QMetaEnum& meta, int value)
{
    if (!meta.isValid())
        return {};
    const char* key = meta.valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

QStringList EnumNames(const QMetaEnum& meta)
{
    QStringList names;
    for (int i = 0; i < meta.keyCount(); ++i)
        names << QString::fromLatin1(meta.key(i));
    return names;
}

} // namespace zel
