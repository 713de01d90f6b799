#include "core/ProjectArchive.h"

#include "core/ADXPropDecl.h"
#include "core/CoreLog.h"
#include "core/FolderRoutines.h"
#include "core/Latin1Text.h"
#include "core/RegularFile.h"
#include "core/SystemCalls.h"
#include "core/ValidName.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

namespace zel {

namespace {

constexpr qint64 kChunk = 1 << 20;
constexpr size_t kMaxWrittenEntries = 0xffff;
constexpr uLong kUtf8NameFlag = 0x800;     // general purpose flag: the name is UTF-8
constexpr uLong kEncryptedFlag = 0x1;
constexpr int kHostUnix = 3;
constexpr uLong kModeMask = 0170000;
constexpr uLong kModeLink = 0120000;
constexpr uLong kModeFolder = 0040000;
constexpr uLong kModeFile = 0100000;
constexpr uLong kDosFolder = 0x10;
constexpr uLong kDosReparsePoint = 0x400;  // a link made on a Windows host

bool Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

// ---- minizip's file calls over a QIODevice that is open already (the stream is the device) ----

voidpf ZCALLBACK DeviceOpen(voidpf opaque, const void*, int)
{
    return opaque;
}

uLong ZCALLBACK DeviceRead(voidpf, voidpf stream, void* buf, uLong size)
{
    const qint64 got = static_cast<QIODevice*>(stream)->read(static_cast<char*>(buf), qint64(size));
    return got < 0 ? 0 : uLong(got);
}

uLong ZCALLBACK DeviceWrite(voidpf, voidpf stream, const void* buf, uLong size)
{
    const qint64 put = static_cast<QIODevice*>(stream)->write(static_cast<const char*>(buf), qint64(size));
    return put < 0 ? 0 : uLong(put);
}

ZPOS64_T ZCALLBACK DeviceTell(voidpf, voidpf stream)
{
    return ZPOS64_T(static_cast<QIODevice*>(stream)->pos());
}

long ZCALLBACK DeviceSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* device = static_cast<QIODevice*>(stream);
    qint64 to = qint64(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        to += device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        to += device->size();
    return device->seek(to) ? 0 : -1;
}

int ZCALLBACK DeviceClose(voidpf, voidpf)
{
    return 0;   // the owner of the device closes (or commits) it
}

int ZCALLBACK DeviceError(voidpf, voidpf)
{
    return 0;   // short reads and writes report the failures
}

zlib_filefunc64_def DeviceCalls(QIODevice* device)
{
    zlib_filefunc64_def calls{};
    calls.zopen64_file = DeviceOpen;
    calls.zread_file = DeviceRead;
    calls.zwrite_file = DeviceWrite;
    calls.ztell64_file = DeviceTell;
    calls.zseek64_file = DeviceSeek;
    calls.zclose_file = DeviceClose;
    calls.zerror_file = DeviceError;
    calls.opaque = device;
    return calls;
}

// What a project archive carries: every file and folder of the project but what the program's
// own runs leave when they are cut: a folder of files set aside by a delete (".deleting-" and
// digits), a configuration kept for an answer (".keeping-" and digits) or let go by it
// (".released-" and digits) and the temporary file of a write. The technician's own hidden
// files and folders, and names like theirs (".deleting-notes", "Site.plan.backup"), are carried.
// Empty when the path is carried; else the path up to the part that is left out, which is what
// is named.
QString LeftOutPart(const QString& path, bool folder)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        const bool inFolder = !last || folder;
        const bool ownFolder =
            IsAsideFolderName(parts[i]) || IsKeptFolderName(parts[i]) || IsReleasedFolderName(parts[i]);
        if ((inFolder && ownFolder) || (!inFolder && IsTemporaryFileName(parts[i])))
            return parts.mid(0, i + 1).join(u'/');
    }
    return {};
}

bool IsCarriedPath(const QString& path, bool folder)
{
    return LeftOutPart(path, folder).isEmpty();
}

// Adds the part left out to the list; the entries below one part come one after another, so
// that part is noted once (the caller drops what repeats otherwise).
void NoteLeftOut(QStringList* leftOut, const QString& part)
{
    if (leftOut && (leftOut->isEmpty() || leftOut->constLast() != part))
        leftOut->append(part);
}

