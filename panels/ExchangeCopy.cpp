/*
 * Builds the absolute path of an exchange copy and hands it with the bytes to the one shared
 * writer.
 */
#include "panels/ExchangeCopy.h"

#include "core/ProgramValues.h"
#include "panels/ExchangeCopyWriter.h"

#include <QDir>

namespace zel {

void WriteExchangeCopy(const QString& folder, const QString& fileName, QByteArrayView bytes)
{
    const QString programFolder = ProgramFolder();
    QString path;
    path.reserve(programFolder.size() + folder.size() + fileName.size() + 2);
    path += programFolder;
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += folder;
    path += QLatin1Char('/');
    path += fileName;
    // Resolved here, so a later change of the current directory cannot move a copy still queued.
    if (QDir::isRelativePath(path))
        path = QDir::current().absoluteFilePath(path);
    TExchangeCopyWriter::Instance().Queue(path, bytes);
}

} // namespace zel
