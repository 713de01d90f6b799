/*
 * Lists, checks, adds and deletes users and assigns their projects, working on TUsers by user and
 * project number. The numbers come from UserRows and ProjectRows, and the class itself keeps only
 * the set of authorities shown. Warnings and questions go through fDialogs before anything is
 * deleted or removed, and the activity text is handed to AddActivity after the store was called.
 */
#include "app/users/UserManager.h"

#include "app/AppLog.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/UserDialogs.h"
#include "schemas/Users.h"

#include <QDir>

namespace zel {

namespace {

// An activity text with its two "%s" markers filled in order (a name holding "%s" stays as is).
QString FillTwo(const QString& text, const QString& first, const QString& second = QString())
{
    QString result = text;
    const qsizetype at = result.indexOf(QLatin1String("%s"));
    if (at < 0)
        return result;
    result.replace(at, 2, first);
    // The search resumes behind the inserted text, so a marker inside first is left alone. With
    // "Ann" and "P1", "%s assigned to project %s" has its first marker at 0, the search restarts
    // at 3, and the result is "Ann assigned to project P1".
    const qsizetype next = result.indexOf(QLatin1String("%s"), at + first.size());
    if (next >= 0)
        result.replace(next, 2, second);
    return result;
}

} // namespace

// Works character by character, so "J. Smith" becomes "J_Smith": the dot is dropped and the blank
// replaced. The result is never longer than the input, and it can be empty.
QString FilterUserName(const QString& typed)
{
    static const QString refused = QStringLiteral("!\"#$%&'()*+,./:;<>?@\\^{|}~");
    QString result;
    result.reserve(typed.size());
    for (const QChar ch : typed) {
        if (ch == QLatin1Char(' '))
            result += QLatin1Char('_');
        else if (!refused.contains(ch))
            result += ch;
    }
    return result;
}

TUserManager::TUserManager(TUsers& users, IUserDialogs& dialogs) : fUsers(users), fDialogs(dialogs)
{
    // Relies on the authorities running from 0 with Visitor last; one added after Visitor would
    // start hidden.
    for (int type = 0; type <= static_cast<int>(TAuthority::Visitor); ++type)
        fUserTypeSet.insert(type);
}

// Changes only the filter; rows handed out earlier stay as they are until UserRows is called
// again.
void TUserManager::SetTypeShown(TAuthority type, bool shown)
{
    if (shown)
        fUserTypeSet.insert(static_cast<int>(type));
    else
        fUserTypeSet.remove(static_cast<int>(type));
}

void TUserManager::Record(const QString& text)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (AddActivity)
        AddActivity(text);
}

QString TUserManager::NameOf(int userNum) const
{
    const TPropUser* user = fUsers.GetPropUser(userNum);
    return user ? const_cast<TPropUser*>(user)->User_Name() : QString();
}

QList<TUserManager::TUserRow> TUserManager::UserRows()
{
    QList<TUserRow> rows;
    for (int n = 0; n < fUsers.NumUsers(); ++n) {
        TPropUser* user = fUsers.GetPropUser(n);
        if (!user)
            continue;
        // Must stay ahead of the type test, or hidden users would keep an outdated OldUserName.
        user->OldUserName = user->User_Name();
        if (!IsTypeShown(user->User_Type()))
            continue;
        // Stores the user's number, not the row's position: with user 1 hidden, the rows carry 0
        // and 2.
        rows.append({n, user->User_Name(), user->First_Name(), user->Last_Name(), user->User_Type()});
    }
    return rows;
}

QList<TUserManager::TProjectRow> TUserManager::ProjectRows(int userNum)
{
    QList<TProjectRow> rows;
    fUsers.LoadUserProjs(userNum);
    for (int p = 0; p < fUsers.NumProjs(userNum); ++p)
        if (TPropUserProj* proj = fUsers.GetPropUserProj(userNum, p))
            rows.append({p, proj->Project_Name()});
    return rows;
}

bool TUserManager::IsDuplicateUserName(int userNum, const QString& newName) const
{
    const QString wanted = UpperAZ(newName);
    for (int n = 0; n < fUsers.NumUsers(); ++n) {
        // The edited user already holds the new name in the store, so without this skip he would
        // count as his own duplicate.
        if (n == userNum)
            continue;
        if (newName.isEmpty() || UpperAZ(fUsers.GetUser(n, QStringLiteral("User_Name"))) == wanted)
            return true;
    }
    return false;
}

