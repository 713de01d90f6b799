#pragma once
// The account ID that marks a reporting account not in use: "FFFF". The panel's own blocks give
// it in either letter case (an IP account read back holds "ffff"), so it is compared without
// regard to case; what a file holds is kept as it is.

#include <QString>

namespace zel {

inline bool IsUnusedAccountId(const QString& id)
{
    return id.trimmed().compare(QLatin1String("FFFF"), Qt::CaseInsensitive) == 0;
}

} // namespace zel
