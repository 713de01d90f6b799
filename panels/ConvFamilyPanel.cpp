/*
 * Keeps a conventional panel's values in one panel document and opens, saves, renames and swaps
 * that document. The property handlers pass a name table, a rule table and a callback that finds
 * the element, so a value is read from whichever document is bound at that moment. SavePanel goes
 * through its refusals in a set order before the file is stamped and written, and the other file
 * methods either reuse it or go around it on purpose. A reload or swap also has to clear the flags
 * that belonged to the former document.
 */
#include "panels/ConvFamilyPanel.h"

#include "schemas/ConvFamilyElements.h"

#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/DocumentGeneration.h"
#include "core/FileFailures.h"
#include "core/PropPanel.h"
#include "core/PropRemoteModule.h"
#include "core/RegularFile.h"
#include "panels/ConvPanelRules.h"
#include "panels/KeptConfiguration.h"
#include "panels/PanelSaveStamp.h"
#include "panels/PanelTexts.h"
#include "panels/PanelsLog.h"
#include "schemas/XmlError.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>
#include <utility>

namespace zel {

namespace {

// The contact's comment lives in the element Comment, the rest in Contact.
TXMLNode ContactElement(const TXMLNode& root, const QString& propName)
{
    // The choice rests on position 10 in ContactPropNames, so reordering that table would send the
    // comment to the wrong element.
    return root.ChildNode(PropNameIndex(ContactPropNames, propName) == 10 ? "Comment" : "Contact");
}

// The banner line number chooses the attribute, whatever the property name.
const char* LCDAttribute(int lcdNum)
{
    // Numbers other than 1 and 2 give null, which SetLCD and GetLCD must test before using the
    // name.
    return lcdNum == 1 ? "LCDMessage1" : (lcdNum == 2 ? "LCDMessage2" : nullptr);
}

} // namespace

TConvFamilyPanel::TConvFamilyPanel(QObject* owner, const TConvFamilyRules& rules) : TPanelBase(owner), fRules(rules) {}

TConvFamilyPanel::~TConvFamilyPanel() = default;

// Reaches the zones in the list at the time of the call; zones added later need another call.
void TConvFamilyPanel::SetOnUpdateNAC(const TOnUpdateProperty& handler)
{
    for (TPropBase* zone : fPropNACZones)
        zone->OnUpdate = handler;
}

// ---- Name and model ----

QString TConvFamilyPanel::GetPanelName() { return fPropPanel ? fPropPanel->Panel_Name() : QString(); }

void TConvFamilyPanel::SetPanelName(const QString& value)
{
    if (fPropPanel)
        fPropPanel->SetPanel_Name(value);
}

// Shows another name without making the panel look edited: the modified flag is read before the
// name is set and put back afterwards, so it must not be read later.
void TConvFamilyPanel::ShowUnderListedName(const QString& value)
{
    const TXMLNode root = PanelRoot();
    const bool modified = !root.IsNull() && root.OwnerDocument().Modified();
    SetPanelName(value);
    if (!root.IsNull())
        PanelRoot().OwnerDocument().RestoreModified(modified);
}

// Without a panel object the base class answers.
TPanelType TConvFamilyPanel::Panel_Type() { return fPropPanel ? fPropPanel->Model() : TPanelBase::Panel_Type(); }

QString TConvFamilyPanel::DocumentModel() const
{
    const TXMLNode root = PanelRoot();
    return root.IsNull() ? QString() : root.GetAttribute("Model");
}

// ---- Creation ----

void TConvFamilyPanel::BindPanelObject(TPropPanel* panel)
{
    fPropPanel = panel;
    // These handlers capture this panel, so the object must not call them once the panel is gone.
    panel->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetPanel(s, n, v); };
    panel->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetPanel(s, n); };
    panel->setObjectName(QStringLiteral("PANEL"));
}

