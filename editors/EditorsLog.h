#pragma once
// Logging category of the editing surface ("zelcor.editors").

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEditors)
