/*
 * Upgrades the documents of one panel in memory and writes them at the end, with a way back if
 * something fails. UpgradePanelFiles drives the run: load the panel document, back up the files,
 * run the steps in order, save. Documents stay in fDocuments between steps, so a later step works
 * on the tree the earlier ones edited, not on the file. When a step or a save throws, Rollback
 * rewrites the files from bytes held in memory, and the destructor removes the backup copies that
 * are not marked to be kept.
 */
#include "panels/DataCompatibility.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/RegularFile.h"
#include "panels/ADXUpgradeNodes.h"
#include "panels/PanelsLog.h"
#include "schemas/ADXPanelTemplate.h"
#include "schemas/XmlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <algorithm>

namespace zel {

namespace {

// EXmlError supplies its own message; the what() text of other exceptions is read as UTF-8.
QString MessageOf(const std::exception& error)
{
    if (const auto* xml = dynamic_cast<const EXmlError*>(&error))
        return xml->Message();
    return QString::fromUtf8(error.what());
}

// "<file>.BAK", or "<file>.<n>.BAK" when a file of that name is there already (it is not ours).
QString NewBackupName(const QString& file)
{
    // With P.XML.BAK and P.XML.1.BAK present, the result is P.XML.2.BAK.
    QString copy = file + QStringLiteral(".BAK");
    for (int n = 1; QFileInfo::exists(copy); ++n)
        copy = file + QStringLiteral(".%1.BAK").arg(n);
    return copy;
}

// A panel document as the upgrade reads it: written back whole or dropped, never read by the
// objects of an open panel nor compared with its file afterwards.
IXMLADXPanel LoadUpgradeDocument(const QString& file)
{
    return LoadDocument<TXMLADXPanelType>(file, TDocumentUse::Standalone);
}

} // namespace

const char* const TDataCompatibility::PanelDocuments[4] = {".XML", ".ACT", ".AMP", ".DIA"};

void TPanelDataCompatibilityItem::SaveDocument()
{
    TXMLDocument& document = fXMLADXPanel.OwnerDocument();
    document.ChildRemoved();   // the steps edit the tree directly: no list cursor stays valid
    // Under an owner the document is just marked as changed and written later by SaveDocuments, so
    // several steps cost one write; a step without an owner saves at once.
    if (Owner())
        Owner()->DocumentChanged(fXMLADXPanel);
    else
        document.Save();
}

TDataCompatibility::TDataCompatibility(const QString& projectPath) { SetProjectPath(projectPath); }

TDataCompatibility::TDataCompatibility(const QString& projectPath, const QString& panelName)
    : fPanelName(panelName)
{
    SetProjectPath(projectPath);
    fXMLADXPanel = LoadUpgradeDocument(PanelFile(".XML"));
    // Registered here so that Execute finds the .XML document loaded and does not read it a second
    // time.
    fDocuments.push_back({PanelDocuments[0], fXMLADXPanel});
}

// The copies last as long as this object, so they must not be counted on after the driver is gone,
// apart from those Rollback marked.
TDataCompatibility::~TDataCompatibility() { DeleteBackupFiles(); }

void TDataCompatibility::SetProjectPath(const QString& path)
{
    fProjectPath = path;
    // An empty path stays empty; with a slash added it would mean the root folder.
    if (!fProjectPath.isEmpty() && !fProjectPath.endsWith(u'/'))
        fProjectPath += u'/';
}

void TDataCompatibility::SetCompletePanelName(const QString& path)
{
    // "/data/P1" gives the project path "/data/" and the panel name "P1".
    const QFileInfo info(path);
    SetProjectPath(info.path());
    fPanelName = info.fileName();
}

int TDataCompatibility::CUDBVersion() const
{
    return upgrade::StrictInt(IXMLADXPanel(fXMLADXPanel).Get_CUDBVersion());
}

// Empty text is false, "True" and "False" match in any letter case, and a whole number is true
// unless it is zero, so "-1" gives true. Other text throws EConvertError.
bool TDataCompatibility::ADXExtended() const
{
    const QString text = IXMLADXPanel(fXMLADXPanel).Get_ADXExtended().trimmed();
    if (text.isEmpty())
        return false;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text).toStdString());
    return number != 0;
}

