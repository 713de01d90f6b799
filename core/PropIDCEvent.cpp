/*
 * Adds the default reporting codes and their editing rules to the event binding inherited from the
 * family class. The system and NAC events derived from this class start from the same values.
 */
#include "core/PropIDCEvent.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropIDCEvent::TPropIDCEvent(QObject* owner) : TPropConvFamilyIDCEvent(owner, QStringLiteral("TOR_CONV\\"))
{
    fCID = QStringLiteral("110");
    f_42_Event_Digit_1 = QStringLiteral("1");
    f_42_Event_Digit_2 = QStringLiteral("2");

    AddBaseType(QStringLiteral("CID"), TBaseType::btCID);
    // The property name begins with an underscore because a C++ identifier cannot start with a
    // digit; the row shows this text instead.
    AddDescDisplayStr(QStringLiteral("_42_Event_Digit_1"), Tr("4/2 Event Digit 1"));
    AddBaseType(QStringLiteral("_42_Event_Digit_1"), TBaseType::btHex);
    AddExactLength(this, QStringLiteral("_42_Event_Digit_1"), 1,
                   Tr("4/2 event digit 1 must have a length of 1 digit"));
    AddDescDisplayStr(QStringLiteral("_42_Event_Digit_2"), Tr("4/2 Event Digit 2"));
    // The second digit has a different base type from the first, though both are held to one
    // character.
    AddBaseType(QStringLiteral("_42_Event_Digit_2"), TBaseType::btZone);
    AddExactLength(this, QStringLiteral("_42_Event_Digit_2"), 1,
                   Tr("4/2 Event digit 2 must have a length of 1 digit"));
}

} // namespace zel
