/*
 * Loads number pairs from the internal points document and translates a program number by walking
 * them in document order.
 */
#include "diagnostics/InternalPointsLookup.h"

#include "diagnostics/DiagnosticsLog.h"
#include "schemas/XmlError.h"

namespace zel {

TInternalPointsLookup::TInternalPointsLookup(const IXMLInternalPoints& points)
{
    const int count = points.Count();
    fPoints.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const IXMLInternalPoint point = points.Items(i);
        try {
            // Both getters run before the pair is stored, so a failing one adds nothing.
            fPoints.emplace_back(point.Get_CU_ID(), point.Get_PANEL_ID());
        } catch (const EXmlError& e) {
            qCWarning(lcDiagnostics) << "Internal point" << i + 1 << "left out of the look-up:" << e.what();
        }
    }
}

TInternalPointsLookup TInternalPointsLookup::FromProgramFolder()
{
    return TInternalPointsLookup(OpenInternalPointsFile());
}

int TInternalPointsLookup::PanelPointNumber(int cuId) const
{
    // Order matters: with pairs (5, 9) then (9, 12), 5 becomes 12; with the pairs swapped it ends
    // at 9.
    int number = cuId;
    for (const auto& [cu, panel] : fPoints)
        if (cu == number)
            number = panel;
    return number;
}

QString TInternalPointsLookup::PanelPointText(int cuId) const
{
    return QString::asprintf("%.3d", PanelPointNumber(cuId));
}

} // namespace zel
