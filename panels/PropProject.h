#pragma once
// TPropProject: the configuration-object view of the open project version ("Project.XML") and
// the keeper of the program's activity log ("Activity.XML" in the program folder).
//
// Its properties read and write the project element of the bound document; the region and site
// objects (TPropRegion, TPropSite) read and write their element through it. It adds, looks up
// and deletes regions, sites and panel entries, hands out the running numbers from which new
// items are named, writes the file set of a new panel and deletes the files of removed panels.
// It is also the project folder of the file-name object: every panel file is named below Folder.
//
// Positions R, S and N are zero-based: a region of the project, a site of region R, a panel
// entry of site S. A position outside its list raises EXmlIndexError (for an insertion, a
// position equal to the count appends); so does any document operation while no project is
// open (EXmlError). The value operations never save: the next operation that adds or removes an
// item writes the file.
//
// Every add and delete operation saves and returns the result of that save (false when the
// project file no longer exists on disk, or was changed there since this program read it); a
// delete returns false as well when a file of a removed panel could not be deleted. An add whose
// save failed leaves its change in the document in memory: the command that made it takes the
// document back (HeldState, TakeBack). A delete that could not be saved takes it back itself.

#include "core/Enumerations.h"
#include "core/ProjectFolder.h"
#include "panels/PropStorageItem.h"
#include "schemas/ActivitiesDocument.h"
#include "schemas/DocumentKeptBeside.h"
#include "schemas/ProjectDocument.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace zel {

class TPropProject : public TPropStorageItem, public TProjectFolder {
    Q_OBJECT
    ZPROP_GS(QString, Project_Name)
    ZPROP(QString, Version)
    ZPROP_OVERRIDE(QString, Folder)
    ZPROP(QString, Changes)
public:
    // Entries of the activity log: the log never holds more than this many plus one.
    static constexpr int MaxActivities = 1000;

    explicit TPropProject(QObject* owner = nullptr);

    // ---- binding ----
    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

    // ---- opening and saving ----
    // Loads and binds a project file; false (the previous binding kept) when it cannot be read.
    // A panel's rename that a cut run left half done in the file's folder then gives all the
    // panel's files the name the document lists (SettleInterruptedRenames); a delete left half
    // done is finished or undone
    // (SettleInterruptedDeletes): the files of the panels the document lists are back; the
    // temporary files of its cut saves go (RemoveCutSaveLeftovers); and a
    // configuration kept for an answer a cut run never took goes back or is set aside
    // (SettleKeptFiles), a copy not put back told in one box through OnMessage, and the panels
    // shown read-only for a read that waits in another program in one through OnInformation.
    bool OpenProject(const QString& fileName);
    // Writes the bound document to the file it came from, when it holds a change that file does
    // not: an unchanged document leaves the file untouched (true). False, with nothing written,
    // when no project is open or that file no longer exists (a project removed from disk is not
    // brought back by a save); false when writing failed.
    bool SaveProject();
    // SaveProject when nobody is there to answer (the program ends at a signal): a file changed
    // on disk (ChangedOnDisk) is left as it is and the document is written beside it
    // (SaveBesideItsFile), kept then naming both; the document still holds its changes unsaved.
    // False as SaveProject, or when the document could not be written beside its file.
    bool SaveProjectKeepingChangeOnDisk(TKeptBeside& kept);
    // Writes the bound document to another file; the binding keeps its own file.
    bool SaveProjectAs(const QString& fileName);
    bool HasProject() const { return !fProject.IsNull(); }
    // True when the bound document holds what its file does not (a save would change the file,
    // or the file is gone).
    bool HasUnsavedChanges() const;
    // True when SaveProject would write over a change made to the file on disk since this
    // program read or wrote it (another program's save, a change by hand): SaveProject then
    // refuses, naming the file, until WriteOverChangeOnDisk or TakeFileOnDisk.
    bool ChangedOnDisk() const;
    // The technician chose to write over that change: the next SaveProject does.
    void WriteOverChangeOnDisk();
    // The technician chose to keep the file on disk: the document is read again from it, what
    // this program held unsaved is dropped. False, the document held staying, when the file
    // cannot be read or names what the program's files cannot hold (LastError says why).
    bool TakeFileOnDisk();
    // True when the project's file was changed on disk since this program read or wrote it,
    // whatever the document holds: a command that changes the project and saves it at once
    // would write over that change.
    bool FileChangedOnDisk() const;
    // What the document holds now, for TakeBack.
    struct TState {
        QByteArray Text;
        bool Modified = false;
    };
    TState HeldState() const;
    // Puts the document back as it was when the state was taken, after a command that changed it
    // could not save the change: its text, whether it held unsaved changes, and the record of
    // what its file held (a change made there since is still one, and no save writes over it
    // unasked). Nothing is written.
    void TakeBack(const TState& state);
    // Why the last OpenProject, SaveProject or SaveProjectAs failed, naming the file.
    QString LastError() const { return fLastError; }
    // Lets go of the bound document once its files were deleted: nothing is left to save until
    // the next OpenProject.
    void CloseProject() { fProject = IXMLProject(); }
    IXMLProject ProjectDocument() const { return fProject; }

