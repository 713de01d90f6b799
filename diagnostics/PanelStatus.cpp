/*
 * Takes each status block from the upload dispatcher, keeps its flags and LED word, and turns
 * changes of the loop status record into a saved history. Create must come before Instance and
 * registers the decoder that calls FromStream; SetFileName must bind a document before any history
 * is kept. FromStream compares the record with item 0 and inserts a new item when they differ;
 * ShowHistory later compares neighbouring items to recover the single changes. Changes to the
 * history reach the file through Save, which HoldSaves can put off until ReleaseSaves.
 */
#include "diagnostics/PanelStatus.h"

#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/ProgramValues.h"
#include "core/PropADXPanel.h"
#include "diagnostics/DiagnosticsLog.h"
#include "diagnostics/StatusType.h"
#include "diagnostics/UploadDispatch.h"
#include "schemas/DocumentWriters.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace zel {
namespace {

constexpr quint8 kPanelStatusUpload = 1;

std::unique_ptr<TPanelStatus>& InstanceSlot()
{
    static std::unique_ptr<TPanelStatus> instance;
    return instance;
}

// The bytes of a record that the history compares and stores.
int UsedBytes(int databaseVersion)
{
    return TLoopStatusRecord::UsedBytes(databaseVersion);
}

} // namespace

TPanelStatus& TPanelStatus::Create(TPropADXPanel* panel)
{
    std::unique_ptr<TPanelStatus>& slot = InstanceSlot();
    if (!slot)
        slot.reset(new TPanelStatus);
    TPanelStatus& status = *slot;
    status.fPanel = panel;
    const QString table = IsFourLoopModel(status.Model()) ? QStringLiteral("LoopStatus_4Loop_Lookup")
                                                          : QStringLiteral("LoopStatus_Lookup");
    RegisterUploadDecoder(kPanelStatusUpload, [](const QByteArray& block) { return Instance().FromStream(block); });
    // Comes last because it can raise: the panel and the decoder are then already in place and the
    // former table is still held.
    status.fLoopStatusLookup = OpenLookupDataSet(table, QStringLiteral("ID"));
    return status;
}

TPanelStatus& TPanelStatus::Instance()
{
    if (!InstanceSlot())
        throw EPanelStatusError("Call TPanelStatus.Create() to instantiate object");
    return *InstanceSlot();
}

bool TPanelStatus::Exists()
{
    return InstanceSlot() != nullptr;
}

void TPanelStatus::Release()
{
    if (!InstanceSlot())
        return;
    // The decoder calls Instance, which raises once the slot is empty, so the decoder goes first.
    RegisterUploadDecoder(kPanelStatusUpload, {});
    InstanceSlot().reset();
}

int TPanelStatus::DatabaseVersion() const
{
    // fPanel is a QPointer, so it turns null by itself when the panel is destroyed and the version
    // falls back to 0.
    return fPanel ? fPanel->Database_Version().toInt() : 0;
}

TPanelType TPanelStatus::Model() const
{
    return fPanel ? fPanel->Model() : TPanelType::QorA;
}

void TPanelStatus::SetClock(std::function<QDateTime()> clock)
{
    fClock = std::move(clock);
}

void TPanelStatus::SetFileName(const QString& fileName)
{
    const QString oldName = fFileName;
    fFileName = fileName;
    if (fileName.isEmpty()) {
        fXMLLoopStatus = {};
        return;
    }
    if (!QFileInfo::exists(fileName))
        WriteDocumentIfMissing(fileName, GetLoopStatusTemplate());
    // The same name keeps the document in memory, with any changes whose save is held.
    if (!fXMLLoopStatus.IsNull() && fileName == oldName)
        return;
    // Unbound before loading, so that a raise leaves a null document and a later call with the
    // same name loads again.
    fXMLLoopStatus = {};
    fXMLLoopStatus = LoadLoopStatus(fileName);
}

// B1 goes to Bytes[0]. Example: under version 18 an item with DateTime and B1 to B8 has 9
// attributes, fewer than the 22 needed, so 8 bytes are read.
TLoopStatusRecord TPanelStatus::XMLToLoopStatusRecordTo(const IXMLLoopStatusItemType& item) const
{
    TLoopStatusRecord record;
    int count = TLoopStatusRecord::kShortSize;
    // DateTime and B1 to B21: an item written for an older database holds only B1 to B8.
    if (DatabaseVersion() >= kLongStatusDatabaseVersion && item.AttributeCount() >= 1 + TLoopStatusRecord::kSize)
        count = TLoopStatusRecord::kSize;
    for (int i = 0; i < count; ++i)
        record.Bytes[std::size_t(i)] = quint8(item.Get_B(i + 1));
    return record;
}

