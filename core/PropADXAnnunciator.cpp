/*
 * Declares how the rows of an annunciator are shown and limited, and routes their values through
 * the indexed handlers. The constructor sets up help and display metadata, while push and pull
 * hand AnnunciatorNum to the shared helpers.
 */
#include "core/PropADXAnnunciator.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXAnnunciator::TPropADXAnnunciator(QObject* owner) : TPropADXNotifications(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Annunciator_"));
    DeclareClassMetadata(staticMetaObject, [this] {
        for (const char* name : {"User_Key", "User_Key_Type", "User_Key_Function", "Byte_Pool"})
            Hidden(QString::fromLatin1(name));
        AddDescDisplayStr(QStringLiteral("Annunciator_Type"), Tr("Annunciator Type"));
        const QString expanders = QStringLiteral("Expanders");
        AddDescDisplayStr(expanders, Tr("Expanders"));
        // The first text is the value's name and the second is what is displayed, so ne2 appears
        // as 2.
        AddValueDisplayStr(expanders, QStringLiteral("ne0"), Tr("0"));
        AddValueDisplayStr(expanders, QStringLiteral("ne1"), Tr("1"));
        AddValueDisplayStr(expanders, QStringLiteral("ne2"), Tr("2"));
        AddMaxLength(QStringLiteral("Message_Line_1"), 20);
        AddMaxLength(QStringLiteral("Message_Line_2"), 20);
    });
}

void TPropADXAnnunciator::PushProperty(const QString& propName)
{
    // AnnunciatorNum is read at each call, so it must hold the right address before a property is
    // pushed or pulled.
    PushIndexedProperty(this, OnSetAnnunciator, AnnunciatorNum, propName);
}

bool TPropADXAnnunciator::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetAnnunciator, AnnunciatorNum, propName, value);
}

} // namespace zel
