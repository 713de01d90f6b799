/*
 * Reads and rewrites the panel name held in the root of a panel's XML documents. Both the reader
 * and Write take the bytes through ReadRegularFile and parse them from memory, so a path is opened
 * only there. Write keeps the earlier bytes of each file it changes in fWritten, and Undo writes
 * them back; the record covers the latest Write only.
 */
#include "panels/PanelNameInside.h"

#include "core/FolderRoutines.h"
#include "panels/PanelsLog.h"
#include "schemas/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zel {

namespace {

const char* const kNamedKinds[] = {".XML", ".ACT", ".AMP", ".DIA"};
const char* const kNameAttribute = "PanelName";

// What a regular file holds; false for anything else (never opened through a link, nor waited
// on when it is a pipe or a device) or a file that cannot be read.
bool ReadRegularFile(const QString& path, QByteArray* bytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // The path may have changed since lstat: O_NOFOLLOW refuses a link, O_NONBLOCK keeps a pipe
    // from blocking the open, and fstat below checks what was really opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    bytes->clear();
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file and a success; a negative count is a read error, and bytes
        // then holds only a part.
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes->append(buffer, n);
    }
    ::close(fd);
    return ok;
}

} // namespace

TPanelDocumentInside ReadPanelDocumentInside(const QString& path)
{
    TPanelDocumentInside inside;
    QByteArray bytes;
    if (!ReadRegularFile(path, &bytes))
        return inside;
    try {
        const auto document = TXMLDocument::LoadFromData(bytes, path, TDocumentUse::Standalone);
        const pugi::xml_node root = document->DocumentElement();
        inside.Name = QString::fromUtf8(root.attribute(kNameAttribute).value());
        inside.Model = QString::fromUtf8(root.attribute("Model").value()).trimmed();
        // Set last, so a document that throws while loading leaves Read false.
        inside.Read = true;
    } catch (const std::exception& e) {
        qCInfo(lcPanels) << "Not read as a panel's document:" << path << e.what();
    }
    return inside;
}

bool CarriesPanelName(const QString& fileName)
{
    // Only the ending counts, in any letter case: "Hall.xml" passes, "Hall.txt" does not.
    for (const char* kind : kNamedKinds)
        if (fileName.endsWith(QLatin1String(kind), Qt::CaseInsensitive))
            return true;
    return false;
}

bool TPanelNameInside::Write(const QString& folder, const QStringList& fileNames, const QString& name,
                             QString* failed, QString* reason)
{
    fWritten.clear();
    for (const QString& fileName : fileNames) {
        if (!CarriesPanelName(fileName))
            continue;
        const QString path = QDir(folder).filePath(fileName);
        QByteArray before;
        if (!ReadRegularFile(path, &before))
            continue;
        QByteArray after;
        try {
            const auto document = TXMLDocument::LoadFromData(before, path, TDocumentUse::Standalone);
            pugi::xml_node root = document->DocumentElement();
            pugi::xml_attribute attribute = root.attribute(kNameAttribute);
            // A document already carrying the name is neither rewritten nor recorded; one without
            // the attribute gets it added, even for an empty name.
            if (attribute && QString::fromUtf8(attribute.value()) == name)
                continue;
            if (!attribute)
                attribute = root.append_attribute(kNameAttribute);
            attribute.set_value(name.toUtf8().constData());
            // Serialized before the file is touched, so an exception leaves the document on disk
            // as it was.
            after = document->SaveToData();
        } catch (const std::exception& e) {
            qCInfo(lcPanels) << "Not read as a panel's document, its name left as it is:" << path << e.what();
            continue;
        }
        QString why;
        if (!WriteFileAtomically(path, {after}, &why)) {
            *failed = path;
            *reason = why;
            // Undo also empties fWritten, so Written is empty after a failed call.
            Undo();
            return false;
        }
        fWritten.append({path, before});
    }
    return true;
}

bool TPanelNameInside::Undo()
{
    bool ok = true;
    // The paths are those Write used, so files renamed since must be back under them first. One
    // failure does not stop the others from being restored.
    for (const auto& [path, before] : std::as_const(fWritten)) {
        QString why;
        if (!WriteFileAtomically(path, {before}, &why)) {
            qCWarning(lcPanels) << "The name inside" << path << "could not be put back:" << why;
            ok = false;
        }
    }
    fWritten.clear();
    return ok;
}

QStringList TPanelNameInside::Written() const
{
    QStringList written;
    for (const auto& entry : fWritten)
        written << entry.first;
    return written;
}

} // namespace zel
