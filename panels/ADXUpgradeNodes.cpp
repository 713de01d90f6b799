/*
 * Edits the raw elements of a panel document through pugixml: it reads and writes attributes,
 * finds or creates children, inserts list items by position, parses numbers and walks all event
 * notifications. Nodes are handles, so changes land in the caller's document at once and no state
 * is kept here. Reads lean on pugixml's null handles, which turn a missing element or attribute
 * into an empty text or an empty list. Child, and ListItems through it, add what is missing,
 * whereas Items, Loops and ForEachNotification leave the document as it is.
 */
#include "panels/ADXUpgradeNodes.h"

#include "core/CommonRoutines.h"
#include "schemas/XmlError.h"

#include <charconv>
#include <cstring>

namespace zel::upgrade {

// A missing attribute and an empty one both read as an empty text; Has tells them apart.
QString Get(pugi::xml_node element, const char* name)
{
    return QString::fromUtf8(element.attribute(name).value());
}

bool Has(pugi::xml_node element, const char* name) { return bool(element.attribute(name)); }

// A missing attribute compares equal to "". Case counts.
bool Is(pugi::xml_node element, const char* name, const char* text)
{
    return std::strcmp(element.attribute(name).value(), text) == 0;
}

void Set(pugi::xml_node element, const char* name, const QString& value)
{
    // The UTF-8 buffer lives until the call ends, which is enough because pugixml copies the
    // value.
    Set(element, name, value.toUtf8().constData());
}

void Set(pugi::xml_node element, const char* name, const char* value)
{
    pugi::xml_attribute attribute = element.attribute(name);
    // Appending without this test would leave two attributes of the same name, as pugixml does not
    // check for duplicates.
    if (!attribute)
        attribute = element.append_attribute(name);
    attribute.set_value(value);
}

void Remove(pugi::xml_node element, const char* name) { element.remove_attribute(name); }

pugi::xml_node Child(pugi::xml_node parent, const char* tag)
{
    pugi::xml_node child = parent.child(tag);
    return child ? child : parent.append_child(tag);
}

// Returns a snapshot, so a caller can insert or remove items while going through it.
std::vector<pugi::xml_node> Items(pugi::xml_node parent, const char* tag)
{
    std::vector<pugi::xml_node> items;
    for (pugi::xml_node item = parent.child(tag); item; item = item.next_sibling(tag))
        items.push_back(item);
    return items;
}

std::vector<pugi::xml_node> ListItems(pugi::xml_node parent, const char* listTag, const char* itemTag)
{
    return Items(Child(parent, listTag), itemTag);
}

// index counts only children with this tag: with three of them, 0 to 2 insert before that item, 3
// goes after the last, and anything else throws before the list is changed.
pugi::xml_node InsertItem(pugi::xml_node list, const char* tag, int index)
{
    const std::vector<pugi::xml_node> items = Items(list, tag);
    if (index < 0 || index > int(items.size()))
        throw EXmlIndexError(index);
    if (index == int(items.size()))
        return items.empty() ? list.append_child(tag) : list.insert_child_after(tag, items.back());
    return list.insert_child_before(tag, items[size_t(index)]);
}

int StrictInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

int IntOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
}

// Reads the attribute in place, without building a QString. Blanks are trimmed by hand and a
// leading plus is skipped because from_chars accepts neither.
int IntOr(pugi::xml_node element, const char* name, int fallback)
{
    const char* text = element.attribute(name).value();
    while (*text == ' ' || *text == '\t')
        ++text;
    const bool plus = *text == '+';
    if (plus)
        ++text;
    const char* end = text + std::strlen(text);
    while (end > text && (end[-1] == ' ' || end[-1] == '\t'))
        --end;
    // Without the second test "+-5" would be read as -5.
    if (text == end || (plus && *text == '-'))
        return fallback;
    int value = 0;
    const auto [last, error] = std::from_chars(text, end, value, 10);
    // from_chars stops at the first character that is no digit, so "12x" parses as 12 but is
    // refused because last is not end; an overflow also gives the fallback.
    return error == std::errc() && last == end ? value : fallback;
}

void AddNotification(pugi::xml_node point, const TNotification& n)
{
    pugi::xml_node event = Child(point, "Events").append_child("Event");
    event.append_attribute("Name").set_value(n.name);
    event.append_attribute("LCD").set_value(n.lcd);
    event.append_attribute("Printer").set_value(n.printer);
    event.append_attribute("Account").set_value(n.account);
    event.append_attribute("IPAccount").set_value(n.ipAccount);
    event.append_attribute("CID").set_value(n.cid);
}

pugi::xml_node InsertSystemEvent(pugi::xml_node list, int index, int id, const QString& name,
                                 std::initializer_list<TNotification> notifications)
{
    // Inserted first, so an index out of range throws before anything is written. The position and
    // the ID are independent.
    pugi::xml_node event = InsertItem(list, "SystemEvent", index);
    Set(event, "ID", QString::number(id));
    Set(event, "Name", name);
    Set(event, "Description", name);
    for (const char* zero : {"CorrelationIN1", "CorrelationIN2", "CorrelationOUT", "TroubleCorrelation",
                             "PreAlarmCorrelation", "Zone"})
        Set(event, zero, "0");
    Set(event, "BytePool", QString(96, u'0'));
    Set(event, "UserKey", "0");
    Set(event, "UserKeyFunction", "17");
    // Keeps the order given; with no notifications, no Events element is created.
    for (const TNotification& notification : notifications)
        AddNotification(event, notification);
    return event;
}

std::vector<pugi::xml_node> Loops(pugi::xml_node root)
{
    return Items(root.child("Devices").child("Loops"), "Loop");
}

void ForEachNotification(pugi::xml_node root, const std::function<void(pugi::xml_node)>& visit)
{
    const auto visitPoint = [&](pugi::xml_node point) {
        for (pugi::xml_node event : Items(point.child("Events"), "Event"))
            visit(event);
    };
    const auto visitList = [&](pugi::xml_node list, const char* tag) {
        for (pugi::xml_node point : Items(list, tag))
            visitPoint(point);
    };
    visitList(root.child("Zones"), "Zone");
    visitList(root.child("NACZones"), "NACZone");
    // A single element rather than a list, so it is visited as a point itself.
    visitPoint(root.child("OffPremisesDefault"));
    visitList(root.child("SystemEvents"), "SystemEvent");
    visitList(root.child("Correlations"), "Correlation");
    for (pugi::xml_node loop : Loops(root)) {
        visitList(loop.child("Detectors"), "Detector");
        visitList(loop.child("Modules"), "Module");
    }
}

} // namespace zel::upgrade
