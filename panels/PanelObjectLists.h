#pragma once
// Helpers for the numbered configuration objects a panel object keeps in lists (zones, events,
// accounts): 1-based access and the creation of an event table.

#include "core/PropBase.h"

#include <QStringList>
#include <stdexcept>
#include <vector>

namespace zel {

// Object number n of the list (item n - 1); std::out_of_range outside 1 to the list's count.
template <class T> T* ListItem(const std::vector<T*>& list, int number)
{
    if (number < 1 || number > int(list.size()))
        throw std::out_of_range("List index out of bounds");
    return list[std::size_t(number - 1)];
}

// Creates the events of one table as children of the owner: each bound by bind(event), numbered
// from 1, named prefix + its name and then given its name, which the set handler already
// installed writes into the Name of the document item at that position.
template <class Event, class Bind>
void CreateEventList(QObject* owner, std::vector<Event*>& list, const QStringList& names, const QString& prefix,
                     Bind bind)
{
    list.clear();
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto* event = CreateProp<Event>(owner);
        bind(event);
        event->EventID = int(i + 1);
        event->setObjectName(prefix + names.at(i));
        list.push_back(event);
        event->SetEvent(names.at(i));
    }
}

template <class T> void SetListEnableUpdate(const std::vector<T*>& list, bool enable)
{
    for (T* object : list)
        object->SetEnableUpdate(enable);
}

} // namespace zel
