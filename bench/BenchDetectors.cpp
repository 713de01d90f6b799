/*
 * Opens the shared benchmark panel on first request and hands out detectors found in its device
 * store, keeping panel and list together for the whole run so that the pointers stay valid.
 */
#include "BenchDetectors.h"

#include "DevicePanelFile.h"
#include "devices/PropDetector.h"

namespace zel::bench {

namespace {
struct OpenPanel {
    std::unique_ptr<TPanelKvrC> panel;
    QList<TPropBase*> detectors;
    OpenPanel()
    {
        const QString file = PanelFile().file; // installs the device store before the panel is made
        panel = std::make_unique<TPanelKvrC>();
        panel->OpenPanel(file);
        const TADXDeviceStorage* store = TADXDeviceStorage::Of(panel.get());
        // Devices of other types are skipped, so a loop with fewer than 100 detectors gives a
        // shorter list.
        for (int i = 0; i < store->GetNumDevices(1) && detectors.size() < 100; ++i)
            if (auto* detector = qobject_cast<TPropDetector*>(store->GetDevice(1, i)))
                detectors << detector;
    }
};
} // namespace

const QList<TPropBase*>& BenchDetectors()
{
    static const OpenPanel open;
    return open.detectors;
}

QString BenchFolder()
{
    return PanelFile().dir.path();
}

} // namespace zel::bench
