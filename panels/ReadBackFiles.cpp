/*
 * Takes the bytes of a list of files into memory on construction, later compares them with the
 * disk and puts back what differs, collecting failures instead of stopping at the first.
 */
#include "panels/ReadBackFiles.h"

#include "core/FolderRoutines.h"
#include "panels/PanelsLog.h"

#include <QFile>

namespace zel {

namespace {

std::optional<QByteArray> Contents(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

} // namespace

TReadBackFiles::TReadBackFiles(const QStringList& fileNames)
{
    // Existence is recorded apart from the bytes: missing bytes alone could mean an absent or an
    // unreadable file, and Restore removes the first but skips the second.
    for (const QString& name : fileNames)
        fFiles.push_back({name, QFile::exists(name), Contents(name)});
}

QStringList TReadBackFiles::FileNames() const
{
    QStringList names;
    for (const TFile& file : fFiles)
        names << file.Name;
    return names;
}

bool TReadBackFiles::Restore(QString* error) const
{
    QStringList failures;
    for (const TFile& file : fFiles) {
        if (file.Existed && !file.Bytes)
            continue;
        const std::optional<QByteArray> now = Contents(file.Name);
        // Two empty optionals are equal too, which covers a file that was absent and still is.
        if (now == file.Bytes)
            continue;
        QString reason;
        if (!file.Bytes) {
            QFile made(file.Name);
            if (!made.exists() || made.remove())
                continue;
            reason = made.errorString();
        } else if (WriteFileAtomically(file.Name, {*file.Bytes}, &reason)) {
            continue;
        }
        qCWarning(lcPanels) << "Could not put back" << file.Name << ":" << reason;
        failures << file.Name + QStringLiteral(": ") + reason;
    }
    if (error)
        *error = failures.join(u'\n');
    return failures.isEmpty();
}

} // namespace zel
