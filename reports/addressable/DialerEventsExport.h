#pragma once
// The export of an addressable panel's reportable events for a central receiving system: one
// CSV line per event that notifies at least one of the chosen IP accounts, with its Contact ID
// event code, a label, the receiving system's state and its group and zone numbers.
//
// File: ISO-8859-1, lines ended by CR LF, the fixed header first; then the device events of
// every loop (detectors, then modules), the system events, the zone events and the correlation
// events. System, zone and correlation events write each event code once per kind. Labels are
// quoted CSV fields where they hold a comma or a double quote (doubled inside).
//
// The file is written whole or not at all: it is built in memory and replaces the file only
// when everything was written (an earlier export stays as it was on a failure).

#include <QString>
#include <QStringList>

namespace zel {

class TDialerEventsExport {
public:
    static const char* const Header;

    // The panel file (".XML") to read and the number of the panel's loops is taken from it.
    void SetPanelFileName(const QString& fileName) { fPanelName = fileName; }
    QString PanelFileName() const { return fPanelName; }

    // The lines (header included, without line ends) for the accounts text ("1,3").
    // Raises EXmlError when the panel file cannot be read.
    QStringList BuildLines(const QString& ipAccounts) const;
    // Writes the CSV file; false with the reason in error when the panel file cannot be read
    // or the file cannot be written.
    bool ExportToCSV(const QString& fileName, const QString& ipAccounts, QString* error = nullptr) const;

    // ---- rules, exposed for the tests ----
    // Whether an IPAccount value (a selection byte as decimal text) selects one of the accounts
    // of the text.
    static bool PassesAccounts(const QString& ipAccountValue, const QString& ipAccounts);
    // The label as a CSV field: double quotes doubled, and the whole put between double quotes
    // when it holds a comma or a double quote.
    static QString QuoteLabel(const QString& label);
    // The receiving system's state of a device event ("Active" and "Active3" by the device
    // type's default codes); troubleMark is set where the state table asks for it.
    static QString DeviceEventState(const QString& eventName, int deviceType, bool& troubleMark);
    // The state of a system, zone or correlation event by its name and its own code.
    static QString PointEventState(const QString& eventName, const QString& cid);
    // "System Event " / "Zone " / "Correlation " + the record's name (the kind left out when the
    // name already begins with it) + " " + the event's name.
    static QString PointLabel(const QString& kind, const QString& recordName, const QString& eventName);

private:
    QString fPanelName;
};

} // namespace zel