void TConvFamilyPanel::CreateRemoteModule()
{
    fPropRemoteModule = CreateProp<TPropRemoteModule>(this);
    fPropRemoteModule->OnSetRemoteModule = [this](TPropBase* s, const QString& n, const QString& v) {
        return SetRemoteModule(s, n, v);
    };
    fPropRemoteModule->OnGetRemoteModule = [this](TPropBase* s, const QString& n) { return GetRemoteModule(s, n); };
    fPropRemoteModule->setObjectName(QStringLiteral("Remote_Module"));
}

// ---- Files ----

bool TConvFamilyPanel::OpenPanelFile(const QString& aPanelFilePath, bool showErrors)
{
    // Cleared ahead of the checks, so an open that fails has dropped the earlier flag and refusals
    // too.
    fPanelDirty = false;
    ForgetStoreRefusals();
    // A pipe, a device or a link to one in the file's place is named with what it is, never read.
    if (const QString kind = NotRegularFileReason(aPanelFilePath); !kind.isEmpty()) {
        fError = FileOperationFailure(TFileOperation::Read, aPanelFilePath, kind);
        if (showErrors)
            ShowError(fError);
        return false;
    }
    if (!QFileInfo(aPanelFilePath).isFile()) {
        // The file on a line of its own, as for a damaged one.
        fError = LocalizeText(QLatin1String(FileDoesNotExistText)) + u'\n' + QDir::toNativeSeparators(aPanelFilePath);
        if (showErrors)
            ShowError(fError);
        return false;
    }
    // Only EXmlError is turned into a message here; other exceptions pass on to the caller.
    try {
        LoadPanelFile(aPanelFilePath);
    } catch (const EXmlError& e) {
        qCWarning(lcPanels) << "Cannot open" << aPanelFilePath << ":" << e.Message();
        if (showErrors)
            ShowError(e.Message());
        // The file and what is wrong with it, under the panel's own words.
        const QString reason = e.Message().contains(aPanelFilePath)
                                   ? e.Message()
                                   : QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(aPanelFilePath), e.Message());
        // The path is added to the reason above only when the message lacks it, so the file is not
        // named twice.
        fError = LocalizeText(QLatin1String(CannotParseDataText)) + u'\n' + reason;
        return false;
    }
    // A load that raised nothing still counts as failed when no document root came of it.
    return !PanelRoot().IsNull();
}

// True means the caller has nothing left to do, not that the file was written: refused writes and
// a document without unsaved changes both return true untouched.
bool TConvFamilyPanel::SavePanel()
{
    if (!fWritesRefused.isEmpty()) {
        qCInfo(lcPanels) << "The file of panel" << GetPanelName() << "is left to another program:" << fWritesRefused;
        return true;
    }
    LogUnstoredValues();
    const TXMLNode root = PanelRoot();
    // A null root does not return here. It passes the next two tests as well, since KeptElsewhere
    // has no file name to ask about, and reaches StampAndSavePanelDocument.
    if (!root.IsNull() && !PanelDocumentUnsaved(root.OwnerDocument()))
        return true;
    // A read of the panel begun in another program since it opened here: until its answer, the
    // file is that program's. What this panel holds stays, unsaved.
    if (const QString why = KeptElsewhere(); !why.isEmpty()) {
        // The root is not null here, because KeptElsewhere returns an empty reason without a
        // document.
        fError = Tr("%1 cannot be saved now:").arg(QDir::toNativeSeparators(root.OwnerDocument().FileName()))
                 + u'\n' + why;
        qCInfo(lcPanels) << "The file of panel" << GetPanelName() << "is not written:" << why;
        return false;
    }
    // Another program's save or a change by hand since this program read the file is never
    // written over unasked (WriteOverChangesOnDisk).
    if (!root.IsNull() && root.OwnerDocument().ChangedOnDisk()) {
        fError = ChangedOnDiskText(root.OwnerDocument().FileName());
        qCWarning(lcPanels) << "The file of panel" << GetPanelName() << "is not written over:" << fError;
        return false;
    }
    return StampAndSavePanelDocument(root, QString(), fError);
}

