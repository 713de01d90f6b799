#pragma once
// The logging category of the editing surface: in-place editors, frames and their hosts.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcEditors)
} // namespace zel
