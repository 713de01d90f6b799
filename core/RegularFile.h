#pragma once
// The program reads by name only regular files. A named pipe, a device or a socket in a file's
// place (or a link to one) is never opened: opening a pipe waits for a writer for good, and a
// device may never end (a link to /dev/zero) or be disturbed by an opening. What stands there is
// looked at first, and what was opened is looked at again before a byte is read, so a pipe put in
// a file's place meanwhile is not waited on either.

#include <QFile>
#include <QString>

namespace zel {

// What kind of entry stands at the path, in a technician's words ("a named pipe", "a character
// device", "a folder", ...), when it is no regular file; a link is followed to what it names,
// unless followLinks is false (the link is then "a symbolic link"). Empty for a regular file (or a
// link to one, followed) and for a name where nothing stands.
QString NonRegularKind(const QString& path, bool followLinks = true);

// The reason told for such an entry, without the file's name (the caller's line names it):
// "it is a named pipe, not a regular file"; for a link followed, "it is a link to a character
// device (/dev/zero), not a regular file". Empty when NonRegularKind is.
QString NotRegularFileReason(const QString& path, bool followLinks = true);

// Opens the file at the path for reading into file (closed first) only when it is a regular file,
// never waiting on what stands there. The file is opened through its descriptor, so file keeps
// no name: the caller names it by the path. False, with *reason saying why (NotRegularFileReason,
// or the system's reason: no such file, no access), when it is none or cannot be opened.
bool OpenRegularFile(QFile& file, const QString& path, QString* reason = nullptr, bool followLinks = true);

} // namespace zel