// A left out file or folder in the technician's box names at most this many; the log names all.
constexpr qsizetype kMaxNamedLeftOut = 20;

// ---- Writing ----

struct TSourceEntry {
    QString path;        // relative, "/" between parts
    QFileInfo info;
};

// Every folder and file below the folder, sorted; links, special files and what the program's
// cut runs left are left out, each named in *leftOut.
void CollectFolder(const QString& folder, std::vector<TSourceEntry>* entries, QStringList* leftOut)
{
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString path = base.relativeFilePath(info.filePath());
        const QString leftOutPart = LeftOutPart(path, info.isDir() && !info.isSymLink());
        if (!leftOutPart.isEmpty()) {
            qCWarning(lcCore) << "Project archive: leaving out" << info.filePath() << "(left by a cut delete or save)";
            NoteLeftOut(leftOut, leftOutPart);
            continue;
        }
        if (info.isSymLink() || (!info.isDir() && !info.isFile())) {
            qCWarning(lcCore) << "Project archive: leaving out" << info.filePath() << "(a link or special file)";
            NoteLeftOut(leftOut, path);
            continue;
        }
        entries->push_back({path, info});
    }
    std::sort(entries->begin(), entries->end(),
              [](const TSourceEntry& a, const TSourceEntry& b) { return a.path < b.path; });
}

zip_fileinfo EntryInfo(const QFileInfo& info)
{
    zip_fileinfo zi{};
    const QDateTime stamp = info.lastModified();
    const QDate date = stamp.date();
    const QTime time = stamp.time();
    zi.tmz_date.tm_year = uInt(std::clamp(date.year(), 1980, 2107));
    zi.tmz_date.tm_mon = uInt(date.month() - 1);
    zi.tmz_date.tm_mday = uInt(date.day());
    zi.tmz_date.tm_hour = uInt(time.hour());
    zi.tmz_date.tm_min = uInt(time.minute());
    zi.tmz_date.tm_sec = uInt(time.second());
    zi.external_fa = info.isDir() ? ((kModeFolder | 0755) << 16) | kDosFolder : (kModeFile | 0644) << 16;
    return zi;
}

bool WriteEntry(zipFile zf, const TSourceEntry& entry, std::vector<char>& buffer, QString* error)
{
    const bool folder = entry.info.isDir();
    const QByteArray name = (folder ? entry.path + u'/' : entry.path).toUtf8();
    const zip_fileinfo zi = EntryInfo(entry.info);
    const int zip64 = entry.info.size() >= 0xffffffffLL ? 1 : 0;
    // Only a regular file is read, never through a link: a pipe put in its place since the folder
    // was listed is not waited on.
    QFile source;
    if (!folder && !OpenRegularFile(source, entry.info.filePath(), nullptr, false))
        return Fail(error, FillS(Tr("The file %s could not be read."), {entry.path}));
    if (zipOpenNewFileInZip4_64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                folder ? 0 : Z_DEFLATED, folder ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS,
                                DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (kHostUnix << 8) | 20,
                                kUtf8NameFlag, zip64) != ZIP_OK)
        return false;
    bool ok = true;
    while (!folder && ok) {
        const qint64 got = source.read(buffer.data(), qint64(buffer.size()));
        if (got < 0) {
            zipCloseFileInZip(zf);
            return Fail(error, FillS(Tr("The file %s could not be read."), {entry.path}));
        }
        if (got == 0)
            break;
        ok = zipWriteInFileInZip(zf, buffer.data(), unsigned(got)) == ZIP_OK;
    }
    return zipCloseFileInZip(zf) == ZIP_OK && ok;
}

// ---- Reading ----

// Closes the archive when it goes.
struct TUnzipCloser {
    void operator()(void* uf) const { unzClose(uf); }
};
using TUnzipHandle = std::unique_ptr<void, TUnzipCloser>;

QString EntryName(const QByteArray& raw, uLong flag)
{
    if (flag & kUtf8NameFlag)
        return QString::fromUtf8(raw);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString name = utf8(raw);
    return utf8.hasError() ? QString::fromLatin1(raw) : name;
}

bool IsLinkEntry(const unz_file_info64& info)
{
    const uLong mode = info.external_fa >> 16;
    if ((mode & kModeMask) == kModeLink)
        return true;
    return int(info.version >> 8) != kHostUnix && (info.external_fa & kDosReparsePoint) != 0;
}

