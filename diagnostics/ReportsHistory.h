#pragma once
// The event history and walk test data of an addressable panel: the pages the panel uploads,
// decoded into the History document the report opens (".HST" for the history, ".WAT" for the
// walk test). The program keeps one object for each log; both take their pages from the
// upload dispatcher (kind 7 the history, 8 the walk test) from the moment they are first used.
//
// Per upload: the report command sets the panel (SetADXPanel) and the file (SetFilename); the
// session calls Clear, the dispatcher FromStream once per page, the session Save. An upload
// that does not reach Save leaves the file as it was.

#include "diagnostics/ReportDocumentHolder.h"
#include "schemas/HistoryReportDocument.h"

#include <QByteArray>
#include <QPointer>

namespace zel {

class TADXPanel;

class TReports_History : public TReportDocumentHolder<IXMLHistoryType> {
public:
    TReports_History();

    // The history object (upload kind 7) and the walk test object (kind 8), made and
    // registered with the dispatcher on first use, kept for the run.
    static TReports_History& HistoryInstance();
    static TReports_History& WalkTestInstance();

    // The panel whose configured devices name the "General Fault" of a record (not owned; a
    // panel freed in the meantime counts as none).
    void SetADXPanel(TADXPanel* panel);
    TADXPanel* ADXPanel() const;

    // Appends the records of one page to the document (it does not save). True when records
    // were added; false, changing nothing, when no document is bound or no whole record came.
    bool FromStream(const QByteArray& reply);

private:
    QPointer<TADXPanel> fADXPanel;
};

} // namespace zel
