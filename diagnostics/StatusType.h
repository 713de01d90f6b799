#pragma once
// The status class of a lookup row and of every diagnostics list row, stored by name in the
// StatusType and Type columns of the lookup documents.

#include <QString>

namespace zel {

enum class TStatusType { Normal, Trouble, Fault, Active, Undef };

// The value of a stored name, letter case ignored ("undef" reads as Undef); a name that is no
// value reads as Undef.
TStatusType StatusTypeFromName(const QString& name);
QString StatusTypeName(TStatusType type);

// The index of the status image of the diagnostics lists: Normal 5 (grey), Trouble 3 (yellow),
// Fault 4 (red), Active 2 (green); Undef gets undefImage (the device lists show 5, the loop
// status lists none, -1). Images 0 and 1 are the sort marks of a list header.
int StatusTypeImage(TStatusType type, int undefImage = -1);

} // namespace zel
