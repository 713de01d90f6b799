// The answer to "Overwrite CU data with panel data?" and the configuration kept for it where the
// version cannot be written, where the panel's file was saved since the read left it, and where
// another program waits on a read of the panel: nothing is undone or written over without a box
// that names the file and why, and no box tells what did not happen.

#include "ConventionalCutRunFixture.h"

#include "app/commands/ConvCommands.h"
#include "core/FolderRoutines.h"
#include "editors/inspector/FormObjectInspector.h"

#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zel::test {
namespace {

// The folder on a small file system of its own, with its files, that takes this many more files
// or folders and then says it has no space left; as long as the object lasts.
class TNearlyFullFolder {
public:
    TNearlyFullFolder(const QString& folder, int spare) : fPath(QFile::encodeName(folder))
    {
        QTemporaryDir held;
        if (!held.isValid() || !CopyTree(folder, held.path()))
            return;
        if (::mount("tmpfs", fPath.constData(), "tmpfs", 0, "mode=0755") != 0)
            return;
        fMounted = true;
        struct statvfs space {};
        if (!CopyTree(held.path(), folder) || ::statvfs(fPath.constData(), &space) != 0)
            return;
        const QByteArray limit = "nr_inodes=" + QByteArray::number(qulonglong(space.f_files - space.f_ffree) + spare);
        fValid = ::mount(nullptr, fPath.constData(), nullptr, MS_REMOUNT, limit.constData()) == 0;
    }
    ~TNearlyFullFolder()
    {
        if (fMounted)
            ::umount2(fPath.constData(), MNT_DETACH);
    }
    TNearlyFullFolder(const TNearlyFullFolder&) = delete;
    TNearlyFullFolder& operator=(const TNearlyFullFolder&) = delete;
    bool IsValid() const { return fValid; }

private:
    QByteArray fPath;
    bool fMounted = false;
    bool fValid = false;
};

class KeptAnswer : public ConventionalCutRun {
protected:
    // The panel written "Station 12", the project then saying "Lobby", read until the first
    // request of the configuration, which the panel holds; then the version is made read-only.
    bool ReadHeldInAReadOnlyVersion(std::optional<TReadOnlyFolder>& version)
    {
        EXPECT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
        EXPECT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
        EXPECT_NO_FATAL_FAILURE(HangUp());
        EXPECT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
        End->Panel.Unanswered = [this, &version](const QByteArray& packet) {
            if (!Held && IsReadRequest(packet)) {
                Held = true;
                version.emplace(ProjectFolder());
            }
            return Held;
        };
        Trigger("mnuCommunication", "&Read from Panel");
        EXPECT_TRUE(RunUntil([this] { return Held; })) << Trace();
        Settle();
        return version && version->IsValid();
    }
    bool Held = false;
};

// Yes while the version folder is read-only: the answer cannot be written beside the kept
// copy, and one box says so at once, naming the file and why and what the next opening does.
TEST_P(KeptAnswer, YesThatCannotBeRecordedIsToldAtOnce)
{
    std::optional<TReadOnlyFolder> version;
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
        version.emplace(ProjectFolder());
        return true;
    }));
    if (!version->IsValid())
        GTEST_SKIP() << "no folder can be mounted read-only here";
    const QString kept = ProjectFolder() + KeptFolders().value(0);
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    const QStringList lines = Dialogs.Shown.first().split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("The answer Yes could not be recorded.")) << Trace();
    EXPECT_TRUE(lines.value(1).contains(ProjectFolder() + QStringLiteral(".released-"))) << Trace();
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral("not writable"))) << Trace();
    EXPECT_TRUE(lines.value(2).contains(kept) && lines.value(2).contains(QStringLiteral("goes back over the data read")))
        << Trace();
    EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Station 12"));
}

// Yes that cannot be recorded, then the version writable again: the panel, untouched since, is
// left without being written, so its file is still the one the read left, and the next opening
// puts the configuration kept back over it, as the box said, with no box and no copy set aside.
TEST_P(KeptAnswer, AnUntouchedPanelLeftAfterYesThatCannotBeRecordedIsNotWritten)
{
    std::optional<TReadOnlyFolder> version;
    ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
        version.emplace(ProjectFolder());
        return true;
    }));
    if (!version->IsValid())
        GTEST_SKIP() << "no folder can be mounted read-only here";
    const QByteArray read = FileData(File(".XML"));
    ASSERT_TRUE(read.contains("Station 12"));
    version.reset();
    ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    EXPECT_TRUE(FileData(File(".XML")) == read) << "the panel's file is the one the read left";
    ExpectTheNextOpeningKeeps(QStringLiteral("Lobby"));
    EXPECT_TRUE(QDir(ProjectFolder()).entryList({PanelName + QStringLiteral(".XML.kept-*")}, QDir::Files).isEmpty());
}

