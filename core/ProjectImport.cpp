#include "core/ProjectImport.h"

#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CoreLog.h"
#include "core/FolderRoutines.h"
#include "core/ImportStaging.h"
#include "core/ProjectArchive.h"
#include "core/ProjectDocumentCheck.h"
#include "core/SystemCalls.h"
#include "core/UserDialogs.h"
#include "core/ValidName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zel {

namespace {

bool Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Puts into the staging folder what the project folder holds and the staging folder does not
// (links as links, files as hard links or copies), so that the staging folder can take the
// project folder's place. An entry the archive replaced by one of the other kind, or holds in
// other capitals, is the archive's.
bool AddMissingEntries(const QString& fromFolder, const QString& toFolder, QString* error)
{
    const QDir from(fromFolder);
    const QFileInfoList list =
        from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : list) {
        // The archive's entry of that name in other capitals is the same file or folder, as the
        // program looks names up.
        const QString spelled = FindFileNoCase(toFolder + u'/' + entry.fileName());
        const QString target = spelled.isEmpty() ? toFolder + u'/' + entry.fileName() : spelled;
        const QFileInfo there(target);
        const bool realFolder = entry.isDir() && !entry.isSymLink();
        if (realFolder) {
            if (!there.exists() && !there.isSymLink() && !QDir().mkdir(target))
                return Fail(error, FillS(Tr("The file %s could not be written."), {target}));
            if (there.isSymLink() || (there.exists() && !there.isDir()))
                continue;   // the archive holds a file of that name
            if (!AddMissingEntries(entry.filePath(), target, error))
                return false;
            continue;
        }
        if (there.exists() || there.isSymLink())
            continue;
        const QByteArray source = QFile::encodeName(entry.filePath());
        const QByteArray copy = QFile::encodeName(target);
        if (::link(source.constData(), copy.constData()) == 0)
            continue;
        // Hard links are not to be had everywhere; a plain file is copied instead.
        if (entry.isSymLink() || !entry.isFile() || !QFile::copy(entry.filePath(), target))
            return Fail(error, FillS(Tr("The file %s could not be written."), {target}));
    }
    return true;
}

// Asks the system to write what the folder's file system holds to the disk, so that the folder
// is complete on disk before it is moved into place.
void SyncFolder(const QString& folder)
{
#ifdef __linux__
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0)
        qCWarning(lcCore) << "Project import: cannot flush" << folder << SystemReason(errno);
    if (fd >= 0)
        ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

// Renames a folder to a name that must not exist.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to, int* code)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        *code = errno;
        return false;
    }
#endif
    if (QFileInfo::exists(QFile::decodeName(to)) || QFileInfo(QFile::decodeName(to)).isSymLink()) {
        *code = EEXIST;
        return false;
    }
    if (::rename(from.constData(), to.constData()) == 0)
        return true;
    *code = errno;
    return false;
}

// Puts the staging folder in the place of the existing folder; afterwards the old folder stands
// in the staging folder's place or, where two folders cannot be exchanged in one step, in the
// folder aside: the staging's own leftovers either way, removed when the import ends.
bool Replace(const TImportStaging& staging, const QString& folder, int* code)
{
    const QByteArray from = QFile::encodeName(staging.Folder());
    const QByteArray to = QFile::encodeName(folder);
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        *code = errno;
        return false;
    }
#endif
    // Without an exchange: the old folder steps aside, the new one takes its place, and the old
    // one comes back when that fails (or, after a kill, at the next start or import).
    const QByteArray back = QFile::encodeName(staging.AsideFolder());
    if (::rename(to.constData(), back.constData()) != 0) {
        *code = errno;
        return false;
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        *code = errno;
        if (::rename(back.constData(), to.constData()) != 0)
            qCWarning(lcCore) << "Project import: cannot put back" << folder << "from" << staging.AsideFolder();
        return false;
    }
    return true;
}

// The name of the entry under Projects that is the project of that name in any capitals (a
// folder, or anything else standing there); empty when there is none.
QString ExistingProject(const QString& name)
{
    const QString folder = QDir::cleanPath(TADXFiles::Instance().GetProjPath(name));
    const QString found = FindFileNoCase(folder);
    return found.isEmpty() ? QString() : QFileInfo(found).fileName();
}

