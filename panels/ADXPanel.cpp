#include "panels/ADXPanel.h"

#include "core/ADXFiles.h"
#include "core/BitArrayHelper.h"
#include "core/CommonRoutines.h"
#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/RegularFile.h"
#include "core/PropADXAccount.h"
#include "core/PropADXAnnunciator.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXCorrelation.h"
#include "core/PropADXDialer.h"
#include "core/PropADXEvent.h"
#include "core/PropADXIPAccount.h"
#include "core/PropADXIPDialer.h"
#include "core/PropADXLoop.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXOffPremiseDefaults.h"
#include "core/PropADXPanel.h"
#include "core/PropADXPrinter.h"
#include "core/PropADXZone.h"
#include "core/PropBanner.h"
#include "core/PropPanelContact.h"
#include "core/PropTCPIP.h"
#include "core/PropUserKey.h"
#include "core/ValidName.h"
#include "panels/PanelSaveStamp.h"
#include "panels/PanelTexts.h"
#include "panels/PanelsLog.h"
#include "schemas/XmlError.h"
#include "schemas/XmlText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zel {

namespace {

const QLatin1String kXml(".XML");
// EnableUpdate switches the update flag of the first system events only.
constexpr int kEventsWithUpdateFlag = 45;

template <class T> T* At(const std::vector<T*>& list, int n)
{
    if (n < 1 || n > int(list.size()))
        throw std::out_of_range("List index out of bounds (" + std::to_string(n - 1) + ")");
    return list[size_t(n - 1)];
}

// The path of the extension document beside a configuration file: only the file's own ".XML"
// ending is replaced. Empty when the path does not end in ".XML" exactly.
QString ExtensionPathOf(const QString& panelPath)
{
    if (!panelPath.endsWith(kXml, Qt::CaseSensitive))
        return {};
    return panelPath.left(panelPath.size() - kXml.size()) + QStringLiteral(".EXT");
}

// The extension document of the file; a damaged one gives none, and OnMessage hears which file
// and what the technician does without: the panel opens with the names its own file holds, and
// the damaged file is not written.
IXMLADXPanelExtensionType OpenExtension(const QString& extPath, const std::function<void(const QString&)>& onMessage)
{
    try {
        IXMLADXPanelExtensionType ext = LoadADXPanelExtension(extPath);
        ext.OwnerDocument().SetFileName(extPath);
        return ext;
    } catch (const EXmlError& e) {
        qCWarning(lcPanels) << "Cannot open" << extPath << ":" << e.Message();
        if (onMessage)
            onMessage(e.Message() + u'\n' + LocalizeText(QStringLiteral(
                "The zone and correlation group names of %1 are not shown; the names held in the panel file are shown instead."))
                .arg(QDir::toNativeSeparators(extPath)));
        return IXMLADXPanelExtensionType();
    }
}

// The file name with its extension replaced by ".EXT" (appended when it has none).
QString WithExtExtension(const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot >= 0 ? name.left(dot) : name;
    return fileName.left(fileName.size() - name.size()) + base + QStringLiteral(".EXT");
}

void AppendEvent(IXMLEvents events, const char* name, const char* ipAccount, const char* account, const char* cid)
{
    IXMLEvent e = events.Add();
    e.Set_Name(LocalizeText(QString::fromLatin1(name)));
    e.Set_LCD(QStringLiteral("Yes"));
    e.Set_Printer(QStringLiteral("Yes"));
    e.Set_IPAccount(QString::fromLatin1(ipAccount));
    e.Set_Account(QString::fromLatin1(account));
    e.Set_CID(QString::fromLatin1(cid));
}

} // namespace

namespace {
TADXDeviceStoreFactory& StoreFactory()
{
    static TADXDeviceStoreFactory factory;
    return factory;
}
} // namespace

void TADXPanel::SetDeviceStoreFactory(TADXDeviceStoreFactory factory) { StoreFactory() = std::move(factory); }

TADXPanel::TADXPanel(QObject* owner) : TPanelBase(owner)
{
    if (StoreFactory())
        fDeviceStore = StoreFactory()(*this);
}

TADXPanel::~TADXPanel()
{
    // The device objects go first, then the store that lists them.
    if (fDeviceStore)
        fDeviceStore->FreeDevices();
    fDeviceStore.reset();
    // The configuration objects are children; they go before the documents and lists.
    const QObjectList children = this->children();
    for (QObject* child : children)
        delete child;
}

// ---------------------------------------------------------------- objects and counts

TPropADXNACZone* TADXPanel::GetPropADXNACZone(int n) const
{
    return static_cast<TPropADXNACZone*>(GetPropNACZone(n));
}
TPropADXZone* TADXPanel::GetPropZone(int n) const { return At(fPropZones, n); }
TPropADXEvent* TADXPanel::GetPropEvent(int n) const { return At(PropEvents(), n); }
TPropADXAnnunciator* TADXPanel::GetPropAnnunciator(int n) const { return At(fPropAnnunciators, n); }
TPropADXLoop* TADXPanel::GetPropLoop(int n) const { return At(fPropLoops, n); }
TPropADXIPDialer* TADXPanel::GetPropADXIPDialers(int n) const { return At(fPropIPDialers, n); }
TPropADXIPAccount* TADXPanel::GetPropADXIPAccounts(int n) const { return At(fPropIPAccounts, n); }
TPropADXAccount* TADXPanel::GetPropADXAccount(int n) const
{
    return static_cast<TPropADXAccount*>(GetPropAccount(n));
}

