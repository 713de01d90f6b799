#pragma once
// The two writers that put a built-in document into a file, and the stamp rule by which a
// built-in file is renewed once a newer executable is installed.
//
// A stamp is a file's last-write time packed into 32 bits, local time with two-second
// resolution: year - 1980 in bits 31-25, month in 24-21, day in 20-16, hours in 15-11, minutes
// in 10-5, seconds / 2 in 4-0. Stamps compare as unsigned numbers, which orders them by time.
// All 32 bits set is the invalid stamp.
//
// Both writers write the text as ISO-8859-1 bytes (the built-in texts are 7-bit ASCII), exactly
// as held, through a temporary file that replaces the target only once it is complete; a failure
// raises EXmlFileError and leaves an existing file whole. A symbolic link is followed: its
// target is written.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace zel {

using TFileStamp = quint32;
inline constexpr TFileStamp kInvalidFileStamp = 0xFFFFFFFFu;

// The stamp of a local date and time; 0 for an invalid time or one before 1980.
TFileStamp FileStampFromDateTime(const QDateTime& time);
// The local date and time of a stamp; invalid for 0, the invalid stamp and impossible dates.
QDateTime DateTimeFromFileStamp(TFileStamp stamp);
// The stamp of a file's last-write time (a link's target); 0 when it cannot be read.
TFileStamp FileStampOf(const QString& fileName);
// The stamp of the running program file; 0 when it cannot be read. Callers compute it once per
// seeding run.
TFileStamp ExecutableStamp();

// True when a file with stamp fileStamp is to be rewritten from an executable with stamp
// exeStamp: the invalid stamp always, otherwise when exeStamp is the later one.
bool NeedsRewrite(TFileStamp exeStamp, TFileStamp fileStamp);

// Writes the text only when no file of that name exists; an existing file is left untouched,
// whatever it holds.
void WriteDocumentIfMissing(const QString& fileName, const QString& text);

// Writes the text when the file is missing, or when it exists and NeedsRewrite says it is older
// than the executable (a file whose time cannot be read counts as older); after writing, the
// file takes the time of exeStamp (when that is a valid time; a failure to set it is ignored, so
// the file keeps its fresh, later time and is not written again). A file as new as the
// executable or newer is kept, so a user's later change survives. A missing file is always
// written, even with an exeStamp of 0, because callers open the file right afterwards.
void WriteDocumentIfStale(const QString& fileName, const QString& text, TFileStamp exeStamp);

} // namespace zel
