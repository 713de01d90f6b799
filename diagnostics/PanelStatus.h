#pragma once
// TPanelStatus: the process-wide holder of what the newest status block of the addressable panel
// on screen said. It keeps the LED word for the faceplate, the mapping-in-progress and loop
// availability flags for the session and the diagnostics window, and the change history of the
// block's loop status record in the panel's loop status document (".DLS", newest item first,
// at most 2001 items). Every status block reaches it through the upload dispatcher (kind 1).
//
// The layout of the block and of the history depends on the database version of the configured
// panel (18 and above: the 21-byte record), read afresh at every use from the panel set by
// Create; without a panel the version counts as 0.

#include "core/Enumerations.h"
#include "diagnostics/LookupDataSet.h"
#include "diagnostics/StatusBlock.h"
#include "schemas/LoopStatusDocument.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace zel {

class TPropADXPanel;

// Instance before Create.
class EPanelStatusError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One row of the loop status change history, as the history list shows it: caption (the
// translated status type, or "Lookup item not found" with no sub-items), then the loop ("Loop2",
// or "Card" for the loop controller), the description, the time of the change and "Active" or
// "Restore".
struct TLoopStatusHistoryRow {
    int ID = 0;
    bool Found = false;
    QString Caption;
    QStringList SubItems;
    int ImageIndex = -1;   // status image; -1 none
};

class TPanelStatus {
public:
    // The history keeps this many items before a new one goes in.
    static constexpr int kHistoryCap = 2000;

    // Makes the process-wide instance when there is none (otherwise reuses it), takes the panel
    // whose model and database version count from now on (it may be null), opens the loop status
    // lookup table of that model ("LoopStatus_4Loop_Lookup" for QorC, KvrC and WydC,
    // "LoopStatus_Lookup" for the others) and registers the instance's decoder for upload kind 1.
    // A missing or damaged lookup table raises; the instance then keeps its former table.
    static TPanelStatus& Create(TPropADXPanel* panel);
    // The instance; EPanelStatusError when Create was not called.
    static TPanelStatus& Instance();
    static bool Exists();
    // Frees the instance and removes its decoder.
    static void Release();

    quint16 LedStatus() const { return fLedStatus; }
    bool MappingInProgress() const { return fMappingInProgress; }
    bool Loop2Available() const { return fLoop2Available; }
    bool Loop3Available() const { return fLoop3Available; }
    bool Loop4Available() const { return fLoop4Available; }

    QString FileName() const { return fFileName; }
    // Binds the ".DLS" document of a panel: a missing file gets the empty document; the document
    // is loaded unless the same name is bound already. An empty name unbinds. A file that cannot
    // be read or is damaged raises and leaves nothing bound (the file is not touched).
    void SetFileName(const QString& fileName);
    // The bound document; null while none is bound.
    const IXMLLoopStatusType& XMLLoopStatus() const { return fXMLLoopStatus; }

    // The database version and model of the panel given to Create (0 and QorA without one).
    int DatabaseVersion() const;
    TPanelType Model() const;

    // Decodes one status block: writes it to "Uploaded/Status.bin" in the program folder, sets
    // the flags and the LED word, stamps LastUpdate and, when the record differs from the newest
    // item, adds it in front (dropping the oldest over the cap), then saves. True when an item
    // was added. Without a bound document only the flags and the LED word change.
    bool FromStream(const QByteArray& block);
    void Save();
    // A configuration read holds the saves of the history while it runs: what the status
    // blocks of the read add stays in memory and reaches the file only when the read ends well.
    // Released and kept, the history is saved (as every save, through a temporary file and a
    // rename); released and not kept, it is read again from its file, which still holds what it
    // held before the read.
    void HoldSaves();
    void ReleaseSaves(bool keep);
    // Keeps the newest and the oldest item (the baseline) and saves.
    void ClearXML();
    // The change history, newest first: one row per bit of record bytes 0 to 7 that differs
    // between neighbouring items.
    std::vector<TLoopStatusHistoryRow> ShowHistory() const;
    // Diagnostics window: the row of an active condition (as a history row without "Active"),
    // and the loop the lookup gives the condition (-1 without a lookup row).
    TLoopStatusHistoryRow ConditionRow(int id, const QString& dateTime) const;
    int ConditionLoop(int id) const;

    void LoopStatusRecordToXML(const TLoopStatusRecord& record, IXMLLoopStatusItemType item) const;
    TLoopStatusRecord XMLToLoopStatusRecordTo(const IXMLLoopStatusItemType& item) const;
    bool LoopStatusRecordEqualsXML(const IXMLLoopStatusItemType& item, const TLoopStatusRecord& record) const;

    // The clock of LastUpdate and of the items (the current local time unless replaced).
    void SetClock(std::function<QDateTime()> clock);

private:
    TPanelStatus() = default;
    bool ShownInHistory(int id) const;
    TLoopStatusHistoryRow HistoryRow(int id, bool setInNewer, const QString& dateTime) const;
    void WriteStatusCopy(const QByteArray& block) const;

    quint16 fLedStatus = 0;
    QString fFileName;
    bool fMappingInProgress = false;
    bool fLoop2Available = false;
    bool fLoop3Available = false;
    bool fLoop4Available = false;
    IXMLLoopStatusType fXMLLoopStatus;
    std::shared_ptr<TLookupDataSet> fLoopStatusLookup;
    QPointer<TPropADXPanel> fPanel;
    std::function<QDateTime()> fClock;
    int fSaveHolds = 0;
    bool fSaveHeld = false;
};

} // namespace zel
