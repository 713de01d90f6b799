#pragma once
// TPanelBase: the abstract base of every panel object. A panel object stands between one
// panel's XML document and the configuration objects the editors, links and reports work on:
// the objects keep no data of their own but call the panel back through their value events on
// every read and write, and the panel maps the property name to an attribute of its document.
//
// The base owns the objects all families share (panel contact, two dialer accounts, basic and
// advanced dialer settings, NAC circuits, LCD banner), the status document of a conventional
// panel, the last error text and the error callback through which the main window shows
// refusals. Families (conventional, Vox, addressable) override the creation steps, the file
// operations and the value handlers.
//
// Every configuration object is a child of the panel object and is freed with it. Nothing
// exists before Initialize(), which the main window calls after a successful OpenPanel().

#include "core/Enumerations.h"
#include "core/PropAccount.h"
#include "core/PropBanner.h"
#include "core/PropDialer.h"
#include "core/PropDialerConfig.h"
#include "core/PropPanelContact.h"
#include "core/PropStoreOwner.h"
#include "schemas/DocumentKeptBeside.h"
#include "schemas/StatusDocument.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zel {

class TStatus;

// The error callback of the main window: the panel that refused and the text to show.
using TShowError = std::function<void(QObject* sender, const QString& errStr)>;

class TPanelBase : public QObject, public IPropStoreOwner {
public:
    explicit TPanelBase(QObject* owner = nullptr);
    ~TPanelBase() override;

    // ---- Published state ----
    TPropPanelContact* PropPanelContact() const { return fPropPanelContact; }
    TPropDialerConfig* PropDialerConfig() const { return fPropDialerConfig; }
    TPropDialer* PropDialer() const { return fPropDialer; }
    TPropBanner* PropBanner() const { return fPropBanner; }
    int NumNACZones() { return GetNumNACZones(); }
    int NumIDCZones() { return GetNumIDCZones(); }
    QString PanelName() { return GetPanelName(); }
    // The status document of a conventional panel (spelled as the rest of the program knows it);
    // unbound until NewStatus.
    const IXMLStatus& XMLStauts() const { return fXMLStatus; }
    TShowError OnShowError;
    // 1-based; item n-1 of the list.
    TPropAccount* PropAccount(int accountNum) const { return GetPropAccount(accountNum); }
    TPropBase* PropNACZone(int zoneNum) const { return GetPropNACZone(zoneNum); }
    // The NAC circuit object as the family's class (nullptr when it is of another class).
    template <class T> T* PropNACZoneAs(int zoneNum) const { return qobject_cast<T*>(GetPropNACZone(zoneNum)); }

    // ---- Virtual operations ----
    virtual int GetNumNACZones();
    virtual int GetNumIDCZones();
    virtual QString GetPanelName();
    virtual void SetPanelName(const QString& value);
    // The name the project lists, given to a panel as it opens: it is shown and reported under
    // it. A file that names the panel otherwise inside is no change of the technician's, so it
    // is not written for that alone; the next save of a change writes the name with it.
    virtual void ShowUnderListedName(const QString& value) { SetPanelName(value); }

    virtual void CreatePanelContact();
    virtual void CreateAccounts();
    virtual void CreateDialerConfig();
    virtual void CreateDialer();
    virtual void CreateNACZones();
    virtual void CreateBanner();

