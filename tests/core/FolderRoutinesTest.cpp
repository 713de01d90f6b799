#include "core/FileFailures.h"
#include "core/FolderRoutines.h"
#include "core/ValidName.h"
#include "tests/MarkedNames.h"
#include "tests/WatchedPipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

using namespace zel;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QStringList Entries(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// Removes the entry below the open folder, a folder with everything in it, by descriptors, so that
// no path length limits it; true when it is gone.
bool RemoveAt(int parent, const std::string& name)
{
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0)
        return ::unlinkat(parent, name.c_str(), 0) == 0;
    std::vector<std::string> names;
    if (DIR* dir = ::fdopendir(::dup(fd))) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string n = entry->d_name;
            if (n != "." && n != "..")
                names.push_back(n);
        }
        ::closedir(dir);
    }
    for (const std::string& n : names)
        RemoveAt(fd, n);
    ::close(fd);
    return ::unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0;
}

// A chain of folders, with a file at its end, nested deeper than any path can name (PATH_MAX):
// nobody can delete it through paths, the super-user included, so a folder holding it cannot be
// deleted whole. Made and removed through folder descriptors.
class TooDeepChain {
public:
    explicit TooDeepChain(const QString& top) : fTop(QFile::encodeName(top).toStdString())
    {
        std::string path = QFile::encodeName(QFileInfo(top).path()).toStdString();
        std::string name = QFile::encodeName(QFileInfo(top).fileName()).toStdString();
        int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        for (int level = 0; fd >= 0; ++level) {
            const int made = ::mkdirat(fd, name.c_str(), 0700);
            const int next = made == 0 ? ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY) : -1;
            ::close(fd);
            fd = next;
            path += "/" + name;
            if (path.size() > kPathMax)
                break;
            name = std::string(200, char('a' + level % 26));
        }
        if (fd < 0)
            return;
        const int file = ::openat(fd, "left.txt", O_WRONLY | O_CREAT | O_EXCL, 0600);
        ::close(fd);
        fValid = file >= 0;
        if (file >= 0)
            ::close(file);
        fLeft = QFile::decodeName(QByteArray::fromStdString(path + "/left.txt"));
    }
    ~TooDeepChain() { EXPECT_TRUE(RemoveAt(AT_FDCWD, fTop)) << "the chain could not be cleared"; }
    TooDeepChain(const TooDeepChain&) = delete;
    TooDeepChain& operator=(const TooDeepChain&) = delete;

    bool IsValid() const { return fValid; }
    // The file at the end of the chain, by its (too long) path.
    QString LeftFile() const { return fLeft; }
    // Whether that file is still there, looked up one folder at a time.
    bool LeftFileExists() const
    {
        const QByteArray path = QFile::encodeName(fLeft);
        int fd = ::open(path.startsWith('/') ? "/" : ".", O_RDONLY | O_DIRECTORY);
        for (const QByteArray& part : path.split('/')) {
            if (fd < 0 || part.isEmpty())
                continue;
            const int next = ::openat(fd, part.constData(), part == "left.txt" ? O_RDONLY : O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }

private:
    static constexpr std::size_t kPathMax = PATH_MAX;
    std::string fTop;
    QString fLeft;
    bool fValid = false;
};

class FolderRoutines : public ::testing::Test {
protected:
    QString Path(const QString& relative) const { return m_dir.filePath(relative); }
    QTemporaryDir m_dir;
};

// ---- Names ----

TEST(ValidName, RefusesNamesThatAreNoSinglePathPart)
{
    const QString refused[] = {
        "", ".", "..", "a/b", "/abs", "a\\b", "a*", "?", "a\tb", "a\nb",
        QString("a") + QChar(0x7F), QString("a") + QChar(0x85), QString(QChar(0)),
    };
    for (const QString& name : refused)
        EXPECT_FALSE(IsValidName(name)) << name.toStdString();
    for (const char* name : {"Panel 1", "A.B", "...", "01_00_00", "x.", "Zon\xC3\xA9"})
        EXPECT_TRUE(IsValidName(QString::fromUtf8(name))) << name;
}

// A name the files cannot hold, or one too long to stand as a file name with its extension and
// the suffix of a temporary file, is refused; the refusal says which and why.
TEST(ValidName, NamesTheFilesCannotHoldAreRefusedWithTheReason)
{
    struct Case {
        const char* label;
        QString name;
        bool valid;
        QString refusal;
    };
    const QString beyond = QStringLiteral("The project's files cannot hold these characters; they were not taken: ");
    const QString tooLong = QStringLiteral("The name is too long for a file name: at most 244 bytes.");
    const Case cases[] = {
        {"Latin-1 letters", QString::fromUtf8("Caf\xC3\xA9 Gen\xC3\xA8ve"), true, {}},
        {"Polish letters", QString::fromUtf8("\xC5\x81\xC3\xB3""d\xC5\xBA"), false, beyond + QString::fromUtf8("\xC5\x81\xC5\xBA")},
        {"euro sign", QString::fromUtf8("Caf\xE2\x82\xAC"), false, beyond + QString::fromUtf8("\xE2\x82\xAC")},
        {"longest name", QString(244, u'n'), true, {}},
        {"one byte more", QString(245, u'n'), false, tooLong},
        {"286 characters", QString(286, u'p'), false, tooLong},
        {"123 two-byte letters", QString(123, QChar(0xE9)), false, tooLong},
        {"a separator", QStringLiteral("a/b"), false, QStringLiteral("Invalid file name")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidName(c.name), c.valid) << c.label;
        EXPECT_EQ(NameRefusal(c.name), c.refusal) << c.label;
    }
    EXPECT_EQ(NameRefusal(QStringLiteral("a*"), "Invalid panel name"), QStringLiteral("Invalid panel name"));
}

// A failure without a reason of its own gets the system's reason for the name: a name too long for
// the file system says so.
TEST(FileFailures, ANameTooLongGivesTheSystemsReason)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QString(286, u'p'));
    EXPECT_FALSE(QDir().mkpath(folder));
    EXPECT_EQ(FileOperationFailure(TFileOperation::Write, folder),
              QStringLiteral("Cannot write file \"%1\". File name too long").arg(folder));
}

