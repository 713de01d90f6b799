#pragma once
// The program's own files in a folder it shares with the technician, and the writer of the
// temporary files that take a file's place whole.

#include <QByteArrayView>
#include <QLatin1String>
#include <QString>

namespace zel {

// The program's own files in a folder it shares with the technician (the temporary file of a
// write, the record of a panel's rename) carry a mark no technician's name carries: ".zelcor-",
// their kind, "-", the id of the process that made them, "-" and six random letters or digits:
// ".zelcor-tmp-4711-a1B2c3". Only a name of exactly that form is the program's own;
// "Project.XML.backup" or "PANEL1.bin.ab12cd" are the technician's and are never taken for a
// leftover. The name is the same length whatever file is written, so any name a file may have
// can be saved.
QString NewMarkedFileName(QLatin1String kind);
bool IsMarkedFileName(const QString& fileName, QLatin1String kind);
// The kind of the temporary file of a write.
inline constexpr QLatin1String kTemporaryKind{"tmp"};
// True for the name of a temporary file the writers above make beside a file.
bool IsTemporaryFileName(const QString& fileName);
// True when nothing may still write or need the marked file of that name: the process that made it
// no longer runs (a run that was killed or lost its power), or it is this process and no write or
// record of this run holds it. A file of a process that still runs (another program saving
// into the same folder) is never taken for a leftover.
bool MarkedFileMakerEnded(const QString& fileName);
// Keeps a marked file of this process from being taken for a leftover while it is in use.
class TMarkedFileInUse {
public:
    explicit TMarkedFileInUse(const QString& fileName);
    ~TMarkedFileInUse();
    TMarkedFileInUse(const TMarkedFileInUse&) = delete;
    TMarkedFileInUse& operator=(const TMarkedFileInUse&) = delete;

private:
    QString fName;
};

// A file written whole or not at all: the bytes go into a new marked temporary file beside it,
// which takes the file's place at Commit. A file that is a symbolic link is written through the
// link, as the file it points to (but see TMode::OwnerOnlyCopy). A write cancelled or destroyed before Commit leaves the old file
// as it was and removes its temporary file.
class TMarkedWrite {
public:
    TMarkedWrite() = default;
    ~TMarkedWrite();
    TMarkedWrite(const TMarkedWrite&) = delete;
    TMarkedWrite& operator=(const TMarkedWrite&) = delete;

    enum class TMode {
        Durable,          // the rights of the file it replaces, or those of a new file
        DurableOwnerOnly, // the owner's reading and writing only, from the start
        // Owner-only, without waiting for the disk at Commit, and a link in the file's place
        // replaced rather than written through: for reference copies of exchanged data.
        OwnerOnlyCopy,
        // A new file of that name (CommitAsNew), the rights of a new file: a link of that name is
        // never written through.
        NewFile,
    };
    // Opens the temporary file beside the file; Commit waits for the disk unless the mode says
    // otherwise.
    bool Open(const QString& fileName, TMode mode = TMode::Durable);
    bool Write(QByteArrayView bytes);
    bool Commit();
    // As Commit, but the temporary file takes the name only while nothing else has it (a file, a
    // folder or a link): never over what is there. False when it cannot, NameTaken() then true
    // when the name was taken; the temporary file goes either way.
    bool CommitAsNew();
    bool NameTaken() const { return fNameTaken; }
    void Cancel();
    // The system's reason of the step that failed.
    const QString& Error() const { return fError; }
    // The path of the temporary file while it is open.
    const QString& TemporaryPath() const { return fTemporary; }

private:
    bool Fail(int code);
    // Waits for the disk (unless the mode says otherwise) and closes the temporary file.
    bool Close();

    QString fTarget;
    QString fTemporary;
    int fFd = -1;
    bool fSync = true;
    bool fNameTaken = false;
    QString fError;
};

} // namespace zel
