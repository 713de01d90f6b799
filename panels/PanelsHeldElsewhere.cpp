/*
 * Searches a folder, then its direct subfolders in name order, and stops at the first panel file
 * that KeptForAnotherProgram gives a reason for.
 */
#include "panels/PanelsHeldElsewhere.h"

#include "core/ADXPropDecl.h"
#include "panels/KeptConfiguration.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

QString PanelHeldElsewhereIn(const QString& folder)
{
    // The folder itself heads the list, so a version folder and a project folder are searched by
    // the same loop.
    QFileInfoList versions{QFileInfo(folder)};
    versions += QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& version : versions)
        for (const QFileInfo& file : QDir(version.filePath()).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            // The project document is XML too, but no panel.
            if (file.fileName().compare(QStringLiteral("Project.XML"), Qt::CaseInsensitive) == 0)
                continue;
            if (const QString why = KeptForAnotherProgram(file.filePath()); !why.isEmpty())
                return Tr("The panel %1 cannot be deleted or moved now:").arg(file.completeBaseName()) + u'\n' + why;
        }
    return {};
}

} // namespace zel
