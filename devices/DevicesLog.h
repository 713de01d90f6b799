#pragma once
// The logging category of the loop devices and the device catalog.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcDevices)
} // namespace zel