TEST(ValidName, InsideFolder)
{
    EXPECT_TRUE(IsInsideFolder("/a/b", "/a/b/c"));
    EXPECT_TRUE(IsInsideFolder("/a/b/", "/a/b/c/d/"));
    EXPECT_FALSE(IsInsideFolder("/a/b", "/a/b"));
    EXPECT_FALSE(IsInsideFolder("/a/b/", "/a/b/"));
    EXPECT_FALSE(IsInsideFolder("/a/b", "/a/bc"));
    EXPECT_FALSE(IsInsideFolder("/a/b", "/a/b/../c"));
    EXPECT_FALSE(IsInsideFolder("/a/b", "/a/b/c/../../x"));
    EXPECT_TRUE(IsInsideFolder("", "file.XML")); // the current directory
    EXPECT_FALSE(IsInsideFolder("", "../file.XML"));
}

TEST(FolderAttributes, DirectoryEntries)
{
    EXPECT_TRUE(IsDirectoryAttr(faDirectory));
    EXPECT_TRUE(IsDirectoryAttr(faDirectory | 1));
    EXPECT_FALSE(IsDirectoryAttr(32));
    EXPECT_TRUE(IsSubFolder("sub", faDirectory));
    EXPECT_FALSE(IsSubFolder(".", faDirectory));
    EXPECT_FALSE(IsSubFolder("..", faDirectory));
    EXPECT_FALSE(IsSubFolder("file", 0));
}

TEST_F(FolderRoutines, LinksAreNoSubFolders)
{
    QDir().mkpath(Path("real"));
    ASSERT_TRUE(QFile::link(Path("real"), Path("link")));
    EXPECT_EQ(FileAttributes(QFileInfo(Path("real"))), faDirectory);
    EXPECT_EQ(FileAttributes(QFileInfo(Path("link"))), 0u);
}

// ---- WriteTextFile ----

TEST_F(FolderRoutines, WriteTextFileWritesLatin1BytesAndReplacesTheFile)
{
    const QString file = Path("out.txt");
    EXPECT_TRUE(WriteTextFile(file, QString::fromUtf8("Zon\xC3\xA9 1\r\nline two and more")));
    EXPECT_EQ(ReadAll(file), QByteArray("Zon\xE9 1\r\nline two and more"));
    EXPECT_TRUE(WriteTextFile(file, "short"));
    EXPECT_EQ(ReadAll(file), QByteArray("short"));
    EXPECT_TRUE(WriteTextFile(file, ""));
    EXPECT_EQ(ReadAll(file), QByteArray());
    EXPECT_EQ(Entries(m_dir.path()), QStringList{"out.txt"}); // no temporary file left
}

