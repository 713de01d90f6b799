/*
 * Runs a panel's save procedures one after another, from the configuration blocks through loop
 * devices and internal points to the user keys. The bytes are gathered in a local stream, and an
 * exception from any step reaches the caller. The panel is modified along the way: its
 * Database_Version is changed for the duration and put back, while the correlation input counts
 * are rebuilt and stay that way.
 */
#include "devices/TransformCheck.h"

#include "core/PropADXCorrelation.h"
#include "core/PropADXPanel.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/ConfiguredDevice.h"
#include "devices/DeviceRecord.h"
#include "devices/PropDevice.h"
#include "devices/InternalPointRecords.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelBlocks.h"

#include <QByteArray>

namespace zel {

namespace {

// Number of internal points per category, 323 in total.
constexpr int PointCounts[13] = {10, 10, 22, 2, 7, 8, 4, 1, 8, 32, 199, 10, 10};
constexpr int IPIndexCount = 8;

// Puts the panel's Database_Version back when the check ends.
class TVersionGuard {
public:
    explicit TVersionGuard(TPropADXPanel* p) : fPanel(p), fVersion(p->Database_Version()) {}
    // Running in the destructor, this also restores the version when a save step throws. The panel
    // object must outlive the guard.
    ~TVersionGuard() { fPanel->SetDatabase_Version(fVersion); }
    TVersionGuard(const TVersionGuard&) = delete;
    TVersionGuard& operator=(const TVersionGuard&) = delete;

private:
    TPropADXPanel* fPanel;
    QString fVersion;
};

} // namespace

void SaveAllDataToTestTranformProcedures(TADXPanel& panel)
{
    struct TPoint {
        int category, address, index;
    };
    std::vector<TPoint> points;
    int address = 0;
    for (int category = 0; category < 13; ++category)
        for (int index = 0; index < PointCounts[category]; ++index)
            points.push_back({category, address++, index});

    TVersionGuard guard(panel.PropPanel());
    QByteArray stream;
    TADXPanelBlocks blocks(panel);
    stream += blocks.SavePanelConfig();
    stream += blocks.SaveDACTConfig();
    stream += blocks.SaveOPConfig();
    // Set after the first three blocks, so they are still saved under the panel's own version.
    panel.PropPanel()->SetDatabase_Version(QStringLiteral("15"));
    for (int n = 1; n <= IPIndexCount; ++n)
        stream += blocks.SaveOHConfig(n);

    // Counts are cleared before the device loop updates them, so that earlier totals do not carry
    // over.
    for (int i = 0; i <= panel.NumCorrelation(); ++i)
        if (TPropADXCorrelation* group = panel.GetCorrelation(i))
            group->SetInputCount(0);
    TConfiguredDevice::Instance().SetPanelDatabaseVersion(PanelVersion(&panel));
    // Without a device store the loop devices are skipped, but internal points and user keys are
    // still saved.
    if (const TADXDeviceStorage* store = TADXDeviceStorage::Of(&panel)) {
        for (int loop = 1; loop <= panel.GetNumOfLoop(); ++loop)
            for (int i = 0; i < store->GetNumDevices(loop); ++i)
                if (TPropDevice* device = store->GetDevice(loop, i)) {
                    stream += SaveExpectedToStream(device);
                    panel.UpdateCorrelationInputCount(device);
                }
    }
    TInternalPointRecords internal(panel);
    for (const TPoint& point : points)
        stream += internal.SaveLoop0Device(point.category, point.address, point.index, false);
    for (int k = 0; k < panel.NumUserKey(); ++k)
        stream += blocks.SaveUserKeyConfig(k);
}

} // namespace zel
