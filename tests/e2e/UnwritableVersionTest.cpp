// Leaving a version folder the program cannot write (a read-only mount; a full disk or another
// user's folder does the same), as a technician leaves it: E&xit, "&Close", the window's close and
// a signal. A panel that holds nothing unsaved never keeps him: nothing is asked and no file
// changes. A panel with changes asks once, and each answer does what it says: Cancel stays with
// the edit (and the date the file was last written), Leave Without Saving goes and leaves the
// file as it was, Retry saves once the folder can be written, Save As... saves into a new
// project. In a folder that can be written the exit writes each panel file once.

#include "CaseName.h"
#include "FilesBelow.h"
#include "FolderBlocks.h"
#include "ProgramFixture.h"

#include "app/project/FormSaveAs.h"
#include "app/project/ProjectManager.h"
#include "panels/PropProject.h"
#include "core/PropADXPanel.h"
#include "core/PropBanner.h"
#include "core/PropPanel.h"
#include "panels/ADXPanel.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/ConvPanelObject.h"

#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <sys/inotify.h>
#include <unistd.h>

#include <map>
#include <optional>

namespace zel::test {
namespace {

enum class TWay { Exit, Close, WindowClose, Signal, Open, New };

// A date long before the test: the file's own stamp, so a new one shows.
constexpr const char* kOldStamp = "40000";

class UnwritableVersionFixture : public ProgramFixture {
protected:
    void TearDown() override
    {
        CloseProgram();
        Block.reset();
        ProgramFixture::TearDown();
    }

    // The project with the panel of that "Add Panel" item, saved with an old stamp and opened
    // again from its node, as a technician opens a project made earlier.
    void OpenPanel(const char* caption)
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        PanelName = AddPanel(caption);
        ASSERT_FALSE(PanelName.isEmpty()) << caption;
        TProjectTree& tree = *Window->ProjectTree();
        tree.setCurrentItem(tree.ProjectNode());
        Settle();
        ASSERT_EQ(Window->Model().Panel(), nullptr);
        const QString stamp = QStringLiteral("LastModified=\"%1\"").arg(QLatin1String(kOldStamp));
        const QByteArray bytes = QString::fromLatin1(FileBytes(PanelFile()))
                                     .replace(QRegularExpression(QStringLiteral("LastModified=\"[^\"]*\"")), stamp)
                                     .toLatin1();
        ASSERT_TRUE(bytes.contains(stamp.toLatin1()));
        QFile file(PanelFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        const QList<QTreeWidgetItem*> nodes = tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1);
        tree.setCurrentItem(nodes.first());
        Settle();
        ASSERT_NE(Window->Model().Panel(), nullptr);
        ASSERT_EQ(Window->Model().Panel()->GetPanelName(), PanelName);
        OpenedStamp = LastModified();
        ASSERT_FALSE(OpenedStamp.isEmpty());
        ClearDialogs();
    }

    QString PanelFile() const { return ProjectFolder() + PanelName + QStringLiteral(".XML"); }

    // The version folder mounted read-only; false where that cannot be had.
    bool BlockTheVersion()
    {
        Block.emplace(ProjectFolder());
        return Block->IsValid();
    }

    // The "Last Modified" row of the panel on show.
    QString LastModified() const
    {
        TPanelBase* panel = Window->Model().Panel();
        if (auto* adx = dynamic_cast<TADXPanel*>(panel))
            return adx->PropPanel()->Last_Modified();
        if (auto* conv = dynamic_cast<TConvFamilyPanel*>(panel))
            return ConvPanelObject(*conv)->Last_Modified();
        return QString();
    }

