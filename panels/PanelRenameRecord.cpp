#include "panels/PanelRenameRecord.h"

#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

namespace {

const QByteArray kFromKey("from=");
const QByteArray kToKey("to=");

// The two names a record holds; false when it holds no record of a rename.
bool ReadRecord(const QString& path, QString* from, QString* to)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.read(4096).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith(kFromKey))
            *from = QString::fromUtf8(line.mid(kFromKey.size()));
        else if (line.startsWith(kToKey))
            *to = QString::fromUtf8(line.mid(kToKey.size()));
    }
    return !from->isEmpty() && !to->isEmpty();
}

// The name of the list equal to name ignoring letter case; empty when there is none.
QString ListedAs(const QString& name, const QStringList& listedPanels)
{
    for (const QString& listed : listedPanels)
        if (listed.compare(name, Qt::CaseInsensitive) == 0)
            return listed;
    return {};
}

void RemoveRecord(const QString& path)
{
    if (!QFile::remove(path))
        qCWarning(lcPanels) << "The record of a cut rename could not be removed:" << path;
}

void SettleRecord(const QString& versionFolder, const QString& path, const QStringList& listedPanels)
{
    QString from;
    QString to;
    if (!ReadRecord(path, &from, &to)) {
        qCWarning(lcPanels) << "A record of a cut rename that names no panel is removed:" << path;
        RemoveRecord(path);
        return;
    }
    // The project names the panel by the name it was saved with last: the files follow it.
    QString target = ListedAs(to, listedPanels);
    QString source = from;
    if (target.isEmpty()) {
        target = ListedAs(from, listedPanels);
        source = to;
    }
    if (target.isEmpty()) {
        qCWarning(lcPanels) << "The project lists neither" << from << "nor" << to
                            << "of a cut rename; its files stay as they are:" << path;
        RemoveRecord(path);
        return;
    }
    QString failed;
    switch (RenameFileSet(versionFolder, source, target, &failed)) {
    case TFileSetMove::Moved:
        qCInfo(lcPanels) << "A cut rename is settled: the files of the panel are named" << target;
        RemoveRecord(path);
        return;
    case TFileSetMove::TargetExists:
        qCWarning(lcPanels) << "A cut rename is not settled: files of both" << source << "and" << target << "stand in"
                            << versionFolder;
        return;
    case TFileSetMove::Failed:
        qCWarning(lcPanels) << "A cut rename is not settled: cannot move" << failed << "to" << target;
        return;
    }
}

} // namespace

TPanelRenameRecord::~TPanelRenameRecord()
{
    End();
}

bool TPanelRenameRecord::Begin(const QString& versionFolder, const QString& oldName, const QString& newName,
                               QString* error)
{
    End();
    const QString name = NewMarkedFileName(kRenameRecordKind);
    auto inUse = std::make_unique<TMarkedFileInUse>(name);
    const QString path = QDir(versionFolder).filePath(name);
    const QByteArray record = kFromKey + oldName.toUtf8() + '\n' + kToKey + newName.toUtf8() + '\n';
    QString reason;
    if (!WriteFileAtomically(path, {record}, &reason)) {
        if (error)
            *error = FileOperationFailure(TFileOperation::Write, path, reason);
        return false;
    }
    fPath = path;
    fInUse = std::move(inUse);
    StepDone();
    return true;
}

void TPanelRenameRecord::End()
{
    if (fPath.isEmpty())
        return;
    RemoveRecord(fPath);
    fPath.clear();
    fInUse.reset();
}

void TPanelRenameRecord::Leave()
{
    if (!fPath.isEmpty())
        qCWarning(lcPanels) << "The record of a rename is left for the next opening:" << fPath;
    fPath.clear();
    fInUse.reset();
}

void TPanelRenameRecord::StepDone()
{
    if (StepHook())
        StepHook()();
}

std::function<void()>& TPanelRenameRecord::StepHook()
{
    static std::function<void()> hook;
    return hook;
}

void SettleInterruptedRenames(const QString& versionFolder, const QStringList& listedPanels)
{
    if (versionFolder.isEmpty())
        return;
    const QFileInfoList entries = QDir(versionFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (entry.isSymLink() || !entry.isFile() || !IsMarkedFileName(name, kRenameRecordKind)
            || !MarkedFileMakerEnded(name))
            continue;
        SettleRecord(versionFolder, entry.filePath(), listedPanels);
    }
}

} // namespace zel
