#include "app/project/FormSaveAs.h"

#include "app/AppLog.h"
#include "app/dialogs/DialogParts.h"
#include "app/project/FormProjectName.h"
#include "app/project/ProjectNameRules.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/FolderRoutines.h"
#include "core/ValidName.h"
#include "panels/PropProject.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zel {

namespace {

QSpinBox* NewVersionSpin(QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(0, 99);
    spin->setDisplayIntegerBase(10);
    spin->setMinimumWidth(56);
    return spin;
}

constexpr int kMemoLimit = 650;

} // namespace

TFormSaveAs::TFormSaveAs(TPropProject* project, QWidget* parent) : QDialog(parent), fProject(project)
{
    setWindowTitle(Tr("Save As"));
    edProject = NewLimitedEdit(this);
    edProject->setMinimumWidth(260);
    InstallNameFilter(edProject);
    seMajorVersion = NewVersionSpin(this);
    seMinorVersion = NewVersionSpin(this);
    seBuildVersion = NewVersionSpin(this);
    Memo = new QPlainTextEdit(this);
    Memo->setMinimumHeight(90);
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Memo->toPlainText();
        if (text.size() > kMemoLimit)
            Memo->setPlainText(text.left(kMemoLimit));
    });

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

    connect(seMajorVersion, &QSpinBox::valueChanged, this, [this](int v) {
        if (!fShowing) { fVersion.SetMajor(v); ShowNumbers(); }
    });
    connect(seMinorVersion, &QSpinBox::valueChanged, this, [this](int v) {
        if (!fShowing) { fVersion.SetMinor(v); ShowNumbers(); }
    });
    connect(seBuildVersion, &QSpinBox::valueChanged, this, [this](int v) {
        if (!fShowing) { fVersion.SetBuild(v); ShowNumbers(); }
    });
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    ShowNumbers();
}

void TFormSaveAs::ShowNumbers()
{
    fShowing = true;
    const auto show = [](QSpinBox* spin, int minimum, int value) {
        spin->setMinimum(minimum);
        spin->setValue(value);
        spin->setPrefix(value < 10 ? QStringLiteral("0") : QString());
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

bool TFormSaveAs::SaveVersion(const QString& projectName)
{
    const TADXFiles& files = TADXFiles::Instance();
    const QString target = files.GetProjectVersionPath(projectName, Version);
    if (!fProject || target.isEmpty())
        return false;
    const QString source = fProject->Folder();
    if (!QDir().mkpath(target) || !CopyFolder(source, target)) {
        qCWarning(lcApp) << "Cannot copy project version" << source << "to" << target;
        QDir(target).removeRecursively();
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
        qCWarning(lcApp) << "Cannot write project file of version" << Version;
        fProject->SetProject_Name(previousName);
        fProject->SetFolder(previousFolder);
        QDir(target).removeRecursively();
    }
    return saved;
}

void TFormSaveAs::accept()
{
    const QString name = ProjectNameText();
    const auto refuse = [this](const QString& text) {
        if (ShowRefusal)
            ShowRefusal(text);
    };
    Version = fVersion.Name();
    const TADXFiles& files = TADXFiles::Instance();
    if (name.isEmpty()) {
        refuse(Tr("Please enter project name"));
        return;
    }
    if (!IsValidName(name) || files.GetProjPath(name).isEmpty()) {
        refuse(Tr("Invalid file name"));
        return;
    }
    // Another capitalisation of an existing project is that project.
    const QString existing = ExistingProjectFolder(name);
    const QString projectName = existing.isEmpty() ? name : existing;
    if (QFileInfo(files.GetProjectVersionPath(projectName, Version)).isDir()) {
        refuse(Tr("Version already exists, please choose another version number"));
        return;
    }
    if (!SaveVersion(projectName)) {
        refuse(Tr("Invalid file operation"));
        return;
    }
    edProject->setText(projectName);
    QDialog::accept();
}

} // namespace zel
