#pragma once
// The panel's number of an internal point, looked up in the internal points document: what the
// dialer report prints beside a system event and the dialer event export writes.
//
// The look-up starts from the program's number (a system event ID) and walks the document's
// InternalPoint elements in order; whenever an element's CU_ID equals the current number, the
// current number becomes that element's PANEL_ID and the walk goes on with it. A number that no
// element names stays as it is. An element whose CU_ID or PANEL_ID is not a number is left out
// (with a warning) and the rest of the document still serves.

#include "schemas/InternalPointsDocument.h"

#include <QString>
#include <utility>
#include <vector>

namespace zel {

class TInternalPointsLookup {
public:
    // The pairs of the document, read once.
    explicit TInternalPointsLookup(const IXMLInternalPoints& points);
    // The document of the program folder, the built-in one written first when the file is
    // missing (OpenInternalPointsFile; its errors pass to the caller).
    static TInternalPointsLookup FromProgramFolder();

    int PanelPointNumber(int cuId) const;
    // The panel's number in decimal with at least three digits ("094").
    QString PanelPointText(int cuId) const;

    int Count() const { return int(fPoints.size()); }

private:
    std::vector<std::pair<int, int>> fPoints;   // CU_ID, PANEL_ID in document order
};

} // namespace zel
