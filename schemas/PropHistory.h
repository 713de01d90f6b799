#pragma once
// TPropHistory: a cursor over a conventional panel's event history document. Its seven entry
// properties are the attributes of the entry at the 1-based position HistoryID, read from and
// written straight into the document; the conventional link uses it to store the records it
// uploads:
//     create; set PanelName (binds the panel's ".HST" file, writing an empty one when missing);
//     for each record n: AddHistory(n); HistoryID = n; set Date, Time, State, Code, ID,
//     Success, Delivery; then SaveHistory.
//
// The history is capped: before a new entry goes in, a document of more than MaxEntries
// entries loses entries from its end, through the nearest one whose Code is "Downloaded"; when
// no entry is "Downloaded" it loses only the entries beyond MaxEntries.
//
// The history file of a panel is named by the caller (the file-name object), through the
// function given at construction. While a read of that file is under way (THistoryUpload), the
// history is the read's copy: SaveHistory stores into it, the file changes only when the read
// completes, and the cap waits for that end too: the entries the read gives again are dropped
// first, so a read that brings nothing new changes nothing.

#include "core/PropBase.h"
#include "schemas/EventHistoriesDocument.h"

#include <functional>

namespace zel {

class TPropHistory : public TPropBase {
    Q_OBJECT
    ZPROP_S(QString, PanelName)
    ZPROP(QString, Date)
    ZPROP(QString, Time)
    ZPROP(QString, Code)
    ZPROP(QString, State)
    ZPROP(QString, ID)
    ZPROP(QString, Delivery)
    ZPROP(QString, Success)
public:
    using THistoryFileNameOf = std::function<QString(const QString& panelName)>;
    static constexpr int MaxEntries = 2000;

    explicit TPropHistory(QObject* owner = nullptr, THistoryFileNameOf historyFileNameOf = {});

    // The 1-based position of the entry that the seven entry properties read and write.
    int HistoryID = 0;

    // Binds the history file of the panel, writing an empty history when the file does not
    // exist. False when the panel's file cannot be named or the empty history not written;
    // a file that cannot be read or parsed, or is no event history, raises EXmlError.
    bool CreateHistory(const QString& panelName);
    // Trims the history (see above; not while a read is under way) and inserts an empty entry
    // at position historyID, clamped to the list. False when no history is bound.
    bool AddHistory(int historyID);
    // Brings a history of more than MaxEntries entries down to the cap, by the rule above
    // applied until it holds no more than MaxEntries.
    static void TrimToCap(IXMLEventHistories& history);
    int NumHistory() const;
    // Saves the history to the file it was loaded from (or into the read under way); false when
    // that fails.
    bool SaveHistory();

    void PushProperty(const QString& propName) override;
    bool PullProperty(const QString& propName, QString& value) override;

private:
    THistoryFileNameOf fHistoryFileNameOf;
    IXMLEventHistories fHistory;
    QString fHistoryFileName;
    // Bound to the copy of a read under way rather than to the file.
    bool fUpload = false;
};

} // namespace zel
