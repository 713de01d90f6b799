#pragma once
// TADXPanel: the panel object of the addressable family. It holds one addressable panel
// document (".XML", ".ACT", ".AMP" or ".DIA") and, for the configuration file ".XML", the
// extension document ".EXT" beside it with the user's zone and correlation names. It creates
// and owns every configuration object of the panel, binds each one to its document by
// property name, completes documents that lack zones or correlation groups, and opens, saves,
// copies and renames the panel's files.
//
// Life cycle: OpenPanel loads the document; Initialize (once) creates and binds the objects,
// appends the missing zones and groups and saves the panel, unless its files already hold
// exactly what a save would write. From then on every read of a configuration property pulls
// its text from the document and every write stores it there; nothing reaches the disk until
// SavePanel.
//
// The panel-level handlers are in ADXPanelBinding.cpp, the points and their notifications in
// ADXPointBinding.cpp. The loop devices, the binary blocks and the file upgrades are built on
// top of this class; the device lists below are kept for them.

#include "core/ADXCorrelationOwner.h"
#include "panels/ADXDeviceStore.h"
#include "panels/KeptElement.h"
#include "panels/PanelBase.h"
#include "schemas/ADXPanelDocument.h"
#include "schemas/ADXPanelExtension.h"

#include <QMap>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zel {

class TPropADXAccount;
class TPropADXAnnunciator;
class TPropADXComPort;
class TPropADXCorrelation;
class TPropADXCUDialer;
class TPropADXDialer;
class TPropADXEvent;
class TPropADXIPAccount;
class TPropADXIPDialer;
class TPropADXLoop;
class TPropADXNACZone;
class TPropADXNotifications;
class TPropADXOffPremiseDefaults;
class TPropADXPanel;
class TPropADXPrinter;
class TPropADXZone;
class TPropNotification;
class TPropRelation;
class TPropTCPIP;
class TPropUserKey;

class TADXPanel : public TPanelBase, public IADXCorrelationOwner {
public:
    // The devices of one loop by their address written with three digits ("005"), sorted.
    using TDeviceList = QMap<QString, TPropBase*>;
    // A notification's handler pair of one kind of point.
    using TSetNotification = bool (TADXPanel::*)(TPropBase*, const QString&, const QString&);
    using TGetNotification = QString (TADXPanel::*)(TPropBase*, const QString&);

    static constexpr int CorrelationCount = 199;   // width of every correlation mask
    static constexpr int DeviceListCount = 8;

    explicit TADXPanel(QObject* owner = nullptr);
    ~TADXPanel() override;

    // ---- Objects ----
    TPropADXPanel* PropPanel() const { return fPropPanel; }
    TPropADXPrinter* PropPrinter() const { return fPropPrinter; }
    TPropTCPIP* PropTCPIP() const { return fPropTCPIP; }
    TPropADXComPort* PropComPort() const { return fPropComPort; }
    // The telephone dialer (the basic dialer of the other families stays empty here).
    TPropADXDialer* PropDialer() const { return fPropADXDialer; }
    TPropADXOffPremiseDefaults* PropOffPremiseDefaults() const { return fPropOffPremiseDefaults; }
    TPropADXCUDialer* PropCUDialer() const { return fPropCUDialer; }
    // The system event objects are made at the first ask after Initialize (PropEvents,
    // GetPropEvent), the correlation group objects likewise (GetCorrelation, the input counts);
    // they are the same as when made at Initialize, from the documents as Initialize found them.
    const std::vector<TPropADXEvent*>& PropEvents() const;
    const std::vector<TPropADXLoop*>& PropLoops() const { return fPropLoops; }
    // Numbered objects, counted from 1; std::out_of_range outside the list.
    TPropADXNACZone* GetPropADXNACZone(int n) const;
    TPropADXZone* GetPropZone(int n) const;
    TPropADXEvent* GetPropEvent(int n) const;
    TPropADXAnnunciator* GetPropAnnunciator(int n) const;
    TPropADXLoop* GetPropLoop(int n) const;
    TPropADXIPDialer* GetPropADXIPDialers(int n) const;
    TPropADXIPAccount* GetPropADXIPAccounts(int n) const;
    TPropADXAccount* GetPropADXAccount(int n) const;
    // Correlation group / user key at the index counted from 0 (group i + 1); nullptr outside.
    TPropADXCorrelation* GetCorrelation(int i) const override;
    TPropUserKey* GetUserKey(int i) const;

