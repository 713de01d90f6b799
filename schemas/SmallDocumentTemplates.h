#pragma once
// What a new file holds for every document the program keeps besides the panel configurations:
// the project file, the users list, the activity log, the conventional event history and
// status, the addressable report and diagnostics files, the device and user key lists of the
// difference report, the correlation report file, the validation result and the training macro.
//
// Every text begins with the declaration <?xml version="1.0" encoding="ISO-8859-1"?> except the
// conventional status, which begins directly with <Status>. Lines end with CR LF; an empty root
// is written as a start and an end tag on two lines. All characters are 7-bit ASCII except what
// the project template's arguments bring in.

#include <QString>

namespace zel {

// The project file of a new project version: the project name and version, the current local
// date and time as a day count ("." as decimal separator), Country "US", the three counters 1,
// no regions. The arguments are escaped, so the file stays well-formed and reads back the
// texts given whatever they hold.
QString GetProjectTemplate(const QString& aProjectName, const QString& aVersion);

QString GetUsersTemplate();                 // Users, NextID "0"
QString GetActivitiesTemplate();            // Activities
QString GetEventHistoriesTemplate();        // EventHistories (conventional ".HST")
QString GetLoopsTemplate();                 // Loops (".ADV", ".EDV")
QString GetTrainingTemplate();              // Training (".MAC")
QString GetHistoryReportTemplate();         // History (addressable ".HST", ".WAT")
QString GetDeviceStatusReportTemplate();    // Status (addressable ".ADS")
QString GetSensitivityReportTemplate();     // Sensitivity (".SEN")
QString GetProjectValidationTemplate();     // ProjectValidation (".VAL")
QString GetMappingErrorsTemplate();         // MappingErrors, LastUpdate "N/A" (".DME")
QString GetMessageCountersTemplate();       // MessageCounters, LastUpdate "N/A" (".DMC")
QString GetAnalogStatusTemplate();          // AnalogStatus, LastUpdate "N/A" (".DAS")
QString GetDeviceStatusHistoryTemplate();   // DeviceStatusHistory (".DSH")
QString GetUserKeysTemplate();              // UserKeys (".AUK", ".EUK")
QString GetCorrelationsTemplate();          // Correlations (".COR")

// Loop status (".DLS"): the root's header values and one item of 21 zero bytes.
QString GetLoopStatusTemplate();
// Loop progress (".DLP"): four items, loops 1 to 4.
QString GetLoopProgressTemplate();
// Conventional panel status (".STA"), no declaration: four NAC and ten IDC entries whatever
// the panel's model.
QString GetPanelStatusTemplate();

} // namespace zel
