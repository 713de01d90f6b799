/*
 * Ties the property objects of a plain conventional panel to the elements of its XML document. The
 * Create methods build the objects and hand them callbacks; a property read or written through
 * such an object lands in a Get or Set method here, which picks a name table, a rule table and an
 * element and leaves the conversion to the shared mapping helpers. These methods work on one bound
 * document, fXMLConvPanel, which LoadPanelFile and BindPanelDocument replace as a whole. Dialer,
 * configuration and accounts exist twice in it, and VoxDactLive decides which copy the ordinary
 * dialer methods use. IDC zones are added singly after Initialize.
 */
#include "panels/ConvPanel.h"

#include "core/EnumNames.h"
#include "core/PropConvVoxDialer.h"
#include "core/PropConvVoxDialerAccount.h"
#include "core/PropConvVoxDialerConfig.h"
#include "core/PropIDCZone.h"
#include "core/PropNACEvent.h"
#include "core/PropPanel.h"
#include "core/PropRestoreEvent.h"
#include "core/PropSystemEvent.h"
#include "core/PropVoxNACEvent.h"
#include "core/PropVoxSystemEvent.h"
#include "panels/ConvPanelRules.h"
#include "panels/PanelObjectLists.h"

namespace zel {

// The order matters: the handlers look up event n as the n-th child of System (Items(eventID -
// 1)), so each name has to stand where its element stands in the file. AC_Failure is event 1 and
// reads Items(0); XFMR_2_Trouble is event 21 and reads Items(20).
const QStringList ConvSystemEventNames = {
    "AC_Failure", "Annunciator_Trouble", "Aux_Power_Trouble", "Battery_Bad", "Battery_Missing",
    "Charger_Trouble", "CMS_Test_Abnormal", "CMS_Test_Normal", "Dialer_Delivery_Failure", "Dialer_Disabled",
    "Drill", "Ground_Fault", "Internal_Comm_Trouble", "Phone_Line_1_Trouble", "Phone_Line_2_Trouble",
    "Program_Mode", "Reset_Mode", "Signal_Silenced", "Trouble_Silenced", "Walk_Test", "XFMR_2_Trouble"};
// The order follows the children of VoxSystem and is not that of ConvSystemEventNames, so an event
// number must not be carried from one list to the other. RRM_Disable is extra at position 18 and
// shifts what follows: Signal_Silenced is 18 in the plain list and 19 here, Walk_Test 20 and 21.
const QStringList VoxSystemEventNames = {
    "AC_Failure", "Peripherals_Trouble", "Aux_Power_Trouble", "Low_Battery", "Missing_Battery",
    "Charger_Trouble", "CMS_Test_Abnormal", "CMS_Test_Normal", "Dialer_Delivery_Failure", "Dialer_Disabled",
    "Drill", "Ground_Fault", "Internal_Comm_Trouble", "Phone_Line_1_Trouble", "Phone_Line_2_Trouble",
    "Program_Mode", "Panel_Reset", "RRM_Disable", "Signal_Silenced", "Panel_Silenced", "Walk_Test",
    "Transformer_2_Trouble"};
const QStringList ConvIDCEventNames = {"Alarm", "Monitor", "Supervisory", "Trouble", "WaterFlow"};
// Disable in second place moves the later names down by one against ConvIDCEventNames: Monitor is
// event 2 there and event 3 here.
const QStringList VoxIDCEventNames = {"Alarm", "Disable", "Monitor", "Supervisory", "Trouble", "WaterFlow"};
const QStringList ConvNACEventNames = {"Trouble"};
// Trouble is event 2 here but event 1 in ConvNACEventNames. The number counts for this list, since
// SetVoxNACEvent and GetVoxNACEvent pick the element by it.
const QStringList VoxNACEventNames = {"Disable", "Trouble"};
const QStringList RestoreEventNames = {"Restore"};

// Only hands the family its rule tables; the objects created by this class come with Initialize.
// ConvNACZoneRules is also the table SetNACZone writes with, so both uses must stay the same table
// for a circuit's values to read back as they were stored.
TConvPanel::TConvPanel(QObject* owner) : TConvFamilyPanel(owner, {&ConvPanelRules, &ConvNACZoneRules}) {}

TConvPanel::~TConvPanel() = default;

// ---- Indexed access ----

TPropIDCZone* TConvPanel::GetPropIDCZone(int zoneNum) const { return ListItem(fPropIDCZones, zoneNum); }
TPropSystemEvent* TConvPanel::GetPropSystemEvent(int eventID) const { return ListItem(fPropSystemEvents, eventID); }
TPropIDCEvent* TConvPanel::GetPropIDCEvent(int eventID) const { return ListItem(fPropIDCEvents, eventID); }
TPropNACEvent* TConvPanel::GetPropNACEvent(int eventID) const { return ListItem(fPropNACEvents, eventID); }
TPropRestoreEvent* TConvPanel::GetPropRestoreEvent(int eventID) const { return ListItem(fPropRestoreEvents, eventID); }
TPropVoxSystemEvent* TConvPanel::GetPropVoxSystemEvent(int eventID) const
{
    return ListItem(fPropVoxSystemEvents, eventID);
}
TPropVoxIDCEvent* TConvPanel::GetPropVoxIDCEvent(int eventID) const { return ListItem(fPropVoxIDCEvents, eventID); }
TPropVoxNACEvent* TConvPanel::GetPropVoxNACEvent(int eventID) const { return ListItem(fPropVoxNACEvents, eventID); }
TPropConvVoxDialerAccount* TConvPanel::GetPropVoxDialerAccount(int accountNum) const
{
    return ListItem(fPropConvVoxDialerAccounts, accountNum);
}

void TConvPanel::SetOnUpdateIDC(const TOnUpdateProperty& handler)
{
    const int count = int(fPropIDCZones.size());
    const int paired = count % 2 == 1 ? count - 1 : count;
    for (int i = 0; i < paired; ++i)
        fPropIDCZones[std::size_t(i)]->OnUpdate = handler;
}

// ---- Counts and dialer model ----

int TConvPanel::GetNumIDCZones() { return int(fPropIDCZones.size()); }

// Tells whether the VOXDACT module is the dialer in use, and so which of the two dialer branches
// of the document SetDialer, SetDialerConfig, SetAccount and their getters work on. It is asked
// anew on each of those calls, so a changed dialer model redirects the very next access without
// any object being created again.
bool TConvPanel::VoxDactLive()
{
    // Once the panel object exists its model decides alone; the document is consulted only before
    // CreatePanel has run.
    if (fPropPanel)
        return fPropPanel->Dialer_Model() == TDialerModel::VOXDACT;
    // With neither a panel object nor a document the answer is false, which selects the ordinary
    // Dialer branch. The test also has to come before the read of Get_Dialer_Model below.
    if (fXMLConvPanel.IsNull())
        return false;
    return StrToEnum<TDialerModel>(fXMLConvPanel.Get_Dialer_Model()) == TDialerModel::VOXDACT;
}

// ---- Creation ----

void TConvPanel::CreateAccounts()
{
    // The base's accounts go through SetAccount and GetAccount, which follow the dialer model; the
    // two made here are tied to VoxAccounts whatever the model is.
    TPanelBase::CreateAccounts();
    // Empties the list so that a repeated call ends with two entries again instead of four. It
    // drops the pointers only and deletes no object.
    fPropConvVoxDialerAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto* account = CreateProp<TPropConvVoxDialerAccount>(this);
        // The account passes its own number to the callback, so AccountNum has to be set for the
        // right element to be found: account 2 reaches Items(1) of VoxAccounts.
        account->OnSetAccount = [this](int number, const QString& name, const QString& value) {
            return SetConvVoxDialerAccount(number, name, value);
        };
        account->OnGetAccount = [this](int number, const QString& name) {
            return GetConvVoxDialerAccount(number, name);
        };
        account->AccountNum = n;
        account->setObjectName(QStringLiteral("Vox_Account_%1").arg(n));
        fPropConvVoxDialerAccounts.push_back(account);
    }
}

