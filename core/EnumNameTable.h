#pragma once
// The names of one registered enumeration, made once from its meta data and kept for the life
// of the program: every value's name and every name's value without a search of the key list.

#include "core/NameMap.h"

#include <QMetaEnum>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace zel {

class TEnumNames {
public:
    // The table of a registered enumeration; nullptr for an invalid one.
    static const TEnumNames* Of(const QMetaEnum& meta);

    // Name of the value with the given ordinal (the first key of that value); empty text when
    // there is none.
    QString NameOf(int value) const;
    // Ordinal of the first key whose name equals text ignoring case; nothing for any other text.
    std::optional<int> ValueOf(const QString& text) const;

    explicit TEnumNames(const QMetaEnum& meta);

private:
    std::optional<int> SearchValue(const QString& text) const;

    QMetaEnum fMeta;
    int fFirstValue = 0;
    std::vector<QString> fByValue;   // indexed by value - fFirstValue when the values are close
    // Each key as written, with the value a search finds for it: a short list is scanned, a long
    // one hashed.
    std::vector<std::pair<QString, int>> fKeys;
    TNameMap<int> fByKey;
    mutable TNameMap<int> fOtherSpellings;   // other spellings found, bounded
};

} // namespace zel
