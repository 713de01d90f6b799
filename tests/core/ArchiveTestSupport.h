#pragma once
// Folder trees as maps and hand-made ZIP archives for the project archive tests. The archives
// are written with minizip directly, so that they can hold what the program never writes: names
// that climb out of the folder, links, sizes that lie.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zel::test {

// A folder tree: relative path -> contents; a folder is "<folder>", a link "<link>".
using Tree = QMap<QString, QByteArray>;

inline Tree ReadTree(const QString& folder)
{
    Tree tree;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString path = base.relativeFilePath(info.filePath());
        if (info.isSymLink())
            tree[path] = "<link>";
        else if (info.isDir())
            tree[path] = "<folder>";
        else {
            QFile file(info.filePath());
            tree[path] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
    }
    return tree;
}

inline void MakeTree(const QString& folder, const Tree& tree)
{
    for (auto it = tree.begin(); it != tree.end(); ++it) {
        const QString path = folder + u'/' + it.key();
        if (it.value() == "<folder>") {
            ASSERT_TRUE(QDir().mkpath(path));
            continue;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(it.value());
    }
}

// One entry of a hand-made archive.
struct RawZipEntry {
    std::string name;
    QByteArray data;
    unsigned long unixMode = 0100644;   // 0120000 makes a link
    // When set, the entry's declared unpacked size (the data is deflated as given).
    long long declaredSize = -1;
};

inline QByteArray RawDeflate(const QByteArray& data)
{
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

inline void WriteRawZip(const QString& path, const std::vector<RawZipEntry>& entries)
{
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zf, nullptr);
    for (const RawZipEntry& entry : entries) {
        zip_fileinfo zi{};
        zi.tmz_date.tm_year = 2026;
        zi.tmz_date.tm_mday = 1;
        zi.external_fa = entry.unixMode << 16;
        const bool raw = entry.declaredSize >= 0;
        const int zip64 = entry.declaredSize > 0xffffffffLL ? 1 : 0;
        ASSERT_EQ(zipOpenNewFileInZip4_64(zf, entry.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, (3 << 8) | 20, 0, zip64),
                  ZIP_OK);
        const QByteArray bytes = raw ? RawDeflate(entry.data) : entry.data;
        if (!bytes.isEmpty()) {
            ASSERT_EQ(zipWriteInFileInZip(zf, bytes.constData(), unsigned(bytes.size())), ZIP_OK);
        }
        if (raw) {
            const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size()));
            ASSERT_EQ(zipCloseFileInZipRaw64(zf, ZPOS64_T(entry.declaredSize), crc), ZIP_OK);
        } else {
            ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
        }
    }
    ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
}

// The names of every entry of an archive, as written in it, read with minizip directly (the
// program's reader passes over some).
inline QStringList ZipEntryNames(const QString& path)
{
    QStringList names;
    unzFile uf = unzOpen64(QFile::encodeName(path).constData());
    EXPECT_NE(uf, nullptr) << path.toStdString();
    if (!uf)
        return names;
    char name[4096];
    for (int step = unzGoToFirstFile(uf); step == UNZ_OK; step = unzGoToNextFile(uf)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(uf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        names << QString::fromUtf8(name, qsizetype(qMin<ZPOS64_T>(info.size_filename, sizeof name - 1)));
    }
    unzClose(uf);
    return names;
}

} // namespace zel::test
