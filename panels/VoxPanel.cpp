#include "panels/VoxPanel.h"

#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/PropPanelContact.h"
#include "core/PropRemoteModule.h"
#include "core/PropRestoreEvent.h"
#include "core/PropVoxAccount.h"
#include "core/PropVoxBanner.h"
#include "core/PropVoxDialer.h"
#include "core/PropVoxDialerConfig.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxNACZone.h"
#include "core/PropVoxPanel.h"
#include "core/PropVoxSystemEvent.h"
#include "panels/ConvPanel.h"
#include "panels/ConvPanelFiles.h"
#include "panels/ConvPanelRules.h"
#include "panels/PanelObjectLists.h"
#include "schemas/XmlError.h"

#include <QFileInfo>
#include <utility>

namespace zel {

TVoxPanel::TVoxPanel(QObject* owner) : TPanelBase(owner) {}

TVoxPanel::~TVoxPanel() = default;

// ---- Indexed access ----

TPropVoxIDCZone* TVoxPanel::GetPropIDCZone(int zoneNum) const { return ListItem(fPropIDCZones, zoneNum); }
TPropVoxSystemEvent* TVoxPanel::GetPropSystemEvent(int eventID) const { return ListItem(fPropSystemEvents, eventID); }
TPropVoxIDCEvent* TVoxPanel::GetPropIDCEvent(int eventID) const { return ListItem(fPropIDCEvents, eventID); }
TPropVoxNACEvent* TVoxPanel::GetPropNACEvent(int eventID) const { return ListItem(fPropNACEvents, eventID); }
TPropRestoreEvent* TVoxPanel::GetPropRestoreEvent(int eventID) const { return ListItem(fPropRestoreEvents, eventID); }

void TVoxPanel::SetOnUpdateIDC(const TOnUpdateProperty& handler)
{
    for (TPropVoxIDCZone* zone : fPropIDCZones)
        zone->OnUpdate = handler;
}

void TVoxPanel::SetOnUpdateNAC(const TOnUpdateProperty& handler)
{
    for (TPropBase* zone : fPropNACZones)
        zone->OnUpdate = handler;
}

// ---- Counts, name, model ----

int TVoxPanel::GetNumIDCZones() { return int(fPropIDCZones.size()); }

QString TVoxPanel::GetPanelName() { return fPropPanel ? fPropPanel->Panel_Name() : QString(); }

void TVoxPanel::SetPanelName(const QString& value)
{
    if (fPropPanel)
        fPropPanel->SetPanel_Name(value);
}

TPanelType TVoxPanel::Panel_Type() { return fPropPanel ? fPropPanel->Model() : TPanelBase::Panel_Type(); }

// ---- Creation ----

void TVoxPanel::CreateAccounts()
{
    fPropAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto* account = CreateProp<TPropVoxAccount>(this);
        BindAccount(account, n);
        account->setObjectName(QStringLiteral("Vox_Account_%1").arg(n));
        fPropAccounts.push_back(account);
    }
}

void TVoxPanel::CreateDialerConfig()
{
    fPropDialerConfig = CreateProp<TPropVoxDialerConfig>(this);
    fPropDialerConfig->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) {
        return SetDialerConfig(s, n, v);
    };
    fPropDialerConfig->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetDialerConfig(s, n); };
    fPropDialerConfig->setObjectName(QStringLiteral("Dialer_Advanced_Configuration"));
}

void TVoxPanel::CreateDialer()
{
    fPropDialer = CreateProp<TPropVoxDialer>(this);
    fPropDialer->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) {
        return SetDialer(s, n, v);
    };
    fPropDialer->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetDialer(s, n); };
    fPropDialer->setObjectName(QStringLiteral("Dialer_Basic_Configuration"));
    fPropDialer->Hidden(QStringLiteral("Addr_Transmission_Test_Frequency"));
    fPropDialer->Hidden(QStringLiteral("AC_Fail_Delay"));
    fPropDialer->Hidden(QStringLiteral("Addr_AC_Fail_Delay"));
}

void TVoxPanel::CreateBanner()
{
    fPropBanner = CreateProp<TPropVoxBanner>(this);
    BindBanner(fPropBanner);
}

void TVoxPanel::CreatePanel()
{
    fPropPanel = CreateProp<TPropVoxPanel>(this);
    fPropPanel->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetPanel(s, n, v); };
    fPropPanel->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetPanel(s, n); };
    fPropPanel->setObjectName(QStringLiteral("PANEL"));
}

void TVoxPanel::CreateIDCZones() { fPropIDCZones.clear(); }

