#pragma once
// The save of the open panels before the technician leaves them: for another panel, a project,
// region or site node, the closing of the project or training. A save that fails says why and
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

    // ---- Given by the window ----
    // The program's "Save As" of the project; true when the project (with the panels on show)
    // was saved under the new name or version.
    std::function<bool()> SaveAs;

private:
    // One try of the save; the reason when it failed.
    bool TrySave(bool close, QString& reason);

    TMainWindowModel& fModel;
    IUserDialogs& fDialogs;
};

} // namespace zel
