#pragma once
// Names that become parts of paths (project, version, panel, template, macro) and the check
// that a built path stays inside the folder it belongs to.

#include <QString>

namespace zel {

// False for an empty name, "." and "..", and for a name holding a path separator ("/" or "\"),
// a control character or one of the wildcard characters "*" and "?".
bool IsValidName(const QString& name);

// True when the path lies strictly below the folder once both are made absolute and "." and
// ".." are resolved; an empty folder stands for the current directory.
bool IsInsideFolder(const QString& folder, const QString& path);

} // namespace zel
