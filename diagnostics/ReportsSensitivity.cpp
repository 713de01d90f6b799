/*
 * Ties the shared document holder to the sensitivity template, loader and decoder, and to its
 * upload kind. Pages are saved one by one through AppendPage.
 */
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
    return RegisteredReportHolder<TReports_Sensitivity, kSensitivityReportUpload>();
}

bool TReports_Sensitivity::FromStream(const QByteArray& reply)
{
    // The names are used here only for the error text, as class names come untranslated from
    // SensitivityClassName.
    return AppendPage(reply, kReportPageHeaderSize, "Sensitivity", [](auto document, const QByteArray& page) {
        return DecodeSensitivityReply(document, page, ReportNames());
    });
}

} // namespace zel
