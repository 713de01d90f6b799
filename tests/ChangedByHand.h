#pragma once
// A file changed behind the program, as an editor or another program would change it.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zel::test {

// Puts the comment before the last closing tag of the XML file; returns the file's new bytes,
// empty when the file could not be read or written.
inline QByteArray AddCommentByHand(const QString& path, const QByteArray& comment)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    file.close();
    bytes.insert(bytes.lastIndexOf("</"), "<!--" + comment + "-->");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return {};
    return bytes;
}

} // namespace zel::test
