#pragma once
// The device status data of an addressable panel: the pages the panel uploads, decoded into the
// Status document (".ADS") the device status report opens, one Record per device and state.
// One object for the run, taking its pages from the upload dispatcher (kind 10) from the moment
// it is first used.
//
// Per upload: the report command sets the file (SetFilename); the session calls Clear, the
// dispatcher FromStream once per page, the session Save. The file is written after every page,
// so an upload that breaks off leaves the pages received so far in it.

#include "diagnostics/ReportDocumentHolder.h"
#include "schemas/DeviceStatusReportDocument.h"

#include <QByteArray>

namespace zel {

class TReports_DeviceStatus : public TReportDocumentHolder<IXMLDeviceStatusReportType> {
public:
    TReports_DeviceStatus();

    static TReports_DeviceStatus& Instance();

    // Appends the records of one page and writes the file. True when records were added; a
    // reply shorter than the page header, or no bound document, changes nothing. A failed
    // write raises EXmlFileError.
    bool FromStream(const QByteArray& reply);
};

} // namespace zel
