/*
 * Sets up the restore digits of one event and ties them to storage by event number. Reads and
 * writes go through the shared indexed helpers, which receive EventID with the property name, so
 * EventID must be set before the first transfer; it starts at 0, while events count from 1.
 */
#include "core/PropRestoreEvent.h"

#include "core/ADXPropDecl.h"
#include "core/EventHelpFile.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropRestoreEvent::TPropRestoreEvent(QObject* owner) : TPropBase(owner)
{
    SetHelpFolder(QStringLiteral("TOR_CONV\\"));
    SetHelpPrefix(QStringLiteral("Event_Restore_"));

    // Defaults are written straight to the fields, not through the setters.
    fNAC_42_Restore_First_Digit = QStringLiteral("D");
    fIDC_42_Restore_First_Digit = QStringLiteral("E");
    fSystem_42_Restore_First_Digit = QStringLiteral("D");

    Disable(QStringLiteral("Event"));
    // The names must match the declared properties exactly, since the metadata is attached by that
    // text.
    const struct {
        const char* name;
        const char* caption;
    } digits[] = {
        {"NAC_42_Restore_First_Digit", "NAC 4/2 Restore Digit 1"},
        {"IDC_42_Restore_First_Digit", "IDC 4/2 Restore Digit 1"},
        {"System_42_Restore_First_Digit", "System 4/2 Restore Digit 1"},
    };
    // No message is declared for these lengths: the editors then show none.
    for (const auto& digit : digits) {
        AddDescDisplayStr(QLatin1String(digit.name), Tr(digit.caption));
        AddBaseType(QLatin1String(digit.name), TBaseType::btHex);
        // Together with the hexadecimal type this asks for exactly one digit, such as "D"; an
        // empty text or "1D" does not fit.
        AddExactLength(this, QLatin1String(digit.name), 1);
    }
}

void TPropRestoreEvent::PushProperty(const QString& propName)
{
    PushIndexedProperty(this, OnSetRestoreEvent, EventID, propName);
}

bool TPropRestoreEvent::PullProperty(const QString& propName, QString& value)
{
    return PullIndexedProperty(OnGetRestoreEvent, EventID, propName, value);
}

QString TPropRestoreEvent::HelpFileName(const QString& aPropName)
{
    return JoinEventHelpFile(Meta().fCommonTopics, HelpFolder(), HelpPrefix(), aPropName, aPropName);
}

} // namespace zel
