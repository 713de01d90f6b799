/*
 * Keeps the users and their project assignments in one XML document with enciphered texts and
 * offers them as property records. A record reaches its data by row number through hooks: reads go
 * through GetUser or GetUserProj, which decipher, and writes through SetUser or SetUserProj, which
 * encipher and save the whole file. OpenUser comes first, as it sets the file name and whether
 * saving is allowed. Deleting shifts the rows, so record lists are then rebuilt or dropped, and
 * the logged-on user is looked up by id instead.
 */
#include "schemas/Users.h"

#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/Latin1Text.h"
#include "core/StringCipher.h"
#include "schemas/SchemasLog.h"
#include "schemas/XmlError.h"

#include <QFile>
#include <QMetaEnum>

namespace zel {

namespace {

enum class TUserField { Id, UserName, LastName, FirstName, Phone, EMail, Password, ChangePassword, Authority, None };

// Properties and attributes do not always share a name: User_Type is kept as Authority. None makes
// GetUser return an empty text and SetUser refuse.
TUserField FieldOf(const QString& propName)
{
    static const struct {
        const char* prop;
        TUserField field;
    } kFields[] = {
        {"User_ID", TUserField::Id},           {"User_Name", TUserField::UserName},
        {"Last_Name", TUserField::LastName},   {"First_Name", TUserField::FirstName},
        {"Phone", TUserField::Phone},          {"E_Mail", TUserField::EMail},
        {"Password", TUserField::Password},    {"Change_Password", TUserField::ChangePassword},
        {"User_Type", TUserField::Authority},
    };
    for (const auto& entry : kFields)
        if (propName.compare(QLatin1String(entry.prop), Qt::CaseInsensitive) == 0)
            return entry.field;
    return TUserField::None;
}

// Gives the text as stored, still enciphered. Id yields nothing here because GetUser reads it
// separately.
QString StoredText(const IXMLUser& user, TUserField field)
{
    switch (field) {
    case TUserField::UserName: return user.Get_UserName();
    case TUserField::LastName: return user.Get_LastName();
    case TUserField::FirstName: return user.Get_FirstName();
    case TUserField::Phone: return user.Get_Phone();
    case TUserField::EMail: return user.Get_EMail();
    case TUserField::Password: return user.Get_Password();
    case TUserField::ChangePassword: return user.Get_ChangePassword();
    case TUserField::Authority: return user.Get_Authority();
    case TUserField::Id:
    case TUserField::None: break;
    }
    return {};
}

// Expects text that is already enciphered. Id and None store nothing; SetUser deals with both
// before it calls.
void StoreText(IXMLUser& user, TUserField field, const QString& enciphered)
{
    switch (field) {
    case TUserField::UserName: user.Set_UserName(enciphered); break;
    case TUserField::LastName: user.Set_LastName(enciphered); break;
    case TUserField::FirstName: user.Set_FirstName(enciphered); break;
    case TUserField::Phone: user.Set_Phone(enciphered); break;
    case TUserField::EMail: user.Set_EMail(enciphered); break;
    case TUserField::Password: user.Set_Password(enciphered); break;
    case TUserField::ChangePassword: user.Set_ChangePassword(enciphered); break;
    case TUserField::Authority: user.Set_Authority(enciphered); break;
    case TUserField::Id:
    case TUserField::None: break;
    }
}

// The file keeps the enumerator's name, so renaming an enumerator would leave existing users with
// an authority that NumAdministrator no longer recognises. A value without an enumerator gives an
// empty text.
QString AuthorityName(TAuthority authority)
{
    return QString::fromLatin1(QMetaEnum::fromType<TAuthority>().valueToKey(static_cast<int>(authority)));
}

const QString& ErrorCannotAddUser()
{
    static const QString text = QStringLiteral("Cannot add user");
    return text;
}

} // namespace

// Shifts only a to z: k is 107 - 97 + 65 = 75, which is K. Accented letters stay as they are, so
// names differing in the case of such a letter count as different.
QString UpperAZ(const QString& text)
{
    QString result = text;
    for (QChar& ch : result)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 'a' + 'A');
    return result;
}

