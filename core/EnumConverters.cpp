/*
 * Converts enumeration values to and from names through a property of a short-lived local object.
 */
#include "core/EnumConverters.h"

#include "core/PropText.h"

namespace zel {

QString AuthorityToStr(TAuthority a)
{
    TPropAuthority converter;
    converter.fAuthority = a;
    // The property is found by this text, so it must match the Q_PROPERTY name.
    return GetPropText(&converter, QStringLiteral("Authority"));
}

TPanelType StrToPanelType(const QString& text)
{
    TPropPanelType converter;
    SetPropText(&converter, QStringLiteral("PanelType"), text);
    return converter.fPanelType;
}

} // namespace zel
