/*
 * Builds the two archive dialogs in code and leaves the archive work to fImport and fExport. A
 * click hands the field text to the model, and the result decides whether the dialog stays open or
 * ends in done(), which also restores the current folder noted at construction. Progress and
 * questions come back from the model through host overrides or callbacks. The Run functions either
 * show the form modally or, given scripted answers, fill its fields and call the same click
 * handlers, so both ways use one path.
 */
#include "app/project/ProjectArchiveDialogs.h"

#include "app/AppLog.h"
#include "app/project/FormProjectName.h"
#include "app/dialogs/ScriptedAnswers.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "panels/KeptConfiguration.h"
#include "panels/ProjectSettling.h"
#include "panels/PanelsHeldElsewhere.h"
#include "schemas/Users.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {

namespace {

// First parts of the answer keys; the second argument of Take() is the field, as in
// ImportProject|File.
const QString kImportKey = QStringLiteral("ImportProject");
const QString kExportKey = QStringLiteral("ExportProject");
const QString kNameKey = QStringLiteral("ProjectName");

QProgressBar* NewProgressBar(QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    // Progress is reported in percent. QProgressBar ignores a value outside this range, so 101
    // would leave the bar where it was.
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QToolButton* NewBrowseButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    return button;
}

// "&OK"/"&Export" and "&Cancel" at the right of one row.
QHBoxLayout* ButtonRow(QPushButton* action, QPushButton* cancel)
{
    // Enter pressed in a text field then triggers the action button.
    action->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(action);
    row->addWidget(cancel);
    return row;
}

// What cut runs left in the project's versions is settled as an opening settles it (a cut rename,
// a cut delete, a configuration kept for an answer), and a copy not put back is told in one box.
void SettleProjectTold(IUserDialogs& dialogs, const QString& projectFolder)
{
    const QString notice = KeptFilesNotice(SettleCutRunsOfProject(projectFolder));
    if (!notice.isEmpty())
        dialogs.ShowMessage(TDialogKind::Warning, notice);
}

// The file dialogs may move the current folder: a closing dialog puts back the one it found.
void ReturnToFolder(const QString& folder)
{
    // A folder that is already current is left alone. A failed return is only logged, so the
    // dialog still closes.
    if (QDir::currentPath() != folder && !QDir::setCurrent(folder))
        qCWarning(lcApp) << "Cannot return to the folder" << folder;
}

} // namespace

QString ArchiveFileFilter()
{
    // Qt splits this text at ";;" and starts with the first filter, so project exports are what
    // the user sees first.
    return Tr("Zelcor Project Exports") + QStringLiteral(" (*.ADX *.adx);;") + Tr("ZIP Files")
           + QStringLiteral(" (*.ZIP *.zip);;") + Tr("All files") + QStringLiteral(" (*)");
}

std::optional<QString> AskProjectNameWithDialog(QWidget* parent, IUserDialogs& dialogs, TScriptedAnswers* answers)
{
    TFormProjectName form(parent);
    // Captures dialogs by reference, which is fine because the form is local and ends before this
    // function returns.
    form.ShowRefusal = [&dialogs](const QString& text) { dialogs.ShowMessage(TDialogKind::Information, text); };
    if (!answers) {
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        return form.ProjectName;
    }
    // Without anyone at the keyboard the answer is typed and OK pressed once; a name the
    // dialog keeps open for is a Cancel.
    const std::optional<QString> answer = answers->Take(kNameKey, QStringLiteral("Name"));
    if (!answer)
        return std::nullopt;
    form.EditProjectName->setText(*answer);
    // The form is never shown here. Its result is Rejected until done() changes it, so an accept()
    // that refuses the name and returns early is told apart below.
    form.accept();
    if (form.result() != QDialog::Accepted)
        return std::nullopt;
    return form.ProjectName;
}

// ---- Import ----