// One entry of an open archive as read from its directory, with the raw name for messages.
struct TRawEntry {
    TArchiveEntry entry;
    QString name;
    uLong crc = 0;
    uLong method = 0;
};

// Refuses two entries that name one file or folder when letter case is ignored, as the project's
// files are looked up: only the same folder may stand twice, spelled the same. The folders a path
// passes through count as folders.
bool CheckNamesUnique(const std::vector<TRawEntry>& entries, QString* error)
{
    struct TSeen {
        QString path;
        bool folder = false;
    };
    QHash<QString, TSeen> seen;
    auto add = [&](const QString& path, bool folder, const QString& shown) {
        const QString key = path.toCaseFolded();
        const auto it = seen.constFind(key);
        if (it == seen.cend()) {
            seen.insert(key, TSeen{path, folder});
            return true;
        }
        if (folder && it->folder && it->path == path)
            return true;
        return Fail(error, FillS(Tr("The archive holds two entries named %s."), {shown}));
    };
    for (const TRawEntry& raw : entries) {
        const QString& path = raw.entry.path;
        for (qsizetype slash = path.indexOf(u'/'); slash > 0; slash = path.indexOf(u'/', slash + 1)) {
            if (!add(path.left(slash), true, raw.name))
                return false;
        }
        if (!add(path, raw.entry.folder, raw.name))
            return false;
    }
    return true;
}

// A ZIP entry name is at most 65,535 bytes long; every name fits.
constexpr size_t kMaxEntryNameBytes = 0x10000;

// The codes of the control characters (C0, DEL, C1) of the name, each once, in decimal; empty
// text when it holds none. A name without the UTF-8 flag that is not UTF-8 is read as Latin-1,
// so a code page 437 letter (0x82 for "é") comes as a C1 control character and is refused here.
QString ControlCharacterCodes(const QString& name)
{
    QStringList codes;
    for (const QChar c : name) {
        const QString code = QString::number(c.unicode());
        if (c.category() == QChar::Other_Control && !codes.contains(code))
            codes << code;
    }
    return codes.join(QStringLiteral(", "));
}

// The name as a message shows it: a control character as the replacement character.
QString ShownEntryName(QString name)
{
    for (QChar& c : name)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return name;
}

// Why an entry of that path cannot stand on the disk: a part holding characters the project's
// files cannot hold, or a part longer than a file name may be. Empty when it can.
QString EntryPathFault(const QString& path)
{
    if (const QString refused = CharactersBeyondLatin1(path); !refused.isEmpty())
        return RefusedCharactersMessage(refused);
    if (const QString codes = ControlCharacterCodes(path); !codes.isEmpty())
        return FillS(Tr("its name holds control characters (codes %s), which the project's files cannot hold"),
                     {codes});
    for (const QString& part : path.split(u'/'))
        if (QFile::encodeName(part).size() > MaxFileNameBytes)
            return SystemReason(ENAMETOOLONG);
    return {};
}

// The message for an entry that could not be written (path, relative to the folder unpacked
// into), with the system's reason.
QString UnpackFailure(const QDir& folder, const QString& path, const QString& reason)
{
    QString why = WriteFailureReason(folder.filePath(path), reason);
    if (why.isEmpty())
        why = Tr("the system gave no reason");
    return FillS(Tr("The archive entry %s could not be written: %s"), {path, why});
}

// True for an entry that stands for a folder: by its name's end ("/" or a backslash) or its
// attributes.
bool IsFolderEntry(const QString& name, const unz_file_info64& info)
{
    return name.endsWith(u'/') || name.endsWith(u'\\') || ((info.external_fa >> 16) & kModeMask) == kModeFolder
           || (info.external_fa & kDosFolder) != 0;
}

