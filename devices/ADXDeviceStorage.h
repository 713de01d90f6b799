#pragma once
// The loop devices of one addressable panel: one sorted list per loop (key: the address with
// three digits, "005"), each device object bound to its own Detector or Module element of the
// panel document, so that reading a property pulls its attribute and setting it pushes the new
// value. Builds the lists when the panel file is opened, and adds, moves, finds and deletes
// devices. The device objects belong to the panel object (their QObject owner); the lists free
// them.
//
// The panel object owns this store through IADXDeviceStore; InstallDeviceStorage() makes every
// addressable panel object created afterwards get one. Of(panel) gives a panel's store.

#include "core/Enumerations.h"
#include "devices/DeviceStorageNames.h"
#include "panels/ADXDeviceStore.h"
#include "panels/ADXPanel.h"
#include "schemas/XmlNode.h"

#include <QPointer>
#include <QStringList>

namespace zel {

class TADXPanel;
class TPropBase;
class TPropDevice;
class TPropNotification;

class TADXDeviceStorage : public IADXDeviceStore {
public:
    explicit TADXDeviceStorage(TADXPanel& panel);
    ~TADXDeviceStorage() override;

    // Every addressable panel object created from now on gets a device store.
    static void Install();
    // The store of a panel object; null when it has none.
    static TADXDeviceStorage* Of(const TADXPanel* panel);

    // ---- IADXDeviceStore ----
    // Reads no more loops than NumberOfLoop, the Loop elements and 4 allow. A second element at
    // an address already listed stays in the document unlisted and is reported (LoadReport);
    // a model without prototype loads as a plain device of its element's kind. A Model that is
    // no model name or an Address that is no number fails, naming loop and address.
    bool LoadDevices(QString& error) override;
    void FreeDevices() override;
    // The catalog follows the panel's marketplace.
    void PanelInitializing() override;

    // What the last LoadDevices left out, one line per element.
    const QStringList& LoadReport() const { return fLoadReport; }

    // ---- Queries ----
    int GetNumDevices(int aLoop) const;
    int GetNumDetectors(int aLoop) const;
    int GetNumModules(int aLoop) const;
    // The device at list position idx; null outside 0 .. count - 1.
    TPropDevice* GetDevice(int aLoop, int idx) const;
    TPropDevice* GetDeviceByAddr(int aLoop, int addr) const;
    TPropDevice* GetDeviceByShortAddr(int aLoop, int aShortAddr) const;
    TPropDevice* GetDeviceBySerialNum(int aLoop, const QString& aSerialNum) const;
    // List position of the first device whose Device_Address is addr; -1 when none.
    int GetDeviceIdx(int aLoop, int addr) const;
    bool FindDevice(int aLoop, int aAddr, TPropDevice*& aDevice) const;
    bool FindDevice(int aLoop, int aAddr) const;
    // As the form above; the index is left as it is.
    bool FindDevice(int aLoop, int aAddr, int& index) const { return FindDevice(aLoop, aAddr); }

    // ---- Changes ----
    // Adds a prepared device at a free address (false, changing nothing, when it is taken or
    // the element cannot be made).
    bool AddDevice(int aLoop, int aAddr, TPropDevice* aDevice, bool aAddToStorage, int aStartAddr);
    // A new device of a catalog model at the address, replacing a device there; null when the
    // catalog has no prototype of the model or the element cannot be made. Without
    // aAddToStorage the device is listed with no element and no store: its values are its own
    // until StoreAddedDevice writes its element from them.
    TPropDevice* AddDevice(int aLoop, int aAddr, TDeviceModel aModel, bool aAddToStorage, int aModelAddress);
    // Writes the element of a device listed by AddDevice without storage, once, from the values
    // it was given meanwhile (its events' texts among them), and binds it to the element. When
    // the element cannot be made the device is taken out of its list and freed; false then, and
    // for a device that is not listed there or has its element already.
    bool StoreAddedDevice(int aLoop, int aAddr, TPropDevice* aDevice);
    // StoreAddedDevice later: the elements of devices deferred are written one after another,
    // in the order deferred, by StoreDeferred, before any other device element is made, and when
    // a refill ends (a device freed meanwhile is passed over; freeing every device drops them).
    // Writing many elements at once keeps the code that writes them at hand.
    void DeferStore(int aLoop, int aAddr, TPropDevice* aDevice);
    void StoreDeferred();
    // Removes the device's element and list entry; frees the object when freeDevice.
    void DeleteDevice(int aLoop, int aAddr, bool freeDevice) override;
    // Moves a device to a free address of its loop (false, changing nothing, when another device
    // holds it or the device is not listed).
    bool MoveDevice(int aLoop, int fromAddr, int toAddr);
    bool MoveDevice(TPropDevice* aDevice, int toAddr);
    void DeleteLoopDevices(int aLoop);
    void DeleteAllDevices();
    // A refill (a configuration read, which lists the devices again): empties the loops as
    // DeleteAllDevices does, but keeps their elements aside, outside what the panel saves. The
    // element AddDeviceToStorage makes meanwhile is one of those of its loop and kind that has
    // the form of a new element, written over (in their order; a kept element of another form
    // is freed), while one is left. EndRefill frees what no device took; a new refill, the
    // devices loaded again and the store's end also end it.
    void BeginRefill();
    void EndRefill();
    // Appends the device's element with its attributes and eight default notifications; false,
    // with no element left behind, when that fails.
    bool AddDeviceToStorage(int aLoop, int aAddr, TPropDevice* aDevice);
    bool DeleteStorageDetector(int aLoop, int aAddr);
    bool DeleteStorageModule(int aLoop, int aAddr);
    // One attribute write of a device element by property name (false for a name not stored).
    static bool SetXMLDetector(TXMLNode& element, const QString& propName, const QString& value);
    static bool SetXMLModule(TXMLNode& element, const QString& propName, const QString& value);