// Holds at most the one panel file. A panel whose writes are refused reports none, as SavePanel
// would not write it anyway.
QStringList TConvFamilyPanel::FilesChangedOnDisk() const
{
    const TXMLNode root = PanelRoot();
    if (!fWritesRefused.isEmpty() || root.IsNull() || !SaveGoesOverChangeOnDisk(root.OwnerDocument()))
        return {};
    return {root.OwnerDocument().FileName()};
}

// Without a conflict this is a plain SavePanel and kept stays as it was. With one, an entry is
// added to kept after the copy beside the file has been saved, so a failure adds nothing.
bool TConvFamilyPanel::SaveKeepingChangesOnDisk(QList<TKeptBeside>& kept)
{
    if (FilesChangedOnDisk().isEmpty())
        return SavePanel();
    // The file on disk stays; what the technician has for it goes beside it.
    LogUnstoredValues();
    TKeptBeside beside;
    if (!StampAndSavePanelDocumentBeside(PanelRoot(), beside, fError))
        return false;
    kept << beside;
    return true;
}

// Writes nothing itself: it records the file's present state as known, so that the next SavePanel
// is not stopped by the change on disk.
void TConvFamilyPanel::WriteOverChangesOnDisk()
{
    const TXMLNode root = PanelRoot();
    if (!root.IsNull())
        root.OwnerDocument().RecordFileOnDisk();
}

// Empty when nothing claims the file, and also when no document is open or it has no file name.
QString TConvFamilyPanel::KeptElsewhere() const
{
    const TXMLNode root = PanelRoot();
    const QString file = root.IsNull() ? QString() : root.OwnerDocument().FileName();
    return file.isEmpty() ? QString() : KeptForAnotherProgram(file);
}

// Asks afresh whether the reason still holds, using the path that belongs to the panel's current
// name. The stored fWritesRefused is not changed by the answer.
QString TConvFamilyPanel::WritesRefusedNow()
{
    if (fWritesRefused.isEmpty())
        return {};
    return KeptReasonNow(TADXFiles::Instance().GetPanelFileName(GetPanelName()));
}

// Asks none of SavePanel's questions about refused writes, other programs or changes on disk; the
// caller answers for the target name.
bool TConvFamilyPanel::SavePanelAs(const QString& fileName)
{
    LogUnstoredValues();
    return StampAndSavePanelDocument(PanelRoot(), fileName, fError);
}

// Matches SavePanel: a panel whose writes are refused has nothing it could save, so it reports no
// unsaved changes.
bool TConvFamilyPanel::HasUnsavedChanges() const
{
    const TXMLNode root = PanelRoot();
    return fWritesRefused.isEmpty() && !root.IsNull() && root.OwnerDocument().HasUnsavedChanges();
}

bool TConvFamilyPanel::StampedPanelData(QByteArray& data)
{
    LogUnstoredValues();
    TXMLNode root = PanelRoot();
    if (root.IsNull()) {
        fError = LocalizeText(QStringLiteral("No panel file is open."));
        return false;
    }
    try {
        // The stamp goes onto the root before the data is made, so the data contains it. Keep is
        // called after SaveToData, so an exception there leaves the stamp unkept.
        TPanelSaveStamp stamp(root);
        data = root.OwnerDocument().SaveToData();
        stamp.Keep();
        return true;
    } catch (const EXmlError& e) {
        fError = e.Message();
        return false;
    }
}

// The document in use stays bound; a copy of it is put aside. A failed copy also discards any
// configuration set aside earlier, so a later swap returns false instead of bringing back an
// outdated one.
bool TConvFamilyPanel::SetConfigurationAside()
{
    const TXMLNode held = PanelRoot();
    if (held.IsNull()) {
        fError = LocalizeText(QStringLiteral("No panel file is open."));
        return false;
    }
    try {
        fConfigurationAside = held.OwnerDocument().Copy();
        return true;
    } catch (const EXmlError& e) {
        fError = e.Message();
        fConfigurationAside.reset();
        return false;
    }
}

