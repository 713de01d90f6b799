#pragma once
// An element a store handler found, kept for the handler's next call while no configuration
// document changed (DocumentGeneration): an object's values are read one after another, and
// the kept binding also keeps its place among the element's attributes for the next read.

#include "core/DocumentGeneration.h"
#include "schemas/XmlNode.h"

#include <utility>

namespace zel {

template <class E> class TKeptElement {
public:
    // The element of the number under root: the one kept while it is still that, else find()'s
    // (kept from then on). What find raises passes to the caller and leaves nothing kept.
    template <class Find> const E& Get(const TXMLNode& root, int number, Find&& find)
    {
        if (fGeneration != DocumentGeneration() || fNumber != number || fRoot != root.Node()
            || fDocument != root.DocumentPtr().get() || fElement.IsNull()) {
            fElement = E();
            fGeneration = Unknown;
            fElement = std::forward<Find>(find)();
            // Finding it may have added it: the count after the find is the one it stands for.
            fGeneration = DocumentGeneration();
            fNumber = number;
            fRoot = root.Node();
            fDocument = root.DocumentPtr().get();
        }
        return fElement;
    }

private:
    static constexpr quint64 Unknown = ~quint64(0);
    quint64 fGeneration = Unknown;
    int fNumber = 0;
    pugi::xml_node fRoot;
    const TXMLDocument* fDocument = nullptr;
    E fElement;
};

} // namespace zel
