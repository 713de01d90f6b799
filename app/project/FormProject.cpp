/*
 * Shows projects, versions and users as linked lists and passes the buttons' work to the
 * TProjectManager. Control runs down a chain of selection signals: filling the project list
 * selects a project, ProjectSelected fills its versions and users and selects the first version,
 * and VersionSelected loads the change notes. ApplyFormOperation adapts the same window to
 * opening, creating, deleting or full management. The manager is held by reference and must
 * outlive the window.
 */
#include "app/project/FormProject.h"

#include "app/project/ProjectVersions.h"
#include "core/ADXPropDecl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {

namespace {

QTreeWidget* NewList(QWidget* parent, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setHeaderLabels(columns);
    list->header()->setStretchLastSection(true);
    return list;
}

} // namespace

TFormProject::TFormProject(TProjectManager& manager, QWidget* parent) : QDialog(parent), fManager(manager)
{
    lvProject = NewList(this, {Tr("Project Name")});
    lvVersion = NewList(this, {Tr("Version"), Tr("Date")});
    lvUser = NewList(this, {Tr("User Name"), Tr("First Name"), Tr("Last Name"), Tr("User Type")});
    lvUser->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvUser->setMinimumHeight(110);
    lblUsers = new QLabel(Tr("Users"), this);
    MemoProjChanges = new QPlainTextEdit(this);
    MemoProjChanges->setReadOnly(true);
    MemoProjChanges->setMaximumHeight(80);

    btnOpen = new QPushButton(Tr("&Open Project"), this);
    btnNew = new QPushButton(Tr("&New Project"), this);
    btnRename = new QPushButton(Tr("R&ename Project"), this);
    btnDelete = new QPushButton(Tr("De&lete Project"), this);
    btnDeleteVersion = new QPushButton(Tr("Delete &Version"), this);
    btnManagement = new QPushButton(Tr("Management"), this);
    btnClose = new QPushButton(Tr("&Close"), this);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnOpen, btnNew, btnRename, btnDelete, btnDeleteVersion, btnManagement})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lvProject, 1);
    auto* versions = new QVBoxLayout;
    versions->addWidget(lvVersion, 1);
    versions->addWidget(new QLabel(Tr("Description of Changes:"), this));
    versions->addWidget(MemoProjChanges);
    lists->addLayout(versions, 1);
    lists->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(lblUsers);
    layout->addWidget(lvUser);
    resize(640, 420);

    // Connected before the first filling at the end of the constructor, so that the initial
    // selection already fills the other lists.
    connect(lvProject, &QTreeWidget::itemSelectionChanged, this, &TFormProject::ProjectSelected);
    connect(lvVersion, &QTreeWidget::itemSelectionChanged, this, &TFormProject::VersionSelected);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Shared by the button and by double clicks in both lists. The window closes only when the
    // manager reports the project opened; otherwise it stays with its selection.
    const auto open = [this] {
        if (fManager.OpenProject(SelectedProject(), SelectedVersion()))
            accept();
    };
    connect(btnOpen, &QPushButton::clicked, this, open);
    connect(lvProject, &QTreeWidget::itemDoubleClicked, this, open);
    connect(lvVersion, &QTreeWidget::itemDoubleClicked, this, open);
    // An empty name means that no project was made, and the list and its selection stay as they
    // are.
    connect(btnNew, &QPushButton::clicked, this, [this] {
        const QString name = fManager.NewProject();
        if (!name.isEmpty())
            FillProjectList(name);
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        // The row is taken before the deletion because refilling destroys the items. Afterwards
        // the project that moved up into that row is selected, or the last one: deleting row 4 of
        // five projects leaves four, and qMin(4, 3) selects row 3.
        const int row = lvProject->indexOfTopLevelItem(lvProject->currentItem());
        if (fManager.DeleteProject(SelectedProject())) {
            FillProjectList();
            if (lvProject->topLevelItemCount() > 0)
                lvProject->setCurrentItem(lvProject->topLevelItem(qMin(row, lvProject->topLevelItemCount() - 1)));
        }
    });
    connect(btnDeleteVersion, &QPushButton::clicked, this, [this] {
        // The name is kept so that the same project is selected again after the refill, which
        // shows its remaining versions.
        const QString project = SelectedProject();
        if (fManager.DeleteVersion(project, SelectedVersion()))
            FillProjectList(project);
    });
    connect(btnRename, &QPushButton::clicked, this, [this] {
        const QString name = fManager.RenameProject(SelectedProject());
        if (!name.isEmpty())
            FillProjectList(name);
    });
    // The callback runs to its end before this window closes with a rejected result.
    connect(btnManagement, &QPushButton::clicked, this, [this] {
        if (OnManagement)
            OnManagement();
        reject();
    });
    ApplyFormOperation(TFormOperation::foAll);
}

