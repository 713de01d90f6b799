#include "editors/EditorsLog.h"

Q_LOGGING_CATEGORY(lcEditors, "zelcor.editors", QtWarningMsg)
