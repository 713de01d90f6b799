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
    static TReports_DeviceStatus instance;
    static const bool registered = RegisterReportDecoder(
        kDeviceStatusReportUpload, [](const QByteArray& reply) { return Instance().FromStream(reply); });
    (void)registered;
    return instance;
}

bool TReports_DeviceStatus::FromStream(const QByteArray& reply)
{
    return AppendPage(reply, kReportPageHeaderSize, "Device status", [](auto document, const QByteArray& page) {
        return DecodeDeviceStatusReply(document, page, ReportNames());
    });
}

} // namespace zel
