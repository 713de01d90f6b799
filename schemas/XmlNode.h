#pragma once
// The element bindings of every document. One class per element type, each a thin declaration
// over the one attribute-access core below; adding an element type takes a few lines:
//
//   class TXMLZoneType : public TXMLNode {              // a single element
//       ZEL_XML_ELEMENT("Zone")                           //   its tag (members below are public)
//       ZEL_XML_TEXT(ZoneName)                            //   QString Get_ZoneName / Set_ZoneName
//       ZEL_XML_INTEGER(Number)                           //   int Get_Number / Set_Number
//       ZEL_XML_DEFAULTED(Mode, "Off")                    //   reads "Off" (and stores it) when empty
//   };
//   using IXMLZone = TXMLZoneType;
//
//   class TXMLZonesType : public TXMLNodeCollection<TXMLZoneType> {  // a list of Zone
//       ZEL_XML_ELEMENT("Zones")
//   };                                                    //   Count, Items, Add, Insert, Delete
//
//   class TXMLPanelType : public TXMLNode {
//       ZEL_XML_ELEMENT("Panel")
//       ZEL_XML_CHILD(TXMLZonesType, Zones)               //   Get_Zones (added when missing)
//   };
//   inline TXMLPanelType LoadPanel(const QString& f) { return LoadDocument<TXMLPanelType>(f); }
//
// Accessor names repeat the attribute or tag exactly, case included. Value kinds:
//   ZEL_XML_TEXT            text: "" when missing or empty
//   ZEL_XML_VALUE_TEXT      value text: missing or empty raises EXmlConversionError
//   ZEL_XML_OPTIONAL_TEXT   optional value text: "" when missing or empty
//   ZEL_XML_DEFAULTED       defaulted value text: missing or empty stores the default and reads it
//   ZEL_XML_DEFAULTED_NONEMPTY  as ZEL_XML_DEFAULTED, and writing "" stores the default
//   ZEL_XML_EVEN_HEX        even hex text: as value text, with one "0" put in front of an odd length
//   ZEL_XML_WIDE_TEXT       wide text: all of Unicode, "" when missing or empty
//   ZEL_XML_INTEGER         integer: signed 32-bit decimal; missing, empty or no number raises
//                           EXmlConversionError
// The 8-bit kinds carry Latin-1 text (a character beyond U+00FF becomes "?").
//
// Reading an attribute or a child element that the element lacks adds it (empty) to the tree,
// so a later save writes it. Nothing is cached outside the tree except a cursor per list (the
// last position reached in that list, and its count) that every change of that list
// invalidates, so walking a list in order is linear, also while other lists are walked in
// between (the items of one list and the sub-lists of each item).
//
// An element is a handle: it shares ownership of its document, and copies refer to the same
// element. A handle to a list item must not be used after that item was deleted.

#include "schemas/XmlDocument.h"
#include "schemas/XmlError.h"

#include <QString>
#include <cstring>
#include <memory>
#include <string_view>

namespace zel {

enum class TXMLValueKind { Text, ValueText, OptionalValueText, EvenHexText, WideText };

namespace xmldetail {
constexpr bool SameTag(const char* a, const char* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
} // namespace xmldetail

class TXMLNode {
public:
    using Inherited = TXMLNode;

    TXMLNode() = default;
    TXMLNode(std::shared_ptr<TXMLDocument> document, pugi::xml_node node)
        : fDoc(std::move(document)), fNode(node)
    {
    }

    bool IsNull() const { return !fDoc || !fNode; }
    // The element's tag.
    QString NodeName() const;
    // The document the element belongs to (EXmlError for an unbound handle).
    TXMLDocument& OwnerDocument() const;
    const std::shared_ptr<TXMLDocument>& DocumentPtr() const { return fDoc; }
    // The element in the tree. Attributes must not be removed through it (the bindings keep a
    // lookup hint into the element's attributes and never remove one themselves).
    pugi::xml_node Node() const { return fNode; }

    // Generic access by name: an attribute as text (added when missing), set an attribute as
    // text, a child element (added when missing).
    QString GetAttribute(const char* name) const { return ReadString(name, TXMLValueKind::Text); }
    void SetAttribute(const char* name, const QString& value) { WriteString(name, value, TXMLValueKind::Text); }
    TXMLNode ChildNode(const char* tag) const { return TXMLNode(fDoc, ChildElement(tag)); }
    // Nothing is cached outside the tree, so there is nothing to drop; kept for the callers
    // that refresh after each write.
    void Resync() const {}

    // The next look-up of an attribute by name starts at this attribute, which must be one of
    // this element's (a null one: at the first).
    void StartLookupsAt(pugi::xml_attribute attribute) const { fHint = attribute; }

    // This element as the binding of element type T; EXmlInterfaceError when its tag is not T's.
    template <class T> T As() const
    {
        if (!fNode || std::strcmp(fNode.name(), T::Tag) != 0)
            throw EXmlInterfaceError(NodeName(), QString::fromLatin1(T::Tag));
        return T(fDoc, fNode);
    }

protected:
    // ---- the attribute-access core ----
    QString ReadString(const char* name, TXMLValueKind kind) const;
    QString ReadDefaulted(const char* name, const char* defaultText) const;
    int ReadInteger(const char* name) const;
    void WriteString(const char* name, const QString& value, TXMLValueKind kind);
    void WriteInteger(const char* name, int value);
    // Writes the text into the attribute, marking the document modified only when it differs.
    void SetText(pugi::xml_attribute attribute, std::string_view text);

