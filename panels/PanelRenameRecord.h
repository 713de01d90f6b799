#pragma once
// A panel's rename changes the project document and moves every file of the panel, one after
// another. Before its first step it writes a record of its own into the version folder (a marked
// file, core/MarkedFiles.h, holding the old and the new name) and removes it after its last. A
// run cut between (a kill, a power cut) leaves the record behind: the next opening of the version
// then moves every file of the panel to the name the project document lists, so that the panel
// shows under one name, old or new, with all its files.

#include "core/MarkedFiles.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zel {

class TPanelRenameRecord {
public:
    TPanelRenameRecord() = default;
    ~TPanelRenameRecord();
    TPanelRenameRecord(const TPanelRenameRecord&) = delete;
    TPanelRenameRecord& operator=(const TPanelRenameRecord&) = delete;

    // Writes the record of a rename from oldName to newName into the version folder; false, with
    // *error saying why and naming the file, when it cannot be written: the rename must not start.
    bool Begin(const QString& versionFolder, const QString& oldName, const QString& newName, QString* error);
    // Removes the record once the project and the files name the panel alike. A record that
    // cannot be removed is logged; the next opening finds the names alike and removes it.
    void End();
    // Leaves the record for the next opening to settle: the project could not be put back to
    // name the panel as its files do.
    void Leave();

    // Called after every step of a rename that leaves the folder as a cut run would find it: the
    // record written, the project saved, each file moved.
    static void StepDone();
    // What StepDone calls; for tests that look at the folder after each step.
    static std::function<void()>& StepHook();

private:
    QString fPath;
    std::unique_ptr<TMarkedFileInUse> fInUse;
};

// The kind of marked file the record is.
inline constexpr QLatin1String kRenameRecordKind{"renaming"};

// Settles every rename the version folder shows to have been cut, by a record of a run that has
// ended: the files of the panel go to the name of the two the project lists (panel names compared
// ignoring letter case), and the record is removed. When the project lists neither name the files
// stay as they are and the record goes; when a file cannot be moved (a file of the target name
// stands there) the files and the record stay. Either is logged.
void SettleInterruptedRenames(const QString& versionFolder, const QStringList& listedPanels);

} // namespace zel