bool TDataCompatibility::PanelXmlIsUpdated() const
{
    // Compared as text, so "06" would not count as updated.
    return IXMLADXPanel(fXMLADXPanel).Get_CUDBVersion() == QLatin1String("6");
}

void TDataCompatibility::BackupFiles()
{
    QStringList paths;
    for (const char* extension : PanelDocuments)
        paths << PanelFile(extension);
    paths << PanelFile(".EXT") << PanelFile(".DLS");
    QStringList existing;
    // Files that do not exist are left out, so a panel without a .DIA file does not make the
    // backup fail.
    for (const QString& path : paths)
        if (QFileInfo(path).isFile())
            existing << path;
    BackupFiles(existing);
}

void TDataCompatibility::BackupFiles(const QStringList& paths)
{
    for (const QString& path : paths) {
        TBackup backup;
        backup.file = path;
        QFile file;
        QString error;
        // A pipe or a device in the file's place is named with what it is, never read.
        if (OpenRegularFile(file, path, &error)) {
            // The bytes are kept in memory besides the copy on disk, because Rollback restores
            // from them.
            backup.bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                error = file.errorString();
        }
        if (error.isEmpty()) {
            // Where the file system refuses a hard link, the copy is written from the bytes
            // instead.
            backup.copy = NewBackupName(path);
            // Every write of the run replaces a file through a new one, never in place, so a
            // second name of the file's present contents is a copy that costs no writing.
            if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup.copy).constData()) != 0)
                WriteFileAtomically(backup.copy, {backup.bytes}, &error);
        }
        if (!error.isEmpty()) {
            qCWarning(lcPanels) << "upgrade: no backup of" << path << ":" << error;
            // One failure cancels the whole backup: the copies made so far go away before the
            // throw, so no upgrade starts with a partial set.
            DeleteBackupFiles();
            throw EXmlFileError(Tr("Cannot create file") + QStringLiteral(" \"%1\". %2")
                                                               .arg(QDir::toNativeSeparators(path + QStringLiteral(".BAK")), error));
        }
        fBackups.push_back(std::move(backup));
    }
}

QString TDataCompatibility::Rollback()
{
    QStringList failed;
    for (TBackup& backup : fBackups) {
        QString error;
        // A file that cannot be put back keeps its copy, and the copy's name goes into the
        // returned text; an empty result means that all backed-up files were rewritten.
        if (!WriteFileAtomically(backup.file, {backup.bytes}, &error)) {
            qCWarning(lcPanels) << "upgrade: cannot put back" << backup.file << ":" << error;
            backup.keep = true;
            failed << QDir::toNativeSeparators(backup.copy);
        }
    }
    // Files the run created have no earlier contents, so undoing them means deleting them.
    for (const QString& path : std::as_const(fCreated)) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            qCWarning(lcPanels) << "upgrade: cannot delete" << path;
    }
    fCreated.clear();
    return failed.join(QStringLiteral(", "));
}

void TDataCompatibility::DeleteBackupFiles()
{
    std::vector<TBackup> kept;
    for (TBackup& backup : fBackups) {
        // Kept entries stay in the list, so a second call, such as the destructor's, passes over
        // them again.
        if (backup.keep) {
            kept.push_back(std::move(backup));
            continue;
        }
        if (!QFile::remove(backup.copy))
            qCWarning(lcPanels) << "upgrade: cannot delete" << backup.copy;
    }
    fBackups = std::move(kept);
}

