// Nothing a technician does and no damaged file ends the program: a record report whose file
// was left empty or cut short says which file could not be read and why, and the program goes
// on; with no project open the Add items are not offered; a failure nothing caught is shown in a
// box and the program goes on; a panel that cannot be deleted says which file failed and stays
// in the tree.

#include "AddressablePanelFixture.h"
#include "CaseName.h"
#include "tests/FullDisk.h"
#include "tests/app/MessageSnapshot.h"

#include "app/project/ProjectTree.h"
#include "core/FolderRoutines.h"

#include <QFileInfo>
#include <QTimer>
#include <stdexcept>

namespace zel::test {
namespace {

const QString kUpload = QStringLiteral("Would you like to upload new data from panel?");

struct TDamagedReportCase {
    const char* Name;
    const char* Caption;   // its "Reports" > "Panel" item
    const char* Extension; // its data file
    const char* Told;      // the start of what the technician is told
    QByteArray Contents;   // what is left of the file
};
void PrintTo(const TDamagedReportCase& c, std::ostream* os) { *os << c.Name; }

// A document that stopped half-way through a record.
const QByteArray kCutShort = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<History><Record Date=\"03/15/2026\" Ti";

class DamagedReportFile : public AddressablePanelFixture, public ::testing::WithParamInterface<TDamagedReportCase> {};

// Answered No to the upload, the report reads the file on disk: the box names the file and
// says why, with no filter dialog before it, and the program goes on (the same report asked
// again says it again).
TEST_P(DamagedReportFile, SaysWhichFileCouldNotBeReadAndTheProgramGoesOn)
{
    const TDamagedReportCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    const QString file = File(c.Extension);
    ASSERT_TRUE(WriteFileAtomically(file, {c.Contents}));
    Answer(kUpload, false);

    for (int time = 1; time <= 2; ++time) {
        Trigger("&Panel", c.Caption);
        ASSERT_TRUE(RunUntil([&] { return Dialogs.Shown.size() >= time; })) << Trace();
        const QString told = Dialogs.Shown.last();
        EXPECT_TRUE(told.startsWith(QString::fromUtf8(c.Told) + QStringLiteral(": ") + file + QStringLiteral(": ")))
            << told.toStdString();
        // The reason follows, in words.
        EXPECT_GT(told.size(), QString::fromUtf8(c.Told).size() + file.size() + 6) << told.toStdString();
    }
    EXPECT_TRUE(Modals.Seen.isEmpty()) << "opened for a file that cannot be read: "
                                       << Modals.Seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(FileBytes(file), c.Contents) << "the file is left as it was";
    if (c.Contents == kCutShort && QString::fromUtf8(c.Extension) == QLatin1String(".HST")) {
        EXPECT_FALSE(SnapshotMessage(TDialogKind::Error, Dialogs.Shown.last(), QStringLiteral("ReportFileCutShort")).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedReportFile,
    ::testing::Values(
        TDamagedReportCase{"Empty history", "&History", ".HST", "The history file could not be read", QByteArray()},
        TDamagedReportCase{"History cut short", "&History", ".HST", "The history file could not be read", kCutShort},
        TDamagedReportCase{"Empty walk test", "&Walk Test", ".WAT", "The walk test file could not be read", QByteArray()},
        TDamagedReportCase{"Walk test cut short", "&Walk Test", ".WAT", "The walk test file could not be read", kCutShort},
        TDamagedReportCase{"Empty sensitivity", "Device S&ensitivity", ".SEN",
                           "The device sensitivity file could not be read", QByteArray()},
        TDamagedReportCase{"Sensitivity cut short", "Device S&ensitivity", ".SEN",
                           "The device sensitivity file could not be read", kCutShort},
        TDamagedReportCase{"Empty device status", "&Device Status", ".ADS", "The device status file could not be read",
                           QByteArray()},
        TDamagedReportCase{"Device status cut short", "&Device Status", ".ADS",
                           "The device status file could not be read", kCutShort}),
    [](const auto& info) { return CaseName(info.param.Name); });

// The conventional reports read their files as the end of a read does: a damaged one is told.
struct TConvReportCase {
    const char* Name;
    const char* Caption;
    QString (TADXFiles::*File)(const QString& panelName) const;
    const char* Told;
};
void PrintTo(const TConvReportCase& c, std::ostream* os) { *os << c.Name; }

class DamagedConventionalReportFile : public ProgramFixture, public ::testing::WithParamInterface<TConvReportCase> {};

TEST_P(DamagedConventionalReportFile, SaysWhichFileCouldNotBeRead)
{
    const TConvReportCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString name = AddPanel("TorA");
    ASSERT_FALSE(name.isEmpty());
    const QString file = (TADXFiles::Instance().*c.File)(name);
    ASSERT_TRUE(WriteFileAtomically(file, {kCutShort}));

    Trigger("&Panel", c.Caption);
    ASSERT_TRUE(RunUntil([&] { return !Dialogs.Shown.isEmpty(); }));
    EXPECT_TRUE(Dialogs.Shown.last().startsWith(QString::fromUtf8(c.Told) + QStringLiteral(": ") + file + QStringLiteral(": ")))
        << Dialogs.Shown.last().toStdString();
    EXPECT_TRUE(Window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedConventionalReportFile,
    ::testing::Values(TConvReportCase{"History", "&History", &TADXFiles::GetPanelHistoryFileName,
                                      "The history file could not be read"},
                      TConvReportCase{"Panel status", "Panel &Status", &TADXFiles::GetStatusFileName,
                                      "The status file could not be read"}),
    [](const auto& info) { return CaseName(info.param.Name); });

class NoProjectOpen : public ProgramFixture {};

// The project manager cancelled at the first start: the Add items are not offered (choosing
// one ended the program), and the other menus go on working.
TEST_F(NoProjectOpen, TheAddItemsAreNotOffered)
{
    CancelProjectManager = true;
    ASSERT_NO_FATAL_FAILURE(Start());
    Settle();
    ASSERT_FALSE(Window->ProjectOpen());
    for (const char* item : {"Add &Panel", "Add &Region", "Add &Site"}) {
        QAction* action = nullptr;
        const QString refused = OpenMenuAt("Configur&e", item, action);
        EXPECT_FALSE(refused.isEmpty()) << item << " is offered without a project";
    }
    Trigger("&System", "&Activity");
    Settle();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
}

class UncaughtFailure : public ProgramFixture {};

// A failure no command caught (here a timer's) reaches the program's application object: it is
// shown in a box in words, and the program and its menus go on.
TEST_F(UncaughtFailure, IsShownInABoxAndTheProgramGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    QTimer::singleShot(0, Window, [] { throw std::runtime_error("The loop map could not be drawn"); });
    ASSERT_TRUE(RunUntil([&] { return !Dialogs.Shown.isEmpty(); }));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("The loop map could not be drawn")});
    Trigger("&Help", "&About");
    ASSERT_TRUE(RunUntil([&] { return Modals.Seen.size() >= 1 && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(Window->isVisible());
}

class PanelNotDeleted : public ProgramFixture {};

// The projects on a file system that has become read-only: nothing can be deleted. The box
// names the file, the node stays, and the panel's files and entry are all there.
TEST_F(PanelNotDeleted, SaysWhichFileAndKeepsTheNode)
{
    TFullDisk disk(Sandbox.Home() + QStringLiteral("/Projects"), 4096);
    if (!disk.IsValid())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    ASSERT_NO_FATAL_FAILURE(Start());
    QAction* add = nullptr;
    EXPECT_EQ(OpenMenuAt("Configur&e", "Add &Panel", add), QString()) << "the project node offers it";
    const QString name = AddPanel("TorA");
    ASSERT_FALSE(name.isEmpty());
    const QString panelFile = ProjectFolder() + name + QStringLiteral(".XML");
    ASSERT_TRUE(QFileInfo::exists(panelFile));
    ASSERT_TRUE(disk.MakeReadOnly());
    Answer(QStringLiteral("Are you sure to delete the panel?"), true);
    ClearDialogs();

    Trigger("Configur&e", "&Delete");

    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    EXPECT_TRUE(Dialogs.Shown.last().contains(QStringLiteral("Cannot delete the file"))) << Dialogs.Shown.last().toStdString();
    EXPECT_TRUE(Dialogs.Shown.last().contains(ProjectFolder())) << Dialogs.Shown.last().toStdString();
    EXPECT_TRUE(QFileInfo::exists(panelFile));
    TProjectTree& tree = *Window->ProjectTree();
    QTreeWidgetItem* panel = TProjectTree::PanelNodeOf(tree.currentItem());
    ASSERT_NE(panel, nullptr) << "the panel's node went";
    EXPECT_EQ(panel->text(0), name);
    EXPECT_EQ(Window->Model().Project()->GetPanelInfo(0, 0, 0, QStringLiteral("ItemName")), name);
    // The program ends before its file system goes.
    CloseProgram();
}

} // namespace
} // namespace zel::test
