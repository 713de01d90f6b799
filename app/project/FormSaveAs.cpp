#include "app/project/FormSaveAs.h"

#include "app/AppLog.h"
#include "app/dialogs/DialogParts.h"
#include "editors/widgets/EntryLineEdit.h"
#include "editors/widgets/EntryMemo.h"
#include "app/project/FormProjectName.h"
#include "app/project/ProjectCommands.h"
#include "app/project/ProjectNameRules.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/ValidName.h"
#include "editors/widgets/KVRSpinEdit.h"
#include "panels/PropProject.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zel {

namespace {

// A version number: 0 to 99, always shown with two digits.
TKVRSpinEdit* NewVersionSpin(QWidget* parent)
{
    auto* spin = new TKVRSpinEdit(parent);
    spin->Core().SetMinValue(0);
    spin->Core().SetMaxValue(99);
    spin->SetLeadingZeros(2);
    spin->SetValue(0);
    spin->setFixedWidth(56);
    return spin;
}

constexpr int kMemoLimit = 650;

} // namespace

TFormSaveAs::TFormSaveAs(TPropProject* project, QWidget* parent) : QDialog(parent), fProject(project)
{
    setWindowTitle(Tr("Save As"));
    TEntryLineEdit* name = NewLimitedEdit(this, 32, &ShowRefusal);
    name->CharRule = TEntryLineEdit::FilterRule(FilterProjectName);
    edProject = name;
    edProject->setMinimumWidth(260);
    InstallNameFilter(edProject, [this](const QString& text) {
        if (ShowRefusal)
            ShowRefusal(text);
    });
    seMajorVersion = NewVersionSpin(this);
    seMinorVersion = NewVersionSpin(this);
    seBuildVersion = NewVersionSpin(this);
    // A number pasted or typed that the box refuses is told, as a value out of range left there.
    for (TKVRSpinEdit* spin : {seMajorVersion, seMinorVersion, seBuildVersion})
        spin->OnRefused = [this](const QString& text) {
            if (ShowRefusal)
                ShowRefusal(text);
        };
    // The notes take no more than a version can hold: more is told, never cut.
    auto* memo = new TEntryMemo(kMemoLimit, this);
    memo->OnRefused = [this](const QString& text) {
        if (ShowRefusal)
            ShowRefusal(text);
    };
    Memo = memo;
    Memo->setMinimumHeight(90);

    auto* numbers = new QHBoxLayout;
    numbers->addWidget(seMajorVersion);
    numbers->addWidget(seMinorVersion);
    numbers->addWidget(seBuildVersion);
    numbers->addStretch();
    auto* fields = new QFormLayout;
    fields->addRow(Tr("Project Name:"), edProject);
    fields->addRow(Tr("Version:"), numbers);
    fields->addRow(Tr("Description of Changes:"), Memo);
    QDialogButtonBox* buttons = NewOkCancelBox(*this, &BitBtnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // A number typed or stepped counts as soon as it is within its range; the field being
    // changed keeps its text (leaving it shows the two digits), the others follow.
    const auto follow = [this](TKVRSpinEdit* spin, void (TSaveAsVersion::*set)(int)) {
        connect(spin, &QLineEdit::textChanged, this, [this, spin, set] {
            if (fShowing)
                return;
            const int value = spin->Value();
            if (value < spin->Core().MinValue() || value > spin->Core().MaxValue())
                return;
            (fVersion.*set)(value);
            ShowNumbers(spin);
        });
    };
    follow(seMajorVersion, &TSaveAsVersion::SetMajor);
    follow(seMinorVersion, &TSaveAsVersion::SetMinor);
    follow(seBuildVersion, &TSaveAsVersion::SetBuild);
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    ShowLeftOut = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    ShowNumbers();
}

void TFormSaveAs::ShowNumbers(const TKVRSpinEdit* typing)
{
    fShowing = true;
    const auto show = [typing](TKVRSpinEdit* spin, int minimum, int value) {
        spin->Core().SetMinValue(minimum);
        if (spin != typing)
            spin->SetValue(value);
    };
    show(seMajorVersion, fVersion.MinMajor(), fVersion.Major());
    show(seMinorVersion, fVersion.MinMinor(), fVersion.Minor());
    show(seBuildVersion, fVersion.MinBuild(), fVersion.Build());
    fShowing = false;
}

void TFormSaveAs::AssignProject(const QString& projectName)
{
    edProject->setText(projectName);
    int major = 1, minor = 0, build = 0;
    if (ParseVersionName(LatestVersionFolder(projectName), major, minor, build))
        fVersion.Assign(major, minor, build);
    ShowNumbers();
    if (fProject)
        Memo->setPlainText(ChangesToNotes(fProject->Changes()));
}

QString TFormSaveAs::ProjectNameText() const
{
    return edProject->text().trimmed();
}

bool TFormSaveAs::SaveVersion(const QString& projectName, QString& error)
{
    const TADXFiles& files = TADXFiles::Instance();
    const QString target = files.GetProjectVersionPath(projectName, Version);
    if (!fProject || target.isEmpty())
        return false;
    const QString source = fProject->Folder();
    // The version on show moved or deleted meanwhile: nothing is made, and the box says so.
    error = FolderReadFailure(source);
    if (!error.isEmpty()) {
        qCWarning(lcApp) << "Cannot read the project version to copy:" << error;
        return false;
    }
    // A Save As that fails leaves nothing of its own: the version folder, and the project folder
    // when it made that too.
    const QString projectFolder = QDir::cleanPath(files.GetProjPath(projectName));
    const bool newProject = !QFileInfo::exists(projectFolder) && !QFileInfo(projectFolder).isSymLink();
    const auto undo = [&] {
        if (!DeleteFolder(target))
            qCWarning(lcApp) << "The folder of a version not saved could not be removed:" << target;
        if (newProject && !QDir().rmdir(projectFolder))
            qCWarning(lcApp) << "The folder of a project not saved could not be removed:" << projectFolder;
    };
    if (!QDir().mkpath(target))
        error = FileOperationFailure(TFileOperation::Write, target);
    QStringList leftOut;
    if (!error.isEmpty() || !CopyFolder(source, target, &error, &leftOut)) {
        qCWarning(lcApp) << "Cannot copy project version" << source << "to" << target << error;
        undo();
        return false;
    }
    const QString previousVersion = fProject->Version();
    const QString previousName = fProject->Project_Name();
    const QString previousFolder = fProject->Folder();
    fProject->SetFolder(target);
    fProject->SetProject_Name(projectName);
    fProject->SetVersion(Version);
    fProject->SetChanges(NotesToChanges(Memo->toPlainText()));
    const bool saved = fProject->SaveProjectAs(files.GetProjectFileName(projectName, Version));
    fProject->SetVersion(previousVersion);
    if (!saved) {
        error = fProject->LastError();
        qCWarning(lcApp) << "Cannot write project file of version" << Version << error;
        fProject->SetProject_Name(previousName);
        fProject->SetFolder(previousFolder);
        undo();
        return false;
    }
    // What is no regular file (a named pipe, a device) was never opened: the new version goes
    // without it, and the technician is told.
    if (!leftOut.isEmpty() && ShowLeftOut)
        ShowLeftOut(Tr("Left out of the new version %1 (no regular files): %2").arg(Version, leftOut.join(QStringLiteral(", "))));
    return true;
}

void TFormSaveAs::accept()
{
    const QString name = ProjectNameText();
    const auto refuse = [this](const QString& text) {
        if (ShowRefusal)
            ShowRefusal(text);
    };
    // A number still being typed (Enter reaches OK without leaving its box) counts as leaving it
    // does; one out of range is told and the dialog stays.
    for (TKVRSpinEdit* spin : {seMajorVersion, seMinorVersion, seBuildVersion})
        if (!spin->Settle())
            return;
    Version = fVersion.Name();
    const TADXFiles& files = TADXFiles::Instance();
    if (name.isEmpty()) {
        refuse(Tr("Please enter project name"));
        return;
    }
    if (!IsValidName(name) || files.GetProjPath(name).isEmpty()) {
        refuse(IsValidName(name) ? Tr("Invalid file name") : NameRefusal(name));
        return;
    }
    // Another capitalisation of an existing project is that project.
    const QString existing = ExistingProjectFolder(name);
    const QString projectName = existing.isEmpty() ? name : existing;
    if (QFileInfo(files.GetProjectVersionPath(projectName, Version)).isDir()) {
        refuse(Tr("Version already exists, please choose another version number"));
        return;
    }
    if (QString error; !SaveVersion(projectName, error)) {
        refuse(InvalidFileOperation({error}));
        return;
    }
    edProject->setText(projectName);
    QDialog::accept();
}

} // namespace zel
