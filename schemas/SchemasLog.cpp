/*
 * Defines the category through which PropHistory.cpp logs its file warnings.
 */
#include "schemas/SchemasLog.h"

namespace zel {
Q_LOGGING_CATEGORY(lcSchemas, "zelcor.schemas", QtWarningMsg)
}
