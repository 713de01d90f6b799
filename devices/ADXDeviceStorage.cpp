/*
 * Keeps the devices listed for a panel's loops in step with the Detector and Module elements of
 * its XML document. Loading makes an object for an element, lists it under its address and binds
 * its events, so that later reads and writes go to the element's attributes. Adding runs the other
 * way: a new element takes the object's own values. A listed device can also wait without an
 * element, and the queue of deferred stores is emptied before another element is added. A refill
 * moves the old elements aside, devices listed meanwhile take them over, and EndRefill drops the
 * rest.
 */
#include "devices/ADXDeviceStorage.h"

#include "core/CommonRoutines.h"
#include "core/DocumentGeneration.h"
#include "core/EnumNames.h"
#include "core/NameMap.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "devices/DefaultDevices.h"
#include "devices/DeviceStorageNames.h"
#include "devices/DevicesLog.h"
#include "devices/NewDeviceElement.h"
#include "devices/PropDetector.h"
#include "devices/PropModule.h"
#include "panels/ADXBindingRoutines.h"
#include "panels/ADXPanel.h"
#include "panels/RemoteZoneModels.h"
#include "schemas/XmlText.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace zel {

namespace {

// The list key of an address: three digits with leading zeros ("005").
QString KeyOf(int addr)
{
    // From 0 to 999 the fixed width makes the text order of the keys the order of the addresses:
    // 47 gives "047", which sorts before "105". Other numbers take the general form below, so 1000
    // gives "1000".
    if (addr >= 0 && addr <= 999) {
        const char16_t digits[3] = {char16_t(u'0' + addr / 100), char16_t(u'0' + addr / 10 % 10),
                                    char16_t(u'0' + addr % 10)};
        return QString(reinterpret_cast<const QChar*>(digits), 3);
    }
    return QStringLiteral("%1").arg(addr, 3, 10, QLatin1Char('0'));
}

// A name of the device at loop and address: the text before, the loop number, the text between
// and the address (digits as they are, or as KeyOf gives them when keyed).
QString NameAt(QLatin1StringView before, int loop, QLatin1StringView between, int addr, bool keyed)
{
    // A 32-bit number with its sign needs at most 11 characters, so to_chars always has room. Loop
    // 1 and address 5 give "Device_1_5" unkeyed and "Loop 1 Device 005" keyed.
    char digits[16];
    QString name;
    name.reserve(before.size() + between.size() + 16);
    name.append(before);
    name.append(QLatin1StringView(digits, std::to_chars(digits, digits + sizeof digits, loop).ptr - digits));
    name.append(between);
    if (keyed)
        name.append(KeyOf(addr));
    else
        name.append(QLatin1StringView(digits, std::to_chars(digits, digits + sizeof digits, addr).ptr - digits));
    return name;
}

// A listed device shows its model, type and message lines, and its serial number where the
// channel's devices have one.
void ShowListedValues(TPropDevice* device)
{
    const QString model = QStringLiteral("Model"), type = QStringLiteral("Device_Type");
    const QString line1 = QStringLiteral("Message_Line_1"), line2 = QStringLiteral("Message_Line_2");
    if (CurrentChannel() != TChannel::ADX_Qor && CurrentChannel() != TChannel::ADX_Sarn)
        device->ShowEach({model, type, line1, line2, QStringLiteral("Serial_Number")});
    else
        device->ShowEach({model, type, line1, line2});
}

// Loops count from 1, so code that indexes fSpare by loop number less one has to ask this first.
bool ValidLoop(int loop) { return loop >= 1 && loop <= TADXPanel::DeviceListCount; }

TPropDevice* AsDevice(TPropBase* object) { return qobject_cast<TPropDevice*>(object); }

// Removes an element from its parent and tells its document.
void RemoveElement(const TXMLNode& element)
{
    // A null handle is let through, so that a failed add can call this whether or not its element
    // was made.
    if (element.IsNull())
        return;
    pugi::xml_node node = element.Node();
    node.parent().remove_child(node);
    element.OwnerDocument().ChildRemoved();
}

// A child element when it exists (a look that adds nothing to the document).
pugi::xml_node ExistingChild(pugi::xml_node node, const char* tag) { return node ? node.child(tag) : pugi::xml_node(); }

// An element a refill kept aside in spare (a list of the aside room of the panel's document
// current), written over for the device; null when none is left.
pugi::xml_node TakeSpareElement(const TXMLNode& spare, const std::shared_ptr<TXMLDocument>& current,
                                TPropDevice* aDevice, bool detector, const TPropDevice::TAwaitedElement* awaited)
{
    // Kept for a document the panel holds no longer: of no use.
    if (spare.IsNull() || spare.DocumentPtr() != current)
        return {};
    pugi::xml_node list = spare.Node();
    const char* const tag = detector ? "Detector" : "Module";
    bool freed = false;
    pugi::xml_node taken;
    // Candidates are tried from the front, and one that cannot be written over is dropped for
    // good, so the list shrinks until one fits or none is left.
    while (const pugi::xml_node candidate = list.first_child()) {
        if (candidate.type() == pugi::node_element && std::strcmp(candidate.name(), tag) == 0
            && OverwriteDeviceElement(candidate, aDevice, detector, awaited)) {
            // The element taken stays in the spare list for now; the caller moves it into the loop
            // with AddMoved.
            taken = candidate;
            break;
        }
        // Layout text, or an element of another form: freed as the emptying would have.
        list.remove_child(candidate);
        freed = true;
    }
    // The document is told once for all the nodes freed, and not at all when the first candidate
    // fitted.
    if (freed)
        spare.OwnerDocument().ChildRemoved();
    return taken;
}

// The Loop element of a loop (numbered from 1) below the panel's root; null when there is none.
pugi::xml_node LoopElement(pugi::xml_node root, int number)
{
    pugi::xml_node loop = ExistingChild(ExistingChild(root, "Devices"), "Loops").child("Loop");
    // Loop 1 takes no step and loop 3 takes two. When the siblings run out first, or Devices or
    // Loops is missing, the node is null and stays so.
    for (int i = 1; loop && i < number; ++i)
        loop = loop.next_sibling("Loop");
    return loop;
}

// A missing attribute reads as an empty text, because pugixml gives an empty value for it; callers
// that need a number must therefore check the conversion.
QString RawAttribute(pugi::xml_node node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

// The published properties of a device class that a read pulls from the element by their own
// name, each with its key and stored-name row, in the order a new element holds the attributes
// (so that each look-up starts where the last one ended); made once per class. Base and
// Follow_Option are left to their getters, which hold back the change hooks while they pull.
struct TTakenProperty {
    TPropKey key;
    // Handed to TDeviceAttributes::Read in place of the name, so that loading a device needs no
    // look-up by name for each value.
    int row;
    const TPropInfo* info;   // as FindProperty finds the key's name for the class
};

// The list is built at the first call for a class and answered from the static table afterwards.
// Detectors and modules have tables of their own, because their elements hold the attributes in
// different orders.
const std::vector<TTakenProperty>& TakenDeviceProperties(const QMetaObject* cls, bool detector)
{
    static QHash<const QMetaObject*, std::vector<TTakenProperty>> byClass[2];
    QHash<const QMetaObject*, std::vector<TTakenProperty>>& known = byClass[detector ? 1 : 0];
    auto it = known.find(cls);
    if (it != known.end())
        return *it;
    // The place of a name in the attribute order, without regard to letter case. A name the order
    // lacks gets the order's size and so sorts behind those it has.
    const auto position = [detector](const QString& name) {
        const std::span<const char* const> order = NewDeviceAttributeOrder(detector);
        for (size_t i = 0; i < order.size(); ++i)
            if (name.compare(QLatin1String(order[i]), Qt::CaseInsensitive) == 0)
                return int(i);
        return int(order.size());
    };
    std::vector<std::pair<int, TTakenProperty>> ordered;
    for (const TPropInfo& info : PublishedProperties(cls)) {
        if (info.kind == TPropKind::Other || info.name == QLatin1String("Base")
            || info.name == QLatin1String("Follow_Option"))
            continue;
        // The relation's pre-alarm correlation is stored, and pulled, under another spelling.
        const QString name =
            info.name == QLatin1String("PRE_ALARM_Correlation") ? QStringLiteral("Pre_Alarm_Correlation") : info.name;
        ordered.push_back({position(name), TTakenProperty{TPropKey(name), DeviceNameRow(name), FindProperty(cls, name)}});
    }
    // Only the positions are compared. The sort is stable, so names that share a position, as
    // those missing from the order do, stay in the order in which the class publishes them.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TTakenProperty> taken;
    for (auto& entry : ordered)
        taken.push_back(std::move(entry.second));
    return *known.insert(cls, std::move(taken));
}

// Takes every value a read of the device would pull from its element, in one pass, so that the
// reads that follow find them pulled.
void TakeStoredValues(TPropDevice* device, TDeviceAttributes& attributes, bool detector)
{
    // The cache outlives the call and serves the devices this thread loads one after another; as
    // each thread has its own, it needs no lock.
    thread_local TDeviceTextCache texts;
    for (const TTakenProperty& p : TakenDeviceProperties(device->metaObject(), detector))
        device->TakePulledText(p.key, attributes.Read(p.row, texts), p.info);
}

} // namespace

namespace {

// A device's values through its element's attributes, found once for the length of a hold.
class TElementAccess : public TDeviceValueAccess {
public:
    TElementAccess(TADXPanel& panel, const TXMLNode& element, bool detector)
        : fPanel(panel), fAttributes(element, detector)
    {
    }
    QString Read(const QString& propName) override { return fAttributes.Read(DeviceNameRow(propName)); }
    bool Write(const QString& propName, const QString& value) override
    {
        // The result passes through the panel's Stored, as it does for single writes in
        // SetDetectorToStorage and SetModuleToStorage, so both ways of writing report to the panel
        // alike.
        return fPanel.Stored(fAttributes.Write(propName, value));
    }
    bool StoresEveryValue() override { return fAttributes.HoldsEvery(); }

private:
    // Not owned: the panel must outlive the access object.
    TADXPanel& fPanel;
    TDeviceAttributes fAttributes;
};

} // namespace

// Gives a reference so that callers work on the handle the device itself holds; it must not be
// kept beyond the device's life. IsDetector may be true only for a TPropDetector, as the cast that
// follows it is unchecked.
TXMLNode& DeviceElement(TPropDevice* device)
{
    // The device's own handle, so that its look-up hint carries from one read to the next. The
    // null handle answers devices without an element (nothing writes through a null handle).
    if (device && device->IsDetector())
        return static_cast<TPropDetector*>(device)->XMLDetector;
    if (auto* m = qobject_cast<TPropModule*>(device))
        return m->XMLModule;
    static TXMLNode none;
    // The handle is shared by all calls that find no element, so it is cleared each time and
    // nothing a caller assigned to it reaches the next one.
    none = TXMLNode();
    return none;
}

namespace {
// Ties the device to the element, or cuts the tie when the element is null. The document is not
// changed either way, so removing an element is a separate step.
void SetDeviceElement(TPropDevice* device, const TXMLNode& element)
{
    if (auto* d = qobject_cast<TPropDetector*>(device))
        d->XMLDetector = element.IsNull() ? IXMLDetector() : IXMLDetector(element.DocumentPtr(), element.Node());
    else if (auto* m = qobject_cast<TPropModule*>(device))
        m->XMLModule = element.IsNull() ? IXMLModule() : IXMLModule(element.DocumentPtr(), element.Node());
}
} // namespace

TADXDeviceStorage::TADXDeviceStorage(TADXPanel& panel) : fPanel(panel) {}

TADXDeviceStorage::~TADXDeviceStorage() = default;

QObject* TADXDeviceStorage::DeviceOwner()
{
    // Made at first use as a child of the panel: by Qt's ownership, devices not deleted one by one
    // go with the panel.
    if (!fDeviceOwner) {
        fDeviceOwner = new QObject(&fPanel);
        fDeviceOwner->setObjectName(QStringLiteral("Devices"));
    }
    return fDeviceOwner;
}

void TADXDeviceStorage::Install()
{
    // A factory is registered, not a store: each call of it makes a new store bound to the panel
    // passed in.
    TADXPanel::SetDeviceStoreFactory(
        [](TADXPanel& panel) -> std::unique_ptr<IADXDeviceStore> { return std::make_unique<TADXDeviceStorage>(panel); });
}

// Null for a null panel, and also when the panel has no store or one of another class, so callers
// must test the result.
TADXDeviceStorage* TADXDeviceStorage::Of(const TADXPanel* panel)
{
    return panel ? dynamic_cast<TADXDeviceStorage*>(panel->DeviceStore()) : nullptr;
}

// ---------------------------------------------------------------- queries

int TADXDeviceStorage::GetNumDevices(int aLoop) const { return int(fPanel.DeviceList(aLoop).size()); }

// Counted by class on every call; an entry that is neither a detector nor a module counts in
// GetNumDevices alone.
int TADXDeviceStorage::GetNumDetectors(int aLoop) const
{
    int n = 0;
    for (TPropBase* d : fPanel.DeviceList(aLoop))
        n += qobject_cast<TPropDetector*>(d) ? 1 : 0;
    return n;
}

int TADXDeviceStorage::GetNumModules(int aLoop) const
{
    int n = 0;
    for (TPropBase* d : fPanel.DeviceList(aLoop))
        n += qobject_cast<TPropModule*>(d) ? 1 : 0;
    return n;
}

// The index is a place in key order, not an address. Map iterators can only step, so the last
// position is kept: a walk over 0, 1, 2 and so on costs one step for each device instead of
// starting from the front every time.
TPropDevice* TADXDeviceStorage::GetDevice(int aLoop, int idx) const
{
    const TADXPanel::TDeviceList& list = fPanel.DeviceList(aLoop);
    if (idx < 0 || idx >= list.size())
        return nullptr;
    TLastPosition& last = fLastPosition;
    // The kept copy shares its data with the panel's list until that list is changed, when Qt's
    // implicit sharing parts them. A copy still shared therefore proves that the iterator stands
    // in the current contents. After index 4, index 6 takes two steps, while index 3 starts again
    // from the front because the steps only go forward.
    if (last.loop == aLoop && last.index <= idx && last.list.isSharedWith(list)) {
        last.at = std::next(last.at, idx - last.index);
    } else {
        last.list = list;
        last.loop = aLoop;
        // The iterator comes from the kept copy, not from the panel's list, so it stays valid for
        // as long as the copy is held.
        last.at = std::next(std::as_const(last.list).cbegin(), idx);
    }
    last.index = idx;
    return AsDevice(*last.at);
}

TPropDevice* TADXDeviceStorage::GetDeviceByAddr(int aLoop, int addr) const
{
    TPropDevice* device = nullptr;
    FindDevice(aLoop, addr, device);
    return device;
}

// Short addresses are not the keys of the list, so it is walked in key order and the first device
// that matches wins.
TPropDevice* TADXDeviceStorage::GetDeviceByShortAddr(int aLoop, int aShortAddr) const
{
    for (TPropBase* b : fPanel.DeviceList(aLoop))
        if (TPropDevice* d = AsDevice(b); d && d->Short_Address() == aShortAddr)
            return d;
    return nullptr;
}

TPropDevice* TADXDeviceStorage::GetDeviceBySerialNum(int aLoop, const QString& aSerialNum) const
{
    for (TPropBase* b : fPanel.DeviceList(aLoop))
        if (TPropDevice* d = AsDevice(b); d && d->Serial_Number() == aSerialNum)
            return d;
    return nullptr;
}

// The inverse of GetDevice, found by comparing the devices' own addresses. With 3, 7 and 10
// listed, address 7 gives 1; an address not listed gives -1.
int TADXDeviceStorage::GetDeviceIdx(int aLoop, int addr) const
{
    int i = 0;
    for (TPropBase* b : fPanel.DeviceList(aLoop)) {
        if (TPropDevice* d = AsDevice(b); d && d->Device_Address() == addr)
            return i;
        // An entry that is no device is counted too, so that the result remains a valid index for
        // GetDevice.
        ++i;
    }
    return -1;
}

namespace {

// The entry of the key in the list. A list is mostly filled in the order of its keys (a file
// loaded, a panel read): a key past the last one is not there, and the last one is often the one
// looked for, so both are tried before the search.
TADXPanel::TDeviceList::const_iterator FindKey(const TADXPanel::TDeviceList& list, const QString& key)
{
    if (list.isEmpty())
        return list.constEnd();
    const auto last = std::prev(list.constEnd());
    // With "001" to "040" listed, a look for "041" ends here after one comparison. This needs keys
    // whose text order is their number order, as KeyOf makes them.
    if (last.key() < key)
        return list.constEnd();
    return last.key() == key ? last : list.constFind(key);
}

} // namespace

// The result tells whether the address is taken, not whether there is a device: an entry of
// another class gives true and a null aDevice. Callers that go on to use the device have to test
// both.
bool TADXDeviceStorage::FindDevice(int aLoop, int aAddr, TPropDevice*& aDevice) const
{
    const TADXPanel::TDeviceList& list = fPanel.DeviceList(aLoop);
    const auto it = FindKey(list, KeyOf(aAddr));
    aDevice = it == list.constEnd() ? nullptr : AsDevice(*it);
    return it != list.constEnd();
}

bool TADXDeviceStorage::FindDevice(int aLoop, int aAddr) const
{
    const TADXPanel::TDeviceList& list = fPanel.DeviceList(aLoop);
    return FindKey(list, KeyOf(aAddr)) != list.constEnd();
}

// Looks through all loops, not only the device's own, and passes over the device itself, so that
// writing its present number again is no duplicate.
bool TADXDeviceStorage::IsSerialNumberInUse(TPropDevice* aDevice, const QString& serialNumber) const
{
    for (int loop = 1; loop <= TADXPanel::DeviceListCount; ++loop)
        for (TPropBase* b : fPanel.DeviceList(loop))
            if (TPropDevice* d = AsDevice(b); d && d != aDevice && d->Serial_Number() == serialNumber)
                return true;
    return false;
}

// ---------------------------------------------------------------- binding

void TADXDeviceStorage::BindEvents(TPropDevice* device)
{
    // Its values come from its element alone.
    device->SetPullsFromDocuments(true);
    // The events hold a pointer to this store, so a bound device must not be read or written once
    // the store is gone.
    device->OnSetDetector = [this](TPropDevice* s, int l, int a, const QString& n, const QString& v) {
        return SetDetectorToStorage(s, l, a, n, v);
    };
    device->OnGetDetector = [this](TPropDevice* s, int l, int a, const QString& n) {
        return GetDetectorFromStorage(s, l, a, n);
    };
    device->OnSetModule = [this](TPropDevice* s, int l, int a, const QString& n, const QString& v) {
        return SetModuleToStorage(s, l, a, n, v);
    };
    device->OnGetModule = [this](TPropDevice* s, int l, int a, const QString& n) {
        return GetModuleFromStorage(s, l, a, n);
    };
    device->OnOpenAccess = [this](TPropDevice* s) -> std::unique_ptr<TDeviceValueAccess> {
        return std::make_unique<TElementAccess>(fPanel, DeviceElement(s), s->IsDetector());
    };
    device->OnDuplicateSerialNumber = [this](TPropDevice* s, const QString& serial) {
        return IsSerialNumberInUse(s, serial);
    };
}

// Kept apart from BindEvents because the times differ: AddDeviceToStorage binds the notifications
// as soon as the element is in place, while the events are left to its callers.
void TADXDeviceStorage::BindNotifications(TPropDevice* device)
{
    device->SetOnGetNotification([this](TPropBase* s, const QString& n) { return GetDeviceNotification(s, n); }, true);
    device->SetOnSetNotification(
        [this](TPropBase* s, const QString& n, const QString& v) { return SetDeviceNotification(s, n, v); });
}

// Loop and address are ignored, because the element is reached through the sender's own handle. A
// write therefore finds it even while MoveDevice is changing the address.
bool TADXDeviceStorage::SetDetectorToStorage(TPropDevice* sender, int, int, const QString& propName, const QString& value)
{
    TXMLNode& element = DeviceElement(sender);
    return fPanel.Stored(WriteDeviceAttribute(element, true, propName, value));
}

bool TADXDeviceStorage::SetModuleToStorage(TPropDevice* sender, int, int, const QString& propName, const QString& value)
{
    TXMLNode& element = DeviceElement(sender);
    return fPanel.Stored(WriteDeviceAttribute(element, false, propName, value));
}

QString TADXDeviceStorage::GetDetectorFromStorage(TPropDevice* sender, int, int, const QString& propName)
{
    return ReadDeviceAttribute(DeviceElement(sender), true, propName);
}

QString TADXDeviceStorage::GetModuleFromStorage(TPropDevice* sender, int, int, const QString& propName)
{
    return ReadDeviceAttribute(DeviceElement(sender), false, propName);
}

// ---------------------------------------------------------------- adding

TPropDevice* TADXDeviceStorage::NewDeviceOfModel(TDeviceModel model, int modelAddress, int kind)
{
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    TPropDevice* prototype = catalog ? catalog->GetDefaultDevice(model) : nullptr;
    // Kind 1 asks for a detector, 0 for a module, and a negative kind takes either. A prototype of
    // the wrong kind is treated as if the catalog had none.
    if (prototype && kind >= 0 && prototype->IsDetector() != (kind == 1))
        prototype = nullptr;
    if (!prototype)
        return nullptr;
    // The clone belongs to DeviceOwner, while the prototype stays with the catalog and is not
    // changed.
    TPropDevice* device = catalog->NewClone(prototype, DeviceOwner());
    if (auto* module = qobject_cast<TPropModule*>(device); module && modelAddress > 1)
        catalog->AddModule(prototype->ModelID(), module, modelAddress, true);
    return device;
}

// Lists the device and, when asked, makes its element. After false the device is not listed and
// not freed: it still belongs to the caller. The events are not bound here.
bool TADXDeviceStorage::AddDevice(int aLoop, int aAddr, TPropDevice* aDevice, bool aAddToStorage, int aStartAddr)
{
    if (!aDevice || !ValidLoop(aLoop) || FindDevice(aLoop, aAddr)) {
        qCWarning(lcDevices) << "device not added: loop" << aLoop << "address" << aAddr << "is taken or invalid";
        return false;
    }
    // These values are set before the element is made, because a new element is written from what
    // the object holds at that moment.
    aDevice->LoopNum = aLoop;
    aDevice->SetDevice_Address(aAddr);
    aDevice->setObjectName(NameAt(QLatin1StringView("Device_"), aLoop, QLatin1StringView("_"), aAddr, false));
    aDevice->SetMessage_Line_1(NameAt(QLatin1StringView("Loop "), aLoop, QLatin1StringView(" Device "), aAddr, true));
    // A start address of 0 or less stands for the device's own address.
    aDevice->SetStart_Address(aStartAddr > 0 ? aStartAddr : aAddr);
    TADXPanel::TDeviceList& list = fPanel.MutableDeviceList(aLoop);
    // Mostly the last key so far (see FindKey): the end is tried first.
    list.insert(list.cend(), KeyOf(aAddr), aDevice);
    if (aAddToStorage && !AddDeviceToStorage(aLoop, aAddr, aDevice)) {
        // Without an element the listing is undone, which leaves the address free for another
        // device.
        list.remove(KeyOf(aAddr));
        return false;
    }
    return true;
}

TPropDevice* TADXDeviceStorage::AddDevice(int aLoop, int aAddr, TDeviceModel aModel, bool aAddToStorage,
                                          int aModelAddress)
{
    if (!ValidLoop(aLoop))
        return nullptr;
    // The new device is made before the old one at the address is deleted, so a model the catalog
    // lacks leaves the old device and its element alone.
    TPropDevice* device = NewDeviceOfModel(aModel, aModelAddress, -1);
    if (!device)
        return nullptr;
    if (FindDevice(aLoop, aAddr))
        DeleteDevice(aLoop, aAddr, true);
    if (!AddDevice(aLoop, aAddr, device, aAddToStorage, 0)) {
        delete device;
        return nullptr;
    }
    // AddDevice gave it its name. A device without its element keeps its values as its own
    // until StoreAddedDevice writes them.
    if (aAddToStorage)
        BindEvents(device);
    else
        device->AwaitElement();
    ShowListedValues(device);
    return device;
}

bool TADXDeviceStorage::StoreAddedDevice(int aLoop, int aAddr, TPropDevice* aDevice)
{
    TPropDevice* listed = nullptr;
    // Only the very device listed at the address is stored, and only while it has no element; a
    // second call would otherwise add a second element for it.
    if (!aDevice || !FindDevice(aLoop, aAddr, listed) || listed != aDevice || !DeviceElement(aDevice).IsNull())
        return false;
    if (!AddDeviceToStorage(aLoop, aAddr, aDevice)) {
        // It has no element: only its list entry goes (another element at its address stays).
        fPanel.MutableDeviceList(aLoop).remove(KeyOf(aAddr));
        // After this false the device no longer exists, whereas the false from the check above
        // leaves it alive.
        delete aDevice;
        return false;
    }
    // Bound only now, since up to this point its values were its own and there was no element to
    // read them from.
    BindEvents(aDevice);
    return true;
}

// Only queues the device. Its element is made when StoreDeferred runs, which the next
// AddDeviceToStorage or EndRefill brings about, so the order of the calls is the order of the
// elements.
void TADXDeviceStorage::DeferStore(int aLoop, int aAddr, TPropDevice* aDevice)
{
    if (aDevice)
        fDeferred.push_back({aLoop, aAddr, aDevice});
}

void TADXDeviceStorage::StoreDeferred()
{
    // Taken out first: the stores below find none left to write before their own.
    const std::vector<TDeferredStore> deferred = std::exchange(fDeferred, {});
    for (const TDeferredStore& d : deferred)
        if (d.device && !StoreAddedDevice(d.loop, d.address, d.device))
            qCWarning(lcDevices) << "device of loop" << d.loop << "address" << d.address
                                 << "not stored: its element could not be made";
}

// Makes the element or takes over a spare one, fills it from the object and ties the two together.
// On failure the document keeps no part of the element and the device is left to the caller, who
// must take it off the list.
bool TADXDeviceStorage::AddDeviceToStorage(int aLoop, int aAddr, TPropDevice* aDevice)
{
    if (!aDevice)
        return false;
    // The elements put off come first, in their order.
    if (!fDeferred.empty())
        StoreDeferred();
    // What it was given while it awaited its element is written now, or never.
    const std::unique_ptr<TPropDevice::TAwaitedElement> awaited = aDevice->TakeAwaitedElement();
    const bool detector = aDevice->IsDetector();
    // The new element takes the object's own values: its get events stay detached meanwhile.
    struct TDetached {
        TPropDevice* device;
        TOnGetDevice detector, module;
        explicit TDetached(TPropDevice* d)
            : device(d), detector(std::exchange(d->OnGetDetector, nullptr)), module(std::exchange(d->OnGetModule, nullptr))
        {
        }
        ~TDetached()
        {
            // Runs on every way out, the return from the catch block included, so a device that
            // had its events bound before the call gets them back.
            device->OnGetDetector = std::move(detector);
            device->OnGetModule = std::move(module);
        }
    } detached(aDevice);
    // Declared after detached, so it ends first: the device leaves this state before its get
    // events return.
    const TPropDevice::TFieldsOnly fieldsOnly(*aDevice);
    // Declared outside the try block so that the handler can remove an element that was added but
    // not completely written.
    TXMLNode element;
    try {
        IXMLADXPanel doc = fPanel.XMLADXPanel();
        if (doc.IsNull())
            throw EXmlError(LocalizeText(QStringLiteral("No panel document is open")));
        // Loops count from 1 here and from 0 in Items, so loop 2 is Items(1).
        IXMLLoop loop = doc.Get_Devices().Get_Loops().Items(aLoop - 1);
        // The second index is 0 for detectors and 1 for modules, matching the order of the tags in
        // BeginRefill.
        const TXMLNode kept = ValidLoop(aLoop) ? fSpare[size_t(aLoop - 1)][detector ? 0 : 1] : TXMLNode();
        if (const pugi::xml_node spare = TakeSpareElement(kept, doc.DocumentPtr(), aDevice, detector, awaited.get())) {
            // OverwriteDeviceElement has already put the device's values into the spare element,
            // so it only has to be moved into the loop's list.
            element = detector ? TXMLNode(loop.Get_Detectors().AddMoved(spare)) : TXMLNode(loop.Get_Modules().AddMoved(spare));
            if (element.IsNull())
                throw EXmlError(LocalizeText(QStringLiteral("The device element kept aside cannot be listed")));
        } else {
            element = detector ? TXMLNode(loop.Get_Detectors().Add()) : TXMLNode(loop.Get_Modules().Add());
            WriteNewDeviceElement(element, aDevice, detector, awaited.get());
        }
    } catch (const std::exception& e) {
        qCWarning(lcDevices) << "device element not written, loop" << aLoop << "address" << aAddr << ":" << e.what();
        // Does nothing when the failure came before an element was made.
        RemoveElement(element);
        SetDeviceElement(aDevice, {});
        return false;
    }
    // The device receives its handle only when the element is complete.
    SetDeviceElement(aDevice, element);
    fPanel.Stored(true);
    BindNotifications(aDevice);
    return true;
}

// ---------------------------------------------------------------- loading

bool TADXDeviceStorage::LoadElement(int loop, const TXMLNode& element, bool detector, bool version6,
                                    TRemoteZoneGroups& groups, QString& error)
{
    // The element's attributes, found in one pass.
    TDeviceAttributes attributes(element, detector);
    // The rows are looked up when the first element is loaded and kept for all later ones.
    static const int modelRow = DeviceNameRow(QStringLiteral("Model"));
    static const int addressRow = DeviceNameRow(QStringLiteral("Device_Address"));
    static const int startRow = DeviceNameRow(QStringLiteral("Start_Address"));
    static const int countRow = DeviceNameRow(QStringLiteral("NumberAddresses"));
    static const int parentRow = DeviceNameRow(QStringLiteral("Parent_Address"));
    const auto raw = [&attributes](int row) { return QString::fromUtf8(attributes.Raw(row)); };
    const QString modelName = raw(modelRow);
    const QString addressText = raw(addressRow);
    bool ok = false;
    const int address = addressText.toInt(&ok);
    if (!ok) {
        error = LocalizeText(QStringLiteral("Loop %1: the address \"%2\" is no number")).arg(loop).arg(addressText);
        return false;
    }
    const std::optional<TDeviceModel> model = StrToEnum<TDeviceModel>(modelName);
    if (!model) {
        error = LocalizeText(QStringLiteral("Loop %1, address %2: unknown device model \"%3\""))
                    .arg(loop)
                    .arg(address)
                    .arg(modelName);
        return false;
    }
    // No error, unlike an unreadable address or an unknown model: the first device keeps the
    // address, the second element stays in the document without being listed, and the load goes
    // on.
    if (FindDevice(loop, address)) {
        const QString line =
            LocalizeText(QStringLiteral("Loop %1, address %2: a second device at this address is not listed"))
                .arg(loop)
                .arg(address);
        qCWarning(lcDevices) << line;
        fLoadReport << line;
        return true;
    }
    // The model address handed to the catalog is worked out for modules of version 6 documents
    // only. With a count of 2 it is 2 when the start equals the parent address, else 1. With
    // another count the distance decides: a module at 23 that starts at 20 gets |20 - 23| + 1 = 4.
    int modelAddresses = 1;
    if (!detector && version6) {
        const int start = raw(startRow).toInt();
        if (raw(countRow).toInt() == 2)
            modelAddresses = start == raw(parentRow).toInt() ? 2 : 1;
        else
            modelAddresses = std::abs(start - address) + 1;
    }
    TPropDevice* device = NewDeviceOfModel(*model, modelAddresses, detector ? 1 : 0);
    if (!device) {
        // A model whose name is known but which the catalog does not offer in this kind still
        // loads, as a plain detector or module carrying that model.
        qCWarning(lcDevices) << "loop" << loop << "address" << address << ": no catalog model" << modelName;
        device = detector ? static_cast<TPropDevice*>(CreateProp<TPropDetector>(DeviceOwner()))
                          : static_cast<TPropDevice*>(CreateProp<TPropModule>(DeviceOwner()));
        device->SetModel(*model);
    }
    // AddDevice sets an address, a start address and a message line. It runs before the events are
    // bound, so that these defaults do not replace what the element holds.
    if (!AddDevice(loop, address, device, false, 0)) {
        delete device;
        error = LocalizeText(QStringLiteral("Loop %1, address %2: the device cannot be listed")).arg(loop).arg(address);
        return false;
    }
    // The handle comes first because the events bound next read through it; showing and taking the
    // values then find the element's own.
    SetDeviceElement(device, element);
    BindEvents(device);
    BindNotifications(device);
    ShowListedValues(device);
    TakeStoredValues(device, attributes, detector);

    if (detector) {
        // Base and Follow_Option are left to their first reads, which find their attributes
        // from Base's on.
        static const int baseRow = DeviceNameRow(QStringLiteral("Base"));
        DeviceElement(device).StartLookupsAt(attributes.Held(baseRow));
        return true;
    }
    const QString serial = QStringLiteral("Serial_Number");
    const int m = int(*model);
    if (IsRemoteZoneModel(m)) {
        if (IsRemoteZoneInputModel(m)) {
            // Input modules share a start address in groups of sixteen, in the order they are
            // loaded. With modules at 1 to 17, those at 1 to 16 start at 1 and the one at 17 opens
            // a new group. All but the first of a group have their serial number disabled.
            if (groups.inputCount % 16 == 0)
                groups.inputStart = address;
            else
                device->Disable(serial);
            device->SetStart_Address(groups.inputStart);
            ++groups.inputCount;
        } else {
            // The other remote zone models go in pairs: modules at 50 and 51 both start at 50, and
            // the next one opens a new pair. Here the serial number is disabled for the first
            // module as well.
            if (groups.otherCount % 2 == 0)
                groups.otherStart = address;
            device->Disable(serial);
            device->SetStart_Address(groups.otherStart);
            ++groups.otherCount;
        }
    } else if (raw(parentRow).toInt() != 0) {
        // A parent address that is missing or no number reads as 0 and does not lead here.
        device->Disable(serial);
    }
    return true;
}

// Starts from empty lists. An error in any element frees what was loaded so far, so the panel ends
// with either all the devices the load accepted or none, and error tells why.
bool TADXDeviceStorage::LoadDevices(QString& error)
{
    FreeDevices();
    fLoadReport.clear();
    const IXMLADXPanel doc = fPanel.XMLADXPanel();
    // A panel without a document has no devices to load, which counts as success.
    if (doc.IsNull())
        return true;
    const pugi::xml_node root = doc.Node();
    const QString loopsText = RawAttribute(root, "NumberOfLoop");
    bool ok = false;
    const int numberOfLoop = loopsText.toInt(&ok);
    if (!ok) {
        error = LocalizeText(QStringLiteral("The number of loops \"%1\" is no number")).arg(loopsText);
        return false;
    }
    std::vector<pugi::xml_node> loops;
    for (pugi::xml_node l = ExistingChild(ExistingChild(root, "Devices"), "Loops").child("Loop"); l;
         l = l.next_sibling("Loop"))
        loops.push_back(l);
    // The smallest of the three decides: 6 stated with 5 loop elements loads 4, and 2 stated with
    // 4 elements loads 2.
    const int count = std::min({numberOfLoop, int(loops.size()), 4});
    if (numberOfLoop > count)
        qCWarning(lcDevices) << "NumberOfLoop" << numberOfLoop << "with" << loops.size() << "loop elements: loading"
                             << count;
    const bool version6 = RawAttribute(root, "CUDBVersion") == QLatin1String("6");
    const std::shared_ptr<TXMLDocument> owner = doc.DocumentPtr();
    for (int k = 1; k <= count; ++k) {
        std::vector<pugi::xml_node> detectors, modules;
        for (pugi::xml_node d = ExistingChild(loops[size_t(k - 1)], "Detectors").child("Detector"); d;
             d = d.next_sibling("Detector"))
            detectors.push_back(d);
        for (pugi::xml_node m = ExistingChild(loops[size_t(k - 1)], "Modules").child("Module"); m;
             m = m.next_sibling("Module"))
            modules.push_back(m);
        // Made anew for each loop, so that a group of remote zone modules does not run on into the
        // next one.
        TRemoteZoneGroups groups;
        const size_t rows = std::max(detectors.size(), modules.size());
        // Detectors and modules are taken in turn: first detector, first module, second detector
        // and so on. This order decides which of two elements with the same address is listed.
        for (size_t l = 0; l < rows; ++l) {
            if ((l < detectors.size() && !LoadElement(k, TXMLNode(owner, detectors[l]), true, version6, groups, error))
                || (l < modules.size() && !LoadElement(k, TXMLNode(owner, modules[l]), false, version6, groups, error))) {
                qCWarning(lcDevices) << error;
                FreeDevices();
                return false;
            }
        }
    }
    return true;
}

void TADXDeviceStorage::FreeDevices()
{
    // Cleared before EndRefill, which would otherwise store the waiting devices just before they
    // are deleted.
    fDeferred.clear();
    EndRefill();
    for (int loop = 1; loop <= TADXPanel::DeviceListCount; ++loop) {
        TADXPanel::TDeviceList& list = fPanel.MutableDeviceList(loop);
        // The panel's list is emptied before its devices are deleted, so nothing that runs during
        // their deletion finds them there. The elements in the loops stay in the document.
        const TADXPanel::TDeviceList devices = std::exchange(list, {});
        qDeleteAll(devices);
    }
}

void TADXDeviceStorage::PanelInitializing()
{
    TDefaultDevices* catalog = TDefaultDevices::Instance();
    TPropADXPanel* panel = fPanel.PropPanel();
    if (!catalog || !panel)
        return;
    const TCountry market = panel->Marketplace();
    // The catalog is loaded again only when the panel's market differs from the one it holds.
    if (catalog->MarketPlace() == market)
        return;
    // LoadModel takes no arguments, so the channel and the market have to be set before it.
    catalog->SetChannel(CurrentChannel());
    catalog->SetMarketPlace(market);
    catalog->LoadModel();
}

// ---------------------------------------------------------------- deleting and moving

bool TADXDeviceStorage::DeleteStorageElement(int aLoop, int aAddr, const char* listTag)
{
    const IXMLADXPanel doc = fPanel.XMLADXPanel();
    if (doc.IsNull())
        return false;
    const pugi::xml_node loop = LoopElement(doc.Node(), aLoop);
    const char* itemTag = std::strcmp(listTag, "Detectors") == 0 ? "Detector" : "Module";
    for (pugi::xml_node e = ExistingChild(loop, listTag).child(itemTag); e; e = e.next_sibling(itemTag)) {
        bool ok = false;
        // A missing or unreadable Address converts to 0; the check of ok keeps such an element
        // from being taken for the one at address 0.
        if (RawAttribute(e, "Address").toInt(&ok) == aAddr && ok) {
            RemoveElement(TXMLNode(doc.DocumentPtr(), e));
            // Leaves at once, since e no longer stands for a node from which the loop could go on.
            return true;
        }
    }
    return false;
}

// Writes to whatever element is given, without the call of Stored through which
// SetDetectorToStorage reports to the panel.
bool TADXDeviceStorage::SetXMLDetector(TXMLNode& element, const QString& propName, const QString& value)
{
    return WriteDeviceAttribute(element, true, propName, value);
}

bool TADXDeviceStorage::SetXMLModule(TXMLNode& element, const QString& propName, const QString& value)
{
    return WriteDeviceAttribute(element, false, propName, value);
}

bool TADXDeviceStorage::DeleteStorageDetector(int aLoop, int aAddr) { return DeleteStorageElement(aLoop, aAddr, "Detectors"); }
bool TADXDeviceStorage::DeleteStorageModule(int aLoop, int aAddr) { return DeleteStorageElement(aLoop, aAddr, "Modules"); }

// Removes the element and the list entry. With freeDevice false the object lives on without
// either, and the caller has to see to it.
void TADXDeviceStorage::DeleteDevice(int aLoop, int aAddr, bool freeDevice)
{
    TPropDevice* device = nullptr;
    if (!FindDevice(aLoop, aAddr, device))
        return;
    if (device) {
        // The device's own element goes; a second element at the address stays.
        const TXMLNode element = DeviceElement(device);
        // A device that has no handle falls back to a search of the document by its kind and
        // address.
        if (!element.IsNull())
            RemoveElement(element);
        else if (device->IsDetector())
            DeleteStorageDetector(aLoop, aAddr);
        else
            DeleteStorageModule(aLoop, aAddr);
        // Cut here so that a device that is kept does not go on pointing at the removed element.
        SetDeviceElement(device, {});
    }
    fPanel.MutableDeviceList(aLoop).remove(KeyOf(aAddr));
    if (freeDevice)
        delete device;
}

void TADXDeviceStorage::FreeLoopList(int aLoop)
{
    const TADXPanel::TDeviceList list = std::exchange(fPanel.MutableDeviceList(aLoop), {});
    for (TPropBase* item : list)
        if (TPropDevice* device = AsDevice(item)) {
            // The handles are cleared first, so the elements may be removed or moved aside after
            // this without a device still referring to them.
            SetDeviceElement(device, {});
            delete device;
        }
}

void TADXDeviceStorage::DeleteLoopDevices(int aLoop)
{
    if (!ValidLoop(aLoop))
        return;
    // The loop empties as a whole: the list goes at once, its devices are freed, and every
    // element of the loop's lists (listed or not) is removed in one pass.
    FreeLoopList(aLoop);
    const IXMLADXPanel doc = fPanel.XMLADXPanel();
    if (doc.IsNull())
        return;
    const pugi::xml_node loop = LoopElement(doc.Node(), aLoop);
    bool removed = false;
    for (const char* tag : {"Detectors", "Modules"}) {
        pugi::xml_node parent = ExistingChild(loop, tag);
        // Taking the first child until none is left also removes text between the elements.
        while (pugi::xml_node child = parent.first_child()) {
            parent.remove_child(child);
            removed = true;
        }
    }
    if (removed)
        doc.OwnerDocument().ChildRemoved();
}

void TADXDeviceStorage::DeleteAllDevices()
{
    // Loop numbers beyond the device lists are turned away by DeleteLoopDevices.
    for (int loop = 1; loop <= fPanel.GetNumOfLoop(); ++loop)
        DeleteLoopDevices(loop);
}

void TADXDeviceStorage::BeginRefill()
{
    // A refill still open is finished first: its waiting devices are stored and its leftovers
    // dropped, so that every spare handle is null when the new one begins.
    EndRefill();
    const IXMLADXPanel doc = fPanel.XMLADXPanel();
    bool moved = false;
    for (int loop = 1; loop <= fPanel.GetNumOfLoop(); ++loop) {
        if (!ValidLoop(loop))
            continue;
        FreeLoopList(loop);
        if (doc.IsNull())
            continue;
        // Every child of the loop's lists leaves them, as DeleteLoopDevices removes them, but
        // into the aside room, where a device listed again may take its element over.
        const pugi::xml_node loopNode = LoopElement(doc.Node(), loop);
        const char* const tags[2] = {"Detectors", "Modules"};
        for (size_t kind = 0; kind < 2; ++kind) {
            pugi::xml_node parent = ExistingChild(loopNode, tags[kind]);
            // An empty list leaves its spare handle null, and devices of that kind then get new
            // elements.
            if (!parent.first_child())
                continue;
            pugi::xml_node spare = doc.OwnerDocument().Aside().append_child(tags[kind]);
            // pugixml moves nodes only within one document. The aside room belongs to the same
            // document, so each turn takes a child away and the loop ends.
            while (const pugi::xml_node child = parent.first_child())
                spare.append_move(child);
            fSpare[size_t(loop - 1)][kind] = TXMLNode(doc.DocumentPtr(), spare);
            moved = true;
        }
    }
    // For the document, elements moved aside count as removed, and it is told once for all the
    // loops.
    if (moved)
        doc.OwnerDocument().ChildRemoved();
}

// May also be called with no refill open: the waiting devices are stored and, with all spare
// handles null, nothing else happens.
void TADXDeviceStorage::EndRefill()
{
    // The elements put off take theirs first.
    StoreDeferred();
    std::shared_ptr<TXMLDocument> kept;
    for (auto& kinds : fSpare)
        for (TXMLNode& spare : kinds) {
            // BeginRefill fills all the handles from one document, so any of them will do. The
            // shared pointer keeps that document alive once the handles are cleared.
            if (!spare.IsNull())
                kept = spare.DocumentPtr();
            // Cleared before the aside room is removed, so that no handle is left pointing into
            // it.
            spare = TXMLNode();
        }
    // What no device took goes with the aside room (of whatever document the refill began in).
    if (kept)
        kept->RemoveAside();
}

bool TADXDeviceStorage::MoveDevice(int aLoop, int fromAddr, int toAddr)
{
    TPropDevice* device = nullptr;
    if (!FindDevice(aLoop, fromAddr, device) || !device)
        return false;
    return MoveDevice(device, toAddr);
}

bool TADXDeviceStorage::MoveDevice(TPropDevice* aDevice, int toAddr)
{
    if (!aDevice)
        return false;
    const int loop = aDevice->LoopNum;
    if (!ValidLoop(loop))
        return false;
    TADXPanel::TDeviceList& list = fPanel.MutableDeviceList(loop);
    // The key is searched by the device itself, so the list decides where it stands now. An empty
    // key means that it is not listed.
    const QString fromKey = list.key(aDevice);
    if (fromKey.isEmpty())
        return false;
    const QString toKey = KeyOf(toAddr);
    // A move to its own address succeeds without touching any value.
    if (fromKey == toKey)
        return true;
    if (list.contains(toKey)) {
        qCWarning(lcDevices) << "device not moved: loop" << loop << "address" << toAddr << "is taken";
        return false;
    }
    // Leading zeros do no harm, as the conversion is decimal: "010" gives 10.
    const int fromAddr = fromKey.toInt();
    list.remove(fromKey);
    list.insert(toKey, aDevice);
    // The element keeps its place in the document; the device only takes new values.
    aDevice->SetDevice_Address(toAddr);
    aDevice->SetStart_Address(toAddr);
    // Sets the highest of the 32 bits and keeps the others, so 12 becomes -2147483636. A short
    // address that has the bit already stays the same.
    aDevice->SetShort_Address(int(quint32(aDevice->Short_Address()) | 0x80000000u));
    aDevice->setObjectName(NameAt(QLatin1StringView("Device_"), loop, QLatin1StringView("_"), toAddr, false));
    // Notifications find their device by loop and address, so they must take the new address along
    // with it.
    aDevice->ChangeEventNotificationAddress(toAddr);
    // Devices of the same loop whose next address was the old one are led to the new one: after a
    // move from 5 to 9, a 5 held there becomes 9.
    for (TPropBase* b : list)
        if (TPropDevice* other = AsDevice(b); other && other != aDevice && other->Next_Address() == fromAddr)
            other->SetNext_Address(toAddr);
    return true;
}

} // namespace zel
