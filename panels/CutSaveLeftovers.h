#pragma once
// A save writes a temporary file beside its file ("Project.XML.AbCdEf") and renames it over the
// file. A run cut between the two steps (a kill, a power cut) leaves the temporary file behind,
// where nothing ever reads it; the next opening of the version removes it.

#include <QString>
#include <QStringList>

namespace zel {

// Removes from the version folder the temporary files that cut saves of its own documents left:
// the project document (projectFileName, its name in the folder) and the files of the panels it
// lists (panel names compared ignoring letter case). Only a regular file whose name is the
// program's temporary name of such a file goes (core/FolderRoutines.h, IsTemporaryFileName);
// every other file, a link and a folder stay. What cannot be removed stays and is logged.
void RemoveCutSaveLeftovers(const QString& versionFolder, const QString& projectFileName,
                            const QStringList& listedPanels);

} // namespace zel