    // ---- values by property name (matched ignoring case) ----
    // Project table: the storage item's properties, Version, Changes and the three counters.
    // Empty text for any other name.
    QString GetProjectInfo(const QString& propName);
    // Always true; a counter's text must be a decimal number (EConvertError otherwise).
    bool SetProjectInfo(const QString& propName, const QString& value);
    QString GetRegionInfo(int r, const QString& propName);
    QString GetSiteInfo(int r, int s, const QString& propName);
    // Always true; an empty ItemName is refused with "Region cannot be blank" / "Site cannot be
    // blank" through OnMessage and the old name is kept.
    bool SetRegionInfo(int r, const QString& propName, const QString& value);
    bool SetSiteInfo(int r, int s, const QString& propName, const QString& value);
    // Panel table: ItemName, PanelType, Status.
    QString GetPanelInfo(int r, int s, int n, const QString& propName);
    bool SetPanelInfo(int r, int s, int n, const QString& propName, const QString& value);

    // ---- structure ----
    int NumRegion();
    int NumSite(int r);
    int NumPanel(int r, int s);
    bool AddRegion(int r, const QString& regionName);
    bool AddSite(int r, int s, const QString& siteName);
    // An unnamed region (with the project's Country) holding a new site.
    bool AddSiteAsRegion(int r, const QString& siteName);
    bool AddPanel(int r, int s, int n, const QString& panelName, TPanelType panelType);
    // An unnamed region holding an unnamed site holding the panel entry.
    bool AddPanelAsRegion(int r, const QString& panelName, TPanelType panelType);
    // An unnamed site of region R holding the panel entry.
    bool AddPanelAsSite(int r, int s, const QString& panelName, TPanelType panelType);
    void SetDefaultRegion(IXMLRegion region, const QString& regionName);
    void SetDefaultSite(IXMLSite site, const QString& siteName);
    // Delete a panel, a site or a region with the files of its panels, as one change: the
    // files are set aside first and the project saved without the entry; a file that cannot be
    // set aside, or a project that cannot be saved, leaves the entry and every file as they were
    // (EntryKept); a file that cannot be put back then stays in the folder set aside, for the
    // next opening to settle. False with LastError naming the file and why when anything failed.
    bool DeletePanel(int r, int s, int n);
    bool DeleteSite(int r, int s);
    bool DeleteRegion(int r);
    // Why the region (s < 0), the site (n < 0) or the panel may not be deleted now: a read of one
    // of its panels waits for its answer in another program. Empty when it may; asked before
    // the technician is asked to confirm.
    QString WhyNotDeletable(int r, int s = -1, int n = -1);
    // After a failed delete: true when nothing was deleted (the entry is still in the project).
    bool EntryKept() const { return fEntryKept; }

    // ---- running numbers: the stored number, which is then advanced (not saved) ----
    int GetRegionCounter();
    int GetSiteCounter();
    int GetPanelCounter();

    // Writes the file set of a new panel in the current Folder from the template of its model:
    // the panel document, and for an addressable model also its actual, map, diagnostics and
    // extension files. False when the name is no valid name or no folder is open; false with
    // "Panel name must be unique" through OnMessage, and nothing written, when any file of the
    // set exists already (letter case ignored); false when any file could not be written, with
    // the files this call created removed again. The files written are added to written, when
    // given, so that a command that cannot list the panel in the project removes them again.
    bool NewPanel(TPanelType aPanelType, const QString& aPanelName, QStringList* written = nullptr);

    // ---- activity log ----
    // Binds the log, writing the empty log first when the file is missing (a file whose name
    // differs only in letter case is that file); false on failure.
    bool OpenActivity(const QString& aFileName);
    // Puts a new entry first (after dropping the oldest when the log holds more than
    // MaxActivities) and saves the log; false on failure.
    bool AddActivity(const QString& aUserName, const QString& aActivity);
    bool SaveActivity();
    IXMLActivities ActivityDocument() const { return fActivities; }

    // Shows a message to the user (the main window installs it).
    std::function<void(const QString& text)> OnMessage;
    // Shows information to the user (the main window installs it; none: OnMessage shows it).
    std::function<void(const QString& text)> OnInformation;
    // The clock of new entries and start dates; the current local time unless replaced.
    std::function<QDateTime()> Now;

private:
    IXMLProject& Project();
    IXMLRegion RegionAt(int r);
    IXMLSite SiteAt(int r, int s);
    IXMLPanel PanelAt(int r, int s, int n);
    bool SetStorageInfo(TXMLNode element, const QString& propName, const QString& value, const char* blankMessage);
    void FillPanel(IXMLPanel panel, const QString& panelName, TPanelType panelType, const QString& status);
    int NextCounter(const char* counter);
    void ShowMessage(const QString& text);
    bool SaveAfterChange();
    struct TPanelAt {
        int r, s, n;
    };
    QList<TPanelAt> PanelsUnder(int r, int s, int n);
    QString HeldElsewhere(const QList<TPanelAt>& panels, const QString& folder);
    bool DeleteEntry(const QList<TPanelAt>& panels, const std::function<void()>& removeEntry);

    IXMLProject fProject;
    QString fLastError;
    bool fEntryKept = false;
    IXMLActivities fActivities;
};

} // namespace zel
