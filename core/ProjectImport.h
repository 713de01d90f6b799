#pragma once
// Importing a project archive into the Projects folder: what the import dialog does on "&OK",
// without the window. The project name comes from the archive's file name; the archive is
// checked whole and unpacked into a temporary folder under Projects that is moved into place
// only when complete, so a failed import leaves an existing project of that name as it was.
// Import writes no activity-log entry.

#include <QString>
#include <QStringList>
#include <optional>

namespace zel {

class IUserDialogs;

// What the import needs from the program around it.
class IProjectImportHost {
public:
    virtual ~IProjectImportHost() = default;
    // Asks for another project name with the project name dialog (which refuses the name of an
    // existing project); nullopt when the user cancels.
    virtual std::optional<QString> AskProjectName() = 0;
    // Gives the imported project to the user logged on.
    virtual void AssignProjectToCurrentUser(const QString& project) = 0;
    // The dialog's status line and progress bar (0 to 100).
    virtual void ShowStatus(const QString& text, int progress) = 0;
    // Before an archive is imported over the project: what cut runs left in its versions is
    // settled as an opening settles it, and told.
    virtual void SettleProject(const QString& projectFolder) = 0;
    // Why the project folder may not be written over now (a read of one of its panels waits
    // for its answer in another program); empty when it may.
    virtual QString HeldElsewhere(const QString& projectFolder) = 0;
};

// How a click on "&OK" ended: the dialog stays open only for StayOpen.
enum class TImportResult { StayOpen, Imported, Stopped, Failed };

// The project name an archive gives: its file name without folder, less the first "." and the
// three characters after it (Site1.ADX gives Site1, Site.old.ADX gives Site.ADX); a name without
// "." stays whole.
QString ProjectNameFromArchive(const QString& archiveFile);

// Unpacks the archive into the project folder through a temporary folder beside it. The archive
// is refused unless it holds at least one version folder and every version folder in it holds,
// as the import would leave it (with the files an overwrite keeps), a project document
// ("Project.XML") that reads as one, with the file of every panel it lists. An existing
// project folder is only changed with keepOtherFiles set: files of the project that the archive
// does not hold stay, those it holds are replaced, and the folder changes in one step. False, with *error saying why, when anything
// failed: the project folder (or its absence) is then as it was and no temporary folder is left.
// *leftOut, when given, gets the paths of the archive's entries that were passed over.
bool InstallProjectArchive(const QString& archiveFile, const QString& projectFolder, bool keepOtherFiles,
                           QString* error, QStringList* leftOut = nullptr);

class TProjectImport {
public:
    TProjectImport(IUserDialogs& dialogs, IProjectImportHost& host) : fDialogs(dialogs), fHost(host) {}

    // The "&OK" click with the archive path of the dialog's field.
    TImportResult Import(const QString& importFile);

private:
    // The name and folder to import into; nullopt when the user stopped.
    struct TTarget {
        QString name;
        QString folder;
        bool overwrite = false;
    };
    std::optional<TTarget> ChooseTarget(const QString& fileName);
    std::optional<TTarget> AskOtherName();

    IUserDialogs& fDialogs;
    IProjectImportHost& fHost;
};

} // namespace zel