    // ---- Counts ----
    // 1 to 4: the ordinal of the panel's Number_of_Loops plus 1.
    int GetNumOfLoop() const;
    int NumZones() const { return GetNumZones(); }
    int NumCorrelation() const { return GetNumCorrelation(); }
    int NumUserKey() const { return 2; }
    int MaxDevicePerLoop() const { return fMaxDevicePerLoop; }
    virtual int GetNumZones() const;
    int GetNumCorrelation() const override;

    // ---- Documents ----
    const IXMLADXPanel& XMLADXPanel() const { return fXMLADXPanel; }
    const IXMLADXPanelExtensionType& XMLADXPanelExt() const { return fXMLADXPanelExt; }
    bool HasPanelDocument() const { return !fXMLADXPanel.IsNull(); }
    bool HasExtensionDocument() const { return !fXMLADXPanelExt.IsNull(); }
    bool Initialized() const { return fInitialized; }

    // ---- File operations ----
    bool OpenPanel(const QString& aPanelFilePath) override;
    // With loadDevice false the device lists are not built (after a rename the main window
    // reopens the actual panels that way).
    bool OpenPanel(const QString& aPanelFilePath, bool loadDevice);
    // Stamps LastModified and saves the document to its own file and, for the configuration
    // file, the extension document, when either holds a change its file does not (else nothing
    // is written). False, with the reason as last error, when a save fails
    // (the files on disk are then as they were).
    bool SavePanel() override;
    // Saves a copy under another name; the document keeps its own file name.
    bool SavePanelAs(const QString& fileName) override;
    // The panel document or the extension document holds what its file does not.
    bool HasUnsavedChanges() const override;
    // The configuration file (a save writes it whenever the panel holds anything unsaved) and the
    // extension document when it holds a change its file does not.
    QStringList FilesChangedOnDisk() const override;
    void WriteOverChangesOnDisk() override;
    // Only the extension document named: it is read again here, and the names this panel typed
    // into both documents follow it in the panel document, which keeps every other change. The
    // configuration file named (or a copy's own file): the extension document's changes are
    // saved first, and the panel object is to be opened again.
    TFilesKept KeepFilesOnDisk() override;
    bool SaveKeepingChangesOnDisk(QList<TKeptBeside>& kept) override;
    // Renames the panel's whole file set in the open project version: "<old>.<extension>" for
    // every extension, exactly. Refuses (through ShowError) a blank, invalid or existing name;
    // when a file cannot be moved, every file moved so far goes back and the result is false.
    bool RenamePanel(const QString& oldPanelName, const QString& newPanelName) override;
    bool NewStatus(const QString& aFileName) override;
    void Initialize() override;

    // ---- Panel family overrides ----
    QString GetPanelName() override;
    void SetPanelName(const QString& value) override;
    void ShowUnderListedName(const QString& value) override;
    TPanelType Panel_Type() override;
    QString DocumentModel() const override;
    void EnableUpdate(bool aEnable) override;

    // ---- Correlation inputs ----
    // Recounts the input members of every group over the devices, zones and system events.
    void CalcCorrelationInputCount();
    // Adds the input memberships (first and second inputs) of one point to the groups' counts.
    void UpdateCorrelationInputCount(TPropRelation* aRelation);

    // ---- Devices ----
    // The device list of loop 1 to 8 (empty until devices are loaded).
    const TDeviceList& DeviceList(int aLoop) const;
    int GetNumDevices(int aLoop) const { return int(DeviceList(aLoop).size()); }
    // The position (from 0) of the first stored detector / module of the loop (1 to 4) whose
    // Address reads as the given number; false when none does.
    bool FindDetectorIndex(int aLoop, int aAddr, int& index) const;
    bool FindModuleIndex(int aLoop, int aAddr, int& index) const;
    // The address after the highest one in use on the loop; this family answers false and
    // leaves the address as it is (the Qor brand overrides it).
    virtual bool NextAddress(int aLoop, int& aAddr);
    // The list of loop 1 to 8 for the device store (std::out_of_range outside).
    TDeviceList& MutableDeviceList(int aLoop);
    // The device store of this panel (null when the program installed none) and its maker.
    IADXDeviceStore* DeviceStore() const { return fDeviceStore.get(); }
    static void SetDeviceStoreFactory(TADXDeviceStoreFactory factory);
    // The status poll interval in milliseconds: Refresh_Rate of the link settings of the
    // panel's connection type times 1000; 3000 for any other type.
    int GetRefreshRate();
    // Common end of every set handler: the result becomes the dirty flag.
    bool Stored(bool mapped);

