#pragma once
// The logging category of the panel read-back: upload decoders and their data holders.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcDiagnostics)
} // namespace zel
