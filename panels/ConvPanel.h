#pragma once
// TConvPanel: the panel object of a plain conventional panel (TorA, TorB, TorC). It owns the
// panel's conventional panel document and the configuration objects shown and changed by the
// inspector, the main window and the conventional link: the panel, contact, banner, two dialer
// modules with their accounts, initiating zones, NAC circuits, the event code tables and the
// remote modules. Every value travels through the property-name tables (PanelPropNames.h) to
// one attribute of the document. What it shares with the Vox panel object (panel object,
// contact, banner, remote modules, file steps) is in TConvFamilyPanel.
//
// The panel carries one of two dialer modules, chosen by Dialer_Model: TORDACT (element Dialer)
// or VOXDACT (element VoxDialer with its own event tables). Both sets of objects always exist;
// the basic dialer, advanced configuration and account objects of the base follow
// Dialer_Model at every access, the Vox dialer objects always address VoxDialer.
//
// The model classes (ConvPanelModels.h) fix the zone counts. Calling order: create, OpenPanel,
// Initialize, SetPanelName, install the update handlers; SavePanel before the object is freed.

#include "core/PropBase.h"
#include "panels/ConvFamilyPanel.h"
#include "schemas/ConvPanelDocument.h"

#include <QStringList>
#include <vector>

namespace zel {

class TPropConvVoxDialer;
class TPropConvVoxDialerAccount;
class TPropConvVoxDialerConfig;
class TPropIDCEvent;
class TPropIDCZone;
class TPropNACEvent;
class TPropPanel;
class TPropRestoreEvent;
class TPropSystemEvent;
class TPropVoxIDCEvent;
class TPropVoxNACEvent;
class TPropVoxSystemEvent;

// The event names of the conventional and Vox event tables, in list order (component name
// suffix and initial Event value).
extern const QStringList ConvSystemEventNames;   // 21
extern const QStringList VoxSystemEventNames;    // 22
extern const QStringList ConvIDCEventNames;      // 5
extern const QStringList VoxIDCEventNames;       // 6
extern const QStringList ConvNACEventNames;      // 1
extern const QStringList VoxNACEventNames;       // 2
extern const QStringList RestoreEventNames;      // 1

class TConvPanel : public TConvFamilyPanel {
public:
    explicit TConvPanel(QObject* owner = nullptr);
    ~TConvPanel() override;

    // ---- Published state ----
    TPropPanel* PropPanel() const { return fPropPanel; }
    const std::vector<TPropSystemEvent*>& PropSystemEvents() const { return fPropSystemEvents; }
    const std::vector<TPropIDCEvent*>& PropIDCEvents() const { return fPropIDCEvents; }
    const std::vector<TPropNACEvent*>& PropNACEvents() const { return fPropNACEvents; }
    const std::vector<TPropRestoreEvent*>& PropRestoreEvents() const { return fPropRestoreEvents; }
    const std::vector<TPropVoxSystemEvent*>& PropVoxSystemEvents() const { return fPropVoxSystemEvents; }
    const std::vector<TPropVoxIDCEvent*>& PropVoxIDCEvents() const { return fPropVoxIDCEvents; }
    const std::vector<TPropVoxNACEvent*>& PropVoxNACEvents() const { return fPropVoxNACEvents; }
    TPropConvVoxDialerConfig* PropVoxDialerConfig() const { return fPropConvVoxDialerConfig; }
    TPropConvVoxDialer* PropVoxDialer() const { return fPropConvVoxDialer; }
    // The bound document; null until a file is opened.
    const IXMLConvPanel& XMLConvPanel() const { return fXMLConvPanel; }

    // Installs the handler as the update event of IDC zones 1 to N, N being the zone count
    // less one when it is odd (the handler works on pairs of zones).
    void SetOnUpdateIDC(const TOnUpdateProperty& handler);

    // 1-based; std::out_of_range outside the list.
    TPropIDCZone* GetPropIDCZone(int zoneNum) const;
    TPropSystemEvent* GetPropSystemEvent(int eventID) const;
    TPropIDCEvent* GetPropIDCEvent(int eventID) const;
    TPropNACEvent* GetPropNACEvent(int eventID) const;
    TPropRestoreEvent* GetPropRestoreEvent(int eventID) const;
    TPropVoxSystemEvent* GetPropVoxSystemEvent(int eventID) const;
    TPropVoxIDCEvent* GetPropVoxIDCEvent(int eventID) const;
    TPropVoxNACEvent* GetPropVoxNACEvent(int eventID) const;
    TPropConvVoxDialerAccount* GetPropVoxDialerAccount(int accountNum) const;

