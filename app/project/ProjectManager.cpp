/*
 * Carries out the project manager's actions on folders, the user list and the project store. An
 * action first checks rights or input and asks its questions, then changes the disk, and only
 * after that the user assignments, the list in fDirs and the activity record, so a refusal or a
 * failed move leaves those three alone. CurProj and CurVersion hold the project last created or
 * opened, while OpenProjectName and OpenVersion change only on opening and when the open project
 * is forgotten after a deletion.
 */
#include "app/project/ProjectManager.h"
#include "core/ProgramDate.h"

#include "app/AppLog.h"
#include "app/project/ProjectCommands.h"
#include "app/project/ProjectNameRules.h"
#include "app/project/ProjectVersions.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/PropUser.h"
#include "core/UserDialogs.h"
#include "core/ValidName.h"
#include "panels/PanelsHeldElsewhere.h"
#include "panels/PropProject.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/Users.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace zel {

namespace {

// RemoveFolderWhole needs the path without its end slash: for "Projects/Lab/" QFileInfo takes the
// file name as empty and gives the folder itself as the parent, so the new name would lie inside
// the folder to be moved. A path of slashes alone comes back empty.
QString WithoutSlash(QString path)
{
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

bool MoveFolderInOneStep(const QString& from, const QString& to) { return QDir().rename(from, to); }

// Deletes in two steps, a move to a new name beside the folder and then the removal there. The
// move decides the result, so a folder that cannot be moved keeps its name and its contents.
bool RemoveFolderWhole(const QString& folder, const TMoveFolder& move)
{
    const QString path = WithoutSlash(folder);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir()) {
        qCWarning(lcApp) << "No folder to delete:" << path;
        return false;
    }
    // The program's own name for a folder set aside, so that what a cut run leaves of it is
    // never taken for a folder of the technician (nor carried by an archive).
    const QString aside = info.absolutePath() + u'/' + NewAsideFolderName();
    if (!move(path, aside)) {
        qCWarning(lcApp) << "Cannot move folder aside for deletion:" << path;
        return false;
    }
    // Files that cannot be removed are only logged: the folder is already gone from its old name,
    // which is what the callers need to know.
    if (!QDir(aside).removeRecursively())
        qCWarning(lcApp) << "Folder moved aside but not fully deleted:" << aside;
    return true;
}

TProjectManager::TProjectManager(TUsers& users, IUserDialogs& dialogs, TPropProject* project)
    : fUsers(users), fDialogs(dialogs), fProject(project)
{
}

// The authority is asked for at each check and not kept here, so the rights follow the user the
// dialogs report at that moment.
TAuthority TProjectManager::Authority() const
{
    return fDialogs.CurrentAuthority();
}

bool TProjectManager::CanCreate() const
{
    return Authority() == TAuthority::Administrator || Authority() == TAuthority::Owner;
}

bool TProjectManager::CanDelete() const
{
    return Authority() == TAuthority::Administrator;
}

bool TProjectManager::CanRename(bool projectOpen) const
{
    return !projectOpen && Authority() == TAuthority::Administrator;
}

void TProjectManager::Record(const QString& text)
{
    if (AddActivity)
        AddActivity(text);
}

bool TProjectManager::IsOpenProject(const QString& project) const
{
    // Without the test for empty, an empty name would count as the open project while none is
    // open.
    return !OpenProjectName.isEmpty() && OpenProjectName.compare(project, Qt::CaseInsensitive) == 0;
}

const QStringList& TProjectManager::CollectUserProjects()
{
    // Cleared before the tests, so without a current user the list is empty and does not keep the
    // last user's projects.
    fDirs.clear();
    if (!TADXFiles::Exists() || !fUsers.CurUser())
        return fDirs;
    const int userId = fUsers.CurUser()->User_ID();
    const QStringList folders = QDir(TADXFiles::Instance().ProjectsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A folder whose name starts with a dot is left out even if it is assigned to the user.
    for (const QString& folder : folders)
        if (!folder.startsWith(QLatin1Char('.')) && fUsers.IsProjAssignedToUser(userId, folder))
            fDirs << folder;
    fDirs.sort();
    return fDirs;
}

QList<TProjectManager::TVersionRow> TProjectManager::Versions(const QString& project) const
{
    QList<TVersionRow> rows;
    const QStringList folders = VersionFolders(project);
    // Walks VersionFolders from its end to turn its order round. A version without a project file
    // still gets its row.
    for (auto it = folders.crbegin(); it != folders.crend(); ++it) {
        const QFileInfo file(TADXFiles::Instance().GetProjectFileName(project, *it));
        rows.append({*it, file.exists() ? ProgramDateText(file.lastModified().date()) : QString()});
    }
    return rows;
}

// Goes through each user's assignments and makes a row for each exact match of the name, letter
// case included. UserNum and ProjNum are positions in fUsers, so rows must be fetched again once
// users or assignments have changed.
QList<TProjectManager::TUserRow> TProjectManager::ProjectUsers(const QString& project) const
{
    QList<TUserRow> rows;
    for (int u = 0; u < fUsers.NumUsers(); ++u) {
        for (int p = 0; p < fUsers.NumProjs(u); ++p) {
            if (fUsers.GetUserProj(u, p, QStringLiteral("Project_Name")) != project)
                continue;
            TUserRow row;
            row.UserNum = u;
            row.ProjNum = p;
            row.Name = fUsers.GetUser(u, QStringLiteral("User_Name"));
            row.FirstName = fUsers.GetUser(u, QStringLiteral("First_Name"));
            row.LastName = fUsers.GetUser(u, QStringLiteral("Last_Name"));
            row.Type = fUsers.GetUser(u, QStringLiteral("User_Type"));
            rows.append(row);
        }
    }
    return rows;
}

// Creates the folder, then the project file, then the assignment to the current user. It sets
// CurProj and CurVersion but opens nothing; that is left to OpenProject.
QString TProjectManager::NewProject()
{
    if (!CanCreate() || !AskProjectName)
        return {};
    const std::optional<QString> name = AskProjectName(QString());
    if (!name || name->isEmpty())
        return {};
    // The name dialog checked it; the folder operation checks again that it is a plain name
    // that stays inside Projects.
    const TADXFiles& files = TADXFiles::Instance();
    const QString version = FirstVersionName();
    // Two refusals share this branch: a name that is not valid gets its own reason from
    // NameRefusal, and a name already taken in any letter case gets the general message.
    if (!IsValidName(*name) || !ExistingProjectFolder(*name).isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Error, IsValidName(*name) ? Tr("Invalid file name") : NameRefusal(*name));
        return {};
    }
    if (!files.CreateNewProjFolder(*name, version)) {
        fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({FileOperationFailure(
                                                     TFileOperation::Write, WithoutSlash(files.GetProjPath(*name)))}));
        return {};
    }
    const QString fileName = files.GetProjectFileName(*name, version);
    QString reason;
    // A project file already at this path is kept; the template is written only when there is
    // none.
    if (!QFileInfo::exists(fileName) && !WriteFileAtomically(fileName, {GetProjectTemplate(*name, version).toLatin1()}, &reason)) {
        qCWarning(lcApp) << "Cannot write the new project file" << fileName << reason;
        const QString failure = FileOperationFailure(TFileOperation::Write, fileName, reason);
        // The empty folder goes: the name stays free for another try.
        QDir(files.GetProjPath(*name)).removeRecursively();
        fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({failure}));
        return {};
    }
    CurProj = *name;
    CurVersion = version;
    // Added here directly, so Projects() shows the new project without another
    // CollectUserProjects. The sort keeps the order that function gives.
    if (!fDirs.contains(*name)) {
        fDirs << *name;
        fDirs.sort();
    }
    if (!fUsers.AddUserProj(fUsers.CurrentUserNum(), *name))
        qCWarning(lcApp) << "Project not assigned to its creator:" << *name;
    Record(Tr("Project Created: ") + *name);
    return *name;
}

