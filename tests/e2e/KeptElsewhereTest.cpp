// A panel whose read waits for its answer in another program, seen from a second program on the
// same project: whenever the panel opened there (before that read began or while it waits), the
// second program neither writes its file nor deletes or renames it, keeps what was typed into it
// on show, and says why. The other program is this test holding the lock of the kept folder that
// a run killed at the question left, as that program would.

#include "ConventionalCutRunFixture.h"

#include "app/commands/ConvCommands.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "editors/inspector/FormObjectInspector.h"

#include <QListWidget>
#include <QTableView>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zel::test {
namespace {

const QString kWaitsElsewhere = QStringLiteral("Another program waits for the answer to a read from this panel");

class KeptElsewhere : public ConventionalCutRun {
protected:
    void TearDown() override
    {
        StopWaiting();
        ConventionalCutRun::TearDown();
    }

    // The version as a run killed at the question left it, its kept folder out of sight while
    // the version opens again and the panel opens here, writable ("Station 12" on show).
    void OpenedBeforeTheRead()
    {
        ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
        fKept = ProjectFolder() + KeptFolders().value(0);
        ASSERT_TRUE(QDir().rename(fKept, Sandbox.Home() + QStringLiteral("/parked")));
        OpenVersion();
        ASSERT_EQ(OpenedBanner(), QStringLiteral("Station 12"));
        ClearDialogs();
    }
    // The other program's read begins now: its kept folder in the version, its lock held.
    void AnotherProgramWaits()
    {
        if (!fKept.isEmpty() && !QFileInfo::exists(fKept)) {
            ASSERT_TRUE(QDir().rename(Sandbox.Home() + QStringLiteral("/parked"), fKept));
        }
        fWaitingFolder = ProjectFolder() + KeptFolders().value(0);
        const QString waiting = fWaitingFolder + QStringLiteral("/.waiting");
        fLock = ::open(QFile::encodeName(waiting).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fLock, 0);
        ASSERT_EQ(::flock(fLock, LOCK_EX | LOCK_NB), 0);
    }
    // The other program has its answer: it lets go of the lock and of its kept folder.
    void StopWaiting()
    {
        if (fLock >= 0)
            ::close(fLock);
        fLock = -1;
        if (!fWaitingFolder.isEmpty())
            QDir(fWaitingFolder).removeRecursively();
        fWaitingFolder.clear();
    }