// Reads and checks the directory of the open archive; entries an archive does not carry are
// passed over, each named in *leftOut.
bool ReadDirectory(unzFile uf, std::vector<TRawEntry>* entries, QString* error, QStringList* leftOut = nullptr)
{
    quint64 total = 0;
    std::vector<char> name(kMaxEntryNameBytes);
    qsizetype count = 0;
    for (int step = unzGoToFirstFile(uf); step == UNZ_OK || step == UNZ_END_OF_LIST_OF_FILE;
         step = unzGoToNextFile(uf)) {
        if (step == UNZ_END_OF_LIST_OF_FILE)
            return CheckNamesUnique(*entries, error);
        if (count++ >= kMaxArchiveEntries)
            return Fail(error, Tr("The archive holds more than 100,000 entries."));
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK
            || info.size_filename >= name.size())
            return Fail(error, Tr("The archive is damaged."));
        TRawEntry raw;
        raw.name = EntryName(QByteArray(name.data(), qsizetype(info.size_filename)), info.flag);
        raw.crc = info.crc;
        raw.method = info.compression_method;
        QString refusal;
        raw.entry.path = CheckedArchivePath(raw.name, &refusal);
        if (!refusal.isEmpty())
            return Fail(error, refusal);
        raw.entry.folder = IsFolderEntry(raw.name, info);
        if (const QString part = LeftOutPart(raw.entry.path, raw.entry.folder); !part.isEmpty()) {
            qCWarning(lcCore) << "Project archive: passing over the entry" << raw.name << "(left by a cut delete or save)";
            NoteLeftOut(leftOut, part);
            continue;   // neither checked nor unpacked
        }
        if (const QString fault = EntryPathFault(raw.entry.path); !fault.isEmpty())
            return Fail(error,
                        FillS(Tr("The archive entry %s cannot be unpacked: %s"), {ShownEntryName(raw.name), fault}));
        if (IsLinkEntry(info))
            return Fail(error, FillS(Tr("The archive holds a link: %s"), {raw.name}));
        if (!raw.entry.folder) {
            if (info.flag & kEncryptedFlag)
                return Fail(error, FillS(Tr("The archive entry %s is encrypted."), {raw.name}));
            if (raw.method != 0 && raw.method != Z_DEFLATED)
                return Fail(error, FillS(Tr("The archive entry %s uses an unsupported compression method."), {raw.name}));
            if (raw.entry.path.isEmpty())
                return Fail(error, FillS(Tr("The archive entry %s has no file name."), {raw.name}));
            raw.entry.size = info.uncompressed_size;
            total += info.uncompressed_size;
            if (info.uncompressed_size > kMaxArchiveUnpackedSize || total > kMaxArchiveUnpackedSize)
                return Fail(error, Tr("The archive unpacks to more than 4 GiB."));
        }
        if (!raw.entry.path.isEmpty())
            entries->push_back(raw);
    }
    return Fail(error, Tr("The archive is damaged."));
}

// Inflates (or copies) the current entry into the open file, never past its declared size.
bool UnpackEntry(unzFile uf, const TRawEntry& raw, QFile& out, std::vector<char>& in, std::vector<char>& buffer,
                 QString* error)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(uf, &method, &level, 1) != UNZ_OK)
        return Fail(error, FillS(Tr("The archive entry %s is damaged."), {raw.name}));
    const bool deflated = raw.method == Z_DEFLATED;
    z_stream zs{};
    if (deflated && inflateInit2(&zs, -MAX_WBITS) != Z_OK) {
        unzCloseCurrentFile(uf);
        return Fail(error, FillS(Tr("The archive entry %s is damaged."), {raw.name}));
    }
    const quint64 declared = raw.entry.size;
    quint64 written = 0;
    uLong crc = crc32(0, nullptr, 0);
    bool ended = !deflated;
    QString reason;
    auto put = [&](const char* data, quint64 size) {
        if (written + size > declared) {
            reason = FillS(Tr("The archive entry %s unpacks past its declared size."), {raw.name});
            return false;
        }
        if (out.write(data, qint64(size)) != qint64(size)) {
            reason = FillS(Tr("The archive entry %s could not be written: %s"), {raw.entry.path, out.errorString()});
            return false;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), uInt(size));
        written += size;
        return true;
    };
    while (reason.isEmpty()) {
        const int got = unzReadCurrentFile(uf, in.data(), unsigned(in.size()));
        if (got < 0) {
            reason = FillS(Tr("The archive entry %s is damaged."), {raw.name});
            break;
        }
        if (got == 0)
            break;
        if (!deflated) {
            put(in.data(), quint64(got));
            continue;
        }
        if (ended)
            break;   // bytes after the end of the compressed stream are not part of the file
        zs.next_in = reinterpret_cast<Bytef*>(in.data());
        zs.avail_in = uInt(got);
        while (zs.avail_in > 0 && !ended && reason.isEmpty()) {
            zs.next_out = reinterpret_cast<Bytef*>(buffer.data());
            zs.avail_out = uInt(buffer.size());
            const int status = inflate(&zs, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
                reason = FillS(Tr("The archive entry %s is damaged."), {raw.name});
                break;
            }
            put(buffer.data(), quint64(buffer.size() - zs.avail_out));
            ended = status == Z_STREAM_END;
            if (status == Z_BUF_ERROR)
                break;
        }
    }
    if (deflated)
        inflateEnd(&zs);
    unzCloseCurrentFile(uf);
    if (!reason.isEmpty())
        return Fail(error, reason);
    if (!ended || written != declared || crc != raw.crc)
        return Fail(error, FillS(Tr("The archive entry %s is damaged."), {raw.name}));
    return true;
}

