#pragma once
// TPropVoxBanner: the LCD banner of a Vox panel.

#include "core/PropBanner.h"

namespace zel {

class TPropVoxBanner : public TPropBanner {
    Q_OBJECT
public:
    explicit TPropVoxBanner(QObject* owner = nullptr) : TPropBanner(owner)
    {
        SetHelpFolder(QStringLiteral("TOR_VOX\\"));
    }
};

} // namespace zel
