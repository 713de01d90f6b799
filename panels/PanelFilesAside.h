#pragma once
// The files of panels being deleted are first set aside, as a whole, into a hidden folder of the
// version folder (".deleting-" and the time in milliseconds); the project is then saved without
// the panels and the folder removed. A run cut between these steps (a kill, a power cut) leaves
// the folder behind, with the project document listing the panels still or no longer; the next
// opening of the version settles it.

#include <QString>
#include <QStringList>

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
void SettleInterruptedDeletes(const QString& versionFolder, const QStringList& listedPanels);

} // namespace zel