TPropADXCorrelation* TADXPanel::GetCorrelation(int i) const
{
    const std::vector<TPropADXCorrelation*>& groups = Correlations();
    return i >= 0 && i < int(groups.size()) ? groups[size_t(i)] : nullptr;
}

TPropUserKey* TADXPanel::GetUserKey(int i) const
{
    return i >= 0 && i < int(fUserKeys.size()) ? fUserKeys[size_t(i)] : nullptr;
}

int TADXPanel::GetNumOfLoop() const { return fPropPanel ? int(fPropPanel->Number_of_Loops()) + 1 : 1; }
int TADXPanel::GetNumZones() const { return 16; }
int TADXPanel::GetNumCorrelation() const { return fNumCorrelations; }

QString TADXPanel::GetPanelName() { return fPropPanel ? fPropPanel->Panel_Name() : QString(); }

void TADXPanel::SetPanelName(const QString& value)
{
    if (fPropPanel)
        fPropPanel->SetPanel_Name(value);
}

void TADXPanel::ShowUnderListedName(const QString& value)
{
    if (!HasPanelDocument()) {
        SetPanelName(value);
        return;
    }
    const bool modified = fXMLADXPanel.OwnerDocument().Modified();
    SetPanelName(value);
    fXMLADXPanel.OwnerDocument().RestoreModified(modified);
}

TPanelType TADXPanel::Panel_Type() { return fPropPanel ? fPropPanel->Model() : TPanelType::TorA; }

QString TADXPanel::DocumentModel() const { return HasPanelDocument() ? fXMLADXPanel.GetAttribute("Model") : QString(); }

const TADXPanel::TDeviceList& TADXPanel::DeviceList(int aLoop) const
{
    static const TDeviceList none;
    return aLoop >= 1 && aLoop <= DeviceListCount ? fDevices[size_t(aLoop - 1)] : none;
}

TADXPanel::TDeviceList& TADXPanel::MutableDeviceList(int aLoop)
{
    if (aLoop < 1 || aLoop > DeviceListCount)
        throw std::out_of_range("List index out of bounds (" + std::to_string(aLoop) + ")");
    return fDevices[size_t(aLoop - 1)];
}

bool TADXPanel::NextAddress(int, int&) { return false; }

bool TADXPanel::LoadDevices()
{
    if (!fDeviceStore)
        return true;
    QString error;
    if (fDeviceStore->LoadDevices(error))
        return true;
    if (OnMessage)
        OnMessage(error);
    fError = LocalizeText(QStringLiteral("Cannot parse data"));
    return false;
}

int TADXPanel::GetRefreshRate()
{
    if (!fPropPanel)
        return 3000;
    switch (fPropPanel->Connection_Type()) {
    case TConnectionType::ctModem: return fPropCUDialer ? fPropCUDialer->Refresh_Rate() * 1000 : 3000;
    case TConnectionType::ctComPort: return fPropComPort ? fPropComPort->Refresh_Rate() * 1000 : 3000;
    case TConnectionType::ctTcpIp: return fPropTCPIP ? fPropTCPIP->Refresh_Rate() * 1000 : 3000;
    }
    return 3000;
}

bool TADXPanel::Stored(bool mapped)
{
    fXMLADXPanel.Resync();
    fPanelDirty = mapped;
    return mapped;
}

// ---------------------------------------------------------------- creation

void TADXPanel::BindNotifications(TPropADXNotifications* point, int parentNum, TSetNotification setter,
                                  TGetNotification getter)
{
    point->SetNotificationBinder([this, parentNum, setter, getter](TPropNotification* n, int number) {
        if (parentNum >= 0)
            n->ParentNum = parentNum;
        n->NotificationNum = number;
        n->OnSetProperty = [this, setter](TPropBase* s, const QString& name, const QString& value) {
            return (this->*setter)(s, name, value);
        };
        n->OnGetProperty = [this, getter](TPropBase* s, const QString& name) { return (this->*getter)(s, name); };
    });
}

void TADXPanel::CreateAccounts()
{
    fPropAccounts.clear();
    for (int n = 1; n <= 2; ++n) {
        auto* account = CreateProp<TPropADXAccount>(this);
        BindAccount(account, n);
        account->SetPullsFromDocuments(true);   // reads the panel document alone
        fPropAccounts.push_back(account);
    }
}

void TADXPanel::CreateDialer()
{
    fPropADXDialer = CreateProp<TPropADXDialer>(this);
    fPropADXDialer->setObjectName(QStringLiteral("TELCO_DIALER"));
    fPropADXDialer->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetDialer(s, n, v); };
    fPropADXDialer->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetDialer(s, n); };
    fPropADXDialer->SetPullsFromDocuments(true);   // reads the panel document alone
}

void TADXPanel::CreateNACZoneObjects(int count)
{
    fPropNACZones.clear();
    for (int n = 1; n <= count; ++n) {
        auto* zone = CreateProp<TPropADXNACZone>(this);
        BindNACZone(zone, n);
        // The editors offer the circuit class for NAC zones 1 and 2 only, from the start: a
        // selection that takes in zone 3 or 4 before it was ever read must not offer it either.
        if (n == 3 || n == 4)
            zone->Hidden(QStringLiteral("NAC_Class"));
        BindNotifications(zone, n, &TADXPanel::SetNACNotification, &TADXPanel::GetNACNotification);
        zone->OnUpdate = [this](TPropBase*, const QString&) {
            if (OnDisplayPanel)
                OnDisplayPanel(this);
            return true;
        };
        fPropNACZones.push_back(zone);
    }
}

void TADXPanel::CreateNACZones() { CreateNACZoneObjects(2); }

