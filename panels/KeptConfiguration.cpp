#include "panels/KeptConfiguration.h"

#include "core/ADXPropDecl.h"
#include "core/EnumConverters.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/ProjectDocumentCheck.h"
#include "panels/PanelFamily.h"
#include "panels/PanelsLog.h"
#include "schemas/ConvPanelDocument.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <sys/stat.h>

namespace zel {

namespace {

// The record of a folder of kept files: a line a copy, what the file it goes back over holds
// ("-" for no file, else its size, ":" and its SHA-256 in hexadecimal), a blank and the name.
const QString kRecordName = QStringLiteral(".record");

using TRecord = QHash<QString, QByteArray>;

// The folders of kept files this run made and still waits on an answer for: no settling of the
// version touches them.
QSet<QString>& WaitingFolders()
{
    static QSet<QString> folders;
    return folders;
}

// The folders of kept files an opening of this run could not settle: only the next opening does.
QSet<QString>& LeftByOpenings()
{
    static QSet<QString> folders;
    return folders;
}

QString FolderKey(const QString& folder)
{
    return QFileInfo(folder).absoluteFilePath();
}

// The file of the version folder a kept file goes back over: the one standing there under that
// name in any letter case, else the name itself.
QString KeptFileTarget(const QString& versionFolder, const QString& fileName)
{
    const QString back = QDir(versionFolder).filePath(fileName);
    const QString standing = FindFileNoCase(back);
    return standing.isEmpty() ? back : standing;
}

// Moves the file or folder to the target in one rename (a file standing there is replaced
// whole); the system's reason when it cannot.
QString MoveOver(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return QString();
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    return reason.isEmpty() ? QStringLiteral("?") : reason;
}

// What the file holds, as the record keeps it; empty when it cannot be read.
QByteArray FileState(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return QByteArrayLiteral("-");
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return QByteArray::number(file.size()) + ':' + hash.result().toHex();
}

// The copies of the folder, the record aside.
QFileInfoList KeptEntries(const QString& keptFolder)
{
    QFileInfoList entries;
    for (const QFileInfo& entry :
         QDir(keptFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (entry.fileName() != kRecordName)
            entries << entry;
    return entries;
}

bool WriteRecord(const QString& keptFolder, const QStringList& names, QString* error)
{
    const QString versionFolder = QFileInfo(keptFolder).absolutePath();
    QByteArray text;
    for (const QString& name : names) {
        const QString target = KeptFileTarget(versionFolder, name);
        const QByteArray state = FileState(target);
        if (state.isEmpty()) {
            if (error)
                *error = FileOperationFailure(TFileOperation::Read, target);
            return false;
        }
        text += state + ' ' + name.toUtf8() + '\n';
    }
    return WriteFileAtomically(QDir(keptFolder).filePath(kRecordName), {text}, error);
}

// The record of the folder; empty when there is none or it cannot be read.
TRecord ReadRecord(const QString& keptFolder)
{
    TRecord record;
    QFile file(QDir(keptFolder).filePath(kRecordName));
    if (!file.open(QIODevice::ReadOnly))
        return record;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank > 0)
            record.insert(QString::fromUtf8(line.mid(blank + 1)), line.left(blank));
    }
    return record;
}

// The file's model names the model the project lists, as the program opens them.
bool SameModel(const QString& held, const QString& listed)
{
    try {
        return OpenedPanelType(StrToPanelType(held)) == OpenedPanelType(StrToPanelType(listed));
    } catch (const std::exception&) {
        return false;   // a model of no known name
    }
}

// Why the copy may not go back over the file; empty when it may: it is the configuration of a
// panel the project lists, the file holds what the read left there, and the copy reads whole as
// a panel file of the panel's model.
QString WhyNotPutBack(const QFileInfo& copy, const QString& target, const TRecord& record,
                      const TProjectDocumentCheck& listed)
{
    qsizetype panel = -1;
    if (copy.isFile() && !copy.isSymLink() && copy.suffix().compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0)
        for (qsizetype i = 0; i < listed.PanelNames.size() && panel < 0; ++i)
            if (IsFileOfSet(copy.fileName(), listed.PanelNames[i]))
                panel = i;
    if (panel < 0)
        return Tr("it is no configuration of a panel the project lists");
    const auto recorded = record.constFind(copy.fileName());
    if (recorded == record.cend() || recorded->isEmpty() || *recorded != FileState(target))
        return Tr("the panel's file is no longer the one the read left");
    QString model;
    QString fault;
    try {
        model = LoadConvPanel(copy.filePath()).GetAttribute("Model").trimmed();
    } catch (const EXmlError& e) {
        fault = e.Message();
    } catch (const std::exception& e) {
        fault = QString::fromUtf8(e.what());
    }
    if (!fault.isEmpty()) {
        // The line names the copy already, and where it is kept now.
        const QString named = u'"' + copy.filePath() + QStringLiteral("\": ");
        return Tr("it cannot be read as a panel's file: %1").arg(fault.startsWith(named) ? fault.mid(named.size()) : fault);
    }
    const QString listedModel = listed.PanelModels.value(panel);
    if (model.isEmpty())
        return Tr("it names no panel model");
    if (!SameModel(model, listedModel))
        return Tr("it holds a panel of model %1, but the project's panel is a %2").arg(model, listedModel);
    return {};
}

// Removes a folder of kept files whose copies have all gone, with its record; a failure is
// logged.
void RemoveEmptiedFolder(const QString& folder)
{
    const QString recordFile = QDir(folder).filePath(kRecordName);
    if ((QFileInfo::exists(recordFile) && !QFile::remove(recordFile)) || !QDir().rmdir(folder))
        qCWarning(lcPanels) << "The folder of kept files could not be removed:" << folder;
}

// A free name beside the panel's files for a copy that does not go back: its name, ".kept-" and
// the digits of its folder (and a number, when that name is taken).
QString SetAsidePath(const QString& versionFolder, const QString& fileName, const QString& folderName)
{
    const QString base =
        QDir(versionFolder).filePath(fileName + QStringLiteral(".kept-") + folderName.mid(folderName.lastIndexOf(u'-') + 1));
    QString path = base;
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = base + u'-' + QString::number(n);
    return path;
}

// Settles one folder of kept files that an earlier run left; the lines that tell of each copy
// not put back.
QStringList SettleKeptFolder(const QString& versionFolder, const QString& folder, const TProjectDocumentCheck& listed)
{
    const QString name = QFileInfo(folder).fileName();
    const QFileInfo answer(QDir(versionFolder).filePath(ReleasedFolderName(name)));
    if (answer.isDir() && !answer.isSymLink()) {
        // Yes was answered, and the folder could not go then.
        if (!DeleteFolder(folder))
            qCWarning(lcPanels) << "A folder of kept files let go could not be removed:" << folder;
        else if (!DeleteFolder(answer.filePath()))
            qCWarning(lcPanels) << "The folder of an answer could not be removed:" << answer.filePath();
        return {};
    }
    const TRecord record = ReadRecord(folder);
    const QString shownFolder = QDir::toNativeSeparators(folder);
    QStringList told;
    bool stays = false;
    for (const QFileInfo& entry : KeptEntries(folder)) {
        const QString target = KeptFileTarget(versionFolder, entry.fileName());
        const QByteArray held = entry.isFile() && !entry.isSymLink() ? FileState(entry.filePath()) : QByteArray();
        if (!held.isEmpty() && held == FileState(target)) {
            // The file holds the copy already: nothing to put back.
            if (!QFile::remove(entry.filePath())) {
                qCWarning(lcPanels) << "A kept file could not be removed:" << entry.filePath();
                stays = true;
            }
            continue;
        }
        const QString why = WhyNotPutBack(entry, target, record, listed);
        if (why.isEmpty()) {
            const QString failed = MoveOver(entry.filePath(), target);
            if (failed.isEmpty()) {
                qCInfo(lcPanels) << "An answer the last run did not take: the configuration kept is put back" << target;
                continue;
            }
            told << Tr("%1 stays in %2: it could not be put back: %3").arg(entry.fileName(), shownFolder, failed);
            stays = true;
            continue;
        }
        const QString aside = SetAsidePath(versionFolder, entry.fileName(), name);
        if (MoveOver(entry.filePath(), aside).isEmpty()) {
            told << Tr("%1 is kept as %2: %3").arg(entry.fileName(), QDir::toNativeSeparators(aside), why);
        } else {
            told << Tr("%1 stays in %2: %3").arg(entry.fileName(), shownFolder, why);
            stays = true;
        }
    }
    for (const QString& line : std::as_const(told))
        qCWarning(lcPanels).noquote() << "A configuration kept for an answer the last run did not take:" << line;
    if (stays)
        return told;
    RemoveEmptiedFolder(folder);
    return told;
}

// SettleKeptFiles, as an opening (which takes on every folder left) or not.
QStringList SettleVersion(const QString& versionFolder, const TProjectDocumentCheck& listed, bool opening)
{
    QStringList told;
    if (versionFolder.isEmpty())
        return told;
    const QDir version(versionFolder);
    const QDir::Filters folders = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    // The answers whose kept files still stand.
    QSet<QString> standing;
    for (const QFileInfo& folder : version.entryInfoList(folders, QDir::Name)) {
        if (!IsKeptFolderName(folder.fileName()))
            continue;
        const QString key = FolderKey(folder.filePath());
        const bool waiting = WaitingFolders().contains(key);
        if (!waiting && (opening || !LeftByOpenings().contains(key)))
            told << SettleKeptFolder(versionFolder, folder.filePath(), listed);
        const bool stands = QFileInfo::exists(folder.filePath());
        if (stands)
            standing.insert(ReleasedFolderName(folder.fileName()));
        if (opening && !waiting && stands)
            LeftByOpenings().insert(key);
        else if (opening)
            LeftByOpenings().remove(key);
    }
    for (const QFileInfo& folder : version.entryInfoList(folders, QDir::Name))
        if (IsReleasedFolderName(folder.fileName()) && !standing.contains(folder.fileName())
            && !DeleteFolder(folder.filePath()))
            qCWarning(lcPanels) << "The folder of an answer could not be removed:" << folder.filePath();
    return told;
}

} // namespace

QString KeepFiles(const QString& versionFolder, const TKeptFiles& files, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    // A folder of its own, never one that stands already.
    QString folder;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int attempt = 0; folder.isEmpty(); ++attempt) {
        const QString path = QDir(versionFolder).filePath(KeptFolderName(now + attempt));
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
            folder = path;
        else if (errno != EEXIST || attempt >= 100)
            return fail(FileOperationFailure(TFileOperation::Write, path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    const auto giveUp = [&](const QString& why) {
        if (!DeleteFolder(folder))
            qCWarning(lcPanels) << "A folder of kept files could not be removed:" << folder;
        return fail(why);
    };
    QStringList names;
    for (const auto& [name, bytes] : files) {
        const QString kept = QDir(folder).filePath(name);
        QString why;
        if (!WriteFileAtomically(kept, {bytes}, &why))
            return giveUp(FileOperationFailure(TFileOperation::Write, kept, why));
        names << name;
    }
    QString why;
    if (!WriteRecord(folder, names, &why))
        return giveUp(why);
    WaitingFolders().insert(FolderKey(folder));
    return folder;
}

bool RecordKeptFiles(const QString& keptFolder, QString* error)
{
    QStringList names;
    for (const QFileInfo& entry : KeptEntries(keptFolder))
        names << entry.fileName();
    if (WriteRecord(keptFolder, names, error))
        return true;
    qCWarning(lcPanels) << "What the read wrote could not be recorded beside the kept files:" << keptFolder
                        << (error ? *error : QString());
    return false;
}

bool PutBackKeptFiles(const QString& keptFolder, QString* error)
{
    WaitingFolders().remove(FolderKey(keptFolder));
    const QString versionFolder = QFileInfo(keptFolder).absolutePath();
    for (const QFileInfo& entry : KeptEntries(keptFolder)) {
        if (!entry.isFile() || entry.isSymLink())
            continue;
        const QString target = KeptFileTarget(versionFolder, entry.fileName());
        const QString why = MoveOver(entry.filePath(), target);
        if (!why.isEmpty()) {
            qCWarning(lcPanels) << "A kept file could not be put back:" << entry.filePath() << why;
            if (error)
                *error = FileOperationFailure(TFileOperation::Write, target, why);
            return false;
        }
    }
    RemoveEmptiedFolder(keptFolder);
    return true;
}

bool ReleaseKeptFiles(const QString& keptFolder)
{
    WaitingFolders().remove(FolderKey(keptFolder));
    const QFileInfo kept(keptFolder);
    const QString released = QDir(kept.absolutePath()).filePath(ReleasedFolderName(kept.fileName()));
    // One rename, and no opening finds the folder as kept files again.
    if (MoveOver(keptFolder, released).isEmpty()) {
        if (DeleteFolder(released))
            return true;
        qCWarning(lcPanels) << "The kept files let go could not be removed; the next opening removes them:" << released;
        return false;
    }
    // The folder cannot be renamed: the answer is written beside it before anything of it goes.
    if (!QDir().mkdir(released) && !QFileInfo(released).isDir())
        qCWarning(lcPanels) << "The answer Yes could not be written beside the kept files:" << released;
    if (!DeleteFolder(keptFolder)) {
        qCWarning(lcPanels) << "The folder of kept files let go could not be removed; no opening puts it back:" << keptFolder;
        return false;
    }
    if (!QDir().rmdir(released))
        qCWarning(lcPanels) << "The folder of an answer could not be removed:" << released;
    return true;
}

QStringList SettleKeptFiles(const QString& versionFolder, const TProjectDocumentCheck& listed)
{
    return SettleVersion(versionFolder, listed, true);
}

QStringList SettleKeptFilesOfProject(const QString& projectFolder)
{
    QStringList told;
    const QFileInfoList versions =
        QDir(projectFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& version : versions) {
        const QString document = FindFileNoCase(version.filePath() + QStringLiteral("/Project.XML"));
        if (document.isEmpty())
            continue;
        const TProjectDocumentCheck check = CheckProjectDocument(document, QDir::toNativeSeparators(document));
        if (!check.ReadFault.isEmpty() || !check.NameFault.isEmpty()) {
            // An opening refuses it too: what it holds stays as it is.
            qCInfo(lcPanels) << "Kept files of a version whose project document cannot be taken are left:" << document;
            continue;
        }
        told << SettleVersion(version.filePath(), check, false);
    }
    return told;
}

QString KeptFilesNotice(const QStringList& lines)
{
    if (lines.isEmpty())
        return {};
    return Tr("Configurations kept while data was read from a panel were not put back:") + u'\n' + lines.join(u'\n');
}

} // namespace zel
