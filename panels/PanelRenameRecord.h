#pragma once
// A panel's rename changes the project document and moves the panel's documents
// (core/PanelDocuments.h), one after another. Before its first step it writes a record of its own
// into the version folder (a marked file, core/MarkedFiles.h, holding the old and the new name),
// holds it locked while it runs and removes it after its last. A run cut between (a kill, a power
// cut) leaves the record behind, its lock gone with the run: the next opening of the version then
// moves the panel's documents to the name the project document lists and writes that name into
// them, so that the panel shows under one name, old or new, with all its documents.

#include "core/MarkedFiles.h"
#include "core/ProjectDocumentCheck.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace zel {

class TPanelRenameRecord {
public:
    TPanelRenameRecord() = default;
    ~TPanelRenameRecord();
    TPanelRenameRecord(const TPanelRenameRecord&) = delete;
    TPanelRenameRecord& operator=(const TPanelRenameRecord&) = delete;

    // Writes the record of a rename from oldName to newName into the version folder and holds it;
    // false, with *error saying why and naming the file, when it cannot be written: the rename
    // must not start.
    bool Begin(const QString& versionFolder, const QString& oldName, const QString& newName, QString* error);
    // Removes the record once the project and the files name the panel alike. A record that
    // cannot be removed is logged; the next opening finds the names alike and removes it.
    void End();
    // Lets the record go for the next opening to settle: the project could not be put back to
    // name the panel as its files do.
    void Leave();

    // Called after every step of a rename that leaves the folder as a cut run would find it: the
    // record written, the project saved, each file moved, the name written into the documents.
    static void StepDone();
    // What StepDone calls; for tests that look at the folder after each step.
    static std::function<void()>& StepHook();

private:
    TMarkedFileLock fRecord;
};

// The kind of marked file the record is.
inline constexpr QLatin1String kRenameRecordKind{"renaming"};
// What a record that can never be settled is renamed to, beside where it was: its name and this.
inline constexpr QLatin1String kUnsettledRecordSuffix{".unsettled"};

// Settles every rename the version folder shows to have been cut: a record nobody holds (its
// lock is free, whatever process id its name carries; one a running program holds is left). The
// panel's documents go to the name of the two the project lists (compared ignoring letter case),
// the name inside them becomes that name, and the record is removed. When the project lists
// neither name the files stay as they are and the record goes (logged). A record that cannot be
// settled moves nothing and is told: one that names more than one old or new name, a name no file
// can have, or a panel whose document holds another model than the project lists is renamed aside
// (kUnsettledRecordSuffix), told once; one whose documents cannot move now (files of both names,
// a file that cannot be moved or written) stays for the next opening. The text to show: one line
// for each record not settled, naming it, the rename, the reason and the panel's files; empty when
// there is nothing to tell.
QString SettleInterruptedRenames(const QString& versionFolder, const TProjectDocumentCheck& listed);
// The same, the models of the listed panels read from the version's project document.
QString SettleInterruptedRenames(const QString& versionFolder, const QStringList& listedPanels);

} // namespace zel