void TADXPanel::TrimNACEntries(int count)
{
    IXMLNACZones zones = fXMLADXPanel.Get_NACZones();
    while (zones.Count() > count)
        zones.Delete(zones.Count() - 1);
}

void TADXPanel::EnableNACUpdate(bool aEnable, int count)
{
    for (size_t i = 0; i < fPropNACZones.size() && int(i) < count; ++i)
        fPropNACZones[i]->SetEnableUpdate(aEnable);
}

void TADXPanel::HideLoopCount() { fPropPanel->Hidden(QStringLiteral("Number_of_Loops")); }

void TADXPanel::CreateBanner()
{
    TPanelBase::CreateBanner();
    fPropBanner->SetHelpFolder(QStringLiteral("ADX\\"));
    fPropBanner->SetPullsFromDocuments(true);   // reads the panel document alone
}

void TADXPanel::CreatePanel()
{
    fPropPanel = CreateProp<TPropADXPanel>(this);
    fPropPanel->setObjectName(QStringLiteral("PANEL"));
    fPropPanel->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetPanel(s, n, v); };
    fPropPanel->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetPanel(s, n); };
    fPropPanel->SetPullsFromDocuments(true);   // reads the panel document alone
}

void TADXPanel::CreateAnnunciators()
{
    fPropAnnunciators.clear();
    for (int n = 1; n <= 8; ++n) {
        auto* a = CreateProp<TPropADXAnnunciator>(this);
        a->setObjectName(QStringLiteral("Annunciator_%1").arg(n));
        a->AnnunciatorNum = n;
        a->OnSetAnnunciator = [this](int i, const QString& name, const QString& v) { return SetAnnunciator(i, name, v); };
        a->OnGetAnnunciator = [this](int i, const QString& name) { return GetAnnunciator(i, name); };
        a->SetPullsFromDocuments(true);   // reads the panel document alone
        fPropAnnunciators.push_back(a);
    }
}

void TADXPanel::CreatePrinter()
{
    fPropPrinter = CreateProp<TPropADXPrinter>(this);
    fPropPrinter->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetPrinter(s, n, v); };
    fPropPrinter->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetPrinter(s, n); };
    fPropPrinter->SetPullsFromDocuments(true);   // reads the panel document alone
}

void TADXPanel::CreateEvents()
{
    // The system events are read as the document holds them now; their objects are made from
    // what is read here when first asked for, as most uses of a panel never reach them.
    fPropEvents.clear();
    fEventShapes.clear();
    fEventsUpdate = true;
    IXMLSystemEvents events = fXMLADXPanel.Get_SystemEvents();
    // The events are read straight from the tree, in order; one that lacks its name or its
    // notification list is read through its binding, which completes it.
    const auto isElement = [](pugi::xml_node node, const char* tag) {
        return node.type() == pugi::node_element && std::strcmp(node.name(), tag) == 0;
    };
    const auto nextItem = [&isElement](pugi::xml_node node, const char* tag) {
        while (node && !isElement(node, tag))
            node = node.next_sibling();
        return node;
    };
    int i = 0;
    for (pugi::xml_node item = nextItem(events.Node().first_child(), IXMLSystemEvent::Tag); item;
         item = nextItem(item.next_sibling(), IXMLSystemEvent::Tag), ++i) {
        const pugi::xml_attribute name = item.attribute("Name");
        const pugi::xml_node list = nextItem(item.first_child(), IXMLEvents::Tag);
        if (!name || !list) {
            IXMLSystemEvent element = events.Items(i);
            fEventShapes.push_back({element.Get_Name(), element.Get_Events().Count()});
            continue;
        }
        int notifications = 0;
        for (pugi::xml_node n = nextItem(list.first_child(), IXMLEvents::ItemTag); n;
             n = nextItem(n.next_sibling(), IXMLEvents::ItemTag))
            ++notifications;
        fEventShapes.push_back({xmltext::TreeToNarrow(name.value()), notifications});
    }
    fEventsPending = true;
}

void TADXPanel::MakeEvents()
{
    fEventsPending = false;
    fPropEvents.reserve(fEventShapes.size());
    int i = 0;
    for (const TEventShape& shape : fEventShapes) {
        auto* e = CreateProp<TPropADXEvent>(this);
        e->EventID = ++i;
        QString name = QStringLiteral("Event_") + shape.name;
        name.replace(u' ', u'_');
        e->setObjectName(name);
        for (int k = 0; k < shape.notifications; ++k)
            e->AddEventNotification(CreateProp<TPropNotification>(e));
        BindNotifications(e, i, &TADXPanel::SetSystemEventNotification, &TADXPanel::GetSystemEventNotification);
        e->OnSetEvent = [this](int n, const QString& p, const QString& v) { return SetEvent(n, p, v); };
        e->OnGetEvent = [this](int n, const QString& p) { return GetEvent(n, p); };
        if (i <= kEventsWithUpdateFlag)
            e->SetEnableUpdate(fEventsUpdate);
        fPropEvents.push_back(e);
    }
    fEventShapes = {};
}

const std::vector<TPropADXEvent*>& TADXPanel::PropEvents() const
{
    if (fEventsPending)
        const_cast<TADXPanel*>(this)->MakeEvents();   // made on first use; the panel is never const
    return fPropEvents;
}

