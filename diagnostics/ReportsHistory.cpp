/*
 * Feeds history and walk test pages to one decoder, using two separate objects so that each log
 * has its own document, file and panel. A page is only appended in memory; the file changes when
 * Save is called.
 */
#include "diagnostics/ReportsHistory.h"

#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "diagnostics/ReportDecoders.h"
#include "diagnostics/ReportGlobals.h"
#include "diagnostics/ReportUploadKinds.h"
#include "panels/ADXPanel.h"
#include "schemas/SmallDocumentTemplates.h"

namespace zel {

TReports_History::TReports_History() : TReportDocumentHolder(&GetHistoryReportTemplate, &LoadHistory) {}

TReports_History& TReports_History::HistoryInstance()
{
    return RegisteredReportHolder<TReports_History, kHistoryReportUpload>();
}

TReports_History& TReports_History::WalkTestInstance()
{
    return RegisteredReportHolder<TReports_History, kWalkTestReportUpload>();
}

void TReports_History::SetADXPanel(TADXPanel* panel) { fADXPanel = panel; }

TADXPanel* TReports_History::ADXPanel() const { return fADXPanel; }

bool TReports_History::FromStream(const QByteArray& reply)
{
    if (!RequireBound("decode a history page"))
        return false;
    TADXPanel* panel = fADXPanel;
    TADXDeviceStorage* store = panel ? TADXDeviceStorage::Of(panel) : nullptr;
    // Stays empty without a panel or device storage, and General Fault then keeps its table text.
    TDeviceModelLookup lookup;
    if (store) {
        // The captured storage pointer is used only during the decode call below, so the lookup
        // must not be kept longer.
        lookup = [store](int loop, int address) -> std::optional<int> {
            TPropDevice* device = store->GetDeviceByAddr(loop, address);
            if (!device)
                return std::nullopt;
            return int(device->Model());
        };
    }
    return DecodeHistoryReply(Document(), reply, ReportNames(), lookup) > 0;
}

} // namespace zel