TEST_F(FolderRoutines, WriteTextFileFailures)
{
    EXPECT_FALSE(WriteTextFile("", "x"));
    EXPECT_FALSE(WriteTextFile(Path("missing/out.txt"), "x"));
    QDir().mkpath(Path("folder"));
    EXPECT_FALSE(WriteTextFile(Path("folder"), "x"));
    EXPECT_TRUE(QFileInfo(Path("folder")).isDir());
}

// ---- TFileComparison ----

bool FileHolds(const QString& fileName, std::initializer_list<QByteArrayView> parts)
{
    TFileComparison comparison(fileName);
    for (QByteArrayView part : parts)
        comparison.Expect(part);
    return comparison.SameToTheEnd();
}

TEST_F(FolderRoutines, FileComparisonFindsOnlyTheSameBytes)
{
    // Longer than the read buffer, so a difference in a later block counts too.
    QByteArray big(200000, 'x');
    const QString file = Path("f.bin");
    Write(file, "head" + big + "tail");
    EXPECT_TRUE(FileHolds(file, {"head", big, "tail"}));
    EXPECT_TRUE(FileHolds(file, {"he", "ad" + big + "t", "", "ail"}));
    EXPECT_FALSE(FileHolds(file, {"head", big, "tai"}));           // shorter
    EXPECT_FALSE(FileHolds(file, {"head", big, "tail!"}));         // longer
    EXPECT_FALSE(FileHolds(file, {"head", big, "tall"}));          // last byte but one
    QByteArray changed = big;
    changed[150000] = 'y';
    EXPECT_FALSE(FileHolds(file, {"head", changed, "tail"}));      // in a later block
    EXPECT_FALSE(FileHolds(Path("missing.bin"), {"x"}));
    EXPECT_FALSE(FileHolds(Path("missing.bin"), {}));
    Write(Path("empty.bin"), "");
    EXPECT_TRUE(FileHolds(Path("empty.bin"), {}));
    EXPECT_FALSE(FileHolds(Path("empty.bin"), {"x"}));
    QDir().mkpath(Path("folder"));
    EXPECT_FALSE(FileHolds(Path("folder"), {}));
}

// ---- CopyFolder ----

TEST_F(FolderRoutines, CopyFolderCopiesFilesOnlyAndOverwrites)
{
    Write(Path("src/a.txt"), "new a");
    Write(Path("src/B.XML"), "<b/>");
    Write(Path("src/.hidden"), "h");
    Write(Path("src/sub/deep.txt"), "deep");
    Write(Path("dst/a.txt"), "old a, longer than the new one");
    Write(Path("dst/keep.txt"), "keep");

    EXPECT_TRUE(CopyFolder(Path("src"), Path("dst")));
    EXPECT_EQ(ReadAll(Path("dst/a.txt")), "new a");
    EXPECT_EQ(ReadAll(Path("dst/B.XML")), "<b/>");
    EXPECT_EQ(ReadAll(Path("dst/.hidden")), "h");
    EXPECT_EQ(ReadAll(Path("dst/keep.txt")), "keep");
    EXPECT_FALSE(QFileInfo::exists(Path("dst/sub"))); // sub-folders are not copied

    // A missing target is created, also several levels deep.
    EXPECT_TRUE(CopyFolder(Path("src"), Path("new/level/dst")));
    EXPECT_EQ(ReadAll(Path("new/level/dst/B.XML")), "<b/>");
    // Onto itself: nothing changes.
    EXPECT_TRUE(CopyFolder(Path("src"), Path("src/")));
    EXPECT_EQ(ReadAll(Path("src/a.txt")), "new a");
}

TEST_F(FolderRoutines, CopyFolderFailures)
{
    EXPECT_FALSE(CopyFolder(Path("missing"), Path("dst")));
    EXPECT_FALSE(CopyFolder("", Path("dst")));
    Write(Path("file"), "x");
    EXPECT_FALSE(CopyFolder(Path("file"), Path("dst")));

    // A file that cannot be copied makes the result false; the others are copied.
    Write(Path("src/a.txt"), "a");
    Write(Path("src/b.txt"), "b");
    QDir().mkpath(Path("dst2/a.txt"));
    EXPECT_FALSE(CopyFolder(Path("src"), Path("dst2")));
    EXPECT_EQ(ReadAll(Path("dst2/b.txt")), "b");
}

