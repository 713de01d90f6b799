/*
 * Declares, at construction, what is shown for a printer port; reading and storing stay with the
 * base classes.
 */
#include "core/PropADXPrinter.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXPrinter::TPropADXPrinter(QObject* owner) : TPropADXNotifications(owner)
{
    setObjectName(QStringLiteral("Printer"));
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Printer_"));
    // The object is not yet complete here, so this only records the names; AfterConstruction
    // builds the visible list without them.
    for (const char* name : {"User_Key", "User_Key_Type", "User_Key_Function", "Byte_Pool"})
        Hidden(QString::fromLatin1(name));
    const QString type = QStringLiteral("Printer_Type");
    AddDescDisplayStr(type, Tr("Printer Type"));
    AddValueDisplayStr(type, QStringLiteral("ptSupervised"), Tr("Supervised"));
    AddValueDisplayStr(type, QStringLiteral("ptUnsupervised"), Tr("Unsupervised"));
    AddValueDisplayStr(type, QStringLiteral("ptNone"), Tr("None / Zelcor"));
}

} // namespace zel
