#pragma once
// The save of the open panels before the technician leaves them: for another panel, a project,
// region or site node, the closing of the project or training, the exit. A save that fails says why and
// keeps the panels and their edits on show until the technician tries again, saves the project
// under another name or version ("Save As..."), or stays. No widgets: the window gives Save As.

#include <QString>
#include <functional>

namespace zel {

class IUserDialogs;
class TMainWindowModel;

class TPanelSaveBeforeLeaving {
public:
    TPanelSaveBeforeLeaving(TMainWindowModel& model, IUserDialogs& dialogs);

    // Saves the open panel objects; with close, frees them (and ends an addressable connection)
    // once saved. True when nothing was open or everything was saved (here or, through Save
    // As, in the new version); false when the technician chose to stay: nothing was freed.
    bool Save(bool close);
    // Before the program ends, while its session or call still runs: saves the configuration of
    // the open panel (the exit saves the copies a session reads into once it has ended it). A
    // save that fails offers the same choice; false when the technician chose to stay: nothing
    // was ended, freed or lost.
    bool SaveBeforeExit();

    // ---- Given by the window ----
    // The program's "Save As" of the project; true when the project (with the panels on show)
    // was saved under the new name or version.
    std::function<bool()> SaveAs;

private:
    // Tries the save until it succeeds, Save As saved the panels elsewhere or the technician
    // chose to stay (false).
    bool SaveOrAsk(const std::function<bool()>& save);
    // One try of the save; the reason when it failed.
    bool TrySave(const std::function<bool()>& save, QString& reason);

    TMainWindowModel& fModel;
    IUserDialogs& fDialogs;
};

} // namespace zel
