#pragma once
// A repeating element that can also be emptied of its items at once (children of other tags
// stay), for the report and macro documents that are rebuilt from scratch:
//
//   class TXMLRecordsType : public TXMLItemList<TXMLRecordType> {
//       ZEL_XML_ELEMENT("Records")
//   };                                                 //   Count, Items, Add, Insert, Delete, Clear

#include "schemas/XmlNode.h"

namespace zel {

template <class Item> class TXMLItemList : public TXMLNodeCollection<Item> {
public:
    using Inherited = TXMLItemList<Item>;
    using TXMLNodeCollection<Item>::TXMLNodeCollection;

    void Clear()
    {
        for (int i = this->Count(); i-- > 0;)
            this->Delete(i);
    }
};

} // namespace zel
