#pragma once
// What the diagnostics window's Loop Status page shows, without widgets: the active loop
// conditions with the date since when each has been continuously active, the loops that are
// there (a missing loop hides its panel and its loop boxes), and the loops whose mapping rows
// show (their "Mapping Enabled" condition is active). Built from the loop status history of
// TPanelStatus when the window opens, then kept in step with every changed status block.

#include "core/Enumerations.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace zel {

class TPanelStatus;
struct TLoopStatusRecord;

// One row of the active conditions list: caption (the translated status type, or "Lookup not
// found" with nothing else), loop ("Loop2" or "Card"), description and the since date-time.
struct TLoopConditionRow {
    int ID = 0;
    bool Found = false;
    QString Caption;
    QStringList SubItems;
    int ImageIndex = -1;
};

class TLoopStatusView {
public:
    static constexpr int kLoops = 4;

    // What the view needs beyond the history: the database version of the current panel (18
    // and above: the 21-byte record and four loops), the product channel (ADX_Qor and ADX_Sarn
    // panels have no mapping) and whether the session is connecting or connected (then the
    // loop availability of the newest status block counts, else that at opening).
    struct TContext {
        int DatabaseVersion = 0;
        TChannel Channel = TChannel::ADX_KVR;
        bool Connected = false;
    };

    // Opening: lists every condition set in the newest record with its since-date, the loops
    // available by the newest record, and the mapping rows by the "Mapping Enabled" conditions.
    void Load(const TPanelStatus& status, const TContext& context);
    // After a changed status block: the newest record against the one before it; a newly set
    // condition is added with the newest date-time, a cleared one removed. Nothing changes
    // while the history holds fewer than two records (only "Last Update:" follows).
    void Refresh(const TPanelStatus& status, const TContext& context);

    const std::vector<TLoopConditionRow>& Rows() const { return fRows; }
    QString LastUpdate() const { return fLastUpdate; }
    bool Extended() const { return fExtended; }
    // The panel of loop 1 to 4 shows.
    bool LoopShown(int loop) const;
    // The "Mapping" and "Checking EOL" rows of loop 1 to 4 show.
    bool MappingShown(int loop) const;
    // The Mapping Errors page shows exactly when a loop shows its mapping rows.
    bool MappingPageVisible() const;
    // Loops listed on the device, counter and history pages: loop 1, and the loops available
    // (at opening when isFormShow, by the newest status block otherwise).
    std::array<bool, kLoops> LoopSelections(const TPanelStatus& status, bool isFormShow) const;

    // The "Mapping Enabled" condition of a loop, 0 when the record has none for it.
    static int MappingEnabledID(int loop, bool extended);
    static bool HasNoMapping(TChannel channel) { return channel == TChannel::ADX_Qor || channel == TChannel::ADX_Sarn; }

private:
    int RecordBytes() const;
    void ResetLoops();
    void AddRow(const TPanelStatus& status, int id, const QString& dateTime, const TContext& context);
    void RemoveRow(int id);
    void FollowMapping(int id, bool set, TChannel channel);
    QString SinceDateTime(const TPanelStatus& status, int id) const;

    std::vector<TLoopConditionRow> fRows;
    QString fLastUpdate;
    bool fExtended = false;
    std::array<bool, kLoops> fAvailableAtOpening{true, false, false, false};
    std::array<bool, kLoops> fLoopShown{true, false, false, false};
    std::array<bool, kLoops> fMappingShown{};
};

} // namespace zel