// Adds a second configuration object beside the base's. This one is bound to
// VoxAdvancedConfiguration for good, while SetDialerConfig chooses between the two configurations
// by the dialer model.
void TConvPanel::CreateDialerConfig()
{
    TPanelBase::CreateDialerConfig();
    fPropConvVoxDialerConfig = CreateProp<TPropConvVoxDialerConfig>(this);
    fPropConvVoxDialerConfig->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) {
        return SetConvVoxDialerConfig(s, n, v);
    };
    fPropConvVoxDialerConfig->OnGetProperty = [this](TPropBase* s, const QString& n) {
        return GetConvVoxDialerConfig(s, n);
    };
    fPropConvVoxDialerConfig->setObjectName(QStringLiteral("Vox_Dialer_Advanced_Configuration"));
}

// Adds a dialer object that always edits the element VoxDialer. While VOXDACT is the dialer model,
// SetDialer stores into that same element with the same rules, so both routes then show the same
// values.
void TConvPanel::CreateDialer()
{
    TPanelBase::CreateDialer();
    fPropConvVoxDialer = CreateProp<TPropConvVoxDialer>(this);
    fPropConvVoxDialer->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) {
        return SetConvVoxDialer(s, n, v);
    };
    fPropConvVoxDialer->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetConvVoxDialer(s, n); };
    fPropConvVoxDialer->setObjectName(QStringLiteral("Vox_Dialer_Basic_Configuration"));
    // Its AC fail delay is shown as Conv_Vox_AC_Fail_Delay.
    fPropConvVoxDialer->Hidden(QStringLiteral("Addr_Transmission_Test_Frequency"));
    fPropConvVoxDialer->Hidden(QStringLiteral("Addr_AC_Fail_Delay"));
    fPropConvVoxDialer->Hidden(QStringLiteral("AC_Fail_Delay"));
}

