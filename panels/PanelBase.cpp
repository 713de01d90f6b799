/*
 * Gives a panel its common behaviour: it creates the configuration objects (contact, accounts,
 * dialer, NAC zones, banner) as children of the panel and wires their read and write callbacks to
 * the panel's own handlers, which at this level map nothing. A rename takes two calls:
 * CheckPanelRename tests the names and fills a file set, then MovePanelFileSet moves that set.
 * NewStatus loads the status document that SaveStatus later writes. Failures leave their text in
 * fError, go to the OnShowError callback through ShowError, or do both, depending on the case. The
 * program status, the report launcher and the report hook are shared by the whole process.
 */
#include "panels/PanelBase.h"
#include "panels/ReportLauncher.h"

#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/EnumNames.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/PanelDocuments.h"
#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropDialer.h"
#include "core/PropDialerConfig.h"
#include "core/PropNACZone.h"
#include "core/PropPanelContact.h"
#include "core/ResStrings.h"
#include "panels/KeptConfiguration.h"
#include "panels/PanelNameInside.h"
#include "panels/PanelRenameRecord.h"
#include "panels/PanelTexts.h"
#include "panels/PanelsLog.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/Status.h"
#include "schemas/XmlError.h"

#include <QFileInfo>
#include <stdexcept>

