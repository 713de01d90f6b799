#pragma once
// The files of panels being deleted are first set aside, as a whole, into a hidden folder of the
// version folder (".deleting-" and the time in milliseconds); the project is then saved without
// the panels and the folder removed. A run cut between these steps (a kill, a power cut) leaves
// the folder behind, with the project document listing the panels still or no longer; the next
// opening of the version settles it.
//
// The same folders keep a panel's configuration while the technician has not yet said whether
// data read from the panel replaces it: a copy of the configuration is kept, as a whole, in a
// hidden folder of the version folder (".keeping-" and the time in milliseconds). The answer
// Yes lets the copy go; any other end puts it back over the panel's file. A run cut before
// either leaves the folder behind, and the next opening of the version puts the copy back.

#include "core/FolderRoutines.h"

#include <QByteArray>
#include <QString>
#include <QList>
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
// A configuration kept for an answer the last run never took goes back over the panel's file
// (the file is the technician's until the answer), when the project still lists the panel.
void SettleInterruptedDeletes(const QString& versionFolder, const QStringList& listedPanels);

// ---- Keeping files until an answer ----

// The files to keep: each file name (in the version folder) with the contents to keep for it.
using TKeptFiles = QList<std::pair<QString, QByteArray>>;
// Folders of kept files: IsKeptFolderName (core/FolderRoutines.h).
// Keeps the contents in a new folder of kept files of the version folder, each written whole.
// The folder's path; empty text, with nothing left behind and *error saying why, when they
// cannot all be kept.
QString KeepFiles(const QString& versionFolder, const TKeptFiles& files, QString* error = nullptr);
// Puts every kept file back over the file of its name in the version folder, each in one
// rename, then removes the folder. False, with *error naming the file, when one cannot go back:
// the folder then stays for the next opening to settle.
bool PutBackKeptFiles(const QString& keptFolder, QString* error = nullptr);
// Lets the kept files go (the answer took the new files). False when the folder stays.
bool ReleaseKeptFiles(const QString& keptFolder);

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