// The current user's hooks ignore the row number passed to them and look the row up by id each
// time. If id 5 is in row 2 and row 0 is deleted, the next read goes to row 1; if that user is
// deleted, reads give an empty text and writes are refused. The hooks capture this, so the object
// must stay at its address.
TUsers::TUsers() : fXMLUsers(NewUsersDocument()), fCurUser(CreateProp<TPropUser>(nullptr))
{
    fCurUser->OnGetUser = [this](int, const QString& propName) {
        const int userNum = CurrentUserNum();
        return userNum < 0 ? QString() : GetUser(userNum, propName);
    };
    fCurUser->OnSetUser = [this](int, const QString& propName, const QString& value) {
        const int userNum = CurrentUserNum();
        return userNum >= 0 && SetUser(userNum, propName, value);
    };
}

TUsers::~TUsers() = default;

// A readable file is loaded. A missing one gives a new document and true. An unreadable one also
// gives a new document, but returns false with the reason in fError.
bool TUsers::OpenUser(const QString& fileName)
{
    fError.clear();
    fFileName = fileName;
    fCanSave = true;
    if (QFile::exists(fileName)) {
        try {
            fXMLUsers = LoadUsersDocument(fileName);
            // A file already on disk may have wider permissions than the owner-only ones SaveUser
            // writes.
            QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            return true;
        } catch (const EXmlError& e) {
            fError = LocalizeText(QStringLiteral("Cannot read the users file: %1")).arg(e.Message());
            qCWarning(lcSchemas) << "Users file" << fileName << "cannot be read:" << e.Message();
            // Keeps SaveUser from replacing the unreadable file with the new document made below.
            fCanSave = false;
        }
    }
    fXMLUsers = NewUsersDocument(fileName);
    return fCanSave;
}

// Without a file name it returns false and logs nothing. A failed save does not undo the change in
// memory.
bool TUsers::SaveUser()
{
    if (!fCanSave) {
        qCWarning(lcSchemas) << "Users file" << fFileName << "not saved: it could not be read at start";
        return false;
    }
    if (fFileName.isEmpty())
        return false;
    QString reason;
    const QByteArray data = fXMLUsers.OwnerDocument().SaveToData();
    if (!WriteOwnerOnlyFileAtomically(fFileName, {data}, &reason)) {
        qCWarning(lcSchemas) << "Users file" << fFileName << "not saved:" << reason;
        return false;
    }
    return true;
}

// These hooks use the row number they are given, unlike those of the current user, so a record is
// right only until a deletion moves the rows.
void TUsers::BindUser(TPropUser& user)
{
    user.OnGetUser = [this](int userNum, const QString& propName) { return GetUser(userNum, propName); };
    user.OnSetUser = [this](int userNum, const QString& propName, const QString& value) {
        return SetUser(userNum, propName, value);
    };
}

// Destroys the old records: a pointer from GetPropUser is dead after this, and so after AddUser,
// DeleteUser, DeleteProject, RenameProject and even the query IsProjAssignedToUser.
void TUsers::LoadUsers()
{
    fPropUsers.clear();
    const int count = NumUsers();
    fPropUsers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto user = std::unique_ptr<TPropUser>(CreateProp<TPropUser>(nullptr));
        user->UserNum = i;
        BindUser(*user);
        fPropUsers.push_back(std::move(user));
    }
}

int TUsers::NumUsers() const
{
    return fXMLUsers.Count();
}

TPropUser* TUsers::GetPropUser(int userNum) const
{
    // The second test covers rows that exist in the document while LoadUsers has not yet made
    // records for them.
    if (!ValidUserNum(userNum) || userNum >= static_cast<int>(fPropUsers.size()))
        return nullptr;
    return fPropUsers[static_cast<size_t>(userNum)].get();
}

IXMLUser TUsers::UserAt(int userNum) const
{
    return fXMLUsers.Items(userNum);
}

// The first row with the id wins. A row whose id cannot be read is logged and passed over, so one
// damaged entry does not hide those after it.
int TUsers::IndexOfId(int id) const
{
    if (id < 0)
        return -1;
    const int count = NumUsers();
    for (int i = 0; i < count; ++i) {
        try {
            if (UserAt(i).Get_id() == id)
                return i;
        } catch (const EXmlError& e) {
            qCWarning(lcSchemas) << "User" << i << "has no readable id:" << e.Message();
        }
    }
    return -1;
}

int TUsers::CurrentUserNum() const
{
    return IndexOfId(fCurUserID);
}

int TUsers::NumAdministrator() const
{
    int result = 0;
    // Deciphered once per row and compared exactly, including case.
    const QString administrator = AuthorityName(TAuthority::Administrator);
    for (int i = 0; i < NumUsers(); ++i)
        if (DecryptText(UserAt(i).Get_Authority()) == administrator)
            ++result;
    return result;
}