namespace zel {

namespace {
// Null until SetProgramStatus is called, which is why NewStatus tests it before use. The object is
// not owned: nothing here deletes it.
TStatus* g_programStatus = nullptr;
} // namespace

TPanelBase::TPanelBase(QObject* owner) : QObject(owner) {}

TPanelBase::~TPanelBase()
{
    // The configuration objects are children of this object; free them while the panel is
    // still whole, so nothing they do on the way out reaches a half-destroyed panel.
    const QObjectList children = this->children();
    // The loop runs over a copy of the list, because deleting a child takes it out of this
    // object's own list.
    for (QObject* child : children)
        delete child;
}

// ---- Values the document refused ----

void TPanelBase::PropStoreRefused(TPropBase*, const QString&, const QString& text, bool)
{
    // Kept as well as shown, so the text is still there when no OnShowError callback is set.
    fError = text;
    ShowError(text);
}

// Searches the children at every depth and gives the first refused value's text it meets, or empty
// text when nothing was refused. Further refusals are not reported.
QString TPanelBase::UnstoredValueText() const
{
    const QList<TPropBase*> objects = findChildren<TPropBase*>();
    for (const TPropBase* object : objects)
        if (!object->UnstoredValues().isEmpty())
            return object->UnstoredValues().first();
    return {};
}

// Only writes a log line: it neither stops a save nor clears the refusals. With three refused
// values, only the first one found is named.
void TPanelBase::LogUnstoredValues()
{
    // The technician was told when the value was refused; the rest of the panel is saved.
    const QString text = UnstoredValueText();
    if (!text.isEmpty())
        qCWarning(lcPanels).noquote() << "Saving" << GetPanelName() << "without a refused value:" << text;
}

// Goes through the same objects UnstoredValueText searches, so a refusal found there belongs to an
// object that is reached here too.
void TPanelBase::ForgetStoreRefusals()
{
    const QList<TPropBase*> objects = findChildren<TPropBase*>();
    for (TPropBase* object : objects)
        object->ClearStoreRefusals();
}

// ---- Renames ----

bool TPanelBase::CheckPanelRename(const QString& oldPanelName, const QString& newPanelName, TPanelFileSet* set)
{
    // Nothing is renamed in this method. The cheap tests on the names come first, then the look at
    // the files, and each refusal returns at once.
    if (newPanelName.trimmed().isEmpty()) {
        ShowError(LocalizeText(QLatin1String(PanelNameBlankText)));
        return false;
    }
    const TADXFiles& files = TADXFiles::Instance();
    const QString oldFile = files.GetPanelFileName(oldPanelName);
    const QString newFile = files.GetPanelFileName(newPanelName);
    // An empty file name for either panel name counts as a name that is not valid, so the searches
    // below start from real file names.
    if (oldFile.isEmpty() || newFile.isEmpty()) {
        ShowError(LocalizeText(QLatin1String(PanelNameNotValidText)));
        return false;
    }
    const QString source = FindFileNoCase(oldFile);
    const QString existing = FindFileNoCase(newFile);
    // Only a change of letter case may name the panel's own document.
    const bool ownDocument = !source.isEmpty() && QFileInfo(existing) == QFileInfo(source)
                             && oldPanelName != newPanelName;
    // Renaming "Lobby" to "LOBBY" finds the same file twice under two different names, so it
    // passes. Renaming "Lobby" to "Lobby" also finds the same file, but the names are equal, so it
    // is refused as not unique, like the name of another panel's file.
    if (!existing.isEmpty() && !ownDocument) {
        ShowError(LocalizeText(QLatin1String(PanelNameNotUniqueText)));
        return false;
    }
    // This refusal is left in fError and not shown, while the refusals above are shown and leave
    // fError as it was.
    if (source.isEmpty()) {
        fError = LocalizeText(QLatin1String(FileDoesNotExistText));
        return false;
    }
    // A read of the panel that another program waits on keeps its files where they are.
    if (const QString why = KeptForAnotherProgram(source); !why.isEmpty()) {
        fError = Tr("The panel %1 cannot be renamed now:").arg(oldPanelName) + u'\n' + why;
        ShowError(fError);
        return false;
    }
    *set = TPanelFileSet{QFileInfo(source).path(), QFileInfo(source).completeBaseName()};
    // Another file of the set (a history, a status) must not land on a file of the new name.
    if (!FileSetTargetsFree(set->folder, set->name, newPanelName)) {
        // *set is already filled here, so the caller may use it only when the method returns true.
        ShowError(LocalizeText(QLatin1String(PanelNameNotUniqueText)));
        return false;
    }
    return true;
}

// Expects the set from a CheckPanelRename call that returned true. True means the files have
// moved, even if the new name could not be written inside the documents.
bool TPanelBase::MovePanelFileSet(const TPanelFileSet& set, const QString& newPanelName)
{
    QString failed;
    // StepDone is handed over for the file moves and called once more below, after the names
    // inside are written, so the record hears of that writing as a step of its own.
    switch (RenameFileSet(set.folder, set.name, newPanelName, &failed, &TPanelRenameRecord::StepDone)) {
    case TFileSetMove::Moved: {
        // The documents carry the new name inside from now on, as the opening would give it them.
        TPanelNameInside names;
        // A failed write is only logged: the files already carry the new name, and returning false
        // would tell the caller that the old one still stands.
        QString reason;
        if (!names.Write(set.folder, PanelDocumentsIn(set.folder, newPanelName), newPanelName, &failed, &reason))
            qCWarning(lcPanels) << "The new name could not be written into" << failed << ":" << reason
                                << "; the next save of the panel writes it";
        TPanelRenameRecord::StepDone();
        return true;
    }
    // Can still happen after a passed check, when a file of the new name appears between the two
    // calls.
    case TFileSetMove::TargetExists:
        ShowError(LocalizeText(QLatin1String(PanelNameNotUniqueText)));
        return false;
    case TFileSetMove::Failed:
        break;
    }
    // Reached when a file could not be renamed; failed then names it. The text is kept for the
    // caller and not shown here.
    fError = LocalizeText(QStringLiteral("Cannot rename %1")).arg(failed);
    qCWarning(lcPanels) << "Rename of panel" << set.name << "to" << newPanelName << "failed at" << failed;
    return false;
}

// ---- Process-wide collaborators ----

TStatus* TPanelBase::ProgramStatus() { return g_programStatus; }
void TPanelBase::SetProgramStatus(TStatus* status) { g_programStatus = status; }

// The hook is a static inside the function, so it exists from the first call on, even one made
// while other globals are being set up. It is returned by reference: assigning to the result
// installs a hook.
std::function<void()>& TPanelBase::ReportStartedHook()
{
    static std::function<void()> hook;
    return hook;
}

// ---- Counts and name ----

int TPanelBase::GetNumNACZones() { return int(fPropNACZones.size()); }
int TPanelBase::GetNumIDCZones() { return 0; }
// No name is held at this level: reading gives empty text and setting has no effect.
QString TPanelBase::GetPanelName() { return {}; }
void TPanelBase::SetPanelName(const QString&) {}

// ---- Creation of the shared objects ----

void TPanelBase::CreatePanelContact()
{
    fPropPanelContact = CreateProp<TPropPanelContact>(this);
    // The callbacks hold a bare pointer to the panel. That works because the object is the panel's
    // child and the destructor deletes it while the panel is still whole.
    fPropPanelContact->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) {
        return SetPanelContact(s, n, v);
    };
    fPropPanelContact->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetPanelContact(s, n); };
    fPropPanelContact->setObjectName(QStringLiteral("Panel_Contact"));
}