// From here on VoxDactLive asks this object for the dialer model and no longer the document.
void TConvPanel::CreatePanel() { BindPanelObject(CreateProp<TPropPanel>(this)); }

// Creates nothing: it leaves the list empty, and the zones come from AddIDCZone. Pointers obtained
// from GetPropIDCZone earlier are no longer in the list afterwards.
void TConvPanel::CreateIDCZones() { fPropIDCZones.clear(); }

// Appends a zone and returns it. The zone goes to the end of the list whatever its number, while
// its values come from element zoneNum of the document, so zones have to be added as 1, 2, 3 and
// so on for place and number to agree.
TPropIDCZone* TConvPanel::AddIDCZone(int zoneNum)
{
    fPropIDCZones.push_back(BindIDCZone(CreateProp<TPropIDCZone>(this), zoneNum));
    return fPropIDCZones.back();
}

// Builds both sets of system events, whichever dialer model is set: the plain ones work on System,
// the others on VoxSystem. The different prefixes keep apart names that stand in both lists, such
// as AC_Failure.
void TConvPanel::CreateSystemEvents()
{
    CreateEventList(this, fPropSystemEvents, ConvSystemEventNames, QStringLiteral("Event_System_"),
                 [this](TPropSystemEvent* e) {
                     // The lambda captures the panel, so an event object must not be used after
                     // the panel is gone. The same holds for the other callbacks installed in this
                     // class.
                     e->OnSetSystemEvent = [this](int n, const QString& p, const QString& v) {
                         return SetSystemEvent(n, p, v);
                     };
                     e->OnGetSystemEvent = [this](int n, const QString& p) { return GetSystemEvent(n, p); };
                 });
    CreateEventList(this, fPropVoxSystemEvents, VoxSystemEventNames, QStringLiteral("Vox_Event_System_"),
                 [this](TPropVoxSystemEvent* e) {
                     e->OnSetSystemEvent = [this](int n, const QString& p, const QString& v) {
                         return SetVoxSystemEvent(n, p, v);
                     };
                     e->OnGetSystemEvent = [this](int n, const QString& p) { return GetVoxSystemEvent(n, p); };
                 });
}

// The plain and the Vox set have different lengths, five and six events, so each set is bound to
// its own pair of methods and counts its numbers on its own.
void TConvPanel::CreateIDCEvents()
{
    CreateEventList(this, fPropIDCEvents, ConvIDCEventNames, QStringLiteral("Event_IDC_"), [this](TPropIDCEvent* e) {
        e->OnSetIDCEvent = [this](int n, const QString& p, const QString& v) { return SetIDCEvent(n, p, v); };
        e->OnGetIDCEvent = [this](int n, const QString& p) { return GetIDCEvent(n, p); };
    });
    CreateEventList(this, fPropVoxIDCEvents, VoxIDCEventNames, QStringLiteral("Vox_Event_IDC_"),
                 [this](TPropVoxIDCEvent* e) {
                     e->OnSetIDCEvent = [this](int n, const QString& p, const QString& v) {
                         return SetVoxIDCEvent(n, p, v);
                     };
                     e->OnGetIDCEvent = [this](int n, const QString& p) { return GetVoxIDCEvent(n, p); };
                 });
}