    QString fKept;
    QString fWaitingFolder;
    int fLock = -1;
};

// A panel opened and changed before another program's read of it began: leaving it while that
// program waits writes nothing, the box says why it cannot be saved now and the change stays on
// show; once the answer is given, leaving saves it.
TEST_P(KeptElsewhere, AChangeMadeBeforeTheReadIsNotSavedWhileItWaits)
{
    ASSERT_NO_FATAL_FAILURE(OpenedBeforeTheRead());
    Window->Model().Panel()->PropBanner()->SetLine_1(QStringLiteral("Basement"));
    ASSERT_TRUE(Window->Model().Panel()->HasUnsavedChanges());
    ASSERT_NO_FATAL_FAILURE(AnotherProgramWaits());
    const QByteArray before = FileData(File(".XML"));

    // Cancel in the box that says it could not be saved: the panel stays on show.
    Window->ProjectTree()->setCurrentItem(Window->ProjectTree()->ProjectNode());
    Settle();
    ASSERT_EQ(Dialogs.LeaveOffered.size(), 1) << Trace();
    const QString box = Dialogs.LeaveOffered.first();
    EXPECT_TRUE(box.contains(File(".XML") + QStringLiteral(" cannot be saved now")) && box.contains(kWaitsElsewhere))
        << box.toStdString();
    EXPECT_EQ(FileData(File(".XML")), before) << "the panel's file is the other program's to write";
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Basement"));

    // Exit asks the same (Cancel: the program stays), and leaves the file to the other program.
    ClearDialogs();
    Dialogs.LeaveOffered.clear();
    Trigger("&Project", "E&xit");
    Settle();
    ASSERT_EQ(Dialogs.LeaveOffered.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.LeaveOffered.first().contains(kWaitsElsewhere)) << Trace();
    EXPECT_EQ(FileData(File(".XML")), before);
    ASSERT_NE(Window->Model().Panel(), nullptr);

    StopWaiting();
    ClearDialogs();
    Dialogs.LeaveOffered.clear();
    ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    EXPECT_TRUE(Dialogs.Shown.isEmpty() && Dialogs.LeaveOffered.isEmpty()) << Trace();
    EXPECT_TRUE(FileData(File(".XML")).contains("Basement"));
}

// A panel opened before another program's read of it began and left unchanged: leaving it while
// that program waits writes nothing and tells nothing.
TEST_P(KeptElsewhere, AnUnchangedPanelIsLeftAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(OpenedBeforeTheRead());
    ASSERT_NO_FATAL_FAILURE(AnotherProgramWaits());
    const QByteArray before = FileData(File(".XML"));
    ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    EXPECT_TRUE(Dialogs.Shown.isEmpty() && Dialogs.LeaveOffered.isEmpty()) << Trace();
    EXPECT_EQ(FileData(File(".XML")), before);
}

// Renaming, or reading into, a panel opened before another program's read of it began is
// refused while that program waits, with the reason; its files keep their name.
TEST_P(KeptElsewhere, APanelOpenedBeforeTheReadIsNeitherRenamedNorReadInto)
{
    ASSERT_NO_FATAL_FAILURE(OpenedBeforeTheRead());
    ASSERT_NO_FATAL_FAILURE(AnotherProgramWaits());
    QString oldName = PanelName;
    QString newName = QStringLiteral("LOBBY");
    EXPECT_FALSE(Window->Model().RenamePanelFromInspector(oldName, newName));
    Settle();
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("The panel %1 cannot be renamed now:").arg(PanelName))
                && Dialogs.Shown.first().contains(kWaitsElsewhere))
        << Trace();
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), PanelName);
    EXPECT_TRUE(QFileInfo::exists(File(".XML")));
    EXPECT_TRUE(QDir(ProjectFolder()).entryList({QStringLiteral("LOBBY.*")}, QDir::Files).isEmpty());

    ClearDialogs();
    Trigger("mnuCommunication", "&Read from Panel");
    Settle();
    EXPECT_EQ(Dialogs.Shown.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Shown.join(u'|').contains(kWaitsElsewhere)) << Trace();
    EXPECT_FALSE(Window->ConvCommands()->Reads(PanelName));
    EXPECT_EQ(KeptFolders().size(), 1) << "no read of its own";
}

// Deleting a panel another program's read waits on is refused with the reason, whether it
// opened before that read began or while it waits: its files and its entry stay, and the answer
// the other program gives finds them.
TEST_P(KeptElsewhere, APanelAnotherProgramWaitsOnIsNotDeleted)
{
    for (const bool openedBefore : {true, false}) {
        SCOPED_TRACE(openedBefore ? "opened before the read" : "opened while it waits");
        if (openedBefore) {
            ASSERT_NO_FATAL_FAILURE(OpenedBeforeTheRead());
            ASSERT_NO_FATAL_FAILURE(AnotherProgramWaits());
        } else {
            OpenVersion();
            SelectThePanel();
            ClearDialogs();
        }
        const QByteArray before = FileData(File(".XML"));
        Dialogs.Reply = [](const QString& question) { return question.contains(QStringLiteral("delete")); };
        Trigger("Configur&e", "&Delete");
        Settle();
        Dialogs.Reply = nullptr;
        ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
        EXPECT_TRUE(Dialogs.Asked.filter(QStringLiteral("Are you sure")).isEmpty()) << "asked before it was refused: " << Trace();
        EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("The panel %1 cannot be deleted now:").arg(PanelName))
                    && Dialogs.Shown.first().contains(kWaitsElsewhere))
            << Trace();
        EXPECT_EQ(FileData(File(".XML")), before);
        EXPECT_EQ(Window->ProjectTree()->findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive).size(), 1);
        EXPECT_TRUE(FileData(ProjectFolder() + QStringLiteral("Project.XML")).contains(PanelName.toLatin1()));
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    }
}

