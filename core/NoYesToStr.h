#pragma once
// Turns a Yes/No value into its stored name and back through the generic text access, the
// same way as the other enumeration converters.

#include "core/Enumerations.h"

#include <QObject>

namespace zel {

class TNoYesToStr : public QObject {
    Q_OBJECT
    Q_PROPERTY(zel::TNoYes NoYes MEMBER fNoYes)
public:
    using QObject::QObject;
    TNoYes fNoYes = TNoYes::No;
};

} // namespace zel
