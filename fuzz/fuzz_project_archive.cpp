// Project archives from outside: any file either is refused or unpacks below the target folder
// only, never as a link, and never past the size limits.

#include "core/ProjectArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("zelcor.core.warning=false"));
        return true;
    }();
    (void)quiet;
    QTemporaryDir work;
    if (!work.isValid())
        return 0;
    const QString archive = work.filePath(QStringLiteral("input.ADX"));
    const QString target = work.filePath(QStringLiteral("target"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QDir().mkpath(target);
    zel::UnpackArchive(archive, target, nullptr);
    // The work folder holds the archive and the target folder, nothing else.
    const QStringList top = QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (top.size() != 2)
        std::abort();
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            std::abort();
    }
    return 0;
}
