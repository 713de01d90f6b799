#pragma once
// The releasing report of one addressable panel (portrait): for every releasing module of every
// loop, a framed block with the module's address range and, for each of its six addresses, the
// role of the address and the correlation groups it belongs to (count, delay, reset option and
// the address's two message lines). Each loop that has releasing modules starts a new page.

#include "reports/conventional/ConvReports.h"

namespace zel {

class TADXPanel;

class TFormReportREL : public TPanelRowForm {
public:
    TFormReportREL();

    void SetExpectedPanel(TADXPanel* panel) { fPanel = panel; }
    // Reads the panel file; HasRelDevices tells whether some loop holds a releasing module.
    void SetPanelFileName(const QString& fileName);
    bool HasRelDevices() const { return fHasRelDevices; }

    // The role caption of an address of a releasing module by its offset from the module's
    // first address and its device type; empty when they match no role.
    static QString RoleCaption(int offset, const QString& deviceType);

protected:
    void Build(TBandedLayout& layout) override;

private:
    TADXPanel* fPanel = nullptr;
    bool fHasRelDevices = false;
};

} // namespace zel