void TPanelStatus::LoopStatusRecordToXML(const TLoopStatusRecord& record, IXMLLoopStatusItemType item) const
{
    const int count = UsedBytes(DatabaseVersion());
    for (int i = 0; i < count; ++i)
        item.Set_B(i + 1, record.Bytes[std::size_t(i)]);
}

// Compares just the bytes the history stores, so a difference elsewhere in the record adds no
// item.
bool TPanelStatus::LoopStatusRecordEqualsXML(const IXMLLoopStatusItemType& item, const TLoopStatusRecord& record) const
{
    const TLoopStatusRecord stored = XMLToLoopStatusRecordTo(item);
    const int count = UsedBytes(DatabaseVersion());
    for (int i = 0; i < count; ++i) {
        if (stored.Bytes[std::size_t(i)] != record.Bytes[std::size_t(i)])
            return false;
    }
    return true;
}

void TPanelStatus::WriteStatusCopy(const QByteArray& block) const
{
    const QString folder = QDir(ProgramFolder()).filePath(QStringLiteral("Uploaded"));
    QString reason;
    if (!QDir().mkpath(folder))
        reason = QStringLiteral("the folder cannot be made");
    else if (WriteFileAtomically(folder + QStringLiteral("/Status.bin"), {block}, &reason))
        return;
    qCWarning(lcDiagnostics) << "The copy of the status block could not be written to" << folder << ":" << reason;
}

bool TPanelStatus::FromStream(const QByteArray& block)
{
    WriteStatusCopy(block);
    const int databaseVersion = DatabaseVersion();
    const TStatusBlock status = DecodeStatusBlock(block, databaseVersion);
    fMappingInProgress = status.MappingInProgress;
    fLoop2Available = status.Loop2Available;
    // A block that does not carry this flag leaves the former value standing; the same holds for
    // loop 4 below.
    if (status.Loop3Available)
        fLoop3Available = *status.Loop3Available;
    if (status.Loop4Available)
        fLoop4Available = *status.Loop4Available;
    fLedStatus = status.LedWord;

    if (fXMLLoopStatus.IsNull()) {
        qCWarning(lcDiagnostics) << "A status block came while no loop status document is bound; its history is not kept";
        return false;
    }
    const QDateTime now = fClock ? fClock() : QDateTime::currentDateTime();
    const QString stamp = FloatToUSText(DateTimeToDayCount(now));
    fXMLLoopStatus.Set_LastUpdate(stamp);

    bool added = false;
    // A document that lost all its items (edited by hand) takes the record as a change.
    if (fXMLLoopStatus.Count() == 0 || !LoopStatusRecordEqualsXML(fXMLLoopStatus.Items(0), status.Record)) {
        // Trimming comes before the insert, so 2001 items become 2000 and then 2001 again. The
        // loop also shortens a file that holds more.
        while (fXMLLoopStatus.Count() > kHistoryCap)
            fXMLLoopStatus.Delete(fXMLLoopStatus.Count() - 1);
        IXMLLoopStatusItemType item = fXMLLoopStatus.Insert(0);
        item.Set_DateTime(stamp);
        LoopStatusRecordToXML(status.Record, item);
        added = true;
    }
    Save();
    return added;
}

void TPanelStatus::Save()
{
    if (fXMLLoopStatus.IsNull())
        return;
    // Just remembers that a save was asked for; ReleaseSaves acts on it.
    if (fSaveHolds > 0) {
        fSaveHeld = true;
        return;
    }
    fXMLLoopStatus.OwnerDocument().Save(fFileName);
}

void TPanelStatus::HoldSaves() { ++fSaveHolds; }

void TPanelStatus::ReleaseSaves(bool keep)
{
    // Holds nest: after two HoldSaves the first release lowers the count to 1 and returns, and the
    // second decides with its own keep. A release without a hold does nothing.
    if (fSaveHolds == 0 || --fSaveHolds > 0)
        return;
    if (!std::exchange(fSaveHeld, false))
        return;
    if (keep) {
        Save();
        return;
    }
    // Bound again, so that the history is read from the file as it is.
    const QString file = fFileName;
    // The name is cleared first because SetFileName keeps the document in memory when the same
    // name is bound already.
    SetFileName(QString());
    SetFileName(file);
}