// The account handlers get a number instead of the sending object, so one pair of handlers serves
// both accounts. Number 2 gives the object name "Account_2".
void TPanelBase::BindAccount(TPropAccount* account, int accountNum)
{
    account->OnSetAccount = [this](int n, const QString& name, const QString& value) {
        return SetAccount(n, name, value);
    };
    account->OnGetAccount = [this](int n, const QString& name) { return GetAccount(n, name); };
    account->AccountNum = accountNum;
    account->setObjectName(QStringLiteral("Account_%1").arg(accountNum));
}

void TPanelBase::CreateAccounts()
{
    // Emptied first so that a repeated call does not add to the list. Account n must stand at
    // index n - 1, because GetPropAccount relies on that order.
    fPropAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto* account = CreateProp<TPropAccount>(this);
        BindAccount(account, n);
        fPropAccounts.push_back(account);
    }
}

// Takes a finished object, so a type derived from TPropDialerConfig can get the same wiring. It
// also sets fPropDialerConfig.
void TPanelBase::BindDialerConfig(TPropDialerConfig* config)
{
    fPropDialerConfig = config;
    config->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetDialerConfig(s, n, v); };
    config->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetDialerConfig(s, n); };
    config->setObjectName(QStringLiteral("Dialer_Advanced_Configuration"));
}

void TPanelBase::CreateDialerConfig() { BindDialerConfig(CreateProp<TPropDialerConfig>(this)); }

void TPanelBase::BindDialer(TPropDialer* dialer)
{
    fPropDialer = dialer;
    dialer->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetDialer(s, n, v); };
    dialer->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetDialer(s, n); };
    dialer->setObjectName(QStringLiteral("Dialer_Basic_Configuration"));
}

void TPanelBase::CreateDialer()
{
    // Has to come before the Hidden calls, because BindDialer is what sets fPropDialer.
    BindDialer(CreateProp<TPropDialer>(this));
    // These two belong to the addressable dialer.
    fPropDialer->Hidden(QStringLiteral("Addr_Transmission_Test_Frequency"));
    fPropDialer->Hidden(QStringLiteral("Addr_AC_Fail_Delay"));
}

void TPanelBase::CreateNACZones() { CreateNACZoneList<TPropNACZone>(2); }

// Unlike the two dialer binders, this one does not set the panel's own pointer; CreateBanner does
// that itself.
void TPanelBase::BindBanner(TPropBanner* banner)
{
    banner->OnSetLCD = [this](int n, const QString& name, const QString& value) { return SetLCD(n, name, value); };
    banner->OnGetLCD = [this](int n, const QString& name) { return GetLCD(n, name); };
    banner->setObjectName(QStringLiteral("Banner"));
}

void TPanelBase::CreateBanner()
{
    fPropBanner = CreateProp<TPropBanner>(this);
    BindBanner(fPropBanner);
}