// The version folders the unpacked archive holds, by name.
QStringList ArchiveVersions(const QString& unpacked)
{
    return QDir(unpacked).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Every version folder the archive brings holds, as the import would leave it, a project
// document the program can open with the file of every panel it lists, and there is at least one:
// an archive of something else is refused before it is installed.
bool CheckProjectDocuments(const QString& staging, const QStringList& versionNames, QString* error)
{
    if (versionNames.isEmpty())
        return Fail(error, Tr("The archive holds no project document (Project.XML)."));
    for (const QString& name : versionNames) {
        const QFileInfo version(staging + u'/' + name);
        const QString document = FindFileNoCase(version.filePath() + QStringLiteral("/Project.XML"));
        if (document.isEmpty() || !QFileInfo(document).isFile())
            return Fail(error, FillS(Tr("The version %s of the archive holds no project document (Project.XML)."),
                                     {version.fileName()}));
        const QString shown = version.fileName() + u'/' + QFileInfo(document).fileName();
        const TProjectDocumentCheck check = CheckProjectDocument(document, shown);
        if (!check.ReadFault.isEmpty())
            return Fail(error, FillS(Tr("The project document %s of the archive cannot be read: %s"),
                                     {shown, check.ReadFault}));
        if (!check.NameFault.isEmpty())
            return Fail(error, check.NameFault);
        // A panel is opened from its file: one the version lacks could not be opened.
        for (const QString& panel : check.PanelNames) {
            const QString file = FindFileNoCase(version.filePath() + u'/' + panel + QStringLiteral(".XML"));
            if (file.isEmpty() || !QFileInfo(file).isFile())
                return Fail(error, FillS(Tr("The project document %s of the archive lists the panel \"%s\", but the "
                                            "archive holds no file %s for it."),
                                         {shown, panel, version.fileName() + u'/' + panel + QStringLiteral(".XML")}));
        }
    }
    return true;
}

} // namespace

QString ProjectNameFromArchive(const QString& archiveFile)
{
    QString name = QFileInfo(archiveFile).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.remove(dot, 4);
    return name;
}

bool InstallProjectArchive(const QString& archiveFile, const QString& projectFolder, bool keepOtherFiles,
                           QString* error, QStringList* leftOut)
{
    const QString folder = QDir::cleanPath(projectFolder);
    const QString projectsDir = QFileInfo(folder).path() + u'/';
    if (!QDir().mkpath(projectsDir))
        return Fail(error, FillS(Tr("The file %s could not be written."), {QDir::toNativeSeparators(projectsDir)}));
    // What imports cut by a kill left goes first; the staging folder of this one is known as the
    // program's own by its lock file for as long as it lives, and removed (with the old project's
    // folder an overwrite leaves) on the way out.
    RemoveCutImportLeftovers(projectsDir);
    TImportStaging staging;
    if (QString why; !staging.Make(projectsDir, folder, &why))
        return Fail(error, why);

    if (!UnpackArchive(archiveFile, staging.Folder(), error, leftOut)) {
        qCWarning(lcCore) << "Project import: refused" << archiveFile << (error ? *error : QString());
        return false;
    }
    const QStringList versions = ArchiveVersions(staging.Folder());
    const QFileInfo existing(folder);
    const bool replace = existing.exists() || existing.isSymLink();
    if (replace && keepOtherFiles && existing.isDir() && !existing.isSymLink()
        && !AddMissingEntries(folder, staging.Folder(), error))
        return false;
    // What the import leaves is checked: an overwrite keeps the project's files the archive does
    // not hold, and those may complete a version the archive brings.
    if (!CheckProjectDocuments(staging.Folder(), versions, error)) {
        qCWarning(lcCore) << "Project import: refused" << archiveFile << (error ? *error : QString());
        return false;
    }
    SyncFolder(staging.Folder());

    int code = 0;
    if (!replace || !keepOtherFiles) {   // never in the place of a project it was not asked to join
        if (!RenameNoReplace(QFile::encodeName(staging.Folder()), QFile::encodeName(folder), &code))
            return Fail(error, FillS(Tr("The project could not be moved into place: %s"), {SystemReason(code)}));
        return true;
    }
    if (!Replace(staging, folder, &code))
        return Fail(error, FillS(Tr("The project could not be moved into place: %s"), {SystemReason(code)}));
    return true;
}

