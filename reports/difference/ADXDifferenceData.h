#pragma once
// The data of the addressable difference report: where the configuration read back from a
// panel (".ACT", the read-back panel object) differs from the one kept by the program (".XML",
// the configured panel object).
//
// Prepare loads both panel files into rows ("ADXPanel.xtr"; the panels' own device trees are
// left out, the device lists compare the devices), writes the two device lists
// (".ADV" from the read-back panel, ".EDV" from the configured one: every address of every loop,
// Kind "None" where no device is) and reads them back ("Device.xtr"), deletes every record that
// is the same on both sides (values compared trimmed and upper-cased, nested rows first), makes
// the adjustments for panel databases below 14, and writes and reads back the two user key
// documents (".AUK", ".EUK"). What is left are the differences; the report prints them.
//
// Records of a pair line up by position: both sides come from documents of the same shape. The
// files are written through a temporary file and a rename; a file that cannot be written or
// read raises (EXmlError and descendants) and the report is not shown.

#include "schemas/XmlRowSet.h"

#include <QString>

namespace zel {

class TADXPanel;
class TPropBase;
class TPropDevice;

namespace devicelistdoc {
class TXMLDeviceType;
}

// The display text of a published property: its text (an Int64 mask as its decimal value)
// through the object's DisplayValue; "" when the object has no such property or it cannot be read.
QString PropDisplayText(TPropBase* object, const QString& propName);

// Fills a new Device element of a device list from a device: Kind, then the attributes of the
// device's settings in their fixed order, then its event notifications (a module's last one is
// left out). The element holds nothing yet but its Address, which the caller writes.
void WriteDeviceElement(devicelistdoc::TXMLDeviceType& element, TPropDevice* device);

// One side of the comparison: the panel row (with its nested rows), the loops of the device
// list (devices and their events nested) and the user keys (correlations nested).
struct TADXDifferenceSide {
    TXmlRowSet Panel;
    TXmlRowSet Loops;
    TXmlRowSet UserKeys;
};

// Deletes every record of actual that equals the record at the same position of expected,
// together with that record. A nested field counts as equal when, after pruning the nested pair
// the same way, the actual side has no nested record left. Returns the number deleted.
int PruneEqualRecords(TXmlRowSet& actual, TXmlRowSet& expected, const QString& name);

class TADXDifferenceData {
public:
    // The number of the database below which a panel lacks the newer settings.
    static constexpr int NewDatabaseVersion = 14;

    // Prepares everything for the panel name (the files of the current project version). Both
    // panel objects stay owned by the caller and are only read, except that the configured
    // panel's correlation input counts are recounted.
    void Prepare(TADXPanel& actualPanel, TADXPanel& expectedPanel, const QString& panelName);

    const TADXDifferenceSide& Actual() const { return fActual; }
    const TADXDifferenceSide& Expected() const { return fExpected; }
    // The configured panel's database is below 14.
    bool IsOldDatabase() const { return fOldDatabase; }

private:
    void BuildDeviceDocuments(TADXPanel& actualPanel, TADXPanel& expectedPanel, const QString& panelName);
    void PrepareDifferences(TADXPanel& expectedPanel);
    void BuildUserKeyDocuments(const QString& panelName);

    TADXDifferenceSide fActual;
    TADXDifferenceSide fExpected;
    bool fOldDatabase = false;
};

} // namespace zel
