/*
 * Describes the rows of one notification circuit, routes its values by circuit number, and
 * supplies the notifications it starts with. The base class calls CreateDefaultNotifications the
 * first time the list is asked for, then runs the binder over the result.
 */
#include "core/PropADXNACZone.h"

#include "core/ADXPropDecl.h"

namespace zel {

TPropADXNACZone::TPropADXNACZone(QObject* owner) : TPropADXNotifications(owner)
{
    SetHelpFolder(QStringLiteral("ADX\\"));
    SetHelpPrefix(QStringLiteral("NACs_"));
    DeclareClassMetadata(staticMetaObject, [this] {
        for (const char* name : {"User_Key", "User_Key_Type", "User_Key_Function", "Byte_Pool"})
            Hidden(QString::fromLatin1(name));
        const QString type = QStringLiteral("NAC_Type");
        AddDescDisplayStr(type, Tr("NAC Type"));
        Sort(type, true);
        // The left column holds the stored value names and must match them exactly; only the right
        // column is translated and shown.
        const struct {
            const char* value;
            const char* text;
        } texts[] = {
            {"ntContinuous_Non_Silenceable", "Continuous Non-Silenceable"},
            {"ntContinuous_Non_Silenceable_Latched", "Continuous Non-Silenceable (Latched)"},
            {"ntContinuous_Silenceable", "Continuous Silenceable"},
            {"ntPallow_Non_Silenceable", "Pallow - Non-Silenceable"},
            {"ntPallow_Audible_Visible_Silence", "Pallow - Audible Visible Silence"},
            {"ntPallow_Audible_Silence", "Pallow - Silenceable"},
            {"ntTemporal_Non_Silenceable", "Temporal - Nonsilenceable"},
            {"ntTemporal_Silenceable", "Temporal - Silenceable"},
            {"ntCoder_Basic", "Coder - Basic"},
            {"ntCoder_Continuous", "Coder - Continuous"},
            {"ntCoder_120_SPM", "Coder - 120 SPM"},
            {"ntCoder_Temporal", "Coder - Temporal"},
            {"ntCity_Tie", "City Tie"},
        };
        for (const auto& t : texts)
            AddValueDisplayStr(type, QString::fromLatin1(t.value), Tr(t.text));
        AddMaxLength(QStringLiteral("Message_Line_1"), 20);
        AddMaxLength(QStringLiteral("Message_Line_2"), 20);
    });
}

void TPropADXNACZone::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetNACZone, ZoneNum, propName);
}

bool TPropADXNACZone::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetNACZone, ZoneNum, propName, value);
}

void TPropADXNACZone::CreateDefaultNotifications()
{
    // Clearing also ends the pending state. Without that, a direct call on a point not yet asked
    // for its notifications would re-enter this method through AddEventNotification and list the
    // three defaults twice. A repeated call replaces the list.
    ClearEventNotifications();
    AddDefaultNotification("Disable", QStringLiteral("570"));
    AddDefaultNotification("Test", QStringLiteral("604"));
    // The order here fixes the positions: GetEventNotification(1) gives Disable, 2 Test and 3
    // Trouble.
    AddDefaultNotification("Trouble", QStringLiteral("570"), false);
}

} // namespace zel
