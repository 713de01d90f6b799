#pragma once
// The check of a project document ("Project.XML") before the program takes it, when a project
// is opened and when an archive is imported: it must be a Project document, and the names in it
// must be ones the program's files can hold (a panel's name is also the name of its files).

#include <QString>
#include <QStringList>

#include <functional>

namespace zel {

struct TProjectDocumentCheck {
    // Why the document cannot be read as one: the system's reason, the parser's line and reason,
    // or a root other than Project. Empty when it reads.
    QString ReadFault;
    // The first project, region, site or panel name that cannot be used, told with the file
    // (as shown), the entry and why. Empty when every name is good.
    QString NameFault;
    // The names of the panels the document lists, in document order.
    QStringList PanelNames;
    // The model (PanelType) the document gives each of them, in the same order.
    QStringList PanelModels;
};

// Reads the project document through; shownName is how the file is named in NameFault.
TProjectDocumentCheck CheckProjectDocument(const QString& fileName, const QString& shownName);

// Calls work, in name order, for every version folder of the project folder whose project
// document an opening would take, with the folder's path and the document's check. A version
// whose document is missing, cannot be read or holds a name the files cannot hold is passed
// over: an opening refuses it too, so what it holds stays as it is.
void ForEachTakenVersion(const QString& projectFolder,
                         const std::function<void(const QString& versionFolder, const TProjectDocumentCheck&)>& work);

} // namespace zel
