#include "schemas/DocumentSeeding.h"

#include "core/ADXFiles.h"
#include "core/FolderRoutines.h"
#include "schemas/DeviceCatalogTables.h"
#include "schemas/LookupTables.h"
#include "schemas/ReportTransforms.h"
#include "schemas/SmallDocumentTemplates.h"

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
    TBuiltinDocuments documents = TransformSeedDocuments();
    if (IsAddressableChannel(channel))
        documents.insert(documents.end(), LookupSeedDocuments().begin(), LookupSeedDocuments().end());
    return documents;
}

void SeedDocuments(const TBuiltinDocuments& documents, const QString& folder, TFileStamp exeStamp)
{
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

void SeedUsersFile()
{
    WriteDocumentIfMissing(TargetName(TADXFiles::Instance().UserFileName()), GetUsersTemplate());
}

} // namespace zel
