/*
 * Puts built-in documents, help pages and an empty users document into the program folder. The
 * lists say which documents belong to a channel, and the writers decide for each file whether it
 * is written. A seeding run takes the executable's stamp once and hands it to each write. Before a
 * write the name is matched with the files on disk without regard to letter case, so a second file
 * differing only in case does not appear.
 */
#include "schemas/DocumentSeeding.h"

#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "schemas/DeviceCatalogTables.h"
#include "schemas/LookupTables.h"
#include "schemas/ReportTransforms.h"
#include "schemas/SchemasLog.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

// The name of an existing file that differs only in letter case, else the name itself.
QString TargetName(const QString& path)
{
    const QString onDisk = FindFileNoCase(path);
    return onDisk.isEmpty() ? path : onDisk;
}

} // namespace

bool IsAddressableChannel(TChannel channel)
{
    switch (channel) {
    case TChannel::ADX_Qor:
    case TChannel::ADX_KVR:
    case TChannel::ADX_Wyd:
    case TChannel::ADX_Sarn:
        return true;
    case TChannel::Pelk:
    case TChannel::KVR:
    case TChannel::Qor:
        break;
    }
    return false;
}

const TBuiltinDocuments& TransformSeedDocuments() { return StartupTransformDocuments(); }

const TBuiltinDocuments& LookupSeedDocuments()
{
    // Built on the first call and kept, so the returned reference stays valid and later calls cost
    // nothing. The catalog tables come first, then the lookup tables, then the transformations.
    static const TBuiltinDocuments documents = [] {
        TBuiltinDocuments all = DeviceCatalogTableDocuments();
        for (const TBuiltinDocuments* part : {&LookupTableDocuments(), &LookupTransformDocuments()})
            all.insert(all.end(), part->begin(), part->end());
        return all;
    }();
    return documents;
}

TBuiltinDocuments ChannelSeedDocuments(TChannel channel)
{
    // A copy, so that appending the lookup documents does not change the shared list.
    TBuiltinDocuments documents = TransformSeedDocuments();
    if (IsAddressableChannel(channel))
        documents.insert(documents.end(), LookupSeedDocuments().begin(), LookupSeedDocuments().end());
    return documents;
}

void SeedDocuments(const TBuiltinDocuments& documents, const QString& folder, TFileStamp exeStamp)
{
    // Folder and name are joined as they are, so the folder must end with a separator. A write
    // that raises ends the loop: earlier documents stay written, later ones are not tried.
    for (const TBuiltinDocument& document : documents)
        WriteDocumentIfStale(TargetName(folder + QString::fromLatin1(document.FileName)), document.Text(), exeStamp);
}

void SeedTransformFiles()
{
    SeedDocuments(TransformSeedDocuments(), TADXFiles::Instance().AppPath(), ExecutableStamp());
}

void SeedLookupFiles()
{
    SeedDocuments(LookupSeedDocuments(), TADXFiles::Instance().AppPath(), ExecutableStamp());
}

void SeedHelpFiles()
{
    const QString root = QStringLiteral(":/help/");
    const QString folder = TADXFiles::Instance().AppPath();
    const TFileStamp exeStamp = ExecutableStamp();
    QDirIterator pages(root, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString page = pages.next();
        // Cuts off the seven characters of the root and keeps the subfolders: ":/help/a/b.htm"
        // becomes "a/b.htm" below the program folder.
        const QString target = folder + page.mid(root.size());
        // A folder that cannot be made fails the write below, which names the file.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile source(page);
        if (!source.open(QIODevice::ReadOnly)) {
            qCWarning(lcSchemas) << "The built-in help page" << page << "cannot be read";
            continue;
        }
        // The writer turns the text back into ISO-8859-1, which maps each byte to one character
        // and back, so the page arrives byte for byte whatever its encoding.
        WriteDocumentIfStale(TargetName(target), QString::fromLatin1(source.readAll()), exeStamp);
    }
}

void SeedUsersFile()
{
    WriteDocumentIfMissing(TargetName(TADXFiles::Instance().UserFileName()), GetUsersTemplate());
}

} // namespace zel
