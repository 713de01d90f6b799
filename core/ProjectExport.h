#pragma once
// Exporting a project as an archive: what the export dialog holds and does, without the window.
// The dialog lists every project folder (not only the current user's), proposes the program
// folder and the project's default archive name, and on "&Export" writes the archive after the
// questions of folder creation and overwriting. Export writes no activity-log entry.

#include <QString>
#include <QStringList>
#include <functional>

namespace zel {

class IUserDialogs;

// How a click on "&Export" ended: the dialog stays open only for StayOpen.
enum class TExportResult { StayOpen, Exported, Stopped, Failed };

class TProjectExport {
public:
    explicit TProjectExport(IUserDialogs& dialogs) : fDialogs(dialogs) {}

    // The dialog's status line and progress bar (0 to 100).
    std::function<void(const QString& text, int progress)> OnStatus;
    // Settles, as an opening does, what cut runs left in the versions of the project folder,
    // and tells it, before the archive takes the project's files.
    std::function<void(const QString& projectFolder)> OnSettleProject;

    // On show: every folder under Projects, sorted; the first selected; the program folder as
    // the target folder.
    void Prepare();
    const QStringList& Projects() const { return fProjects; }

    // Clicking a project: it becomes the selected one and its default archive name is proposed.
    void SelectProject(const QString& project);
    const QString& SelectedProject() const { return fProject; }

    // The target folder field (edFilePath).
    void SetFilePath(const QString& path) { fFilePath = path; }
    const QString& FilePath() const { return fFilePath; }
    // The archive's file name without folder (FExpFileName).
    void SetExportFileName(const QString& name) { fExpFileName = name; }
    const QString& ExportFileName() const { return fExpFileName; }
    // A file chosen in the save dialog: its folder becomes the target folder, its name the
    // archive's name.
    void ChooseExportFile(const QString& path);

    // The "&Export" click.
    TExportResult Export();

private:
    void Status(const QString& text, int progress) const;

    IUserDialogs& fDialogs;
    QStringList fProjects;
    QString fProject;
    QString fFilePath;
    QString fExpFileName;
};

} // namespace zel
