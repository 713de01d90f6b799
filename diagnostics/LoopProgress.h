#pragma once
// TLoopProgress: the process-wide holder of the loop progress of the panel the diagnostics
// window shows (upload kind 0). Each reply rewrites its loop's item of the bound ".DLP"
// document in memory; the document reaches the disk only through Save, when the window closes.
// A reply for loop 0 or above 4 changes nothing and is reported as an information line.

#include "diagnostics/UploadHolder.h"
#include "schemas/LoopProgressDocument.h"

namespace zel {

class TLoopProgress : public TUploadHolder<IXMLLoopProgressType>, public TProcessWide<TLoopProgress> {
    friend class TProcessWide<TLoopProgress>;

public:
    // The instance, created on first use (it never raises).
    static TLoopProgress& Instance() { return Made(); }

private:
    TLoopProgress();
    ~TLoopProgress() = default;
};

} // namespace zel
