/*
 * Holds the choices of an export (project, target folder, archive name) and carries the export
 * out. Preparing or selecting a project sets a default archive name, which a later choice may
 * replace. The export first checks these values and asks its questions, then has the project
 * settled, writes the archive and reports the outcome.
 */
#include "core/ProjectExport.h"

#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CoreLog.h"
#include "core/ProjectArchive.h"
#include "core/UserDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

namespace {

// Letters a to z compared without regard to case, every other character exactly.
bool SameIgnoringAsciiCase(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        // Adding 32 turns A (65) into a (97); an accented capital stays as it is and so differs
        // from its small letter.
        auto lower = [](char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c; };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

} // namespace

void TProjectExport::Prepare()
{
    const TADXFiles& files = TADXFiles::Instance();
    fProjects = QDir(files.ProjectsDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    // With no project folders both stay empty, and Export stops at its first check.
    fProject.clear();
    fExpFileName.clear();
    fFilePath = QDir::toNativeSeparators(files.AppPath());
    if (!fProjects.isEmpty())
        SelectProject(fProjects.first());
}

// Overwrites any archive name set before, so a name of the user's own must be set after the
// project is selected.
void TProjectExport::SelectProject(const QString& project)
{
    fProject = project;
    fExpFileName = TADXFiles::Instance().GetExportFileName(project);
}

void TProjectExport::ChooseExportFile(const QString& path)
{
    // A path such as /data/out/Demo.zip splits into /data/out and Demo.zip; a relative one is
    // resolved against the current directory.
    const QFileInfo chosen(path);
    fFilePath = QDir::toNativeSeparators(chosen.absolutePath());
    fExpFileName = chosen.fileName();
}

void TProjectExport::Status(const QString& text, int progress) const
{
    // Calling an empty std::function would throw, so an unset handler is passed over.
    if (OnStatus)
        OnStatus(text, progress);
}

TExportResult TProjectExport::Export()
{
    if (fExpFileName.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Information, Tr("Please enter an export file name"));
        return TExportResult::Stopped;
    }
    if (fProject.isEmpty())
        return TExportResult::Stopped;
    const QString folder = fFilePath.trimmed();
    if (folder.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Information,
                             Tr("File Path is not valid.") + u' ' + Tr("Please enter valid file path."));
        return TExportResult::StayOpen;
    }
    // Ends the folder with exactly one added "/" where it has none, since the file name is
    // appended directly: /data/out and /data/out/ both give /data/out/Demo.zip.
    const QString exportPath = QDir::fromNativeSeparators(folder).endsWith(u'/')
                                   ? QDir::fromNativeSeparators(folder)
                                   : QDir::fromNativeSeparators(folder) + u'/';
    // Also true when a plain file stands at that path; mkpath then fails and the export ends as
    // Failed.
    if (!QFileInfo(exportPath).isDir()) {
        if (!fDialogs.AskYesNo(TDialogKind::Information, Tr("Directory does not exists!  Create directory?")))
            return TExportResult::Stopped;
        if (!QDir().mkpath(exportPath)) {
            qCWarning(lcCore) << "Project export: cannot create" << exportPath;
            fDialogs.ShowMessage(TDialogKind::Error, Tr("Error creating directory!"));
            return TExportResult::Failed;
        }
    }
    const QString archive = exportPath + fExpFileName;
    // Asked here because WriteFolderArchive replaces an existing file without a question.
    if (QFileInfo::exists(archive)
        && !fDialogs.AskYesNo(TDialogKind::Information,
                              Tr("Overwrite existing export file ") + fExpFileName + u'?'))
        return TExportResult::Stopped;

    Status(Tr("Exporting project:"), 10);
    const QString projectFolder = TADXFiles::Instance().GetProjPath(fProject);
    // Runs after the last question, so an export the user declines leaves the project's files
    // untouched.
    if (OnSettleProject)
        OnSettleProject(projectFolder);
    QString reason;
    QStringList leftOut;
    if (!WriteFolderArchive(projectFolder, archive, &reason, &leftOut)) {
        fDialogs.ShowMessage(TDialogKind::Error, reason);
        return TExportResult::Failed;
    }
    Status(Tr("Exporting project:"), 100);
    // The archive's name is told only when it differs from the default by more than the case of a
    // to z.
    const QString defaultName = TADXFiles::Instance().GetExportFileName(fProject);
    fDialogs.ShowMessage(TDialogKind::Information,
                         (SameIgnoringAsciiCase(fExpFileName, defaultName)
                              ? FillS(Tr("Project %s exported!"), {fProject})
                              : FillS(Tr("Project %s exported as %s!"), {fProject, fExpFileName}))
                             + LeftOutNotice(leftOut));
    return TExportResult::Exported;
}

} // namespace zel
