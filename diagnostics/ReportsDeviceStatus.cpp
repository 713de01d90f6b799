/*
 * Ties the shared document holder to the device status template, loader and decoder, and to its
 * upload kind. Each page goes through AppendPage, which checks it, has it decoded and rewrites the
 * file.
 */
#include "diagnostics/ReportsDeviceStatus.h"

#include "diagnostics/ReportDecoders.h"
#include "diagnostics/ReportGlobals.h"
#include "diagnostics/ReportUploadKinds.h"
#include "schemas/SmallDocumentTemplates.h"

namespace zel {

TReports_DeviceStatus::TReports_DeviceStatus()
    : TReportDocumentHolder(&GetDeviceStatusReportTemplate, &LoadReportStatus)
{
}

TReports_DeviceStatus& TReports_DeviceStatus::Instance()
{
    return RegisteredReportHolder<TReports_DeviceStatus, kDeviceStatusReportUpload>();
}

bool TReports_DeviceStatus::FromStream(const QByteArray& reply)
{
    // The lambda gets the reply with its header, which the decoder strips itself.
    return AppendPage(reply, kReportPageHeaderSize, "Device status", [](auto document, const QByteArray& page) {
        return DecodeDeviceStatusReply(document, page, ReportNames());
    });
}

} // namespace zel
