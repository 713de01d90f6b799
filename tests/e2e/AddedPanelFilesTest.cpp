// A new panel's files hold, from their first save on, what every opening reads back: a panel of
// any model made by Add Panel, copied to a new version by Save As, or migrated to the next model,
// then opened and left with nothing typed (another node selected, the panel again, then "&Close"
// or E&xit) is never written again, and nothing is asked or told; E&xit in a version that cannot
// be written shows no box.

#include "CaseName.h"
#include "InspectorFixture.h"
#include "tests/FolderBlocks.h"

#include "app/project/FormSaveAs.h"
#include "core/ADXFiles.h"
#include "editors/widgets/KVRSpinEdit.h"

#include <QRegularExpression>
#include <QTest>

#include <map>
#include <optional>
#include <vector>
#include <sys/inotify.h>
#include <unistd.h>

namespace zel::test {
namespace {

// Counts the writes of each file of a folder while it lives: a file made under its name (also
// one linked into place), another renamed onto its name (as a save puts its temporary file in
// place), or one written in place.
class TFolderWrites {
public:
    explicit TFolderWrites(const QString& folder) : fFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fFd >= 0
            && ::inotify_add_watch(fFd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
            ::close(fFd);
            fFd = -1;
        }
    }
    ~TFolderWrites()
    {
        if (fFd >= 0)
            ::close(fFd);
    }
    TFolderWrites(const TFolderWrites&) = delete;
    TFolderWrites& operator=(const TFolderWrites&) = delete;

    bool IsValid() const { return fFd >= 0; }
    // How often each file named was written so far.
    const std::map<QString, int>& Counts()
    {
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t size = ::read(fFd, buffer, sizeof buffer);
            if (size <= 0)
                break;
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                at += sizeof(inotify_event) + event->len;
                if (event->len == 0)
                    continue;
                const QString name = QFile::decodeName(event->name);
                // The closing of a file just made is the same write.
                const bool sameWrite = (event->mask & IN_CLOSE_WRITE) && fLast[name] == IN_CREATE;
                fLast[name] = event->mask & (IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
                if (!sameWrite)
                    ++fCounts[name];
            }
        }
        return fCounts;
    }

private:
    int fFd;
    std::map<QString, int> fCounts;
    std::map<QString, uint32_t> fLast;
};

enum class TWay { AddPanel, SaveAs, Migration };
enum class TLeave { Close, Exit };

struct TAddedCase {
    std::string Name;
    const char* Executable; // chooses the channel, which chooses the models of Add Panel
    int Tag;                // the item of Add Panel
    TWay Way;
    TLeave Leave;
};
void PrintTo(const TAddedCase& c, std::ostream* os) { *os << c.Name; }

struct TModel {
    const char* Name;
    const char* Executable;
    int Tag;
    bool Migrates;
};
const TModel kModels[] = {
    {"TorA", "zelcor", 3, false},   {"TorB", "zelcor", 4, false},    {"TorC", "zelcor", 5, false},
    {"VoxA", "zelcor", 6, false},   {"VoxB", "zelcor", 7, false},    {"VoxC", "zelcor", 8, false},
    {"KvrA", "zelcor", 9, false},   {"KvrB", "zelcor", 10, true},    {"KvrC", "zelcor", 11, false},
    {"QorD", "Qor-CU", 6, false},   {"QorE", "Qor-CU", 7, false},    {"QorF", "Qor-CU", 8, false},
    {"QorA", "Qor-CU", 9, false},   {"QorB", "Qor-CU", 10, true},    {"QorC", "Qor-CU", 11, false},
    {"WydA", "Wyd-CU", 9, false},   {"WydB", "Wyd-CU", 10, true},    {"WydC", "Wyd-CU", 11, false},
    {"SarnA", "Sarn-CU", 9, false}, {"SarnB", "Sarn-CU", 10, false}, {"TornelA", "pelk", 6, false},
    {"TornelB", "pelk", 7, false},  {"TornelC", "pelk", 8, false},
};

// Every model made by Add Panel and by Save As, the mid-size addressable models migrated; the
// way out taken in turn.
std::vector<TAddedCase> AddedCases()
{
    std::vector<TAddedCase> cases;
    const auto add = [&cases](const TModel& m, TWay way, const char* wayName) {
        const TLeave leave = cases.size() % 2 ? TLeave::Exit : TLeave::Close;
        cases.push_back({std::string(m.Name) + ' ' + wayName + (leave == TLeave::Exit ? " Exit" : " Close"),
                         m.Executable, m.Tag, way, leave});
    };
    for (const TModel& m : kModels) {
        add(m, TWay::AddPanel, "AddPanel");
        add(m, TWay::SaveAs, "SaveAs");
        if (m.Migrates)
            add(m, TWay::Migration, "Migration");
    }
    return cases;
}

