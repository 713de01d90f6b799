/*
 * Builds the property objects of a panel and connects them to its XML document, held in
 * fXMLVoxPanel. Loading or binding a document sets that root, Initialize and the Create methods
 * make the objects, and the value handlers then find the element for each property and leave the
 * conversion to shared store and load helpers driven by name and rule tables. Accounts, IDC zones
 * and events are numbered from 1 in the handlers, while the document's lists count from 0. The
 * root must be set before a handler reaches for an element.
 */
#include "panels/VoxPanel.h"

#include "core/PropRestoreEvent.h"
#include "core/PropVoxAccount.h"
#include "core/PropVoxBanner.h"
#include "core/PropVoxDialer.h"
#include "core/PropVoxDialerConfig.h"
#include "core/PropVoxIDCZone.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxPanel.h"
#include "core/PropVoxSystemEvent.h"
#include "panels/ConvPanel.h"
#include "panels/ConvPanelRules.h"
#include "panels/PanelObjectLists.h"

namespace zel {

TVoxPanel::TVoxPanel(QObject* owner) : TConvFamilyPanel(owner, {&VoxPanelRules, &VoxNACZoneRules}) {}

TVoxPanel::~TVoxPanel() = default;

// The panel object CreatePanel made.
TPropVoxPanel* TVoxPanel::PropPanel() const { return static_cast<TPropVoxPanel*>(fPropPanel); }

// ---- Indexed access ----

TPropVoxIDCZone* TVoxPanel::GetPropIDCZone(int zoneNum) const { return ListItem(fPropIDCZones, zoneNum); }
TPropVoxSystemEvent* TVoxPanel::GetPropSystemEvent(int eventID) const { return ListItem(fPropSystemEvents, eventID); }
TPropVoxIDCEvent* TVoxPanel::GetPropIDCEvent(int eventID) const { return ListItem(fPropIDCEvents, eventID); }
TPropVoxNACEvent* TVoxPanel::GetPropNACEvent(int eventID) const { return ListItem(fPropNACEvents, eventID); }
TPropRestoreEvent* TVoxPanel::GetPropRestoreEvent(int eventID) const { return ListItem(fPropRestoreEvents, eventID); }

// The loop reaches only the zones in the list at the time of the call, so the handler is to be set
// after the zones have been added.
void TVoxPanel::SetOnUpdateIDC(const TOnUpdateProperty& handler)
{
    for (TPropVoxIDCZone* zone : fPropIDCZones)
        zone->OnUpdate = handler;
}

// ---- Counts ----

int TVoxPanel::GetNumIDCZones() { return int(fPropIDCZones.size()); }

// ---- Creation ----

void TVoxPanel::CreateAccounts()
{
    // Without the clear, a second call would leave four entries instead of two. Numbering starts
    // at 1 because SetAccount and GetAccount subtract one to find the element.
    fPropAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto* account = CreateProp<TPropVoxAccount>(this);
        BindAccount(account, n);
        account->setObjectName(QStringLiteral("Vox_Account_%1").arg(n));
        fPropAccounts.push_back(account);
    }
}

void TVoxPanel::CreateDialerConfig() { BindDialerConfig(CreateProp<TPropVoxDialerConfig>(this)); }

void TVoxPanel::CreateDialer()
{
    // This has to come before the Hidden calls: they go through fPropDialer, which this method
    // does not assign itself but relies on BindDialer to set.
    BindDialer(CreateProp<TPropVoxDialer>(this));
    fPropDialer->Hidden(QStringLiteral("Addr_Transmission_Test_Frequency"));
    fPropDialer->Hidden(QStringLiteral("AC_Fail_Delay"));
    fPropDialer->Hidden(QStringLiteral("Addr_AC_Fail_Delay"));
}

void TVoxPanel::CreateBanner()
{
    // The banner pointer is assigned here before binding, whereas the dialer and panel pointers
    // are left to their Bind calls.
    fPropBanner = CreateProp<TPropVoxBanner>(this);
    BindBanner(fPropBanner);
}

// PropPanel casts fPropPanel with an unchecked static_cast, so the class created here and the one
// named there must stay the same.
void TVoxPanel::CreatePanel() { BindPanelObject(CreateProp<TPropVoxPanel>(this)); }

// Only empties the list. The zones themselves come one by one through AddIDCZone, unlike the
// accounts, whose number is fixed.
void TVoxPanel::CreateIDCZones() { fPropIDCZones.clear(); }

