#include "diagnostics/AnalogStatus.h"

#include "schemas/SmallDocumentTemplates.h"

namespace zel {

namespace {
TAnalogStatus* gAnalogStatus = nullptr;
} // namespace

TAnalogStatus& TAnalogStatus::Instance()
{
    if (!gAnalogStatus)
        gAnalogStatus = new TAnalogStatus;
    return *gAnalogStatus;
}

void TAnalogStatus::Free()
{
    delete gAnalogStatus;
    gAnalogStatus = nullptr;
}

TAnalogStatus::TAnalogStatus()
    : TUploadHolder({4, &GetAnalogStatusTemplate, &DecodeAnalogStatus,
                     "Analog status ignored: no analog status file is open",
                     "Analog status reply of %d bytes is too short: ignored"})
{
}

} // namespace zel