// The plain set holds a single event, whose number SetNACEvent and GetNACEvent ignore; the Vox set
// holds two, which are told apart by number.
void TConvPanel::CreateNACEvents()
{
    CreateEventList(this, fPropNACEvents, ConvNACEventNames, QStringLiteral("Event_NAC_"), [this](TPropNACEvent* e) {
        e->OnSetNACEvent = [this](int n, const QString& p, const QString& v) { return SetNACEvent(n, p, v); };
        e->OnGetNACEvent = [this](int n, const QString& p) { return GetNACEvent(n, p); };
    });
    CreateEventList(this, fPropVoxNACEvents, VoxNACEventNames, QStringLiteral("Vox_Event_NAC_"),
                 [this](TPropVoxNACEvent* e) {
                     e->OnSetNACEvent = [this](int n, const QString& p, const QString& v) {
                         return SetVoxNACEvent(n, p, v);
                     };
                     e->OnGetNACEvent = [this](int n, const QString& p) { return GetVoxNACEvent(n, p); };
                 });
}

void TConvPanel::CreateRestoreEvents()
{
    CreateEventList(this, fPropRestoreEvents, RestoreEventNames, QStringLiteral("Event_Restore_"),
                 [this](TPropRestoreEvent* e) {
                     e->OnSetRestoreEvent = [this](int n, const QString& p, const QString& v) {
                         return SetRestoreEvent(n, p, v);
                     };
                     e->OnGetRestoreEvent = [this](int n, const QString& p) { return GetRestoreEvent(n, p); };
                 });
}

// Runs the base step first, then creates the objects of this class. On a first run there is no
// panel object until CreatePanel, so a VoxDactLive call made before that falls back on the
// document. Afterwards the panel still has no IDC zone; they have to be added with AddIDCZone.
void TConvPanel::Initialize()
{
    TConvFamilyPanel::Initialize();
    CreatePanel();
    CreateIDCZones();
    CreateSystemEvents();
    CreateIDCEvents();
    CreateNACEvents();
    CreateRestoreEvents();
    CreateRemoteModule();
}

// ---- Files ----

bool TConvPanel::OpenPanel(const QString& aPanelFilePath) { return OpenPanelFile(aPanelFilePath, false); }

// Works on a local root and binds it in the last statement. If LoadConvPanel throws, fXMLConvPanel
// has not been touched and the previous document stays in use, which OpenPanelFile relies on.
void TConvPanel::LoadPanelFile(const QString& fileName)
{
    IXMLConvPanel root = LoadConvPanel(fileName);
    // The file name is set before the document is bound, so the bound document already knows its
    // file when it takes over.
    root.OwnerDocument().SetFileName(fileName);
    fXMLConvPanel = root;
}

// Takes the root element of a document loaded earlier and views it as a conventional panel again.
// The document must not be null and must be of this family, as neither is checked here. Its file
// name is left alone, so the one it was set aside with stays in force.
void TConvPanel::BindPanelDocument(const std::shared_ptr<TXMLDocument>& document)
{
    fXMLConvPanel = TXMLNode(document, document->DocumentElement()).As<IXMLConvPanel>();
}

bool TConvPanel::RenamePanel(const QString& oldPanelName, const QString& newPanelName)
{
    return RenamePanelFiles(oldPanelName, newPanelName);
}

// Pairs the names by position and stops at the shorter list: with 10 zones in the panel and 8 in
// the status document, names 1 to 8 are copied and 9 and 10 are passed over. With more status
// entries than zones, the surplus entries keep the names they have.
void TConvPanel::CopyZoneNamesToStatus()
{
    auto idcs = fXMLConvPanel.Get_IDCZones();
    auto statusIDCs = fXMLStatus.Get_StatusIDCs();
    for (int i = 0; i < idcs.Count() && i < statusIDCs.Count(); ++i)
        statusIDCs.Items(i).Set_IDCName(idcs.Items(i).Get_IDCName());
    CopyNACNamesToStatus(fXMLConvPanel);
}

// ---- Value handlers ----

