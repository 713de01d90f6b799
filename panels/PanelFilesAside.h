#pragma once
// The files of panels being deleted are first set aside, as a whole, into a hidden folder of the
// version folder (".deleting-" and the time in milliseconds); the project is then saved without
// the panels and the folder removed. A run cut between these steps (a kill, a power cut) leaves
// the folder behind, with the project document listing the panels still or no longer; the next
// opening of the version settles it.
//
// A panel's configuration kept until an answer is kept in folders of the same kind
// (panels/KeptConfiguration.h).

#include "core/FolderRoutines.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace zel {

// The path of a new folder for setting files aside in the version folder.
QString NewAsideFolderPath(const QString& versionFolder);
// True for the name of such a folder (core/FolderRoutines.h): ".deleting-" and digits only.
bool IsAsideFolderName(const QString& name);

// Finishes or undoes every delete the version folder shows to have been cut: a file set aside
// for a panel the project document still lists goes back where it was (the delete did not
// happen), unless a file of that name stands there again; every other file set aside is removed
// (the delete had happened), and so is the folder once it is empty. The panel names are
// compared ignoring letter case, as the program looks its files up. What cannot be moved or
// removed stays and is logged.
void SettleInterruptedDeletes(const QString& versionFolder, const QStringList& listedPanels);

// The files of one delete, set aside together into a new folder of the folder that holds them.
// A file goes back only to a free place; one that cannot go back stays in the folder, and the
// folder stays with it for the next opening of the version to settle, so a delete that fails
// never loses a file.
class TFilesAside {
public:
    // Moves every file (all in the folder) into a new folder set aside, one after another. When
    // one cannot go, those that went are put back (PutBack) and false is returned, with *failed
    // naming the file and *reason the system's reason. No files: nothing is made, true.
    bool SetAside(const QString& folder, const QStringList& files, QString* failed, QString* reason);
    // Puts every file set aside back where it was and removes the folder once it is empty. False
    // when a file could not go back: it stays aside with its folder (Kept names them).
    bool PutBack();
    // Deletes the folder with every file set aside; false when anything stays (Left names it).
    bool Remove();

    const QString& Folder() const { return fFolder; }
    // The files PutBack could not put back, where they are kept now.
    const QStringList& Kept() const { return fKept; }
    // The files Remove could not delete.
    const QStringList& Left() const { return fLeft; }

private:
    QString fFolder;
    QList<std::pair<QString, QString>> fMoved;  // from, to
    QStringList fKept;
    QStringList fLeft;
};

} // namespace zel