// Returns the number of documents the step was applied to, which can be 0.
int TDataCompatibility::Execute(std::unique_ptr<TPanelDataCompatibilityItem> step)
{
    // The owner link makes the step's SaveDocument report to DocumentChanged instead of writing
    // the file.
    step->fOwner = this;
    fCompatibilityItem = step.get();
    int changed = 0;
    try {
        for (const char* extension : PanelDocuments) {
            auto known = std::find_if(fDocuments.begin(), fDocuments.end(),
                                      [extension](const TDocument& d) { return qstrcmp(d.extension, extension) == 0; });
            if (known == fDocuments.end()) {
                const QString file = PanelFile(extension);
                // A missing .ACT, .AMP or .DIA file is passed over, but a missing .XML file still
                // goes to the loader.
                if (qstrcmp(extension, ".XML") != 0 && !QFileInfo::exists(file))
                    continue;
                fDocuments.push_back({extension, LoadUpgradeDocument(file)});
                // The search ended at the old end of the list, and push_back can invalidate that
                // iterator.
                known = fDocuments.end() - 1;
            }
            const IXMLADXPanel document = known->document;
            if (qstrcmp(extension, ".XML") == 0)
                fXMLADXPanel = document;
            // The version is read from each document in turn, so files of one panel that stand at
            // different versions are judged separately.
            if (!step->AppliesTo(upgrade::StrictInt(IXMLADXPanel(document).Get_CUDBVersion())))
                continue;
            step->SetADXPanel(document);
            step->Apply();
            ++changed;
        }
    } catch (...) {
        // The step is destroyed when this function ends, so the pointer to it is cleared on the
        // way out by exception too.
        fCompatibilityItem = nullptr;
        throw;
    }
    fCompatibilityItem = nullptr;
    return changed;
}

void TDataCompatibility::DocumentChanged(const IXMLADXPanel& document)
{
    // Matched by node, not by name; a document that is not in the list is ignored.
    for (TDocument& known : fDocuments)
        if (known.document.Node() == document.Node())
            known.changed = true;
}

void TDataCompatibility::SaveDocuments()
{
    for (TDocument& known : fDocuments) {
        if (!known.changed)
            continue;
        known.document.OwnerDocument().Save();
        // Cleared after the save, so a document whose save throws still counts as changed.
        known.changed = false;
    }
}

// For a step that is not tied to a document: it runs once, without a version test and without
// SetADXPanel.
void TDataCompatibility::ExecuteOnce(std::unique_ptr<TDataCompatibilityItem> step)
{
    step->fOwner = this;
    fCompatibilityItem = step.get();
    try {
        step->Apply();
    } catch (...) {
        fCompatibilityItem = nullptr;
        throw;
    }
    fCompatibilityItem = nullptr;
}

bool UpgradePanelFiles(const QString& projectPath, const QString& panelName, QString& error)
{
    // Declared outside both try blocks so that the second one, and its Rollback, can use the
    // backups made in the first.
    std::unique_ptr<TDataCompatibility> driver;
    try {
        driver = std::make_unique<TDataCompatibility>(projectPath, panelName);
        // Tested before the backup, so an up-to-date panel causes no copies.
        if (driver->PanelXmlIsUpdated())
            return true;
        driver->BackupFiles();
    } catch (const std::exception& e) {
        error = MessageOf(e);
        qCWarning(lcPanels) << "upgrade of" << panelName << "not started:" << error;
        return false;
    }
    try {
        // The extension file is added just when this step applied to some document, and an
        // existing one is left alone. Noting it lets Rollback delete it; a failed write is logged
        // and the upgrade goes on.
        if (driver->Execute(std::make_unique<TADX1ToADX2>()) > 0) {
            const QString extension = driver->PanelFile(".EXT");
            if (!QFileInfo::exists(extension)) {
                if (WriteTextFile(extension, GetADXPanelExtensionTemplate()))
                    driver->NoteCreatedFile(extension);
                else
                    qCWarning(lcPanels) << "upgrade: cannot write" << extension;
            }
        }
        // The version tests read the trees as the earlier steps left them, so another order could
        // change which steps apply.
        driver->Execute(std::make_unique<TADX2ToADX3>());
        driver->Execute(std::make_unique<TADX3ToADX4>());
        driver->Execute(std::make_unique<TADXToADXExtended>());
        // The edited documents reach the disk here, once the steps have all run without throwing.
        driver->SaveDocuments();
    } catch (const std::exception& e) {
        error = MessageOf(e);
        qCWarning(lcPanels) << "upgrade of" << panelName << "failed, files put back:" << error;
        const QString kept = driver->Rollback();
        if (!kept.isEmpty())
            error += u'\n' + Tr("Not every file could be restored; the copies are kept:") + u' ' + kept;
        return false;
    }
    return true;
}

} // namespace zel