TEST_F(FolderRoutines, CopyFolderNeverWritesThroughLinks)
{
    Write(Path("outside/target.txt"), "outside");
    Write(Path("outside/dir/x.txt"), "x");
    Write(Path("src/a.txt"), "a");
    ASSERT_TRUE(QFile::link(Path("outside/target.txt"), Path("src/filelink")));
    ASSERT_TRUE(QFile::link(Path("outside/dir"), Path("src/dirlink")));
    QDir().mkpath(Path("dst"));
    // A link in the target named like a source file must not carry the copy elsewhere.
    ASSERT_TRUE(QFile::link(Path("outside/target.txt"), Path("dst/a.txt")));

    EXPECT_TRUE(CopyFolder(Path("src"), Path("dst")));
    EXPECT_EQ(ReadAll(Path("outside/target.txt")), "outside");
    EXPECT_FALSE(QFileInfo(Path("dst/a.txt")).isSymLink());
    EXPECT_EQ(ReadAll(Path("dst/a.txt")), "a");
    EXPECT_TRUE(QFileInfo(Path("dst/filelink")).isSymLink()); // copied as the link
    EXPECT_EQ(QFileInfo(Path("dst/filelink")).symLinkTarget(), Path("outside/target.txt"));
    EXPECT_FALSE(QFileInfo(Path("dst/dirlink")).exists());
}

// A link relative to its folder is made again as it is, pointing within the copy; a named pipe,
// a socket and a link to a folder are left out and named, never opened (a pipe would hold the
// copy for good), and a device reached through a link stays a link.
TEST_F(FolderRoutines, CopyFolderKeepsRelativeLinksAndLeavesOutWhatIsNoFile)
{
    Write(Path("src/Plan.txt"), "plan");
    QDir().mkpath(Path("src/Sub"));
    ASSERT_EQ(::symlink("Plan.txt", QFile::encodeName(Path("src/Latest plan.txt")).constData()), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(Path("src/Zero.XML")).constData()), 0);
    ASSERT_EQ(::symlink("Sub", QFile::encodeName(Path("src/SubLink")).constData()), 0);
    zel::test::WatchedPipe pipe(Path("src/NOTES.TXT"));
    ASSERT_TRUE(pipe.Made());

    QString error;
    QStringList leftOut;
    EXPECT_TRUE(CopyFolder(Path("src"), Path("dst"), &error, &leftOut)) << error.toStdString();
    leftOut.sort();
    EXPECT_EQ(leftOut, (QStringList{"NOTES.TXT (a named pipe)", "SubLink (a link to a folder)"}));
    EXPECT_EQ(QFile::symLinkTarget(Path("dst/Latest plan.txt")), Path("dst/Plan.txt")) << "relative, within the copy";
    char target[64] = {};
    ASSERT_GT(::readlink(QFile::encodeName(Path("dst/Latest plan.txt")).constData(), target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "Plan.txt");
    EXPECT_EQ(ReadAll(Path("dst/Latest plan.txt")), "plan");
    EXPECT_TRUE(QFileInfo(Path("dst/Zero.XML")).isSymLink());
    EXPECT_EQ(QFile::symLinkTarget(Path("dst/Zero.XML")), QStringLiteral("/dev/zero"));
    EXPECT_FALSE(QFileInfo::exists(Path("dst/NOTES.TXT")));
    EXPECT_FALSE(pipe.Opened()) << "the pipe was opened";
    EXPECT_FALSE(QFileInfo(Path("dst/SubLink")).isSymLink());
}

// ---- DeleteFolder ----

TEST_F(FolderRoutines, DeleteFolderRemovesTheWholeTree)
{
    Write(Path("tree/a.txt"), "a");
    Write(Path("tree/.hidden"), "h");
    Write(Path("tree/sub/b.txt"), "b");
    Write(Path("tree/sub/deeper/c.txt"), "c");
    QDir().mkpath(Path("tree/empty"));
    EXPECT_TRUE(DeleteFolder(Path("tree/")));
    EXPECT_FALSE(QFileInfo::exists(Path("tree")));
}

