#include "core/EnumNames.h"
#include "core/EnumNameTable.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace zel {

namespace {

// Up to this many keys, comparing the text with each key is quicker than hashing it.
constexpr int kScannedKeys = 8;

} // namespace

TEnumNames::TEnumNames(const QMetaEnum& meta) : fMeta(meta)
{
    const int count = meta.keyCount();
    if (count == 0)
        return;
    int low = meta.value(0), high = low;
    for (int i = 1; i < count; ++i) {
        low = std::min(low, meta.value(i));
        high = std::max(high, meta.value(i));
    }
    // Values close together (the usual 0, 1, 2, ...) are found by index; any other set is
    // searched the way the meta data does it.
    if (qint64(high) - low < 2 * qint64(count) + 16) {
        fFirstValue = low;
        fByValue.resize(std::size_t(high - low + 1));
        for (int i = count - 1; i >= 0; --i)   // the first key of a value wins
            fByValue[std::size_t(meta.value(i) - low)] = QString::fromLatin1(meta.key(i));
    }
    for (int i = 0; i < count; ++i) {
        const QString key = QString::fromLatin1(meta.key(i));
        if (count <= kScannedKeys)
            fKeys.emplace_back(key, *SearchValue(key));
        else
            fByKey.emplace(key, *SearchValue(key));
    }
}

const TEnumNames* TEnumNames::Of(const QMetaEnum& meta)
{
    if (!meta.isValid())
        return nullptr;
    // An enumeration is known by its class and where its name text lies.
    using TKey = std::pair<const QMetaObject*, const char*>;
    static auto& tables = *new std::map<TKey, std::unique_ptr<TEnumNames>>;   // kept to the end
    static TKey lastKey{nullptr, nullptr};
    static const TEnumNames* last = nullptr;
    const TKey key{meta.enclosingMetaObject(), meta.name()};
    if (key == lastKey)
        return last;
    auto& table = tables[key];
    if (!table)
        table = std::make_unique<TEnumNames>(meta);
    lastKey = key;
    last = table.get();
    return last;
}

QString TEnumNames::NameOf(int value) const
{
    if (!fByValue.empty()) {
        const qint64 at = qint64(value) - fFirstValue;
        return at >= 0 && at < qint64(fByValue.size()) ? fByValue[std::size_t(at)] : QString();
    }
    const char* key = fMeta.valueToKey(value);
    return key ? QString::fromLatin1(key) : QString();
}

std::optional<int> TEnumNames::SearchValue(const QString& text) const
{
    for (int i = 0; i < fMeta.keyCount(); ++i) {
        if (text.compare(QLatin1StringView(fMeta.key(i)), Qt::CaseInsensitive) == 0)
            return fMeta.value(i);
    }
    return std::nullopt;
}

std::optional<int> TEnumNames::ValueOf(const QString& text) const
{
    if (text.isEmpty())
        return std::nullopt;
    for (const auto& [key, value] : fKeys)
        if (key == text)
            return value;
    if (const auto it = fByKey.find(text); it != fByKey.end())
        return it->second;
    // Stored values come back in the same few spellings: each other spelling found is kept with
    // its value. A spelling that names no value is searched each time, so that bad input cannot
    // fill the table.
    constexpr std::size_t kMaxSpellings = 4096;
    if (const auto it = fOtherSpellings.find(text); it != fOtherSpellings.end())
        return it->second;
    const std::optional<int> value = SearchValue(text);
    if (value && fOtherSpellings.size() < kMaxSpellings)
        fOtherSpellings.emplace(text, *value);
    return value;
}

std::optional<int> EnumValueOf(const QMetaEnum& meta, const QString& text)
{
    const TEnumNames* names = TEnumNames::Of(meta);
    return names ? names->ValueOf(text) : std::nullopt;
}

QString EnumNameOf(const QMetaEnum& meta, int value)
{
    const TEnumNames* names = TEnumNames::Of(meta);
    return names ? names->NameOf(value) : QString();
}

QStringList EnumNames(const QMetaEnum& meta)
{
    QStringList names;
    for (int i = 0; i < meta.keyCount(); ++i)
        names << QString::fromLatin1(meta.key(i));
    return names;
}

} // namespace zel
