/*
 * Sets up the shared upload holder with the template, decoder and log messages for analog status
 * replies.
 */
#include "diagnostics/AnalogStatus.h"

#include "schemas/SmallDocumentTemplates.h"

namespace zel {

TAnalogStatus::TAnalogStatus()
    : TUploadHolder({4, &GetAnalogStatusTemplate, &DecodeAnalogStatus,
                     "Analog status ignored: no analog status file is open",
                     "Analog status reply of %d bytes is too short: ignored"})
{
}

} // namespace zel