bool TUsers::AddUser(TAuthority aAuthority)
{
    fError.clear();
    try {
        // NextID holds the last id given: 4 there makes this user id 5, named with the number 5.
        // Deleting a user does not lower it, so the id is not handed out again.
        const int id = fXMLUsers.Get_NextID() + 1;
        // Everything is enciphered before the document changes, so a failure leaves no half user.
        const QString userName = EncryptText(LocalizeText(QStringLiteral("User ")) + QString::number(id));
        const QString no = EncryptText(QStringLiteral("No"));
        const QString authority = EncryptText(AuthorityName(aAuthority));
        fXMLUsers.Set_NextID(id);
        IXMLUser user = fXMLUsers.Add();
        user.Set_id(id);
        user.Set_UserName(userName);
        user.Set_LastName(QString());
        user.Set_FirstName(QString());
        user.Set_Phone(QString());
        user.Set_EMail(QString());
        user.Set_Password(QString());
        user.Set_ResetPassword(no);
        user.Set_ChangePassword(no);
        user.Set_Authority(authority);
    } catch (const std::exception& e) {
        fError = ErrorCannotAddUser();
        qCWarning(lcSchemas) << "Cannot add a user:" << e.what();
        return false;
    }
    const bool saved = SaveUser();
    // Rebuilt even after a failed save, because the document in memory already has the new row.
    LoadUsers();
    if (!saved)
        fError = ErrorCannotAddUser();
    return saved;
}

bool TUsers::DeleteUser(int userNum)
{
    if (!ValidUserNum(userNum))
        return false;
    fXMLUsers.Delete(userNum);
    // Project records carry a row number too. With row 1 deleted, records loaded for row 3 would
    // show the projects of the user who was in row 4.
    if (fProjsUserNum >= 0) {
        fPropUserProjs.clear();
        fProjsUserNum = -1;
    }
    const bool saved = SaveUser();
    LoadUsers();
    return saved;
}

// The first entry with a matching name decides; a wrong password there ends the search. On success
// fCurUser holds the entry's values and stays tied to it by id.
bool TUsers::Logon(const QString& aUserName, const QString& aPassword)
{
    fError.clear();
    const QString wantedName = UpperAZ(aUserName);
    for (int i = 0; i < NumUsers(); ++i) {
        const IXMLUser user = UserAt(i);
        if (UpperAZ(DecryptText(user.Get_UserName())) != wantedName)
            continue;
        const QString stored = DecryptText(user.Get_Password());
        // An entry with an empty password cannot log on, even when aPassword is empty as well.
        if (stored.isEmpty() || UpperAZ(stored) != UpperAZ(aPassword)) {
            fError = QStringLiteral("Invalid Password");
            return false;
        }
        // The hooks of fCurUser find their row by id, so an entry without a readable one is
        // refused before anything is changed.
        int id = -1;
        try {
            id = user.Get_id();
        } catch (const EXmlError& e) {
            qCWarning(lcSchemas) << "User" << i << "has no readable id:" << e.Message();
            fError = QStringLiteral("Invalid User Name!");
            return false;
        }
        // The current user takes the entry's values; it reads and writes that entry from now on.
        fCurUserID = id;
        fCurUser->UserNum = i;
        // A short-lived record bound to row i; its getters give the deciphered values through
        // GetUser.
        const std::unique_ptr<TPropUser> entry(CreateProp<TPropUser>(nullptr));
        TPropUser& source = *entry;
        source.UserNum = i;
        BindUser(source);
        // The hooks are off while the values are copied, since SetUser saves the file on each
        // stored value and the nine setters below would write back what the entry already holds.
        // They are put back afterwards, or the current user would lose its link to the document.
        const TGetUserProperty getHook = fCurUser->OnGetUser;
        const TSetUserProperty setHook = fCurUser->OnSetUser;
        fCurUser->OnGetUser = nullptr;
        fCurUser->OnSetUser = nullptr;
        fCurUser->SetUser_ID(id);
        fCurUser->SetUser_Name(source.User_Name());
        fCurUser->SetLast_Name(source.Last_Name());
        fCurUser->SetFirst_Name(source.First_Name());
        fCurUser->SetPhone(source.Phone());
        fCurUser->SetE_Mail(source.E_Mail());
        fCurUser->SetPassword(source.Password());
        fCurUser->SetChange_Password(source.Change_Password());
        fCurUser->SetUser_Type(source.User_Type());
        fCurUser->OnGetUser = getHook;
        fCurUser->OnSetUser = setHook;
        // The logon stands even when this save fails.
        SaveUser();
        return true;
    }
    fError = QStringLiteral("Invalid User Name!");
    return false;
}