    void Leave(TWay way)
    {
        switch (way) {
        case TWay::Exit: Trigger("&Project", "E&xit"); break;
        case TWay::Close: Trigger("&Project", "&Close"); break;
        case TWay::WindowClose: Window->close(); break;
        case TWay::Signal: Program->Close(); break;
        case TWay::Open:
        case TWay::New:
            // The project manager opens the version "Plant" again.
            Window->RunProjectManagerDialog = [this](TProjectManager& manager, TFormOperation) {
                ++ManagerRuns;
                return manager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
            };
            Trigger("&Project", way == TWay::Open ? "&Open..." : "&New...");
            break;
        }
    }
    // The program has ended, with "&Close" the project is closed, with "&Open..." and "&New..."
    // the project manager has run.
    bool Left(TWay way) const
    {
        if (way == TWay::Close)
            return !Window->ProjectOpen() && !Window->Model().Panel();
        if (way == TWay::Open || way == TWay::New)
            return ManagerRuns > 0;
        return Window->Model().IsShutDown();
    }

    QString ProjectFile() const { return ProjectFolder() + QStringLiteral("Project.XML"); }

    // The box of the failed save answered with choice: Retry once the folder can be written
    // again, Save As... into the project "Plant2".
    void AnswerTheBox(TSaveFailureChoice choice)
    {
        Modals.Handle = [](QWidget& window) {
            if (auto* saveAs = qobject_cast<TFormSaveAs*>(&window)) {
                saveAs->edProject->setText(QStringLiteral("Plant2"));
                saveAs->BitBtnOk->click();
                return false;
            }
            return true;
        };
        Dialogs.SaveFailureReply = [this, choice](const QString&) {
            if (choice == TSaveFailureChoice::Retry)
                Block.reset();
            return choice;
        };
    }
    // The files of that name in the project "Plant2" that Save As made.
    QStringList InPlant2(const QString& name) const
    {
        QStringList files;
        QDirIterator it(Sandbox.Home() + QStringLiteral("/Projects/Plant2"), {name}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    std::string Trace() const
    {
        return (QStringLiteral("\nsaid: ") + Dialogs.Said.join(QStringLiteral(" | ")) + QStringLiteral("\nexit error: ")
                + Window->ExitError())
            .toStdString();
    }

    QString PanelName;
    QString OpenedStamp;
    int ManagerRuns = 0;
    std::optional<TReadOnlyFolder> Block;
};

struct TNothingCase {
    const char* Name;
    TWay Way;
    const char* Caption;
};
void PrintTo(const TNothingCase& c, std::ostream* os) { *os << c.Name; }

class NothingToSave : public UnwritableVersionFixture, public ::testing::WithParamInterface<TNothingCase> {};

TEST_P(NothingToSave, LeavesAtOnceAndChangesNoFile)
{
    const TNothingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenPanel(c.Caption));
    const auto before = FilesBelow(ProjectFolder());
    if (!BlockTheVersion())
        GTEST_SKIP() << "no read-only mount here";

    Leave(c.Way);
    ASSERT_TRUE(RunUntil([&] { return Left(c.Way); })) << Trace();
    EXPECT_EQ(Dialogs.Said, QStringList()) << "nothing is asked or told" << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Trace();
    Block.reset();
    EXPECT_TRUE(FilesBelow(ProjectFolder()) == before) << "no file changed";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NothingToSave,
    ::testing::Values(TNothingCase{"TorB Exit", TWay::Exit, "TorB"}, TNothingCase{"TorB Close", TWay::Close, "TorB"},
                      TNothingCase{"TorB window close", TWay::WindowClose, "TorB"},
                      TNothingCase{"TorB signal", TWay::Signal, "TorB"}, TNothingCase{"KvrC Exit", TWay::Exit, "KvrC"},
                      TNothingCase{"KvrC Close", TWay::Close, "KvrC"}),
    [](const auto& info) { return CaseName(info.param.Name); });

struct TUnsavedCase {
    const char* Name;
    TWay Way;
    TSaveFailureChoice Choice;
};
void PrintTo(const TUnsavedCase& c, std::ostream* os) { *os << c.Name; }

class UnsavedChanges : public UnwritableVersionFixture, public ::testing::WithParamInterface<TUnsavedCase> {};

TEST_P(UnsavedChanges, AskOnceAndEachAnswerDoesWhatItSays)
{
    const TUnsavedCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenPanel("TorB"));
    TPanelBase* panel = Window->Model().Panel();
    panel->PropBanner()->SetLine_1(QStringLiteral("North wing"));
    const auto before = FilesBelow(ProjectFolder());
    if (!BlockTheVersion())
        GTEST_SKIP() << "no read-only mount here";