    // ---- Model migration (ADXModelMigration.cpp) ----
    // Writes the model name (as files store it, "QorC") into the document and saves it to its
    // own file. False, with the reason as last error and the old model back in the document,
    // when the save fails.
    bool MigrateToNewPaneltype(const QString& sPanelType);
    // Moves an open QorB configuration (device lists built) into the QorC address plan:
    // detectors stay at 1 to 125, modules move up by 200 to 201 to 325, and every device that
    // cannot be placed there is deleted. Shows what it did through OnMessage; does not save.
    // Every value it needs is read before the first change: a value that is no number (or a
    // deleted device's model without a name part) raises, leaving document and lists as they were.
    void Migrate_QorModuleAddress();

    // ---- Callbacks of the main window ----
    // Shows a message box (file missing or unreadable on open).
    std::function<void(const QString& text)> OnMessage;
    // Shows the panel again after a NAC circuit changed.
    std::function<void(TADXPanel* panel)> OnDisplayPanel;

    // ---- Value handlers (ADXPanelBinding.cpp, ADXPointBinding.cpp) ----
    bool SetPanel(TPropBase* sender, const QString& propName, const QString& propValue) override;
    bool SetPanelContact(TPropBase* sender, const QString& propName, const QString& propValue) override;
    bool SetDialer(TPropBase* sender, const QString& propName, const QString& propValue) override;
    bool SetAccount(int accountNum, const QString& propName, const QString& propValue) override;
    bool SetNACZone(int zoneNum, const QString& propName, const QString& propValue) override;
    bool SetLCD(int lcdNum, const QString& propName, const QString& propValue) override;
    QString GetPanel(TPropBase* sender, const QString& propName) override;
    QString GetPanelContact(TPropBase* sender, const QString& propName) override;
    QString GetDialerConfig(TPropBase* sender, const QString& propName) override;
    QString GetDialer(TPropBase* sender, const QString& propName) override;
    QString GetAccount(int accountNum, const QString& propName) override;
    QString GetNACZone(int zoneNum, const QString& propName) override;
    QString GetLCD(int lcdNum, const QString& propName) override;

