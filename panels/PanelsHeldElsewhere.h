#pragma once
// The panels of a project or version folder that no command may delete or move now: a read of
// one of them that another program waits on keeps its configuration beside its file until that
// program has its answer (panels/KeptConfiguration.h).

#include <QString>

namespace zel {

// Why the folder (a version folder, or a project folder with its version folders) may not be
// deleted or moved now: the first panel file in it that another program's read keeps, named,
// and the reason. Empty when none is kept.
QString PanelHeldElsewhereIn(const QString& folder);

} // namespace zel