    AnswerTheBox(c.Choice);
    Leave(c.Way);
    Settle();

    ASSERT_EQ(Dialogs.Asked.size(), 1) << Trace();
    EXPECT_EQ(Dialogs.LeaveOffered, Dialogs.Asked) << "leaving without saving is offered";
    const QStringList lines = Dialogs.Asked[0].split(u'\n');
    ASSERT_GE(lines.size(), 2) << Trace();
    EXPECT_EQ(lines[0], QStringLiteral("Cannot save the open panel"));
    EXPECT_TRUE(lines[1].contains(PanelName + QStringLiteral(".XML"))) << Trace();

    if (c.Choice == TSaveFailureChoice::Cancel) {
        EXPECT_FALSE(Left(c.Way)) << Trace();
        EXPECT_TRUE(Window->isVisible());
        ASSERT_EQ(Window->Model().Panel(), panel);
        EXPECT_EQ(panel->PropBanner()->Line_1(), QStringLiteral("North wing"));
        EXPECT_EQ(LastModified(), OpenedStamp) << "the file was not written: its date stays";
        Block.reset();
        EXPECT_TRUE(FilesBelow(ProjectFolder()) == before);
        return;
    }
    ASSERT_TRUE(RunUntil([&] { return Left(c.Way); })) << Trace();
    EXPECT_EQ(Dialogs.Asked.size(), 1) << "asked once" << Trace();
    EXPECT_EQ(Dialogs.Shown, QStringList()) << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Trace();
    Block.reset();
    const QByteArray saved = FileBytes(PanelFile());
    switch (c.Choice) {
    case TSaveFailureChoice::LeaveWithoutSaving:
        EXPECT_TRUE(FilesBelow(ProjectFolder()) == before) << "the files stay as they were";
        EXPECT_FALSE(saved.contains("North wing"));
        break;
    case TSaveFailureChoice::Retry:
        EXPECT_TRUE(saved.contains("North wing"));
        EXPECT_FALSE(saved.contains(QByteArray("LastModified=\"") + kOldStamp + '"'));
        break;
    case TSaveFailureChoice::SaveAs: {
        EXPECT_TRUE(FilesBelow(ProjectFolder()) == before) << "the blocked version stays as it was";
        const QStringList inPlant2 = InPlant2(PanelName + QStringLiteral(".XML"));
        ASSERT_EQ(inPlant2.size(), 1) << inPlant2.join(u' ').toStdString();
        EXPECT_TRUE(FileBytes(inPlant2[0]).contains("North wing"));
        break;
    }
    case TSaveFailureChoice::Cancel:
    case TSaveFailureChoice::WriteOver:
    case TSaveFailureChoice::KeepFileOnDisk: break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnsavedChanges,
    ::testing::Values(TUnsavedCase{"Exit Cancel", TWay::Exit, TSaveFailureChoice::Cancel},
                      TUnsavedCase{"Exit Leave", TWay::Exit, TSaveFailureChoice::LeaveWithoutSaving},
                      TUnsavedCase{"Exit Retry", TWay::Exit, TSaveFailureChoice::Retry},
                      TUnsavedCase{"Exit Save As", TWay::Exit, TSaveFailureChoice::SaveAs},
                      TUnsavedCase{"Close Cancel", TWay::Close, TSaveFailureChoice::Cancel},
                      TUnsavedCase{"Close Leave", TWay::Close, TSaveFailureChoice::LeaveWithoutSaving},
                      TUnsavedCase{"Close Retry", TWay::Close, TSaveFailureChoice::Retry},
                      TUnsavedCase{"window close Cancel", TWay::WindowClose, TSaveFailureChoice::Cancel},
                      TUnsavedCase{"window close Leave", TWay::WindowClose, TSaveFailureChoice::LeaveWithoutSaving}),
    [](const auto& info) { return CaseName(info.param.Name); });

// The project holds a change (its City row, as the rows of its regions and sites live in its
// document) and, in some cases, the panel too: one box names all that cannot be saved and offers
// the four answers; each does what it says, and nothing is told after the fact.
struct TProjectCase {
    const char* Name;
    TWay Way;
    TSaveFailureChoice Choice;
    bool PanelChanged;
};
void PrintTo(const TProjectCase& c, std::ostream* os) { *os << c.Name; }

class ProjectUnsaved : public UnwritableVersionFixture, public ::testing::WithParamInterface<TProjectCase> {};

TEST_P(ProjectUnsaved, OneBoxForAllAndEachAnswerDoesWhatItSays)
{
    const TProjectCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenPanel("TorB"));
    if (c.PanelChanged)
        Window->Model().Panel()->PropBanner()->SetLine_1(QStringLiteral("North wing"));
    Window->Model().Project()->SetCity(QStringLiteral("Gent"));
    const auto before = FilesBelow(ProjectFolder());
    if (!BlockTheVersion())
        GTEST_SKIP() << "no read-only mount here";

