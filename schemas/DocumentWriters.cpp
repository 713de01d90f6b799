/*
 * Writes built-in texts to disk and decides, by comparing packed time stamps, when an existing
 * file has to be renewed. Both writers end in one routine that follows links, skips a file already
 * holding the same bytes and otherwise replaces it atomically. The stale writer then gives the
 * file the executable's time, which makes the two stamps equal and stops the next start from
 * writing it again.
 */
#include "schemas/DocumentWriters.h"

#include "core/CommonRoutines.h"

#include "core/FolderRoutines.h"

#include "schemas/XmlError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// The path actually written: a link's target (followed to the end), otherwise the name itself.
QString WritePath(const QString& fileName)
{
    // The link is resolved first because replacing a file by a rename would put a plain file where
    // the link was.
    const QFileInfo info(fileName);
    return info.isSymLink() ? info.symLinkTarget() : fileName;
}

void WriteText(const QString& fileName, const QString& text)
{
    const QString path = WritePath(fileName);
    const QByteArray bytes = text.toLatin1();
    // A file that holds these bytes already is left as it is: nothing to write, nothing to fail
    // on a full disk.
    TFileComparison same(path);
    same.Expect(bytes);
    if (same.SameToTheEnd())
        return;
    QString reason;
    if (!WriteFileAtomically(path, {bytes}, &reason))
        throw EXmlFileError(LocalizeText(QStringLiteral("Cannot write file \"%1\". %2")).arg(path, reason));
}

} // namespace

TFileStamp FileStampFromDateTime(const QDateTime& time)
{
    if (!time.isValid())
        return 0;
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // The year has seven bits, so 1980 to 2107 fit; a later one would be shifted out of the 32
    // bits.
    if (d.year() < 1980 || d.year() > 1980 + 127)
        return 0;
    // For 2024-03-15 10:30:45 the fields are 44, 3, 15, 10, 30 and 22, which gives 0x586F53D6;
    // unpacked, the time reads 10:30:44.
    return TFileStamp(d.year() - 1980) << 25 | TFileStamp(d.month()) << 21 | TFileStamp(d.day()) << 16
        | TFileStamp(t.hour()) << 11 | TFileStamp(t.minute()) << 5 | TFileStamp(t.second() / 2);
}

QDateTime DateTimeFromFileStamp(TFileStamp stamp)
{
    if (stamp == 0 || stamp == kInvalidFileStamp)
        return QDateTime();
    const QDate d(int(stamp >> 25) + 1980, int(stamp >> 21 & 0x0F), int(stamp >> 16 & 0x1F));
    const QTime t(int(stamp >> 11 & 0x1F), int(stamp >> 5 & 0x3F), int(stamp & 0x1F) * 2);
    // Five bits can hold 30 or 31 for the halved seconds, which unpack to 60 or 62 and are refused
    // here, as is a month of 0.
    if (!d.isValid() || !t.isValid())
        return QDateTime();
    return QDateTime(d, t);
}

TFileStamp FileStampOf(const QString& fileName)
{
    const QFileInfo info(fileName);   // follows links
    if (!info.exists())
        return 0;
    return FileStampFromDateTime(info.lastModified());
}

TFileStamp ExecutableStamp()
{
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                      : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return exe.isEmpty() ? 0 : FileStampOf(exe);
}

bool NeedsRewrite(TFileStamp exeStamp, TFileStamp fileStamp)
{
    // Tested first because this is the largest stamp there is: the comparison below would take
    // such a file for the newest.
    if (fileStamp == kInvalidFileStamp)
        return true;
    return exeStamp > fileStamp;
}

void WriteDocumentIfMissing(const QString& fileName, const QString& text)
{
    if (QFileInfo::exists(fileName))
        return;
    WriteText(fileName, text);
}

void WriteDocumentIfStale(const QString& fileName, const QString& text, TFileStamp exeStamp)
{
    if (QFileInfo::exists(fileName)) {
        const TFileStamp fileStamp = FileStampOf(fileName);
        // A stamp of 0 goes on to the write even when exeStamp is 0 too, a case in which the
        // comparison alone would keep the file.
        if (fileStamp != 0 && !NeedsRewrite(exeStamp, fileStamp))
            return;
    }
    WriteText(fileName, text);
    const QDateTime time = DateTimeFromFileStamp(exeStamp);
    if (!time.isValid())
        return;
    // Setting the time needs an open file, and append mode opens it without emptying it. This also
    // runs when the bytes were equal and nothing was written.
    QFile file(WritePath(fileName));
    if (file.open(QIODevice::Append))
        file.setFileTime(time, QFileDevice::FileModificationTime);   // failure ignored
}

} // namespace zel
