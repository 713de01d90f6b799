#pragma once
// Ordered list of property-keyed entries with look-up that ignores letter case: the shape of
// every metadata list of a configuration object (captions, value texts, limits, hidden names...).
// The entries are implicitly shared: a copy costs a reference and the first change of either
// copy makes it its own, so objects of one class can start from the same declared lists.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace zel {

struct NoValue {};

// Names of properties and values are plain ASCII, so equal names ignoring case have equal
// lengths: the length test spares the case-folding compare for almost every entry.
inline bool SameName(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = pa[i].unicode();
        char16_t y = pb[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z')
            x = static_cast<char16_t>(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = static_cast<char16_t>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

// Whether two implicitly shared lists hold the very same entries without comparing them:
// equal when both are empty or both use one storage. False only means "not known to be equal".
template <typename L>
bool SameStorage(const L& a, const L& b)
{
    return a.size() == b.size() && (a.isEmpty() || a.constData() == b.constData());
}

template <typename V = NoValue>
class TMetaList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const QString& Key(int i) const { return items_.at(i).first; }
    const V& Value(int i) const { return items_.at(i).second; }
    V& Value(int i) { return items_[i].second; }

    int IndexOf(const QString& key) const
    {
        const qsizetype n = items_.size();
        const std::pair<QString, V>* items = items_.constData();
        for (qsizetype i = 0; i < n; ++i)
            if (SameName(items[i].first, key))
                return static_cast<int>(i);
        return -1;
    }
    bool Contains(const QString& key) const { return IndexOf(key) >= 0; }
    const V* Find(const QString& key) const
    {
        const int i = IndexOf(key);
        return i < 0 ? nullptr : &items_.at(i).second;
    }

    // Replaces the value of an existing entry (keeping its key's spelling) or appends one.
    void Put(const QString& key, V value = V())
    {
        const int i = IndexOf(key);
        if (i >= 0)
            items_[i].second = std::move(value);
        else
            items_.emplace_back(key, std::move(value));
    }
    // Appends when the key is not there yet; returns whether it was added.
    bool AddOnce(const QString& key, V value = V())
    {
        if (Contains(key))
            return false;
        items_.emplace_back(key, std::move(value));
        return true;
    }
    void Append(const QString& key, V value = V()) { items_.emplace_back(key, std::move(value)); }
    void SetKey(int i, const QString& key) { items_[i].first = key; }
    bool Remove(const QString& key)
    {
        const int i = IndexOf(key);
        if (i < 0)
            return false;
        items_.removeAt(i);
        return true;
    }
    void RemoveAt(int i) { items_.removeAt(i); }
    void Clear() { items_.clear(); }
    QStringList Keys() const
    {
        QStringList keys;
        keys.reserve(Count());
        for (const auto& item : items_)
            keys << item.first;
        return keys;
    }
    bool SharesWith(const TMetaList& other) const { return SameStorage(items_, other.items_); }

private:
    QList<std::pair<QString, V>> items_;
};

using TNameList = TMetaList<NoValue>;

// A name list kept sorted (ignoring case) that ignores a second entry for the same name.
class TSortedNameList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const QString& Key(int i) const { return items_.at(i); }
    int IndexOf(const QString& key) const;
    bool Contains(const QString& key) const { return IndexOf(key) >= 0; }
    bool Add(const QString& key);
    bool Remove(const QString& key);
    void Clear() { items_.clear(); }
    QStringList Keys() const { return items_; }
    bool SharesWith(const TSortedNameList& other) const { return SameStorage(items_, other.items_); }

private:
    QStringList items_;
};

} // namespace zel