void RestoreStamp(QFile& file, const unz_file_info64& info)
{
    const tm_unz& t = info.tmu_date;
    const QDateTime stamp(QDate(int(t.tm_year), int(t.tm_mon) + 1, int(t.tm_mday)),
                          QTime(int(t.tm_hour), int(t.tm_min), int(t.tm_sec)));
    if (stamp.isValid() && !file.setFileTime(stamp, QFileDevice::FileModificationTime))
        qCWarning(lcCore) << "Project archive: cannot set the time of" << file.fileName();
}

bool OpenArchive(const QString& archiveFile, QFile& file, zlib_filefunc64_def& calls, TUnzipHandle* handle,
                 QString* error)
{
    // An archive is a regular file (or a link to one): a pipe or a device chosen is told, never
    // waited on or read without end.
    if (QString reason; !OpenRegularFile(file, archiveFile, &reason))
        return Fail(error, FillS(Tr("The archive could not be opened: %s"), {reason}));
    calls = DeviceCalls(&file);
    handle->reset(unzOpen2_64(QFile::encodeName(archiveFile).constData(), &calls));
    if (!*handle)
        return Fail(error, Tr("The file is no project archive or it is damaged."));
    return true;
}

} // namespace

QString CheckedArchivePath(const QString& entryName, QString* error)
{
    QString name = entryName;
    name.replace(u'\\', u'/');
    const bool drive = name.size() >= 2 && name[1] == u':' && name[0].isLetter();
    if (name.startsWith(u'/') || drive) {
        Fail(error, FillS(Tr("The archive holds an entry with an absolute path: %s"), {entryName}));
        return {};
    }
    QStringList parts;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))  {
            Fail(error, FillS(Tr("The archive holds an entry outside the project folder: %s"), {entryName}));
            return {};
        }
        if (part != QLatin1String("."))
            parts.append(part);
    }
    return parts.join(u'/');
}

bool WriteFolderArchive(const QString& folder, const QString& archiveFile, QString* error, QStringList* leftOut)
{
    if (!QFileInfo(folder).isDir() || QFileInfo(QDir::cleanPath(folder)).isSymLink())
        return Fail(error, FillS(Tr("The project folder %s does not exist."), {QDir::toNativeSeparators(folder)}));
    std::vector<TSourceEntry> entries;
    if (leftOut)
        leftOut->clear();
    CollectFolder(folder, &entries, leftOut);
    if (leftOut) {
        leftOut->removeDuplicates();
        leftOut->sort();
    }
    // The ZIP writer keeps the short directory end only, which counts 65,535 entries at most;
    // more would give an archive that no reader takes whole.
    if (entries.size() > kMaxWrittenEntries)
        return Fail(error, Tr("The project holds more than 65,535 files and folders and cannot be exported."));
    QSaveFile out(archiveFile);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(error, FillS(Tr("The export file could not be written: %s"), {out.errorString()}));
    zlib_filefunc64_def calls = DeviceCalls(&out);
    zipFile zf = zipOpen2_64(QFile::encodeName(archiveFile).constData(), APPEND_STATUS_CREATE, nullptr, &calls);
    if (!zf) {
        out.cancelWriting();
        return Fail(error, FillS(Tr("The export file could not be written: %s"), {out.errorString()}));
    }
    std::vector<char> buffer(static_cast<size_t>(kChunk));
    QString reason;
    bool ok = true;
    for (const TSourceEntry& entry : entries) {
        if (!WriteEntry(zf, entry, buffer, &reason)) {
            ok = false;
            break;
        }
    }
    ok = zipClose(zf, nullptr) == ZIP_OK && ok;
    if (!ok || !out.commit()) {
        if (reason.isEmpty())
            reason = FillS(Tr("The export file could not be written: %s"), {out.errorString()});
        out.cancelWriting();
        qCWarning(lcCore) << "Project archive: writing" << archiveFile << "failed:" << reason;
        return Fail(error, reason);
    }
    return true;
}

