#pragma once
// The copies of the blocks and records exchanged with an addressable panel: "Downloaded" holds
// what was sent, "Uploaded" what was received, both under the program folder. A copy is written
// through a temporary file and a rename and is readable by its owner only.

#include <QByteArrayView>
#include <QString>
#include <stdexcept>

namespace zel {

class EExchangeCopyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes ProgramFolder()/folder/fileName, making the folder when missing; EExchangeCopyError
// naming the file when that fails.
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