// The constructor does not call this, so the objects exist only after a separate call. The null
// tests in EnableUpdate allow for a panel that has not had it yet.
void TPanelBase::Initialize()
{
    CreatePanelContact();
    CreateAccounts();
    CreateDialerConfig();
    CreateDialer();
    CreateNACZones();
    CreateBanner();
}

// ---- Status document ----

bool TPanelBase::NewStatus(const QString& aFileName)
{
    QString reason;
    // The template is written only when the file is missing; an existing status file is loaded as
    // it is. The template must keep to Latin-1 characters, as toLatin1 cannot carry others.
    if (!QFileInfo::exists(aFileName) && !WriteFileAtomically(aFileName, {GetPanelStatusTemplate().toLatin1()}, &reason)) {
        fError = FileOperationFailure(TFileOperation::Write, aFileName, reason);
        return false;
    }
    // When loading raises EXmlError, fXMLStatus keeps the document it had before, and the program
    // status is not touched.
    try {
        fXMLStatus = LoadStatus(aFileName);
    } catch (const EXmlError& e) {
        fError = e.Message();
        return false;
    }
    if (TStatus* status = ProgramStatus())
        status->SetXMLStatus(fXMLStatus);
    return true;
}

bool TPanelBase::SaveStatus()
{
    // With no status loaded the result is false, but fError is not set.
    if (fXMLStatus.IsNull())
        return false;
    const QString fileName = fXMLStatus.OwnerDocument().FileName();
    // A status file that has gone from the disk is not made again; this counts as success.
    if (!QFileInfo::exists(fileName))
        return true;
    try {
        fXMLStatus.Resync();
        fXMLStatus.OwnerDocument().Save(fileName);
        return true;
    } catch (const std::exception& e) {
        fError = QString::fromUtf8(e.what());
        qCWarning(lcPanels) << "Cannot save the status file" << fileName << ":" << e.what();
        return false;
    }
}

// ---- Value handlers: nothing is mapped here ----

bool TPanelBase::SetPanel(TPropBase*, const QString&, const QString&) { return false; }
bool TPanelBase::SetPanelContact(TPropBase*, const QString&, const QString&) { return false; }
bool TPanelBase::SetDialerConfig(TPropBase*, const QString&, const QString&) { return false; }
bool TPanelBase::SetDialer(TPropBase*, const QString&, const QString&) { return false; }
bool TPanelBase::SetConvVoxDialer(TPropBase*, const QString&, const QString&) { return false; }
bool TPanelBase::SetAccount(int, const QString&, const QString&) { return false; }
bool TPanelBase::SetConvVoxDialerAccount(int, const QString&, const QString&) { return false; }
bool TPanelBase::SetNACZone(int, const QString&, const QString&) { return false; }
bool TPanelBase::SetLCD(int, const QString&, const QString&) { return false; }
// The getters answer with empty text, so a caller cannot tell an unmapped name from a blank value.
QString TPanelBase::GetPanel(TPropBase*, const QString&) { return {}; }
QString TPanelBase::GetPanelContact(TPropBase*, const QString&) { return {}; }
QString TPanelBase::GetDialerConfig(TPropBase*, const QString&) { return {}; }
QString TPanelBase::GetDialer(TPropBase*, const QString&) { return {}; }
QString TPanelBase::GetConvVoxDialer(TPropBase*, const QString&) { return {}; }
QString TPanelBase::GetAccount(int, const QString&) { return {}; }
QString TPanelBase::GetConvVoxDialerAccount(int, const QString&) { return {}; }
QString TPanelBase::GetNACZone(int, const QString&) { return {}; }
QString TPanelBase::GetLCD(int, const QString&) { return {}; }

// ---- Report launchers: the installed launcher (ReportLauncher.h) opens the reports ----

namespace {
// While this is null, the Show...Report methods do nothing and report no error.
IReportLauncher* g_reportLauncher = nullptr;
}

IReportLauncher* ReportLauncher() { return g_reportLauncher; }
void SetReportLauncher(IReportLauncher* launcher) { g_reportLauncher = launcher; }

