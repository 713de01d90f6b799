#pragma once
// TReadBackGuard: a configuration read from an addressable panel changes the panel's read-back
// files only when it ends well. The guard watches the actual and the mapping panel the read
// fills from the moment the read takes them (at once in an open session, else when the read's
// own connect takes them) and keeps their files as they were then; it holds the saves of the
// loop status history while the read runs. Committed, it lets the files go and saves the
// history; dropped uncommitted (the read failed, was cancelled or cut off by a lost connection)
// it puts the files back, opens both panels again from them, so that what is in memory is what
// the files hold and no later save writes anything of the read, and reads the history again
// from its file.

#include "comm/session/SessionHost.h"
#include "panels/ReadBackFiles.h"

#include <QPointer>
#include <memory>

namespace zel {

class TADXPanel;

class TReadBackGuard {
public:
    TReadBackGuard();
    ~TReadBackGuard();
    TReadBackGuard(const TReadBackGuard&) = delete;
    TReadBackGuard& operator=(const TReadBackGuard&) = delete;

    // The panels the read fills; their files are kept as they are now. Only the first call of
    // a read that has not ended counts.
    void Watch(TADXPanel* actual, TADXPanel* mapping);
    void Commit();
    // The read ended, but with its data kept apart: the loop status history it brought is read
    // again from its file rather than saved.
    void KeepApart() { ReleaseLoopStatus(false); }
    // Puts the files back and reopens the panels (once; nothing after Commit).
    void RollBack();

    // The read's completion event that commits the guard before it runs; when the event is
    // dropped without running, the guard rolls back.
    static TExecuteEvent CommitOnCompletion(TExecuteEvent ready, std::shared_ptr<TReadBackGuard> guard);

private:
    void ReleaseLoopStatus(bool keep);
    void Reopen(const QPointer<TADXPanel>& panel);

    QPointer<TADXPanel> fActual;
    QPointer<TADXPanel> fMapping;
    TReadBackFiles fFiles{{}};
    bool fWatching = false;
    bool fHoldsLoopStatus = false;
    bool fEnded = false;
};

} // namespace zel