    // ---- Value handlers of the device objects and their notifications ----
    bool SetDetectorToStorage(TPropDevice* sender, int loop, int address, const QString& propName, const QString& value);
    bool SetModuleToStorage(TPropDevice* sender, int loop, int address, const QString& propName, const QString& value);
    QString GetDetectorFromStorage(TPropDevice* sender, int loop, int address, const QString& propName);
    QString GetModuleFromStorage(TPropDevice* sender, int loop, int address, const QString& propName);
    bool SetDeviceNotification(TPropBase* sender, const QString& propName, const QString& value);
    QString GetDeviceNotification(TPropBase* sender, const QString& propName);

    // True when any other device of any loop has that serial number.
    bool IsSerialNumberInUse(TPropDevice* aDevice, const QString& serialNumber) const;

private:
    TPropDevice* NewDeviceOfModel(TDeviceModel model, int modelAddress, int kind);
    // Empties a valid loop's list at once and frees its devices (their elements stay).
    void FreeLoopList(int aLoop);
    void BindEvents(TPropDevice* device);
    void BindNotifications(TPropDevice* device);
    // The remote zone groups of one loop: input interfaces in groups of 16, the others in 2.
    struct TRemoteZoneGroups {
        int inputCount = 0, inputStart = 0, otherCount = 0, otherStart = 0;
    };
    bool LoadElement(int loop, const TXMLNode& element, bool detector, bool version6, TRemoteZoneGroups& groups,
                     QString& error);
    TXMLNode NotificationElement(TPropBase* sender) const;
    TXMLNode FindNotificationElement(TPropNotification* n) const;
    bool DeleteStorageElement(int aLoop, int aAddr, const char* listTag);

    // The parent of the panel's device objects: a child of the panel that holds nothing else, so
    // that a device freed leaves it at once (the panel has hundreds of other children).
    QObject* DeviceOwner();

    TADXPanel& fPanel;
    QPointer<QObject> fDeviceOwner;
    // The devices whose elements DeferStore put off, in order.
    struct TDeferredStore {
        int loop = 0;
        int address = 0;
        QPointer<TPropDevice> device;
    };
    std::vector<TDeferredStore> fDeferred;
    QStringList fLoadReport;
    // The element NotificationElement found last, and for what.
    struct TLastNotification {
        const TPropNotification* notification = nullptr;
        const QObject* owner = nullptr;
        quint64 generation = 0;
        int loop = 0, parent = 0, number = 0;
        TXMLNode element;
    };
    mutable TLastNotification fLastNotification;
    // The list position GetDevice reached last, with a share of the list it walked: a walk over
    // a list by position stays linear while the list is unchanged (a changed list no longer
    // shares its items with the one kept).
    struct TLastPosition {
        int loop = 0;
        int index = 0;
        TADXPanel::TDeviceList list;
        TADXPanel::TDeviceList::const_iterator at;
    };
    mutable TLastPosition fLastPosition;
    TNotificationTextCache fNotificationTexts;
    // The elements a refill keeps aside, by loop and kind (detectors, modules); each a list
    // element in the document's aside room.
    std::array<std::array<TXMLNode, 2>, TADXPanel::DeviceListCount> fSpare;
};

// The device's element (Detector or Module) in the panel document; null when it has none.
TXMLNode& DeviceElement(TPropDevice* device);

} // namespace zel