    // ---- children and lists ----
    pugi::xml_node ChildElement(const char* tag) const;
    template <class T> T Child(const char* tag) const { return T(fDoc, ChildElement(tag)); }
    int ListCount(const char* itemTag) const;
    pugi::xml_node ListItem(const char* itemTag, int index) const;
    pugi::xml_node ListAdd(const char* itemTag);
    // Moves an item of the same document (one kept aside) after the last child.
    pugi::xml_node ListAddMoved(const char* itemTag, pugi::xml_node item);
    pugi::xml_node ListInsert(const char* itemTag, int index);
    void ListDelete(const char* itemTag, int index);

private:
    void Require() const;
    pugi::xml_attribute Attribute(const char* name) const;
    TXMLDocument::ListCursor& CursorFor(const char* itemTag) const;
    void KeepCursor(const char* itemTag, int count, int index, pugi::xml_node item) const;

    std::shared_ptr<TXMLDocument> fDoc;
    pugi::xml_node fNode;
    // Where the next attribute lookup starts: accessors tend to follow the attribute order,
    // so most lookups by name succeed at the first comparison.
    mutable pugi::xml_attribute fHint;
};

// A repeating element: its items are the child elements whose tag is Item::Tag, in document order.
template <class Item> class TXMLNodeCollection : public TXMLNode {
public:
    using Inherited = TXMLNodeCollection<Item>;
    using ItemType = Item;
    static constexpr const char* ItemTag = Item::Tag;

    TXMLNodeCollection() = default;
    TXMLNodeCollection(std::shared_ptr<TXMLDocument> document, pugi::xml_node node)
        : TXMLNode(std::move(document), node)
    {
    }

    int Count() const { return ListCount(ItemTag); }
    // The item at a zero-based position; EXmlIndexError outside 0 to Count - 1.
    Item Items(int index) const { return Item(DocumentPtr(), ListItem(ItemTag, index)); }
    // A new empty item after the last child.
    Item Add() { return Item(DocumentPtr(), ListAdd(ItemTag)); }
    // An item of the same document (kept aside, of tag ItemTag) moved after the last child;
    // null when it cannot be moved there.
    Item AddMoved(pugi::xml_node item) { return Item(DocumentPtr(), ListAddMoved(ItemTag, item)); }
    // A new empty item at a position (before the item there); EXmlIndexError outside 0 to Count.
    Item Insert(int index) { return Item(DocumentPtr(), ListInsert(ItemTag, index)); }
    // Removes the item at a position; EXmlIndexError outside 0 to Count - 1.
    void Delete(int index) { ListDelete(ItemTag, index); }
};

// Loads a file and returns its document element as the root binding Root. EXmlFileError when
// the file cannot be read or parsed, EXmlInterfaceError when its root tag is not Root's.
template <class Root> Root LoadDocument(const QString& fileName, TDocumentUse use = TDocumentUse::Configuration)
{
    const std::shared_ptr<TXMLDocument> doc = TXMLDocument::Load(fileName, use);
    return TXMLNode(doc, doc->DocumentElement()).As<Root>();
}

} // namespace zel

// ---- declaration macros ----

#define ZEL_XML_ELEMENT(TagText)                                                                   \
public:                                                                                            \
    static constexpr const char* Tag = TagText;                                                    \
    using Inherited::Inherited;

#define ZEL_XML_STRING_ATTR_(Name, Kind)                                                           \
    QString Get_##Name() const { return ReadString(#Name, Kind); }                                 \
    void Set_##Name(const QString& value) { WriteString(#Name, value, Kind); }

#define ZEL_XML_TEXT(Name) ZEL_XML_STRING_ATTR_(Name, ::zel::TXMLValueKind::Text)
#define ZEL_XML_VALUE_TEXT(Name) ZEL_XML_STRING_ATTR_(Name, ::zel::TXMLValueKind::ValueText)
#define ZEL_XML_OPTIONAL_TEXT(Name) ZEL_XML_STRING_ATTR_(Name, ::zel::TXMLValueKind::OptionalValueText)
#define ZEL_XML_EVEN_HEX(Name) ZEL_XML_STRING_ATTR_(Name, ::zel::TXMLValueKind::EvenHexText)
#define ZEL_XML_WIDE_TEXT(Name) ZEL_XML_STRING_ATTR_(Name, ::zel::TXMLValueKind::WideText)

#define ZEL_XML_DEFAULTED(Name, Default)                                                           \
    QString Get_##Name() const { return ReadDefaulted(#Name, Default); }                           \
    void Set_##Name(const QString& value) { WriteString(#Name, value, ::zel::TXMLValueKind::ValueText); }

#define ZEL_XML_DEFAULTED_NONEMPTY(Name, Default)                                                  \
    QString Get_##Name() const { return ReadDefaulted(#Name, Default); }                           \
    void Set_##Name(const QString& value)                                                          \
    {                                                                                              \
        WriteString(#Name, value.isEmpty() ? QStringLiteral(Default) : value,                      \
                    ::zel::TXMLValueKind::ValueText);                                              \
    }

#define ZEL_XML_INTEGER(Name)                                                                      \
    int Get_##Name() const { return ReadInteger(#Name); }                                          \
    void Set_##Name(int value) { WriteInteger(#Name, value); }

#define ZEL_XML_CHILD(Type, Name)                                                                  \
    Type Get_##Name() const                                                                        \
    {                                                                                              \
        static_assert(::zel::xmldetail::SameTag(#Name, Type::Tag), "child accessor and tag differ"); \
        return Child<Type>(#Name);                                                                 \
    }