    AnswerTheBox(c.Choice);
    Leave(c.Way);
    Settle();

    ASSERT_EQ(Dialogs.Asked.size(), 1) << Trace();
    EXPECT_EQ(Dialogs.LeaveOffered, Dialogs.Asked) << "leaving without saving is offered";
    const QStringList lines = Dialogs.Asked[0].split(u'\n');
    const qsizetype project = lines.indexOf(QStringLiteral("Cannot save the project Plant"));
    ASSERT_GE(project, 0) << Trace();
    ASSERT_GT(lines.size(), project + 1);
    EXPECT_TRUE(lines[project + 1].contains(QStringLiteral("Project.XML"), Qt::CaseInsensitive)) << Trace();
    EXPECT_EQ(lines.contains(QStringLiteral("Cannot save the open panel")), c.PanelChanged) << Trace();

    if (c.Choice == TSaveFailureChoice::Cancel) {
        EXPECT_FALSE(Left(c.Way)) << Trace();
        EXPECT_TRUE(Window->isVisible());
        EXPECT_TRUE(Window->ProjectOpen());
        EXPECT_EQ(Window->Model().Project()->City(), QStringLiteral("Gent"));
        Block.reset();
        EXPECT_TRUE(FilesBelow(ProjectFolder()) == before);
        return;
    }
    ASSERT_TRUE(RunUntil([&] { return Left(c.Way); })) << Trace();
    EXPECT_EQ(Dialogs.Asked.size(), 1) << "asked once" << Trace();
    EXPECT_EQ(Dialogs.Shown, QStringList()) << "nothing told after the fact" << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Trace();
    if (c.Way == TWay::Open || c.Way == TWay::New) {
        // The version opened again shows what its file holds.
        EXPECT_TRUE(Window->ProjectOpen());
        EXPECT_EQ(Window->Model().Project()->City(),
                  c.Choice == TSaveFailureChoice::LeaveWithoutSaving ? QString() : QStringLiteral("Gent"));
    }
    Block.reset();
    switch (c.Choice) {
    case TSaveFailureChoice::LeaveWithoutSaving:
        EXPECT_TRUE(FilesBelow(ProjectFolder()) == before) << "the files stay as they were";
        break;
    case TSaveFailureChoice::Retry:
        EXPECT_TRUE(FileBytes(ProjectFile()).contains("City=\"Gent\""));
        EXPECT_EQ(FileBytes(PanelFile()).contains("North wing"), c.PanelChanged);
        break;
    case TSaveFailureChoice::SaveAs: {
        EXPECT_TRUE(FilesBelow(ProjectFolder()) == before) << "the blocked version stays as it was";
        const QStringList inPlant2 = InPlant2(QStringLiteral("Project.XML"));
        ASSERT_EQ(inPlant2.size(), 1) << inPlant2.join(u' ').toStdString();
        EXPECT_TRUE(FileBytes(inPlant2[0]).contains("City=\"Gent\""));
        break;
    }
    case TSaveFailureChoice::Cancel:
    case TSaveFailureChoice::WriteOver:
    case TSaveFailureChoice::KeepFileOnDisk: break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ProjectUnsaved,
    ::testing::Values(TProjectCase{"Exit both Leave", TWay::Exit, TSaveFailureChoice::LeaveWithoutSaving, true},
                      TProjectCase{"Exit both Retry", TWay::Exit, TSaveFailureChoice::Retry, true},
                      TProjectCase{"Exit Cancel", TWay::Exit, TSaveFailureChoice::Cancel, false},
                      TProjectCase{"Exit Save As", TWay::Exit, TSaveFailureChoice::SaveAs, false},
                      TProjectCase{"Close Leave", TWay::Close, TSaveFailureChoice::LeaveWithoutSaving, false},
                      TProjectCase{"Close both Retry", TWay::Close, TSaveFailureChoice::Retry, true},
                      TProjectCase{"Close Save As", TWay::Close, TSaveFailureChoice::SaveAs, false},
                      TProjectCase{"window close Leave", TWay::WindowClose, TSaveFailureChoice::LeaveWithoutSaving, false},
                      TProjectCase{"Open both Leave", TWay::Open, TSaveFailureChoice::LeaveWithoutSaving, true},
                      TProjectCase{"Open Cancel", TWay::Open, TSaveFailureChoice::Cancel, false},
                      TProjectCase{"New Retry", TWay::New, TSaveFailureChoice::Retry, false}),
    [](const auto& info) { return CaseName(info.param.Name); });

// The files of a folder written while it lives: each save renames its temporary file onto the
// file, a plain write closes the file itself.
class TWritesInFolder {
public:
    explicit TWritesInFolder(const QString& folder)
    {
        fFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fFd >= 0 && ::inotify_add_watch(fFd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            ::close(fFd);
            fFd = -1;
        }
    }
    ~TWritesInFolder()
    {
        if (fFd >= 0)
            ::close(fFd);
    }
    TWritesInFolder(const TWritesInFolder&) = delete;
    TWritesInFolder& operator=(const TWritesInFolder&) = delete;
    bool IsValid() const { return fFd >= 0; }
    // How many times each file was written so far.
    const std::map<QString, int>& Writes()
    {
        alignas(inotify_event) char buffer[16384];
        for (ssize_t n; (n = ::read(fFd, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    ++fWrites[QFile::decodeName(event->name)];
                at += sizeof(inotify_event) + event->len;
            }
        return fWrites;
    }

private:
    int fFd = -1;
    std::map<QString, int> fWrites;
};

struct TOnceCase {
    const char* Name;
    const char* Caption;
    bool Changed;
};
void PrintTo(const TOnceCase& c, std::ostream* os) { *os << c.Name; }

class ExitInAWritableVersion : public UnwritableVersionFixture, public ::testing::WithParamInterface<TOnceCase> {};

TEST_P(ExitInAWritableVersion, WritesEachPanelFileOnce)
{
    const TOnceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenPanel(c.Caption));
    if (c.Changed)
        Window->Model().Panel()->PropBanner()->SetLine_1(QStringLiteral("North wing"));
    TWritesInFolder writes(ProjectFolder());
    ASSERT_TRUE(writes.IsValid());

    Trigger("&Project", "E&xit");
    ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); })) << Trace();
    EXPECT_EQ(Dialogs.Said, QStringList()) << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Trace();
    const std::map<QString, int> written = writes.Writes();
    // A changed configuration is saved when it is left, once; an unchanged one is not written.
    EXPECT_EQ(written.count(PanelName + QStringLiteral(".XML")) ? written.at(PanelName + QStringLiteral(".XML")) : 0,
              c.Changed ? 1 : 0);
    for (const auto& [file, times] : written) {
        if (file.startsWith(PanelName + u'.')) {
            EXPECT_EQ(times, 1) << file.toStdString();
        }
    }
    EXPECT_EQ(FileBytes(PanelFile()).contains("North wing"), c.Changed);
}

INSTANTIATE_TEST_SUITE_P(Panels, ExitInAWritableVersion,
                         ::testing::Values(TOnceCase{"TorB", "TorB", false}, TOnceCase{"TorB changed", "TorB", true},
                                           TOnceCase{"KvrC", "KvrC", false}, TOnceCase{"KvrC changed", "KvrC", true}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
