#pragma once
// TPropNAC3Zone: the NAC circuit of the three-zone model, whose circuit class is fixed.

#include "core/PropNACZone.h"

namespace zel {

class TPropNAC3Zone : public TPropNACZone {
    Q_OBJECT
public:
    explicit TPropNAC3Zone(QObject* owner = nullptr) : TPropNACZone(owner)
    {
        Disable(QStringLiteral("NAC_Class"));
    }
};

} // namespace zel