bool TUserManager::ExitUserName(int userNum, const QString& oldName, const QString& newName)
{
    // An unknown number is accepted, as there is no user whose name could be put back.
    if (!fUsers.GetPropUser(userNum))
        return true;
    if (!IsDuplicateUserName(userNum, newName))
        return true;
    // IsDuplicateUserName also returns true for an empty name, so the two cases are told apart
    // here to pick the message.
    if (newName.isEmpty())
        fDialogs.ShowMessage(TDialogKind::Information, LocalizeText(QStringLiteral("User name cannot be Empty.")));
    else
        fDialogs.ShowMessage(TDialogKind::Warning, LocalizeText(QStringLiteral("Duplicate user name")));
    fUsers.SetUser(userNum, QStringLiteral("User_Name"), oldName);
    return false;
}

bool TUserManager::SetUser(int userNum, const QString& propName, const QString& value)
{
    return fUsers.SetUser(userNum, propName, value);
}

int TUserManager::AddUserOfType(TAuthority type, const QString& initialPassword)
{
    if (initialPassword.isEmpty()) {
        fDialogs.ShowMessage(TDialogKind::Warning, LocalizeText(QStringLiteral("Please enter password")));
        return -1;
    }
    if (!fUsers.AddUser(type)) {
        qCWarning(lcApp) << "User not added:" << fUsers.Error();
        return -1;
    }
    // Takes the new user to be the last in the store, so nothing may add or delete users between
    // AddUser and this line.
    const int userNum = fUsers.NumUsers() - 1;
    const bool stored = fUsers.SetUser(userNum, QStringLiteral("Password"), initialPassword)
                        && fUsers.SetUser(userNum, QStringLiteral("Change_Password"), QStringLiteral("Yes"));
    if (!stored)
        qCWarning(lcApp) << "The initial password of a new user could not be saved";
    Record(LocalizeText(QStringLiteral("Added User: ")) + NameOf(userNum));
    return userNum;
}

bool TUserManager::DeleteSelectedUser(int userNum)
{
    TPropUser* user = fUsers.GetPropUser(userNum);
    if (!user)
        return false;
    // The count matters only when the user to delete is an administrator himself; he is then the
    // one counted.
    if (user->User_Type() == TAuthority::Administrator && fUsers.NumAdministrator() == 1) {
        fDialogs.ShowMessage(TDialogKind::Warning, LocalizeText(QStringLiteral("Cannot delete last administrator")));
        return false;
    }
    // Copied before the delete, because the user pointer must not be used afterwards and the
    // activity text still needs the name.
    const QString name = user->User_Name();
    if (!fUsers.DeleteUser(userNum))
        qCWarning(lcApp) << "The users file could not be saved after a delete";
    Record(LocalizeText(QStringLiteral("User Deleted: ")) + name);
    return true;
}

QStringList TUserManager::ProjectFolders()
{
    QDir dir(TADXFiles::Instance().ProjectsDir());
    // Gives bare folder names, not paths; a missing Projects folder gives an empty list.
    return dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

int TUserManager::AssignProjects(int userNum, const QStringList& projects)
{
    if (!fUsers.GetPropUser(userNum))
        return 0;
    const QString name = NameOf(userNum);
    int added = 0;
    for (const QString& project : projects) {
        // The result of AddUserProj affects only the count: if it accepts two of three projects,
        // three entries are recorded and 2 is returned.
        added += fUsers.AddUserProj(userNum, project) ? 1 : 0;
        Record(FillTwo(LocalizeText(QStringLiteral("%s assigned to project %s")), name, project));
    }
    return added;
}

bool TUserManager::RemoveProject(int userNum, int projNum)
{
    if (!fUsers.GetPropUser(userNum) || projNum < 0 || projNum >= fUsers.NumProjs(userNum))
        return false;
    // Read before the removal, since both the question and the later activity text need the name
    // and projNum may no longer lead to it.
    const QString project = fUsers.GetUserProj(userNum, projNum, QStringLiteral("Project_Name"));
    const QString question = LocalizeText(QStringLiteral("Are you sure to remove project "))
                             + QLatin1Char('"') + project + QStringLiteral("\"?");
    if (!fDialogs.AskYesNo(TDialogKind::Information, question))
        return false;
    fUsers.DeleteUserProj(userNum, projNum);
    Record(FillTwo(LocalizeText(QStringLiteral("%s unassigned from project %s")), NameOf(userNum), project));
    return true;
}

bool TUserManager::RemoveAllProjects(int userNum)
{
    // A user without projects returns false before any question is asked.
    if (!fUsers.GetPropUser(userNum) || fUsers.NumProjs(userNum) == 0)
        return false;
    if (!fDialogs.AskYesNo(TDialogKind::Information,
                           LocalizeText(QStringLiteral("Are you sure to remove selected projects?"))))
        return false;
    fUsers.DeleteAllUserProjs(userNum);
    // This text has one marker, so the second argument of FillTwo is left at its default.
    Record(FillTwo(LocalizeText(QStringLiteral("%s unassigned from all projects")), NameOf(userNum)));
    return true;
}

} // namespace zel