TEST_F(FolderRoutines, DeleteFolderArguments)
{
    EXPECT_FALSE(DeleteFolder(""));
    EXPECT_TRUE(DeleteFolder(Path("missing")));
    Write(Path("file.txt"), "x");
    EXPECT_FALSE(DeleteFolder(Path("file.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path("file.txt")));
}

TEST_F(FolderRoutines, DeleteFolderNeverFollowsLinks)
{
    Write(Path("outside/keep.txt"), "keep");
    Write(Path("tree/a.txt"), "a");
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/dirlink")));
    ASSERT_TRUE(QFile::link(Path("outside/keep.txt"), Path("tree/filelink")));
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("tree/dangling")));
    EXPECT_TRUE(DeleteFolder(Path("tree")));
    EXPECT_FALSE(QFileInfo::exists(Path("tree")));
    EXPECT_EQ(ReadAll(Path("outside/keep.txt")), "keep");

    // A folder named by a link, with or without the trailing "/": only the link goes.
    ASSERT_TRUE(QFile::link(Path("outside"), Path("projlink")));
    EXPECT_TRUE(DeleteFolder(Path("projlink/")));
    EXPECT_FALSE(QFileInfo(Path("projlink")).isSymLink());
    EXPECT_EQ(ReadAll(Path("outside/keep.txt")), "keep");
}

TEST_F(FolderRoutines, DeleteFolderReportsWhatWasLeft)
{
    Write(Path("tree/b.txt"), "b");
    Write(Path("tree/sub/c.txt"), "c");
    const TooDeepChain chain(Path("tree/deep"));
    ASSERT_TRUE(chain.IsValid());
    ASSERT_FALSE(QFileInfo::exists(chain.LeftFile())) << "the chain must be out of reach of a path";

    EXPECT_FALSE(DeleteFolder(Path("tree")));
    EXPECT_TRUE(QFileInfo::exists(Path("tree/deep")));
    EXPECT_FALSE(QFileInfo::exists(Path("tree/b.txt"))); // the rest was deleted
    EXPECT_FALSE(QFileInfo::exists(Path("tree/sub")));
    EXPECT_TRUE(chain.LeftFileExists());
}

TEST_F(FolderRoutines, OwnerOnlyWriteLeavesAFileOnlyItsOwnerCanRead)
{
    // The durable writer and the one for reference copies (no wait for the disk) behave alike.
    const struct {
        const char* name;
        std::function<bool(const QString&, QByteArrayView, QString*)> write;
    } writers[] = {
        {"durable", [](const QString& f, QByteArrayView b, QString* e) { return WriteOwnerOnlyFileAtomically(f, {b}, e); }},
        {"copy", [](const QString& f, QByteArrayView b, QString* e) { return WriteOwnerOnlyCopyAtomically(f, b, e); }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        const QString file = Path(QStringLiteral("copy-%1.bin").arg(QLatin1String(writer.name)));
        Write(file, "old");
        ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        ASSERT_TRUE(writer.write(file, "new", nullptr));
        EXPECT_EQ(ReadAll(file), "new");
        EXPECT_EQ(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        EXPECT_TRUE(QFile::permissions(file) & QFile::ReadOwner);

        // A missing folder: an error, and nothing left behind.
        QString error;
        EXPECT_FALSE(writer.write(Path("missing/copy.bin"), "x", &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Path("missing")));
    }

    // A link in a copy's place is replaced, the file it points at left alone (the durable writer
    // writes through links on purpose, keeping them).
    Write(Path("target.txt"), "keep");
    ASSERT_TRUE(QFile::link(Path("target.txt"), Path("link.bin")));
    ASSERT_TRUE(WriteOwnerOnlyCopyAtomically(Path("link.bin"), "copy"));
    EXPECT_FALSE(QFileInfo(Path("link.bin")).isSymLink());
    EXPECT_EQ(ReadAll(Path("link.bin")), "copy");
    EXPECT_EQ(ReadAll(Path("target.txt")), "keep");
    EXPECT_EQ(QDir(Path(QString())).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name),
              QStringList({"copy-copy.bin", "copy-durable.bin", "link.bin", "target.txt"}))
        << "no temporary file left";
}

// ---- The program's own leftovers ----

// The names of what the program's cut runs leave, against the technician's names like them.
TEST(OwnLeftovers, OnlyTheProgramsOwnNamesAreTemporaryFilesOrFoldersSetAside)
{
    struct Case {
        const char* name;
        bool temporary;
        bool aside;
        bool kept = false;
        bool released = false;
    } cases[] = {
        {".zelcor-tmp-4711-hNayYy", true, false}, {".zelcor-tmp-1-a1B2c3", true, false},
        // The technician's names, also of the shape the program's temporary files once had.
        {"PANEL1.XML.hNayYy", false, false},  {"Project.XML.DgNvZV", false, false},
        {"Project.XML.backup", false, false}, {"project.xml.abcdef", false, false},
        {"PANEL1.bin.ab12cd", false, false},  {"PANEL1.HIS.copied", false, false},
        // Any number: it only tells who made the file, never whether it is in use.
        {".zelcor-tmp-0-hNayYy", true, false}, {".zelcor-tmp--1-hNayYy", true, false},
        {".zelcor-tmp-4711-hNayYy-P.XML", false, false},
        {".zelcor-tmp-47x1-hNayYy", false, false}, {".zelcor-tmp-4711-hNayY", false, false},
        {"zelcor-tmp-4711-hNayYy", false, false}, {".Zelcor-tmp-4711-hNayYy", false, false},
        {".zelcor-renaming-4711-hNayYy", false, false}, {"PANEL1.XML.zelcor-tmp-4711-hNayYy", false, false},
        {".deleting-1765000000001", false, true}, {".deleting-1", false, true},
        {"Site.plan.backup", false, false},   {"PANEL1.ACT.v2copy", false, false},
        {"PANEL1.XML", false, false},         {"PANEL1.XML.BAK", false, false},
        {"Notes.backup", false, false},       {".XML.hNayYy", false, false},
        {".deleting-notes", false, false},    {".deleting-123abc", false, false},
        {".deleting-", false, false},         {"deleting-123", false, false},
        {".keeping-1765000000001", false, false, true}, {".keeping-notes", false, false},
        {".released-1765000000001", false, false, false, true}, {".released-notes", false, false},
        {".released-", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTemporaryFileName(c.name), c.temporary) << c.name;
        EXPECT_EQ(IsAsideFolderName(c.name), c.aside) << c.name;
        EXPECT_EQ(IsKeptFolderName(c.name), c.kept) << c.name;
        EXPECT_EQ(IsReleasedFolderName(c.name), c.released) << c.name;
    }
    EXPECT_TRUE(IsAsideFolderName(NewAsideFolderName()));
    EXPECT_TRUE(IsKeptFolderName(KeptFolderName(1765000000001)));
    EXPECT_EQ(ReleasedFolderName(KeptFolderName(1765000000001)), QStringLiteral(".released-1765000000001"));
    EXPECT_EQ(ReleasedFolderName(QStringLiteral(".keeping-notes")), QString());

    // The name the writer's temporary file really takes.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TMarkedWrite write;
    ASSERT_TRUE(write.Open(dir.filePath(QStringLiteral("PANEL1.XML"))));
    EXPECT_TRUE(IsTemporaryFileName(QFileInfo(write.TemporaryPath()).fileName())) << write.TemporaryPath().toStdString();
    write.Cancel();
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

// Whether a marked file is in use is told by its lock alone: a file nobody holds is a leftover
// whatever process id its name carries (this run's, a running program's such as number 1, one
// that ended, 0, -1), and is taken for its removal; one another program holds is in use and
// stays, and so is one this run writes or holds itself, asked by another opening of this run.
TEST(OwnLeftovers, TheLockTellsALeftoverWhateverNumberItsNameCarries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const qint64 pid : {qint64(1), qint64(::getpid()), qint64(::getppid()), zel::test::EndedProcessId(),
                             qint64(0), qint64(-1)}) {
        const QString path = dir.filePath(zel::test::MarkedName("renaming", pid));
        Write(path, "from=A\nto=B\n");
        {
            const zel::test::THeldByAnotherProgram other(path);
            ASSERT_TRUE(other.Holds());
            TMarkedFileLock lock;
            EXPECT_EQ(FindMarkedFile(path, &lock), TMarkedFileFound::InUse) << pid;
            EXPECT_FALSE(lock.Held());
        }
        TMarkedFileLock lock;
        ASSERT_EQ(FindMarkedFile(path, &lock), TMarkedFileFound::Leftover) << pid;
        ASSERT_TRUE(lock.Held());
        TMarkedFileLock again;
        EXPECT_EQ(FindMarkedFile(path, &again), TMarkedFileFound::InUse) << "held by the first opening";
        EXPECT_TRUE(lock.Remove());
        EXPECT_FALSE(QFileInfo::exists(path)) << pid;
    }

    // This run's own files: the temporary file of a write while it is written, and a file it keeps
    // held under its own name after the write.
    TMarkedWrite write;
    ASSERT_TRUE(write.Open(dir.filePath(QStringLiteral("PANEL1.XML"))));
    TMarkedFileLock lock;
    EXPECT_EQ(FindMarkedFile(write.TemporaryPath(), &lock), TMarkedFileFound::InUse);
    const QString record = dir.filePath(NewMarkedFileName(QLatin1String("renaming")));
    TMarkedWrite recordWrite;
    ASSERT_TRUE(recordWrite.Open(record));
    ASSERT_TRUE(recordWrite.Write("from=A\n"));
    TMarkedFileLock held;
    ASSERT_TRUE(recordWrite.Commit(&held));
    EXPECT_EQ(FindMarkedFile(record, &lock), TMarkedFileFound::InUse) << "held after its write";
    held.Release();
    EXPECT_EQ(FindMarkedFile(record, &lock), TMarkedFileFound::Leftover) << "let go";
    lock.Release();

    // What is no regular file is never the program's own, and is not waited on.
    const QString link = dir.filePath(zel::test::MarkedName("tmp", 1));
    ASSERT_TRUE(QFile::link(record, link));
    const QString pipe = dir.filePath(zel::test::MarkedName("tmp", 2));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(zel::test::MarkedName("tmp", 3));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {link, pipe, folder, dir.filePath(zel::test::MarkedName("tmp", 4))})
        EXPECT_EQ(FindMarkedFile(path, &lock), TMarkedFileFound::NoFile) << path.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(record));
}