TFormImport::TFormImport(IUserDialogs& dialogs, TUsers* users, QWidget* parent)
    : QDialog(parent), fDialogs(dialogs), fUsers(users), fImport(dialogs, *this), fOldDir(QDir::currentPath())
{
    // fImport already holds this dialog as its host, so its questions and progress arrive at the
    // overrides below.
    setWindowTitle(Tr("Import Project"));
    edImportFile = new QLineEdit(this);
    edImportFile->setMinimumWidth(340);
    SelectFileBtn = NewBrowseButton(this);
    StatusMessage = new QLabel(this);
    PBar = NewProgressBar(this);
    btnOk = new QPushButton(Tr("&OK"), this);
    btnCancel = new QPushButton(Tr("&Cancel"), this);

    auto* file = new QHBoxLayout;
    file->addWidget(edImportFile, 1);
    file->addWidget(SelectFileBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr("Project file to import:"), this));
    layout->addLayout(file);
    layout->addWidget(StatusMessage);
    layout->addWidget(PBar);
    layout->addLayout(ButtonRow(btnOk, btnCancel));

    // The file dialog starts in the folder of the path typed so far: "/data/North.ADX" opens
    // "/data", and a bare "North.ADX" opens ".", the current folder.
    ChooseFile = [this] {
        return QFileDialog::getOpenFileName(this, Tr("Select Project for Import"),
                                            QFileInfo(edImportFile->text().trimmed()).path(), ArchiveFileFilter());
    };
    AskName = [this] { return AskProjectNameWithDialog(this, fDialogs, nullptr); };
    connect(SelectFileBtn, &QToolButton::clicked, this, [this] {
        // A cancelled dialog or an unset ChooseFile gives an empty string, and the field keeps its
        // text.
        const QString chosen = ChooseFile ? ChooseFile() : QString();
        if (!chosen.isEmpty())
            edImportFile->setText(QDir::toNativeSeparators(chosen));
    });
    connect(btnOk, &QPushButton::clicked, this, &TFormImport::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Import() calls back into this dialog while it runs and returns when it is finished. StayOpen
// skips done() and puts the focus back on the path; a result other than Imported or StayOpen
// closes the dialog as rejected.
void TFormImport::OkClick()
{
    fResult = fImport.Import(edImportFile->text());
    if (fResult == TImportResult::StayOpen) {
        edImportFile->setFocus();
        return;
    }
    done(fResult == TImportResult::Imported ? QDialog::Accepted : QDialog::Rejected);
}

std::optional<QString> TFormImport::AskProjectName()
{
    // Without an AskName the answer is the same as a cancelled name dialog.
    return AskName ? AskName() : std::nullopt;
}

// Nothing is returned to the importer: a failed assignment is logged and does not undo the import.
// Without a user store or a current user there is nobody to assign to.
void TFormImport::AssignProjectToCurrentUser(const QString& project)
{
    if (!fUsers || !fUsers->CurUser())
        return;
    // A project imported over one of the same name may be the user's already.
    if (!fUsers->IsProjAssignedToUser(fUsers->CurUser()->User_ID(), project)
        && !fUsers->AddUserProj(fUsers->CurrentUserNum(), project))
        qCWarning(lcApp) << "Imported project not assigned to the current user:" << project;
}

void TFormImport::ShowStatus(const QString& text, int progress)
{
    StatusMessage->setText(text);
    PBar->setValue(progress);
}

void TFormImport::SettleProject(const QString& projectFolder)
{
    SettleProjectTold(fDialogs, projectFolder);
}

QString TFormImport::HeldElsewhere(const QString& projectFolder)
{
    return PanelHeldElsewhereIn(projectFolder);
}

// QDialog's accept() and reject() both end here, so one override covers them. The folder is put
// back before the base call ends the modal loop, so the code after exec() already finds it
// restored.
void TFormImport::done(int result)
{
    ReturnToFolder(fOldDir);
    QDialog::done(result);
}

// ---- Export ----

TFormExport::TFormExport(IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), fExport(dialogs), fOldDir(QDir::currentPath())
{
    setWindowTitle(Tr("Export Project"));
    lvProject = new QTreeWidget(this);
    lvProject->setRootIsDecorated(false);
    lvProject->setHeaderLabels({Tr("Project Name")});
    lvProject->header()->setStretchLastSection(true);
    lvProject->setMinimumHeight(160);
    edFilePath = new QLineEdit(this);
    edFilePath->setMinimumWidth(300);
    sbDir = NewBrowseButton(this);
    lblExportFileName = new QLabel(this);
    StatusMessage = new QLabel(this);
    ProgressBar = NewProgressBar(this);
    btnExport = new QPushButton(Tr("&Export"), this);
    btnCancel = new QPushButton(Tr("&Cancel"), this);

    auto* folder = new QHBoxLayout;
    folder->addWidget(edFilePath, 1);
    folder->addWidget(sbDir);
    auto* fields = new QFormLayout;
    fields->addRow(Tr("Export Path:"), folder);
    fields->addRow(Tr("Export File Name:"), lblExportFileName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvProject, 1);
    layout->addLayout(fields);
    layout->addWidget(StatusMessage);
    layout->addWidget(ProgressBar);
    layout->addLayout(ButtonRow(btnExport, btnCancel));

    // These callbacks are set before the model is first used. They capture this and dialogs, so
    // dialogs must outlive the form; fExport is a member and ends with it.
    fExport.OnStatus = [this](const QString& text, int progress) {
        StatusMessage->setText(text);
        ProgressBar->setValue(progress);
    };
    fExport.OnSettleProject = [&dialogs](const QString& projectFolder) {
        SettleProjectTold(dialogs, projectFolder);
    };
    ChooseFile = [this](const QString& proposed) {
        QFileDialog dialog(this, Tr("Select Path and Filename for Project Export"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(ArchiveFileFilter());
        // A name typed without an extension gets this one: "North" becomes "North.ADX".
        dialog.setDefaultSuffix(QStringLiteral("ADX"));
        // "&Export" asks before it replaces a file.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // An absolute proposal also moves the dialog to that folder, not only the name field.
        dialog.selectFile(proposed);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                     : QString();
    };

    // What the dialog shows when it opens: every project, the first selected, the program folder.
    fExport.Prepare();
    // Each item adds itself to lvProject, which owns it from then on.
    for (const QString& project : fExport.Projects())
        new QTreeWidgetItem(lvProject, {project});
    edFilePath->setText(fExport.FilePath());
    ShowExportFileName(fExport.ExportFileName());
    // The signals are connected further down, so this first selection does not run ProjectClicked;
    // the path and name shown are those Prepare() left in the model. With no projects, no item is
    // current.
    if (lvProject->topLevelItemCount() > 0)
        lvProject->setCurrentItem(lvProject->topLevelItem(0));
    lvProject->setFocus();

    connect(lvProject, &QTreeWidget::itemSelectionChanged, this, &TFormExport::ProjectClicked);
    connect(sbDir, &QToolButton::clicked, this, &TFormExport::ChooseFileClick);
    connect(btnExport, &QPushButton::clicked, this, &TFormExport::ExportClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormExport::SelectProject(const QString& project)
{
    const QList<QTreeWidgetItem*> found = lvProject->findItems(project, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    // Moving to another item emits itemSelectionChanged, which runs ProjectClicked at once, so the
    // model has the project and its file name before this returns.
    lvProject->setCurrentItem(found.first());
    return true;
}

void TFormExport::ProjectClicked()
{
    // The signal also comes when a selection is cleared, while the item may remain current. The
    // model then keeps the last project.
    const QTreeWidgetItem* item = lvProject->currentItem();
    if (!item || !item->isSelected())
        return;
    // The file name must be read after this call, since choosing a project may change the name the
    // model proposes.
    fExport.SelectProject(item->text(0));
    ShowExportFileName(fExport.ExportFileName());
}

void TFormExport::ShowExportFileName(const QString& fileName)
{
    // The label cannot be edited, so the model's copy and the shown name are changed together here
    // to keep them equal.
    fExport.SetExportFileName(fileName);
    lblExportFileName->setText(fileName);
}

void TFormExport::ChooseFileClick()
{
    // On Windows "C:\Out" becomes "C:/Out/", and with "North.ADX" the proposal is
    // "C:/Out/North.ADX". An empty field gets no slash, as "/North.ADX" would point at the root.
    QString folder = QDir::fromNativeSeparators(edFilePath->text().trimmed());
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const QString chosen = ChooseFile ? ChooseFile(folder + fExport.ExportFileName()) : QString();
    if (chosen.isEmpty())
        return;
    // The model takes the file first, then both fields are refreshed from it, replacing a folder
    // typed by hand.
    fExport.ChooseExportFile(chosen);
    edFilePath->setText(fExport.FilePath());
    ShowExportFileName(fExport.ExportFileName());
}

void TFormExport::ExportClick()
{
    // Typing in the path field is not connected to anything, so the model learns the folder only
    // here. It must come before Export().
    fExport.SetFilePath(edFilePath->text());
    fResult = fExport.Export();
    if (fResult == TExportResult::StayOpen) {
        edFilePath->setFocus();
        return;
    }
    done(fResult == TExportResult::Exported ? QDialog::Accepted : QDialog::Rejected);
}

void TFormExport::done(int result)
{
    ReturnToFolder(fOldDir);
    QDialog::done(result);
}

// ---- Running them ----

bool RunImportProjectDialog(QWidget* parent, IUserDialogs& dialogs, TUsers* users, TScriptedAnswers* answers)
{
    TFormImport form(dialogs, users, parent);
    if (!answers)
        return form.exec() == QDialog::Accepted;
    // Has to be replaced before OkClick(), because the import may ask for another name and the
    // default would open a modal dialog with nobody to answer it.
    form.AskName = [&form, &dialogs, answers] { return AskProjectNameWithDialog(&form, dialogs, answers); };
    const std::optional<QString> file = answers->Take(kImportKey, QStringLiteral("File"));
    if (!file)
        return false;
    form.edImportFile->setText(*file);
    form.OkClick();
    // StayOpen counts as not imported too: nobody is there to correct the field, and the form ends
    // with this function.
    return form.LastResult() == TImportResult::Imported;
}

bool RunImportProjectDialog(QWidget* parent, IUserDialogs& dialogs, TUsers* users)
{
    return RunImportProjectDialog(parent, dialogs, users, TScriptedAnswers::Program());
}

bool RunExportProjectDialog(QWidget* parent, IUserDialogs& dialogs, TScriptedAnswers* answers)
{
    TFormExport form(dialogs, parent);
    if (!answers)
        return form.exec() == QDialog::Accepted;
    const auto take = [answers](const char* field) { return answers->Take(kExportKey, QString::fromLatin1(field)); };
    // The project goes before the file name, because selecting one makes ProjectClicked set a
    // name. With Project=North and FileName=Backup.ADX the reverse order could lose "Backup.ADX".
    // An unknown project stops the run before anything is exported.
    if (const std::optional<QString> project = take("Project"); project && !form.SelectProject(*project)) {
        qCWarning(lcApp) << "Scripted export: no project" << *project;
        return false;
    }
    if (const std::optional<QString> path = take("Path"))
        form.edFilePath->setText(*path);
    if (const std::optional<QString> name = take("FileName"))
        form.ShowExportFileName(*name);
    // Case does not matter, so "yes" and "YES" export, while "Y" or "true" cancels. The fields
    // filled above are then dropped with the form.
    const std::optional<QString> go = take("Export");
    if (!go || go->compare(QStringLiteral("Yes"), Qt::CaseInsensitive) != 0)
        return false;
    // Also carries the scripted path from the field into the model.
    form.ExportClick();
    return form.LastResult() == TExportResult::Exported;
}

bool RunExportProjectDialog(QWidget* parent, IUserDialogs& dialogs)
{
    return RunExportProjectDialog(parent, dialogs, TScriptedAnswers::Program());
}

} // namespace zel
