/*
 * Hands out property numbers from two tables under one lock, so calls from several threads agree.
 */
#include "core/PropKey.h"

#include <QHash>
#include <QMutex>

namespace zel {

int TPropKey::IdOf(const QString& name)
{
    static QMutex lock;
    static QHash<QString, int> ids;       // by the spelling asked for
    static QHash<QString, int> folded;    // by the lower-case spelling
    const QMutexLocker locker(&lock);
    if (const auto it = ids.constFind(name); it != ids.constEnd())
        return *it;
    const QString lower = name.toLower();
    auto f = folded.constFind(lower);
    // Numbers count up from 0: if "Zone" is first and gets 0, "ZONE" finds "zone" here and gets 0
    // too.
    if (f == folded.constEnd())
        f = folded.insert(lower, int(folded.size()));
    ids.insert(name, *f);
    return *f;
}

} // namespace zel
