/*
 * Keeps the dispatcher and the reporting calls out of the holder template.
 */
#include "diagnostics/UploadHolder.h"

#include "core/ADXPropDecl.h"
#include "diagnostics/UploadDispatch.h"
#include "diagnostics/UploadInfo.h"

namespace zel::uploadholder {

void Register(quint8 kind, std::function<bool(const QByteArray&)> decoder)
{
    RegisterUploadDecoder(kind, std::move(decoder));
}

void ReportRefusal(const TUploadDecodeResult* result, const char* unboundText, const char* shortText)
{
    // A null result means that no document was bound, so there is no decoder refusal to put into
    // words.
    ReportUploadInfo(result ? UploadRefusalText(*result, shortText) : Tr(unboundText));
}

} // namespace zel::uploadholder
