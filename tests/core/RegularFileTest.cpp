/*
 * Checks that only regular files are opened for reading and that everything else is refused with a
 * reason in words. The parameterised test puts a pipe, a link to a device, a folder or a socket at
 * one path, then asks NotRegularFileReason and OpenRegularFile about it, expecting the same
 * wording from both. The last test covers real files, links to them and a path where nothing
 * exists.
 */
#include "core/RegularFile.h"
#include "tests/WatchedPipe.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

using namespace zel;

namespace {

struct TNotAFile {
    // The name selects the branch that builds the object in the test body, and it also becomes the
    // suffix of the test's name, so it must be made of letters and digits.
    const char* name;
    const char* reason;
};
// GoogleTest finds this overload through the argument's namespace and prints the name instead of
// the raw bytes of the struct.
void PrintTo(const TNotAFile& c, std::ostream* os) { *os << c.name; }

class NotAFile : public ::testing::TestWithParam<TNotAFile> {
protected:
    QTemporaryDir fDir;
};

// What stands in a file's place is looked at before anything opens it: it is told by its kind,
// and the reading call returns at once.
TEST_P(NotAFile, IsToldByItsKindAndNeverOpened)
{
    const TNotAFile& c = GetParam();
    ASSERT_TRUE(fDir.isValid());
    const QString path = fDir.filePath(QStringLiteral("PANEL1.XML"));
    const QByteArray name = QFile::encodeName(path);
    std::unique_ptr<zel::test::WatchedPipe> pipe;
    int socketFd = -1;
    const std::string kind = c.name;
    if (kind == "Pipe") {
        pipe = std::make_unique<zel::test::WatchedPipe>(path);
        ASSERT_TRUE(pipe->Made());
    } else if (kind == "LinkToZero") {
        ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0);
    } else if (kind == "Folder") {
        ASSERT_TRUE(QDir().mkdir(path));
    } else if (kind == "Socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The strict comparison leaves room for a terminating zero, which the zeroed address
        // already holds after the copied name.
        ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }

    // The reason is asked for before the open call, so the watched pipe shows at the end that
    // neither of the two opened it.
    EXPECT_EQ(NotRegularFileReason(path).toStdString(), c.reason);
    QFile file;
    QString reason;
    EXPECT_FALSE(OpenRegularFile(file, path, &reason));
    EXPECT_EQ(reason.toStdString(), c.reason);
    EXPECT_FALSE(file.isOpen());
    if (pipe) {
        EXPECT_FALSE(pipe->Opened()) << "the pipe was opened";
    }
    // Only the descriptor is closed here; the socket's entry in the file system goes with the
    // temporary folder.
    if (socketFd >= 0)
        ::close(socketFd);
}

INSTANTIATE_TEST_SUITE_P(
    RegularFile, NotAFile,
    ::testing::Values(TNotAFile{"Pipe", "it is a named pipe, not a regular file"},
                      TNotAFile{"LinkToZero", "it is a link to a character device (/dev/zero), not a regular file"},
                      TNotAFile{"Folder", "it is a folder, not a regular file"},
                      TNotAFile{"Socket", "it is a socket, not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A regular file is read, also through a link unless links are not to be followed; nothing there
// gives the system's reason.
TEST(RegularFile, ARegularFileIsReadAndALinkOnlyWhenFollowed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Project.XML"));
    {
        // The inner scope closes the file, which flushes the text to disk before it is read below.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<Project/>");
    }
    const QString link = dir.filePath(QStringLiteral("Link.XML"));
    // The relative target is resolved from the link's own folder, so the link works wherever the
    // temporary folder lies.
    ASSERT_EQ(::symlink("Project.XML", QFile::encodeName(link).constData()), 0);

    QFile file;
    ASSERT_TRUE(OpenRegularFile(file, path));
    EXPECT_EQ(file.readAll(), "<Project/>");
    EXPECT_TRUE(NotRegularFileReason(path).isEmpty());
    // The same QFile is handed over while it still holds the file opened before, so the call has
    // to replace what was open.
    ASSERT_TRUE(OpenRegularFile(file, link));
    EXPECT_EQ(file.readAll(), "<Project/>");
    QString reason;
    EXPECT_FALSE(OpenRegularFile(file, link, &reason, false));
    EXPECT_EQ(reason, QStringLiteral("it is a symbolic link, not a regular file"));
    EXPECT_FALSE(OpenRegularFile(file, dir.filePath(QStringLiteral("None.XML")), &reason));
    EXPECT_EQ(reason, QStringLiteral("No such file or directory"));
    // An empty reason does not prove that a file is there: a missing path also gives one, and only
    // opening it tells the two apart.
    EXPECT_TRUE(NotRegularFileReason(dir.filePath(QStringLiteral("None.XML"))).isEmpty()) << "nothing there";
}

} // namespace
