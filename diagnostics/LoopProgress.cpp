/*
 * Hands the base holder its upload kind, document template, reply decoder and the texts for
 * ignored replies.
 */
#include "diagnostics/LoopProgress.h"

#include "schemas/SmallDocumentTemplates.h"

namespace zel {

TLoopProgress::TLoopProgress()
    : TUploadHolder({0, &GetLoopProgressTemplate, &DecodeLoopProgress,
                     "Loop progress ignored: no loop progress file is open",
                     "Loop progress reply of %d bytes is too short: ignored"})
{
}

} // namespace zel
