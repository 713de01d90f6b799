/*
 * Words the refusals of upload decoders and passes information lines to the log and to one
 * replaceable handler, which the whole process shares.
 */
#include "diagnostics/UploadInfo.h"

#include "core/ADXPropDecl.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/UploadDecoders.h"

namespace zel {

namespace {

TUploadInfoEvent& Handler()
{
    // Made on first use, so a handler can be set even during the start-up of other static objects.
    static TUploadInfoEvent handler;
    return handler;
}

} // namespace

void SetUploadInfoHandler(TUploadInfoEvent handler) { Handler() = std::move(handler); }

void ReportUploadInfo(const QString& text)
{
    qCWarning(lcDiagnostics).noquote() << text;
    // Calling an empty std::function would throw, so the handler is tested first.
    if (Handler())
        Handler()(QStringLiteral("(INFO) ") + text);
}

QString UploadRefusalText(const TUploadDecodeResult& result, const char* shortText)
{
    switch (result.Refusal) {
    // An accepted result has no refusal and ends in the empty text below.
    case TUploadRefusal::None:
        break;
    case TUploadRefusal::ShortReply:
        return FormatTr(shortText, {result.Value});
    case TUploadRefusal::LoopOutOfRange:
        return FormatTr("Loop progress for loop %d ignored: the panel has loops 1 to 4", {result.Value});
    case TUploadRefusal::MissingItem:
        return FormatTr("Loop progress for loop %d ignored: the loop progress file has no entry for it",
                        {result.Value});
    }
    return {};
}

} // namespace zel