void TADXPanel::CreateCorrelations()
{
    // The documents are completed now; the group objects are made when first asked for.
    fCorrelations.clear();
    IXMLCorrelations groups = fXMLADXPanel.Get_Correlations();
    const bool hasExt = HasExtensionDocument();
    IXMLExtCorrelations extGroups = hasExt ? fXMLADXPanelExt.Get_Correlations() : IXMLExtCorrelations();
    const int total = GetNumCorrelation() + 1;
    int count = groups.Count();
    int extCount = hasExt ? extGroups.Count() : 0;
    for (int i = 1; i <= total; ++i) {
        if (count >= i && (!hasExt || extCount >= i))
            continue;
        const QString description = LocalizeText(QStringLiteral("Correlation")) + u' ' + QString::number(i);
        if (count < i) {
            IXMLCorrelation g = groups.Add();
            g.Set_Number(QString::number(i));
            g.Set_Description(description);
            g.Set_ActivationCount(QStringLiteral("1"));
            g.Set_Delay(QStringLiteral("0"));
            g.Set_InSuiteSignalSilence(QStringLiteral("False"));
            AppendEvent(g.Get_Events(), "Disable", "255", "Account_1", "570");
            ++count;
        }
        if (hasExt && extCount < i) {
            IXMLExtCorrelation g = extGroups.Add();
            g.Set_Number(QString::number(i));
            g.Set_Description(description);
            ++extCount;
        }
    }
    fCorrelationObjects = total;
    fCorrelationsPending = true;
}

void TADXPanel::MakeCorrelations()
{
    fCorrelationsPending = false;
    fCorrelations.reserve(size_t(fCorrelationObjects));
    for (int i = 1; i <= fCorrelationObjects; ++i) {
        auto* group = CreateProp<TPropADXCorrelation>(this);
        group->Correlation_Num = i;
        // The group's one notification is its first event entry.
        BindNotifications(group, i, &TADXPanel::SetCorrelationNotification, &TADXPanel::GetCorrelationNotification);
        group->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) {
            return SetCorrelationData(s, n, v);
        };
        group->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetCorrelationData(s, n); };
        fCorrelations.push_back(group);
    }
}

const std::vector<TPropADXCorrelation*>& TADXPanel::Correlations() const
{
    if (fCorrelationsPending)
        const_cast<TADXPanel*>(this)->MakeCorrelations();   // as PropEvents
    return fCorrelations;
}

void TADXPanel::CreateUserKeys()
{
    fUserKeys.clear();
    for (int n = 1; n <= 2; ++n) {
        auto* key = CreateProp<TPropUserKey>(this);
        key->UserKeyNumber = quint8(n);
        key->OnSetProperty = [this](TPropBase* s, const QString& p, const QString& v) { return SetUserKeyData(s, p, v); };
        key->OnGetProperty = [this](TPropBase* s, const QString& p) { return GetUserKeyData(s, p); };
        key->SetPullsFromDocuments(true);   // reads the panel document alone
        fUserKeys.push_back(key);
    }
}

void TADXPanel::CreateLinks()
{
    fPropTCPIP = CreateProp<TPropTCPIP>(this);
    fPropTCPIP->setObjectName(QStringLiteral("TCPIP"));
    fPropTCPIP->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetTCPIP(s, n, v); };
    fPropTCPIP->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetTCPIP(s, n); };
    fPropTCPIP->SetPullsFromDocuments(true);   // reads the panel document alone
    fPropComPort = CreateProp<TPropADXComPort>(this);
    fPropComPort->setObjectName(QStringLiteral("ComPort"));
    fPropComPort->OnSetProperty = [this](TPropBase* s, const QString& n, const QString& v) { return SetComPort(s, n, v); };
    fPropComPort->OnGetProperty = [this](TPropBase* s, const QString& n) { return GetComPort(s, n); };
    fPropComPort->SetPullsFromDocuments(true);   // reads the panel document alone
}

void TADXPanel::CreateLoops()
{
    fPropLoops.clear();
    for (int n = 1; n <= 4; ++n) {
        auto* loop = CreateProp<TPropADXLoop>(this);
        loop->setObjectName(QStringLiteral("Loop_%1").arg(n));
        loop->LoopNum = n;
        // Set before the events are bound, so nothing reaches the document.
        loop->SetFast_Group_Range(n == 1 ? TLoopFastGroupRange::grNone : TLoopFastGroupRange::gr1To25);
        loop->OnSetProperty = [this](TPropBase* s, const QString& p, const QString& v) { return SetLoop(s, p, v); };
        loop->OnGetProperty = [this](TPropBase* s, const QString& p) { return GetLoop(s, p); };
        loop->SetPullsFromDocuments(true);   // reads the panel document alone
        fPropLoops.push_back(loop);
    }
}

