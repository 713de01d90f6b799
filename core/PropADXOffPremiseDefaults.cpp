/*
 * Sets up the single visible row of the off-premises defaults and fills the list of nine
 * notifications, one for each kind of event.
 */
#include "core/PropADXOffPremiseDefaults.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXOffPremiseDefaults::TPropADXOffPremiseDefaults(QObject* owner) : TPropADXNotifications(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("OffPremiseDefaults"));
    for (const char* name : {"User_Key", "User_Key_Type", "User_Key_Function", "Byte_Pool"})
        Hidden(QString::fromLatin1(name));
    const QString swinger = QStringLiteral("Swinger_Shut_Down");
    AddDescDisplayStr(swinger, Tr("Swinger Shut Down"));
    AddMaxLength(swinger, 3);
    // Both ends are allowed, so 0 and 255 pass and 256 does not, though it has three digits.
    DeclareRange(this, swinger, 0, 255, "Swinger shut down value must be between %d and %d");
}

void TPropADXOffPremiseDefaults::CreateDefaultNotifications()
{
    // This must come first: it drops earlier entries and ends the pending state, so the additions
    // below do not trigger a second fill.
    ClearEventNotifications();
    const QString cid = QStringLiteral("570");
    AddDefaultNotification("Alarm", cid);
    AddDefaultNotification("Alarm Verify", QStringLiteral("604"));
    AddDefaultNotification("Disable", cid);
    AddDefaultNotification("Maintenance", cid);
    AddDefaultNotification("Monitor", cid);
    AddDefaultNotification("Pre Alarm", cid);
    AddDefaultNotification("Supervisory", cid);
    AddDefaultNotification("Test", cid);
    AddDefaultNotification("Trouble", cid);
}

} // namespace zel
