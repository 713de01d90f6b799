#pragma once
// Small components that turn one enumeration value into its stored name and back through the
// generic text access, so callers share the conversion rules of the configuration objects.

#include "core/Enumerations.h"

#include <QObject>
#include <QString>

namespace zel {

class TPropAuthority : public QObject {
    Q_OBJECT
    Q_PROPERTY(zel::TAuthority Authority MEMBER fAuthority)
public:
    using QObject::QObject;
    TAuthority fAuthority = TAuthority::Administrator;
};

class TPropPanelType : public QObject {
    Q_OBJECT
    Q_PROPERTY(zel::TPanelType PanelType MEMBER fPanelType)
public:
    using QObject::QObject;
    TPanelType fPanelType = TPanelType::TorA;
};

QString AuthorityToStr(TAuthority a);
// Raises EPropertyError for a text that names no panel type.
TPanelType StrToPanelType(const QString& text);

} // namespace zel
