#pragma once
// The rules of the user manager, free of widgets: which users the list shows, adding and
// deleting users, the user name check when its editor is left, and the projects assigned to a
// user. Every change goes straight to the users file; every action the manager takes writes one
// activity entry with the current user's name (AddActivity). Messages and questions go through
// the dialogs interface.

#include "core/Enumerations.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace zel {

class IUserDialogs;
class TUsers;

// The name editor's filter: a blank becomes "_", and the characters ! " # $ % & ' ( ) * + , .
// / : ; < > ? @ \ ^ { | } ~ are dropped.
QString FilterUserName(const QString& typed);

class TUserManager {
public:
    struct TUserRow {
        int UserNum = 0;
        QString Name;
        QString FirstName;
        QString LastName;
        TAuthority Type = TAuthority::Administrator;
    };
    struct TProjectRow {
        int ProjNum = 0;
        QString Name;
    };

    TUserManager(TUsers& users, IUserDialogs& dialogs);

    // Writes one activity entry (text) with the current user's name; set by the window.
    std::function<void(const QString& text)> AddActivity;

    // ---- the authorities shown (all five at first) ----
    bool IsTypeShown(TAuthority type) const { return fUserTypeSet.contains(static_cast<int>(type)); }
    void SetTypeShown(TAuthority type, bool shown);

    // The rows of the user list in user-number order, the hidden authorities left out. Every
    // user's OldUserName takes his current name.
    QList<TUserRow> UserRows();
    // The projects of a user, in list order.
    QList<TProjectRow> ProjectRows(int userNum);

    // True when another user than userNum has that name (a to z without case), or the name is
    // empty while another user exists.
    bool IsDuplicateUserName(int userNum, const QString& newName) const;
    // The user name editor was left with a changed name, already stored. True accepts it; false
    // shows "Duplicate user name" or "User name cannot be Empty." and writes the old name back.
    bool ExitUserName(int userNum, const QString& oldName, const QString& newName);
    // Writes one property of a user (the edit form's route); false when refused.
    bool SetUser(int userNum, const QString& propName, const QString& value);

    // Adds a user of that authority with the initial password, flagged to change it at his
    // first log-on; "Added User: <name>". The new user's number, or -1 (nothing added for an
    // empty password, "Please enter password").
    int AddUserOfType(TAuthority type, const QString& initialPassword);
    // Deletes a user; refuses the only administrator ("Cannot delete last administrator").
    // "User Deleted: <name>".
    bool DeleteSelectedUser(int userNum);

    // The folders under Projects, sorted.
    static QStringList ProjectFolders();
    // Assigns each project in order ("%s assigned to project %s" for each, also for one the
    // user has already); the number newly assigned.
    int AssignProjects(int userNum, const QStringList& projects);
    // Asks, then removes one project ("%s unassigned from project %s").
    bool RemoveProject(int userNum, int projNum);
    // Asks, then removes all ("%s unassigned from all projects").
    bool RemoveAllProjects(int userNum);

private:
    void Record(const QString& text);
    QString NameOf(int userNum) const;

    TUsers& fUsers;
    IUserDialogs& fDialogs;
    QSet<int> fUserTypeSet;
};

} // namespace zel
