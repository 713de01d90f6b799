/*
 * Works out which loop conditions are active, and since when, from the bits of the records in the
 * loop status history. Load builds the whole picture from the newest record; Refresh then compares
 * the two newest records and adds or removes single rows. Both set fExtended early, since it
 * decides the record size and the mapping IDs, and settle fLoopShown before FollowMapping, which
 * shows no mapping rows for a hidden loop. Load also keeps the availability at opening, which
 * AddRow and LoopSelections use later, so it has to come before Refresh.
 */
#include "diagnostics/LoopStatusView.h"

#include "core/CommonRoutines.h"
#include "diagnostics/PanelStatus.h"

#include <algorithm>

namespace zel {

namespace {
bool Bit(quint8 value, int bit) { return (value >> bit) & 1u; }
} // namespace

// The IDs run on from loop 1: 33 to 36 with the long record, 10 and 11 with the short one, so loop
// 2 gives 34 or 11.
int TLoopStatusView::MappingEnabledID(int loop, bool extended)
{
    if (extended)
        return loop >= 1 && loop <= 4 ? 32 + loop : 0;
    return loop >= 1 && loop <= 2 ? 9 + loop : 0;
}

int TLoopStatusView::RecordBytes() const
{
    return fExtended ? TLoopStatusRecord::kSize : TLoopStatusRecord::kShortSize;
}

bool TLoopStatusView::LoopShown(int loop) const { return loop >= 1 && loop <= kLoops && fLoopShown[std::size_t(loop - 1)]; }

bool TLoopStatusView::MappingShown(int loop) const
{
    return loop >= 1 && loop <= kLoops && fMappingShown[std::size_t(loop - 1)];
}

bool TLoopStatusView::MappingPageVisible() const
{
    return std::any_of(fMappingShown.begin(), fMappingShown.end(), [](bool b) { return b; });
}

void TLoopStatusView::ResetLoops() { fLoopShown = {true, false, false, false}; }

// An id that belongs to no loop leaves fMappingShown alone, so Refresh can pass every bit without
// sorting them first.
void TLoopStatusView::FollowMapping(int id, bool set, TChannel channel)
{
    if (HasNoMapping(channel))
        return;
    // A loop that is not there shows no mapping rows, whatever its bit says.
    for (int loop = 1; loop <= kLoops; ++loop)
        if (MappingEnabledID(loop, fExtended) == id)
            fMappingShown[std::size_t(loop - 1)] = set && fLoopShown[std::size_t(loop - 1)];
}

// Since when the condition has been set without a break: the newest record whose older
// neighbour has it clear; the oldest record when every record has it.
QString TLoopStatusView::SinceDateTime(const TPanelStatus& status, int id) const
{
    const IXMLLoopStatusType& history = status.XMLLoopStatus();
    const int count = history.Count();
    for (int k = 0; k < count; ++k) {
        // older == k marks the end of the search: the last item, or the one at index 2000.
        // Example: with the bit set in items 0 to 2 and clear in item 3, k = 2 finds the clear
        // neighbour and the date of item 2 is returned.
        const int older = (k == count - 1 || k >= TPanelStatus::kHistoryCap) ? k : k + 1;
        if (!status.XMLToLoopStatusRecordTo(history.Items(older)).IsIDSet(id))
            return history.Items(k).Get_DateTime();
        if (older == k)
            return history.Items(k).Get_DateTime();
    }
    return QString();
}

void TLoopStatusView::AddRow(const TPanelStatus& status, int id, const QString& dateTime, const TContext& context)
{
    // The conditions of a loop the panel does not have are not listed (a 2-loop panel reports
    // the mapping bits of loops 3 and 4 too): the rows follow the loops that are there, while
    // connected by the newest status block, otherwise by the block the window opened with.
    const int loop = status.ConditionLoop(id);
    // Loop 0 (the card), loop 1 and -1 (no lookup row) skip this test and are listed.
    if (loop >= 2 && loop <= kLoops) {
        const bool there = context.Connected
            ? (loop == 2 ? status.Loop2Available() : loop == 3 ? status.Loop3Available() : status.Loop4Available())
            : fAvailableAtOpening[std::size_t(loop - 1)];
        if (!there)
            return;
    }
    const TLoopStatusHistoryRow found = status.ConditionRow(id, dateTime);
    TLoopConditionRow row;
    row.ID = id;
    row.Found = found.Found;
    row.Caption = found.Caption;
    row.SubItems = found.SubItems;
    row.ImageIndex = found.ImageIndex;
    fRows.push_back(std::move(row));
}

void TLoopStatusView::RemoveRow(int id)
{
    // Rows without a lookup row carry no ID and stay.
    const auto it = std::find_if(fRows.begin(), fRows.end(), [id](const TLoopConditionRow& r) { return r.Found && r.ID == id; });
    if (it != fRows.end())
        fRows.erase(it);
}

void TLoopStatusView::Load(const TPanelStatus& status, const TContext& context)
{
    fRows.clear();
    fMappingShown = {};
    fExtended = context.DatabaseVersion > 17;
    const IXMLLoopStatusType& history = status.XMLLoopStatus();
    fAvailableAtOpening = {true, false, false, false};
    ResetLoops();
    if (history.IsNull() || history.Count() == 0) {
        fLastUpdate = history.IsNull() ? QString() : FloatTextToDateTimeText(history.Get_LastUpdate());
        return;
    }
    fLastUpdate = FloatTextToDateTimeText(history.Get_LastUpdate());
    const TLoopStatusRecord newest = status.XMLToLoopStatusRecordTo(history.Items(0));
    if (fExtended) {
        // Byte 15 holds loop 2 in bit 6, loop 3 in bit 5 and loop 4 in bit 4; the short record
        // tells of loop 2 alone, in bit 3 of byte 7.
        for (int loop = 2; loop <= 4; ++loop)
            fAvailableAtOpening[std::size_t(loop - 1)] = Bit(newest.Bytes[15], 8 - loop);
    } else {
        fAvailableAtOpening[1] = Bit(newest.Bytes[7], 3);
    }
    fLoopShown = fAvailableAtOpening;
    fLoopShown[0] = true;
    for (int p = 0; p < RecordBytes(); ++p)
        for (int b = 0; b < 8; ++b) {
            if (!Bit(newest.Bytes[std::size_t(p)], b))
                continue;
            const int id = TLoopStatusRecord::BitID(p, b);
            // Relies on the mapping IDs being consecutive, so that the first and the last one
            // bound them all.
            const bool mappingCondition = MappingEnabledID(1, fExtended) <= id && id <= MappingEnabledID(fExtended ? 4 : 2, fExtended);
            if (!(mappingCondition && HasNoMapping(context.Channel)))
                AddRow(status, id, SinceDateTime(status, id), context);
        }
    for (int loop = 1; loop <= kLoops; ++loop)
        if (const int id = MappingEnabledID(loop, fExtended))
            FollowMapping(id, newest.IsIDSet(id), context.Channel);
}

// Call it once for each record added to the history: AddRow does not look for an existing row, so
// comparing the same two records again would list a newly set condition twice.
void TLoopStatusView::Refresh(const TPanelStatus& status, const TContext& context)
{
    fExtended = context.DatabaseVersion > 17;
    fMappingShown = {};
    ResetLoops();
    const IXMLLoopStatusType& history = status.XMLLoopStatus();
    if (history.IsNull())
        return;
    fLastUpdate = FloatTextToDateTimeText(history.Get_LastUpdate());
    if (history.Count() < 2)
        return;
    fLoopShown[1] = status.Loop2Available();
    if (fExtended) {
        fLoopShown[2] = status.Loop3Available();
        fLoopShown[3] = status.Loop4Available();
    }
    const IXMLLoopStatusItemType newestItem = history.Items(0);
    const TLoopStatusRecord newest = status.XMLToLoopStatusRecordTo(newestItem);
    const TLoopStatusRecord before = status.XMLToLoopStatusRecordTo(history.Items(1));
    // Example for one byte: 0x05 before and 0x06 now removes the row of bit 0, adds one for bit 1
    // and leaves the row of bit 2 with its earlier date.
    for (int p = 0; p < RecordBytes(); ++p)
        for (int b = 0; b < 8; ++b) {
            const int id = TLoopStatusRecord::BitID(p, b);
            const bool now = Bit(newest.Bytes[std::size_t(p)], b);
            if (now && !Bit(before.Bytes[std::size_t(p)], b))
                AddRow(status, id, newestItem.Get_DateTime(), context);
            else if (!now && Bit(before.Bytes[std::size_t(p)], b))
                RemoveRow(id);
            // Called for unchanged bits too, because fMappingShown was emptied above.
            FollowMapping(id, now, context.Channel);
        }
}

// isFormShow takes what Load recorded, which Refresh does not alter; otherwise the flags come
// straight from the status, so a loop that appeared after opening is included.
std::array<bool, TLoopStatusView::kLoops> TLoopStatusView::LoopSelections(const TPanelStatus& status, bool isFormShow) const
{
    std::array<bool, kLoops> selected{true, false, false, false};
    if (isFormShow) {
        for (int i = 1; i < kLoops; ++i)
            selected[std::size_t(i)] = fAvailableAtOpening[std::size_t(i)];
    } else {
        selected[1] = status.Loop2Available();
        selected[2] = status.Loop3Available();
        selected[3] = status.Loop4Available();
    }
    return selected;
}

} // namespace zel
