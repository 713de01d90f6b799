#pragma once
// "Import Project" and "Export Project": thin windows over TProjectImport and TProjectExport.
// The import dialog takes an archive path and unpacks it into Projects (asking before it meets
// an existing project, and asking another name with the project name dialog); the export dialog
// lists every project and writes the chosen one as an archive into a folder. Both close when
// their button's work is done, except where the rules keep them open; neither writes to the
// activity log.
//
// Run...ProjectDialog show them modally. In a run without anyone at the keyboard (scripted
// answers) nothing is shown: the answers fill the fields and press the buttons:
//
//     ImportProject|File=<archive path>        ("&OK" with that file; none: Cancel)
//     ProjectName|Name=<name>                  (the project name dialog; none: Cancel)
//     ExportProject|Project=<name>             (optional; the first project otherwise)
//     ExportProject|Path=<folder>              (optional; the program folder otherwise)
//     ExportProject|FileName=<archive name>    (optional; "<project>.ADX" otherwise)
//     ExportProject|Export=Yes                 ("&Export"; anything else or none: Cancel)

#include "core/ProjectExport.h"
#include "core/ProjectImport.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace zel {

class IUserDialogs;
class TScriptedAnswers;
class TUsers;

// The filters of the archive file dialogs: project exports, ZIP files, all files (the
// extensions in both capitals, since file names here tell them apart).
QString ArchiveFileFilter();

// Asks a project name with the project name dialog; with answers, takes "ProjectName|Name"
// and runs the dialog's checks on it. Refusals go to the dialogs interface.
std::optional<QString> AskProjectNameWithDialog(QWidget* parent, IUserDialogs& dialogs, TScriptedAnswers* answers);

class TFormImport : public QDialog, public IProjectImportHost {
    Q_OBJECT
public:
    // users: the store the imported project is assigned in (to its current user); may be null.
    TFormImport(IUserDialogs& dialogs, TUsers* users, QWidget* parent = nullptr);

    QLineEdit* edImportFile = nullptr;
    QToolButton* SelectFileBtn = nullptr;
    QLabel* StatusMessage = nullptr;
    QProgressBar* PBar = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // The open dialog for an archive (empty: none chosen); a file dialog unless replaced.
    std::function<QString()> ChooseFile;
    // The project name dialog for another name; TFormProjectName unless replaced.
    std::function<std::optional<QString>()> AskName;

    // "&OK": imports the archive of the field; closes unless the rules keep the dialog open.
    void OkClick();
    TImportResult LastResult() const { return fResult; }

    // ---- IProjectImportHost ----
    std::optional<QString> AskProjectName() override;
    void AssignProjectToCurrentUser(const QString& project) override;
    void ShowStatus(const QString& text, int progress) override;
    void SettleProject(const QString& projectFolder) override;
    QString HeldElsewhere(const QString& projectFolder) override;

    void done(int result) override;

private:
    IUserDialogs& fDialogs;
    TUsers* fUsers;
    TProjectImport fImport;
    TImportResult fResult = TImportResult::StayOpen;
    QString fOldDir;
};

class TFormExport : public QDialog {
    Q_OBJECT
public:
    explicit TFormExport(IUserDialogs& dialogs, QWidget* parent = nullptr);

    QTreeWidget* lvProject = nullptr;
    QLineEdit* edFilePath = nullptr;
    QToolButton* sbDir = nullptr;
    QLabel* lblExportFileName = nullptr;
    QLabel* StatusMessage = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnCancel = nullptr;

    // The save dialog, opened with the proposed file (folder and name); empty: none chosen. A
    // file dialog unless replaced.
    std::function<QString(const QString& proposed)> ChooseFile;

    TProjectExport& Model() { return fExport; }
    // Selects the project in the list (and proposes its archive name); false when not listed.
    bool SelectProject(const QString& project);
    // Stores the archive's file name and shows it.
    void ShowExportFileName(const QString& fileName);
    // "..." next to the folder: the save dialog.
    void ChooseFileClick();
    // "&Export": writes the archive; closes unless the rules keep the dialog open.
    void ExportClick();
    TExportResult LastResult() const { return fResult; }

    void done(int result) override;

private:
    void ProjectClicked();

    TProjectExport fExport;
    TExportResult fResult = TExportResult::StayOpen;
    QString fOldDir;
};

// Shows the import dialog modally over the parent (or drives it from the answers, see above);
// true when a project was imported.
bool RunImportProjectDialog(QWidget* parent, IUserDialogs& dialogs, TUsers* users, TScriptedAnswers* answers);
bool RunImportProjectDialog(QWidget* parent, IUserDialogs& dialogs, TUsers* users);
// Shows the export dialog modally over the parent (or drives it from the answers); true when an
// archive was written.
bool RunExportProjectDialog(QWidget* parent, IUserDialogs& dialogs, TScriptedAnswers* answers);
bool RunExportProjectDialog(QWidget* parent, IUserDialogs& dialogs);

} // namespace zel
