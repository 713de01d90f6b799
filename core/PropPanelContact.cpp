/*
 * Declares how the site contact's properties are captioned, limited and edited; every declaration
 * is keyed by the property's name as text, so a renamed property must be renamed here too.
 */
#include "core/PropPanelContact.h"

#include "core/ADXPropDecl.h"
namespace zel {

TPropPanelContact::TPropPanelContact(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("COMMON\\"));
    SetHelpPrefix(QStringLiteral("Panel_Contact_"));

    fCountry = TCountry::US;

    for (const char* name : {"Contact_Name", "Address_Line_1", "Address_Line_2", "City", "State"})
        AddMaxLength(QLatin1String(name), 32);
    AddDescDisplayStr(QStringLiteral("State"), Tr("State/Province"));
    AddMaxLength(QStringLiteral("Postal_Code"), 10);
    AddMaxLength(QStringLiteral("Phone"), 32);
    AddMaxLength(QStringLiteral("Fax"), 32);
    AddDescDisplayStr(QStringLiteral("E_Mail_Address"), Tr("E-Mail Address"));
    AddMaxLength(QStringLiteral("E_Mail_Address"), 32);
    // The only text property here that is given no length limit.
    AddBaseType(QStringLiteral("Comment"), TBaseType::btMemo);
}

} // namespace zel