QString TUsers::GetUser(int userNum, const QString& propName) const
{
    const TUserField field = FieldOf(propName);
    if (field == TUserField::None || !ValidUserNum(userNum))
        return {};
    const IXMLUser user = UserAt(userNum);
    // Taken as plain text because the id is not enciphered, and because Get_id raises when the id
    // cannot be read.
    if (field == TUserField::Id)
        return user.GetAttribute("id").trimmed();
    return DecryptText(StoredText(user, field));
}

// Each accepted value costs one write of the whole file. Refused characters are also reported in
// fError; an unknown property or row only returns false.
bool TUsers::SetUser(int userNum, const QString& propName, const QString& propValue)
{
    const TUserField field = FieldOf(propName);
    if (field == TUserField::None || !ValidUserNum(userNum))
        return false;
    // The document's texts are ISO-8859-1: a name or password beyond it would come back as "?"
    // and lock its user out.
    if (const QString refused = CharactersBeyondLatin1(propValue); field != TUserField::Id && !refused.isEmpty()) {
        fError = RefusedCharactersMessage(refused);
        qCWarning(lcSchemas) << "User property" << propName << "refused: characters beyond ISO-8859-1";
        return false;
    }
    IXMLUser user = UserAt(userNum);
    try {
        if (field == TUserField::Id)
            user.Set_id(propValue.toInt());
        else
            StoreText(user, field, EncryptText(propValue));
    } catch (const std::exception& e) {
        qCWarning(lcSchemas) << "User property" << propName << "not stored:" << e.what();
        return false;
    }
    return SaveUser();
}

// ---- projects ----

int TUsers::NumProjs(int userNum) const
{
    // GetUserProj and SetUserProj rely on this 0: with an invalid user no projNum is in range, so
    // they need no check of their own.
    if (!ValidUserNum(userNum))
        return 0;
    return UserAt(userNum).Get_UserProjs().Count();
}

// Holds the projects of one user at a time; loading again destroys the records handed out before.
void TUsers::LoadUserProjs(int userNum)
{
    fPropUserProjs.clear();
    fProjsUserNum = userNum;
    const int count = NumProjs(userNum);
    for (int p = 0; p < count; ++p) {
        auto proj = std::unique_ptr<TPropUserProj>(CreateProp<TPropUserProj>(nullptr));
        proj->UserNum = userNum;
        proj->ProjNum = p;
        proj->OnGetUserProj = [this](int u, int n, const QString& name) { return GetUserProj(u, n, name); };
        proj->OnSetUserProj = [this](int u, int n, const QString& name, const QString& value) {
            return SetUserProj(u, n, name, value);
        };
        fPropUserProjs.push_back(std::move(proj));
    }
}

TPropUserProj* TUsers::GetPropUserProj(int userNum, int projNum) const
{
    // Null unless LoadUserProjs last ran for this very user.
    if (userNum != fProjsUserNum || projNum < 0 || projNum >= static_cast<int>(fPropUserProjs.size()))
        return nullptr;
    return fPropUserProjs[static_cast<size_t>(projNum)].get();
}

// Refuses a project the user already has, whatever the case of a to z: "plant a" is a duplicate of
// "Plant A". The loaded records are not extended, so GetPropUserProj does not know the new project
// until LoadUserProjs runs again.
bool TUsers::AddUserProj(int userNum, const QString& aProjName)
{
    fError.clear();
    if (!ValidUserNum(userNum))
        return false;
    IXMLUserProjs projs = UserAt(userNum).Get_UserProjs();
    const QString wanted = UpperAZ(aProjName);
    for (int p = 0; p < projs.Count(); ++p)
        if (UpperAZ(DecryptText(projs.Items(p).Get_Name())) == wanted) {
            fError = QStringLiteral("Duplicate project name");
            return false;
        }
    QString enciphered;
    try {
        // Enciphered before Add, so a failure leaves no assignment without a name.
        enciphered = EncryptText(aProjName);
    } catch (const std::exception& e) {
        qCWarning(lcSchemas) << "Project assignment not stored:" << e.what();
        return false;
    }
    projs.Add().Set_Name(enciphered);
    return SaveUser();
}

