/*
 * Reads a compiled-in text from the Qt resource tree on the first request and answers later
 * requests for the same path from a cache.
 */
#include "schemas/BuiltinResource.h"

#include <QFile>
#include <QHash>
#include <stdexcept>

namespace zel {

QString BuiltinResourceText(const QString& path)
{
    // The texts are constant; each is read once.
    static QHash<QString, QString> cache;
    const auto found = cache.constFind(path);
    if (found != cache.constEnd())
        return *found;
    QFile file(QStringLiteral(":/builtin/") + path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::logic_error("built-in document not compiled in: " + path.toStdString());
    QByteArray data = file.readAll();
    // Going to bare LF first keeps an existing CR LF from becoming CR CR LF in the next step.
    data.replace("\r\n", "\n");
    data.replace("\n", "\r\n");
    const QString text = QString::fromLatin1(data);
    cache.insert(path, text);
    return text;
}

} // namespace zel
