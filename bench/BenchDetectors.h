#pragma once
// The first 100 detectors of loop 1 of the benchmark's KvrC panel (DevicePanelFile.h), opened
// once for the run. Kept apart from the panel headers, whose names clash with the editors'.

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