// Loads the file into the store, when there is one, and only then notes the project as open. A
// failed load returns before the Cur and Open names change, so they still tell of the project
// before.
bool TProjectManager::OpenProject(const QString& project, const QString& version)
{
    if (project.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Please select a project"));
        return false;
    }
    if (version.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Please select project version"));
        return false;
    }
    const TADXFiles& files = TADXFiles::Instance();
    const QString fileName = files.GetProjectFileName(project, version);
    if (fProject) {
        // An empty file name is refused without calling the store, whose LastError would then not
        // belong to this attempt; the reason below stays empty for the same cause.
        if (fileName.isEmpty() || !fProject->OpenProject(fileName)) {
            qCWarning(lcApp) << "Cannot open project file" << fileName;
            // The reason names the file and what is wrong with it.
            const QString reason = fileName.isEmpty() ? QString() : fProject->LastError();
            fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({reason}));
            return false;
        }
        // Name, folder and version are set from where the file was found, whatever the file itself
        // says, and the save writes them back. A save that fails is logged, and the project still
        // counts as open.
        fProject->SetProject_Name(project);
        fProject->SetFolder(files.GetProjectVersionPath(project, version));
        fProject->SetVersion(version);
        if (!fProject->SaveProject())
            qCWarning(lcApp) << "Cannot save project file" << fileName;
    }
    CurProj = project;
    CurVersion = version;
    OpenProjectName = project;
    OpenVersion = version;
    Record(Tr("Project Accessed: ") + project);
    return true;
}

// Takes the project from every user and from the list; it does not touch the disk, so callers
// remove the folder first.
void TProjectManager::DropProject(const QString& project)
{
    fUsers.DeleteProject(project);
    fDirs.removeAll(project);
}

void TProjectManager::ForgetOpenProject()
{
    OpenProjectName.clear();
    OpenVersion.clear();
    // Its files are gone: a later save (at exit) has nothing to write and nothing to report.
    if (fProject)
        fProject->CloseProject();
}

