#include "core/EnumNames.h"

#include "core/NameMap.h"

#include <map>
#include <utility>

namespace zel {

namespace {

std::optional<int> SearchEnumValue(const QMetaEnum& meta, const QString& text)
{
    for (int i = 0; i < meta.keyCount(); ++i) {
        if (text.compare(QLatin1StringView(meta.key(i)), Qt::CaseInsensitive) == 0)
            return meta.value(i);
    }
    return std::nullopt;
}

} // namespace

std::optional<int> EnumValueOf(const QMetaEnum& meta, const QString& text)
{
    if (!meta.isValid() || text.isEmpty())
        return std::nullopt;
    // Stored values are read again and again in the same few spellings: each spelling found is
    // kept with its value, per enumeration (known by its class and where its name text lies).
    // A spelling that names no value is searched each time, so that bad input cannot fill the
    // table.
    constexpr std::size_t kMaxSpellings = 4096;
    static std::map<std::pair<const QMetaObject*, const char*>, TNameMap<int>> bySpelling;
    TNameMap<int>& known = bySpelling[{meta.enclosingMetaObject(), meta.name()}];
    if (const auto it = known.find(text); it != known.end())
        return it->second;
    const std::optional<int> value = SearchEnumValue(meta, text);
    if (value && known.size() < kMaxSpellings)
        known.emplace(text, *value);
    return value;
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