    virtual bool SetEvent(int eventNum, const QString& propName, const QString& propValue);
    virtual bool SetZone(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetZoneNotification(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetCorrelationNotification(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetNACNotification(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetAnnunciator(int annunciatorNum, const QString& propName, const QString& propValue);
    virtual bool SetTCPIP(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetComPort(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetPrinter(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetLoop(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetOffPremiseDefaults(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetOffPremiseDefaultsNotification(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetCUDialer(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetCorrelationData(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetUserKeyData(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetSystemEventNotification(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetIPDialer(int index, TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetIPAccount(int index, TPropBase* sender, const QString& propName, const QString& propValue);

    virtual QString GetZone(TPropBase* sender, const QString& propName);
    virtual QString GetZoneNotification(TPropBase* sender, const QString& propName);
    virtual QString GetCorrelationNotification(TPropBase* sender, const QString& propName);
    virtual QString GetNACNotification(TPropBase* sender, const QString& propName);
    virtual QString GetEvent(int eventNum, const QString& propName);
    virtual QString GetAnnunciator(int annunciatorNum, const QString& propName);
    virtual QString GetTCPIP(TPropBase* sender, const QString& propName);
    virtual QString GetComPort(TPropBase* sender, const QString& propName);
    virtual QString GetPrinter(TPropBase* sender, const QString& propName);
    virtual QString GetLoop(TPropBase* sender, const QString& propName);
    virtual QString GetOffPremiseDefaults(TPropBase* sender, const QString& propName);
    virtual QString GetOffPremiseDefaultsNotification(TPropBase* sender, const QString& propName);
    virtual QString GetCUDialer(TPropBase* sender, const QString& propName);
    virtual QString GetCorrelationData(TPropBase* sender, const QString& propName);
    virtual QString GetUserKeyData(TPropBase* sender, const QString& propName);
    virtual QString GetSystemEventNotification(TPropBase* sender, const QString& propName);
    virtual QString GetIPDialer(int index, TPropBase* sender, const QString& propName);
    virtual QString GetIPAccount(int index, TPropBase* sender, const QString& propName);

protected:
    // ---- Creation steps of Initialize ----
    void CreateAccounts() override;
    void CreateDialer() override;
    void CreateNACZones() override;
    void CreateBanner() override;
    virtual void CreatePanel();
    virtual void CreateAnnunciators();
    virtual void CreateLoops();
    virtual void CreatePrinter();
    // Read the system events and complete the correlation groups of the documents; the objects
    // follow when first asked for.
    virtual void CreateEvents();
    virtual void CreateCorrelations();
    virtual void CreateUserKeys();
    virtual void CreateIPAccounts();
    virtual void CreateZones();
    void CreateIPDialers();
    void CreateLinks();
    void CreateOffPremiseDefaults();
    void CreateModem();
    // Builds the device objects of every loop from the document through the device store;
    // false (and the reason in fError) when the document's devices cannot be read.
    virtual bool LoadDevices();
    // Reads the extension document again from its file and completes it as the opening does;
    // a damaged file leaves the panel without one, as at the opening (OnMessage says so).
    void ReadExtensionAgain();

    // Creates the NAC circuit objects 1 to count, bound to this panel, with their
    // notifications numbered.
    void CreateNACZoneObjects(int count);
    // Deletes the document's NAC entries beyond the first count.
    void TrimNACEntries(int count);
    // The update flag of NAC circuits 1 to count.
    void EnableNACUpdate(bool aEnable, int count);
    // The loop count of the panel settings is not offered for editing.
    void HideLoopCount();
    // Keys the point's notifications (ParentNum unless negative, NotificationNum from 1) and
    // binds them to the handler pair.
    void BindNotifications(TPropADXNotifications* point, int parentNum, TSetNotification setter,
                           TGetNotification getter);

    IXMLADXPanel fXMLADXPanel;
    IXMLADXPanelExtensionType fXMLADXPanelExt;
    // The elements the read handlers found last, one of each kind (ADXPanelBinding.cpp).
    struct TKeptElements {
        TKeptElement<TXMLContactType> Contact;
        TKeptElement<TXMLDialerType> Dialer;
        TKeptElement<TXMLModemType> Modem;
        TKeptElement<IXMLAccount> Account;
        TKeptElement<TXMLPrinterType> Printer;
        TKeptElement<IXMLAnnunciator> Annunciator;
        TKeptElement<TXMLComPortType> ComPort;
        TKeptElement<TXMLTCPIPType> TCPIP;
        TKeptElement<IXMLIPDialer> IPDialer;
        TKeptElement<IXMLIPAccount> IPAccount;
        TKeptElement<TXMLOffPremisesDefaultType> OffPremise;
        TKeptElement<IXMLLoop> Loop;
    };
    TKeptElements fKept;
    TPropADXPanel* fPropPanel = nullptr;
    std::vector<TPropADXZone*> fPropZones;
    std::vector<TPropADXAnnunciator*> fPropAnnunciators;
    std::vector<TPropADXLoop*> fPropLoops;
    TPropADXPrinter* fPropPrinter = nullptr;
    TPropADXCUDialer* fPropCUDialer = nullptr;
    TPropTCPIP* fPropTCPIP = nullptr;
    TPropADXComPort* fPropComPort = nullptr;
    TPropADXOffPremiseDefaults* fPropOffPremiseDefaults = nullptr;
    std::vector<TPropADXIPDialer*> fPropIPDialers;
    std::vector<TPropADXIPAccount*> fPropIPAccounts;
    TPropADXDialer* fPropADXDialer = nullptr;
    std::vector<TPropUserKey*> fUserKeys;
    int fNumCorrelations = CorrelationCount;
    int fMaxDevicePerLoop = 0;
    std::array<TDeviceList, DeviceListCount> fDevices;
    bool fInitialized = false;
    std::unique_ptr<IADXDeviceStore> fDeviceStore;

private:
    // What Initialize read of one system event, to make its object from when first asked for.
    struct TEventShape {
        QString name;          // the event's name as the document has it
        int notifications = 0; // its event entries
    };
    void MakeEvents();
    void MakeCorrelations();
    const std::vector<TPropADXCorrelation*>& Correlations() const;

    std::vector<TPropADXEvent*> fPropEvents;
    std::vector<TEventShape> fEventShapes;
    bool fEventsPending = false;
    bool fEventsUpdate = true;   // EnableUpdate's flag, for events made after it
    std::vector<TPropADXCorrelation*> fCorrelations;
    int fCorrelationObjects = 0;
    bool fCorrelationsPending = false;

    // The notification element of a point's event list.
    IXMLEvent NotificationElement(TPropBase* sender, IXMLEvents (TADXPanel::*list)(int) const) const;
    IXMLEvents ZoneEvents(int n) const;
    IXMLEvents NACEvents(int n) const;
    IXMLEvents SystemEventEvents(int n) const;
    IXMLEvents CorrelationEvents(int n) const;
    bool SetNotification(const IXMLEvent& element, const QString& propName, const QString& propValue);
    QString GetNotification(const IXMLEvent& element, const QString& propName);
    // Saves the panel document stamped, and with a configuration file its extension document, to
    // their own files (empty name) or to the file given and its extension's name.
    bool SaveDocuments(const QString& fileName);
    // The save that ends the completion of the documents in Initialize: SavePanel, unless
    // both documents are exactly as their files hold them.
    void SaveCompleted();
};

} // namespace zel
