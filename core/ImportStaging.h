#pragma once
// The folder an import unpacks an archive into, under the Projects folder, before it takes the
// project's place; and the folder that holds the old project while an import over it ends.
//
// A run cut by a kill or a power cut leaves them behind, each as big as a project. They are the
// program's own by a lock file beside them, made before them and held locked by the importing
// run for as long as it imports: ".import-" and six random letters or digits for the folder,
// the same and ".importing" for the lock file, which names the project the import was for. A
// lock file whose lock is free was left by a run that has ended: the next start or import removes
// its folders (putting back an old project that an import cut short had moved aside) and then the
// lock file. No folder is ever taken for a leftover by its name alone, nor by a process number:
// a folder named so without its lock file is the technician's, and one whose lock is held (also by
// another program, or another machine sharing the folder) is in use.

#include <QString>

namespace zel {

class TImportStaging {
public:
    TImportStaging() = default;
    // Removes what the import leaves (Finish).
    ~TImportStaging();
    TImportStaging(const TImportStaging&) = delete;
    TImportStaging& operator=(const TImportStaging&) = delete;

    // Makes the lock file, locked, then the empty staging folder, in the Projects folder, for an
    // import into the project folder projectFolder (one of that folder). The staging folder is
    // made as any folder of the program, so a project that takes its place has the modes any
    // project the program makes has. False, with *error saying why, when either cannot be made.
    bool Make(const QString& projectsDir, const QString& projectFolder, QString* error);

    // The staging folder; after an import over a project, the project's old folder stands there.
    const QString& Folder() const { return fFolder; }
    // Where an import over a project moves the old folder aside when the system cannot exchange
    // two folders in one step.
    QString AsideFolder() const;

    // Removes the staging folder and the folder aside (whatever stands there now), then the lock
    // file. What cannot be removed stays with its lock file, for the next start or import.
    void Finish();

private:
    QString fProjectsDir;
    QString fFolder;
    QString fLockFile;
    int fLock = -1;
};

// Removes what imports cut by a kill or a power cut left in the Projects folder: for every lock
// file of an import whose lock can be taken (no run holds it), its staging folder, and its folder
// aside (put back in the project's place when the project folder is missing, else removed), then
// the lock file. A lock file whose lock is held, or that cannot be examined, and every folder
// without its lock file, stay. Each removal is logged.
void RemoveCutImportLeftovers(const QString& projectsDir);

} // namespace zel
