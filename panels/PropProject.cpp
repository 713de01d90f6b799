/*
 * Keeps one project document bound in fProject and serves its regions, sites and panels by
 * position and by property name. Values pass through the name tables to attributes of the document
 * in memory; the file changes only when a save method runs. Adds and deletes end in SaveProject,
 * which refuses a file that is missing or was changed on disk. A delete first moves the panel
 * files aside, so that a failed save can bring back both the files and the document. The activity
 * log is a second document, with its own opening and saving.
 */
#include "panels/PropProject.h"
#include "core/ProgramDate.h"
#include "panels/PanelsLog.h"

#include "core/ADXPropDecl.h"
#include "core/ADXFiles.h"
#include "core/PanelDocuments.h"
#include "core/CommonRoutines.h"
#include "panels/CutSaveLeftovers.h"
#include "panels/PanelBase.h"
#include "panels/KeptConfiguration.h"
#include "panels/PanelFilesAside.h"
#include "panels/PanelRenameRecord.h"
#include "panels/PanelSaveStamp.h"
#include "core/FolderRoutines.h"
#include "core/ProjectDocumentCheck.h"
#include "core/ValidName.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/XmlError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace zel {

namespace {

// Property name -> attribute of the project, region and site elements.
struct TNameEntry {
    const char* prop;
    const char* attr;
};

// Shared by the project, region and site elements. Where the two spellings differ the row
// translates: Fax is stored as FAX, Address_Line_1 as Address1.
const TNameEntry kStorageNames[] = {
    {"ItemName", "Name"},          {"Start_Date", "StartDate"}, {"Contact_Name", "ContactName"},
    {"Address_Line_1", "Address1"}, {"Address_Line_2", "Address2"}, {"City", "City"},
    {"State", "State"},            {"Postal_Code", "PostalCode"}, {"Country", "Country"},
    {"Phone", "Phone"},            {"Fax", "FAX"},              {"E_Mail_Address", "EMail"},
    {"Comment", "Comment"},
};
const TNameEntry kProjectOnlyNames[] = {{"Version", "Version"}, {"Changes", "Changes"}};
const TNameEntry kPanelNames[] = {{"ItemName", "Name"}, {"PanelType", "PanelType"}, {"Status", "Status"}};
// The order fixes the index CounterOf returns, which the switches in GetProjectInfo and
// SetProjectInfo rely on; a new counter needs the loop bound and both switches extended.
const char* const kCounters[] = {"RegionCounter", "SiteCounter", "PanelCounter"};

// The array length is deduced, so a table can grow without a count to update. Null means the table
// does not know the name, which in the end reads as empty text and writes nothing.
template <std::size_t N> const char* AttrOf(const TNameEntry (&table)[N], const QString& propName)
{
    for (const TNameEntry& entry : table)
        if (propName.compare(QLatin1String(entry.prop), Qt::CaseInsensitive) == 0)
            return entry.attr;
    return nullptr;
}

// The common table is asked first and the project's own table only when project is true, so
// Version is known for the project and unknown for a region or site.
const char* StorageAttr(const QString& propName, bool project)
{
    if (const char* attr = AttrOf(kStorageNames, propName))
        return attr;
    return project ? AttrOf(kProjectOnlyNames, propName) : nullptr;
}

// 0, 1, 2 for RegionCounter, SiteCounter, PanelCounter; -1 for any other name.
int CounterOf(const QString& propName)
{
    for (int i = 0; i < 3; ++i)
        if (propName.compare(QLatin1String(kCounters[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A start date written where the decimal separator is "," is handed out in the "." form every
// reader expects.
QString NormalizedDayCount(const QString& text)
{
    // Text that already has a point is left alone: 1.234,5 stays as it is, while 45000,5 goes on
    // to become 45000.5.
    if (!text.contains(u',') || text.contains(u'.'))
        return text;
    QString dotted = text;
    dotted.replace(u',', u'.');
    bool ok = false;
    QLocale::c().toDouble(dotted.trimmed(), &ok);
    // The changed text is used only if it reads as a number in the C locale: 1,2,3 would become
    // 1.2.3, which does not, so the stored text is returned.
    return ok ? dotted : text;
}

// Only the text handed out is normalized; the attribute in the document keeps its comma until
// something writes it.
QString ReadStorageAttr(TXMLNode element, const char* attr)
{
    const QString text = element.GetAttribute(attr);
    return qstrcmp(attr, "StartDate") == 0 ? NormalizedDayCount(text) : text;
}

// Spaces around the number are accepted. Empty text, 1.5, 0x10 and 2147483648, which is beyond a
// 32-bit int, throw EConvertError instead of counting as zero.
int ToCounter(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return value;
}

// "mm/dd/yyyy" whatever the user's locale.
QString ActivityDate(const QDateTime& now)
{
    return ProgramDateText(now.date());
}

// The time in the program's time form with seconds, as the date is in its short date form.
QString ActivityTime(const QDateTime& now)
{
    return ProgramTimeText(now.time());
}

// The files of a panel in a folder: its documents, found as the program finds them (the one rule
// a rename and its settling follow too).
QStringList PanelFilesIn(const QString& folder, const QString& panelName)
{
    QStringList found;
    for (const QString& name : PanelDocumentsIn(folder, panelName))
        found << QDir(folder).filePath(name);
    return found;
}

} // namespace

TPropProject::TPropProject(QObject* owner) : TPropStorageItem(owner)
{
    setObjectName(QStringLiteral("Project"));
    Now = [] { return QDateTime::currentDateTime(); };
    SetHelpPrefix(QStringLiteral("Project_"));
    AddDescDisplayStr(QStringLiteral("ItemName"), Tr("Project Name"));
    AddDescDisplayStr(QStringLiteral("Version"), Tr("Version"));
    AddBaseType(QStringLiteral("ItemName"), TBaseType::btName);
    Disable(QStringLiteral("ItemName"));
    Disable(QStringLiteral("Version"));
    Hidden(QStringLiteral("Project_Name"));
    Hidden(QStringLiteral("Folder"));
    Hidden(QStringLiteral("Changes"));
}

QString TPropProject::Project_Name() { return ItemName(); }
void TPropProject::SetProject_Name(const QString& value) { SetItemName(value); }

// ---------------------------------------------------------------- binding

void TPropProject::PushProperty(const QString& propName)
{
    if (HasProject())
        SetProjectInfo(propName, GetPropText(this, propName));
}

bool TPropProject::PullProperty(const QString& propName, QString& value)
{
    if (!HasProject())
        return false;
    value = GetProjectInfo(propName);
    // Empty text can mean an attribute without text or a name that has no attribute at all. Only
    // the first clears the field.
    if (value.isEmpty() && StorageAttr(propName, true))
        ClearTextField(propName);
    return true;
}

// ---------------------------------------------------------------- opening and saving

bool TPropProject::OpenProject(const QString& fileName)
{
    // The file is found whatever the letter case of its name. When nothing matches, the given name
    // is used on, so that the reason for a failure names the file asked for.
    const QString onDisk = FindFileNoCase(fileName);
    const QString path = onDisk.isEmpty() ? fileName : onDisk;
    const QString shown = QDir::toNativeSeparators(path);
    try {
        // Loaded into a local first: a file that cannot be read, or is refused below for a name,
        // leaves fProject and its unsaved changes as they were.
        IXMLProject project = LoadProject(path);
        // A name its files cannot hold (from an archive or another tool) is refused before
        // anything of the project is used.
        const TProjectDocumentCheck check = CheckProjectDocument(path, shown);
        if (!check.NameFault.isEmpty()) {
            fLastError = check.NameFault;
            qCWarning(lcPanels) << "Project refused:" << check.NameFault;
            return false;
        }
        fProject = std::move(project);
        // A delete the last run did not finish is finished or undone, as the document says, and
        // a configuration kept for an answer it never took goes back or is set aside.
        const QString version = QFileInfo(path).absolutePath();
        // From here on files in the version folder are settled by the panel names of the document,
        // which is why the name check has to come first.
        const QString renames = SettleInterruptedRenames(version, check);
        SettleInterruptedDeletes(version, check.PanelNames);
        RemoveCutSaveLeftovers(version);
        if (!renames.isEmpty())
            ShowMessage(renames);
        const TKeptSettling settled = SettleKeptFiles(version, check);
        if (const QString notice = KeptFilesNotice(settled); !notice.isEmpty())
            ShowMessage(notice);
        if (const QString notice = KeptFilesReadOnlyNotice(settled); !notice.isEmpty()) {
            if (OnInformation)
                OnInformation(notice);
            else
                ShowMessage(notice);
        }
        return true;
    } catch (const std::exception& e) {
        // The reason always names the file, also where the parser's own text does not.
        const QString reason = QString::fromUtf8(e.what());
        // Both spellings of the path are looked for, with slashes and with the platform's
        // separators, so a reason that already names the file does not name it twice.
        fLastError = reason.contains(path) || reason.contains(shown)
                         ? reason
                         : Tr("Cannot open \"%1\": %2").arg(shown, reason.isEmpty() ? Tr("the system gave no reason") : reason);
        qCWarning(lcPanels) << "Cannot open the project" << fileName << ":" << e.what();
        return false;
    }
}

bool TPropProject::HasUnsavedChanges() const
{
    if (!HasProject())
        return false;
    const TXMLDocument& document = fProject.OwnerDocument();
    // A file that is gone counts as unsaved whatever the document's own state, since its content
    // is then no longer on disk under that name.
    return document.HasUnsavedChanges() || !QFileInfo(document.FileName()).isFile();
}

bool TPropProject::ChangedOnDisk() const
{
    return HasProject() && SaveGoesOverChangeOnDisk(fProject.OwnerDocument());
}

void TPropProject::WriteOverChangeOnDisk()
{
    // Nothing is written here. The file as it stands now becomes the recorded one, so the
    // ChangedOnDisk test in SaveProject no longer stops the save; a change made to the file after
    // this call counts as a new one.
    if (HasProject())
        fProject.OwnerDocument().RecordFileOnDisk();
}

bool TPropProject::TakeFileOnDisk()
{
    if (!HasProject())
        return false;
    const QString file = fProject.OwnerDocument().FileName();
    try {
        // Read into a local as in OpenProject, so a failure keeps the document held. Unlike there,
        // no settling of renames, deletes or kept files follows.
        IXMLProject project = LoadProject(file);
        project.OwnerDocument().SetFileName(file);
        // A name its files cannot hold is refused, as at the opening.
        const TProjectDocumentCheck check = CheckProjectDocument(file, QDir::toNativeSeparators(file));
        if (!check.NameFault.isEmpty()) {
            fLastError = check.NameFault;
            qCWarning(lcPanels) << "The project file read again is refused:" << check.NameFault;
            return false;
        }
        // The former document is let go here with its unsaved changes; element handles taken from
        // it earlier do not belong to the document now bound.
        fProject = std::move(project);
        return true;
    } catch (const std::exception& e) {
        fLastError = QString::fromUtf8(e.what());
        qCWarning(lcPanels) << "The project file could not be read again:" << e.what();
        return false;
    }
}

bool TPropProject::FileChangedOnDisk() const
{
    return HasProject() && fProject.OwnerDocument().ChangedOnDisk();
}

TPropProject::TState TPropProject::HeldState() const
{
    if (!HasProject())
        return {};
    const TXMLDocument& doc = fProject.OwnerDocument();
    // The text is a serialized copy that later edits of the document cannot reach. Without a
    // project the state returned above has empty text, which TakeBack ignores.
    return {doc.SaveToData(), doc.Modified()};
}

void TPropProject::TakeBack(const TState& state)
{
    if (!HasProject() || state.Text.isEmpty())
        return;
    const TXMLDocument& now = fProject.OwnerDocument();
    try {
        const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(state.Text, now.FileName());
        // The name now still refers to the document in fProject, so the file record has to be
        // taken over before the last step replaces fProject.
        doc->TakeFileRecordOf(now);
        // Set from the state, as a freshly loaded document cannot know whether its text had been
        // saved.
        doc->RestoreModified(state.Modified);
        fProject = TXMLNode(doc, doc->DocumentElement()).As<IXMLProject>();
    } catch (const std::exception& e) {
        qCWarning(lcPanels) << "The project could not be taken back as it was:" << e.what();
    }
}

bool TPropProject::SaveProject()
{
    if (!HasProject())
        return false;
    try {
        const TXMLDocument& doc = fProject.OwnerDocument();
        // Tested first, because HasUnsavedChanges is true for a missing file too and would let the
        // method go on towards writing it anew.
        if (!QFileInfo::exists(doc.FileName())) {
            fLastError = FillS(Tr("The project file %s no longer exists."), {QDir::toNativeSeparators(doc.FileName())});
            qCWarning(lcPanels) << "The project file" << doc.FileName() << "no longer exists: the project was not saved";
            return false;
        }
        // A document that holds nothing its file does not is left as it is: the file keeps its
        // bytes and its time, and a save another program made since is not written over.
        if (!HasUnsavedChanges())
            return true;
        // Reached only with something to write: an unchanged document has returned true above,
        // even if its file was changed meanwhile.
        if (doc.ChangedOnDisk()) {
            fLastError = ChangedOnDiskText(doc.FileName());
            qCWarning(lcPanels) << "The project file is not written over:" << fLastError;
            return false;
        }
        doc.Save();
        return true;
    } catch (const std::exception& e) {
        fLastError = QString::fromUtf8(e.what());
        qCWarning(lcPanels) << Q_FUNC_INFO << "failed:" << e.what();
        return false;
    }
}

bool TPropProject::SaveProjectKeepingChangeOnDisk(TKeptBeside& kept)
{
    // Cleared first, so that a call that ends in SaveProject leaves nothing in it from an earlier
    // one.
    kept = TKeptBeside();
    if (!ChangedOnDisk())
        return SaveProject();
    const TXMLDocument& doc = fProject.OwnerDocument();
    qCWarning(lcPanels) << "The project file changed on disk is left as it is:" << doc.FileName();
    return SaveBesideItsFile(doc, kept, fLastError);
}

bool TPropProject::SaveProjectAs(const QString& fileName)
{
    if (!HasProject() || fileName.isEmpty())
        return false;
    try {
        fProject.OwnerDocument().Save(fileName);
        return true;
    } catch (const std::exception& e) {
        fLastError = QString::fromUtf8(e.what());
        qCWarning(lcPanels) << Q_FUNC_INFO << "failed:" << e.what();
        return false;
    }
}

// The positional accessors and the value and structure methods reach the document through here, so
// with no project open they throw instead of working on a null element.
IXMLProject& TPropProject::Project()
{
    if (!HasProject())
        throw EXmlError(QStringLiteral("No project is open."));
    return fProject;
}

IXMLRegion TPropProject::RegionAt(int r) { return Project().Items(r); }
IXMLSite TPropProject::SiteAt(int r, int s) { return RegionAt(r).Items(s); }
IXMLPanel TPropProject::PanelAt(int r, int s, int n) { return SiteAt(r, s).Items(n); }

// ---------------------------------------------------------------- values

QString TPropProject::GetProjectInfo(const QString& propName)
{
    IXMLProject& project = Project();
    // Counters are asked for first, as they are not in the name tables and would otherwise come
    // back as empty text.
    switch (CounterOf(propName)) {
    case 0: return QString::number(project.Get_RegionCounter());
    case 1: return QString::number(project.Get_SiteCounter());
    case 2: return QString::number(project.Get_PanelCounter());
    default: break;
    }
    const char* attr = StorageAttr(propName, true);
    return attr ? ReadStorageAttr(project, attr) : QString();
}

bool TPropProject::SetProjectInfo(const QString& propName, const QString& value)
{
    IXMLProject& project = Project();
    switch (CounterOf(propName)) {
    // ToCounter throws before the setter runs, so bad text leaves the stored counter as it was.
    case 0: project.Set_RegionCounter(ToCounter(value)); return true;
    case 1: project.Set_SiteCounter(ToCounter(value)); return true;
    case 2: project.Set_PanelCounter(ToCounter(value)); return true;
    default: break;
    }
    // An unknown name writes nothing and still returns true. An empty ItemName is written here,
    // while SetStorageInfo refuses it for regions and sites.
    if (const char* attr = StorageAttr(propName, true))
        project.SetAttribute(attr, value);
    return true;
}

QString TPropProject::GetRegionInfo(int r, const QString& propName)
{
    const IXMLRegion region = RegionAt(r);
    const char* attr = StorageAttr(propName, false);
    return attr ? ReadStorageAttr(region, attr) : QString();
}

QString TPropProject::GetSiteInfo(int r, int s, const QString& propName)
{
    const IXMLSite site = SiteAt(r, s);
    const char* attr = StorageAttr(propName, false);
    return attr ? ReadStorageAttr(site, attr) : QString();
}

bool TPropProject::SetStorageInfo(TXMLNode element, const QString& propName, const QString& value,
                                  const char* blankMessage)
{
    const char* attr = StorageAttr(propName, false);
    if (!attr)
        return true;
    // The attribute is compared, not propName, since the property name may come in any letter
    // case. The other fields may be emptied.
    if (qstrcmp(attr, "Name") == 0 && value.isEmpty()) {
        ShowMessage(LocalizeText(QString::fromLatin1(blankMessage)));
        return true;
    }
    element.SetAttribute(attr, value);
    return true;
}

bool TPropProject::SetRegionInfo(int r, const QString& propName, const QString& value)
{
    return SetStorageInfo(RegionAt(r), propName, value, "Region cannot be blank");
}

bool TPropProject::SetSiteInfo(int r, int s, const QString& propName, const QString& value)
{
    return SetStorageInfo(SiteAt(r, s), propName, value, "Site cannot be blank");
}

QString TPropProject::GetPanelInfo(int r, int s, int n, const QString& propName)
{
    IXMLPanel panel = PanelAt(r, s, n);
    const char* attr = AttrOf(kPanelNames, propName);
    return attr ? panel.GetAttribute(attr) : QString();
}

bool TPropProject::SetPanelInfo(int r, int s, int n, const QString& propName, const QString& value)
{
    IXMLPanel panel = PanelAt(r, s, n);
    if (const char* attr = AttrOf(kPanelNames, propName))
        panel.SetAttribute(attr, value);
    return true;
}

void TPropProject::ShowMessage(const QString& text)
{
    // Calling an empty std::function throws, so with no OnMessage set the text is dropped.
    if (OnMessage)
        OnMessage(text);
}

// ---------------------------------------------------------------- structure

int TPropProject::NumRegion() { return Project().Count(); }
int TPropProject::NumSite(int r) { return RegionAt(r).Count(); }
int TPropProject::NumPanel(int r, int s) { return SiteAt(r, s).Count(); }

// The Add methods end here. SaveProject writes the whole document, so values set earlier in memory
// and counters advanced by NextCounter reach the file along with the new item.
bool TPropProject::SaveAfterChange() { return SaveProject(); }

void TPropProject::SetDefaultRegion(IXMLRegion region, const QString& regionName)
{
    const QString country = Project().Get_Country();
    region.Set_Name(regionName);
    region.Set_StartDate(FloatToUSText(DateTimeToDayCount(Now())));
    region.Set_ContactName(QString());
    region.Set_Address1(QString());
    region.Set_Address2(QString());
    region.Set_City(QString());
    region.Set_State(QString());
    region.Set_PostalCode(QString());
    region.Set_Country(country);
    region.Set_Phone(QString());
    region.Set_FAX(QString());
    region.Set_EMail(QString());
    region.Set_Comment(QString());
}

void TPropProject::SetDefaultSite(IXMLSite site, const QString& siteName)
{
    // Country comes from the project and not from the region around the site, which may hold
    // another one.
    const QString country = Project().Get_Country();
    site.Set_Name(siteName);
    site.Set_StartDate(FloatToUSText(DateTimeToDayCount(Now())));
    site.Set_ContactName(QString());
    site.Set_Address1(QString());
    site.Set_Address2(QString());
    site.Set_City(QString());
    site.Set_State(QString());
    site.Set_PostalCode(QString());
    site.Set_Country(country);
    site.Set_Phone(QString());
    site.Set_FAX(QString());
    site.Set_EMail(QString());
    site.Set_Comment(QString());
}

bool TPropProject::AddRegion(int r, const QString& regionName)
{
    SetDefaultRegion(Project().Insert(r), regionName);
    return SaveAfterChange();
}

bool TPropProject::AddSite(int r, int s, const QString& siteName)
{
    SetDefaultSite(RegionAt(r).Insert(s), siteName);
    return SaveAfterChange();
}

bool TPropProject::AddSiteAsRegion(int r, const QString& siteName)
{
    IXMLRegion region = Project().Insert(r);
    region.Set_Name(QString());
    region.Set_Country(Project().Get_Country());
    IXMLSite site = region.Add();
    SetDefaultSite(site, siteName);
    site.Set_Country(region.Get_Country());
    return SaveAfterChange();
}

void TPropProject::FillPanel(IXMLPanel panel, const QString& panelName, TPanelType panelType, const QString& status)
{
    panel.Set_Name(panelName);
    panel.Set_PanelType(PanelTypeName(panelType));
    panel.Set_Status(status);
}

bool TPropProject::AddPanel(int r, int s, int n, const QString& panelName, TPanelType panelType)
{
    FillPanel(SiteAt(r, s).Insert(n), panelName, panelType, LocalizeText(QStringLiteral("Draft")));
    return SaveAfterChange();
}

bool TPropProject::AddPanelAsRegion(int r, const QString& panelName, TPanelType panelType)
{
    // The new panel ends up at position (r, 0, 0): first entry of the first site of the inserted
    // region. Regions that stood at r or after it move up by one.
    IXMLRegion region = Project().Insert(r);
    region.Set_Name(QString());
    IXMLSite site = region.Add();
    site.Set_Name(QString());
    FillPanel(site.Add(), panelName, panelType, QStringLiteral("Draft"));
    return SaveAfterChange();
}

bool TPropProject::AddPanelAsSite(int r, int s, const QString& panelName, TPanelType panelType)
{
    IXMLSite site = RegionAt(r).Insert(s);
    site.Set_Name(QString());
    FillPanel(site.Add(), panelName, panelType, QStringLiteral("Draft"));
    return SaveAfterChange();
}

bool TPropProject::DeleteEntry(const QList<TPanelAt>& panels, const std::function<void()>& removeEntry)
{
    // Stays true until the save has succeeded, so the early returns, and an exception from a bad
    // position, report the entry as kept.
    fEntryKept = true;
    fLastError.clear();
    IXMLProject& project = Project();
    const QString folder = TADXFiles::Instance().GetProjectVersionPath(project.Get_Name(), project.Get_Version());
    // A read of a panel that another program waits on keeps its files: nothing is deleted.
    if (const QString why = HeldElsewhere(panels, folder); !why.isEmpty()) {
        fLastError = why;
        qCInfo(lcPanels) << "Delete refused:" << fLastError;
        return false;
    }
    QStringList files;
    for (const TPanelAt& at : panels) {
        // Names have to be gathered before removeEntry runs; afterwards these positions point to
        // other entries or to none.
        const QString panelName = PanelAt(at.r, at.s, at.n).Get_Name();
        // With no folder or no valid name there is no file to look for, so the entry is later
        // removed without moving files for it.
        if (folder.isEmpty() || !IsValidName(panelName))
            continue;
        files += PanelFilesIn(folder, panelName);
    }
    // The files go aside first, into a folder of the version folder; one that cannot go puts
    // back those that went, and nothing is deleted. A file that cannot go back stays aside with
    // its folder, which the next opening of the version settles; the reason says where it is.
    TFilesAside aside;
    // Holds aside by reference and asks Kept() when called, so it gives the right list only after
    // SetAside or PutBack has tried to return the files.
    const auto keptAside = [&aside](const QString& why) {
        if (aside.Kept().isEmpty())
            return why;
        QStringList kept;
        for (const QString& file : aside.Kept())
            kept << QDir::toNativeSeparators(file);
        return why + u'\n'
               + Tr("These files could not be put back where they were; they are kept aside, and the next "
                    "opening of the version puts them back: %1")
                     .arg(kept.join(QStringLiteral(", ")));
    };
    QString failed;
    QString reason;
    if (!aside.SetAside(folder, files, &failed, &reason)) {
        fLastError = keptAside(Tr("Cannot delete the file %1: %2").arg(QDir::toNativeSeparators(failed), reason));
        qCWarning(lcPanels) << "Delete refused:" << fLastError;
        return false;
    }
    // Taken after the files went aside and before removeEntry, so it holds the entry in its place
    // together with unsaved changes made earlier.
    const TState before = HeldState();
    removeEntry();
    if (!SaveProject()) {
        const QString why = fLastError;
        // The files go back before the message is built, because keptAside has to know which of
        // them could not.
        aside.PutBack();
        // The project takes back the entry, as it was before: no later save writes it over a
        // file that refused it, nor writes at all when nothing else was changed.
        TakeBack(before);
        fLastError = keptAside(Tr("Nothing was deleted: the project could not be saved. %1").arg(why));
        return false;
    }
    // The saved project no longer lists the entry, so a failure from here on concerns leftover
    // files only and nothing is put back.
    fEntryKept = false;
    if (!aside.Remove()) {
        QStringList left;
        for (const QString& file : aside.Left())
            left << QDir::toNativeSeparators(file);
        fLastError = Tr("These files could not be deleted: %1").arg(left.join(QStringLiteral(", ")));
        qCWarning(lcPanels) << fLastError;
        return false;
    }
    return true;
}

QList<TPropProject::TPanelAt> TPropProject::PanelsUnder(int r, int s, int n)
{
    // The position is not checked here; PanelAt raises for a bad one when the list is used.
    if (n >= 0)
        return {{r, s, n}};
    QList<TPanelAt> panels;
    // A negative s takes every site: with three sites the loop runs over 0, 1 and 2. With s = 1 it
    // runs from 1 to below 2, that one site.
    for (int site = s < 0 ? 0 : s; site < (s < 0 ? NumSite(r) : s + 1); ++site)
        for (int panel = 0; panel < NumPanel(r, site); ++panel)
            panels.append({r, site, panel});
    return panels;
}

QString TPropProject::HeldElsewhere(const QList<TPanelAt>& panels, const QString& folder)
{
    if (folder.isEmpty())
        return {};
    for (const TPanelAt& at : panels) {
        const QString panelName = PanelAt(at.r, at.s, at.n).Get_Name();
        if (!IsValidName(panelName))
            continue;
        // Stops at the first kept panel, so the message names one even when several are held.
        if (const QString why = KeptForAnotherProgram(QDir(folder).filePath(panelName + QStringLiteral(".XML")));
            !why.isEmpty())
            return Tr("The panel %1 cannot be deleted now:").arg(panelName) + u'\n' + why;
    }
    return {};
}

QString TPropProject::WhyNotDeletable(int r, int s, int n)
{
    IXMLProject& project = Project();
    // The answer holds for this moment only: DeleteEntry asks again, since a read may begin while
    // the technician is deciding.
    return HeldElsewhere(PanelsUnder(r, s, n),
                         TADXFiles::Instance().GetProjectVersionPath(project.Get_Name(), project.Get_Version()));
}

bool TPropProject::DeletePanel(int r, int s, int n)
{
    // The panel list is built before DeleteEntry starts, while the removal waits in the lambda
    // until the files are aside. Capturing by reference works because DeleteEntry calls the lambda
    // before it returns.
    return DeleteEntry(PanelsUnder(r, s, n), [&] { SiteAt(r, s).Delete(n); });
}

bool TPropProject::DeleteSite(int r, int s)
{
    return DeleteEntry(PanelsUnder(r, s, -1), [&] { RegionAt(r).Delete(s); });
}

bool TPropProject::DeleteRegion(int r)
{
    return DeleteEntry(PanelsUnder(r, -1, -1), [&] { Project().Delete(r); });
}

// ---------------------------------------------------------------- running numbers

int TPropProject::NextCounter(const char* counter)
{
    // With 5 stored, 5 is returned and 6 is kept in memory. A number handed out with no save after
    // it is therefore given again once the project is reopened.
    const int n = ToCounter(GetProjectInfo(QString::fromLatin1(counter)));
    SetProjectInfo(QString::fromLatin1(counter), QString::number(n + 1));
    return n;
}

int TPropProject::GetRegionCounter() { return NextCounter("RegionCounter"); }
int TPropProject::GetSiteCounter() { return NextCounter("SiteCounter"); }
int TPropProject::GetPanelCounter() { return NextCounter("PanelCounter"); }

// ---------------------------------------------------------------- activity log

bool TPropProject::OpenActivity(const QString& aFileName)
{
    try {
        const QString onDisk = FindFileNoCase(aFileName);
        // The template is written only when no file matches in any letter case, so an existing log
        // is not replaced by an empty one.
        if (onDisk.isEmpty() && !WriteTextFile(aFileName, GetActivitiesTemplate()))
            return false;
        fActivities = LoadActivities(onDisk.isEmpty() ? aFileName : onDisk);
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcPanels) << Q_FUNC_INFO << "failed:" << e.what();
        return false;
    }
}

bool TPropProject::AddActivity(const QString& aUserName, const QString& aActivity)
{
    if (fActivities.IsNull())
        return false;
    try {
        // Tested before the insertion: at 1000 entries none is dropped and the log grows to 1001;
        // at 1001 the last one goes and the new one makes it 1001 again.
        if (fActivities.Count() > MaxActivities)
            fActivities.Delete(fActivities.Count() - 1);
        // Position 0 keeps the newest entry first, which is what makes the last one the oldest.
        IXMLActivity entry = fActivities.Insert(0);
        // The clock is read once, so that date and time belong to the same moment even around
        // midnight.
        const QDateTime now = Now();
        entry.Set_Date(ActivityDate(now));
        entry.Set_Time(ActivityTime(now));
        entry.Set_UserName(aUserName);
        entry.Set_Action(aActivity);
    } catch (const std::exception& e) {
        qCWarning(lcPanels) << Q_FUNC_INFO << "failed:" << e.what();
        return false;
    }
    // If this save fails the entry stays in memory, and a later successful save writes it.
    return SaveActivity();
}

bool TPropProject::SaveActivity()
{
    if (fActivities.IsNull())
        return false;
    try {
        fActivities.OwnerDocument().Save();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcPanels) << Q_FUNC_INFO << "failed:" << e.what();
        return false;
    }
}

} // namespace zel