// A read whose copies cannot be made (the version read-only before it starts) says which file
// failed and why, and reads nothing.
TEST_P(KeptAnswer, AReadWhoseCopyCannotBeMadeNamesTheFileAndWhy)
{
    TReadOnlyFolder version(ProjectFolder());
    if (!version.IsValid())
        GTEST_SKIP() << "no folder can be mounted read-only here";
    ClearDialogs();
    ASSERT_TRUE(Run("&Read from Panel", [this] { return !Dialogs.Shown.isEmpty(); })) << Trace();
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    const QString box = Dialogs.Shown.first();
    EXPECT_TRUE(box.contains(File(".ORG"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("not writable"))) << box.toStdString();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_TRUE(KeptFolders().isEmpty());
}

// A read whose configuration cannot be kept (the version has room for the ".ORG" copy, but not
// for the kept folder) says which file failed and why, and reads nothing.
TEST_P(KeptAnswer, AReadWhoseConfigurationCannotBeKeptNamesTheFileAndWhy)
{
    TNearlyFullFolder version(ProjectFolder(), 1);
    if (!version.IsValid())
        GTEST_SKIP() << "no small file system can be mounted here";
    ClearDialogs();
    ASSERT_TRUE(Run("&Read from Panel", [this] { return !Dialogs.Shown.isEmpty(); })) << Trace();
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    const QStringList lines = Dialogs.Shown.first().split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("Nothing was read: the configuration could not be kept during the read."))
        << Trace();
    EXPECT_TRUE(lines.value(1).contains(ProjectFolder() + QStringLiteral(".keeping-"))) << Trace();
    EXPECT_TRUE(lines.value(1).contains(QStringLiteral("No space left on device"))) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
}

// A read cut (the panel left) after the version became read-only, before anything of it was
// written: the panel's file holds the technician's configuration still, and no box says that
// something could not be put back (only that the operation ended). The next opening leaves it
// without a word.
TEST_P(KeptAnswer, ACutReadThatWroteNothingTellsNothingPutBack)
{
    std::optional<TReadOnlyFolder> version;
    const auto stop = qScopeGuard([this] { End->Panel.Unanswered = nullptr; });
    if (!ReadHeldInAReadOnlyVersion(version))
        GTEST_SKIP() << "no folder can be mounted read-only here";
    ASSERT_FALSE(HasFailure());
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    ASSERT_TRUE(RunUntil([this] { return !Window->ConvCommands()->Reads(PanelName); })) << Trace();
    Settle();
    // The one box is the link's: the operation ended with its panel.
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Shown.first().contains(QStringLiteral("was closed; the operation has ended"))) << Trace();
    EXPECT_TRUE(FileData(File(".XML")).contains("Lobby"));
    version.reset();
    ExpectTheNextOpeningKeeps(QStringLiteral("Lobby"));
}

// No whose copy cannot go back (the panel's file immutable): the panel shows the copy and counts
// as unsaved, so leaving it tries to save it (the box offers to stay), and once the file can be
// written, leaving saves it: the panel opens with the technician's configuration in the same run.
TEST_P(KeptAnswer, APanelShownFromTheCopyCountsAsUnsavedUntilItsFileHoldsIt)
{
    TBlock block;
    bool blocked = false;
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
        blocked = Block(block, false);
        return false;
    }));
    if (!blocked)
        GTEST_SKIP() << "no file can be kept from being written here";
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    const QString box = Dialogs.Shown.first();
    EXPECT_TRUE(box.contains(File(".XML")) && box.contains(QStringLiteral("is put back when the project is opened again")))
        << box.toStdString();
    ASSERT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Lobby"));
    EXPECT_TRUE(Window->Model().Panel()->HasUnsavedChanges());

    // Cancel in the box that says it could not be saved: the panel stays on show.
    Window->ProjectTree()->setCurrentItem(Window->ProjectTree()->ProjectNode());
    Settle();
    EXPECT_EQ(Dialogs.LeaveOffered.size(), 1) << Trace();
    ASSERT_NE(Window->Model().Panel(), nullptr) << "left without a word while its file holds the data read";
    EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Lobby"));

    block.Lift();
    ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    EXPECT_TRUE(FileData(File(".XML")).contains("Lobby"));
    EXPECT_EQ(OpenedBanner(), QStringLiteral("Lobby"));
}

