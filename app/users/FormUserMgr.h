#pragma once
// "User Manager": the users list (filtered by authority), the projects of the selected user,
// the user type palette and a plain edit form for the selected user (the password masked and
// write-only). Every change is saved at once through the users store; the rules are
// TUserManager's, this window only shows them.

#include "app/users/UserManager.h"

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace zel {

class IUserDialogs;
class TUsers;

class TFormUserMgr : public QDialog {
    Q_OBJECT
public:
    // addActivity writes one activity entry with the current user's name.
    TFormUserMgr(TUsers& users, IUserDialogs& dialogs, std::function<void(const QString&)> addActivity,
                 QWidget* parent = nullptr);

    TUserManager& Manager() { return fManager; }

    // The user number of the selected row; -1 when none.
    int SelectedUserNum() const;
    int SelectedProjNum() const;
    void RefreshLists();
    void FillUserList();
    void FillUserProjectList();
    // Adds a user of that authority, asking his initial password (masked).
    void AddUserOfType(TAuthority type);
    void DeleteSelectedUser();
    // Asks for the initial password of a new user; empty when cancelled. Replaceable by tests.
    std::function<QString()> AskInitialPassword;
    // Asks the projects to assign; replaceable by tests.
    std::function<QStringList(const QStringList& folders)> AskProjects;
    // Asks the authority of a new user ("Add User Type"); false when cancelled.
    std::function<bool(TAuthority& type)> AskUserType;

    QListWidget* lvUserType = nullptr;
    QTreeWidget* lvUsers = nullptr;
    QTreeWidget* lvProjects = nullptr;
    QGroupBox* gbUser = nullptr;
    QLineEdit* edUserName = nullptr;
    QLineEdit* edFirstName = nullptr;
    QLineEdit* edLastName = nullptr;
    QLineEdit* edPhone = nullptr;
    QLineEdit* edEMail = nullptr;
    QLineEdit* edPassword = nullptr;
    QComboBox* cbChangePassword = nullptr;
    QPushButton* btnAddUser = nullptr;
    QPushButton* btnDeleteUser = nullptr;
    QPushButton* btnAssignProject = nullptr;
    QPushButton* btnRemoveProject = nullptr;
    QPushButton* btnRemoveAllProjects = nullptr;
    QPushButton* btnClose = nullptr;
    QList<QAction*> ViewTypeActions;   // in authority order

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildMenus(QVBoxLayout* layout);
    void ShowUser(int userNum);
    void ExitUserName();
    void StoreText(QLineEdit* edit, const QString& propName, int column);
    void StorePassword();
    void AssignProject();
    void RemoveProject();
    void RemoveAllProjects();
    void SetViewStyle(bool report);

    TUsers& fUsers;
    IUserDialogs& fDialogs;
    TUserManager fManager;
};

} // namespace zel
