#pragma once
// A panel's configuration kept while the technician has not yet said whether data read from the
// panel replaces it: a copy of the configuration is kept, as a whole, in a hidden folder of the
// version folder (".keeping-" and the time in milliseconds). The answer Yes lets the copy go;
// any other end puts it back over the panel's file.
//
// Beside the copies the folder holds a record of what each file a copy goes back over may hold
// (its size and SHA-256): as the read found it, and, written before the read writes its data,
// that data too, so whichever the file holds when a run is cut, the record names it. A run cut
// before the answer leaves the folder behind, and the next opening of the version settles it: a
// copy goes back only over a file that holds a state the record names (or over no file at all:
// the copy is then all there is), and only when it reads as a panel file of the model the project
// lists. Any other copy is set aside beside the panel's files under a name of its own, never over
// a file, never deleted, and told. The program's own files in the folder (the record, the
// waiting file, what a cut write leaves) are never told; they go with the folder.
//
// The program that waits on an answer holds the folder's waiting file locked until the answer
// is taken (the file is put in place already locked): no other program (another user, another
// session) settles the folder meanwhile; its opening tells that a read there waits for its
// answer, and it neither changes nor saves the panel read. Asking whether a program waits never
// makes the waiting file nor holds it against another program: a folder without one is being
// set up, and is left to its program. A waiting file another program cannot open or examine
// counts as locked. Where the folder's file system supports no locks, the read goes on without
// one. The lock goes with the program, however it ends, so the next opening after a kill
// settles the folder. The folder and its files take the access of the version folder: whoever
// may read the panel's files may lock the waiting file and get a true answer, and whoever may
// write them may settle the folder. The group's access comes only with the version folder's
// group: where that group cannot be given, the folder and its files are the owner's alone.
//
// A panel file that cannot be read as one (damaged, unreadable, or no regular file at all: a
// link, a folder) is no later save: the copy goes back over it, and what stood there is set
// aside beside it under a name of its own, as it was (a link as a link, a folder whole). A copy
// that cannot be moved back (its folder on another file system) is written back whole. A panel
// whose copy stands in a folder this run does not wait on (another program waits, or its copy
// could not be settled) is shown read-only in this run.
//
// The answer Yes first renames the folder to its released name (core/FolderRoutines.h), or,
// when the folder cannot be renamed, makes a folder of that name beside it; then it deletes
// them. A folder of kept files with a released folder beside it never goes back.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace zel {

struct TProjectDocumentCheck;

// The files to keep: each file name (in the version folder) with the contents to keep for it.
using TKeptFiles = QList<std::pair<QString, QByteArray>>;

// Keeps the contents in a new folder of kept files of the version folder, each written whole,
// with the record of what the files of those names hold now. The folder's path; empty text,
// with nothing left behind and *error saying why, when they cannot all be kept.
QString KeepFiles(const QString& versionFolder, const TKeptFiles& files, QString* error = nullptr);
// Records, before the read writes its data, what the files the copies go back over hold now and
// what is about to be written over them (the contents for each file name). False, with *error
// saying why, when the record could not be written: the one before stays, and the data must not
// be written.
bool RecordKeptFiles(const QString& keptFolder, const TKeptFiles& coming, QString* error = nullptr);
// How putting the kept files back ended.
enum class TPutBack {
    Done,       // every copy is back (or the file held it already)
    Replaced,   // every copy is back, a panel file that could not be read set aside for it
    SetAside,   // a file was saved since the read left it: that save stays, the copy is set aside
    Failed      // a copy could not go back: the folder stays for the next opening
};
// Puts every kept file back over the file of its name in the version folder, each in one rename
// (or, when the copy cannot leave its folder, its contents written whole over the file), then
// removes the folder; a file that holds the copy already is left as it is. A copy goes back only
// over a file that holds what the record names (or over no file): one saved since is left, and
// the copy is set aside beside it under a name of its own; a file that cannot be read as a panel
// file is set aside for the copy. *told gets the lines that say so (SetAside, Replaced), or the
// file that failed and why (Failed: the folder then stays, no longer waited on, for the next
// opening to settle).
TPutBack PutBackKeptFiles(const QString& keptFolder, QString* told = nullptr);
// Lets the kept files go (the answer took the new files): no opening puts them back after this,
// also when the folder cannot be deleted now. False, with *error naming the file and why, when
// the answer could not be written at all (the version cannot be written): the next opening then
// puts the copies back over the files that still hold what the read left.
bool ReleaseKeptFiles(const QString& keptFolder, QString* error = nullptr);
// Why the panel's file (in its version folder) may not be written by this run, as the folders
// of kept files stand now: a read of it that another program waits on keeps its configuration,
// a folder of kept files whose lock cannot be examined may, or its copy stands in a folder that
// was not settled (one an opening could not settle, or one whose program has ended since). Empty
// when none does.
QString KeptForAnotherProgram(const QString& panelFile);
// The reason a panel made read-only at its opening for KeptForAnotherProgram (opened from
// panelFile) stays so, looked at again now: when no read waits on it any longer, the panel shown
// may no longer be what its file holds, and the project is to be opened again.
QString KeptReasonNow(const QString& panelFile);

// What a settling of kept files tells the technician.
struct TKeptSettling {
    // Each copy not put back: where it is kept now, and why.
    QStringList NotPutBack;
    // Each panel file that could not be read, set aside for the copy put back over it.
    QStringList Replaced;
    // Each panel shown read-only in this run (by its name in the project), and why.
    QStringList ReadOnly;
    // Each panel (by its name in the project) whose copy stays where it is kept: it is shown
    // read-only until the next opening settles it.
    QStringList Unsettled;
};

// Settles, as the version opens, every folder of kept files that an earlier run left in the
// version folder (those of an answer this run still waits for are left alone), as the project
// document lists its panels.
TKeptSettling SettleKeptFiles(const QString& versionFolder, const TProjectDocumentCheck& listed);
// The same, before an archive is written or imported, for every version folder of the project
// folder whose project document can be read; a folder an opening of this run could not settle
// waits for the next opening (the panels then open may hold what the version's files hold).
TKeptSettling SettleKeptFilesOfProject(const QString& projectFolder);
// The one warning box's text for the copies not put back and the files set aside for them;
// empty for none.
QString KeptFilesNotice(const TKeptSettling& settled);
// The one information box's text for the panels shown read-only; empty for none.
QString KeptFilesReadOnlyNotice(const TKeptSettling& settled);

} // namespace zel
