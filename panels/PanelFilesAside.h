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

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace zel {

// The path of a new folder for setting files aside in the version folder.
QString NewAsideFolderPath(const QString& versionFolder);
// True for the name of such a folder.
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
// True for the name of a folder of kept files.
bool IsKeptFolderName(const QString& name);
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

} // namespace zel
