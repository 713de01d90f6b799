#pragma once
// Ordered list of property-keyed entries with look-up that ignores letter case: the shape of
// every metadata list of a configuration object (captions, value texts, limits, hidden names...).
// The entries are implicitly shared: a copy costs a reference and the first change of either
// copy makes it its own, so objects of one class can start from the same declared lists.
// A longer list that is looked up again and again gets a hashed index of its names, shared by
// its copies like the entries; look-ups answer exactly as the plain scan would.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <utility>

namespace zel {

struct NoValue {};

// A letter A to Z of a plain ASCII name as its lower case; any other character as it is.
constexpr char16_t FoldedAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// QString::compare of two names without regard to case. Qt folds each character on its own and
// orders by the first folded character that differs, then by length: plain ASCII is folded here,
// a pair with any other character is left to Qt.
inline int CompareNames(const QString& a, const QString& b)
{
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = pa[i].unicode();
        const char16_t y = pb[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive);
        if (FoldedAscii(x) != FoldedAscii(y))
            return FoldedAscii(x) < FoldedAscii(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Names of properties and values are plain ASCII, so equal names ignoring case have equal
// lengths: the length test spares the case-folding compare for almost every entry.
inline bool SameName(const QString& a, const QString& b) { return a.size() == b.size() && CompareNames(a, b) == 0; }

// A name as a hash key that matches as SameName does: names equal ignoring case hash alike
// (a name with other than ASCII letters is hashed by its case-folded form).
struct TFoldedName {
    QString Name;
    bool operator==(const TFoldedName& other) const { return SameName(Name, other.Name); }
};

inline size_t qHash(const TFoldedName& key, size_t seed = 0) noexcept
{
    const auto mix = [](const QString& text, bool fold, size_t h) {
        for (const QChar c : text) {
            char16_t u = c.unicode();
            if (fold)
                u = FoldedAscii(u);
            h = (h ^ u) * 1099511628211ULL;
        }
        return h;
    };
    const size_t start = seed ^ 14695981039346656037ULL;
    for (const QChar c : key.Name)
        if (c.unicode() >= 0x80)
            return mix(key.Name.toCaseFolded(), false, start);
    return mix(key.Name, true, start);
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

    // The first entry of the name.
    int IndexOf(const QString& key) const
    {
        const qsizetype n = items_.size();
        if (index_ && index_->Covered == n) {
            const auto found = index_->Positions.constFind(TFoldedName{key});
            return found == index_->Positions.constEnd() ? -1 : found.value();
        }
        if (n >= kIndexedFrom && ++scans_ >= kScansBeforeIndex) {
            BuildIndex();
            return IndexOf(key);
        }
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
            Append(key, std::move(value));
    }
    // Appends when the key is not there yet; returns whether it was added.
    bool AddOnce(const QString& key, V value = V())
    {
        if (Contains(key))
            return false;
        Append(key, std::move(value));
        return true;
    }
    void Append(const QString& key, V value = V())
    {
        items_.emplace_back(key, std::move(value));
        // An index of this list alone grows with it; one shared with a copy is left to the copy.
        if (index_ && index_.use_count() == 1 && index_->Covered == items_.size() - 1) {
            AddFirst(index_->Positions, key, items_.size() - 1);
            index_->Covered = items_.size();
        } else {
            DropIndex();
        }
    }
    void SetKey(int i, const QString& key)
    {
        items_[i].first = key;
        DropIndex();
    }
    bool Remove(const QString& key)
    {
        const int i = IndexOf(key);
        if (i < 0)
            return false;
        RemoveAt(i);
        return true;
    }
    void RemoveAt(int i)
    {
        items_.removeAt(i);
        DropIndex();
    }
    void Clear()
    {
        items_.clear();
        DropIndex();
    }
    QStringList Keys() const
    {
        QStringList keys;
        keys.reserve(Count());
        for (const auto& item : items_)
            keys << item.first;
        return keys;
    }
    bool SharesWith(const TMetaList& other) const { return SameStorage(items_, other.items_); }
    // Makes the index of a longer list now, for the copies that are yet to be made of it.
    void PrepareIndex() const
    {
        if (items_.size() >= kIndexedFrom && !(index_ && index_->Covered == items_.size()))
            BuildIndex();
    }

private:
    // Shorter lists are scanned; a longer one gets its index after a few scans, so that a list
    // looked up once or twice never pays for it.
    static constexpr qsizetype kIndexedFrom = 16;
    static constexpr int kScansBeforeIndex = 4;

    struct TIndex {
        QHash<TFoldedName, int> Positions; // the first entry of each name
        qsizetype Covered = 0;             // the entries it was made from
    };

    // Keeps the position of the first entry of a name.
    static void AddFirst(QHash<TFoldedName, int>& positions, const QString& key, qsizetype i)
    {
        TFoldedName name{key};
        if (!positions.contains(name))
            positions.insert(std::move(name), static_cast<int>(i));
    }
    void BuildIndex() const
    {
        auto index = std::make_shared<TIndex>();
        index->Positions.reserve(items_.size());
        for (qsizetype i = 0; i < items_.size(); ++i)
            AddFirst(index->Positions, items_.at(i).first, i);
        index->Covered = items_.size();
        index_ = std::move(index);
    }
    void DropIndex()
    {
        index_.reset();
        scans_ = 0;
    }

    QList<std::pair<QString, V>> items_;
    mutable std::shared_ptr<TIndex> index_;
    mutable int scans_ = 0;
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