    virtual bool RenamePanel(const QString& oldPanelName, const QString& newPanelName) = 0;
    virtual bool OpenPanel(const QString& aPanelFilePath) = 0;
    // Saves the panel to its own files when they do not hold all it holds (a panel nobody
    // changed leaves them as they are, and is saved: true).
    virtual bool SavePanel() = 0;
    virtual bool SavePanelAs(const QString& fileName) = 0;
    // True when the panel holds what its files do not: a change since they were read or last
    // saved that a save would write. A panel without one can be left without saving it.
    virtual bool HasUnsavedChanges() const = 0;
    // The panel's own files that SavePanel would write over although they changed on disk since
    // this program read or wrote them (another program's save, a change by hand): SavePanel
    // refuses them with the file named. Empty when a save goes over nothing unknown.
    virtual QStringList FilesChangedOnDisk() const { return {}; }
    // The technician chose to write over those changes: the files as they are now count as the
    // ones read, and the next SavePanel writes over them.
    virtual void WriteOverChangesOnDisk() {}
    // How the panel kept the files changed on disk (KeepFilesOnDisk).
    enum class TFilesKept {
        ReadAgain, // those files were read again; the panel's other files keep its changes for the next save
        OpenAgain, // the panel object is to be opened again from its files: it holds no other change
        Failed     // nothing was dropped; the last error says why
    };
    // The technician chose to keep the files FilesChangedOnDisk names as they are on disk: what
    // the panel holds of them and they do not is dropped, and nothing else. A panel of one
    // document is opened again from it (OpenAgain).
    virtual TFilesKept KeepFilesOnDisk() { return TFilesKept::OpenAgain; }
    // The save when nobody is there to answer (the program ends at a signal): each of the
    // panel's files is saved as SavePanel saves it, on its own, but one that changed on disk
    // (FilesChangedOnDisk) is left as it is and what the panel holds for it is written beside it
    // (SaveBesideItsFile), added to kept: the panel still holds that unsaved. False, with the
    // last error, when a file could not be written (the others are saved all the same).
    virtual bool SaveKeepingChangesOnDisk(QList<TKeptBeside>& kept)
    {
        Q_UNUSED(kept);
        return SavePanel();
    }
    // Creates the status file from the built-in empty status document when it is missing,
    // loads it, binds it to the process-wide status object and keeps it. False, with the
    // reason as last error, when the file cannot be written or loaded.
    virtual bool NewStatus(const QString& aFileName);
    // Saves the status document to its file; true without saving when that file no longer
    // exists; false when the save fails.
    virtual bool SaveStatus();

    // Creates the shared objects in this order: contact, accounts, advanced dialer, basic
    // dialer, NAC circuits, banner. Families run it first and then create their own objects.
    virtual void Initialize();