bool TConvFamilyPanel::SwapConfigurationAside()
{
    const TXMLNode held = PanelRoot();
    if (!fConfigurationAside || held.IsNull())
        return false;
    // The exchange puts the document in use aside and hands the one set aside to be bound. With A
    // bound and B aside, one call gives B bound and A aside, and a second call restores the start.
    BindPanelDocument(std::exchange(fConfigurationAside, held.DocumentPtr()));
    fPanelDirty = false;
    ForgetStoreRefusals();
    // The objects pull their values again, from the document now bound.
    DocumentChanged();
    return true;
}

// After the swap, the document that was in use is the one set aside, so the reset drops it along
// with its edits. With nothing set aside it returns false and changes nothing.
bool TConvFamilyPanel::TakeConfigurationBack()
{
    if (!SwapConfigurationAside())
        return false;
    fConfigurationAside.reset();
    return true;
}

void TConvFamilyPanel::TakeFileAsWritten()
{
    const TXMLNode root = PanelRoot();
    if (root.IsNull())
        return;
    // The file on disk becomes the known state while the document still counts as modified.
    // Marking comes last so that the document ends up with something to save.
    root.OwnerDocument().RecordFileOnDisk();
    root.OwnerDocument().MarkModified();
}

bool TConvFamilyPanel::RenamePanelFiles(const QString& oldPanelName, const QString& newPanelName)
{
    // Tested before anything else, because SavePanel would return true here without writing and
    // the rename would go on.
    if (!fWritesRefused.isEmpty()) {
        fError = fWritesRefused;
        return false;
    }
    TPanelFileSet set;
    if (!CheckPanelRename(oldPanelName, newPanelName, &set))
        return false;
    // Saved before the move because the document is read again from disk below, which would lose
    // unsaved edits. A save that is refused stops the rename while the files still have their old
    // names.
    if (!PanelRoot().IsNull() && !SavePanel())
        return false;
    if (!MovePanelFileSet(set, newPanelName))
        return false;
    TSeldomHandler<TOnUpdateProperty> handler;
    // The update handler is taken off for the reload and the change of name, then put back on
    // whichever object fPropPanel refers to by then.
    if (fPropPanel)
        handler = std::move(fPropPanel->OnUpdate);
    const QString newFile = TADXFiles::Instance().GetPanelFileName(newPanelName);
    try {
        LoadPanelFile(newFile);
        ForgetStoreRefusals();
    } catch (const std::exception& e) {
        qCWarning(lcPanels) << "Renamed panel" << newPanelName << "not reloaded:" << e.what();
        // The files are already moved, so a failed reload does not fail the rename. The document
        // still held is pointed at the new file, or its next save would go to the old name.
        const TXMLNode root = PanelRoot();
        if (!root.IsNull())
            root.OwnerDocument().SetFileName(newFile);
    }
    // Into the reloaded document, so the next save writes the new name.
    SetPanelName(newPanelName);
    if (fPropPanel)
        fPropPanel->OnUpdate = std::move(handler);
    return true;
}

bool TConvFamilyPanel::NewStatus(const QString& aFileName)
{
    // The base class's result is what the caller gets; trouble with copying the zone names is
    // logged and does not change it.
    const bool result = TPanelBase::NewStatus(aFileName);
    if (!result || PanelRoot().IsNull())
        return result;
    try {
        CopyZoneNamesToStatus();
    } catch (const std::exception& e) {
        // A status document without its lists keeps the names it has.
        qCWarning(lcPanels) << "Zone names not copied to the status document:" << e.what();
    }
    return result;
}

// ---- Value handlers ----

bool TConvFamilyPanel::SetPanel(TPropBase*, const QString& propName, const QString& propValue)
{
    return StoreValue(PanelPropNames, *fRules.Panel, propName, propValue, [this] { return PanelRoot(); });
}

QString TConvFamilyPanel::GetPanel(TPropBase*, const QString& propName)
{
    return LoadMappedValue(PanelPropNames, *fRules.Panel, propName, [this] { return PanelRoot(); });
}

