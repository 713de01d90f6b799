#pragma once
// The name tables of the device storage: a published or public property name of a loop device
// (matched without regard to case) to one attribute of its Detector or Module element, and a
// notification property name to one attribute of its Event element, with the conversion between
// the object's text and the stored text.

#include "schemas/XmlNode.h"

#include <QString>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zel {

// Reads the attribute that a device property maps to. Empty text for a name that is not
// stored (for a module: the detector-only names).
QString ReadDeviceAttribute(const TXMLNode& element, bool detector, const QString& propName);
// The same through the row of a name, looked up once (-1: a name not stored): for callers that
// read many elements by the same names.
int DeviceNameRow(const QString& propName);
QString ReadDeviceAttributeRow(const TXMLNode& element, bool detector, int row);
// Writes it; false for a name that is not stored (nothing is written then).
bool WriteDeviceAttribute(TXMLNode& element, bool detector, const QString& propName, const QString& value);
// The attribute names an element holds.
using TAttributeNames = std::unordered_set<std::string_view>;
// WriteDeviceAttribute for an element being filled, whose attributes are all in present: a name
// not there is appended without a search through the element's attributes, and noted.
bool WriteNewDeviceAttribute(TXMLNode& element, bool detector, const QString& propName, const QString& value,
                             TAttributeNames& present);
// Where a device property is stored, resolved once: its attribute (null for a name that is not
// stored for the kind), the enumeration prefix its value name loses there, and whether it is
// stored only for the CO models (ModelID 80, 82, 83, 84).
struct TDeviceAttributeSlot {
    const char* attr = nullptr;
    const char* prefix = nullptr;
    bool coOnly = false;
};
TDeviceAttributeSlot DeviceAttributeSlot(const QString& propName, bool detector);
// Whether a ModelID is one of the CO models.
bool IsCOModelID(int modelId);
// The 76 property names in table order (for tests and the record code).
int DeviceNameCount();
// The texts TDeviceAttributes::Read gave before, one per row for detectors and one for modules,
// by stored text: the devices of a panel hold the same few texts again and again, and a text read
// again is shared instead of made anew.
struct TDeviceTextCache {
    struct TEntry {
        bool known = false;
        std::string stored;
        QString read;
    };
    std::array<TEntry, 76> rows[2];
};
// The attributes of one device element, found in one pass over them: for callers that read or
// write many values of one element at once. Reads and writes answer and store what
// ReadDeviceAttributeRow and WriteDeviceAttribute would; an attribute the element did not hold
// when the table was made is read or written through the element, which adds it. Device
// elements never lose attributes; the table is for a stretch in which its element stays in the
// document.
class TDeviceAttributes {
public:
    TDeviceAttributes(const TXMLNode& element, bool detector);
    // As HoldsEveryDeviceAttribute.
    bool HoldsEvery();
    // As ReadDeviceAttributeRow.
    QString Read(int row);
    // The same, shared through the cache where the value depends on the row's own attribute.
    QString Read(int row, TDeviceTextCache& cache);
    // The stored text of a row's attribute as it stands; "" when the element has none (nothing
    // is added).
    const char* Raw(int row) const;
    // The row's own attribute as the element holds it; null when it holds none.
    pugi::xml_attribute Held(int row) const;
    // As WriteDeviceAttribute.
    bool Write(const QString& propName, const QString& value);

private:
    // A row's own attribute as text, as the element's read gives it.
    QString Stored(int row);
    // The attribute of the name after the element's own read or write added it.
    pugi::xml_attribute Added(const char* attr) const;

    TXMLNode fElement;
    bool fDetector;
    std::array<pugi::xml_attribute, 76> fAttributes;
};
// Whether the element holds every attribute a read of a device property of its kind may ask for
// (so that no read adds one; a write may still add an attribute that is only written).
bool HoldsEveryDeviceAttribute(const TXMLNode& element, bool detector);

// The six stored notification properties: Event, LCD, Printer, Telco_Account, IP_Account, CID.
// Reading a name that is not stored gives a null text; writing it returns false.
QString ReadNotificationAttribute(const TXMLNode& event, const QString& propName);
bool WriteNotificationAttribute(TXMLNode& event, const QString& propName, const QString& value);
// What reads of the six stored notification properties would give, in one pass over the Event
// element's attributes, in the order above (Event, LCD, Printer, Telco_Account, IP_Account,
// CID). Bit i of the result is set for each text found; a property whose attribute is missing
// is left out (its own read adds the attribute).
constexpr int StoredNotificationCount = 6;
// The texts read before for each property, by stored text: the events of a panel hold the same
// few texts again and again, and a text read again is shared instead of made anew.
// The texts are given by pointer into the cache, valid until its next use.
struct TNotificationTextCache {
    std::vector<std::pair<std::string, QString>> known[StoredNotificationCount];
    size_t lastFound[StoredNotificationCount] = {};   // where each search starts
    QString made[StoredNotificationCount];            // a text past the kept ones
};
unsigned ReadNotificationAttributes(const TXMLNode& event, std::span<const QString*, StoredNotificationCount> texts,
                                   TNotificationTextCache& cache);
// Whether the name is one of the six stored notification properties.
bool IsStoredNotificationName(const QString& propName);
// Its position among the six (the order of ReadNotificationAttributes); -1 for another name.
int StoredNotificationIndex(const QString& propName);
// WriteNotificationAttribute by that position (0 .. 5).
void WriteNotificationAttribute(TXMLNode& event, int index, const QString& value);
// The attribute of the stored property at that position, and the text the attribute stores for a
// text of the property (as WriteNotificationAttribute writes it); null outside 0 .. 5.
const char* StoredNotificationAttribute(int index);
QString StoredNotificationText(int index, const QString& value);

} // namespace zel