// No after the panel's file was saved again while the question was up (another program, another
// tool): that save stays, the copy is set aside beside it and one box says where and why.
TEST_P(KeptAnswer, APutBackNeverGoesOverALaterSave)
{
    ClearDialogs();
    ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
        QByteArray later = FileData(File(".XML"));
        later.replace("Station 12", "Basement");
        QString why;
        EXPECT_TRUE(WriteFileAtomically(File(".XML"), {later}, &why)) << why.toStdString();
        return false;
    }));
    EXPECT_TRUE(FileData(File(".XML")).contains("Basement")) << "the later save stays";
    const QStringList aside = QDir(ProjectFolder()).entryList({PanelName + QStringLiteral(".XML.kept-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << Trace();
    EXPECT_TRUE(FileData(ProjectFolder() + aside.first()).contains("Lobby"));
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    const QString box = Dialogs.Shown.first();
    EXPECT_TRUE(box.contains(ProjectFolder() + aside.first()) && box.contains(QStringLiteral("no longer the one the read left"))
                && box.endsWith(kMayBeDeleted))
        << box.toStdString();
    EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Basement"));
    EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
}

// The version as a run killed at the question left it, while that run's program still waits
// (this test holds the lock of the kept folder, as it would): the opening tells, as information,
// that the panel (named as in the tree) shows read-only for a read that waits; a change typed
// into it is answered with the reason, and leaving it writes nothing. Once that program has
// gone (the lock free), a change typed says to open the project again, and the next opening
// puts the copy back.
TEST_P(KeptAnswer, APanelAnotherProgramWaitsOnIsShownReadOnlyAndNeverWritten)
{
    ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    const QString waiting = ProjectFolder() + KeptFolders().value(0) + QStringLiteral("/.waiting");
    const int lock = ::open(QFile::encodeName(waiting).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    auto unlock = qScopeGuard([lock] { ::close(lock); });
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    OpenVersion();
    const qsizetype told = Dialogs.Shown.indexOf(PanelName + QStringLiteral(": another program waits for the answer to a read from this panel; until it is given, the panel is shown here read-only."));
    ASSERT_GE(told, 0) << Trace();
    EXPECT_EQ(Dialogs.ShownKinds.value(told), TDialogKind::Information);
    EXPECT_EQ(Dialogs.Shown.filter(QStringLiteral(".keeping-")).size(), 0) << Trace();
    const QByteArray before = FileData(File(".XML"));
    EXPECT_EQ(OpenedBanner(), QStringLiteral("Station 12"));
    TFormObjectInspector& inspector = *Window->ObjectInspector();
    ASSERT_GT(inspector.Rows().RowCount(), 0);
    const auto typed = [&] {
        ClearDialogs();
        QTest::keyClicks(inspector.Grid(), QStringLiteral("x"));
        Settle();
        return Dialogs.Shown.join(u'|');
    };
    EXPECT_TRUE(typed().startsWith(QStringLiteral("Another program waits for the answer to a read from this panel"))) << Trace();
    EXPECT_EQ(Dialogs.Shown.size(), 1) << Trace();

    // The waiting program has gone: its reason no longer holds, and the panel stays as shown.
    unlock.dismiss();
    ::close(lock);
    EXPECT_TRUE(typed().contains(QStringLiteral("It goes back when the project is opened again"))) << Trace();
    EXPECT_EQ(Dialogs.Shown.size(), 1) << Trace();
    ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    EXPECT_EQ(FileData(File(".XML")), before) << "the panel's file is the copy's until the next opening";

    ExpectTheNextOpeningKeeps(QStringLiteral("Lobby"));
}

// A panel file damaged (emptied, cut short) while the question was up is no later save: No puts
// the copy back, sets the damaged file aside beside it, and one box says so.
TEST_P(KeptAnswer, NoPutsTheCopyBackOverADamagedPanelFile)
{
    for (const QByteArray& damaged : {QByteArray(), QByteArray("<?xml version=\"1.0\"?>\n<Panel Mod")}) {
        SCOPED_TRACE(damaged.toStdString());
        ClearDialogs();
        ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
            QString why;
            EXPECT_TRUE(WriteFileAtomically(File(".XML"), {damaged}, &why)) << why.toStdString();
            return false;
        }));
        EXPECT_TRUE(FileData(File(".XML")).contains("Lobby")) << "the copy is back";
        const QStringList aside = QDir(ProjectFolder()).entryList({PanelName + QStringLiteral(".XML.damaged-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << Trace();
        EXPECT_EQ(FileData(ProjectFolder() + aside.first()), damaged);
        ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
        EXPECT_TRUE(Dialogs.Shown.first().contains(ProjectFolder() + aside.first())) << Trace();
        EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Lobby"));
        EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
        ASSERT_TRUE(QFile::remove(ProjectFolder() + aside.first()));
        ExpectTheNextOpeningKeeps(QStringLiteral("Lobby"));
    }
}

// The version as a run killed at the question left it, the panel's file then damaged: the next
// opening puts the copy back, sets the damaged file aside and says so in one box; the panel
// opens with the technician's configuration.
TEST_P(KeptAnswer, AnOpeningPutsTheCopyBackOverADamagedPanelFile)
{
    ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    QString why;
    ASSERT_TRUE(WriteFileAtomically(File(".XML"), {"garbage"}, &why)) << why.toStdString();
    OpenVersion();
    const QStringList aside = QDir(ProjectFolder()).entryList({PanelName + QStringLiteral(".XML.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1) << Trace();
    EXPECT_EQ(FileData(ProjectFolder() + aside.first()), QByteArray("garbage"));
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Shown.first().contains(ProjectFolder() + aside.first())) << Trace();
    EXPECT_EQ(OpenedBanner(), QStringLiteral("Lobby"));
    EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, KeptAnswer,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