bool TUsers::DeleteUserProj(int userNum, int projNum)
{
    if (!ValidUserNum(userNum))
        return false;
    IXMLUserProjs projs = UserAt(userNum).Get_UserProjs();
    if (projNum < 0 || projNum >= projs.Count())
        return false;
    projs.Delete(projNum);
    // Later projects move down by one and their records would point at the wrong ones, so the list
    // is dropped and has to be loaded again.
    if (userNum == fProjsUserNum) {
        fPropUserProjs.clear();
        fProjsUserNum = -1;
    }
    return SaveUser();
}

bool TUsers::DeleteAllUserProjs(int userNum)
{
    if (!ValidUserNum(userNum))
        return false;
    bool saved = true;
    // Index 0 is used each time because the rest move down. The call stands left of && so that it
    // runs even after a failed save; the other way round, nothing more would be deleted and the
    // loop would not end.
    while (NumProjs(userNum) > 0)
        saved = DeleteUserProj(userNum, 0) && saved;
    return saved;
}

bool TUsers::DeleteProject(const QString& aProjName)
{
    LoadUsers();
    bool removed = false;
    for (int u = 0; u < NumUsers(); ++u) {
        IXMLUserProjs projs = UserAt(u).Get_UserProjs();
        for (int p = 0; p < projs.Count(); ++p)
            if (DecryptText(projs.Items(p).Get_Name()) == aProjName) {
                DeleteUserProj(u, p);
                removed = true;
                // The deletion has shifted the following indexes, so the walk through this user's
                // projects stops here; at most one assignment per user is removed.
                break;
            }
    }
    return removed;
}

bool TUsers::RenameProject(const QString& aOldName, const QString& aNewName)
{
    // Only refreshes the user records; the names below are changed directly in the document.
    LoadUsers();
    const QString wanted = UpperAZ(aOldName);
    bool changed = false;
    try {
        // Enciphered once, before the first change, so a failure here leaves all assignments as
        // they were.
        const QString enciphered = EncryptText(aNewName);
        for (int u = 0; u < NumUsers(); ++u) {
            IXMLUserProjs projs = UserAt(u).Get_UserProjs();
            for (int p = 0; p < projs.Count(); ++p)
                if (UpperAZ(DecryptText(projs.Items(p).Get_Name())) == wanted) {
                    projs.Items(p).Set_Name(enciphered);
                    changed = true;
                    break;
                }
        }
    } catch (const std::exception& e) {
        qCWarning(lcSchemas) << "Project rename not stored:" << e.what();
        return false;
    }
    // One save covers all users. The result tells whether a name was changed, not whether the save
    // succeeded.
    if (changed)
        SaveUser();
    return changed;
}

// Takes the user's id, not a row number as the other project methods do.
bool TUsers::IsProjAssignedToUser(int aUserID, const QString& aProjName)
{
    LoadUsers();
    const int userNum = IndexOfId(aUserID);
    if (userNum < 0)
        return false;
    const IXMLUserProjs projs = UserAt(userNum).Get_UserProjs();
    const QString wanted = UpperAZ(aProjName);
    for (int p = 0; p < projs.Count(); ++p)
        if (UpperAZ(DecryptText(projs.Items(p).Get_Name())) == wanted)
            return true;
    return false;
}

// Project_Name is the one property an assignment has; any other name gives an empty text, as does
// an index out of range.
QString TUsers::GetUserProj(int userNum, int projNum, const QString& propName) const
{
    if (propName.compare(QLatin1String("Project_Name"), Qt::CaseInsensitive) != 0 || projNum < 0
        || projNum >= NumProjs(userNum))
        return {};
    return DecryptText(UserAt(userNum).Get_UserProjs().Items(projNum).Get_Name());
}

bool TUsers::SetUserProj(int userNum, int projNum, const QString& propName, const QString& propValue)
{
    if (propName.compare(QLatin1String("Project_Name"), Qt::CaseInsensitive) != 0 || projNum < 0
        || projNum >= NumProjs(userNum))
        return false;
    try {
        UserAt(userNum).Get_UserProjs().Items(projNum).Set_Name(EncryptText(propValue));
    } catch (const std::exception& e) {
        qCWarning(lcSchemas) << "Project assignment not stored:" << e.what();
        return false;
    }
    return SaveUser();
}

} // namespace zel
