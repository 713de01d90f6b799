/*
 * Writes a document held in memory to a new file next to its own one, trying one name after
 * another until one is free. The document is turned into bytes once, before the first try, so each
 * name is offered the same content, and a document that cannot be turned into bytes creates no
 * file. The names filled in on success are what the message text is built from.
 */
#include "schemas/DocumentKeptBeside.h"

#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "schemas/SchemasLog.h"
#include "schemas/XmlDocument.h"
#include "schemas/XmlError.h"

#include <QDir>

namespace zel {

namespace {
// Names tried with a suffix before the write gives up.
constexpr int kMaxSuffix = 1000;
} // namespace

QString KeptBesideName(const QString& fileName, const QDateTime& when)
{
    return fileName + QStringLiteral(".unsaved-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

bool SaveBesideItsFile(const TXMLDocument& document, TKeptBeside& kept, QString& error, const QDateTime& when)
{
    const QString file = document.FileName();
    const QString name = KeptBesideName(file, when);
    QByteArray bytes;
    try {
        bytes = document.SaveToData();
    } catch (const EXmlError& e) {
        error = e.Message();
        return false;
    }
    // Suffix 1 stands for the plain name, so the second try ends in "-2" and the last one in
    // "-1000".
    for (int suffix = 1; suffix <= kMaxSuffix; ++suffix) {
        const QString beside = suffix == 1 ? name : name + u'-' + QString::number(suffix);
        QString reason;
        switch (WriteNewFileAtomically(beside, {bytes}, &reason)) {
        case TNewFileWrite::Written:
            kept = TKeptBeside{file, beside};
            qCWarning(lcSchemas) << "Kept beside the file changed on disk:" << file << "->" << beside;
            return true;
        // Only a taken name leads to another try; a failed write ends the search at once with its
        // own reason. In both failing ends kept stays as the caller passed it.
        case TNewFileWrite::Taken:
            continue;
        case TNewFileWrite::Failed:
            error = LocalizeText(QStringLiteral("Cannot write file \"%1\". %2")).arg(QDir::toNativeSeparators(beside), reason);
            return false;
        }
    }
    error = LocalizeText(QStringLiteral("Cannot write file \"%1\". %2"))
                .arg(QDir::toNativeSeparators(name), LocalizeText(QStringLiteral("every name for it is taken")));
    return false;
}

QString KeptBesideText(const TKeptBeside& kept)
{
    return LocalizeText(QStringLiteral(
               "%1 was changed on disk since this program read it: it is left as it is, and this program's version of it is kept beside it in %2."))
        .arg(QDir::toNativeSeparators(kept.File), QDir::toNativeSeparators(kept.Beside));
}

} // namespace zel