    // ---- Overrides of the panel base ----
    int GetNumIDCZones() override;
    void CreateAccounts() override;
    void CreateDialerConfig() override;
    void CreateDialer() override;
    // Saves the panel, moves its files to the new name and reloads the document from the moved
    // file (RenamePanelFiles).
    bool RenamePanel(const QString& oldPanelName, const QString& newPanelName) override;
    // False with the last error " File does not exist!" or "Cannot parse data" (a file that is
    // no conventional panel file); the previous document stays bound. The caller shows it.
    bool OpenPanel(const QString& aPanelFilePath) override;
    void Initialize() override;

    bool SetDialerConfig(TPropBase* sender, const QString& propName, const QString& propValue) override;
    bool SetDialer(TPropBase* sender, const QString& propName, const QString& propValue) override;
    bool SetConvVoxDialer(TPropBase* sender, const QString& propName, const QString& propValue) override;
    bool SetAccount(int accountNum, const QString& propName, const QString& propValue) override;
    bool SetConvVoxDialerAccount(int accountNum, const QString& propName, const QString& propValue) override;
    bool SetNACZone(int zoneNum, const QString& propName, const QString& propValue) override;
    QString GetDialerConfig(TPropBase* sender, const QString& propName) override;
    QString GetDialer(TPropBase* sender, const QString& propName) override;
    QString GetConvVoxDialer(TPropBase* sender, const QString& propName) override;
    QString GetAccount(int accountNum, const QString& propName) override;
    QString GetConvVoxDialerAccount(int accountNum, const QString& propName) override;
    // The NAC and IDC zone setters leave the dirty flag as it is.
    bool SetIDCZone(int zoneNum, const QString& propName, const QString& propValue) override;
    QString GetIDCZone(int zoneNum, const QString& propName) override;

    // The panel object keeps its update flag.
    void EnableUpdate(bool aEnable) override;

    // ---- Own virtual operations ----
    virtual void CreatePanel();
    virtual void CreateIDCZones();
    virtual void CreateSystemEvents();
    virtual void CreateIDCEvents();
    virtual void CreateNACEvents();
    virtual void CreateRestoreEvents();
    virtual bool SetConvVoxDialerConfig(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetIDCEvent(int eventID, const QString& propName, const QString& propValue);
    virtual bool SetVoxIDCEvent(int eventID, const QString& propName, const QString& propValue);
    virtual bool SetSystemEvent(int eventID, const QString& propName, const QString& propValue);
    virtual bool SetVoxSystemEvent(int eventID, const QString& propName, const QString& propValue);
    virtual bool SetNACEvent(int eventID, const QString& propName, const QString& propValue);
    virtual bool SetVoxNACEvent(int eventID, const QString& propName, const QString& propValue);
    virtual bool SetRestoreEvent(int eventID, const QString& propName, const QString& propValue);
    virtual QString GetConvVoxDialerConfig(TPropBase* sender, const QString& propName);
    virtual QString GetIDCEvent(int eventID, const QString& propName);
    virtual QString GetVoxIDCEvent(int eventID, const QString& propName);
    virtual QString GetSystemEvent(int eventID, const QString& propName);
    virtual QString GetVoxSystemEvent(int eventID, const QString& propName);
    virtual QString GetNACEvent(int eventID, const QString& propName);
    virtual QString GetVoxNACEvent(int eventID, const QString& propName);
    virtual QString GetRestoreEvent(int eventID, const QString& propName);

protected:
    TXMLNode PanelRoot() const override { return fXMLConvPanel; }
    void LoadPanelFile(const QString& fileName) override;
    void BindPanelDocument(const std::shared_ptr<TXMLDocument>& document) override;
    // The IDC and the NAC zone names.
    void CopyZoneNamesToStatus() override;

    // Creates an IDC zone bound to this panel's zone handlers, numbered and named.
    TPropIDCZone* AddIDCZone(int zoneNum);
    // True while the VOXDACT module is fitted (read from the panel object at each call).
    bool VoxDactLive();

    IXMLConvPanel fXMLConvPanel;
    std::vector<TPropIDCZone*> fPropIDCZones;
    std::vector<TPropSystemEvent*> fPropSystemEvents;
    std::vector<TPropIDCEvent*> fPropIDCEvents;
    std::vector<TPropNACEvent*> fPropNACEvents;
    std::vector<TPropRestoreEvent*> fPropRestoreEvents;
    std::vector<TPropVoxSystemEvent*> fPropVoxSystemEvents;
    std::vector<TPropVoxIDCEvent*> fPropVoxIDCEvents;
    std::vector<TPropVoxNACEvent*> fPropVoxNACEvents;
    TPropConvVoxDialer* fPropConvVoxDialer = nullptr;
    TPropConvVoxDialerConfig* fPropConvVoxDialerConfig = nullptr;
    std::vector<TPropConvVoxDialerAccount*> fPropConvVoxDialerAccounts;
};

} // namespace zel
