/*
 * Binds users and their assigned projects to the users store through event handlers. A user is
 * addressed by UserNum alone, a project by UserNum and ProjNum together, so these numbers must be
 * set before values are transferred. Values travel as text in both directions.
 */
#include "core/PropUser.h"

#include "core/ADXPropDecl.h"
#include "core/PropText.h"

#include <stdexcept>

namespace zel {

TPropUser::TPropUser(QObject* owner) : TPropBase(owner)
{
    fChange_Password = TNoYes::No;
    fUser_Type = TAuthority::Administrator;
    SetHelpPrefix(QStringLiteral("User_Manager_"));
    DeclareClassMetadata(staticMetaObject, [this] {
        AddBaseType(QStringLiteral("User_Name"), TBaseType::btName);
        AddMaxLength(QStringLiteral("User_Name"), 32);
        AddDescDisplayStr(QStringLiteral("E_Mail"), Tr("E-Mail Address"));
        for (const char* name : {"Phone", "E_Mail", "Last_Name", "First_Name", "Password"})
            AddMaxLength(QString::fromLatin1(name), 32);
        Hidden(QStringLiteral("User_ID"));
        Hidden(QStringLiteral("User_Type"));
    });
}

// With no handler assigned nothing is stored and nothing is raised; an exception follows only when
// a handler returns false.
void TPropUser::PushProperty(const QString& propName)
{
    // A refusal (unknown entry, failed save) is kept by the base as an unstored value.
    if (OnSetUser && !OnSetUser(UserNum, propName, GetPropText(this, propName)))
        throw std::runtime_error("the users file did not take the value");
}

bool TPropUser::PullProperty(const QString& propName, QString& value)
{
    // False tells the caller that no value was pulled, which differs from a handler returning an
    // empty text.
    if (!OnGetUser)
        return false;
    value = OnGetUser(UserNum, propName);
    return true;
}

TPropUserProj::TPropUserProj(QObject* owner) : TPropBase(owner)
{
    DeclareClassMetadata(staticMetaObject, [this] { Disable(QStringLiteral("Project_Name")); });
}

void TPropUserProj::SetProject_Name(const QString& value)
{
    // Stored straight away: no change notification, no save of its own.
    fProject_Name = value;
    // The field is updated in either case, but a value arriving while the property is being read
    // from the store must not be written back to it.
    if (OnSetUserProj && !Getting())
        OnSetUserProj(UserNum, ProjNum, QStringLiteral("Project_Name"), value);
}

// Serves pushes made by property name; the setter above calls the same handler directly with the
// same two numbers.
void TPropUserProj::PushProperty(const QString& propName)
{
    if (OnSetUserProj)
        OnSetUserProj(UserNum, ProjNum, propName, GetPropText(this, propName));
}

bool TPropUserProj::PullProperty(const QString& propName, QString& value)
{
    if (!OnGetUserProj)
        return false;
    value = OnGetUserProj(UserNum, ProjNum, propName);
    return true;
}

} // namespace zel