// The new zone goes to the end of the list whatever zoneNum is. CrossZoneInterlock compares zone
// numbers with the list's size, which works only when zones are added in order from 1.
TPropVoxIDCZone* TVoxPanel::AddIDCZone(int zoneNum)
{
    fPropIDCZones.push_back(BindIDCZone(CreateProp<TPropVoxIDCZone>(this), zoneNum));
    return fPropIDCZones.back();
}

void TVoxPanel::CreateSystemEvents()
{
    // The setup lambda gives each event object its store and load callbacks. They capture this, so
    // an event object must not call them once the panel is gone.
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
    // The setup is empty on purpose of the list's shape: CreateEventList expects one, but restore
    // events get no store or load callback here.
    CreateEventList(this, fPropRestoreEvents, RestoreEventNames, QStringLiteral("Event_Restore_"),
                    [](TPropRestoreEvent*) {});
}

void TVoxPanel::Initialize()
{
    TConvFamilyPanel::Initialize();
    CreatePanel();
    CreateIDCZones();
    CreateSystemEvents();
    CreateIDCEvents();
    CreateNACEvents();
    CreateRemoteModule();
}

// Takes the zones in pairs, n and n + 1, starting at first: 1 to 8 gives 1-2, 3-4, 5-6 and 7-8.
// When the first of a pair is a cross-zone alarm, the second is disabled. Nothing is enabled again
// here, so changing the type back does not undo it in this method.
void TVoxPanel::CrossZoneInterlock(int first, int last)
{
    for (int n = first; n <= last; n += 2) {
        // Both zones of a pair must exist. With five zones, n = 5 would need zone 6, so the loop
        // ends, and no later pair could be complete either.
        if (n + 1 > int(fPropIDCZones.size()))
            break;
        if (GetPropIDCZone(n)->Zone_Type() == TVoxZoneType::ppCross_Zone_Alarm)
            GetPropIDCZone(n + 1)->DisableAll();
    }
}

// ---- Files ----

bool TVoxPanel::OpenPanel(const QString& aPanelFilePath) { return OpenPanelFile(aPanelFilePath, true); }

void TVoxPanel::LoadPanelFile(const QString& fileName)
{
    // The document is loaded into a local first: if loading throws, fXMLVoxPanel still refers to
    // the earlier document.
    IXMLVoxPanel root = LoadVoxPanel(fileName);
    root.OwnerDocument().SetFileName(fileName);
    fXMLVoxPanel = root;
}

void TVoxPanel::BindPanelDocument(const std::shared_ptr<TXMLDocument>& document)
{
    // Takes over a document already in memory, without reading a file or setting a file name. The
    // handlers look at fXMLVoxPanel on each call, so they work on the new document from here on.
    fXMLVoxPanel = TXMLNode(document, document->DocumentElement()).As<IXMLVoxPanel>();
}

// The panel is saved first: nothing changed since the last save is lost by the reload.
bool TVoxPanel::RenamePanel(const QString& oldPanelName, const QString& newPanelName)
{
    return RenamePanelFiles(oldPanelName, newPanelName);
}

void TVoxPanel::CopyZoneNamesToStatus() { CopyNACNamesToStatus(fXMLVoxPanel); }

// ---- Value handlers (every setter records its outcome as the dirty flag) ----

bool TVoxPanel::SetDialer(TPropBase*, const QString& propName, const QString& propValue)
{
    // A lambda is passed instead of the element, so the lookup happens only if and when StoreValue
    // asks for it. Wrapping the result as a TXMLNode lets one helper serve elements of different
    // types.
    return StoreValue(DialerPropNames, VoxFileDialerRules, propName, propValue,
                      [this] { return TXMLNode(fXMLVoxPanel.Get_Dialer()); });
}

QString TVoxPanel::GetDialer(TPropBase*, const QString& propName)
{
    return LoadMappedValue(DialerPropNames, VoxFileDialerRules, propName,
                           [this] { return TXMLNode(fXMLVoxPanel.Get_Dialer()); });
}

bool TVoxPanel::SetDialerConfig(TPropBase*, const QString& propName, const QString& propValue)
{
    return StoreValue(DialerConfigPropNames, DialerConfigRules, propName, propValue,
                      [this] { return TXMLNode(fXMLVoxPanel.Get_Dialer().Get_AdvancedConfiguration()); });
}

QString TVoxPanel::GetDialerConfig(TPropBase*, const QString& propName)
{
    return LoadMappedValue(DialerConfigPropNames, DialerConfigRules, propName,
                           [this] { return TXMLNode(fXMLVoxPanel.Get_Dialer().Get_AdvancedConfiguration()); });
}