class AddedPanelFiles : public InspectorFixture, public ::testing::WithParamInterface<TAddedCase> {
protected:
    QTreeWidgetItem* PanelNode(const QString& name) const
    {
        const QList<QTreeWidgetItem*> found = Tree().findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QString VersionFolder(const QString& version)
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), version);
    }
};

TEST_P(AddedPanelFiles, AreNeverWrittenAgain)
{
    const TAddedCase& c = GetParam();
    Executable = c.Executable;
    StartProgram();
    ASSERT_TRUE(RunUntil([this] { return !ManagerRuns.isEmpty(); }));
    ASSERT_TRUE(Window->ProjectOpen());
    CreateProject = false;
    QString folder = VersionFolder(QStringLiteral("01_00_00"));
    // From before Add Panel: each file of the panel is written once, by Add Panel.
    std::optional<TFolderWrites> writes(std::in_place, folder);
    ASSERT_TRUE(writes->IsValid());
    Tree().setCurrentItem(Tree().ProjectNode());
    const QString name = Window->mnuAddPanelClick(c.Tag);
    ASSERT_FALSE(name.isEmpty());
    Settle();
    ASSERT_NE(Window->Model().Panel(), nullptr);
    int expected = 1;

    if (c.Way == TWay::SaveAs) {
        // From the copy on: the files of the new version are never written.
        Window->RunSaveAsDialog = [&](const QString& projectName) -> std::optional<TFormZelcor::TSaveAsChoice> {
            TFormSaveAs dialog(Window->Model().Project(), Window);
            dialog.AssignProject(projectName);
            QTest::keyClick(dialog.seMajorVersion, Qt::Key_Up);
            dialog.accept();
            if (dialog.result() != QDialog::Accepted)
                return std::nullopt;
            folder = TADXFiles::Instance().GetProjectVersionPath(dialog.ProjectNameText(), dialog.Version);
            writes.emplace(folder);
            return TFormZelcor::TSaveAsChoice{dialog.ProjectNameText(), dialog.Version};
        };
        Window->MenuAction(QStringLiteral("Save &As"))->trigger();
        Settle();
        ASSERT_NE(folder, VersionFolder(QStringLiteral("01_00_00"))) << "no new version";
        ASSERT_NE(Window->Model().Panel(), nullptr) << "the panel opens in the new version";
        expected = 0;
    } else if (c.Way == TWay::Migration) {
        const TPanelType before = Window->Model().Panel()->Panel_Type();
        Window->SetPopupMenus(PanelNode(name));
        QAction* migrate = Window->PopupAction(QStringLiteral("migrate"));
        ASSERT_NE(migrate, nullptr);
        migrate->trigger();
        Settle();
        ASSERT_NE(Window->Model().Panel(), nullptr);
        ASSERT_NE(Window->Model().Panel()->Panel_Type(), before) << "migrated";
        // From the migrated panel's opening on.
        writes.emplace(folder);
        expected = 0;
    }
    ASSERT_TRUE(writes->IsValid());
    Dialogs.Said.clear();

    Open(Tree().ProjectNode());
    Open(PanelNode(name));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    if (c.Leave == TLeave::Close) {
        Window->MenuAction(QStringLiteral("&Close"))->trigger();
        Settle();
    } else {
        // Where the version can be made read-only (as root), a save tried would be told.
        TReadOnlyFolder block(folder);
        Window->MenuAction(QStringLiteral("E&xit"))->trigger();
        ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); }));
        EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    }

    EXPECT_EQ(Dialogs.Said, QStringList()) << "nothing is asked or told";
    // The panel's own files: its name and a three-letter extension.
    const QRegularExpression panelFile(QStringLiteral("^%1\\.[A-Z]{3}$").arg(QRegularExpression::escape(name)),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList written;
    for (const auto& [file, count] : writes->Counts())
        if (panelFile.match(file).hasMatch() && count != expected)
            written << QStringLiteral("%1 written %2 times").arg(file).arg(count);
    EXPECT_TRUE(written.isEmpty()) << written.join(QStringLiteral(", ")).toStdString();
    if (expected == 1) {
        EXPECT_EQ(writes->Counts().count(name + QStringLiteral(".XML")), 1U) << "the panel's file was seen written";
    }
}

INSTANTIATE_TEST_SUITE_P(ModelsAndWays, AddedPanelFiles, ::testing::ValuesIn(AddedCases()),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