bool CheckArchive(const QString& archiveFile, QList<TArchiveEntry>* entries, QString* error)
{
    QFile file;
    zlib_filefunc64_def calls{};
    TUnzipHandle uf;
    if (!OpenArchive(archiveFile, file, calls, &uf, error))
        return false;
    std::vector<TRawEntry> raw;
    if (!ReadDirectory(uf.get(), &raw, error))
        return false;
    if (entries) {
        entries->clear();
        for (const TRawEntry& r : raw)
            entries->append(r.entry);
    }
    return true;
}

bool UnpackArchive(const QString& archiveFile, const QString& folder, QString* error, QStringList* leftOut)
{
    QFile file;
    zlib_filefunc64_def calls{};
    TUnzipHandle uf;
    if (!OpenArchive(archiveFile, file, calls, &uf, error))
        return false;
    std::vector<TRawEntry> entries;
    if (leftOut)
        leftOut->clear();
    if (!ReadDirectory(uf.get(), &entries, error, leftOut))
        return false;
    if (leftOut)
        leftOut->removeDuplicates();
    const QDir target(folder);
    if (!target.exists())
        return Fail(error, FillS(Tr("The file %s could not be written."), {QDir::toNativeSeparators(folder)}));
    std::vector<char> in(static_cast<size_t>(kChunk));
    std::vector<char> buffer(static_cast<size_t>(kChunk));
    // Walk the directory again, entry by entry in the same order, now unpacking.
    size_t index = 0;
    std::vector<char> name(kMaxEntryNameBytes);
    for (int step = unzGoToFirstFile(uf.get()); step == UNZ_OK; step = unzGoToNextFile(uf.get())) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf.get(), &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK
            || info.size_filename >= name.size())
            return Fail(error, Tr("The archive is damaged."));
        const QString entryName = EntryName(QByteArray(name.data(), qsizetype(info.size_filename)), info.flag);
        const QString path = CheckedArchivePath(entryName, nullptr);
        if (path.isEmpty() || !IsCarriedPath(path, IsFolderEntry(entryName, info)))
            continue;   // the folder itself, or an entry an archive does not carry
        if (index >= entries.size() || entries[index].entry.path != path)
            return Fail(error, Tr("The archive is damaged."));
        const TRawEntry& raw = entries[index++];
        const QString full = target.filePath(path);
        if (raw.entry.folder) {
            if (!target.mkpath(path))
                return Fail(error, UnpackFailure(target, path, {}));
            continue;
        }
        if (!target.mkpath(QFileInfo(path).path()))
            return Fail(error, UnpackFailure(target, path, {}));
        QFile out(full);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return Fail(error, UnpackFailure(target, path, out.errorString()));
        if (!UnpackEntry(uf.get(), raw, out, in, buffer, error))
            return false;
        if (!out.flush())
            return Fail(error, UnpackFailure(target, path, out.errorString()));
        RestoreStamp(out, info);
        out.close();
        if (out.error() != QFileDevice::NoError)
            return Fail(error, UnpackFailure(target, path, out.errorString()));
    }
    return true;
}

QString LeftOutNotice(const QStringList& leftOut)
{
    if (leftOut.isEmpty())
        return {};
    QStringList shown;
    for (const QString& path : leftOut.mid(0, kMaxNamedLeftOut))
        shown << ShownEntryName(QDir::toNativeSeparators(path));
    if (leftOut.size() > kMaxNamedLeftOut)
        shown << FillS(Tr("and %s more"), {QString::number(leftOut.size() - kMaxNamedLeftOut)});
    return u'\n'
           + FillS(Tr("Left out (links, special files, or what a delete or save cut short left behind): %s"),
                   {shown.join(QStringLiteral(", "))});
}

} // namespace zel
