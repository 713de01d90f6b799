#pragma once
// The program's own files in a folder it shares with the technician, the lock by which the
// program knows them, and the writer of the temporary files that take a file's place whole.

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
// can be saved. The id only tells who made the file: whether it is still in use is told by its
// lock alone (TMarkedFileLock), whatever number the name carries.
QString NewMarkedFileName(QLatin1String kind);
bool IsMarkedFileName(const QString& fileName, QLatin1String kind);
// The kind of the temporary file of a write.
inline constexpr QLatin1String kTemporaryKind{"tmp"};
// True for the name of a temporary file the writers above make beside a file.
bool IsTemporaryFileName(const QString& fileName);

class TMarkedFileLock;

// What an opening finds at the path of a marked file that is not one of its own writes.
enum class TMarkedFileFound {
    Leftover,  // a regular file nobody holds: a run that made it has ended; it is taken now
    InUse,     // a regular file a run of the program holds (this one, another, on another machine)
    NoFile,    // a link, a folder, a pipe, a device, or nothing: never the program's own file
};
// Asks the lock of the file at the path, without following a link or waiting on what is no
// regular file (nothing else is opened): a regular file whose lock is free is a leftover whatever
// process id its name carries, and *lock then holds it for its removal or settling; one whose
// lock is held is in use.
TMarkedFileFound FindMarkedFile(const QString& path, TMarkedFileLock* lock);

// A marked file this process holds: the file stays open with an exclusive lock (flock) on it for
// as long as the holder lives, so that no run of the program, here or on another machine that
// shares the folder, takes it for a leftover; the lock goes with the holder, and with the process
// when it ends in any way (a kill, a power cut). The lock belongs to this one opening of the file:
// another opening, in this process too, finds it held.
class TMarkedFileLock {
public:
    TMarkedFileLock() = default;
    ~TMarkedFileLock();
    TMarkedFileLock(TMarkedFileLock&& other) noexcept;
    TMarkedFileLock& operator=(TMarkedFileLock&& other) noexcept;
    TMarkedFileLock(const TMarkedFileLock&) = delete;
    TMarkedFileLock& operator=(const TMarkedFileLock&) = delete;

    bool Held() const { return fFd >= 0; }
    // The file held, by the path it was taken or written by.
    const QString& Path() const { return fPath; }
    // The open file, for reading what it holds.
    int Fd() const { return fFd; }
    // Removes the file while it is held, then lets it go; false, with *error saying why, when
    // it cannot be removed or its path names another file now (the file is then left).
    bool Remove(QString* error = nullptr);
    // Gives the file held another name in its folder and goes on holding it; false, with *error
    // saying why, when it cannot.
    bool MoveTo(const QString& path, QString* error = nullptr);
    // Lets the file go (it stays).
    void Release();

private:
    friend class TMarkedWrite;
    friend TMarkedFileFound FindMarkedFile(const QString&, TMarkedFileLock*);
    TMarkedFileLock(int fd, const QString& path) : fFd(fd), fPath(path) {}
    // True while the path still names the file held.
    bool PathNamesFile() const;

    int fFd = -1;
    QString fPath;
};

// A file written whole or not at all: the bytes go into a new marked temporary file beside it,
// held (TMarkedFileLock) while it is written, which takes the file's place at Commit. A file that
// is a symbolic link is written through the link, as the file it points to (but see
// TMode::OwnerOnlyCopy). A write cancelled or destroyed before Commit leaves the old file as it
// was and removes its temporary file.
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
   // The temporary file takes the file's place; with held given, the file written stays held
    // there under its own name (a marked file of the program's own, such as a record), with no
    // moment between the write and the hold in which another run could take it for a leftover.
    bool Commit(TMarkedFileLock* held = nullptr);
    // As Commit, but the temporary file takes the name only while nothing else has it (a file, a
    // folder or a link): never over what is there. False when it cannot, NameTaken() then true
    // when the name was taken; the temporary file goes either way.
    bool CommitAsNew();
    bool NameTaken() const { return fNameTaken; }
    void Cancel();
    // The system's reason of the step that failed.
    const QString& Error() const { return fError; }
    // The path of the temporary file while it is open.
    const QString& TemporaryPath() const { return fTemporary.Path(); }

private:
    bool Fail(int code);
    // Waits for the disk (unless the mode says otherwise) and closes the temporary file.
    bool Close();

    QString fTarget;
    int fWrite = -1;               // the temporary file, open for writing
    TMarkedFileLock fTemporary;    // the temporary file, held
    bool fSync = true;
    bool fNameTaken = false;
    QString fError;
};

} // namespace zel
