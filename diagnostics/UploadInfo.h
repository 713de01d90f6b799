#pragma once
// Progress lines of the read-back for the communication status window: an upload that a
// holder refused (a short reply, an index the panel should not send, no document open) changes
// nothing and is reported here, so the technician sees it among the session's "(INFO) " lines.
// The window (or whoever shows the session) installs the handler; without one the line is only
// logged.

#include <QString>
#include <functional>

namespace zel {

struct TUploadDecodeResult;

using TUploadInfoEvent = std::function<void(const QString& line)>;

// Replaces the handler; an empty function removes it.
void SetUploadInfoHandler(TUploadInfoEvent handler);

// Logs the text as a warning and hands "(INFO) " followed by the text to the handler.
void ReportUploadInfo(const QString& text);

// The text of a refused reply. shortText is the translatable text of a reply that is too short,
// with "%d" for its length; the other refusals concern the loop progress only.
QString UploadRefusalText(const TUploadDecodeResult& result, const char* shortText);

} // namespace zel
