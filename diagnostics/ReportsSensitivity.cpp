#include "diagnostics/ReportsSensitivity.h"

#include "diagnostics/ReportDecoders.h"
#include "diagnostics/ReportGlobals.h"
#include "diagnostics/ReportUploadKinds.h"
#include "schemas/SmallDocumentTemplates.h"

namespace zel {

TReports_Sensitivity::TReports_Sensitivity()
    : TReportDocumentHolder(&GetSensitivityReportTemplate, &LoadSensitivity)
{
}

TReports_Sensitivity& TReports_Sensitivity::Instance()
{
    static TReports_Sensitivity instance;
    static const bool registered = RegisterReportDecoder(
        kSensitivityReportUpload, [](const QByteArray& reply) { return Instance().FromStream(reply); });
    (void)registered;
    return instance;
}

bool TReports_Sensitivity::FromStream(const QByteArray& reply)
{
    return AppendPage(reply, kReportPageHeaderSize, "Sensitivity", [](auto document, const QByteArray& page) {
        return DecodeSensitivityReply(document, page, ReportNames());
    });
}

} // namespace zel
