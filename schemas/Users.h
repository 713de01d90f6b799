#pragma once
// TUsers: the users store of the whole run. It opens the users document ("Users.XML"), keeps
// one TPropUser per user (object k stands for user number k) and the assigned projects of one
// user at a time, checks a log-on and holds the logged-on user.
//
// Every value but the ids is enciphered in the file (EncryptText / DecryptText), so the file
// never holds a name, password or project in clear text. Every change is saved at once, through
// a temporary file, readable and writable by its owner only. No password or other value is
// ever written to the log.
//
// The current user is bound to his entry by id, not by number, so deleting a user before him
// leaves him reading and writing his own entry. A stored empty password never logs on.

#include "core/Enumerations.h"
#include "core/PropUser.h"
#include "schemas/UsersDocument.h"

#include <memory>
#include <vector>

namespace zel {

class TUsers {
public:
    TUsers();
    ~TUsers();
    TUsers(const TUsers&) = delete;
    TUsers& operator=(const TUsers&) = delete;

    // Binds the users file: a file that exists is loaded; a missing one gives an empty document
    // in memory (written by the first save). False, with Error() saying why, when the file exists
    // but cannot be read: the store then works on an empty document and never saves over the
    // damaged file.
    bool OpenUser(const QString& fileName);
    // Saves the document to the file it was opened from; false on any failure (logged).
    bool SaveUser();
    // Rebuilds the user objects, one per User element.
    void LoadUsers();
    int NumUsers() const;
    // The user object of that number; null outside 0 to NumUsers() - 1.
    TPropUser* GetPropUser(int userNum) const;
    int NumAdministrator() const;

    // Adds a user of that authority named "User <id>" with an empty password, saves and
    // rebuilds the user objects. False with Error() "Cannot add user" on a failure.
    bool AddUser(TAuthority aAuthority);
    // Deletes the user's element, saves and rebuilds the user objects. False for a number
    // outside the list (nothing changed) or a failed save.
    bool DeleteUser(int userNum);

    // Checks a log-on: the first user whose name equals aUserName (a to z without case)
    // decides; his stored password must be non-empty and equal aPassword (a to z without
    // case). True makes him the current user. False leaves "Invalid User Name!" or "Invalid
    // Password" in Error().
    bool Logon(const QString& aUserName, const QString& aPassword);

    // Value hooks of the user objects, by property name (case ignored): User_ID, User_Name,
    // Last_Name, First_Name, Phone, E_Mail, Password, Change_Password, User_Type.
    QString GetUser(int userNum, const QString& propName) const;
    // Writes one value and saves; false for an unknown number or name, a value that cannot be
    // enciphered, or a failed save.
    bool SetUser(int userNum, const QString& propName, const QString& propValue);

    // ---- projects assigned to a user ----
    int NumProjs(int userNum) const;
    // Rebuilds the project objects of that user (ProjNum = position in his list).
    void LoadUserProjs(int userNum);
    // The object at projNum of the list last built by LoadUserProjs (for that user); null else.
    TPropUserProj* GetPropUserProj(int userNum, int projNum) const;
    // Appends the project to the user's list and saves; false with "Duplicate project name"
    // when he has it already (a to z without case).
    bool AddUserProj(int userNum, const QString& aProjName);
    bool DeleteUserProj(int userNum, int projNum);
    bool DeleteAllUserProjs(int userNum);
    // Removes the first entry spelled exactly so from every user; true when any was removed.
    bool DeleteProject(const QString& aProjName);
    // Renames the first entry equal to the old name (a to z without case) of every user and
    // saves once; true when any changed.
    bool RenameProject(const QString& aOldName, const QString& aNewName);
    // True when the user of that id (not number) has the project (a to z without case).
    bool IsProjAssignedToUser(int aUserID, const QString& aProjName);
    QString GetUserProj(int userNum, int projNum, const QString& propName) const;
    bool SetUserProj(int userNum, int projNum, const QString& propName, const QString& propValue);

    // The logged-on user (an object of defaults until a log-on succeeds).
    TPropUser* CurUser() const { return fCurUser.get(); }
    bool HasCurrentUser() const { return fCurUserID >= 0; }
    // Number of the current user's entry now; -1 when none (not logged on, or deleted).
    int CurrentUserNum() const;
    // Text of the last refusal, for the caller to show.
    const QString& Error() const { return fError; }
    const QString& FileName() const { return fFileName; }
    IXMLUsers Document() const { return fXMLUsers; }

private:
    IXMLUser UserAt(int userNum) const;
    int IndexOfId(int id) const;
    void BindUser(TPropUser& user);
    bool ValidUserNum(int userNum) const { return userNum >= 0 && userNum < NumUsers(); }

    IXMLUsers fXMLUsers;
    QString fFileName;
    bool fCanSave = true;
    std::vector<std::unique_ptr<TPropUser>> fPropUsers;
    std::vector<std::unique_ptr<TPropUserProj>> fPropUserProjs;
    int fProjsUserNum = -1;
    std::unique_ptr<TPropUser> fCurUser;
    int fCurUserID = -1;
    QString fError;
};

// Letters a to z as capitals, every other character as it is: how user names, passwords and
// project names of the users store are compared.
QString UpperAZ(const QString& text);

} // namespace zel