void TPanelStatus::ClearXML()
{
    if (fXMLLoopStatus.IsNull())
        return;
    // Counts down so that a deletion does not shift the items still to go. With five items it
    // deletes 3, 2 and 1; with two or fewer it deletes none.
    for (int i = fXMLLoopStatus.Count() - 2; i >= 1; --i)
        fXMLLoopStatus.Delete(i);
    Save();
}

// The IDs match TLoopStatusView::MappingEnabledID (33 to 36 long, 10 and 11 short); the two must
// change together.
bool TPanelStatus::ShownInHistory(int id) const
{
    const TChannel channel = CurrentChannel();
    if (channel != TChannel::ADX_Qor && channel != TChannel::ADX_Sarn)
        return true;
    // These two brands leave the "Mapping Enabled" bits out.
    if (DatabaseVersion() >= kLongStatusDatabaseVersion)
        return id < 33 || id > 36;
    return id != 10 && id != 11;
}

TLoopStatusHistoryRow TPanelStatus::HistoryRow(int id, bool setInNewer, const QString& dateTime) const
{
    TLoopStatusHistoryRow row;
    row.ID = id;
    const TXmlRow* found = fLoopStatusLookup ? fLoopStatusLookup->FindKey(id) : nullptr;
    if (!found) {
        row.Caption = Tr("Lookup item not found");
        return row;
    }
    row.Found = true;
    const QString statusType = found->Text(QStringLiteral("StatusType"));
    row.Caption = LocalizeText(statusType);
    const int loop = found->Value(QStringLiteral("Loop")).toInt();
    row.SubItems << (loop != 0 ? Tr("Loop") + QString::number(loop) : Tr("Card"));
    row.SubItems << LocalizeText(found->Text(QStringLiteral("Description")));
    row.SubItems << FloatTextToDateTimeText(dateTime);
    // The state goes in last: ConditionRow drops the last sub-item to leave it out.
    row.SubItems << (setInNewer ? Tr("Active") : Tr("Restore"));
    // The image follows the name in the lookup table, not the translated caption, so it does not
    // depend on the language.
    row.ImageIndex = StatusTypeImage(StatusTypeFromName(statusType));
    return row;
}

TLoopStatusHistoryRow TPanelStatus::ConditionRow(int id, const QString& dateTime) const
{
    TLoopStatusHistoryRow row = HistoryRow(id, true, dateTime);
    // A row that was not found has no sub-items, and removeLast needs one.
    if (row.Found)
        row.SubItems.removeLast();
    else
        row.Caption = Tr("Lookup not found");
    return row;
}

int TPanelStatus::ConditionLoop(int id) const
{
    const TXmlRow* found = fLoopStatusLookup ? fLoopStatusLookup->FindKey(id) : nullptr;
    return found ? found->Value(QStringLiteral("Loop")).toInt() : -1;
}

std::vector<TLoopStatusHistoryRow> TPanelStatus::ShowHistory() const
{
    std::vector<TLoopStatusHistoryRow> rows;
    if (fXMLLoopStatus.IsNull())
        return rows;
    const int count = fXMLLoopStatus.Count();
    if (count < 2)
        return rows;
    IXMLLoopStatusItemType newerItem = fXMLLoopStatus.Items(0);
    TLoopStatusRecord newer = XMLToLoopStatusRecordTo(newerItem);
    for (int i = 1; i < count; ++i) {
        const IXMLLoopStatusItemType olderItem = fXMLLoopStatus.Items(i);
        const TLoopStatusRecord older = XMLToLoopStatusRecordTo(olderItem);
        const QString dateTime = newerItem.Get_DateTime();
        // Both layouts list only the first eight bytes (IDs 1 to 64).
        for (int byteIndex = 0; byteIndex < TLoopStatusRecord::kShortSize; ++byteIndex) {
            // Example: newer 0x06 and older 0x05 differ in 0x03, so bit 0 gives a "Restore" row
            // and bit 1 an "Active" row, both with the newer item's time.
            const quint8 changed = newer.Bytes[std::size_t(byteIndex)] ^ older.Bytes[std::size_t(byteIndex)];
            for (int bit = 0; bit < 8; ++bit) {
                if (!((changed >> bit) & 1u))
                    continue;
                const int id = TLoopStatusRecord::BitID(byteIndex, bit);
                if (ShownInHistory(id))
                    rows.push_back(HistoryRow(id, (newer.Bytes[std::size_t(byteIndex)] >> bit) & 1u, dateTime));
            }
        }
        // Moves one item down; the oldest item is the baseline and gives no rows of its own.
        newerItem = olderItem;
        newer = older;
    }
    return rows;
}

} // namespace zel
