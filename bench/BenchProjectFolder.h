#pragma once
// The project folder of a benchmark: the folder the benchmark names, set once.

#include "core/ProjectFolder.h"

#include <QString>

namespace zel::bench {

class BenchProjectFolder : public TProjectFolder {
public:
    QString folder;
    QString Folder() override { return folder; }
};

} // namespace zel::bench
