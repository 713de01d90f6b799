#pragma once
// The logging category of the core folder ("zelcor.core"): warnings and above are on by
// default; QT_LOGGING_RULES="zelcor.core.debug=true" shows the rest.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcCore)
}
