#pragma once
// TPropUser: one user of the users store ("Users.XML"); TPropUserProj: one project assigned to
// a user. Both are bound to the store through their own events, keyed by the user's number in
// the document (and the project's number in his list): every read pulls the stored text, every
// write pushes it back, and the store saves the document at once.

#include "core/PropBase.h"

#include <functional>

namespace zel {

// Stored text of a user property; empty when the store has none.
using TGetUserProperty = std::function<QString(int userNum, const QString& propName)>;
// Stores a user property; false when refused.
using TSetUserProperty = std::function<bool(int userNum, const QString& propName, const QString& propValue)>;
using TGetUserProjProperty = std::function<QString(int userNum, int projNum, const QString& propName)>;
using TSetUserProjProperty =
    std::function<bool(int userNum, int projNum, const QString& propName, const QString& propValue)>;
using TOnLoadUserView = std::function<void()>;

class TPropUser : public TPropBase {
    Q_OBJECT
    ZPROP(int, User_ID)
    ZPROP(QString, User_Name)
    ZPROP(QString, First_Name)
    ZPROP(QString, Last_Name)
    ZPROP(QString, Phone)
    ZPROP(QString, E_Mail)
    ZPROP(QString, Password)
    ZPROP(zel::TNoYes, Change_Password)
    ZPROP(zel::TAuthority, User_Type)
public:
    explicit TPropUser(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TOnLoadUserView OnLoadUserView; // kept for the user views; nothing raises it
    TGetUserProperty OnGetUser;
    TSetUserProperty OnSetUser;

    int UserNum = 0;        // the user's number in the document
    QString OldUserName;    // the name before an edit (kept by the user manager)
};

class TPropUserProj : public TPropBase {
    Q_OBJECT
    ZPROP_S(QString, Project_Name)
public:
    explicit TPropUserProj(QObject* owner = nullptr);

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    TGetUserProjProperty OnGetUserProj;
    TSetUserProjProperty OnSetUserProj;

    int UserNum = 0;
    int ProjNum = 0;
};

} // namespace zel
