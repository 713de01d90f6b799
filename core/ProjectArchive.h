#pragma once
// Project archives: a whole project folder (its version folders and their files) as one ZIP
// file, Deflate-compressed, entry names relative to the project folder with "/" between parts.
//
// An archive never carries what the program's own runs leave when they are cut: a folder of files
// set aside by a delete (IsAsideFolderName) and the temporary file of a write
// (IsTemporaryFileName). Writing leaves them out, and reading passes over such entries as if the
// archive did not hold them; either names them to its caller, so that nothing is left out
// unsaid. Every other file and folder is carried, hidden ones of the technician included.
//
// Writing never follows a symbolic link (links are left out) and goes through a temporary file
// beside the archive that takes its place only when complete. Reading checks every entry before
// anything is unpacked and refuses the whole archive for an entry that could land outside the
// target folder (an absolute path, a drive letter, a ".." part, "\" read as "/"), a name holding
// a character the project's files cannot hold (beyond Latin-1, or a control character), a link, more
// than 100,000 entries, more than 4 GiB unpacked, or two entries that name one file or folder when
// letter case is ignored (as the program looks its files up); an entry that inflates past its
// declared size or fails its check sum stops the unpacking.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zel {

inline constexpr qsizetype kMaxArchiveEntries = 100000;
inline constexpr quint64 kMaxArchiveUnpackedSize = quint64(4) << 30;

// One checked entry: its path relative to the target folder ("/" between parts, no "." or ".."
// parts, never empty) and, for a file, its declared unpacked size.
struct TArchiveEntry {
    QString path;
    bool folder = false;
    quint64 size = 0;
};

// The entry name of an archive as a path relative to the target folder: "\" read as "/", empty
// and "." parts dropped. Empty text, with *error set to the reason, for an absolute path, a drive
// letter or a ".." part; empty text without an error for a name that names the folder itself.
QString CheckedArchivePath(const QString& entryName, QString* error);

// Writes every folder and file below the folder into the archive file (replacing it as a whole).
// False, with *error saying why, when the folder is missing or anything could not be read or
// written; an existing archive file is then left as it was. *leftOut, when given, gets the paths
// (relative to the folder) of what was left out: the program's leftovers above, links and
// special files.
bool WriteFolderArchive(const QString& folder, const QString& archiveFile, QString* error,
                        QStringList* leftOut = nullptr);

// Reads the archive's directory and checks every entry without unpacking anything. False, with
// *error saying why, for an archive that cannot be read or that is refused by the rules above.
bool CheckArchive(const QString& archiveFile, QList<TArchiveEntry>* entries, QString* error);

// Checks the archive, then unpacks every entry into the folder, which must exist and should be
// empty (a temporary folder that the caller moves into place). False, with *error saying why,
// when the archive is refused or an entry could not be unpacked; the folder may then hold part of
// the archive, and the caller throws it away.
// *leftOut, when given, gets the paths of the entries passed over.
bool UnpackArchive(const QString& archiveFile, const QString& folder, QString* error,
                   QStringList* leftOut = nullptr);

// What an export or an import tells of the paths it left out, after its own message: a line
// naming them; empty text when nothing was left out.
QString LeftOutNotice(const QStringList& leftOut);

} // namespace zel
