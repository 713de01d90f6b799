#pragma once
// "Project Manager": the projects the current user may see, their versions with change notes
// and the users of a project; new, open, rename and delete projects, delete versions. The rules
// live in TProjectManager; this window lists and forwards.

#include "app/project/ProjectManager.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace zel {

class TFormProject : public QDialog {
    Q_OBJECT
public:
    TFormProject(TProjectManager& manager, QWidget* parent = nullptr);

    void ApplyFormOperation(TFormOperation operation);
    void ShowUserAssociation(bool shown);
    // Lists the user's projects, selecting the one of that name.
    void FillProjectList(const QString& select = QString());

    QString SelectedProject() const;
    QString SelectedVersion() const;

    QTreeWidget* lvProject = nullptr;
    QTreeWidget* lvVersion = nullptr;
    QTreeWidget* lvUser = nullptr;
    QLabel* lblUsers = nullptr;
    QPlainTextEdit* MemoProjChanges = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnDeleteVersion = nullptr;
    QPushButton* btnManagement = nullptr;
    QPushButton* btnClose = nullptr;

    // "Management": the caller opens a second manager in foAll mode.
    std::function<void()> OnManagement;

private:
    void ProjectSelected();
    void VersionSelected();

    TProjectManager& fManager;
    TFormOperation fOperation = TFormOperation::foAll;
};

} // namespace zel