TPropVoxIDCZone* TVoxPanel::AddIDCZone(int zoneNum)
{
    auto* zone = CreateProp<TPropVoxIDCZone>(this);
    zone->OnSetIDCZone = [this](int n, const QString& name, const QString& value) { return SetIDCZone(n, name, value); };
    zone->OnGetIDCZone = [this](int n, const QString& name) { return GetIDCZone(n, name); };
    zone->ZoneNum = zoneNum;
    zone->setObjectName(QStringLiteral("IDC_Zone_%1").arg(zoneNum));
    fPropIDCZones.push_back(zone);
    return zone;
}

void TVoxPanel::AddNACZones(int count)
{
    fPropNACZones.clear();
    for (int n = 1; n <= count; ++n) {
        auto* zone = CreateProp<TPropVoxNACZone>(this);
        BindNACZone(zone, n);
        fPropNACZones.push_back(zone);
    }
}

void TVoxPanel::CreateSystemEvents()
{
    CreateEventList(this, fPropSystemEvents, VoxSystemEventNames, QStringLiteral("Event_System_"),
                    [this](TPropVoxSystemEvent* e) {
                        e->OnSetSystemEvent = [this](int n, const QString& p, const QString& v) {
                            return SetSystemEvent(n, p, v);
                        };
                        e->OnGetSystemEvent = [this](int n, const QString& p) { return GetSystemEvent(n, p); };
                    });
}

void TVoxPanel::CreateIDCEvents()
{
    CreateEventList(this, fPropIDCEvents, VoxIDCEventNames, QStringLiteral("Event_IDC_"), [this](TPropVoxIDCEvent* e) {
        e->OnSetIDCEvent = [this](int n, const QString& p, const QString& v) { return SetIDCEvent(n, p, v); };
        e->OnGetIDCEvent = [this](int n, const QString& p) { return GetIDCEvent(n, p); };
    });
}

void TVoxPanel::CreateNACEvents()
{
    CreateEventList(this, fPropNACEvents, VoxNACEventNames, QStringLiteral("Event_NAC_"), [this](TPropVoxNACEvent* e) {
        e->OnSetNACEvent = [this](int n, const QString& p, const QString& v) { return SetNACEvent(n, p, v); };
        e->OnGetNACEvent = [this](int n, const QString& p) { return GetNACEvent(n, p); };
    });
}

void TVoxPanel::CreateRestoreEvents()
{
    CreateEventList(this, fPropRestoreEvents, RestoreEventNames, QStringLiteral("Event_Restore_"),
                    [](TPropRestoreEvent*) {});
}

void TVoxPanel::CreateRemoteModule()
{
    fPropRemoteModule = CreateProp<TPropRemoteModule>(this);
    fPropRemoteModule->OnSetRemoteModule = [this](TPropBase* s, const QString& n, const QString& v) {
        return SetRemoteModule(s, n, v);
    };
    fPropRemoteModule->OnGetRemoteModule = [this](TPropBase* s, const QString& n) { return GetRemoteModule(s, n); };
    fPropRemoteModule->setObjectName(QStringLiteral("Remote_Module"));
}

void TVoxPanel::Initialize()
{
    TPanelBase::Initialize();
    CreatePanel();
    CreateIDCZones();
    CreateSystemEvents();
    CreateIDCEvents();
    CreateNACEvents();
    CreateRemoteModule();
}

void TVoxPanel::CrossZoneInterlock(int first, int last)
{
    for (int n = first; n <= last; n += 2) {
        if (n + 1 > int(fPropIDCZones.size()))
            break;
        if (GetPropIDCZone(n)->Zone_Type() == TVoxZoneType::ppCross_Zone_Alarm)
            GetPropIDCZone(n + 1)->DisableAll();
    }
}

// ---- Files ----

bool TVoxPanel::OpenPanel(const QString& aPanelFilePath)
{
    fPanelDirty = false;
    if (!QFileInfo(aPanelFilePath).isFile()) {
        fError = LocalizeText(QLatin1String(FileDoesNotExistText));
        ShowError(fError);
        return false;
    }
    try {
        IXMLVoxPanel root = LoadVoxPanel(aPanelFilePath);
        root.OwnerDocument().SetFileName(aPanelFilePath);
        fXMLVoxPanel = root;
    } catch (const EXmlError& e) {
        ShowError(e.Message());
        fError = LocalizeText(QLatin1String(CannotParseDataText));
        return false;
    }
    return !fXMLVoxPanel.IsNull();
}

bool TVoxPanel::SavePanel() { return StampAndSavePanelDocument(fXMLVoxPanel, QString(), fError); }

bool TVoxPanel::SavePanelAs(const QString& fileName)
{
    return StampAndSavePanelDocument(fXMLVoxPanel, fileName, fError);
}