    // Value handlers. The base maps nothing: every set answers false, every get empty text.
    virtual bool SetPanel(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetPanelContact(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetDialerConfig(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetDialer(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetConvVoxDialer(TPropBase* sender, const QString& propName, const QString& propValue);
    virtual bool SetAccount(int accountNum, const QString& propName, const QString& propValue);
    virtual bool SetConvVoxDialerAccount(int accountNum, const QString& propName, const QString& propValue);
    virtual bool SetNACZone(int zoneNum, const QString& propName, const QString& propValue);
    virtual bool SetLCD(int lcdNum, const QString& propName, const QString& propValue);
    virtual QString GetPanel(TPropBase* sender, const QString& propName);
    virtual QString GetPanelContact(TPropBase* sender, const QString& propName);
    virtual QString GetDialerConfig(TPropBase* sender, const QString& propName);
    virtual QString GetDialer(TPropBase* sender, const QString& propName);
    virtual QString GetConvVoxDialer(TPropBase* sender, const QString& propName);
    virtual QString GetAccount(int accountNum, const QString& propName);
    virtual QString GetConvVoxDialerAccount(int accountNum, const QString& propName);
    virtual QString GetNACZone(int zoneNum, const QString& propName);
    virtual QString GetLCD(int lcdNum, const QString& propName);

    // Report launchers: passed to the installed launcher (panels/ReportLauncher.h).
    virtual void ShowHistoryReport(const QString& fileName);
    virtual void ShowPanelReport(const QString& fileName);
    virtual void ShowRELReport(const QString& fileName);
    virtual void ShowStatusReport(const QString& fileName);
    virtual void ShowPanelDiffReport(const QString& panelName);

    // The panel's model; TorA in the base.
    virtual TPanelType Panel_Type();
    // The model the open panel document names (its root's Model), as written in the file; empty
    // text without a document. Readable at once after OpenPanel, before Initialize.
    virtual QString DocumentModel() const { return {}; }
    // Switches the update notifications of the configuration objects on or off; while off, a
    // change is still written to the document but raises no update event.
    virtual void EnableUpdate(bool aEnable);

    virtual void ShowWalkTestReport(const QString& fileName);
    virtual void ShowDeviceStatusReport(const QString& fileName);
    virtual void ShowProjectValidationReport();
    virtual void ShowDeviceSensitivityReport(const QString& fileName);
    virtual void ShowDialerReport(const QString& fileName);

    // ---- Non-virtual operations ----
    // Hands the text to OnShowError when one is installed; the text is not kept as last error.
    void ShowError(const QString& errStr);
    QString GetLastError() const { return fError; }
    // Account n / NAC circuit n, counted from 1; std::out_of_range outside the list.
    TPropAccount* GetPropAccount(int accountNum) const;
    TPropBase* GetPropNACZone(int zoneNum) const;
    // Start event of the report forms: closes the shared waiting window (ReportStartedHook).
    void ReportStarted(QObject* sender);

    // A value its document refused: the text is kept as last error and shown through
    // OnShowError, once for each refusal; the saves store the rest of the panel.
    void PropStoreRefused(TPropBase* object, const QString& propName, const QString& text, bool writing) override;
    // The text of a value written to a configuration object that its document refused and that
    // no later write stored, or empty text when every written value reached the document.
    QString UnstoredValueText() const;

    // True when the last value write through a set handler was mapped and stored.
    bool PanelDirty() const { return fPanelDirty; }

    // ---- Process-wide collaborators, installed by the main window ----
    // The status holder that NewStatus binds each status document to.
    static TStatus* ProgramStatus();
    static void SetProgramStatus(TStatus* status);
    // Closes the shared waiting window of the reports.
    static std::function<void()>& ReportStartedHook();

protected:
    bool fPanelDirty = false;
    QString fError;
    TPropPanelContact* fPropPanelContact = nullptr;
    TPropDialerConfig* fPropDialerConfig = nullptr;
    TPropDialer* fPropDialer = nullptr;
    std::vector<TPropAccount*> fPropAccounts;
    std::vector<TPropBase*> fPropNACZones;
    TPropBanner* fPropBanner = nullptr;
    IXMLStatus fXMLStatus;

    // Bind the advanced and the basic dialer settings (the base's classes or a family's
    // descendants) to SetDialerConfig/GetDialerConfig and SetDialer/GetDialer, name them
    // "Dialer_Advanced_Configuration" and "Dialer_Basic_Configuration" and keep them.
    void BindDialerConfig(TPropDialerConfig* config);
    void BindDialer(TPropDialer* dialer);
    // Binds an account to SetAccount/GetAccount, then numbers and names it "Account_<n>".
    void BindAccount(TPropAccount* account, int accountNum);
    // Binds a NAC circuit of any family (a class with OnSetNACZone/OnGetNACZone and ZoneNum) to
    // SetNACZone/GetNACZone, then numbers and names it "NAC_Zone_<n>".
    template <class Zone> void BindNACZone(Zone* zone, int zoneNum)
    {
        zone->OnSetNACZone = [this](int n, const QString& name, const QString& value) {
            return SetNACZone(n, name, value);
        };
        zone->OnGetNACZone = [this](int n, const QString& name) { return GetNACZone(n, name); };
        zone->ZoneNum = zoneNum;
        zone->setObjectName(QStringLiteral("NAC_Zone_%1").arg(zoneNum));
    }
    // Replaces the NAC list with circuits 1 to count of the class, each bound by BindNACZone.
    template <class Zone> void CreateNACZoneList(int count)
    {
        fPropNACZones.clear();
        for (int n = 1; n <= count; ++n) {
            auto* zone = CreateProp<Zone>(this);
            BindNACZone(zone, n);
            fPropNACZones.push_back(zone);
        }
    }
    void BindBanner(TPropBanner* banner);

    // The first step of every save: a value that did not reach the document (see
    // UnstoredValueText) was reported when it was refused; the save logs it and goes on.
    void LogUnstoredValues();
    // Forgets the refused values of every configuration object (the document was reloaded).
    void ForgetStoreRefusals();

    // The panel's file set in the open version folder: "<name>.<extension>", the name as the
    // panel document is spelled on disk.
    struct TPanelFileSet {
        QString folder;
        QString name;
    };
    // The first step of every rename: refuses a blank name ("Panel Name Cannot be Blank"), an
    // invalid one ("Panel name is not valid") and the name of another panel's document ("Panel
    // name must be unique", also the panel's own name and a name that another file of the set
    // would take; a change of letter case only is allowed) through ShowError, and a
    // missing panel document as last error. On success *set is the set to move.
    bool CheckPanelRename(const QString& oldPanelName, const QString& newPanelName, TPanelFileSet* set);
    // Moves the whole set to the new name (RenameFileSet): every target is checked first, and a
    // failed move leaves the set as it was. A taken target is shown as "Panel name must be
    // unique"; a failed move is kept as last error.
    bool MovePanelFileSet(const TPanelFileSet& set, const QString& newPanelName);
};

// Value names, exactly as declared (the names the project and panel files store).
QString PanelTypeName(TPanelType value);
QString BooleanName(bool value);

} // namespace zel
