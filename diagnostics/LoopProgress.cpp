#include "diagnostics/LoopProgress.h"

#include "schemas/SmallDocumentTemplates.h"

namespace zel {

namespace {
TLoopProgress* gLoopProgress = nullptr;
} // namespace

TLoopProgress& TLoopProgress::Instance()
{
    if (!gLoopProgress)
        gLoopProgress = new TLoopProgress;
    return *gLoopProgress;
}

void TLoopProgress::Free()
{
    delete gLoopProgress;
    gLoopProgress = nullptr;
}

TLoopProgress::TLoopProgress()
    : TUploadHolder({0, &GetLoopProgressTemplate, &DecodeLoopProgress,
                     "Loop progress ignored: no loop progress file is open",
                     "Loop progress reply of %d bytes is too short: ignored"})
{
}

} // namespace zel
