/*
 * Passes a decoder and its upload kind on to RegisterUploadDecoder where the preprocessor finds
 * the dispatcher's header.
 */
#include "diagnostics/ReportUploadKinds.h"

#if __has_include("diagnostics/UploadDispatch.h")
#include "diagnostics/UploadDispatch.h"
#define ZEL_HAS_UPLOAD_DISPATCH 1
#endif

namespace zel {

bool RegisterReportDecoder(quint8 kind, std::function<bool(const QByteArray& reply)> decoder)
{
#ifdef ZEL_HAS_UPLOAD_DISPATCH
    RegisterUploadDecoder(kind, std::move(decoder));
#else
    (void)kind;
    (void)decoder;
#endif
    return true;
}

} // namespace zel
