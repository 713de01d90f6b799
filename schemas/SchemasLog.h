#pragma once
// The logging category of the schemas folder ("zelcor.schemas"): warnings and above are on by
// default; QT_LOGGING_RULES="zelcor.schemas.debug=true" shows the rest.

#include <QLoggingCategory>

namespace zel {
Q_DECLARE_LOGGING_CATEGORY(lcSchemas)
}
