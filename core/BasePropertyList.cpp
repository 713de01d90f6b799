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
    if (lists_.contains(key))
        return false;
    lists_.insert(key, propertyList);
    return true;
}

const QStringList* TBasePropertyList::GetPropertyList(const QString& clsNameStr) const
{
    auto it = lists_.constFind(clsNameStr.toLower());
    return it == lists_.constEnd() ? nullptr : &*it;
}

bool TBasePropertyList::IsPropertyListPresent(const QString& clsNameStr) const
{
    return lists_.contains(clsNameStr.toLower());
}

} // namespace zel
