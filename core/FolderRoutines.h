#pragma once
// Files and folders as the program handles them: a one-call text-file writer, copying and
// deleting folders, renaming and deleting the set of documents that belongs to one panel, and
// finding a file by a name whose letter case may differ from the one on disk.
//
// The folder routines never follow a symbolic link: a link found in a folder is copied or
// removed as the link itself, never the folder or file it points to.

#include "core/MarkedFiles.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <initializer_list>

namespace zel {

// The directory attribute of a folder entry.
constexpr quint32 faDirectory = 16;

// faDirectory for a real folder; 0 for a file or a symbolic link (also one to a folder).
quint32 FileAttributes(const QFileInfo& entry);
bool IsDirectoryAttr(quint32 attributes);
// True for a directory entry other than "." and "..".
bool IsSubFolder(const QString& name, quint32 attributes);

// Why a file could not be written, in the words a technician reads: "no space left on the
// device" when its file system is full, "not writable" when its folder or the file itself is
// not; else the system's reason as given.
QString WriteFailureReason(const QString& fileName, const QString& systemReason);

// Writes the parts one after another into a temporary file beside fileName that then replaces
// the file. False when any step fails (a full disk included): the old file is then left whole,
// and *error, when given, says why.
bool WriteFileAtomically(const QString& fileName, std::initializer_list<QByteArrayView> parts,
                         QString* error = nullptr);
// The same for a file only its owner may read and write: the temporary file has those rights
// before it takes the file's place, so the contents are never readable by others.
bool WriteOwnerOnlyFileAtomically(const QString& fileName, std::initializer_list<QByteArrayView> parts,
                                  QString* error = nullptr);
// An owner-only reference copy written the same way (created owner-only, then renamed over the
// old one, so a reader finds the old copy or the new one whole), but without waiting for the
// disk to confirm it: for the many small copies of exchanged data, where the newest copy may be
// lost to a machine crash, not half written over an older one.
bool WriteOwnerOnlyCopyAtomically(const QString& fileName, QByteArrayView bytes, QString* error = nullptr);

// How a write of a new file ended.
enum class TNewFileWrite {
    Written, // the file holds the parts
    Taken,   // a file, folder or link has the name: it is left as it is, nothing was written
    Failed,  // any other step failed: nothing was written
};
// Writes the parts into a new file of that name, whole or not at all, as WriteFileAtomically
// does, but never over anything that has the name (also taken meanwhile), nor through a link.
// *error, when given, says why it Failed.
TNewFileWrite WriteNewFileAtomically(const QString& fileName, std::initializer_list<QByteArrayView> parts,
                                     QString* error = nullptr);

// Compares a file with bytes that come piece by piece (a document as it is serialised), without
// holding either side whole in memory: the file holds exactly those bytes when it is the same to
// the end, so writing them would change nothing. A missing or unreadable file is never the same.
class TFileComparison {
public:
    explicit TFileComparison(const QString& fileName);
    // The next bytes the file should hold.
    void Expect(QByteArrayView bytes);
    // True while the file held the bytes expected so far; at the end, false when it holds more.
    bool Same() const { return fSame; }
    bool SameToTheEnd();

private:
    QFile fFile;
    bool fSame = false;
};

// The hidden folder into which files are set aside while they are deleted, in the folder that
// held them: ".deleting-" and the time in milliseconds. Only a name of exactly that form is one
// of the program's own; a folder of the technician named otherwise (".deleting-notes",
// ".deleting-123abc") is none.
QString NewAsideFolderName();
bool IsAsideFolderName(const QString& name);
// The hidden folder in which a panel's configuration is kept until the technician has said
// whether data read from the panel replaces it: ".keeping-" and a time in milliseconds; only a
// name of exactly that form is one of the program's own.
QString KeptFolderName(qint64 stamp);
bool IsKeptFolderName(const QString& name);
// The hidden folder that tells the answer Yes for the folder of kept files of that name, which it
// may replace: ".released-" and the same digits. What it holds is only ever deleted. An empty
// name for a name that is no folder of kept files.
QString ReleasedFolderName(const QString& keptFolderName);
bool IsReleasedFolderName(const QString& name);

// Writes the 8-bit text byte for byte, without any header, through a temporary file that then
// replaces the file; false when any step fails (the old file is then left as it was).
bool WriteTextFile(const QString& fileName, const QString& text);

// Creates the target folder when missing and copies every file of the source folder into it,
// overwriting files of the same name; sub-folders are not copied. A link to a file is made again
// holding what it holds (a relative link stays relative); a link to a folder, a named pipe, a
// device and a socket are left out, never opened. False when the source is no folder or any
// file could not be copied (the others are copied all the same).
bool CopyFolder(const QString& sourceFolder, const QString& targetFolder);

// Deletes every file and, depth first, every sub-folder below the folder, then the folder.
// A folder that is a symbolic link loses the link only. False for an empty name, for a name that
// is no folder, or when anything could not be deleted; true when the folder does not exist.
bool DeleteFolder(const QString& folder);

// The set of files of one panel is its documents (core/PanelDocuments.h), found as the program
// finds its files: "A.XML" and "A.sta" belong to the set "A"; "A.B.XML", "A.TXT" and "A.notes",
// files of the technician's, do not. True when the file name is one of the set's names.
bool IsFileOfSet(const QString& fileName, const QString& setName);
// How a move of a file set ended.
enum class TFileSetMove {
    Moved,         // every file of the set has its new name (also when the set was empty)
    TargetExists,  // a file of a target name exists (letter case ignored): nothing was moved
    Failed,        // a name is no valid name, or a move failed: what this call moved went back
};
// Renames the files of the set oldName (PanelDocumentsIn) to newName with the same extension, as
// a whole: every target is checked before the first move, and a file or folder
// of a target name in any letter case refuses the whole move, unless it is the set's own file
// (a change of letter case only). When a move fails, the files this call moved are moved back
// and *failedEntry, when given, names the file that could not be moved. afterEachMove, when
// given, is called after every file moved.
TFileSetMove RenameFileSet(const QString& folder, const QString& oldName, const QString& newName,
                           QString* failedEntry = nullptr, const std::function<void()>& afterEachMove = {});
// The check RenameFileSet makes before its first move: true when no file or folder of the folder
// holds a target name of the set (letter case ignored), other than the set's own files.
bool FileSetTargetsFree(const QString& folder, const QString& oldName, const QString& newName);
// Deletes the files of the set (PanelDocumentsIn); false when any file could not be
// deleted or the name is no valid name.
bool DeleteFileSet(const QString& folder, const QString& setName);

// The name of the existing entry that the path names: the path itself when it exists, else the
// entry of its folder whose name equals the last part ignoring letter case; empty text when
// there is none.
QString FindFileNoCase(const QString& path);

} // namespace zel
