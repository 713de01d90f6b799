#pragma once
// The copies of the blocks and records exchanged with an addressable panel: "Downloaded" holds
// what was sent, "Uploaded" what was received, both under the program folder. The copies are
// written in order by the copy writer, away from the request (see ExchangeCopyWriter.h); a copy
// that cannot be written is logged.

#include <QByteArrayView>
#include <QString>

namespace zel {

// Queues ProgramFolder()/folder/fileName with the bytes; the folder is made when missing.
void WriteExchangeCopy(const QString& folder, const QString& fileName, QByteArrayView bytes);
inline void WriteDownloadedCopy(const QString& fileName, QByteArrayView bytes)
{
    WriteExchangeCopy(QStringLiteral("Downloaded"), fileName, bytes);
}
inline void WriteUploadedCopy(const QString& fileName, QByteArrayView bytes)
{
    WriteExchangeCopy(QStringLiteral("Uploaded"), fileName, bytes);
}

} // namespace zel