bool TVoxPanel::RenamePanel(const QString& oldPanelName, const QString& newPanelName)
{
    const QString refusal = PanelRenameRefusal(newPanelName);
    if (!refusal.isEmpty()) {
        ShowError(LocalizeText(refusal));
        return false;
    }
    // The panel is saved first: nothing changed since the last save is lost by the reload.
    if (!fXMLVoxPanel.IsNull() && !SavePanel())
        return false;
    if (!MovePanelFileSet(oldPanelName, newPanelName))
        return false;
    TOnUpdateProperty handler = fPropPanel ? std::exchange(fPropPanel->OnUpdate, nullptr) : nullptr;
    const QString newFile = TADXFiles::Instance().GetPanelFileName(newPanelName);
    try {
        IXMLVoxPanel root = LoadVoxPanel(newFile);
        root.OwnerDocument().SetFileName(newFile);
        fXMLVoxPanel = root;
    } catch (const std::exception&) {
        if (!fXMLVoxPanel.IsNull())
            fXMLVoxPanel.OwnerDocument().SetFileName(newFile);
    }
    // Into the reloaded document, so the next save writes the new name.
    SetPanelName(newPanelName);
    if (fPropPanel)
        fPropPanel->OnUpdate = std::move(handler);
    return true;
}

bool TVoxPanel::NewStatus(const QString& aFileName)
{
    const bool result = TPanelBase::NewStatus(aFileName);
    if (!result || fXMLVoxPanel.IsNull())
        return result;
    try {
        auto nacs = fXMLVoxPanel.Get_NACZones();
        auto statusNACs = fXMLStatus.Get_StatusNACs();
        for (int i = 0; i < nacs.Count() && i < statusNACs.Count(); ++i)
            statusNACs.Items(i).Set_NACName(nacs.Items(i).Get_NACName());
    } catch (const std::exception&) {
        // A status document without its list keeps the names it has.
    }
    return result;
}

// ---- Value handlers (every setter records its outcome as the dirty flag) ----

bool TVoxPanel::SetPanel(TPropBase*, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(PanelPropNames, VoxPanelRules, propName, propValue,
                                   [this] { return TXMLNode(fXMLVoxPanel); });
    return fPanelDirty;
}

QString TVoxPanel::GetPanel(TPropBase*, const QString& propName)
{
    return LoadMappedValue(PanelPropNames, VoxPanelRules, propName, [this] { return TXMLNode(fXMLVoxPanel); });
}

namespace {
bool IsCommentProp(const QString& propName) { return PropNameIndex(ContactPropNames, propName) == 10; }
} // namespace

bool TVoxPanel::SetPanelContact(TPropBase*, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(ContactPropNames, ContactRules, propName, propValue, [&]() -> TXMLNode {
        if (IsCommentProp(propName))
            return fXMLVoxPanel.Get_Comment();
        return fXMLVoxPanel.Get_Contact();
    });
    return fPanelDirty;
}

QString TVoxPanel::GetPanelContact(TPropBase*, const QString& propName)
{
    return LoadMappedValue(ContactPropNames, ContactRules, propName, [&]() -> TXMLNode {
        if (IsCommentProp(propName))
            return fXMLVoxPanel.Get_Comment();
        return fXMLVoxPanel.Get_Contact();
    });
}

bool TVoxPanel::SetDialer(TPropBase*, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(DialerPropNames, VoxFileDialerRules, propName, propValue,
                                   [this] { return TXMLNode(fXMLVoxPanel.Get_Dialer()); });
    return fPanelDirty;
}

QString TVoxPanel::GetDialer(TPropBase*, const QString& propName)
{
    return LoadMappedValue(DialerPropNames, VoxFileDialerRules, propName,
                           [this] { return TXMLNode(fXMLVoxPanel.Get_Dialer()); });
}

bool TVoxPanel::SetDialerConfig(TPropBase*, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(DialerConfigPropNames, DialerConfigRules, propName, propValue,
                                   [this] { return TXMLNode(fXMLVoxPanel.Get_Dialer().Get_AdvancedConfiguration()); });
    return fPanelDirty;
}

QString TVoxPanel::GetDialerConfig(TPropBase*, const QString& propName)
{
    return LoadMappedValue(DialerConfigPropNames, DialerConfigRules, propName,
                           [this] { return TXMLNode(fXMLVoxPanel.Get_Dialer().Get_AdvancedConfiguration()); });
}

bool TVoxPanel::SetAccount(int accountNum, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(AccountPropNames, AccountRules, propName, propValue, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Dialer().Get_Accounts().Items(accountNum - 1));
    });
    return fPanelDirty;
}

QString TVoxPanel::GetAccount(int accountNum, const QString& propName)
{
    return LoadMappedValue(AccountPropNames, AccountRules, propName, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Dialer().Get_Accounts().Items(accountNum - 1));
    });
}

bool TVoxPanel::SetNACZone(int zoneNum, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(NACZonePropNames, VoxNACZoneRules, propName, propValue,
                                   [&] { return TXMLNode(fXMLVoxPanel.Get_NACZones().Items(zoneNum - 1)); });
    return fPanelDirty;
}

