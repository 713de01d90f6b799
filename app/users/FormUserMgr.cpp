/*
 * Runs the user administration window on top of TUserManager and the users store. The current row
 * of lvUsers drives the rest: its user number selects what ShowUser() puts in the property fields
 * and what FillUserProjectList() lists. Edits go the other way, from a field's signal through a
 * handler that looks up the current user number and calls fManager. The three Ask hooks stand
 * between the commands and their dialogs, and an empty or false answer ends the command without a
 * change.
 */
#include "app/users/FormUserMgr.h"

#include "app/dialogs/DialogParts.h"
#include "app/users/FormAddUserType.h"
#include "app/users/FormUserProj.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "editors/widgets/EntryLineEdit.h"
#include "schemas/Users.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {

// The window keeps references to users and dialogs, and so does not own them; both must outlive
// it. The order inside matters: the widgets must all exist before RefreshLists() at the end, which
// fills the lists and the property fields.
TFormUserMgr::TFormUserMgr(TUsers& users, IUserDialogs& dialogs, std::function<void(const QString&)> addActivity,
                           QWidget* parent)
    : QDialog(parent), fUsers(users), fDialogs(dialogs), fManager(users, dialogs)
{
    setWindowTitle(Tr("User Manager"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    fManager.AddActivity = std::move(addActivity);

    // Cancel and an empty password both come back as an empty string, and AddUserOfType() gives up
    // on either.
    AskInitialPassword = [this] {
        bool ok = false;
        const QString text = QInputDialog::getText(this, Tr("User Manager"), Tr("Initial Password:"),
                                                   QLineEdit::Password, QString(), &ok);
        return ok ? text : QString();
    };
    // The selection is read while the form still exists. OK with no row selected gives the same
    // empty list as Cancel, so AssignProject() needs only one test.
    AskProjects = [this](const QStringList& folders) {
        TFormUserProj form(folders, this);
        return form.exec() == QDialog::Accepted ? form.SelectedProjects() : QStringList();
    };
    AskUserType = [this](TAuthority& type) {
        TFormAddUserType form(this);
        if (form.exec() != QDialog::Accepted)
            return false;
        // Written only after OK, so the caller's value is untouched when the dialog is cancelled.
        type = form.UserType;
        return true;
    };

    auto* layout = new QVBoxLayout(this);
    BuildMenus(layout);

    lvUserType = new QListWidget(this);
    lvUserType->setFlow(QListView::TopToBottom);
    lvUserType->setMaximumWidth(120);
    FillUserTypePalette(*lvUserType);
    // The row number is cast straight to TAuthority, so the palette must list the types in enum
    // order, starting at 0.
    connect(lvUserType, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { AddUserOfType(static_cast<TAuthority>(lvUserType->row(item))); });

    lvUsers = new QTreeWidget(this);
    lvUsers->setHeaderLabels({Tr("User Name"), Tr("First Name"), Tr("Last Name")});
    lvUsers->setRootIsDecorated(false);
    lvUsers->setMinimumWidth(330);
    lvUsers->setColumnWidth(0, 120);
    lvUsers->setColumnWidth(1, 100);
    // The handler takes no arguments and asks SelectedUserNum() again; with no current row that is
    // -1, which hides the property box and empties the project list.
    connect(lvUsers, &QTreeWidget::currentItemChanged, this, [this] {
        ShowUser(SelectedUserNum());
        FillUserProjectList();
    });

    lvProjects = new QTreeWidget(this);
    lvProjects->setHeaderLabels({Tr("Project Name")});
    lvProjects->setRootIsDecorated(false);

    gbUser = new QGroupBox(Tr("Properties"), this);
    // A paste refused is told as the manager tells the rest.
    const auto newField = [this] {
        TEntryLineEdit* edit = NewLimitedEdit(gbUser);
        edit->OnRefused = [this](const QString& text) { fDialogs.ShowMessage(TDialogKind::Error, text); };
        return edit;
    };
    TEntryLineEdit* userName = newField();
    userName->CharRule = TEntryLineEdit::FilterRule(FilterUserName);
    edUserName = userName;
    edFirstName = newField();
    edLastName = newField();
    edPhone = newField();
    edEMail = newField();
    edPassword = newField();
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setPlaceholderText(Tr("(unchanged)"));
    cbChangePassword = new QComboBox(gbUser);
    cbChangePassword->addItems({Tr("No"), Tr("Yes")});
    auto* form = new QFormLayout(gbUser);
    form->addRow(Tr("User Name"), edUserName);
    form->addRow(Tr("First Name"), edFirstName);
    form->addRow(Tr("Last Name"), edLastName);
    form->addRow(Tr("Phone"), edPhone);
    form->addRow(Tr("E-Mail Address"), edEMail);
    form->addRow(Tr("Password"), edPassword);
    form->addRow(Tr("Change Password"), cbChangePassword);

    // textEdited comes only from the user's editing, not from setText(), so the correction below
    // does not call this handler again and ShowUser() does not trigger it.
    connect(edUserName, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString filtered = FilterUserName(typed);
        if (filtered != typed) {
            // Taken before setText(), which moves the cursor to the end. With 6 characters typed,
            // 1 filtered out and the cursor at 4, it returns to 3. If more characters were dropped
            // than stood before the cursor, the result is negative and qMax() makes it 0.
            const int cursor = edUserName->cursorPosition() - static_cast<int>(typed.size() - filtered.size());
            edUserName->setText(filtered);
            edUserName->setCursorPosition(qMax(0, cursor));
        }
    });
    // editingFinished can come from Return and again when the focus leaves. The handlers allow for
    // that: names and texts are compared with the stored value first, and the password field is
    // empty after storing.
    connect(edUserName, &QLineEdit::editingFinished, this, &TFormUserMgr::ExitUserName);
    // The last argument is the lvUsers column to update along with the store: 1 is First Name and
    // 2 is Last Name. Phone and e-mail have no column there and pass -1.
    connect(edFirstName, &QLineEdit::editingFinished, this, [this] { StoreText(edFirstName, QStringLiteral("First_Name"), 1); });
    connect(edLastName, &QLineEdit::editingFinished, this, [this] { StoreText(edLastName, QStringLiteral("Last_Name"), 2); });
    connect(edPhone, &QLineEdit::editingFinished, this, [this] { StoreText(edPhone, QStringLiteral("Phone"), -1); });
    connect(edEMail, &QLineEdit::editingFinished, this, [this] { StoreText(edEMail, QStringLiteral("E_Mail"), -1); });
    connect(edPassword, &QLineEdit::editingFinished, this, &TFormUserMgr::StorePassword);
    // activated reports only a choice made by the user, so setCurrentIndex() in ShowUser() writes
    // nothing back. Index 1 is the second item added above; the stored words stay untranslated
    // whatever the items show.
    connect(cbChangePassword, &QComboBox::activated, this, [this](int index) {
        const int userNum = SelectedUserNum();
        if (userNum >= 0)
            fManager.SetUser(userNum, QStringLiteral("Change_Password"),
                             index == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
    });

    btnAddUser = new QPushButton(Tr("&Add User"), this);
    btnDeleteUser = new QPushButton(Tr("&Delete User"), this);
    btnAssignProject = new QPushButton(Tr("Assign Project"), this);
    btnRemoveProject = new QPushButton(Tr("Remove Project"), this);
    btnRemoveAllProjects = new QPushButton(Tr("Remove All Projects"), this);
    btnClose = new QPushButton(Tr("Close"), this);
    connect(btnAddUser, &QPushButton::clicked, this, [this] {
        TAuthority type = TAuthority::Administrator;
        if (AskUserType && AskUserType(type))
            AddUserOfType(type);
    });
    connect(btnDeleteUser, &QPushButton::clicked, this, &TFormUserMgr::DeleteSelectedUser);
    connect(btnAssignProject, &QPushButton::clicked, this, &TFormUserMgr::AssignProject);
    connect(btnRemoveProject, &QPushButton::clicked, this, &TFormUserMgr::RemoveProject);
    connect(btnRemoveAllProjects, &QPushButton::clicked, this, &TFormUserMgr::RemoveAllProjects);
    // Close has nothing left to save, since the handlers pass each change on as it is made.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* lists = new QVBoxLayout;
    lists->addWidget(lvUsers, 3);
    lists->addWidget(lvProjects, 2);
    auto* body = new QHBoxLayout;
    body->addWidget(lvUserType);
    body->addLayout(lists, 2);
    body->addWidget(gbUser, 2);
    layout->addLayout(body, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {btnAddUser, btnDeleteUser, btnAssignProject, btnRemoveProject, btnRemoveAllProjects})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    setMinimumSize(820, 420);
    resize(860, 460);

    RefreshLists();
}

// Runs before lvUsers is created, so the list may be touched only inside the lambdas, which read
// the member when the action is used. Both type loops count from 0 to Visitor and so need
// TAuthority to be contiguous with Visitor last.
void TFormUserMgr::BuildMenus(QVBoxLayout* layout)
{
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* usersMenu = bar->addMenu(Tr("&Users"));
    QMenu* addMenu = usersMenu->addMenu(Tr("&Add User"));
    for (int type = 0; type <= static_cast<int>(TAuthority::Visitor); ++type)
        addMenu->addAction(AuthorityCaption(static_cast<TAuthority>(type)), this, [this, type] {
            // Dropping the current row fires currentItemChanged, so the property box is hidden and
            // the project list emptied before the password is asked for.
            lvUsers->setCurrentItem(nullptr);
            AddUserOfType(static_cast<TAuthority>(type));
        });
    usersMenu->addAction(Tr("&Delete User"), this, &TFormUserMgr::DeleteSelectedUser);

    QMenu* view = bar->addMenu(Tr("&View"));
    for (int type = 0; type <= static_cast<int>(TAuthority::Visitor); ++type) {
        QAction* action = view->addAction(AuthorityCaption(static_cast<TAuthority>(type)));
        action->setCheckable(true);
        // Checked before the connect on purpose: a toggled signal here would run FillUserList()
        // while lvUsers is still null.
        action->setChecked(true);
        connect(action, &QAction::toggled, this, [this, type](bool checked) {
            fManager.SetTypeShown(static_cast<TAuthority>(type), checked);
            FillUserList();
        });
        ViewTypeActions << action;
    }
    view->addSeparator();
    // An action group is exclusive by default, so checking one style unchecks the previous one.
    auto* styles = new QActionGroup(this);
    const char* styleNames[] = {"&Icon", "&Small Icon", "&List", "&Report"};
    for (const char* name : styleNames) {
        QAction* action = view->addAction(Tr(name));
        action->setCheckable(true);
        styles->addAction(action);
        // Compares the source name and not the translated caption, so Report is recognised in any
        // language.
        const bool report = QByteArray(name) == "&Report";
        action->setChecked(report);
        connect(action, &QAction::triggered, this, [this, report] { SetViewStyle(report); });
    }
}

void TFormUserMgr::SetViewStyle(bool report)
{
    // Report shows the columns with their header; the other styles list the names alone.
    for (QTreeWidget* list : {lvUsers, lvProjects}) {
        list->setHeaderHidden(!report);
        // Column 0 holds the name and stays visible. lvProjects has just that one column, so the
        // loop changes lvUsers alone.
        for (int column = 1; column < list->columnCount(); ++column)
            list->setColumnHidden(column, !report);
    }
}

// The number comes from the item's data, set by FillUserList(), and not from the row position:
// with an authority hidden in the View menu, row 0 can well be user 2.
int TFormUserMgr::SelectedUserNum() const
{
    const QTreeWidgetItem* item = lvUsers->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

// Works like SelectedUserNum(), with the project number that FillUserProjectList() stored in the
// row.
int TFormUserMgr::SelectedProjNum() const
{
    const QTreeWidgetItem* item = lvProjects->currentItem();
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

// Filling the users also fills the projects of the row that becomes current, so one call covers
// both lists.
void TFormUserMgr::RefreshLists()
{
    FillUserList();
}

void TFormUserMgr::FillUserList()
{
    // clear() and setCurrentItem() would otherwise fire currentItemChanged and refresh the details
    // in the middle of the fill. As the signal is held back, the two calls at the end do that work
    // once.
    const QSignalBlocker blocker(lvUsers);
    lvUsers->clear();
    for (const TUserManager::TUserRow& row : fManager.UserRows()) {
        auto* item = new QTreeWidgetItem(QStringList{row.Name, row.FirstName, row.LastName});
        item->setData(0, Qt::UserRole, row.UserNum);
        item->setToolTip(0, AuthorityCaption(row.Type));
        lvUsers->addTopLevelItem(item);
    }
    // Every refill moves the selection to the first row; a caller that wants another row must set
    // it afterwards.
    if (lvUsers->topLevelItemCount() > 0)
        lvUsers->setCurrentItem(lvUsers->topLevelItem(0));
    ShowUser(SelectedUserNum());
    FillUserProjectList();
}

void TFormUserMgr::FillUserProjectList()
{
    // Cleared before the user number is tested, so having no selected user leaves an empty list
    // and not the projects of the previous one.
    lvProjects->clear();
    const int userNum = SelectedUserNum();
    if (userNum < 0)
        return;
    for (const TUserManager::TProjectRow& row : fManager.ProjectRows(userNum)) {
        auto* item = new QTreeWidgetItem(QStringList{row.Name});
        item->setData(0, Qt::UserRole, row.ProjNum);
        lvProjects->addTopLevelItem(item);
    }
    // Making the first row current gives Remove Project a target at once and lets
    // RemoveAllProjects() see that the list is not empty.
    if (lvProjects->topLevelItemCount() > 0)
        lvProjects->setCurrentItem(lvProjects->topLevelItem(0));
}

// Depends on GetPropUser() giving null for -1, which is how an empty selection hides the box. The
// stored password is never put in the field; it is cleared so that typing left from another user
// does not remain.
void TFormUserMgr::ShowUser(int userNum)
{
    TPropUser* user = fUsers.GetPropUser(userNum);
    gbUser->setVisible(user != nullptr);
    if (!user)
        return;
    edUserName->setText(user->User_Name());
    edFirstName->setText(user->First_Name());
    edLastName->setText(user->Last_Name());
    edPhone->setText(user->Phone());
    edEMail->setText(user->E_Mail());
    edPassword->clear();
    cbChangePassword->setCurrentIndex(user->Change_Password() == TNoYes::Yes ? 1 : 0);
}

// OldUserName is the last accepted name and the one to fall back on. The typed name is set first,
// then the manager's ExitUserName() gets both names and decides. On false the field shows the old
// name again and takes the focus, and OldUserName stays as it was, so the next attempt is measured
// against the same name.
void TFormUserMgr::ExitUserName()
{
    const int userNum = SelectedUserNum();
    TPropUser* user = fUsers.GetPropUser(userNum);
    if (!user)
        return;
    const QString oldName = user->OldUserName;
    const QString newName = edUserName->text();
    if (newName == oldName)
        return;
    fManager.SetUser(userNum, QStringLiteral("User_Name"), newName);
    if (!fManager.ExitUserName(userNum, oldName, newName)) {
        edUserName->setText(oldName);
        edUserName->setFocus();
        return;
    }
    user->OldUserName = newName;
    if (QTreeWidgetItem* item = lvUsers->currentItem())
        item->setText(0, newName);
}

// Leaving a field unchanged writes nothing. The visible row is changed in place, because a refill
// would jump to the first user. Column 0 is left to ExitUserName(), which also checks the name.
void TFormUserMgr::StoreText(QLineEdit* edit, const QString& propName, int column)
{
    const int userNum = SelectedUserNum();
    if (userNum < 0 || fUsers.GetUser(userNum, propName) == edit->text())
        return;
    fManager.SetUser(userNum, propName, edit->text());
    if (column > 0)
        if (QTreeWidgetItem* item = lvUsers->currentItem())
            item->setText(column, edit->text());
}

// An empty field means that the password stays as it is, in line with the placeholder. Clearing
// after the store brings the placeholder back and makes a second editingFinished do nothing.
void TFormUserMgr::StorePassword()
{
    const int userNum = SelectedUserNum();
    if (userNum < 0 || edPassword->text().isEmpty())
        return;
    fManager.SetUser(userNum, QStringLiteral("Password"), edPassword->text());
    edPassword->clear();
}

void TFormUserMgr::AddUserOfType(TAuthority type)
{
    const QString password = AskInitialPassword ? AskInitialPassword() : QString();
    if (password.isEmpty())
        return;
    // A negative result means that no user was added, so the lists and the selection stay as they
    // are.
    if (fManager.AddUserOfType(type, password) < 0)
        return;
    FillUserList();
    // The signals are live again here, so moving to the last row loads its details through
    // currentItemChanged. With a single row nothing changes, but FillUserList() has already shown
    // it.
    if (lvUsers->topLevelItemCount() > 0)
        lvUsers->setCurrentItem(lvUsers->topLevelItem(lvUsers->topLevelItemCount() - 1));
}

// The button, the menu and the Delete key all end here. The list is refilled only when the manager
// reports a deletion, and the first row is then current.
void TFormUserMgr::DeleteSelectedUser()
{
    const int userNum = SelectedUserNum();
    if (userNum < 0)
        return;
    if (fManager.DeleteSelectedUser(userNum))
        FillUserList();
}

void TFormUserMgr::AssignProject()
{
    const int userNum = SelectedUserNum();
    if (userNum < 0 || !AskProjects)
        return;
    const QStringList projects = AskProjects(TUserManager::ProjectFolders());
    if (projects.isEmpty())
        return;
    fManager.AssignProjects(userNum, projects);
    FillUserProjectList();
}

void TFormUserMgr::RemoveProject()
{
    const int userNum = SelectedUserNum();
    // Both numbers must be valid before the manager is asked; the list is reread only if it
    // removed something.
    if (userNum >= 0 && SelectedProjNum() >= 0 && fManager.RemoveProject(userNum, SelectedProjNum()))
        FillUserProjectList();
}

void TFormUserMgr::RemoveAllProjects()
{
    const int userNum = SelectedUserNum();
    // The project number serves only as a test that the list has rows, since a filled list has a
    // current row.
    if (userNum >= 0 && SelectedProjNum() >= 0 && fManager.RemoveAllProjects(userNum))
        FillUserProjectList();
}

void TFormUserMgr::keyPressEvent(QKeyEvent* event)
{
    // Limited to the users list, so Delete pressed elsewhere does not remove a user. The early
    // return keeps the key from the base class.
    if (event->key() == Qt::Key_Delete && lvUsers->hasFocus()) {
        DeleteSelectedUser();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace zel
