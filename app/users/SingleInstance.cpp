/*
 * Guards against a second running copy with a QLockFile whose path is fixed at construction.
 * Acquire makes the folder and tries the lock, fHeld remembers the outcome, and Release, which the
 * destructor also calls, unlocks only what this object holds.
 */
#include "app/users/SingleInstance.h"

#include "app/AppLog.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zel {

TSingleInstance::TSingleInstance()
    : TSingleInstance(DefaultName(), DefaultFolder())
{
}

// fLock is built from fFileName, so the header must keep declaring fFileName first: members are
// initialised in declaration order.
TSingleInstance::TSingleInstance(const QString& name, const QString& folder)
    : fFileName(QDir(folder).filePath(name + QStringLiteral(".lock")))
    , fLock(std::make_unique<QLockFile>(fFileName))
{
    // Never by age: only the lock of a process that no longer runs is stale.
    fLock->setStaleLockTime(0);
}

TSingleInstance::~TSingleInstance() { Release(); }

QString TSingleInstance::DefaultName() { return QStringLiteral("Zelcor_") + ReadFileVersion(); }

QString TSingleInstance::DefaultFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString TSingleInstance::AlreadyRunningText()
{
    return Tr("Application is already running - you cannot start another instance!");
}

QString TSingleInstance::AlreadyRunningCaption() { return Tr("Configuration Utility: Error"); }

bool TSingleInstance::Acquire()
{
    if (fHeld)
        return true;
    const QString folder = QFileInfo(fFileName).absolutePath();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcApp) << "cannot create the folder of the single-instance lock" << folder;
        return false;
    }
    // A timeout of 0 makes a single attempt and returns at once instead of waiting for the other
    // copy to end.
    fHeld = fLock->tryLock(0);
    if (!fHeld) {
        // The caller sees the same false for each failure, so the log is where a permission or
        // other fault can be told from a second copy.
        switch (fLock->error()) {
        case QLockFile::LockFailedError:
            break; // another live copy holds it
        case QLockFile::PermissionError:
            qCWarning(lcApp) << "no permission to write the single-instance lock" << fFileName;
            break;
        default:
            qCWarning(lcApp) << "the single-instance lock failed" << fFileName << fLock->error();
            break;
        }
    }
    return fHeld;
}

void TSingleInstance::Release()
{
    if (!fHeld)
        return;
    fLock->unlock();
    fHeld = false;
}

} // namespace zel
