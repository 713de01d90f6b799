#pragma once
// TConvFamilyPanel: what the plain conventional panel object (TConvPanel) and the Vox panel
// object (TVoxPanel) share. Each holds one panel document of its own class whose root (Panel)
// carries the banner lines and the elements Contact, Comment, NACZones, IDCZones and
// Peripherals; this class keeps the panel object ("PANEL") and the remote modules, maps the
// contact, the banner and the remote modules, and runs the file steps (open, save, rename,
// status). Each family binds its own document class, creates its own objects and maps the rest.

#include "panels/ConvPanelRules.h"
#include "panels/PanelBase.h"
#include "panels/PanelPropNames.h"
#include "schemas/XmlNode.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

class TPropPanel;
class TPropRemoteModule;

// The value rules in which the two families' files differ.
struct TConvFamilyRules {
    const TAttrRules* Panel;     // attributes of the root
    const TAttrRules* NACZone;   // a NAC circuit
};

class TConvFamilyPanel : public TPanelBase {
public:
    TConvFamilyPanel(QObject* owner, const TConvFamilyRules& rules);
    ~TConvFamilyPanel() override;

    // ---- Published state ----
    TPropRemoteModule* PropRemoteModule() const { return fPropRemoteModule; }
    // Installs the handler as the update event of every NAC circuit.
    void SetOnUpdateNAC(const TOnUpdateProperty& handler);

    // ---- Overrides of the panel base ----
    // The name and model held by the panel object (empty text and the base's model before
    // Initialize).
    QString GetPanelName() override;
    void SetPanelName(const QString& value) override;
    void ShowUnderListedName(const QString& value) override;
    TPanelType Panel_Type() override;
    QString DocumentModel() const override;
    // Write the current time into LastModified and save to the panel's own file (only when the
    // document holds a change the file does not, or the file is gone), or to another file (the
    // own file name is kept); false without a document or when the file cannot be
    // written (the reason is the last error).
    bool SavePanel() override;
    bool SavePanelAs(const QString& fileName) override;
    bool HasUnsavedChanges() const override;
    QStringList FilesChangedOnDisk() const override;
    void WriteOverChangesOnDisk() override;
    bool SaveKeepingChangesOnDisk(QList<TKeptBeside>& kept) override;
    // The bytes SavePanel writes now, LastModified stamped: for a save whose bytes are recorded
    // before they are written. False without a document or when it cannot be written out (the
    // reason is the last error).
    bool StampedPanelData(QByteArray& data);
    // A read from the panel fills the panel's document; what the panel held before is kept aside
    // whole meanwhile: the document with its unsaved changes, its file name and what its file
    // held when this program last read or wrote it. SetConfigurationAside keeps a copy of the
    // document held (false, the reason as last error, without one); SwapConfigurationAside puts
    // the copy in place and keeps the document it replaces aside instead, so a second swap undoes
    // the first; TakeConfigurationBack puts the copy in place for good. Both are false, changing
    // nothing, when nothing is aside.
    bool SetConfigurationAside();
    bool SwapConfigurationAside();
    bool TakeConfigurationBack();
    // The panel's file holds what this program wrote there itself and the panel does not hold (a
    // read's data that could not be taken back): the next save goes over it unasked, and until
    // then the panel counts as unsaved.
    void TakeFileAsWritten();
    // The panel's file is another program's to write now (a read of the panel waits there for
    // its answer): SavePanel leaves it as it is, the panel counts as holding nothing unsaved and
    // is not renamed. The reason says why; empty: the file may be written.
    void RefuseWrites(const QString& reason) { fWritesRefused = reason; }
    const QString& WritesRefused() const { return fWritesRefused; }
    // Why the panel's file is another program's to write now, found out as it is asked: a read
    // of the panel that another program began, also after the panel opened here, waits on its
    // answer. SavePanel then fails with the reason (the panel keeps what it holds, unsaved).
    // Empty when the file may be written.
    QString KeptElsewhere() const;
    // The reason, looked at again now that it is to be told (KeptReasonNow): a read that no
    // longer waits says to open the project again. Empty when the file may be written.
    QString WritesRefusedNow();
    // The base's status document, then the zone names of the panel copied into it
    // (CopyZoneNamesToStatus); a status document without its lists keeps the names it has.
    bool NewStatus(const QString& aFileName) override;
    // The base's objects and the remote modules.
    void EnableUpdate(bool aEnable) override;

    // The contact lives in the element Contact, its comment in the element Comment; banner line
    // n (1 or 2) in LCDMessage<n> of the root, whatever the property name. Each setter records
    // its outcome as the dirty flag.
    bool SetPanelContact(TPropBase* sender, const QString& propName, const QString& propValue) override;
    QString GetPanelContact(TPropBase* sender, const QString& propName) override;
    bool SetLCD(int lcdNum, const QString& propName, const QString& propValue) override;
    QString GetLCD(int lcdNum, const QString& propName) override;
    // The panel object lives in the root; the setter records its outcome as the dirty flag.
    bool SetPanel(TPropBase* sender, const QString& propName, const QString& propValue) override;
    QString GetPanel(TPropBase* sender, const QString& propName) override;
    // NAC circuit n is the n-th element NACZone of NACZones; the families record a change
    // differently (SetNACZone is theirs).
    QString GetNACZone(int zoneNum, const QString& propName) override;

