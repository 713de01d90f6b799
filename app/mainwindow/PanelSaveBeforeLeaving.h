#pragma once
// The save of the open panels, and of the project document with them, before the technician
// leaves them: for another panel, a project, region or site node, the closing of the project or
// training, the opening of another project, the exit. A panel or project whose files already
// hold all it holds is left as it is when they cannot be written. A save that fails otherwise
// says, in one box, all that could not be saved and why, and keeps the panels and their edits on
// show until the technician tries again, saves the project under another name or version ("Save
// As..."), stays, or, where the panels or the project are left, leaves them without saving (their
// files stay as they were). A file that another program or a hand changed on disk since this
// program read it is never written over unasked: one box names such files and offers to write
// over them, to keep them as they are on disk (this program's changes to them, and nothing else,
// are dropped at once), Save As or Cancel, which writes nothing. No widgets: the window gives
// Save As and shows what keeping the files on disk changed.

#include "app/mainwindow/MainWindowModel.h"

#include <QString>
#include <functional>

namespace zel {

class IUserDialogs;

class TPanelSaveBeforeLeaving {
public:
    TPanelSaveBeforeLeaving(TMainWindowModel& model, IUserDialogs& dialogs);

    // How leaving went: everything saved (here or, through Save As, in the new version), left
    // unsaved at the technician's choice, or the technician chose to stay.
    enum class TLeaving { Saved, LeftUnsaved, Stayed };

    // Saves the open panel objects; with close, frees them (and ends an addressable connection)
    // once saved, or unsaved when the technician leaves them so. True when nothing was open,
    // everything was saved (here or, through Save As, in the new version) or, with close, left
    // unsaved; false when the technician chose to stay: nothing was freed.
    bool Save(bool close);
    // Before the project is left (Close, Open, New): the open panel objects, then the project
    // document, as "&Save" saves them; with close the panels are freed once saved. Leaving
    // without saving frees the panels unsaved and reads the project document again from its
    // file. Stayed: nothing was freed or lost.
    TLeaving SaveBeforeLeavingProject(bool close);
    // Before the program ends, while its session or call still runs: saves the configuration of
    // the open panel, then the project document (the exit saves the copies a session reads into
    // once it has ended it). A save that fails offers the same choices, leaving without saving
    // among them. True when both were saved or left unsaved: the exit does not save them again;
    // false when the technician chose to stay: nothing was ended, freed or lost.
    bool SaveBeforeExit();
    // Before a command that reads the project from its files: the open panel objects, then the
    // project document, as "&Save" saves them; all stay open. A save that fails asks as leaving
    // does, but nothing is left: the answers are to try again, Save As or Cancel. False when the
    // technician chose to stay (Cancel): the command does not run.
    bool SaveBeforeCommand();
    // Before "&Save" writes the open panel objects and the project document: the box of files
    // changed on disk, when there are any. True when the save is to go on (written over or kept
    // as on disk as the technician chose); false when he chose to stay or saved through Save As.
    bool SettleBeforeSave();
    // How the file of the panel read into was settled before the data read goes over it.
    enum class TReadSettled {
        Write,      // nothing there changed on disk, or the technician writes over the change
        KeptOnDisk, // the file stays as it is on disk, and the panel shows what it holds
        Dropped     // cancelled, or the project saved under another name or version
    };
    // Before data read from a panel goes over the configuration file of the open panel: the box
    // of files changed on disk, for that file alone (the read writes no other). Save As saves the
    // project with the panel as it was before the read: readAside(true) takes the data read out
    // of the panel first, readAside(false) puts it back when Save As saved nothing (the box then
    // asks again).
    TReadSettled SettleBeforeReadIsWritten(const std::function<void(bool aside)>& readAside);

    // ---- Given by the window ----
    // The program's "Save As" of the project; true when the project (with the panels on show)
    // was saved under the new name or version.
    std::function<bool()> SaveAs;
    // Shows what keeping the files on disk changed, at once: the tree built again from a project
    // document read again, panel objects let go opened again, the selected node shown.
    std::function<void(const TMainWindowModel::TKeptOnDisk& kept)> ShowKeptOnDisk;

private:
    // What the open panel objects and the project are being saved for.
    struct TPurpose {
        bool ConfigurationOnly = false; // the exit: the copies a session reads into come later
        bool WithProject = false;
    };
    enum class TSettled { Go, SavedAs, Stayed };
    // Asks about the files changed on disk (none: Go) and does what the technician chose.
    TSettled SettleChangesOnDisk(const TPurpose& purpose);
    // Tries the save of the panels (and with withProject of the project document after them)
    // until it succeeds, Save As saved them elsewhere, the technician chose to stay or, where
    // leaveUnsaved is given, to leave without saving (leaveUnsaved runs).
    TLeaving SaveOrAsk(const std::function<bool()>& savePanels, const TPurpose& purpose,
                       const std::function<void()>& leaveUnsaved);
    // One try of the saves; empty when all went through, else what failed and why.
    QString TrySave(const std::function<bool()>& savePanels, bool withProject);

    TMainWindowModel& fModel;
    IUserDialogs& fDialogs;
};

} // namespace zel
