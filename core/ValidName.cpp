#include "core/ValidName.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

bool IsValidName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u'*' || c == u'?')
            return false;
        if (c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool IsInsideFolder(const QString& folder, const QString& path)
{
    const QString base = QDir::cleanPath(QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).absoluteFilePath());
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    return target.size() > prefix.size() && target.startsWith(prefix);
}

} // namespace zel
