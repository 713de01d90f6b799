#pragma once
// Small tree edits the file upgrade and the model migration make directly on an addressable
// panel document: attributes read and written by name (an attribute is appended when the
// element lacks it, never doubled), child lists walked or created, strict number conversions
// and the notification items below a point.

#include "schemas/ADXPanelTemplate.h"
#include "schemas/XmlNode.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

namespace zel::upgrade {

// The attribute's text; "" when the element lacks it.
QString Get(pugi::xml_node element, const char* name);
bool Has(pugi::xml_node element, const char* name);
// True when the attribute's text is exactly the text (a missing attribute reads "").
bool Is(pugi::xml_node element, const char* name, const char* text);
// Sets the attribute, appending it when the element lacks it.
void Set(pugi::xml_node element, const char* name, const QString& value);
void Set(pugi::xml_node element, const char* name, const char* value);
void Remove(pugi::xml_node element, const char* name);

// The first child of that tag, appended (empty) when there is none.
pugi::xml_node Child(pugi::xml_node parent, const char* tag);
// The children of that tag in document order; a missing parent has none.
std::vector<pugi::xml_node> Items(pugi::xml_node parent, const char* tag);
// The list of parent/listTag's items of itemTag, the list created when missing.
std::vector<pugi::xml_node> ListItems(pugi::xml_node parent, const char* listTag, const char* itemTag);
// A new element of the tag placed before the list's item at index (after the last one when
// index is the count); EXmlIndexError for any other index.
pugi::xml_node InsertItem(pugi::xml_node list, const char* tag, int index);

// A whole decimal number (blanks around it allowed); EConvertError otherwise.
int StrictInt(const QString& text);
// A whole decimal number, or fallback for any other text.
int IntOr(const QString& text, int fallback);
// The attribute as IntOr reads its text.
int IntOr(pugi::xml_node element, const char* name, int fallback);

// One notification: Name / LCD / Printer / Account / IPAccount / CID.
using TNotification = TNotificationText;
// Appends the notification to the point's Events list (created when missing).
void AddNotification(pugi::xml_node point, const TNotification& notification);

// Inserts a SystemEvent at the index of the list (as InsertItem) with the id, the name as Name
// and Description, zero correlations and zone, no user key, and the notifications.
pugi::xml_node InsertSystemEvent(pugi::xml_node list, int index, int id, const QString& name,
                                 std::initializer_list<TNotification> notifications);

// The Loop elements below Devices/Loops.
std::vector<pugi::xml_node> Loops(pugi::xml_node root);
// Calls visit for every item of every notification list: zones, NAC zones, the off-premises
// default, system events, correlation groups, and every detector and module of every loop.
void ForEachNotification(pugi::xml_node root, const std::function<void(pugi::xml_node)>& visit);

} // namespace zel::upgrade
