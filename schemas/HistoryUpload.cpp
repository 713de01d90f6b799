/*
 * Keeps a panel's history in memory while its pages are read and merges it into the file at the
 * end. While it lives, the object is listed in a shared table under the file's absolute path, so
 * code that knows only the file name can find it and store pages into its copy. Commit parses that
 * copy, removes older entries that were read again, trims the rest to the cap and saves.
 */
#include "schemas/HistoryUpload.h"

#include "core/FileFailures.h"
#include "schemas/SchemasLog.h"
#include "schemas/EventHistoriesDocument.h"
#include "schemas/PropHistory.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/XmlDocument.h"
#include "schemas/XmlError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace zel {

namespace {

// The reads under way, by the absolute path of their history file.
QHash<QString, THistoryUpload*>& Uploads()
{
    // The table holds plain pointers and owns nothing; each object enters itself when created and
    // takes itself out when destroyed.
    static QHash<QString, THistoryUpload*> uploads;
    return uploads;
}

QString KeyOf(const QString& fileName) { return QFileInfo(fileName).absoluteFilePath(); }

// What tells one event from another: every attribute of its entry.
QString EventKey(const pugi::xml_node& entry)
{
    static const char* const attributes[] = {"Date", "Time", "State", "Code", "ID", "Success", "Delivery"};
    QString key;
    for (const char* attribute : attributes) {
        key += QString::fromUtf8(entry.attribute(attribute).value());
        // The separator keeps neighbouring values apart: "1" and "23" would otherwise give the
        // same key as "12" and "3". A missing attribute counts as an empty one.
        key += QChar(0x1F);
    }
    return key;
}

} // namespace

THistoryUpload::THistoryUpload(const QString& historyFileName)
    : fFileName(historyFileName), fKey(KeyOf(historyFileName))
{
    QFile file(historyFileName);
    if (!file.exists())
        fDocument = GetEventHistoriesTemplate().toLatin1();
    else if (file.open(QIODevice::ReadOnly))
        fDocument = file.readAll();
    else
        fReadError = FileOperationFailure(TFileOperation::Read, historyFileName, file.errorString());
    // A second read of the same file takes over the entry of the first, which is why the
    // destructor removes the entry only if it still points to itself.
    Uploads().insert(fKey, this);
}

THistoryUpload::~THistoryUpload()
{
    const auto at = Uploads().constFind(fKey);
    if (at != Uploads().cend() && at.value() == this)
        Uploads().erase(at);
}

THistoryUpload* THistoryUpload::Of(const QString& historyFileName)
{
    return Uploads().value(KeyOf(historyFileName), nullptr);
}

bool THistoryUpload::Commit(int records, QString* error)
{
    try {
        // A file that exists but could not be read must not be replaced by a history lacking its
        // entries. Raising here sends the reason through the same log and error path as a failed
        // save.
        if (!fReadError.isEmpty())
            throw EXmlFileError(fReadError);
        const std::shared_ptr<TXMLDocument> doc = TXMLDocument::LoadFromData(fDocument, fFileName);
        IXMLEventHistories history = TXMLNode(doc, doc->DocumentElement()).As<IXMLEventHistories>();
        // Each event the read gave takes the place of one equal entry of an earlier read.
        const int total = history.Count();
        const int count = std::clamp(records, 0, total);
        // Counts how often each event occurs in the new read, because equal events can be real
        // repeats. With two equal events read and three older equal ones, two of the older are
        // dropped and one stays.
        QHash<QString, int> read;
        for (int i = 0; i < count; ++i)
            ++read[EventKey(history.Items(i).Node())];
        int dropped = 0;
        // Runs from the end so that a deletion does not shift the entries still to be visited, and
        // stops at count so that the entries just read are never removed.
        for (int i = total - 1; i >= count; --i) {
            const auto again = read.find(EventKey(history.Items(i).Node()));
            if (again == read.end() || again.value() == 0)
                continue;
            --again.value();
            history.Delete(i);
            ++dropped;
        }
        // The cap counts the history as it is kept: the events read again are in it once.
        TPropHistory::TrimToCap(history);
        doc->Save(fFileName);
        qCInfo(lcSchemas) << "History read into" << fFileName << ":" << count << "events," << dropped
                          << "of them read before";
        return true;
    } catch (const EXmlError& e) {
        qCWarning(lcSchemas) << "Cannot save the history read into" << fFileName << ":" << e.Message();
        if (error)
            *error = e.Message();
        return false;
    }
}

} // namespace zel
