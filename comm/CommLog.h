#pragma once
// Logging category of the panel communication: failures that the links and the TFTP server
// absorb are written as warnings, traces as debug lines.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcComm)
} // namespace zel
