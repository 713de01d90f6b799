#pragma once
// TStatus: the one holder of a conventional panel's live status. It owns the panel record,
// the system record, ten initiating-zone records and four NAC records (StatusRecords.h) and
// binds all of them at once to the status document of the current panel. The conventional
// link writes each status reply into the records, which write through to the document; the
// main window reads them to light the faceplate; the panel model binds and saves the document.

#include "schemas/StatusRecords.h"

#include <QObject>
#include <vector>

namespace zel {

class TStatus : public QObject {
    Q_OBJECT
public:
    static constexpr int IDCCount = 10;
    static constexpr int NACCount = 4;

    explicit TStatus(QObject* owner = nullptr);

    TPropStatusPanel* StatusPanel() const { return fStatusPanel; }
    TPropStatusSystem* StatusSystem() const { return fStatusSystem; }
    // The record of initiating zone 1 to 10 / NAC circuit 1 to 4; std::out_of_range otherwise.
    TPropStatusIDC* GetStatusIDC(int zoneNum) const;
    TPropStatusNAC* GetStatusNAC(int zoneNum) const;

    // Binds a status document to the holder and every record (the previous one is not saved).
    void SetXMLStatus(const IXMLStatus& value);
    const IXMLStatus& XMLStatus() const { return fXMLStatus; }

private:
    IXMLStatus fXMLStatus;
    TPropStatusPanel* fStatusPanel = nullptr;
    TPropStatusSystem* fStatusSystem = nullptr;
    std::vector<TPropStatusIDC*> fStatusIDCs;
    std::vector<TPropStatusNAC*> fStatusNACs;
};

} // namespace zel
