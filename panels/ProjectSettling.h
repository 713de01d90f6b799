#pragma once
// What cut runs left in the versions of a project, settled before the project's folder is
// written into an archive or an archive is imported over it: the archive then holds each
// version as its next opening would find it. A rename cut by a kill leaves the panel's files
// under the name the project does not list, with a hidden record an archive does not carry; a
// delete cut short leaves the files set aside in a hidden folder. Written as they stand, the
// archive would list a panel it holds no file for, and no import would take it.

#include "panels/KeptConfiguration.h"

#include <QString>

namespace zel {

// For every version folder of the project folder whose project document can be taken, as an
// opening takes it: a rename cut by a kill is settled (SettleInterruptedRenames), a delete cut
// short finished or undone (SettleInterruptedDeletes), and then every configuration kept for an
// answer settled (SettleKeptFilesOfProject), whose result is returned for the technician's box.
TKeptSettling SettleCutRunsOfProject(const QString& projectFolder);

} // namespace zel