bool TVoxPanel::SetAccount(int accountNum, const QString& propName, const QString& propValue)
{
    // Account 1 is item 0 and account 2 is item 1. The lambda holds accountNum by reference, so it
    // may be called only while this method is running and must not be kept.
    return StoreValue(AccountPropNames, AccountRules, propName, propValue, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Dialer().Get_Accounts().Items(accountNum - 1));
    });
}

QString TVoxPanel::GetAccount(int accountNum, const QString& propName)
{
    return LoadMappedValue(AccountPropNames, AccountRules, propName, [&] {
        return TXMLNode(fXMLVoxPanel.Get_Dialer().Get_Accounts().Items(accountNum - 1));
    });
}

bool TVoxPanel::SetNACZone(int zoneNum, const QString& propName, const QString& propValue)
{
    // Unlike the IDC zones below, the number is passed on as it is, without subtracting one, to
    // NACZoneElement.
    return StoreValue(NACZonePropNames, VoxNACZoneRules, propName, propValue, [&] { return NACZoneElement(zoneNum); });
}

bool TVoxPanel::SetIDCZone(int zoneNum, const QString& propName, const QString& propValue)
{
    return StoreValue(IDCZonePropNames, VoxIDCZoneRules, propName, propValue,
                      [&] { return TXMLNode(fXMLVoxPanel.Get_IDCZones().Items(zoneNum - 1)); });
}

QString TVoxPanel::GetIDCZone(int zoneNum, const QString& propName)
{
    return LoadMappedValue(IDCZonePropNames, VoxIDCZoneRules, propName,
                           [&] { return TXMLNode(fXMLVoxPanel.Get_IDCZones().Items(zoneNum - 1)); });
}

// The Vox events live in System, IDC and NAC of Events.
bool TVoxPanel::SetSystemEvent(int eventID, const QString& propName, const QString& propValue)
{
    // The flag is true for system events and false for IDC and NAC events. GetSystemEvent passes
    // the same value, and the two must stay in step so that a value is read the way it was stored.
    return StoreVoxEventValue(true, propName, propValue,
                              [&] { return TXMLNode(fXMLVoxPanel.Get_Events().Get_System().Items(eventID - 1)); });
}

QString TVoxPanel::GetSystemEvent(int eventID, const QString& propName)
{
    return LoadVoxEventValue(true, propName,
                             [&] { return TXMLNode(fXMLVoxPanel.Get_Events().Get_System().Items(eventID - 1)); });
}

bool TVoxPanel::SetIDCEvent(int eventID, const QString& propName, const QString& propValue)
{
    return StoreVoxEventValue(false, propName, propValue,
                              [&] { return TXMLNode(fXMLVoxPanel.Get_Events().Get_IDC().Items(eventID - 1)); });
}

QString TVoxPanel::GetIDCEvent(int eventID, const QString& propName)
{
    return LoadVoxEventValue(false, propName,
                             [&] { return TXMLNode(fXMLVoxPanel.Get_Events().Get_IDC().Items(eventID - 1)); });
}

bool TVoxPanel::SetNACEvent(int eventID, const QString& propName, const QString& propValue)
{
    // IDC and NAC events share the flag and differ only in the list: event 3 is item 2 of its own
    // list in both, so equal numbers do not clash.
    return StoreVoxEventValue(false, propName, propValue,
                              [&] { return TXMLNode(fXMLVoxPanel.Get_Events().Get_NAC().Items(eventID - 1)); });
}

QString TVoxPanel::GetNACEvent(int eventID, const QString& propName)
{
    return LoadVoxEventValue(false, propName,
                             [&] { return TXMLNode(fXMLVoxPanel.Get_Events().Get_NAC().Items(eventID - 1)); });
}

// ---- Update notifications ----

void TVoxPanel::EnableUpdate(bool aEnable)
{
    TConvFamilyPanel::EnableUpdate(aEnable);
    SetListEnableUpdate(fPropIDCEvents, aEnable);
    SetListEnableUpdate(fPropNACEvents, aEnable);
    // The panel object is a single pointer that can be null until CreatePanel has bound it, hence
    // the check; the event lists are handed over whole.
    if (fPropPanel)
        fPropPanel->SetEnableUpdate(aEnable);
    SetListEnableUpdate(fPropSystemEvents, aEnable);
}

} // namespace zel
