#pragma once
// The logging category of the app folder ("zelcor.app"): warnings and above are on by
// default; QT_LOGGING_RULES="zelcor.app.debug=true" shows the rest.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcApp)
}
