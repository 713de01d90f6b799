#pragma once
// File operations that fail, told the way a technician reads them: which file (or folder) and
// why, in one line for under "Invalid file operation".

#include <QString>
#include <QStringList>

namespace zel {

enum class TFileOperation { Read, Write, Rename, Delete };

// The line for a failed operation on the file: its path and the reason. A write, a rename or a
// deletion needs a writable folder with room, so its reason is WriteFailureReason's ("no space
// left on the device", "not writable"); a read gives the system's reason.
QString FileOperationFailure(TFileOperation operation, const QString& fileName, const QString& systemReason = QString());

// Empty when the folder is there to be read; else the line naming it and the system's reason
// (a folder moved away: "No such file or directory").
QString FolderReadFailure(const QString& folder);

// CopyFolder that tells, on a failure, the first file that could not be copied and why.
bool CopyFolder(const QString& sourceFolder, const QString& targetFolder, QString* error);
// The same, naming in *leftOut, when given, what it left out: an entry that is no regular file
// (a named pipe, a device, a socket), never opened, and a link to a folder; each as its name and
// kind, "NOTES.TXT (a named pipe)".
bool CopyFolder(const QString& sourceFolder, const QString& targetFolder, QString* error, QStringList* leftOut);

} // namespace zel
