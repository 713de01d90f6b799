#pragma once
// Which in-place editor a property of an expected device gets where a found device and its
// expected device are compared side by side. The comparison edits fewer kinds than the property
// inspector: plain whole numbers, enumerations and texts, memos, telephone numbers, hexadecimal
// values and zone masks, dates, times, Contact IDs, centred texts and daylight saving; any other
// kind of property is shown but not edited there.

#include "editors/inspector/InspectorRows.h"

namespace zel {

// None when there is no device, the device has no such property or the property is disabled.
TInspectorEditor ComparisonEditorFor(const TPropBase* expected, const QString& name);

// Whether the hexadecimal editor of the property edits a zone mask (it then also takes "Z").
bool IsZoneMaskProperty(const TPropBase* expected, const QString& name);

// What the "..." (or "C") button beside an editor does.
enum class TInvokeCommand { None, MemoDialog, CentreText, DaylightSavingDialog };
TInvokeCommand InvokeCommandOf(TInspectorEditor kind);

} // namespace zel
