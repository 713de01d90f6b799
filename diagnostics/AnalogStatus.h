#pragma once
// TAnalogStatus: the process-wide holder of the power supply readings of the panel the
// diagnostics window shows (upload kind 4): every reply inserts a reading first in the bound
// ".DAS" history, which keeps at most 14401 readings; saved when the window closes.

#include "diagnostics/UploadHolder.h"
#include "schemas/AnalogStatusDocument.h"

namespace zel {

class TAnalogStatus : public TUploadHolder<IXMLAnalogStatusType>, public TProcessWide<TAnalogStatus> {
    friend class TProcessWide<TAnalogStatus>;

public:
    // The instance, created on first use (it never raises).
    static TAnalogStatus& Instance() { return Made(); }

    // Removes every reading and saves (the user cleared the charts).
    void ClearXML() { fDocument.Clear(); }

private:
    TAnalogStatus();
    ~TAnalogStatus() = default;
};

} // namespace zel
