/*
 * Prepares the reporting codes of a Vox event: default codes go straight into the fields, then one
 * table drives the caption, base type and length rule of the four 4/2 digits. Derived event
 * classes run this constructor first and adjust the result.
 */
#include "core/PropVoxIDCEvent.h"

#include "core/ADXPropDecl.h"
#include "core/ConvPropRules.h"

namespace zel {

TPropVoxIDCEvent::TPropVoxIDCEvent(QObject* owner) : TPropConvFamilyIDCEvent(owner, QStringLiteral("TOR_VOX\\"))
{
    fCID = QStringLiteral("110");
    fAct_42_Digit_1 = QStringLiteral("1");
    fAct_42_Digit_2 = QStringLiteral("1");
    fRes_42_Digit_1 = QStringLiteral("1");
    fRes_42_Digit_2 = QStringLiteral("1");

    // First digits are hexadecimal and second digits are zone digits; TPropVoxSystemEvent later
    // declares its second digits hexadecimal instead.
    const struct {
        const char* name;
        const char* caption;
        TBaseType baseType;
        const char* lenError;
    } digits[] = {
        {"Act_42_Digit_1", "Act 4/2 Digit 1", TBaseType::btHex, "4/2 event digit 1 must have a length of 1 digit"},
        {"Act_42_Digit_2", "Act 4/2 Digit 2", TBaseType::btZone, "4/2 Event digit 2 must have a length of 1 digit"},
        {"Res_42_Digit_1", "Res 4/2 Digit 1", TBaseType::btHex, "4/2 event digit 1 must have a length of 1 digit"},
        {"Res_42_Digit_2", "Res 4/2 Digit 2", TBaseType::btZone, "4/2 Event digit 2 must have a length of 1 digit"},
    };
    for (const auto& digit : digits) {
        const QString name = QLatin1String(digit.name);
        AddDescDisplayStr(name, Tr(digit.caption));
        AddBaseType(name, digit.baseType);
        AddExactLength(this, name, 1, Tr(digit.lenError));
    }
}

} // namespace zel