bool TConvPanel::SetDialer(TPropBase*, const QString& propName, const QString& propValue)
{
    // Element and rule table have to change together: VoxDialer goes with VoxDactDialerRules and
    // Dialer with TorDactDialerRules, while the property names are the same for both. GetDialer
    // must make the same choice, or a value would be read by other rules than it was stored by.
    if (VoxDactLive())
        return StoreValue(DialerPropNames, VoxDactDialerRules, propName, propValue,
                          [this] { return TXMLNode(fXMLConvPanel.Get_VoxDialer()); });
    return StoreValue(DialerPropNames, TorDactDialerRules, propName, propValue,
                      [this] { return TXMLNode(fXMLConvPanel.Get_Dialer()); });
}

QString TConvPanel::GetDialer(TPropBase*, const QString& propName)
{
    if (VoxDactLive())
        return LoadMappedValue(DialerPropNames, VoxDactDialerRules, propName,
                               [this] { return TXMLNode(fXMLConvPanel.Get_VoxDialer()); });
    return LoadMappedValue(DialerPropNames, TorDactDialerRules, propName,
                           [this] { return TXMLNode(fXMLConvPanel.Get_Dialer()); });
}

// Skips the VoxDactLive test, so the module's settings can be edited while another dialer model is
// selected.
bool TConvPanel::SetConvVoxDialer(TPropBase*, const QString& propName, const QString& propValue)
{
    return StoreValue(DialerPropNames, VoxDactDialerRules, propName, propValue,
                      [this] { return TXMLNode(fXMLConvPanel.Get_VoxDialer()); });
}

QString TConvPanel::GetConvVoxDialer(TPropBase*, const QString& propName)
{
    return LoadMappedValue(DialerPropNames, VoxDactDialerRules, propName,
                           [this] { return TXMLNode(fXMLConvPanel.Get_VoxDialer()); });
}

bool TConvPanel::SetDialerConfig(TPropBase*, const QString& propName, const QString& propValue)
{
    // The model is asked once, before the value is stored, so the element lookup works with a
    // fixed answer.
    const bool vox = VoxDactLive();
    // The stated return type lets both branches hand back a plain TXMLNode, whichever node class
    // each getter gives. The lambda refers to the local vox, so it may be run only during this
    // call and must not be kept.
    return StoreValue(DialerConfigPropNames, DialerConfigRules, propName, propValue, [&]() -> TXMLNode {
        if (vox)
            return fXMLConvPanel.Get_VoxDialer().Get_VoxAdvancedConfiguration();
        return fXMLConvPanel.Get_Dialer().Get_AdvancedConfiguration();
    });
}

QString TConvPanel::GetDialerConfig(TPropBase*, const QString& propName)
{
    const bool vox = VoxDactLive();
    return LoadMappedValue(DialerConfigPropNames, DialerConfigRules, propName, [&]() -> TXMLNode {
        if (vox)
            return fXMLConvPanel.Get_VoxDialer().Get_VoxAdvancedConfiguration();
        return fXMLConvPanel.Get_Dialer().Get_AdvancedConfiguration();
    });
}

bool TConvPanel::SetConvVoxDialerConfig(TPropBase*, const QString& propName, const QString& propValue)
{
    return StoreValue(DialerConfigPropNames, DialerConfigRules, propName, propValue, [this] {
        return TXMLNode(fXMLConvPanel.Get_VoxDialer().Get_VoxAdvancedConfiguration());
    });
}

QString TConvPanel::GetConvVoxDialerConfig(TPropBase*, const QString& propName)
{
    return LoadMappedValue(DialerConfigPropNames, DialerConfigRules, propName, [this] {
        return TXMLNode(fXMLConvPanel.Get_VoxDialer().Get_VoxAdvancedConfiguration());
    });
}

bool TConvPanel::SetAccount(int accountNum, const QString& propName, const QString& propValue)
{
    // One rule table serves both account lists here, so the model decides only the list. Account
    // numbers start at 1: account 2 is Items(1) of VoxAccounts with VOXDACT and Items(1) of
    // Accounts otherwise.
    const bool vox = VoxDactLive();
    return StoreValue(AccountPropNames, AccountRules, propName, propValue, [&]() -> TXMLNode {
        if (vox)
            return fXMLConvPanel.Get_VoxDialer().Get_VoxAccounts().Items(accountNum - 1);
        return fXMLConvPanel.Get_Dialer().Get_Accounts().Items(accountNum - 1);
    });
}