void TADXPanel::CreateZones()
{
    fPropZones.clear();
    IXMLZones zones = fXMLADXPanel.Get_Zones();
    const bool hasExt = HasExtensionDocument();
    IXMLExtZones extZones = hasExt ? fXMLADXPanelExt.Get_Zones() : IXMLExtZones();
    int count = zones.Count();
    int extCount = hasExt ? extZones.Count() : 0;
    const QString zero = QStringLiteral("0");
    for (int i = 1; i <= GetNumZones(); ++i) {
        const bool complete = count >= i && (!hasExt || extCount >= i);
        const QString name = complete ? QString() : LocalizeText(QStringLiteral("Zone")) + u' ' + QString::number(i);
        if (hasExt && extCount < i) {
            IXMLExtZone z = extZones.Add();
            z.Set_Number(QString::number(i));
            z.Set_ZoneName(name);
            ++extCount;
        }
        if (count < i) {
            IXMLZone z = zones.Add();
            z.Set_Number(QString::number(i));
            z.Set_ZoneName(name);
            z.Set_ZoneType(QStringLiteral("Alarm"));
            z.Set_CorrelationIN1(zero);
            z.Set_CorrelationIN2(zero);
            z.Set_CorrelationOUT(zero);
            z.Set_TroubleCorrelation(zero);
            z.Set_PreAlarmCorrelation(zero);
            z.Set_UserKey(zero);
            z.Set_UserKeyType(QStringLiteral("Devices"));
            z.Set_UserKeyFunction(zero);
            z.Set_Coder1(zero);
            z.Set_Coder2(zero);
            z.Set_Coder3(zero);
            z.Set_Coder4(zero);
            z.Set_MessageLine1(name);
            z.Set_MessageLine2(QString());
            z.Set_BytePool(QString(96, u'0'));
            IXMLEvents events = z.Get_Events();
            AppendEvent(events, "Active", "255", "Account_1", "110");
            AppendEvent(events, "Trouble", "255", "Account_1", "373");
            AppendEvent(events, "Disable", "255", "Account_1", "570");
            AppendEvent(events, "Pre Alarm", "0", "None", "118");
            AppendEvent(events, "Alarm Verify", "0", "None", "118");
            AppendEvent(events, "Maintenance Alert", "255", "Account_1", "393");
            AppendEvent(events, "Test", "255", "Account_1", "614");
            ++count;
        }
        auto* zone = CreateProp<TPropADXZone>(this);
        zone->ZoneNum = i;
        zone->setObjectName(QStringLiteral("Zone_%1").arg(i));
        BindNotifications(zone, i, &TADXPanel::SetZoneNotification, &TADXPanel::GetZoneNotification);
        zone->OnSetProperty = [this](TPropBase* s, const QString& p, const QString& v) { return SetZone(s, p, v); };
        zone->OnGetProperty = [this](TPropBase* s, const QString& p) { return GetZone(s, p); };
        fPropZones.push_back(zone);
    }
    SaveCompleted();
}

void TADXPanel::SaveCompleted()
{
    // A panel to which Initialize added nothing is left as it is on disk: no new LastModified,
    // no temporary file, sync or rename. A document changed since it was read is compared
    // with its file, as the change may have left every byte as it was.
    if (HasUnsavedChanges())
        SavePanel();
}

void TADXPanel::CreateIPDialers()
{
    fPropIPDialers.clear();
    for (int n = 1; n <= 8; ++n) {
        auto* d = CreateProp<TPropADXIPDialer>(this);
        d->setObjectName(QStringLiteral("IP_Dialer_%1").arg(n));
        d->IPDialerIndex = n;
        d->OnSetIPDialer = [this](int i, TPropBase* s, const QString& p, const QString& v) { return SetIPDialer(i, s, p, v); };
        d->OnGetIPDialer = [this](int i, TPropBase* s, const QString& p) { return GetIPDialer(i, s, p); };
        d->SetPullsFromDocuments(true);   // reads the panel document alone
        fPropIPDialers.push_back(d);
    }
}

void TADXPanel::CreateIPAccounts()
{
    fPropIPAccounts.clear();
    for (int n = 1; n <= 8; ++n) {
        auto* a = CreateProp<TPropADXIPAccount>(this);
        a->setObjectName(QStringLiteral("IP_Account_%1").arg(n));
        a->IPAccountIndex = n;
        a->SetAccount_Index(n);   // before the events are bound
        a->OnSetIPAccount = [this](int i, TPropBase* s, const QString& p, const QString& v) {
            return SetIPAccount(i, s, p, v);
        };
        a->OnGetIPAccount = [this](int i, TPropBase* s, const QString& p) { return GetIPAccount(i, s, p); };
        a->SetPullsFromDocuments(true);   // reads the panel document alone
        fPropIPAccounts.push_back(a);
    }
}

void TADXPanel::CreateOffPremiseDefaults()
{
    fPropOffPremiseDefaults = CreateProp<TPropADXOffPremiseDefaults>(this);
    fPropOffPremiseDefaults->setObjectName(QStringLiteral("Off_Premises_Defaults"));
    BindNotifications(fPropOffPremiseDefaults, -1, &TADXPanel::SetOffPremiseDefaultsNotification,
                      &TADXPanel::GetOffPremiseDefaultsNotification);
    fPropOffPremiseDefaults->OnSetProperty = [this](TPropBase* s, const QString& p, const QString& v) {
        return SetOffPremiseDefaults(s, p, v);
    };
    fPropOffPremiseDefaults->OnGetProperty = [this](TPropBase* s, const QString& p) { return GetOffPremiseDefaults(s, p); };
    fPropOffPremiseDefaults->SetPullsFromDocuments(true);   // reads the panel document alone
}

void TADXPanel::CreateModem()
{
    fPropCUDialer = CreateProp<TPropADXCUDialer>(this);
    fPropCUDialer->setObjectName(QStringLiteral("Modem"));
    fPropCUDialer->OnSetProperty = [this](TPropBase* s, const QString& p, const QString& v) { return SetCUDialer(s, p, v); };
    fPropCUDialer->OnGetProperty = [this](TPropBase* s, const QString& p) { return GetCUDialer(s, p); };
    fPropCUDialer->SetPullsFromDocuments(true);   // reads the panel document alone
}

void TADXPanel::Initialize()
{
    // The objects exist once per panel object; a document is needed to complete and bind them.
    if (fInitialized)
        return;
    if (!HasPanelDocument()) {
        fError = LocalizeText(QStringLiteral("No panel document is open"));
        return;
    }
    fInitialized = true;
    TPanelBase::Initialize();
    CreatePanel();
    CreateAnnunciators();
    CreatePrinter();
    CreateEvents();
    CreateCorrelations();
    CreateUserKeys();
    CreateLinks();
    // The device catalog follows the panel's marketplace.
    if (fDeviceStore)
        fDeviceStore->PanelInitializing();
    CreateLoops();
    CreateZones();
    CreateIPDialers();
    CreateIPAccounts();
    CreateOffPremiseDefaults();
    CreateModem();
    fPropBanner->AddMaxLength(QStringLiteral("Line_1"), 20);
    fPropBanner->AddMaxLength(QStringLiteral("Line_2"), 20);
}

