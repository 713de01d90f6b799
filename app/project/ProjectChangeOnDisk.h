#pragma once
// Before a command changes the open project and saves it at once (the tree's Add Region, Add
// Site, Add Panel, a panel made from a template): a project file that another program or a hand
// changed on disk since this program read it is written over only when the technician says so.
// He is asked in the box of files changed on disk, before anything is changed: Write Over It lets
// the command go on and write over the other change; Keep the File on Disk reads the project
// again from its file (this program's changes to it, the command's among them, are dropped) and
// the command does not run; Save As... goes on in the version saved, where the command then
// runs; Cancel leaves the project in memory and on disk as it was. No widgets.

#include <functional>

namespace zel {

class IUserDialogs;
class TPropProject;

struct TProjectChangeRoads {
    // The program's "Save As" of the project; true when the window went on in the version saved.
    std::function<bool()> SaveAs;
    // The project was read again from its file: what shows it follows.
    std::function<void()> TakenFromDisk;
};

// True when the command is to go on: the file was not changed on disk, or the technician chose to
// write over it or saved the project elsewhere.
bool SettleProjectBeforeChange(TPropProject& project, IUserDialogs& dialogs, const TProjectChangeRoads& roads);

} // namespace zel
