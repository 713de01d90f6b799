#pragma once
// TReadBackGuard: a configuration read from an addressable panel changes the panel's read-back
// files only when it ends well. The guard keeps the files as they were when the read started;
// committed, it lets them go; dropped uncommitted (the read failed, was cancelled or cut off by
// a lost connection) it puts them back and reloads what the read filled in memory from them:
// the actual and the mapping panel (each from the file it was opened from), and the loop status
// history of the panel status holder.

#include "comm/session/SessionHost.h"
#include "panels/ReadBackFiles.h"

#include <QPointer>

namespace zel {

class TADXPanel;

class TReadBackGuard {
public:
    TReadBackGuard(TADXPanel* actual, TADXPanel* mapping);
    ~TReadBackGuard();
    TReadBackGuard(const TReadBackGuard&) = delete;
    TReadBackGuard& operator=(const TReadBackGuard&) = delete;

    void Commit() { fCommitted = true; }
    // Puts the files back and reloads the panels (once; nothing after Commit).
    void RollBack();

    // The read's completion event that commits the guard before it runs; when the event is
    // dropped without running, the guard rolls back.
    static TExecuteEvent CommitOnCompletion(TExecuteEvent ready, TADXPanel* actual, TADXPanel* mapping);

private:
    void Reload(const QPointer<TADXPanel>& panel);

    QPointer<TADXPanel> fActual;
    QPointer<TADXPanel> fMapping;
    QString fLoopStatusFile;
    TReadBackFiles fFiles;
    bool fCommitted = false;
};

} // namespace zel
