// What is no regular file in a version folder (a named pipe a tool left, a link to a device) is
// never opened by the program as main() builds it: the opening of the version, "Save &As",
// "&Export..." and "&Import..." end, naming what they left out, and a pipe or a link to a device
// in a panel's file's place is told by its name and kind when the panel is opened. Each pipe is
// watched from its writer's side, so a command that opened it ends all the same and the test
// says so. A link of the technician's relative to the version stays relative in a new version.

#include "FilesBelow.h"
#include "InspectorFixture.h"
#include "ProjectFilesFixture.h"

#include "app/project/FormSaveAs.h"
#include "core/ADXFiles.h"
#include "core/ArchiveTestSupport.h"
#include "editors/widgets/KVRSpinEdit.h"
#include "tests/CaseName.h"
#include "tests/app/MessageSnapshot.h"
#include "tests/WatchedPipe.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace zel::test {
namespace {

// What a symbolic link holds as it was made; empty for no link.
QByteArray LinkText(const QString& link)
{
    char text[4096] = {};
    const ssize_t length = ::readlink(QFile::encodeName(link).constData(), text, sizeof text - 1);
    return length > 0 ? QByteArray(text, length) : QByteArray();
}

bool IsPipe(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

class PipeInTheVersion : public ProjectFilesFixture {
protected:
    // "Save &As" of "&Project" with the major version number raised (02_00_00) and OK.
    void SaveAsNextMajor()
    {
        bool clicked = false;
        Modals.Handle = [&clicked](QWidget& window) {
            auto* form = qobject_cast<TFormSaveAs*>(&window);
            if (!form)
                return true;
            if (!clicked) {
                clicked = true;
                QTest::keyClick(form->seMajorVersion, Qt::Key_Up);
                form->BitBtnOk->click();
            }
            return false;
        };
        Trigger("&Project", "Save &As");
        ASSERT_TRUE(RunUntil([&] { return clicked && !QApplication::activeModalWidget(); }));
        Modals.Handle = nullptr;
        Settle();
    }
};

TEST_F(PipeInTheVersion, IsNeverOpenedAndEveryCommandEndsNamingIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(AddPanel("TorA"), QStringLiteral("PANEL1"));
    const QString version = ProjectFolder();
    ASSERT_NO_FATAL_FAILURE(MakeTree(version, {{"Plan.txt", "plan"}}));
    ASSERT_EQ(::symlink("Plan.txt", QFile::encodeName(version + QStringLiteral("Latest plan.txt")).constData()), 0);
    WatchedPipe pipe(version + QStringLiteral("NOTES.TXT"));
    ASSERT_TRUE(pipe.Made());

    // The opening of the version, with its settling.
    ClearDialogs();
    OpenVersion();
    EXPECT_TRUE(Window->ProjectOpen());
    EXPECT_EQ(Dialogs.Shown, QStringList());
    EXPECT_FALSE(pipe.Opened()) << "the opening opened the pipe";

    // Save As: the new version goes without the pipe, and says so; the relative link stays one.
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(SaveAsNextMajor());
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral(
                                 "Left out of the new version 02_00_00 (no regular files): NOTES.TXT (a named pipe)")});
    EXPECT_FALSE(pipe.Opened()) << "Save As opened the pipe";
    if (!Dialogs.Shown.isEmpty())
        SnapshotMessage(TDialogKind::Information, Dialogs.Shown[0], QStringLiteral("SaveAsLeftOut"));
    const QString saved = TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("02_00_00"));
    EXPECT_TRUE(QFileInfo(saved + QStringLiteral("PANEL1.XML")).isFile());
    EXPECT_FALSE(QFileInfo::exists(saved + QStringLiteral("NOTES.TXT")));
    EXPECT_EQ(LinkText(saved + QStringLiteral("Latest plan.txt")), QByteArray("Plan.txt")) << "relative, within the new version";
    EXPECT_EQ(FileBytes(saved + QStringLiteral("Latest plan.txt")), QByteArray("plan"));

    // Export: the archive goes without the pipe, named.
    ClearDialogs();
    const QString archive = Export();
    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown[0].startsWith(QStringLiteral("Project Plant exported!\n"))) << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].contains(QStringLiteral("01_00_00/NOTES.TXT"))) << Dialogs.Shown[0].toStdString();
    EXPECT_FALSE(pipe.Opened()) << "Export opened the pipe";

    // Import over the project: the project's pipe is kept beside the archive's files, unopened.
    Answer(QStringLiteral("Do you want to overwrite the existing project?"), true);
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(Import(archive));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Plant imported")});
    EXPECT_FALSE(pipe.Opened()) << "Import opened the pipe";
    EXPECT_TRUE(IsPipe(version + QStringLiteral("NOTES.TXT")));

    // A pipe chosen as the archive is told, never waited on.
    WatchedPipe chosen(Sandbox.Home() + QStringLiteral("/Pipe.ADX"));
    ASSERT_TRUE(chosen.Made());
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(Import(Sandbox.Home() + QStringLiteral("/Pipe.ADX")));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Error: Unable to import Pipe\nThe archive could not be opened: it "
                                                        "is a named pipe, not a regular file")});
    EXPECT_FALSE(chosen.Opened()) << "Import opened the pipe chosen";
    EXPECT_FALSE(QFileInfo::exists(TADXFiles::Instance().GetProjPath(QStringLiteral("Pipe"))));
}