// ---------------------------------------------------------------- files

bool TADXPanel::OpenPanel(const QString& aPanelFilePath) { return OpenPanel(aPanelFilePath, true); }

bool TADXPanel::OpenPanel(const QString& aPanelFilePath, bool loadDevice)
{
    fPanelDirty = false;
    ForgetStoreRefusals();
    // A pipe, a device or a link to one in the file's place is named with what it is, never read.
    if (const QString kind = NotRegularFileReason(aPanelFilePath); !kind.isEmpty()) {
        fError = FileOperationFailure(TFileOperation::Read, aPanelFilePath, kind);
        if (OnMessage)
            OnMessage(fError);
        return false;
    }
    if (!QFileInfo(aPanelFilePath).isFile()) {
        const QString text = LocalizeText(QLatin1String(FileDoesNotExistText));
        if (OnMessage)
            OnMessage(aPanelFilePath + text);
        // The file on a line of its own, as a conventional panel gives it.
        fError = text + u'\n' + QDir::toNativeSeparators(aPanelFilePath);
        return false;
    }
    bool result = false;
    try {
        fXMLADXPanel = LoadADXPanel(aPanelFilePath);
        fXMLADXPanel.OwnerDocument().SetFileName(aPanelFilePath);
        result = true;
        // A document whose devices cannot be read is not held: a write would send partial lists.
        if (loadDevice && !LoadDevices()) {
            fXMLADXPanel = IXMLADXPanel();
            fXMLADXPanelExt = IXMLADXPanelExtensionType();
            return false;
        }
        // Only the configuration file has an extension document; a panel opened from another
        // file (or without one) must not keep the names of the panel opened before.
        fXMLADXPanelExt = IXMLADXPanelExtensionType();
        const QString extPath = ExtensionPathOf(aPanelFilePath);
        if (!extPath.isEmpty() && QFileInfo(extPath).isFile()) {
            fXMLADXPanelExt = OpenExtension(extPath, OnMessage);
            if (fXMLADXPanelExt.IsNull())
                fError = LocalizeText(QStringLiteral("Cannot parse data"));
        }
    } catch (const EXmlError& e) {
        qCWarning(lcPanels) << "Cannot open" << aPanelFilePath << ":" << e.Message();
        if (OnMessage)
            OnMessage(e.Message());
        fError = LocalizeText(QStringLiteral("Cannot parse data"));
    }
    return result;
}

bool TADXPanel::SavePanel()
{
    if (!HasPanelDocument()) {
        fError = LocalizeText(QStringLiteral("No panel document is open"));
        return false;
    }
    // Files that hold all the panel holds are left as they are.
    if (!PanelDocumentUnsaved(fXMLADXPanel.OwnerDocument())
        && (!HasExtensionDocument() || !PanelDocumentUnsaved(fXMLADXPanelExt.OwnerDocument()))) {
        LogUnstoredValues();
        return true;
    }
    // Another program's save or a change by hand since this program read a file is never
    // written over unasked (WriteOverChangesOnDisk).
    if (const QStringList changed = FilesChangedOnDisk(); !changed.isEmpty()) {
        fError = ChangedOnDiskText(changed.first());
        qCWarning(lcPanels) << "The files of panel" << GetPanelName() << "are not written over:" << changed;
        return false;
    }
    return SaveDocuments(QString());
}

QStringList TADXPanel::FilesChangedOnDisk() const
{
    QStringList changed;
    if (!HasPanelDocument())
        return changed;
    const TXMLDocument& doc = fXMLADXPanel.OwnerDocument();
    const bool ext = HasExtensionDocument() && PanelDocumentUnsaved(fXMLADXPanelExt.OwnerDocument());
    if ((ext || PanelDocumentUnsaved(doc)) && doc.ChangedOnDisk())
        changed << doc.FileName();
    if (ext && fXMLADXPanelExt.OwnerDocument().ChangedOnDisk())
        changed << fXMLADXPanelExt.OwnerDocument().FileName();
    return changed;
}

bool TADXPanel::SaveKeepingChangesOnDisk(QList<TKeptBeside>& kept)
{
    if (!HasPanelDocument() || FilesChangedOnDisk().isEmpty())
        return SavePanel();
    LogUnstoredValues();
    // Each document on its own: one whose file changed on disk is written beside that file, which
    // stays; the other is saved to its own file when it holds what that file does not.
    QString failure;
    const auto note = [&](bool saved, const TKeptBeside& beside, const QString& file, const QString& error) {
        if (saved && !beside.Beside.isEmpty())
            kept << beside;
        if (saved)
            return;
        qCWarning(lcPanels) << "Could not save" << file << ":" << error;
        if (failure.isEmpty())
            failure = error.isEmpty() ? file : error;
    };
    if (TXMLDocument& doc = fXMLADXPanel.OwnerDocument(); PanelDocumentUnsaved(doc)) {
        QString error;
        TKeptBeside beside;
        const bool saved = doc.ChangedOnDisk() ? StampAndSavePanelDocumentBeside(fXMLADXPanel, beside, error)
                                               : StampAndSavePanelDocument(fXMLADXPanel, QString(), error);
        note(saved, beside, doc.FileName(), error);
    }
    if (HasExtensionDocument() && PanelDocumentUnsaved(fXMLADXPanelExt.OwnerDocument())) {
        TXMLDocument& ext = fXMLADXPanelExt.OwnerDocument();
        QString error;
        TKeptBeside beside;
        bool saved = true;
        if (ext.ChangedOnDisk()) {
            saved = SaveBesideItsFile(ext, beside, error);
        } else {
            try {
                ext.Save();
            } catch (const EXmlError& e) {
                error = e.Message();
                saved = false;
            }
        }
        note(saved, beside, ext.FileName(), error);
    }
    if (!failure.isEmpty())
        fError = failure;
    return failure.isEmpty();
}

