#include "panels/PanelRenameRecord.h"

#include "core/ADXPropDecl.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/PanelDocuments.h"
#include "core/ValidName.h"
#include "panels/PanelFamily.h"
#include "panels/PanelNameInside.h"
#include "panels/PanelsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <unistd.h>

namespace zel {

namespace {

const QByteArray kFromKey("from=");
const QByteArray kToKey("to=");
const QString kProjectFile = QStringLiteral("Project.XML");

// The names a record holds: every "from=" and every "to=" line. Read from the file held, never
// opened again by its name.
void ReadRecord(const TMarkedFileLock& record, QStringList* from, QStringList* to)
{
    QByteArray text(4096, '\0');
    ssize_t n = -1;
    do
        n = ::pread(record.Fd(), text.data(), size_t(text.size()), 0);
    while (n < 0 && errno == EINTR);
    text.truncate(n < 0 ? 0 : n);
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith(kFromKey))
            *from << QString::fromUtf8(line.mid(kFromKey.size()));
        else if (line.startsWith(kToKey))
            *to << QString::fromUtf8(line.mid(kToKey.size()));
    }
}

// The position in the list of the name equal to name ignoring letter case; -1 when none.
qsizetype ListedAt(const QString& name, const QStringList& listedPanels)
{
    for (qsizetype i = 0; i < listedPanels.size(); ++i)
        if (listedPanels[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RemoveRecord(TMarkedFileLock& record)
{
    const QString path = record.Path();
    QString why;
    if (!record.Remove(&why))
        qCWarning(lcPanels) << "The record of a cut rename could not be removed:" << path << why;
}

// The documents of the names as they stand now, for the technician to find them.
QString FilesOf(const QString& folder, const QStringList& names)
{
    QStringList files;
    for (const QString& name : names)
        if (IsValidName(name))
            for (const QString& file : PanelDocumentsIn(folder, name))
                if (!files.contains(file))
                    files << file;
    return files.isEmpty() ? Tr("none") : files.join(QStringLiteral(", "));
}

// The names as the record gives them.
QString Named(const QStringList& names)
{
    return names.isEmpty() ? QStringLiteral("?") : names.join(QStringLiteral(", "));
}

class TRecordSettling {
public:
    TRecordSettling(const QString& folder, TMarkedFileLock& record, const TProjectDocumentCheck& listed)
        : fFolder(folder)
        , fRecord(record)
        , fRecordPath(record.Path())
        , fListed(listed)
    {
    }
    // The line that tells why the record was not settled; empty when it was, or when there is
    // nothing to tell.
    QString Settle();

private:
    QString Told(const QString& reason) const;
    // Renames the record aside, where no opening takes it for a record again; the line that
    // tells so.
    QString SetAside(const QString& reason);
    // Why the source's configuration may not take the listed panel's name: it holds another model.
    QString OtherModel(const QString& source, qsizetype listedAt) const;

    const QString fFolder;
    TMarkedFileLock& fRecord;
    const QString fRecordPath; // where it was found
    const TProjectDocumentCheck& fListed;
    QStringList fFromAll;  // every old name the record gives
    QStringList fToAll;    // every new name
    QString fFrom;
    QString fTo;
};

QString TRecordSettling::Told(const QString& reason) const
{
    const QString record = QDir::toNativeSeparators(fRecordPath);
    qCWarning(lcPanels).noquote() << "A cut rename of" << fFromAll << "to" << fToAll << "is not settled:" << reason
                                  << record;
    return Tr("The rename of the panel %1 to %2 (its record %3): %4. The panel's files: %5.")
        .arg(Named(fFromAll), Named(fToAll), record, reason, FilesOf(fFolder, fFromAll + fToAll));
}

QString TRecordSettling::SetAside(const QString& reason)
{
    QString aside = fRecord.Path() + kUnsettledRecordSuffix;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = fRecord.Path() + kUnsettledRecordSuffix + u'-' + QString::number(n);
    QString why;
    if (!fRecord.MoveTo(aside, &why))
        return Told(reason + QStringLiteral("; ")
                    + Tr("nothing was moved; the record could not be set aside (%1) and stays").arg(why));
    return Told(reason + QStringLiteral("; ")
                + Tr("nothing was moved, and the record is kept as %1").arg(QDir::toNativeSeparators(aside)));
}

QString TRecordSettling::OtherModel(const QString& source, qsizetype listedAt) const
{
    const QString listedModel = fListed.PanelModels.value(listedAt).trimmed();
    if (listedModel.isEmpty())
        return {};
    for (const QString& file : PanelDocumentsIn(fFolder, source)) {
        if (!file.endsWith(QLatin1String(".XML"), Qt::CaseInsensitive))
            continue;
        const QString path = QDir(fFolder).filePath(file);
        const TPanelDocumentInside inside = ReadPanelDocumentInside(path);
        // A document without a model, or none that reads, is the opening's to tell.
        if (inside.Read && !inside.Model.isEmpty() && !SameOpenedModel(inside.Model, listedModel))
            return Tr("%1 holds a panel of model %2, but the project's panel %3 is a %4")
                .arg(QDir::toNativeSeparators(path), inside.Model, fListed.PanelNames.value(listedAt), listedModel);
    }
    return {};
}

QString TRecordSettling::Settle()
{
    ReadRecord(fRecord, &fFromAll, &fToAll);
    fFrom = fFromAll.value(0);
    fTo = fToAll.value(0);
    if (fFromAll.size() > 1 || fToAll.size() > 1)
        return SetAside(Tr("the record names more than one old or new name"));
    if (fFromAll.isEmpty() || fToAll.isEmpty()) {
        // Cut while it was written, before the rename's first step: nothing was renamed.
        qCWarning(lcPanels) << "A record of a cut rename that names no rename is removed:" << fRecord.Path();
        RemoveRecord(fRecord);
        return {};
    }
    if (!IsValidName(fFrom) || !IsValidName(fTo))
        return SetAside(Tr("the record names a panel by a name its files cannot have"));
    // The project names the panel by the name it was saved with last: the files follow it.
    qsizetype at = ListedAt(fTo, fListed.PanelNames);
    QString source = fFrom;
    if (at < 0) {
        at = ListedAt(fFrom, fListed.PanelNames);
        source = fTo;
    }
    if (at < 0) {
        qCWarning(lcPanels) << "The project lists neither" << fFrom << "nor" << fTo
                            << "of a cut rename; its files stay as they are:" << fRecord.Path();
        RemoveRecord(fRecord);
        return {};
    }
    const QString target = fListed.PanelNames[at];
    if (const QString other = OtherModel(source, at); !other.isEmpty())
        return SetAside(other);
    if (!FileSetTargetsFree(fFolder, source, target))
        return Told(Tr("files of both names stand in the folder; the record stays for the next opening"));
    // The name inside goes with the move, as one change: written first into every document of
    // the panel, wherever the cut left it, and put back when the move cannot be had.
    QStringList documents = PanelDocumentsIn(fFolder, source);
    for (const QString& file : PanelDocumentsIn(fFolder, target))
        if (!documents.contains(file))
            documents << file;
    TPanelNameInside names;
    QString failed;
    QString reason;
    if (!names.Write(fFolder, documents, target, &failed, &reason))
        return Told(Tr("the name %1 cannot be written into %2 (%3); the record stays for the next opening")
                        .arg(target, QDir::toNativeSeparators(failed), reason));
    switch (RenameFileSet(fFolder, source, target, &failed)) {
    case TFileSetMove::Moved:
        qCInfo(lcPanels) << "A cut rename is settled: the files of the panel are named" << target;
        RemoveRecord(fRecord);
        return {};
    case TFileSetMove::TargetExists:
        names.Undo();
        return Told(Tr("files of both names stand in the folder; the record stays for the next opening"));
    case TFileSetMove::Failed:
        break;
    }
    names.Undo();
    return Told(Tr("%1 cannot be moved; the record stays for the next opening")
                    .arg(QDir::toNativeSeparators(QDir(fFolder).filePath(failed))));
}

// The models of the listed panels, from the version's project document.
TProjectDocumentCheck ListedIn(const QString& versionFolder, const QStringList& listedPanels)
{
    TProjectDocumentCheck listed;
    listed.PanelNames = listedPanels;
    const QString project = FindFileNoCase(QDir(versionFolder).filePath(kProjectFile));
    if (project.isEmpty())
        return listed;
    const TProjectDocumentCheck read = CheckProjectDocument(project, QDir::toNativeSeparators(project));
    for (const QString& panel : listedPanels) {
        const qsizetype at = ListedAt(panel, read.PanelNames);
        listed.PanelModels << (at < 0 ? QString() : read.PanelModels.value(at));
    }
    return listed;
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
    const QString path = QDir(versionFolder).filePath(NewMarkedFileName(kRenameRecordKind));
    const QByteArray record = kFromKey + oldName.toUtf8() + '\n' + kToKey + newName.toUtf8() + '\n';
    // Held from the moment it takes its name, until the rename ends.
    TMarkedWrite write;
    if (!write.Open(path) || !write.Write(record) || !write.Commit(&fRecord)) {
        if (error)
            *error = FileOperationFailure(TFileOperation::Write, path, WriteFailureReason(path, write.Error()));
        return false;
    }
    StepDone();
    return true;
}

void TPanelRenameRecord::End()
{
    if (fRecord.Held())
        RemoveRecord(fRecord);
}

void TPanelRenameRecord::Leave()
{
    if (fRecord.Held())
        qCWarning(lcPanels) << "The record of a rename is left for the next opening:" << fRecord.Path();
    fRecord.Release();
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

QString SettleInterruptedRenames(const QString& versionFolder, const TProjectDocumentCheck& listed)
{
    if (versionFolder.isEmpty())
        return {};
    QStringList told;
    const QStringList entries = QDir(versionFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : entries) {
        if (!IsMarkedFileName(name, kRenameRecordKind))
            continue;
        TMarkedFileLock record;
        switch (FindMarkedFile(QDir(versionFolder).filePath(name), &record)) {
        case TMarkedFileFound::Leftover:
            break;
        case TMarkedFileFound::InUse:
            qCInfo(lcPanels) << "A rename runs in another program, its record is left:" << name;
            continue;
        case TMarkedFileFound::NoFile:
            continue;
        }
        if (const QString line = TRecordSettling(versionFolder, record, listed).Settle(); !line.isEmpty())
            told << line;
    }
    if (told.isEmpty())
        return {};
    return Tr("A rename of a panel that a cut run left unfinished could not be settled:") + u'\n'
           + told.join(u'\n');
}

QString SettleInterruptedRenames(const QString& versionFolder, const QStringList& listedPanels)
{
    return SettleInterruptedRenames(versionFolder, ListedIn(versionFolder, listedPanels));
}

} // namespace zel