// ---- File sets ----

// A panel's set is its documents: the name and one of the kinds the program writes for a panel.
TEST(FileSets, MembershipIsTheNameAndOneOfThePanelsDocumentKinds)
{
    struct Case {
        const char* file;
        const char* set;
        bool member;
    } cases[] = {
        {"A.XML", "A", true},   {"a.xml", "A", true},     {"A.sta", "a", true},
        {"A.B.XML", "A", false}, {"A.B.XML", "A.B", true}, {"AB.XML", "A", false},
        {"A", "A", false},      {"B.XML", "A", false},    {"xA.XML", "A", false},
        {"A.DSH", "A", true},   {"A.ORG", "A", true},     {"A.EXT", "A", true},
        // The technician's files beside them.
        {"A.TXT", "A", false},  {"A.notes", "A", false},  {"a.txt", "A", false},
        {"A.XML.BAK", "A", false}, {"A.pdf", "A", false}, {"A.", "A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFileOfSet(c.file, c.set), c.member) << c.file << " in " << c.set;
}

// The documents are found as the program finds its files: the name exactly, else the first in
// other letter case; another letter case beside the exact name is the technician's, and so is a
// file of a kind the program does not write, whatever its name starts with.
TEST_F(FolderRoutines, AFileSetMovesAndGoesWithThePanelsDocumentsOnly)
{
    const QStringList technicians = {"PANEL2.TXT", "PANEL2.notes", "panel2.txt", "PANEL2.XML.BAK", "PANEL2.B.XML",
                                     "PANEL2",     "panel2.xml",   "PANEL2X.XML", "Panel2.pdf"};
    const auto plant = [&] {
        for (const char* name : {"PANEL2.XML", "panel2.act", "PANEL2.Hst"})
            Write(Path(QString("v/") + name), name);
        for (const QString& name : technicians)
            Write(Path("v/" + name), name.toLatin1());
    };
    plant();
    EXPECT_EQ(RenameFileSet(Path("v"), "PANEL2", "NORTH"), TFileSetMove::Moved);
    QStringList expected = technicians + QStringList{"NORTH.XML", "NORTH.act", "NORTH.Hst"};
    expected.sort();
    EXPECT_EQ(Entries(Path("v")), expected);
    for (const QString& name : technicians)
        EXPECT_EQ(ReadAll(Path("v/" + name)), name.toLatin1()) << name.toStdString();

    ASSERT_TRUE(QDir(Path("v")).removeRecursively());
    plant();
    EXPECT_TRUE(DeleteFileSet(Path("v"), "PANEL2"));
    expected = technicians;
    expected.sort();
    EXPECT_EQ(Entries(Path("v")), expected);
}

TEST_F(FolderRoutines, RenameFileSetMovesTheWholeSetOrNothing)
{
    for (const char* name : {"A.XML", "A.EXT", "a.sta", "A.B.XML", "AB.XML", "c.act", "A.ACT"})
        Write(Path(QString("v/") + name), name);
    QDir().mkpath(Path("v/A.dir"));
    const QStringList before = Entries(Path("v"));

    // c.act holds the target of A.ACT (letter case ignored): nothing moves.
    EXPECT_EQ(RenameFileSet(Path("v/"), "A", "C"), TFileSetMove::TargetExists);
    EXPECT_EQ(Entries(Path("v")), before);
    EXPECT_EQ(ReadAll(Path("v/c.act")), "c.act");

    EXPECT_EQ(RenameFileSet(Path("v"), "A", "E"), TFileSetMove::Moved);
    EXPECT_EQ(Entries(Path("v")),
              (QStringList{"A.B.XML", "A.dir", "AB.XML", "E.ACT", "E.EXT", "E.XML", "E.sta", "c.act"}));
    EXPECT_EQ(ReadAll(Path("v/E.sta")), "a.sta");

    EXPECT_EQ(RenameFileSet(Path("v"), "a.b", "D"), TFileSetMove::Moved);
    EXPECT_EQ(ReadAll(Path("v/D.XML")), "A.B.XML");
}

TEST_F(FolderRoutines, RenameFileSetAllowsAChangeOfLetterCase)
{
    for (const char* name : {"Old.XML", "Old.ACT"})
        Write(Path(QString("v/") + name), name);
    EXPECT_EQ(RenameFileSet(Path("v"), "Old", "OLD"), TFileSetMove::Moved);
    EXPECT_EQ(Entries(Path("v")), (QStringList{"OLD.ACT", "OLD.XML"}));
}

TEST_F(FolderRoutines, RenameFileSetMovesBackWhatItMovedWhenAMoveFails)
{
    for (const char* name : {"A.ACT", "A.XML"})
        Write(Path(QStringLiteral("v/") + name), name);
    // After the first move, something that is no file stands where the next one goes.
    const auto blockTheRest = [this] {
        for (const char* name : {"N.ACT", "N.XML"})
            if (!QFileInfo::exists(Path(QStringLiteral("v/") + name)))
                QDir().mkpath(Path(QStringLiteral("v/") + name));
    };
    QString failed;
    EXPECT_EQ(RenameFileSet(Path("v"), "A", "N", &failed, blockTheRest), TFileSetMove::Failed);
    EXPECT_FALSE(failed.isEmpty());
    EXPECT_TRUE(ReadAll(Path("v/A.ACT")) == "A.ACT" && ReadAll(Path("v/A.XML")) == "A.XML");
    EXPECT_EQ(Entries(Path("v")).filter(QStringLiteral("A.")), (QStringList{"A.ACT", "A.XML"}));
}

TEST_F(FolderRoutines, RenameFileSetRefusesInvalidNames)
{
    Write(Path("v/A.XML"), "a");
    for (const char* bad : {"", "..", "../x", "sub/x", "*"})
        EXPECT_EQ(RenameFileSet(Path("v"), "A", bad), TFileSetMove::Failed) << bad;
    EXPECT_EQ(RenameFileSet(Path("v"), "*", "B"), TFileSetMove::Failed);
    EXPECT_EQ(Entries(Path("v")), QStringList{"A.XML"});
    EXPECT_EQ(Entries(m_dir.path()), QStringList{"v"});
}

TEST_F(FolderRoutines, DeleteFileSetTouchesOnlyTheSet)
{
    for (const char* name : {"A.XML", "a.sta", "A.B.XML", "AB.XML"})
        Write(Path(QString("v/") + name), name);
    EXPECT_FALSE(DeleteFileSet(Path("v"), "*"));
    EXPECT_FALSE(DeleteFileSet(Path("v"), ""));
    EXPECT_EQ(Entries(Path("v")).size(), 4);
    EXPECT_TRUE(DeleteFileSet(Path("v/"), "A"));
    EXPECT_EQ(Entries(Path("v")), (QStringList{"A.B.XML", "AB.XML"}));
}

TEST_F(FolderRoutines, FindFileNoCase)
{
    Write(Path("Panel.XML"), "p");
    EXPECT_EQ(FindFileNoCase(Path("Panel.XML")), Path("Panel.XML"));
    EXPECT_EQ(FindFileNoCase(Path("panel.xml")), Path("Panel.XML"));
    EXPECT_EQ(FindFileNoCase(Path("other.xml")), QString());
    EXPECT_EQ(FindFileNoCase(""), QString());
}

} // namespace