void TADXPanel::WriteOverChangesOnDisk()
{
    if (HasPanelDocument())
        fXMLADXPanel.OwnerDocument().RecordFileOnDisk();
    if (HasExtensionDocument())
        fXMLADXPanelExt.OwnerDocument().RecordFileOnDisk();
}

TPanelBase::TFilesKept TADXPanel::KeepFilesOnDisk()
{
    const QStringList changed = FilesChangedOnDisk();
    if (changed.isEmpty())
        return TFilesKept::ReadAgain;
    const bool panelKept = changed.contains(fXMLADXPanel.OwnerDocument().FileName());
    const bool hasExt = HasExtensionDocument();
    const bool extKept = hasExt && changed.contains(fXMLADXPanelExt.OwnerDocument().FileName());
    if (!panelKept) {
        ReadExtensionAgain();
        return TFilesKept::ReadAgain;
    }
    // The panel document goes back to its file with the objects made from it: the object opens
    // again, after the names typed, whose file nobody else changed, reached it.
    if (hasExt && !extKept && PanelDocumentUnsaved(fXMLADXPanelExt.OwnerDocument())) {
        try {
            fXMLADXPanelExt.OwnerDocument().Save();
        } catch (const EXmlError& e) {
            fError = e.Message();
            qCWarning(lcPanels) << "The names of panel" << GetPanelName() << "could not be saved:" << fError;
            return TFilesKept::Failed;
        }
    }
    return TFilesKept::OpenAgain;
}

void TADXPanel::ReadExtensionAgain()
{
    const QString extPath = fXMLADXPanelExt.OwnerDocument().FileName();
    const IXMLADXPanelExtensionType typed = fXMLADXPanelExt;
    fXMLADXPanelExt = OpenExtension(extPath, OnMessage);
    qCWarning(lcPanels) << "The changes of panel" << GetPanelName() << "to" << extPath
                        << "are dropped; the file is read again";
    if (!HasExtensionDocument())
        return;
    // A group's name typed here went into both documents: the panel document's copy follows the
    // name kept, so both hold the same again (a panel document that holds no change of its own
    // holds no such name).
    IXMLExtCorrelations kept = fXMLADXPanelExt.Get_Correlations();
    if (PanelDocumentUnsaved(fXMLADXPanel.OwnerDocument())) {
        IXMLCorrelations groups = fXMLADXPanel.Get_Correlations();
        IXMLExtCorrelations before = typed.Get_Correlations();
        for (int i = 0; i < groups.Count() && i < before.Count() && i < kept.Count(); ++i) {
            const QString name = before.Items(i).Get_Description();
            const QString keptName = kept.Items(i).Get_Description();
            if (name != keptName && groups.Items(i).Get_Description() == name)
                groups.Items(i).Set_Description(keptName);
        }
    }
    // Every zone and group has its entry, as after the opening; entries filled in so are no
    // change of the file kept (it is written only with a change typed later).
    TXMLDocument& extDocument = fXMLADXPanelExt.OwnerDocument();
    const bool modified = extDocument.Modified();
    IXMLExtZones zones = fXMLADXPanelExt.Get_Zones();
    for (int i = zones.Count() + 1; i <= GetNumZones(); ++i) {
        IXMLExtZone z = zones.Add();
        z.Set_Number(QString::number(i));
        z.Set_ZoneName(LocalizeText(QStringLiteral("Zone")) + u' ' + QString::number(i));
    }
    for (int i = kept.Count() + 1; i <= GetNumCorrelation() + 1; ++i) {
        IXMLExtCorrelation g = kept.Add();
        g.Set_Number(QString::number(i));
        g.Set_Description(LocalizeText(QStringLiteral("Correlation")) + u' ' + QString::number(i));
    }
    extDocument.RestoreModified(modified);
}

bool TADXPanel::SavePanelAs(const QString& fileName)
{
    if (!HasPanelDocument())
        return false;
    return SaveDocuments(fileName);
}

bool TADXPanel::SaveDocuments(const QString& fileName)
{
    LogUnstoredValues();
    if (!StampAndSavePanelDocument(fXMLADXPanel, fileName, fError))
        return false;
    try {
        const TXMLDocument& doc = fXMLADXPanel.OwnerDocument();
        if (doc.FileName().endsWith(kXml, Qt::CaseSensitive) && HasExtensionDocument()) {
            TXMLDocument& ext = fXMLADXPanelExt.OwnerDocument();
            if (fileName.isEmpty()) {
                if (PanelDocumentUnsaved(ext))
                    ext.Save();
            } else {
                ext.Save(WithExtExtension(fileName));
            }
        }
    } catch (const EXmlError& e) {
        fError = e.Message();
        return false;
    }
    return true;
}

bool TADXPanel::HasUnsavedChanges() const
{
    return (HasPanelDocument() && fXMLADXPanel.OwnerDocument().HasUnsavedChanges())
           || (HasExtensionDocument() && fXMLADXPanelExt.OwnerDocument().HasUnsavedChanges());
}