struct TInPlaceCase {
    const char* Name;
    const char* Panel;
    int Code;       // of the panel's node
    // Else a link to a device: /dev/null, which a read that should not be made reads to its end at
    // once (/dev/zero has no end).
    bool Pipe;
    const char* Kind;
};
void PrintTo(const TInPlaceCase& c, std::ostream* os) { *os << c.Name; }

class InAPanelFilesPlace : public InspectorFixture, public ::testing::WithParamInterface<TInPlaceCase> {};

// The panel's file is a pipe or a link to a device: opening the version and the panel ends, and
// one message names the file and what it is; leaving the panel writes nothing there.
TEST_P(InAPanelFilesPlace, IsToldByItsNameAndKind)
{
    const TInPlaceCase& c = GetParam();
    StartWithPlant();
    Window->MenuAction(QStringLiteral("&Close"))->trigger();
    Settle();
    const QString panel = QString::fromLatin1(c.Panel);
    const QString shown = QDir::toNativeSeparators(
        TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00")) + panel
        + QStringLiteral(".XML"));
    ASSERT_TRUE(QFile::remove(shown));
    std::unique_ptr<WatchedPipe> pipe;
    if (c.Pipe) {
        pipe = std::make_unique<WatchedPipe>(shown);
        ASSERT_TRUE(pipe->Made());
    } else {
        ASSERT_EQ(::symlink("/dev/null", QFile::encodeName(shown).constData()), 0);
    }

    Dialogs.Shown.clear();
    Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    Settle();
    ASSERT_TRUE(Window->ProjectOpen());
    ASSERT_NE(Node(panel, c.Code), nullptr);
    Open(Node(panel, c.Code));
    Settle();
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    const QString message = Dialogs.Shown.join(u'\n');
    EXPECT_TRUE(message.contains(shown)) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.Kind))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("File does not exist"))) << message.toStdString();
    SnapshotMessage(TDialogKind::Error, message, QStringLiteral("PanelFileIsNoFile") + QString::fromLatin1(c.Name));

    Open(Tree().ProjectNode());
    Settle();
    if (pipe) {
        EXPECT_FALSE(pipe->Opened()) << "the pipe was opened";
        EXPECT_TRUE(IsPipe(shown)) << "the pipe stays as it was";
    } else {
        EXPECT_EQ(LinkText(shown), QByteArray("/dev/null")) << "the link stays as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panel, InAPanelFilesPlace,
    ::testing::Values(TInPlaceCase{"AddressablePipe", "PANEL1", 9, true, "it is a named pipe, not a regular file"},
                      TInPlaceCase{"AddressableLinkToDevice", "PANEL1", 9, false,
                                   "it is a link to a character device (/dev/null), not a regular file"},
                      TInPlaceCase{"ConventionalPipe", "PANEL2", 4, true, "it is a named pipe, not a regular file"},
                      TInPlaceCase{"ConventionalLinkToDevice", "PANEL2", 4, false,
                                   "it is a link to a character device (/dev/null), not a regular file"}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