QString TConvPanel::GetAccount(int accountNum, const QString& propName)
{
    const bool vox = VoxDactLive();
    return LoadMappedValue(AccountPropNames, AccountRules, propName, [&]() -> TXMLNode {
        if (vox)
            return fXMLConvPanel.Get_VoxDialer().Get_VoxAccounts().Items(accountNum - 1);
        return fXMLConvPanel.Get_Dialer().Get_Accounts().Items(accountNum - 1);
    });
}

bool TConvPanel::SetConvVoxDialerAccount(int accountNum, const QString& propName, const QString& propValue)
{
    return StoreValue(AccountPropNames, AccountRules, propName, propValue, [&] {
        return TXMLNode(fXMLConvPanel.Get_VoxDialer().Get_VoxAccounts().Items(accountNum - 1));
    });
}

QString TConvPanel::GetConvVoxDialerAccount(int accountNum, const QString& propName)
{
    return LoadMappedValue(AccountPropNames, AccountRules, propName, [&] {
        return TXMLNode(fXMLConvPanel.Get_VoxDialer().Get_VoxAccounts().Items(accountNum - 1));
    });
}

bool TConvPanel::SetNACZone(int zoneNum, const QString& propName, const QString& propValue)
{
    // The NAC and IDC zone setters leave the dirty flag as it is.
    return StoreMappedValue(NACZonePropNames, ConvNACZoneRules, propName, propValue,
                            [&] { return NACZoneElement(zoneNum); });
}

// Zone numbers start at 1 and list items at 0, so zone 3 is Items(2). Calling StoreMappedValue
// directly, not StoreValue, is what keeps the dirty flag out of it.
bool TConvPanel::SetIDCZone(int zoneNum, const QString& propName, const QString& propValue)
{
    return StoreMappedValue(IDCZonePropNames, ConvIDCZoneRules, propName, propValue,
                            [&] { return TXMLNode(fXMLConvPanel.Get_IDCZones().Items(zoneNum - 1)); });
}

QString TConvPanel::GetIDCZone(int zoneNum, const QString& propName)
{
    return LoadMappedValue(IDCZonePropNames, ConvIDCZoneRules, propName,
                           [&] { return TXMLNode(fXMLConvPanel.Get_IDCZones().Items(zoneNum - 1)); });
}

// Goes through StoreValue, so unlike a zone change the outcome is recorded as the dirty flag.
// Event 4, Battery_Bad, is stored in Items(3) of System.
bool TConvPanel::SetSystemEvent(int eventID, const QString& propName, const QString& propValue)
{
    return StoreValue(SystemEventPropNames, ConvSystemEventRules, propName, propValue, [&] {
        return TXMLNode(fXMLConvPanel.Get_Events().Get_System().Items(eventID - 1));
    });
}

QString TConvPanel::GetSystemEvent(int eventID, const QString& propName)
{
    return LoadMappedValue(SystemEventPropNames, ConvSystemEventRules, propName, [&] {
        return TXMLNode(fXMLConvPanel.Get_Events().Get_System().Items(eventID - 1));
    });
}

// The IDC events and the single NAC event share one name table and one rule table; only the
// element differs. A change to ConvEventRules therefore affects both kinds.
bool TConvPanel::SetIDCEvent(int eventID, const QString& propName, const QString& propValue)
{
    return StoreValue(EventPropNames, ConvEventRules, propName, propValue, [&] {
        return TXMLNode(fXMLConvPanel.Get_Events().Get_IDC().Items(eventID - 1));
    });
}

QString TConvPanel::GetIDCEvent(int eventID, const QString& propName)
{
    return LoadMappedValue(EventPropNames, ConvEventRules, propName, [&] {
        return TXMLNode(fXMLConvPanel.Get_Events().Get_IDC().Items(eventID - 1));
    });
}

// The single NAC event and the restore event ignore the event number.
bool TConvPanel::SetNACEvent(int, const QString& propName, const QString& propValue)
{
    return StoreValue(EventPropNames, ConvEventRules, propName, propValue, [this] {
        return TXMLNode(fXMLConvPanel.Get_Events().Get_NAC().Get_NACEvent());
    });
}

QString TConvPanel::GetNACEvent(int, const QString& propName)
{
    return LoadMappedValue(EventPropNames, ConvEventRules, propName, [this] {
        return TXMLNode(fXMLConvPanel.Get_Events().Get_NAC().Get_NACEvent());
    });
}

