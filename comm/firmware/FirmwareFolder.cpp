/*
 * Resolves a requested name to an open file in steps that build on one another: the name is
 * checked and reduced, the folder is made canonical, the file is looked up, and its resolved path
 * is compared with the folder's before it is opened. The first failing step ends the search with
 * its reason.
 */
#include "comm/firmware/FirmwareFolder.h"

#include "core/FolderRoutines.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

QString FirmwareFileName(const QString& requestedName)
{
    // Without a separator both searches give -1, so the cut is at 0 and the whole name is kept.
    const qsizetype cut = qMax(requestedName.lastIndexOf(QLatin1Char('/')), requestedName.lastIndexOf(QLatin1Char('\\')));
    return requestedName.mid(cut + 1);
}

bool IsAcceptableFirmwareName(const QString& requestedName)
{
    for (const QChar c : requestedName)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    const QString name = FirmwareFileName(requestedName);
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

std::unique_ptr<QFile> OpenFirmwareFile(const QString& folder, const QString& requestedName, QString* reason)
{
    const auto refuse = [reason](const QString& why) -> std::unique_ptr<QFile> {
        if (reason)
            *reason = why;
        return nullptr;
    };
    if (!IsAcceptableFirmwareName(requestedName))
        return refuse(QStringLiteral("name refused"));
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (folder.isEmpty() || root.isEmpty() || !QFileInfo(root).isDir())
        return refuse(QStringLiteral("no firmware folder"));
    const QString found = FindFileNoCase(QDir(root).filePath(FirmwareFileName(requestedName)));
    if (found.isEmpty())
        return refuse(QStringLiteral("no such file"));
    const QString canonical = QFileInfo(found).canonicalFilePath();
    // The closing slash keeps a sibling folder apart: with root "/srv/fw" the path
    // "/srv/fw2/a.bin" must not match. A root of "/" already has it.
    const QString rootPrefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (canonical.isEmpty() || !canonical.startsWith(rootPrefix))
        return refuse(QStringLiteral("outside the firmware folder"));
    if (!QFileInfo(canonical).isFile())
        return refuse(QStringLiteral("no regular file"));
    auto file = std::make_unique<QFile>(canonical);
    if (!file->open(QIODevice::ReadOnly))
        return refuse(file->errorString());
    return file;
}

} // namespace zel
