#pragma once
// Names that become parts of paths (project, version, panel, template, macro) and the check
// that a built path stays inside the folder it belongs to.

#include <QString>

namespace zel {

// The longest file or folder name the file systems hold, in bytes of the local encoding.
inline constexpr int MaxFileNameBytes = 255;

// False for an empty name, "." and "..", for a name holding a path separator ("/" or "\"), a
// control character or one of the wildcard characters "*" and "?", for a name holding a
// character the project's files cannot hold (beyond ISO-8859-1), and for a name too long to
// stand in a file name with its extension and the suffix of a temporary file.
bool IsValidName(const QString& name);

// Why the name cannot be used, as the technician reads it: the characters the files cannot
// hold, a name too long for a file name, or else the text given (translated). Empty when
// IsValidName holds.
QString NameRefusal(const QString& name, const char* otherwise = "Invalid file name");

// True when the path lies strictly below the folder once both are made absolute and "." and
// ".." are resolved; an empty folder stands for the current directory.
bool IsInsideFolder(const QString& folder, const QString& path);

} // namespace zel
