#pragma once
// The first 100 detectors of loop 1 of the benchmark's KvrC panel (DevicePanelFile.h), opened
// once for the run.

#include <QList>
#include <QString>

namespace zel {
class TPropBase;
}

namespace zel::bench {

const QList<TPropBase*>& BenchDetectors();
// The program folder of the benchmark panel.
QString BenchFolder();

} // namespace zel::bench