bool TConvPanel::SetRestoreEvent(int, const QString& propName, const QString& propValue)
{
    return StoreValue(RestoreEventPropNames, RestoreEventRules, propName, propValue,
                      [this] { return TXMLNode(fXMLConvPanel.Get_Events().Get_Restore()); });
}

// The first property in RestoreEventPropNames is answered with fixed text before the document is
// looked at, so it reads the same with no document bound. The other properties are mapped from the
// element Restore.
QString TConvPanel::GetRestoreEvent(int, const QString& propName)
{
    // The restore event's name is its element's tag.
    if (PropNameIndex(RestoreEventPropNames, propName) == 0)
        return QStringLiteral("Restore");
    return LoadMappedValue(RestoreEventPropNames, RestoreEventRules, propName,
                           [this] { return TXMLNode(fXMLConvPanel.Get_Events().Get_Restore()); });
}

// The VOXDACT module's events live in VoxSystem, VoxIDC and VoxNAC of Events.
bool TConvPanel::SetVoxSystemEvent(int eventID, const QString& propName, const QString& propValue)
{
    // True marks a system event, for which the account is mapped as well; the IDC and NAC variants
    // below pass false. The getter must pass the same flag as the setter.
    return StoreVoxEventValue(true, propName, propValue,
                              [&] { return TXMLNode(fXMLConvPanel.Get_Events().Get_VoxSystem().Items(eventID - 1)); });
}

QString TConvPanel::GetVoxSystemEvent(int eventID, const QString& propName)
{
    return LoadVoxEventValue(true, propName,
                             [&] { return TXMLNode(fXMLConvPanel.Get_Events().Get_VoxSystem().Items(eventID - 1)); });
}

bool TConvPanel::SetVoxIDCEvent(int eventID, const QString& propName, const QString& propValue)
{
    return StoreVoxEventValue(false, propName, propValue,
                              [&] { return TXMLNode(fXMLConvPanel.Get_Events().Get_VoxIDC().Items(eventID - 1)); });
}

QString TConvPanel::GetVoxIDCEvent(int eventID, const QString& propName)
{
    return LoadVoxEventValue(false, propName,
                             [&] { return TXMLNode(fXMLConvPanel.Get_Events().Get_VoxIDC().Items(eventID - 1)); });
}

// Unlike SetNACEvent this uses the event number, since VoxNAC is a list: event 1, Disable, is
// Items(0) and event 2, Trouble, is Items(1).
bool TConvPanel::SetVoxNACEvent(int eventID, const QString& propName, const QString& propValue)
{
    return StoreVoxEventValue(false, propName, propValue,
                              [&] { return TXMLNode(fXMLConvPanel.Get_Events().Get_VoxNAC().Items(eventID - 1)); });
}

QString TConvPanel::GetVoxNACEvent(int eventID, const QString& propName)
{
    return LoadVoxEventValue(false, propName,
                             [&] { return TXMLNode(fXMLConvPanel.Get_Events().Get_VoxNAC().Items(eventID - 1)); });
}

// ---- Update notifications ----

void TConvPanel::EnableUpdate(bool aEnable)
{
    // The base handles its own objects and the remote modules; what follows are the objects this
    // class adds. The IDC zones are not in the list below: EnableZoneUpdates switches those by
    // number. A new list of event objects has to be added here, or its notifications would keep
    // running while the others are switched off.
    TConvFamilyPanel::EnableUpdate(aEnable);
    SetListEnableUpdate(fPropConvVoxDialerAccounts, aEnable);
    // The Vox dialer and its configuration are single pointers that may still be unset when this
    // is called before they are created, hence the tests; an empty list needs none.
    if (fPropConvVoxDialer)
        fPropConvVoxDialer->SetEnableUpdate(aEnable);
    if (fPropConvVoxDialerConfig)
        fPropConvVoxDialerConfig->SetEnableUpdate(aEnable);
    SetListEnableUpdate(fPropIDCEvents, aEnable);
    SetListEnableUpdate(fPropVoxIDCEvents, aEnable);
    SetListEnableUpdate(fPropNACEvents, aEnable);
    SetListEnableUpdate(fPropVoxNACEvents, aEnable);
    SetListEnableUpdate(fPropRestoreEvents, aEnable);
    SetListEnableUpdate(fPropSystemEvents, aEnable);
    SetListEnableUpdate(fPropVoxSystemEvents, aEnable);
    // "PANEL" keeps its flag: its update handler keeps firing during a read.
}

} // namespace zel
