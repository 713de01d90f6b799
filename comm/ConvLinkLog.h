#pragma once
// The logging category of the conventional link code of the comm folder ("zelcor.comm"):
// warnings and above are on by default; QT_LOGGING_RULES="zelcor.comm.debug=true" shows the rest.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcConvLink)
}
