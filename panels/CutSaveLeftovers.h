#pragma once
// A save writes a marked temporary file beside its file (core/MarkedFiles.h) and renames it over
// the file. A run cut between the two steps (a kill, a power cut) leaves the temporary file
// behind, where nothing ever reads it; the next opening of the version removes it.

#include <QString>

namespace zel {

// Removes from the version folder the temporary files that cut runs of the program left: only a
// regular file whose name carries the program's mark of a temporary file and whose lock nobody
// holds (one a program is writing now, here or on another machine, stays), whatever process id
// its name carries. Every other file, a link and a folder stay, whatever their names look like.
// What cannot be removed stays and is logged.
void RemoveCutSaveLeftovers(const QString& versionFolder);

} // namespace zel
