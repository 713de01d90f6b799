#pragma once
// The property-name tables through which the conventional and Vox panel objects (and, for the
// contact, dialer and account objects, the addressable panel object) map a configuration
// property to one attribute of the panel document. A name is found by its position in its
// table, compared without regard to letter case (the Vox dialer sends some names in capitals).
//
// A family's mapping is a list of attribute rules in the order of the table: the attribute that
// row writes and how the value is converted on the way. A row without an attribute is not mapped.

#include "schemas/XmlNode.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zel {

extern const QStringList PanelPropNames;         // 22
extern const QStringList ContactPropNames;       // 11
extern const QStringList IDCZonePropNames;       // 16
extern const QStringList NACZonePropNames;       // 5
extern const QStringList DialerPropNames;        // 38
extern const QStringList DialerConfigPropNames;  // 4
extern const QStringList AccountPropNames;       // 9
extern const QStringList EventPropNames;         // 8
extern const QStringList SystemEventPropNames;   // 9
extern const QStringList RestoreEventPropNames;  // 4
extern const QStringList RemoteModulePropNames;  // 14

// Position of the name in the table ignoring letter case; -1 when it is not there.
int PropNameIndex(const QStringList& table, const QString& propName);

enum class TValueConversion {
    AsIs,     // stored and read unchanged
    Prefix,   // an enumeration stored without the two letters of its value names' prefix
    Cipher,   // stored enciphered with the program's string cipher; the object holds the plain text
    Comment,  // stored unchanged; read with every line break as carriage return and line feed
};

struct TAttrRule {
    const char* attr = nullptr;  // nullptr: not mapped
    TValueConversion conversion = TValueConversion::AsIs;
    const char* prefix = nullptr; // for Prefix
};
using TAttrRules = std::vector<TAttrRule>;

inline TAttrRule AsIs(const char* attr) { return {attr, TValueConversion::AsIs, nullptr}; }
inline TAttrRule Prefixed(const char* attr, const char* prefix) { return {attr, TValueConversion::Prefix, prefix}; }
inline TAttrRule Ciphered(const char* attr) { return {attr, TValueConversion::Cipher, nullptr}; }
inline TAttrRule CommentText(const char* attr) { return {attr, TValueConversion::Comment, nullptr}; }
inline TAttrRule NotMapped() { return {}; }

// The value as stored, and the stored text as the configuration object reads it. An empty
// stored text reads as empty (the object then keeps its value).
QString ToStoredValue(const TAttrRule& rule, const QString& value);
QString FromStoredValue(const TAttrRule& rule, const QString& stored);

// The rule of the property in a table with its rules (rules[i] belongs to table[i]); nullptr
// when the name is not in the table or its row is not mapped.
const TAttrRule* FindAttrRule(const QStringList& table, const TAttrRules& rules, const QString& propName);

// Writes a mapped property into the element the provider gives; false when the name is not
// mapped (the provider is then not asked) or the provider gives no element (no document is
// open). An element the file lacks (the provider raises) or a value that cannot be converted
// raises to the configuration object, which records the refusal.
bool StoreMappedValue(const QStringList& table, const TAttrRules& rules, const QString& propName,
                      const QString& value, const std::function<TXMLNode()>& element);
// Reads a mapped property; empty text when the name is not mapped or no document is open; an
// element the file lacks raises like a write.
QString LoadMappedValue(const QStringList& table, const TAttrRules& rules, const QString& propName,
                        const std::function<TXMLNode()>& element);

} // namespace zel