    // ---- Virtual operations both families have ----
    virtual void CreateRemoteModule();
    // The remote modules live in the element Peripherals; the setter records its outcome as the
    // dirty flag.
    virtual bool SetRemoteModule(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual QString GetRemoteModule(TPropBase* sender, const QString& propName);
    virtual bool SetIDCZone(int zoneNum, const QString& propName, const QString& propValue) = 0;
    virtual QString GetIDCZone(int zoneNum, const QString& propName) = 0;

protected:
    // The root of the family's bound document; a null node while no file is open.
    virtual TXMLNode PanelRoot() const = 0;
    // Loads the file as the family's document and binds it with its file name set. EXmlError,
    // the previous document staying bound, when the file cannot be read or is no panel file of
    // the family.
    virtual void LoadPanelFile(const QString& fileName) = 0;
    // Binds a document that was the family's own before (kept aside) in place of the one held.
    virtual void BindPanelDocument(const std::shared_ptr<TXMLDocument>& document) = 0;
    // Copies the zone names of the panel into the status document just bound; may throw when
    // either document lacks its lists.
    virtual void CopyZoneNamesToStatus() = 0;

    // The steps of OpenPanel: false with the last error " File does not exist!" or "Cannot parse
    // data", the previous document staying bound; with showErrors the failure also goes to
    // ShowError (for a damaged file, the reason the document gives).
    bool OpenPanelFile(const QString& aPanelFilePath, bool showErrors);
    // The steps of RenamePanel: a blank name or the name of an existing panel is refused through
    // ShowError; the panel is saved before anything moves, so nothing unsaved is lost by the
    // reload (false when that fails). Then the file set moves, the document is reloaded from the moved file (when that
    // file no longer reads, the document held stays and saves under the new name) and the new
    // name is written, the panel object's update handler detached meanwhile.
    bool RenamePanelFiles(const QString& oldPanelName, const QString& newPanelName);
    // The element of NAC circuit zoneNum (1-based) in the bound document.
    TXMLNode NACZoneElement(int zoneNum) const;
    // A value of an event of the Vox dialer (its own events on a Vox panel, the VOXDACT module's
    // on a plain one) in its element; system events also map their account. Setting records the
    // outcome as the dirty flag.
    bool StoreVoxEventValue(bool systemEvent, const QString& propName, const QString& propValue,
                            const std::function<TXMLNode()>& element);
    QString LoadVoxEventValue(bool systemEvent, const QString& propName, const std::function<TXMLNode()>& element);
    // StoreMappedValue with its outcome recorded as the dirty flag.
    bool StoreValue(const QStringList& table, const TAttrRules& rules, const QString& propName,
                    const QString& propValue, const std::function<TXMLNode()>& element);
    // Binds the panel object to SetPanel/GetPanel, names it "PANEL" and keeps it.
    void BindPanelObject(TPropPanel* panel);
    // Binds an IDC zone of either family to SetIDCZone/GetIDCZone, then numbers it and names it
    // "IDC_Zone_<n>".
    template <class Zone> Zone* BindIDCZone(Zone* zone, int zoneNum)
    {
        zone->OnSetIDCZone = [this](int n, const QString& name, const QString& value) {
            return SetIDCZone(n, name, value);
        };
        zone->OnGetIDCZone = [this](int n, const QString& name) { return GetIDCZone(n, name); };
        zone->ZoneNum = zoneNum;
        zone->setObjectName(QStringLiteral("IDC_Zone_%1").arg(zoneNum));
        return zone;
    }
    // Copies the NAC circuit names of the panel document (either family's) into the status
    // document, position by position, as far as both lists go.
    template <class Root> void CopyNACNamesToStatus(const Root& root)
    {
        auto nacs = root.Get_NACZones();
        auto statusNACs = fXMLStatus.Get_StatusNACs();
        for (int i = 0; i < nacs.Count() && i < statusNACs.Count(); ++i)
            statusNACs.Items(i).Set_NACName(nacs.Items(i).Get_NACName());
    }

    // The family's panel object (TPropPanel or a descendant), created by its CreatePanel.
    TPropPanel* fPropPanel = nullptr;
    TPropRemoteModule* fPropRemoteModule = nullptr;
    const TConvFamilyRules fRules;

private:
    QString fWritesRefused;
    std::shared_ptr<TXMLDocument> fConfigurationAside;
};

// Switches the update notifications of IDC zones 1 to idcCount and NAC circuits 1 to nacCount
// of a panel model of either family, as far as the panel has them.
template <class Panel> void EnableZoneUpdates(Panel& panel, int idcCount, int nacCount, bool enable)
{
    for (int n = 1; n <= idcCount && n <= panel.NumIDCZones(); ++n)
        panel.GetPropIDCZone(n)->SetEnableUpdate(enable);
    for (int n = 1; n <= nacCount && n <= panel.NumNACZones(); ++n)
        panel.GetPropNACZone(n)->SetEnableUpdate(enable);
}

} // namespace zel
