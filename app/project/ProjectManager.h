#pragma once
// The rules of the project manager, free of widgets: the projects the current user may see,
// their versions and users, and creating, opening, renaming and deleting projects and
// versions. Every action writes one activity entry (AddActivity); messages and questions go
// through the dialogs interface; the project name is asked through AskProjectName.
//
// Folder operations change nothing when they fail: a project or version being deleted is first
// moved aside in one step and only then removed, and a rename is one move.

#include "core/Enumerations.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zel {

class IUserDialogs;
class TPropProject;
class TUsers;

enum class TFormOperation { foOpen, foNew, foDelete, foAll };

// Moves a folder in one step; false when it could not be moved.
using TMoveFolder = std::function<bool(const QString& from, const QString& to)>;
bool MoveFolderInOneStep(const QString& from, const QString& to);

class TProjectManager {
public:
    struct TUserRow {
        int UserNum = 0;
        int ProjNum = 0;
        QString Name;
        QString FirstName;
        QString LastName;
        QString Type; // the authority's value name ("auOperator" for an operator)
    };
    struct TVersionRow {
        QString Version;
        QString Date; // of the version's Project.XML, empty when missing
    };

    TProjectManager(TUsers& users, IUserDialogs& dialogs, TPropProject* project);

    std::function<void(const QString& text)> AddActivity;
    // Runs the project name dialog (oldName empty for a new project); none for Cancel. The
    // answer has passed CheckProjectName.
    std::function<std::optional<QString>(const QString& oldName)> AskProjectName;
    // The project (or version) open in the main window was deleted.
    std::function<void()> OnDeleteProject;

    // How folders are moved (renames, and moving aside before a deletion).
    TMoveFolder MoveFolder = MoveFolderInOneStep;

    // The project and version folder open in the main window (empty while none).
    QString OpenProjectName;
    QString OpenVersion;

    // ---- rights of the current user ----
    bool CanCreate() const;
    bool CanDelete() const;      // delete project, delete version, management
    bool CanRename(bool projectOpen) const;

    // ---- lists ----
    // The folders under Projects assigned to the current user, sorted.
    const QStringList& CollectUserProjects();
    const QStringList& Projects() const { return fDirs; }
    // Newest first.
    QList<TVersionRow> Versions(const QString& project) const;
    QList<TUserRow> ProjectUsers(const QString& project) const;

    // ---- actions ----
    // Asks a name, creates the project with its first version, assigns it to the current
    // user; the name, or empty for Cancel or a failure.
    QString NewProject();
    // Opens the version in the project store; false (with the message) without a project or
    // version or when its file cannot be read.
    bool OpenProject(const QString& project, const QString& version);
    // Asks, then deletes the project and removes it from every user.
    bool DeleteProject(const QString& project);
    // Asks, then deletes the version; the last version takes the project with it.
    bool DeleteVersion(const QString& project, const QString& version);
    // Asks the new name, then moves the project folder; the new name, or empty.
    QString RenameProject(const QString& project);

    QString CurProj;
    QString CurVersion;

private:
    TAuthority Authority() const;
    void Record(const QString& text);
    bool IsOpenProject(const QString& project) const;
    void DropProject(const QString& project);
    void ForgetOpenProject();
    // True, after saying why, when a panel in the folder may not be deleted or moved now (a read
    // of it waits for its answer in another program).
    bool RefusedWhileHeldElsewhere(const QString& folder);

    TUsers& fUsers;
    IUserDialogs& fDialogs;
    TPropProject* fProject;
    QStringList fDirs;
};

// Moves a folder aside under a hidden name next to it and deletes it there; false (and the
// folder where it was) when it cannot be moved.
bool RemoveFolderWhole(const QString& folder, const TMoveFolder& move = MoveFolderInOneStep);

} // namespace zel