void TFormProject::ApplyFormOperation(TFormOperation operation)
{
    fOperation = operation;
    const bool all = operation == TFormOperation::foAll;
    // Indexed by the value of the operation, so the order must match the declaration of
    // TFormOperation, and a new operation needs its caption here.
    static const char* const captions[] = {"Open Project", "New Project", "Delete Project", "Project Manager"};
    setWindowTitle(Tr(captions[static_cast<int>(operation)]));
    // The operation decides which buttons are seen, the manager's answers which of them can be
    // used. Rename is not hidden here for any operation, only disabled.
    btnOpen->setVisible(all || operation == TFormOperation::foOpen);
    btnNew->setVisible(all || operation == TFormOperation::foNew);
    btnDelete->setVisible(all || operation == TFormOperation::foDelete);
    btnDeleteVersion->setVisible(all || operation == TFormOperation::foDelete);
    btnNew->setEnabled(fManager.CanCreate());
    btnDelete->setEnabled(fManager.CanDelete());
    btnDeleteVersion->setEnabled(fManager.CanDelete());
    // Management opens a manager in foAll mode, so that one does not offer it again.
    btnManagement->setVisible(!all && fManager.CanDelete());
    btnRename->setEnabled(fManager.CanRename(!fManager.OpenProjectName.isEmpty()));
    // Must come before the list is filled: ProjectSelected loads users only while their list is
    // shown.
    ShowUserAssociation(all);
    FillProjectList(fManager.OpenProjectName);
}

void TFormProject::ShowUserAssociation(bool shown)
{
    lblUsers->setVisible(shown);
    lvUser->setVisible(shown);
}

// Clearing deletes the old items; each new item belongs to the tree it is constructed with.
void TFormProject::FillProjectList(const QString& select)
{
    lvProject->clear();
    for (const QString& project : fManager.CollectUserProjects()) {
        auto* item = new QTreeWidgetItem(lvProject, {project});
        if (project == select)
            lvProject->setCurrentItem(item);
    }
    // Selecting a match has already run this through the signal. The direct call covers the case
    // without a match, where the versions, users and notes of the former project would otherwise
    // stay on show.
    ProjectSelected();
}

QString TFormProject::SelectedProject() const
{
    const QTreeWidgetItem* item = lvProject->currentItem();
    // In Qt the current item need not be selected, for example when it only has the keyboard
    // focus, so both are checked before its name counts.
    return item && item->isSelected() ? item->text(0) : QString();
}

QString TFormProject::SelectedVersion() const
{
    const QTreeWidgetItem* item = lvVersion->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
}

// Everything dependent is emptied first, so that no selection, or a project without versions,
// leaves no rows or notes of the previous one.
void TFormProject::ProjectSelected()
{
    const QString project = SelectedProject();
    lvVersion->clear();
    lvUser->clear();
    MemoProjChanges->clear();
    if (project.isEmpty())
        return;
    for (const TProjectManager::TVersionRow& row : fManager.Versions(project))
        new QTreeWidgetItem(lvVersion, {row.Version, row.Date});
    // isVisibleTo(this) tells whether the list would show along with the window. isVisible() would
    // be false during the constructor's filling, before the window is on screen, and the users
    // would be missing.
    if (lvUser->isVisibleTo(this))
        for (const TProjectManager::TUserRow& row : fManager.ProjectUsers(project))
            new QTreeWidgetItem(lvUser, {row.Name, row.FirstName, row.LastName, row.Type});
    // Fires VersionSelected, which loads the notes of the first version listed.
    if (lvVersion->topLevelItemCount() > 0)
        lvVersion->setCurrentItem(lvVersion->topLevelItem(0));
}

void TFormProject::VersionSelected()
{
    MemoProjChanges->setPlainText(ReadChangeNotes(SelectedProject(), SelectedVersion()));
}

} // namespace zel
