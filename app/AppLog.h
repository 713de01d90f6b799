#pragma once
// Logging category of the program's shell (start, single instance, posted messages, dialogs):
// failures it absorbs are written as warnings.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcApp)
} // namespace zel
