/*
 * Reads and writes event history entries one property at a time and limits how long the history
 * grows. CreateHistory binds either the panel's file or, during a read of that file, the read's
 * own copy, and fUpload records which; AddHistory and SaveHistory choose their path by that flag.
 * PushProperty and PullProperty work on the entry at HistoryID, so a history must be bound and
 * that entry must exist before either is used on an entry property.
 */
#include "schemas/PropHistory.h"
#include "schemas/SchemasLog.h"

#include "schemas/HistoryUpload.h"
#include "schemas/SmallDocumentTemplates.h"

#include <QFileInfo>
#include <algorithm>

namespace zel {

namespace {

// The entry attributes, by property name (matched without regard to case).
const char* EntryAttribute(const QString& propName)
{
    static const char* const names[] = {"Date", "Time", "Code", "State", "ID", "Delivery", "Success"};
    for (const char* name : names)
        if (propName.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
            return name;
    return nullptr;
}

// One trim of a history over the cap: its entries from the end through the nearest one whose
// Code is "Downloaded", or without one the entries beyond MaxEntries.
void TrimOnce(IXMLEventHistories& history)
{
    // With 2005 entries and the nearest "Downloaded" at index 1990, entries 2004 down to 1990 go
    // and 1990 remain; with no "Downloaded", 2004 down to 2000 go and 2000 remain.
    const int count = history.Count();
    int last = TPropHistory::MaxEntries;
    for (int i = count - 1; i >= 0; --i) {
        if (history.Items(i).Get_Code() == QLatin1String("Downloaded")) {
            last = i;
            break;
        }
    }
    // Deleting from the end leaves the indexes still to be visited unchanged.
    for (int i = count - 1; i >= last; --i)
        history.Delete(i);
}

bool IsId(const char* attribute)
{
    return std::strcmp(attribute, "ID") == 0;
}

} // namespace

TPropHistory::TPropHistory(QObject* owner, THistoryFileNameOf historyFileNameOf)
    : TPropBase(owner), fHistoryFileNameOf(std::move(historyFileNameOf))
{
}

void TPropHistory::SetPanelName(const QString& value)
{
    fPanelName = value;
    CreateHistory(value);
    AfterSetProperty(QStringLiteral("PanelName"));
}

bool TPropHistory::CreateHistory(const QString& panelName)
{
    const QString fileName = fHistoryFileNameOf ? fHistoryFileNameOf(panelName) : QString();
    if (fileName.isEmpty())
        return false;
    fUpload = false;
    if (const THistoryUpload* upload = THistoryUpload::Of(fileName)) {
        // A read under way: its pages go into the read's copy, the file waits for its end.
        if (!upload->ReadError().isEmpty())
            throw EXmlFileError(upload->ReadError());
        const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(upload->Document(), fileName);
        fHistory = TXMLNode(doc, doc->DocumentElement()).As<IXMLEventHistories>();
        fHistoryFileName = fileName;
        fUpload = true;
        return !fHistory.IsNull();
    }
    if (!QFileInfo::exists(fileName)) {
        try {
            TXMLDocument::LoadFromData(GetEventHistoriesTemplate().toLatin1(), fileName)->Save();
        } catch (const EXmlFileError& e) {
            qCWarning(lcSchemas) << "Cannot create the history file" << fileName << ":" << e.Message();
            return false;
        }
    }
    // A file just written is loaded the same way as an old one. Load errors pass to the caller,
    // because only the writing above is guarded.
    fHistory = LoadEventHistories(fileName);
    fHistoryFileName = fileName;
    return !fHistory.IsNull();
}

bool TPropHistory::AddHistory(int historyID)
{
    if (fHistory.IsNull())
        return false;
    fHistory.Resync();
    // A read under way is capped at its end, once the events it gives again are merged.
    if (!fUpload && fHistory.Count() > MaxEntries)
        TrimOnce(fHistory);
    // Clamped after the trim, against the new count: in a list of 10, historyID 0 or 1 inserts at
    // the front and 50 at the end.
    fHistory.Insert(std::clamp(historyID - 1, 0, fHistory.Count()));
    return true;
}

void TPropHistory::TrimToCap(IXMLEventHistories& history)
{
    // One pass may not be enough: 2003 entries with the nearest "Downloaded" at index 2001 drop
    // only to 2001. Each pass deletes at least one entry, so the loop ends.
    while (history.Count() > MaxEntries)
        TrimOnce(history);
}

int TPropHistory::NumHistory() const
{
    return fHistory.IsNull() ? 0 : fHistory.Count();
}

bool TPropHistory::SaveHistory()
{
    if (fUpload) {
        // Looked up anew on each save; when no read is registered for the file any more, there is
        // no copy to store into and the save reports false.
        THistoryUpload* upload = THistoryUpload::Of(fHistoryFileName);
        if (!upload || fHistory.IsNull())
            return false;
        upload->SetDocument(fHistory.OwnerDocument().SaveToData());
        return true;
    }
    try {
        fHistory.OwnerDocument().Save(fHistoryFileName);
        return true;
    } catch (const EXmlError& e) {
        qCWarning(lcSchemas) << "Cannot save the history file" << fHistoryFileName << ":" << e.Message();
        return false;
    }
}

void TPropHistory::PushProperty(const QString& propName)
{
    const char* attribute = EntryAttribute(propName);
    if (!attribute)
        return;
    const QString value = GetPropText(this, propName);
    IXMLEventHistory entry = fHistory.Items(HistoryID - 1);
    if (IsId(attribute)) {
        bool ok = false;
        // The number is parsed before the entry is changed, so text such as "A1" raises and leaves
        // the old ID in place.
        const int id = value.toInt(&ok);
        if (!ok)
            throw EXmlConversionError("String", "Integer");
        entry.Set_ID(id);
    } else {
        entry.SetAttribute(attribute, value);
    }
    fHistory.Resync();
}

bool TPropHistory::PullProperty(const QString& propName, QString& value)
{
    const char* attribute = EntryAttribute(propName);
    if (!attribute) {
        // A name outside the seven entry attributes reads as empty text and still counts as
        // answered.
        value.clear();
        return true;
    }
    IXMLEventHistory entry = fHistory.Items(HistoryID - 1);
    value = IsId(attribute) ? QString::number(entry.Get_ID()) : entry.GetAttribute(attribute);
    return true;
}

} // namespace zel