bool TADXPanel::RenamePanel(const QString& oldPanelName, const QString& newPanelName)
{
    TPanelFileSet set;
    if (!CheckPanelRename(oldPanelName, newPanelName, &set))
        return false;
    // The document is reloaded from the renamed file below: what is not saved yet (values, added
    // devices) is saved first, so the rename loses nothing.
    if (HasPanelDocument() && !SavePanel())
        return false;
    if (!MovePanelFileSet(set, newPanelName))
        return false;
    const QString newFile = TADXFiles::Instance().GetPanelFileName(newPanelName);
    try {
        IXMLADXPanel reloaded = LoadADXPanel(newFile);
        fXMLADXPanel = reloaded;
    } catch (const EXmlError& e) {
        fError = e.Message();
        if (RenameFileSet(set.folder, newPanelName, set.name) != TFileSetMove::Moved)
            qCWarning(lcPanels) << "Cannot move the files of" << newPanelName << "back to" << set.name;
        return false;
    }
    // Listed devices belong to elements of the document held before: they are listed again from
    // the reloaded one, so that their changes reach the file.
    const bool hadDevices = std::any_of(fDevices.begin(), fDevices.end(), [](const TDeviceList& l) { return !l.isEmpty(); });
    if (fDeviceStore && hadDevices) {
        QString error;
        if (!fDeviceStore->LoadDevices(error))
            fError = error;
    }
    if (fPropPanel) {
        TSeldomHandler<TOnUpdateProperty> update = std::move(fPropPanel->OnUpdate);
        fPropPanel->SetPanel_Name(newPanelName);
        fPropPanel->OnUpdate = std::move(update);
    } else {
        fXMLADXPanel.Set_PanelName(newPanelName);
    }
    fXMLADXPanelExt = IXMLADXPanelExtensionType();
    const QString extPath = ExtensionPathOf(newFile);
    if (QFileInfo(extPath).isFile()) {
        try {
            fXMLADXPanelExt = LoadADXPanelExtension(extPath);
        } catch (const EXmlError& e) {
            fError = e.Message();
            qCWarning(lcPanels) << "Renamed panel" << newPanelName << "keeps no extension document:" << fError;
        }
    }
    return true;
}

bool TADXPanel::NewStatus(const QString& aFileName)
{
    const bool result = TPanelBase::NewStatus(aFileName);
    if (!result || !HasPanelDocument())
        return result;
    IXMLNACZones nacs = fXMLADXPanel.Get_NACZones();
    IXMLStatusNACs status = fXMLStatus.Get_StatusNACs();
    const int count = std::min(nacs.Count(), status.Count());
    for (int i = 0; i < count; ++i)
        status.Items(i).Set_NACName(nacs.Items(i).Get_NACName());
    fXMLStatus.Resync();
    return result;
}

// ---------------------------------------------------------------- notifications and counts

void TADXPanel::EnableUpdate(bool aEnable)
{
    TPanelBase::EnableUpdate(aEnable);
    for (TPropAccount* account : fPropAccounts)
        account->SetEnableUpdate(aEnable);
    for (TPropADXAnnunciator* a : fPropAnnunciators)
        a->SetEnableUpdate(aEnable);
    if (fPropADXDialer)
        fPropADXDialer->SetEnableUpdate(aEnable);
    fEventsUpdate = aEnable;   // for the events not made yet
    for (size_t i = 0; i < fPropEvents.size() && int(i) < kEventsWithUpdateFlag; ++i)
        fPropEvents[i]->SetEnableUpdate(aEnable);
    for (TPropBase* zone : fPropNACZones)
        zone->SetEnableUpdate(aEnable);
    if (fPropTCPIP)
        fPropTCPIP->SetEnableUpdate(aEnable);
    if (fPropPanel)
        fPropPanel->SetEnableUpdate(aEnable);
    if (fPropPrinter)
        fPropPrinter->SetEnableUpdate(aEnable);
    for (TPropADXIPDialer* d : fPropIPDialers)
        d->SetEnableUpdate(aEnable);
    for (TPropADXIPAccount* a : fPropIPAccounts)
        a->SetEnableUpdate(aEnable);
}

void TADXPanel::CalcCorrelationInputCount()
{
    for (TPropADXCorrelation* group : Correlations())
        group->SetInputCount(0);
    for (int loop = 1; loop <= GetNumOfLoop(); ++loop)
        for (TPropBase* device : DeviceList(loop))
            if (auto* relation = qobject_cast<TPropRelation*>(device))
                UpdateCorrelationInputCount(relation);
    for (int n = 1; n <= GetNumZones() && n <= int(fPropZones.size()); ++n)
        UpdateCorrelationInputCount(fPropZones[size_t(n - 1)]);
    for (TPropADXEvent* e : PropEvents())
        UpdateCorrelationInputCount(e);
}

void TADXPanel::UpdateCorrelationInputCount(TPropRelation* aRelation)
{
    if (!aRelation)
        return;
    const int bits = GetNumCorrelation();
    const TBitArrayHelper in1(aRelation->Correlation_IN1(), bits);
    const TBitArrayHelper in2(aRelation->Correlation_IN2(), bits);
    const std::vector<TPropADXCorrelation*>& groups = Correlations();
    for (int p = 0; p < bits && p < int(groups.size()); ++p) {
        const int add = (in1.GetBit(p) ? 1 : 0) + (in2.GetBit(p) ? 1 : 0);
        if (add)
            groups[size_t(p)]->SetInputCount(quint16(groups[size_t(p)]->InputCount() + add));
    }
}

} // namespace zel
