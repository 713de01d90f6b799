#pragma once
// Where a TFTP request for a firmware image leads: only to a regular file inside the firmware
// folder. The requested name is split at "/" and "\" and its last part kept; the file is found
// without regard to letter case; its canonical path (links resolved) must lie inside the
// folder's canonical path; it is opened read-only.

#include <QFile>
#include <QString>
#include <memory>

namespace zel {

// The last part of a requested name ("fw/Image.bin" and "fw\Image.bin" give "Image.bin").
QString FirmwareFileName(const QString& requestedName);

// True when the requested name may be looked up at all: no control character, and a last part
// that is not empty, "." or "..".
bool IsAcceptableFirmwareName(const QString& requestedName);

// The file the request names, opened read-only; nullptr when the name is refused, no such
// file is in the folder, it is no regular file or lies outside the folder, or it cannot be
// opened. *reason (when given) says which.
std::unique_ptr<QFile> OpenFirmwareFile(const QString& folder, const QString& requestedName,
                                        QString* reason = nullptr);

} // namespace zel