// Zone numbers start at 1 and list items at 0, so zone 1 is item 0.
TXMLNode TConvFamilyPanel::NACZoneElement(int zoneNum) const
{
    const TXMLNode root = PanelRoot();
    return convfamily::TXMLPanelNode(root.DocumentPtr(), root.Node()).Get_NACZones().Items(zoneNum - 1);
}

QString TConvFamilyPanel::GetNACZone(int zoneNum, const QString& propName)
{
    return LoadMappedValue(NACZonePropNames, *fRules.NACZone, propName, [&] { return NACZoneElement(zoneNum); });
}

// Name table and rules must be chosen as a pair: system events and ordinary events each have their
// own of both.
bool TConvFamilyPanel::StoreVoxEventValue(bool systemEvent, const QString& propName, const QString& propValue,
                                          const std::function<TXMLNode()>& element)
{
    return systemEvent ? StoreValue(SystemEventPropNames, VoxSystemEventRules, propName, propValue, element)
                       : StoreValue(EventPropNames, VoxEventRules, propName, propValue, element);
}

QString TConvFamilyPanel::LoadVoxEventValue(bool systemEvent, const QString& propName,
                                            const std::function<TXMLNode()>& element)
{
    return systemEvent ? LoadMappedValue(SystemEventPropNames, VoxSystemEventRules, propName, element)
                       : LoadMappedValue(EventPropNames, VoxEventRules, propName, element);
}

bool TConvFamilyPanel::StoreValue(const QStringList& table, const TAttrRules& rules, const QString& propName,
                                  const QString& propValue, const std::function<TXMLNode()>& element)
{
    // The flag holds the result of the latest store, not a sum of all: a success followed by a
    // failed store leaves it false. HasUnsavedChanges asks the document instead.
    fPanelDirty = StoreMappedValue(table, rules, propName, propValue, element);
    return fPanelDirty;
}

bool TConvFamilyPanel::SetPanelContact(TPropBase*, const QString& propName, const QString& propValue)
{
    return StoreValue(ContactPropNames, ContactRules, propName, propValue,
                      [&] { return ContactElement(PanelRoot(), propName); });
}

QString TConvFamilyPanel::GetPanelContact(TPropBase*, const QString& propName)
{
    return LoadMappedValue(ContactPropNames, ContactRules, propName,
                           [&] { return ContactElement(PanelRoot(), propName); });
}

// The line number alone picks the attribute and the property name is ignored. A number other than
// 1 or 2, or no document, stores nothing and leaves fPanelDirty false.
bool TConvFamilyPanel::SetLCD(int lcdNum, const QString&, const QString& propValue)
{
    const char* attr = LCDAttribute(lcdNum);
    TXMLNode root = PanelRoot();
    fPanelDirty = false;
    if (!attr || root.IsNull())
        return false;
    root.SetAttribute(attr, propValue);
    fPanelDirty = true;
    return true;
}

QString TConvFamilyPanel::GetLCD(int lcdNum, const QString&)
{
    const char* attr = LCDAttribute(lcdNum);
    const TXMLNode root = PanelRoot();
    if (!attr || root.IsNull())
        return {};
    return root.GetAttribute(attr);
}

bool TConvFamilyPanel::SetRemoteModule(TPropBase*, const QString& propName, const QString& propValue)
{
    // The element is looked up inside the callback, so a document bound by a reload or swap is
    // used without setting the handlers again.
    return StoreValue(RemoteModulePropNames, RemoteModuleRules, propName, propValue,
                      [this] { return PanelRoot().ChildNode("Peripherals"); });
}

QString TConvFamilyPanel::GetRemoteModule(TPropBase*, const QString& propName)
{
    return LoadMappedValue(RemoteModulePropNames, RemoteModuleRules, propName,
                           [this] { return PanelRoot().ChildNode("Peripherals"); });
}

// ---- Update notifications ----

void TConvFamilyPanel::EnableUpdate(bool aEnable)
{
    TPanelBase::EnableUpdate(aEnable);
    // The remote module is made by a separate call, so a panel may have none.
    if (fPropRemoteModule)
        fPropRemoteModule->SetEnableUpdate(aEnable);
}

} // namespace zel
