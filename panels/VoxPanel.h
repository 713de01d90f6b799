#pragma once
// TVoxPanel: the panel object of a dialer conventional panel (Vox family; also the models that
// take their files from the Vox templates). A sibling of TConvPanel under TConvFamilyPanel,
// which holds what the two share: it owns one Vox panel document and the configuration objects
// of the panel, and maps every value through the shared property-name tables to one attribute
// of the document. Its file has one built-in dialer (element Dialer) with two accounts, Vox
// event tables (System, IDC, NAC, with activation and restore codes) and no restore element;
// the Vox zone enumerations, the waterflow delay and the lockout are stored without their
// prefixes.
//
// The model classes (VoxPanelModels.h) fix the zone counts and the cross-zone interlock.

#include "core/PropBase.h"
#include "panels/ConvFamilyPanel.h"
#include "schemas/VoxPanelDocument.h"

#include <vector>

namespace zel {

class TPropRestoreEvent;
class TPropVoxIDCEvent;
class TPropVoxIDCZone;
class TPropVoxNACEvent;
class TPropVoxPanel;
class TPropVoxSystemEvent;

class TVoxPanel : public TConvFamilyPanel {
public:
    explicit TVoxPanel(QObject* owner = nullptr);
    ~TVoxPanel() override;

    // ---- Published state ----
    TPropVoxPanel* PropPanel() const;
    const std::vector<TPropVoxSystemEvent*>& PropSystemEvents() const { return fPropSystemEvents; }
    const std::vector<TPropVoxIDCEvent*>& PropIDCEvents() const { return fPropIDCEvents; }
    const std::vector<TPropVoxNACEvent*>& PropNACEvents() const { return fPropNACEvents; }
    // Stays empty: a Vox panel has no restore event.
    const std::vector<TPropRestoreEvent*>& PropRestoreEvents() const { return fPropRestoreEvents; }
    const IXMLVoxPanel& XMLVoxPanel() const { return fXMLVoxPanel; }

    // Installs the handler as the update event of every IDC zone.
    void SetOnUpdateIDC(const TOnUpdateProperty& handler);

    // 1-based; std::out_of_range outside the list (always for the restore event).
    TPropVoxIDCZone* GetPropIDCZone(int zoneNum) const;
    TPropVoxSystemEvent* GetPropSystemEvent(int eventID) const;
    TPropVoxIDCEvent* GetPropIDCEvent(int eventID) const;
    TPropVoxNACEvent* GetPropNACEvent(int eventID) const;
    TPropRestoreEvent* GetPropRestoreEvent(int eventID) const;

    // ---- Overrides of the panel base ----
    int GetNumIDCZones() override;
    void CreateAccounts() override;
    void CreateDialerConfig() override;
    void CreateDialer() override;
    void CreateBanner() override;
    // Saves the panel, moves its files to the new name, reloads the document from the moved
    // file and writes the new name into it (RenamePanelFiles, saving first).
    bool RenamePanel(const QString& oldPanelName, const QString& newPanelName) override;
    // On failure the text goes to ShowError and the last error is " File does not exist!" or
    // "Cannot parse data"; the previous document stays bound.
    bool OpenPanel(const QString& aPanelFilePath) override;
    void Initialize() override;

    // Every setter records its outcome as the dirty flag.
    bool SetDialerConfig(TPropBase* sender, const QString& propName, const QString& propValue) override;
    bool SetDialer(TPropBase* sender, const QString& propName, const QString& propValue) override;
    bool SetAccount(int accountNum, const QString& propName, const QString& propValue) override;
    bool SetNACZone(int zoneNum, const QString& propName, const QString& propValue) override;
    QString GetDialerConfig(TPropBase* sender, const QString& propName) override;
    QString GetDialer(TPropBase* sender, const QString& propName) override;
    QString GetAccount(int accountNum, const QString& propName) override;
    bool SetIDCZone(int zoneNum, const QString& propName, const QString& propValue) override;
    QString GetIDCZone(int zoneNum, const QString& propName) override;

    // The panel object is switched too.
    void EnableUpdate(bool aEnable) override;

    // ---- Own virtual operations ----
    virtual void CreatePanel();
    virtual void CreateIDCZones();
    virtual void CreateSystemEvents();
    virtual void CreateIDCEvents();
    virtual void CreateNACEvents();
    // One unbound restore event; Initialize does not call it.
    virtual void CreateRestoreEvents();
    virtual bool SetIDCEvent(int eventID, const QString& propName, const QString& propValue);
    virtual bool SetSystemEvent(int eventID, const QString& propName, const QString& propValue);
    virtual bool SetNACEvent(int eventID, const QString& propName, const QString& propValue);
    virtual QString GetIDCEvent(int eventID, const QString& propName);
    virtual QString GetSystemEvent(int eventID, const QString& propName);
    virtual QString GetNACEvent(int eventID, const QString& propName);

protected:
    TXMLNode PanelRoot() const override { return fXMLVoxPanel; }
    void LoadPanelFile(const QString& fileName) override;
    void BindPanelDocument(const std::shared_ptr<TXMLDocument>& document) override;
    // The NAC names only.
    void CopyZoneNamesToStatus() override;

    TPropVoxIDCZone* AddIDCZone(int zoneNum);
    // Disables every property of the even partner of each odd zone n (first to last, stepping
    // by two) whose zone type is the cross-zone alarm.
    void CrossZoneInterlock(int first, int last);

    IXMLVoxPanel fXMLVoxPanel;
    std::vector<TPropVoxIDCZone*> fPropIDCZones;
    std::vector<TPropVoxSystemEvent*> fPropSystemEvents;
    std::vector<TPropVoxIDCEvent*> fPropIDCEvents;
    std::vector<TPropVoxNACEvent*> fPropNACEvents;
    std::vector<TPropRestoreEvent*> fPropRestoreEvents;
};

} // namespace zel
