#pragma once
// The logging category of the panels folder ("zelcor.panels"): warnings and above are on by
// default; QT_LOGGING_RULES="zelcor.panels.debug=true" shows the rest.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcPanels)
}
