/*
 * Reads and writes attributes and repeated child elements directly in the pugixml tree of the
 * shared document. Attribute and ChildElement add what is missing, so even a const getter can
 * change the tree; such additions are reported with FilledIn or ChildFilledIn, real changes with
 * MarkModified, ChildAdded or ChildRemoved. The list methods find items through the cursor that
 * the document keeps for the element. After a change they first let the document drop that cursor
 * and then store a new one with KeepCursor, in that order, or the new one would be lost.
 */
#include "schemas/XmlNode.h"

#include "schemas/XmlElementText.h"
#include "schemas/XmlText.h"

#include <climits>
#include <cstdlib>

namespace zel {

namespace {

bool IsItem(pugi::xml_node node, const char* tag)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), tag) == 0;
}

pugi::xml_node FirstItem(pugi::xml_node list, const char* tag)
{
    pugi::xml_node n = list.first_child();
    while (n && !IsItem(n, tag))
        n = n.next_sibling();
    return n;
}

pugi::xml_node NextItem(pugi::xml_node item, const char* tag)
{
    pugi::xml_node n = item.next_sibling();
    while (n && !IsItem(n, tag))
        n = n.next_sibling();
    return n;
}

pugi::xml_node PreviousItem(pugi::xml_node item, const char* tag)
{
    pugi::xml_node n = item.previous_sibling();
    while (n && !IsItem(n, tag))
        n = n.previous_sibling();
    return n;
}

// The item count of the list, counted once and kept in its cursor.
int Counted(TXMLDocument::ListCursor& c, pugi::xml_node list, const char* tag)
{
    if (c.count < 0) {
        int n = 0;
        for (pugi::xml_node i = FirstItem(list, tag); i; i = NextItem(i, tag))
            ++n;
        c.count = n;
    }
    return c.count;
}