// The macro brings its own closing semicolon, so its uses have none. The commas in a call are
// protected by the call's own parentheses, so the whole call passes as one argument.
#define ZEL_LAUNCH(call)                                                                           \
    if (IReportLauncher* launcher = ReportLauncher())                                              \
        launcher->call;

void TPanelBase::ShowHistoryReport(const QString& f) { ZEL_LAUNCH(ShowHistoryReport(*this, f)) }
void TPanelBase::ShowPanelReport(const QString& f) { ZEL_LAUNCH(ShowPanelReport(*this, f)) }
void TPanelBase::ShowRELReport(const QString& f) { ZEL_LAUNCH(ShowRELReport(*this, f)) }
void TPanelBase::ShowStatusReport(const QString& f) { ZEL_LAUNCH(ShowStatusReport(*this, f)) }
void TPanelBase::ShowPanelDiffReport(const QString& n) { ZEL_LAUNCH(ShowPanelDiffReport(*this, n)) }
void TPanelBase::ShowWalkTestReport(const QString& f) { ZEL_LAUNCH(ShowWalkTestReport(*this, f)) }
void TPanelBase::ShowDeviceStatusReport(const QString& f) { ZEL_LAUNCH(ShowDeviceStatusReport(*this, f)) }
void TPanelBase::ShowProjectValidationReport() { ZEL_LAUNCH(ShowProjectValidationReport(*this)) }
void TPanelBase::ShowDeviceSensitivityReport(const QString& f) { ZEL_LAUNCH(ShowDeviceSensitivityReport(*this, f)) }
void TPanelBase::ShowDialerReport(const QString& f) { ZEL_LAUNCH(ShowDialerReport(*this, f)) }

#undef ZEL_LAUNCH

TPanelType TPanelBase::Panel_Type() { return TPanelType::TorA; }

void TPanelBase::EnableUpdate(bool aEnable)
{
    for (TPropAccount* account : fPropAccounts)
        account->SetEnableUpdate(aEnable);
    if (fPropDialer)
        fPropDialer->SetEnableUpdate(aEnable);
    if (fPropDialerConfig)
        fPropDialerConfig->SetEnableUpdate(aEnable);
    if (fPropBanner)
        fPropBanner->SetEnableUpdate(aEnable);
    // At most the first two zones are switched, whatever the length of the list: with four zones,
    // the third and fourth keep their setting.
    for (std::size_t i = 0; i < fPropNACZones.size() && i < 2; ++i)
        fPropNACZones[i]->SetEnableUpdate(aEnable);
    if (fPropPanelContact)
        fPropPanelContact->SetEnableUpdate(aEnable);
}

// ---- Non-virtual operations ----

void TPanelBase::ShowError(const QString& errStr)
{
    // Without a callback the message is dropped, so a text that must outlast this call has to be
    // put in fError as well.
    if (OnShowError)
        OnShowError(this, errStr);
}

// Numbers start at 1: with two accounts, 2 gives index 1, while 0 and 3 raise std::out_of_range.
TPropAccount* TPanelBase::GetPropAccount(int accountNum) const
{
    if (accountNum < 1 || accountNum > int(fPropAccounts.size()))
        throw std::out_of_range("List index out of bounds");
    return fPropAccounts[std::size_t(accountNum - 1)];
}

// Counts from 1 like GetPropAccount, with the list's current size as the upper limit.
TPropBase* TPanelBase::GetPropNACZone(int zoneNum) const
{
    if (zoneNum < 1 || zoneNum > int(fPropNACZones.size()))
        throw std::out_of_range("List index out of bounds");
    return fPropNACZones[std::size_t(zoneNum - 1)];
}

void TPanelBase::ReportStarted(QObject*)
{
    // Tested first because calling an empty std::function throws. The first pair of parentheses
    // below fetches the hook, the second calls it.
    if (ReportStartedHook())
        ReportStartedHook()();
}

QString PanelTypeName(TPanelType value) { return EnumToStr(value); }

// Fixed words that do not pass through LocalizeText, so they are the same in every language.
QString BooleanName(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace zel
