#pragma once
// The save of the open panels before the technician leaves them: for another panel, a project,
// region or site node, the closing of the project or training, the exit. A panel whose files
// already hold all it holds is left as it is when they cannot be written. A save that fails
// otherwise says why and keeps the panels and their edits on show until the technician tries
// again, saves the project under another name or version ("Save As..."), stays, or, where the
// panels are left, leaves them without saving (their files stay as they were). No widgets: the
// window gives Save As.

#include <QString>
#include <functional>

namespace zel {

class IUserDialogs;
class TMainWindowModel;

class TPanelSaveBeforeLeaving {
public:
    TPanelSaveBeforeLeaving(TMainWindowModel& model, IUserDialogs& dialogs);

    // Saves the open panel objects; with close, frees them (and ends an addressable connection)
    // once saved, or unsaved when the technician leaves them so. True when nothing was open,
    // everything was saved (here or, through Save As, in the new version) or, with close, left
    // unsaved; false when the technician chose to stay: nothing was freed.
    bool Save(bool close);
    // Before the program ends, while its session or call still runs: saves the configuration of
    // the open panel (the exit saves the copies a session reads into once it has ended it). A
    // save that fails offers the same choices, leaving without saving among them. True when the
    // configuration was saved or left unsaved: the exit does not save it again; false when the
    // technician chose to stay: nothing was ended, freed or lost.
    bool SaveBeforeExit();

    // ---- Given by the window ----
    // The program's "Save As" of the project; true when the project (with the panels on show)
    // was saved under the new name or version.
    std::function<bool()> SaveAs;

private:
    // Tries the save until it succeeds, Save As saved the panels elsewhere, the technician chose
    // to stay (false) or, where leaveUnsaved is given, to leave without saving (leaveUnsaved runs).
    bool SaveOrAsk(const std::function<bool()>& save, const std::function<void()>& leaveUnsaved);
    // One try of the save; the reason when it failed.
    bool TrySave(const std::function<bool()>& save, QString& reason);

    TMainWindowModel& fModel;
    IUserDialogs& fDialogs;
};

} // namespace zel