// A null node has another type and gives false, so ListDelete can pass a sibling that does not
// exist.
bool IsLayoutText(pugi::xml_node node)
{
    if (node.type() != pugi::node_pcdata)
        return false;
    for (const char* s = node.value(); *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\r' && *s != '\n')
            return false;
    return true;
}

// Signed 32-bit decimal: optional sign and digits, nothing else.
bool ParseInt32(const char* s, int& value)
{
    bool negative = false;
    if (*s == '+' || *s == '-')
        negative = *s++ == '-';
    if (!*s)
        return false;
    long long v = 0;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9')
            return false;
        v = v * 10 + (*s - '0');
        // Checked after each digit, so v cannot overflow however long the text is. 2147483648
        // still passes here because with a minus sign it is INT_MIN; without one the range check
        // below rejects it.
        if (v > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

QString TXMLNode::NodeName() const
{
    return QString::fromUtf8(fNode.name());
}

TXMLDocument& TXMLNode::OwnerDocument() const
{
    Require();
    return *fDoc;
}

void TXMLNode::Require() const
{
    if (!fDoc || !fNode)
        throw EXmlError(QStringLiteral("The element is not bound to a document"));
}

pugi::xml_attribute TXMLNode::Attribute(const char* name) const
{
    Require();
    // pugixml starts the search at fHint and moves it past the attribute it finds, so attributes
    // read in document order are found at once; in another order the search wraps round to the
    // beginning.
    pugi::xml_attribute a = fNode.attribute(name, fHint);
    if (!a) {
        a = pugi::xml_node(fNode).append_attribute(name);   // stays empty in the tree: a save writes it
        fDoc->FilledIn();
    }
    return a;
}

QString TXMLNode::ReadString(const char* name, TXMLValueKind kind) const
{
    const char* text = Attribute(name).value();
    switch (kind) {
    case TXMLValueKind::Text:
    case TXMLValueKind::OptionalValueText:
        return xmltext::TreeToNarrow(text);
    case TXMLValueKind::WideText:
        return xmltext::TreeToWide(text);
    case TXMLValueKind::ValueText:
        // A missing attribute has been added empty by now, so it fails just as an empty one does,
        // and it stays in the tree after the exception.
        if (!*text)
            throw EXmlConversionError("Null", "String");
        return xmltext::TreeToNarrow(text);
    case TXMLValueKind::EvenHexText: {
        if (!*text)
            throw EXmlConversionError("Null", "String");
        QString value = xmltext::TreeToNarrow(text);
        // Only the returned value is padded, the tree keeps its text: "ABC" is read as "0ABC".
        if (value.size() % 2 != 0)
            value.prepend(QLatin1Char('0'));
        return value;
    }
    }
    return {};
}

QString TXMLNode::ReadDefaulted(const char* name, const char* defaultText) const
{
    pugi::xml_attribute a = Attribute(name);
    if (*a.value())
        return xmltext::TreeToNarrow(a.value());
    // An attribute that is present but empty takes the default as well. The tree takes these bytes
    // as UTF-8 while the returned string decodes them as Latin-1, so defaultText has to be plain
    // ASCII for both to agree.
    a.set_value(defaultText);
    fDoc->FilledIn();
    return QString::fromLatin1(defaultText);
}

// The source type in the message tells the cases apart: "Null" for empty text, "String" for text
// such as "12a", " 12" or "2147483648".
int XmlIntegerOfText(const char* text)
{
    if (!*text)
        throw EXmlConversionError("Null", "Integer");
    int value = 0;
    if (!ParseInt32(text, value))
        throw EXmlConversionError("String", "Integer");
    return value;
}

int TXMLNode::ReadInteger(const char* name) const { return XmlIntegerOfText(Attribute(name).value()); }

void TXMLNode::WriteString(const char* name, const QString& value, TXMLValueKind kind)
{
    // A short text of plain ASCII, the usual value, is the same bytes in the tree either way:
    // written from the stack.
    constexpr qsizetype kShort = 64;
    if (value.size() <= kShort) {
        char bytes[kShort];
        qsizetype n = 0;
        for (const QChar c : value) {
            if (c.unicode() >= 0x80)
                break;
            bytes[n++] = char(c.unicode());
        }
        // The loop stops at the first character outside ASCII, so n falls short and the whole
        // value is converted below. An empty value gives 0 == 0 and is written here.
        if (n == value.size()) {
            SetText(Attribute(name), std::string_view(bytes, size_t(n)));
            return;
        }
    }
    const QByteArray text
        = kind == TXMLValueKind::WideText ? xmltext::WideToTree(value) : xmltext::NarrowToTree(value);
    SetText(Attribute(name), std::string_view(text.constData(), size_t(text.size())));
}

void TXMLNode::WriteInteger(const char* name, int value)
{
    const QByteArray text = QByteArray::number(value);
    SetText(Attribute(name), std::string_view(text.constData(), size_t(text.size())));
}

// Writing an empty text to a missing attribute therefore only fills it in: Attribute has already
// added it empty, and the two texts compare equal.
void TXMLNode::SetText(pugi::xml_attribute attribute, std::string_view text)
{
    // The same text again changes nothing: the document stays as it was, unmodified for
    // whoever pulled from it.
    if (std::string_view(attribute.value()) == text)
        return;
    // The length is passed because the text may lie in the stack buffer of WriteString, which has
    // no terminating null.
    attribute.set_value(text.data(), text.size());
    fDoc->MarkModified();
}

pugi::xml_node TXMLNode::ChildElement(const char* tag) const
{
    Require();
    if (const pugi::xml_node known = fDoc->KnownChild(fNode, tag))
        return known;
    for (pugi::xml_node n = fNode.first_child(); n; n = n.next_sibling())
        if (IsItem(n, tag)) {
            fDoc->NoteChild(fNode, tag, n);
            return n;
        }
    pugi::xml_node added = pugi::xml_node(fNode).append_child(tag);
    // This drops what was noted for the parent, so the new child is not noted here; the next call
    // finds it by the scan and notes it then.
    fDoc->ChildFilledIn(fNode);
    return added;
}

TXMLDocument::ListCursor& TXMLNode::CursorFor(const char* itemTag) const
{
    Require();
    return fDoc->CursorOf(fNode, itemTag);
}

int TXMLNode::ListCount(const char* itemTag) const
{
    return Counted(CursorFor(itemTag), fNode, itemTag);
}

pugi::xml_node TXMLNode::ListItem(const char* itemTag, int index) const
{
    TXMLDocument::ListCursor& c = CursorFor(itemTag);
    const int count = Counted(c, fNode, itemTag);
    if (index < 0 || index >= count)
        throw EXmlIndexError(index);
    // Walk from the cursor, the first or the last item, whichever is nearest.
    int at = 0;
    pugi::xml_node node;
    // With 10 items and the cursor at 6, index 5 is one step back from the cursor, index 8 is one
    // step back from the last item and index 1 is one step on from the first. INT_MAX rules the
    // cursor out when it has no position, since index is below count.
    const int fromCursor = c.index >= 0 ? std::abs(index - c.index) : INT_MAX;
    if (fromCursor <= index && fromCursor <= count - 1 - index) {
        at = c.index;
        node = c.item;
    } else if (index <= count - 1 - index) {
        at = 0;
        node = FirstItem(fNode, itemTag);
    } else {
        at = count - 1;
        node = fNode.last_child();
        while (node && !IsItem(node, itemTag))
            node = node.previous_sibling();
    }
    for (; at < index; ++at)
        node = NextItem(node, itemTag);
    for (; at > index; --at)
        node = PreviousItem(node, itemTag);
    c.index = index;
    c.item = node;
    return node;
}

pugi::xml_node TXMLNode::ListAdd(const char* itemTag)
{
    const TXMLDocument::ListCursor& c = CursorFor(itemTag);
    // Copied because ChildAdded erases the cursor that c refers to. It is -1 when the items were
    // not counted yet; adding then does not count them either, and no cursor is stored.
    const int count = c.count;
    pugi::xml_node added = fNode.append_child(itemTag);
    fDoc->ChildAdded(fNode);
    if (count >= 0)
        KeepCursor(itemTag, count + 1, count, added);
    return added;
}

pugi::xml_node TXMLNode::ListAddMoved(const char* itemTag, pugi::xml_node item)
{
    if (!item || std::strcmp(item.name(), itemTag) != 0)
        return {};
    const TXMLDocument::ListCursor& c = CursorFor(itemTag);
    const int count = c.count;
    // pugixml refuses an item of another document or one that contains this list; the result is
    // then null and nothing has changed.
    pugi::xml_node moved = fNode.append_move(item);
    if (!moved)
        return {};
    fDoc->ChildAdded(fNode);
    if (count >= 0)
        KeepCursor(itemTag, count + 1, count, moved);
    return moved;
}

pugi::xml_node TXMLNode::ListInsert(const char* itemTag, int index)
{
    const int count = ListCount(itemTag);
    if (index < 0 || index > count)
        throw EXmlIndexError(index);
    // There is no item to insert before at the end, nor in an empty list, so the new one is
    // appended.
    if (index == count)
        return ListAdd(itemTag);
    pugi::xml_node added = fNode.insert_child_before(itemTag, ListItem(itemTag, index));
    fDoc->ChildAdded(fNode);
    KeepCursor(itemTag, count + 1, index, added);
    return added;
}

void TXMLNode::ListDelete(const char* itemTag, int index)
{
    const int count = ListCount(itemTag);
    const pugi::xml_node item = ListItem(itemTag, index);
    // Looked up before the removal, because item and its sibling links are gone afterwards.
    const pugi::xml_node previous = index > 0 ? PreviousItem(item, itemTag) : pugi::xml_node();
    // Take the item's line of layout with it, so deletions leave no blank lines behind.
    const pugi::xml_node before = item.previous_sibling();
    const pugi::xml_node after = item.next_sibling();
    // Whitespace that opens the list is kept, and the whitespace after the item goes instead. With
    // A and B each on an indented line, deleting B removes the break before B, while deleting A
    // removes the one between them, so B moves up to A's place.
    if (IsLayoutText(before) && before.previous_sibling())
        fNode.remove_child(before);
    else if (IsLayoutText(after))
        fNode.remove_child(after);
    fNode.remove_child(item);
    fDoc->ChildRemoved();
    // With the previous item as cursor and the count known, deleting from the end backwards, as
    // TXMLItemList::Clear does, finds each next item without a walk or a recount.
    KeepCursor(itemTag, count - 1, index - 1, previous);
}

// A null item, as after deleting the first one, keeps the count but no position. The cursor holds
// the itemTag pointer and not a copy, so the text must outlive it, as a string literal does.
void TXMLNode::KeepCursor(const char* itemTag, int count, int index, pugi::xml_node item) const
{
    // The change was made here, so the new count and one item position are known for sure.
    fDoc->CursorOf(fNode, itemTag) = TXMLDocument::ListCursor{itemTag, item ? index : -1, item, count};
}

} // namespace zel