bool TProjectManager::DeleteProject(const QString& project)
{
    if (project.isEmpty() || !CanDelete())
        return false;
    const QString folder = TADXFiles::Instance().GetProjPath(project);
    // Tested before the question, so nobody is asked to confirm a deletion that would be refused
    // anyway.
    if (RefusedWhileHeldElsewhere(folder))
        return false;
    if (!fDialogs.AskYesNo(TDialogKind::Warning, Tr("Are you sure you want to delete project ") + project))
        return false;
    if (!RemoveFolderWhole(folder, MoveFolder)) {
        fDialogs.ShowMessage(TDialogKind::Error,
                             InvalidFileOperation({FileOperationFailure(TFileOperation::Delete, WithoutSlash(folder))}));
        return false;
    }
    DropProject(project);
    Record(Tr("Project Deleted: ") + project);
    if (IsOpenProject(project)) {
        // The open names are cleared before OnDeleteProject runs, so a handler that reads them
        // finds no open project.
        ForgetOpenProject();
        if (OnDeleteProject)
            OnDeleteProject();
    }
    return true;
}

bool TProjectManager::DeleteVersion(const QString& project, const QString& version)
{
    if (!CanDelete())
        return false;
    if (project.isEmpty() || version.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Please select project version"));
        return false;
    }
    const TADXFiles& files = TADXFiles::Instance();
    const QString versionFolder = files.GetProjectVersionPath(project, version);
    if (RefusedWhileHeldElsewhere(versionFolder))
        return false;
    if (!fDialogs.AskYesNo(TDialogKind::Warning, FillTexts("Are you sure to delete version %s?", {version})))
        return false;
    if (!RemoveFolderWhole(versionFolder, MoveFolder)) {
        fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({FileOperationFailure(
                                                     TFileOperation::Delete, WithoutSlash(versionFolder))}));
        return false;
    }
    // The last version is gone, so the project folder goes as well. The users and the list lose
    // the project only when that folder could be moved away; the version counts as deleted either
    // way.
    if (VersionFolders(project).isEmpty()) {
        if (RemoveFolderWhole(files.GetProjPath(project), MoveFolder))
            DropProject(project);
    }
    // Both must match, the project in any letter case and the version exactly: deleting another
    // version of the open project leaves it open.
    const bool wasOpen = IsOpenProject(project) && OpenVersion == version;
    Record(FillTexts("Deleted Project: %s;  Version: %s", {project, version}));
    if (wasOpen) {
        ForgetOpenProject();
        if (OnDeleteProject)
            OnDeleteProject();
    }
    return true;
}

bool TProjectManager::RefusedWhileHeldElsewhere(const QString& folder)
{
    // An empty text means that nothing holds the folder. An empty path is not looked up and passes
    // as free; RemoveFolderWhole and RenameProject turn it down themselves.
    const QString why = folder.isEmpty() ? QString() : PanelHeldElsewhereIn(folder);
    if (why.isEmpty())
        return false;
    qCInfo(lcApp) << "Refused while another program waits on a read:" << why;
    fDialogs.ShowMessage(TDialogKind::Information, why);
    return true;
}

// Moves the folder first and changes the assignments and the list afterwards, so they do not name
// a folder that was never moved. An empty result stands for Cancel, an unchanged name and a
// failure alike.
QString TProjectManager::RenameProject(const QString& project)
{
    if (project.isEmpty() || !AskProjectName)
        return {};
    const std::optional<QString> answer = AskProjectName(project);
    if (!answer)
        return {};
    const QString newName = answer->trimmed();
    if (newName.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Invalid file name"));
        return {};
    }
    if (newName == project)
        return {};
    const TADXFiles& files = TADXFiles::Instance();
    const QString from = WithoutSlash(files.GetProjPath(project));
    const QString to = WithoutSlash(files.GetProjPath(newName));
    const QString existing = ExistingProjectFolder(newName);
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return {};
    // Renaming Lab to LAB finds the folder Lab, which is the project itself, and goes on. Renaming
    // Hall to LAB while Lab exists finds another project's folder and is refused.
    if (to.isEmpty() || (!existing.isEmpty() && existing != project)) {
        fDialogs.ShowMessage(TDialogKind::Error, Tr("Invalid file name"));
        return {};
    }
    if (RefusedWhileHeldElsewhere(from))
        return {};
    if (!MoveFolder(from, to)) {
        qCWarning(lcApp) << "Cannot move project folder" << from << "to" << to;
        fDialogs.ShowMessage(TDialogKind::Error, InvalidFileOperation({FileOperationFailure(TFileOperation::Rename, from)}));
        return {};
    }
    fUsers.RenameProject(project, newName);
    fDirs.removeAll(project);
    fDirs << newName;
    fDirs.sort();
    Record(Tr("Project Renamed: ") + project + QStringLiteral(" -> ") + newName);
    return newName;
}

} // namespace zel
