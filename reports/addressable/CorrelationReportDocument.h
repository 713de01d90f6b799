#pragma once
// The correlations document (".COR") of the addressable configuration report: one Correlation
// element per group of the panel (up to group 199) with an "Input" and an "Output" Members
// element listing the detectors, modules, zones, NAC zones and system events of the group. It
// is built again from the panel rows at every request, saved through the document's temporary
// file, and read back through Correlations.xtr; nothing else reads it.

#include "schemas/XmlError.h"
#include "schemas/XmlRowSet.h"

#include <QString>

namespace zel {

class TADXPanel;

// The correlations file could not be replaced: the report stops with this message.
class ECorrelationFileError : public EXmlFileError {
public:
    using EXmlFileError::EXmlFileError;
};

// Writes the document for the panel row (the one row of ADXPanel.xtr) to the file. The panel
// object (may be null) gives the device types and the input counts of the groups; a group whose
// input count is not 0 and below its stored activation count is written with the count.
// Raises ECorrelationFileError, naming the file and the reason, when the file cannot be written.
void BuildCorrelationDocument(TADXPanel* panel, const TXmlRow& panelRow, const QString& fileName);

// The rows of the document through the correlation transformation (written to the program
// folder when missing or older than the program), pruned: a member group without members goes,
// and so does a group left without member groups.
TXmlRowSet LoadCorrelationRows(const QString& fileName);

} // namespace zel
