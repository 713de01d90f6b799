#include "panels/ADXPanelModels.h"

#include <algorithm>

namespace zel {

bool TPanelQor::NextAddress(int aLoop, int& aAddr)
{
    const TDeviceList& devices = DeviceList(aLoop);
    if (devices.isEmpty()) {
        aAddr = 1;
    } else {
        // The keys are the addresses written with three digits, so their order is the
        // addresses' order; the highest is compared as a number all the same.
        int highest = 0;
        for (auto it = devices.keyBegin(); it != devices.keyEnd(); ++it)
            highest = std::max(highest, it->toInt());
        aAddr = highest + 1;
    }
    return aAddr > MaxDevicePerLoop();
}

bool IsADXPanelType(TPanelType type) { return type >= TPanelType::QorA && type <= TPanelType::SarnB; }

TADXPanel* NewADXPanel(TPanelType type, QObject* owner)
{
    switch (type) {
    case TPanelType::QorA: return new TPanelQorA(owner);
    case TPanelType::QorB: return new TPanelQorB(owner);
    case TPanelType::QorC: return new TPanelQorC(owner);
    case TPanelType::KvrA: return new TPanelKvrA(owner);
    case TPanelType::KvrB: return new TPanelKvrB(owner);
    case TPanelType::KvrC: return new TPanelKvrC(owner);
    case TPanelType::WydA: return new TPanelWydA(owner);
    case TPanelType::WydB: return new TPanelWydB(owner);
    case TPanelType::WydC: return new TPanelWydC(owner);
    case TPanelType::SarnA: return new TPanelSarnA(owner);
    case TPanelType::SarnB: return new TPanelSarnB(owner);
    default: return nullptr;
    }
}

} // namespace zel
