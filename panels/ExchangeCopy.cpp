#include "panels/ExchangeCopy.h"

#include "core/ProgramValues.h"
#include "panels/ExchangeCopyWriter.h"

#include <QDir>

namespace zel {

void WriteExchangeCopy(const QString& folder, const QString& fileName, QByteArrayView bytes)
{
    QString path = ProgramFolder();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += folder + QLatin1Char('/') + fileName;
    if (QDir::isRelativePath(path))
        path = QDir::current().absoluteFilePath(path);
    TExchangeCopyWriter::Instance().Queue(path, bytes.toByteArray());
}

} // namespace zel
