/*
 * Matches whole file names against the panel name joined to each kind, for one given name or over
 * a single listing of a folder.
 */
#include "core/PanelDocuments.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

bool IsPanelDocumentName(const QString& fileName, const QString& panelName)
{
    // An empty panel name would otherwise make a bare ".XML" count as a document.
    if (panelName.isEmpty())
        return false;
    for (const char* kind : kPanelDocumentKinds)
        if (fileName.compare(panelName + QLatin1String(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList PanelDocumentsIn(const QString& folder, const QString& panelName)
{
    QStringList found;
    if (panelName.isEmpty())
        return found;
    // Listed as FindFileNoCase lists a folder, so that the first entry of a name in other letter
    // case is the one it finds.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const char* kind : kPanelDocumentKinds) {
        const QString wanted = panelName + QLatin1String(kind);
        const QFileInfo* chosen = nullptr;
        for (const QFileInfo& entry : entries) {
            if (entry.fileName() == wanted) {
                chosen = &entry;
                break;
            }
            // A fallback, so the search goes on: "panel1.xml" is held until an exact "PANEL1.XML"
            // later in the listing replaces it.
            if (!chosen && entry.fileName().compare(wanted, Qt::CaseInsensitive) == 0)
                chosen = &entry;
        }
        // isDir() follows links, hence the isSymLink() test first, which keeps a link to a folder.
        if (chosen && (chosen->isSymLink() || !chosen->isDir()))
            found << chosen->fileName();
    }
    return found;
}

} // namespace zel
