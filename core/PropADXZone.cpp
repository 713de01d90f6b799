/*
 * Declares the display texts and input limits of an addressable zone and fills in its default
 * event notifications. The declarations go through a per-class cache, so zones built from the same
 * starting lists share one result.
 */
#include "core/PropADXZone.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXZone::TPropADXZone(QObject* owner) : TPropADXNotifications(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("Zone"));
    // The lambda is skipped when a kept result fits the current translation and starting lists, so
    // it may hold only declarations that are the same for every zone.
    DeclareClassMetadata(staticMetaObject, [this] {
        const QString type = QStringLiteral("Zone_Type");
        AddValueDisplayStr(type, QStringLiteral("szAlarm"), Tr("Alarm"));
        AddValueDisplayStr(type, QStringLiteral("szMonitor"), Tr("Monitor"));
        AddValueDisplayStr(type, QStringLiteral("szSupervisory"), Tr("Supervisory"));
        AddValueDisplayStr(type, QStringLiteral("szWaterFlow"), Tr("WaterFlow"));
        AddMaxLength(QStringLiteral("Message_Line_1"), 20);
        AddMaxLength(QStringLiteral("Message_Line_2"), 20);
        for (const char* coder : {"Coder1", "Coder2", "Coder3", "Coder4"}) {
            const QString name = QString::fromLatin1(coder);
            AddMaxLength(name, 2);
            DeclareRange(this, name, 0, 99, "Value must be between %d and %d");
        }
    });
}

void TPropADXZone::CreateDefaultNotifications()
{
    // Clearing comes first, so that the defaults added below are kept.
    ClearEventNotifications();
    const QString cid = QStringLiteral("570");
    AddDefaultNotification("Active", cid);
    AddDefaultNotification("Trouble", cid);
    AddDefaultNotification("Disable", cid);
    AddDefaultNotification("Pre Alarm", cid);
    AddDefaultNotification("Alarm Verify", cid);
    AddDefaultNotification("Maintenance Alert", cid);
    AddDefaultNotification("Test", QStringLiteral("604"));
}

} // namespace zel
