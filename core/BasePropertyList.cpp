/*
 * Keeps each list once, shared by an exact-spelling map and a lower-case map, so that the usual
 * look-up skips the folding and a returned pointer stays good while the singleton lives.
 */
#include "core/BasePropertyList.h"

namespace zel {

TBasePropertyList& TBasePropertyList::Instance()
{
    static TBasePropertyList instance;
    return instance;
}

bool TBasePropertyList::AddPropertyList(const QString& clsNameStr, const QStringList& propertyList)
{
    const QString key = clsNameStr.toLower();
    // The folded map decides, so "ABC" is refused after "Abc" although exact_ lacks that spelling.
    if (folded_.contains(key))
        return false;
    auto stored = std::make_shared<const QStringList>(propertyList);
    folded_.insert(key, stored);
    exact_.insert(clsNameStr, stored);
    return true;
}

const QStringList* TBasePropertyList::GetPropertyList(const QString& clsNameStr) const
{
    auto hit = exact_.constFind(clsNameStr);
    if (hit != exact_.constEnd())
        return hit->get();
    auto it = folded_.constFind(clsNameStr.toLower());
    return it == folded_.constEnd() ? nullptr : it->get();
}

bool TBasePropertyList::IsPropertyListPresent(const QString& clsNameStr) const
{
    return GetPropertyList(clsNameStr) != nullptr;
}

} // namespace zel