TImportResult TProjectImport::Import(const QString& importFile)
{
    const QString file = importFile.trimmed();
    if (file.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Please select import file"));
        return TImportResult::StayOpen;
    }
    const std::optional<TTarget> target = ChooseTarget(ProjectNameFromArchive(file));
    if (!target)
        return TImportResult::Stopped;
    // An overwrite keeps the project's files the archive lacks: they are first what an opening
    // would make of them, so that nothing an earlier run kept goes back over imported files.
    if (target->overwrite) {
        fHost.SettleProject(target->folder);
        // Nothing is replaced under a read that another program waits on (nor over a copy
        // kept for one that could not be settled): its answer would take the archive's files
        // for the data read, or set them aside.
        if (const QString why = fHost.HeldElsewhere(target->folder); !why.isEmpty()) {
            fDialogs.ShowMessage(TDialogKind::Error, FillS(Tr("Error: Unable to import %s"), {target->name}) + u'\n' + why);
            return TImportResult::Failed;
        }
    }
    QString reason;
    QStringList leftOut;
    if (!InstallProjectArchive(file, target->folder, target->overwrite, &reason, &leftOut)) {
        // One box: which project could not be imported, and why.
        fDialogs.ShowMessage(TDialogKind::Error, FillS(Tr("Error: Unable to import %s"), {target->name}) + u'\n' + reason);
        return TImportResult::Failed;
    }
    fHost.ShowStatus(Tr("Importing project:") + u' ', 100);
    fHost.AssignProjectToCurrentUser(target->name);
    fDialogs.ShowMessage(TDialogKind::Information, FillS(Tr("%s imported"), {target->name}) + LeftOutNotice(leftOut));
    return TImportResult::Imported;
}

std::optional<TProjectImport::TTarget> TProjectImport::ChooseTarget(const QString& fileName)
{
    const TADXFiles& files = TADXFiles::Instance();
    if (files.GetProjPath(fileName).isEmpty())
        return AskOtherName();   // the file's name makes no project name
    // Project names are one project in any capitals: an existing project spelled otherwise is
    // the one the archive meets.
    const QString existing = ExistingProject(fileName);
    const QString nameFromFile = existing.isEmpty() ? fileName : existing;
    const QString folder = files.GetProjPath(nameFromFile);
    if (existing.isEmpty())
        return TTarget{nameFromFile, folder, false};
    const QString question = Tr("Project ") + u'"' + nameFromFile + u'"' + Tr(" aleady exists.")
                             + QStringLiteral("\n\r") + Tr("Do you want to overwrite the existing project?");
    if (fDialogs.AskYesNo(TDialogKind::Warning, question))
        return TTarget{nameFromFile, folder, true};
    if (!fDialogs.AskYesNo(TDialogKind::Information, Tr("Rename project? ")))
        return std::nullopt;
    return AskOtherName();
}

std::optional<TProjectImport::TTarget> TProjectImport::AskOtherName()
{
    const std::optional<QString> asked = fHost.AskProjectName();
    if (!asked)
        return std::nullopt;
    const QString name = asked->trimmed();
    const QString folder = TADXFiles::Instance().GetProjPath(name);
    if (folder.isEmpty()) {
        const QString refusal = NameRefusal(name);
        fDialogs.ShowMessage(TDialogKind::Error, refusal.isEmpty() ? Tr("Invalid file name") : refusal);
        return std::nullopt;
    }
    if (!ExistingProject(name).isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Information, FillS(Tr("Duplicated Project: %s"), {name}));
        return std::nullopt;
    }
    return TTarget{name, folder, false};
}

} // namespace zel