QString TVoxPanel::GetNACZone(int zoneNum, const QString& propName)
{
    return LoadMappedValue(NACZonePropNames, VoxNACZoneRules, propName,
                           [&] { return TXMLNode(fXMLVoxPanel.Get_NACZones().Items(zoneNum - 1)); });
}

bool TVoxPanel::SetIDCZone(int zoneNum, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(IDCZonePropNames, VoxIDCZoneRules, propName, propValue,
                                   [&] { return TXMLNode(fXMLVoxPanel.Get_IDCZones().Items(zoneNum - 1)); });
    return fPanelDirty;
}

QString TVoxPanel::GetIDCZone(int zoneNum, const QString& propName)
{
    return LoadMappedValue(IDCZonePropNames, VoxIDCZoneRules, propName,
                           [&] { return TXMLNode(fXMLVoxPanel.Get_IDCZones().Items(zoneNum - 1)); });
}

namespace {
const char* LCDAttribute(int lcdNum)
{
    return lcdNum == 1 ? "LCDMessage1" : (lcdNum == 2 ? "LCDMessage2" : nullptr);
}
} // namespace

bool TVoxPanel::SetLCD(int lcdNum, const QString&, const QString& propValue)
{
    const char* attr = LCDAttribute(lcdNum);
    fPanelDirty = false;
    if (!attr || fXMLVoxPanel.IsNull())
        return false;
    fXMLVoxPanel.SetAttribute(attr, propValue);
    fPanelDirty = true;
    return true;
}

QString TVoxPanel::GetLCD(int lcdNum, const QString&)
{
    const char* attr = LCDAttribute(lcdNum);
    if (!attr || fXMLVoxPanel.IsNull())
        return {};
    return fXMLVoxPanel.GetAttribute(attr);
}

bool TVoxPanel::SetSystemEvent(int eventID, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(SystemEventPropNames, VoxSystemEventRules, propName, propValue, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Events().Get_System().Items(eventID - 1));
    });
    return fPanelDirty;
}

QString TVoxPanel::GetSystemEvent(int eventID, const QString& propName)
{
    return LoadMappedValue(SystemEventPropNames, VoxSystemEventRules, propName, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Events().Get_System().Items(eventID - 1));
    });
}

bool TVoxPanel::SetIDCEvent(int eventID, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(EventPropNames, VoxEventRules, propName, propValue, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Events().Get_IDC().Items(eventID - 1));
    });
    return fPanelDirty;
}

QString TVoxPanel::GetIDCEvent(int eventID, const QString& propName)
{
    return LoadMappedValue(EventPropNames, VoxEventRules, propName, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Events().Get_IDC().Items(eventID - 1));
    });
}

bool TVoxPanel::SetNACEvent(int eventID, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(EventPropNames, VoxEventRules, propName, propValue, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Events().Get_NAC().Items(eventID - 1));
    });
    return fPanelDirty;
}

QString TVoxPanel::GetNACEvent(int eventID, const QString& propName)
{
    return LoadMappedValue(EventPropNames, VoxEventRules, propName, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Events().Get_NAC().Items(eventID - 1));
    });
}

bool TVoxPanel::SetRemoteModule(TPropBase*, const QString& propName, const QString& propValue)
{
    fPanelDirty = StoreMappedValue(RemoteModulePropNames, RemoteModuleRules, propName, propValue,
                                   [this] { return TXMLNode(fXMLVoxPanel.Get_Peripherals()); });
    return fPanelDirty;
}

QString TVoxPanel::GetRemoteModule(TPropBase*, const QString& propName)
{
    return LoadMappedValue(RemoteModulePropNames, RemoteModuleRules, propName,
                           [this] { return TXMLNode(fXMLVoxPanel.Get_Peripherals()); });
}

// ---- Update notifications ----

void TVoxPanel::EnableUpdate(bool aEnable)
{
    TPanelBase::EnableUpdate(aEnable);
    SetListEnableUpdate(fPropAccounts, aEnable);
    if (fPropDialer)
        fPropDialer->SetEnableUpdate(aEnable);
    if (fPropDialerConfig)
        fPropDialerConfig->SetEnableUpdate(aEnable);
    SetListEnableUpdate(fPropIDCEvents, aEnable);
    if (fPropBanner)
        fPropBanner->SetEnableUpdate(aEnable);
    SetListEnableUpdate(fPropNACEvents, aEnable);
    if (fPropPanel)
        fPropPanel->SetEnableUpdate(aEnable);
    if (fPropRemoteModule)
        fPropRemoteModule->SetEnableUpdate(aEnable);
    SetListEnableUpdate(fPropSystemEvents, aEnable);
}

} // namespace zel
