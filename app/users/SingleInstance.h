#pragma once
// One running copy per program version and user. The guard is a lock file named "Zelcor_"
// followed by the first five characters of the program version, kept in the user's runtime
// folder, so that two users, or two different versions, never block each other. A lock left by
// a process that has died is taken over; a live holder's lock never is, however old it is.

#include <QLockFile>
#include <QString>
#include <memory>

namespace zel {

class TSingleInstance {
public:
    // The guard of this program version in the user's runtime folder.
    TSingleInstance();
    // The guard with the given name in the given folder (tests, other versions).
    TSingleInstance(const QString& name, const QString& folder);
    ~TSingleInstance();
    TSingleInstance(const TSingleInstance&) = delete;
    TSingleInstance& operator=(const TSingleInstance&) = delete;

    // "Zelcor_" followed by the first five characters of the program version.
    static QString DefaultName();
    // The user's runtime folder (falls back to the temporary folder when there is none).
    static QString DefaultFolder();
    // What the technician is told when another copy runs, and its caption (translated).
    static QString AlreadyRunningText();
    static QString AlreadyRunningCaption();

    // Takes the guard; false when another live copy holds it or the folder cannot be written.
    // Taking it again while held is true.
    bool Acquire();
    bool IsHeld() const { return fHeld; }
    // Gives the guard up (also done when the object goes).
    void Release();
    QString FileName() const { return fFileName; }

private:
    QString fFileName;
    std::unique_ptr<QLockFile> fLock;
    bool fHeld = false;
};

} // namespace zel