// Another program that waits on the read its kept folder keeps: a process of its own holding the
// lock of the folder's waiting file until it is let go.
class TWaitingProcess {
public:
    explicit TWaitingProcess(const QString& keptFolder)
    {
        int locked[2];
        if (::pipe2(locked, O_CLOEXEC) != 0 || ::pipe2(fGo, O_CLOEXEC) != 0)
            return;
        const QByteArray waiting = QFile::encodeName(keptFolder + QStringLiteral("/.waiting"));
        fflush(nullptr);
        fChild = ::fork();
        if (fChild == 0) {
            ::close(fGo[1]);
            const int fd = ::open(waiting.constData(), O_RDWR | O_CLOEXEC);
            char done = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : 0;
            (void)!::write(locked[1], &done, 1);
            (void)!::read(fGo[0], &done, 1);
            ::_exit(0);
        }
        char done = 0;
        ::close(fGo[0]);
        ::close(locked[1]);
        fLocked = fChild > 0 && ::read(locked[0], &done, 1) == 1 && done == 1;
        ::close(locked[0]);
    }
    ~TWaitingProcess()
    {
        if (fChild <= 0)
            return;
        ::close(fGo[1]);
        int status = 0;
        ::waitpid(fChild, &status, 0);
    }
    bool Locked() const { return fLocked; }

private:
    int fGo[2]{-1, -1};
    pid_t fChild = -1;
    bool fLocked = false;
};

// The project imported over while another program waits on a read of one of its panels: the
// overwrite is refused, with the reason a delete gives, before anything of the project is
// replaced; the read's kept copy and the panel's file stay as that program left them.
TEST_P(KeptElsewhere, AnImportOverTheProjectIsRefusedWhileAReadWaits)
{
    QString archive;
    ASSERT_NO_FATAL_FAILURE(ExportedThenKilledAtTheQuestion(&archive));
    const TWaitingProcess other(ProjectFolder() + KeptFolders().value(0));
    ASSERT_TRUE(other.Locked());
    const QByteArray file = FileData(File(".XML"));
    const QByteArray copy = FileData(KeptCopy());

    Answer(QStringLiteral("Do you want to overwrite the existing project?"), true);
    ASSERT_NO_FATAL_FAILURE(ImportArchive(*this, archive));
    ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Shown.first().startsWith(QStringLiteral("Error: Unable to import Plant\nThe panel %1 cannot be deleted or moved now:").arg(PanelName))
                && Dialogs.Shown.first().contains(kWaitsElsewhere))
        << Trace();
    EXPECT_TRUE(FileData(File(".XML")) == file) << "the panel's file was replaced under the read";
    ASSERT_EQ(KeptFolders().size(), 1);
    EXPECT_TRUE(FileData(KeptCopy()) == copy) << "the kept copy changed";
}

// A panel opened while another program's read of it waits: the dialer events picked in the
// faceplate's list show read only, as its nodes do, and a change typed there is answered with the
// reason.
TEST_P(KeptElsewhere, EventsPickedOnTheFaceplateShowReadOnly)
{
    ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    ASSERT_NO_FATAL_FAILURE(AnotherProgramWaits());
    OpenVersion();
    ASSERT_NO_FATAL_FAILURE(SelectThePanel());
    // The dialer's System events page, its list filled.
    Window->ProjectTree()->SelectNodeByCode(4431, false);
    Settle();
    TPanelBase* panel = Window->Model().Panel();
    ASSERT_NE(panel, nullptr);
    QListWidget* list = Window->FaceplateParts().EventList(Window->Faceplates().PageControl(panel->Panel_Type()), 1);
    ASSERT_TRUE(list && list->count() > 1 && list->isVisible());
    ClearDialogs();
    QListWidgetItem* item = list->item(1);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    Settle();
    TFormObjectInspector& inspector = *Window->ObjectInspector();
    ASSERT_GT(inspector.Rows().RowCount(), 0);
    ASSERT_EQ(static_cast<QObject*>(inspector.Rows().Prop()), item->data(Qt::UserRole).value<QObject*>());
    QTest::keyClicks(inspector.Grid(), QStringLiteral("x"));
    Settle();
    EXPECT_EQ(Dialogs.Shown.size(), 1) << Trace();
    EXPECT_TRUE(Dialogs.Shown.join(u'|').contains(kWaitsElsewhere)) << Trace();
    EXPECT_FALSE(Window->Model().Panel()->HasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, KeptElsewhere,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
