// "&Import..." of the running program, as a technician uses it: archives the program could not
// open whole are refused with their reason, and the projects folder stays as it was.

#include "CaseName.h"
#include "core/ArchiveTestSupport.h"
#include "tests/app/mainwindow/TechnicianFixture.h"

#include "app/project/ProjectArchiveDialogs.h"
#include "core/ADXFiles.h"

#include <QLineEdit>

namespace zel::test {
namespace {

// Imports raw zip archives through the main window's menu and checks that each is refused with its
// exact message while the projects folder keeps its entries. Every case pairs the zip entries with
// the text expected below a fixed first line. The test writes them to Fresh.ADX, lists the
// projects folder, triggers the menu item and confirms the caught import window, then compares the
// last dialog shown and a second listing with what it expects.
struct RefusedCase {
    const char* name;
    std::vector<RawZipEntry> entries;
    const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class ImportFromTheMenu : public TechnicianFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ImportFromTheMenu, RefusesTheArchiveAndWritesNothing)
{
    const RefusedCase& c = GetParam();
    StartWithPlant();
    const QString archive = Home("Fresh.ADX");
    WriteRawZip(archive, c.entries);
    const QDir projects(TADXFiles::Instance().ProjectsDir());
    // Hidden entries are listed too, so a leftover temporary folder whose name starts with a dot
    // would show up as a difference.
    const QStringList before = projects.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QAction* item = Window->MenuAction(QStringLiteral("&Import..."));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // Drops what was shown while the program started, so the check for a non-empty list below
    // proves that the import itself spoke.
    Dialogs.Shown.clear();
    const bool opened = CatchWindow<TFormImport>([item] { item->trigger(); }, [&](TFormImport& form) {
        form.edImportFile->setText(archive);
        form.OkClick();
    });
    ASSERT_TRUE(opened);
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    // The first line names the archive without its extension, so Fresh.ADX gives Fresh.
    EXPECT_EQ(Dialogs.Shown.last(), "Error: Unable to import Fresh\n" + QString::fromUtf8(c.message));
    EXPECT_EQ(projects.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
        << "no project made, no temporary folder left";
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ImportFromTheMenu,
    ::testing::Values(
        RefusedCase{"a second panel file of the same name",
                    {{"01_00_00/Project.XML", "<Project Name=\"Plant\"/>"}, {"01_00_00/PANEL1.XML", "<ADXPanel/>"},
                     {"01_00_00/panel1.xml", "garbage"}},
                    "The archive holds two entries named 01_00_00/panel1.xml."},
        RefusedCase{"no project document",
                    {{"01_00_00/PANEL1.XML", "<ADXPanel/>"}},
                    "The version 01_00_00 of the archive holds no project document (Project.XML)."},
        RefusedCase{"a code page 437 name",
                    {{"01_00_00/Project.XML", "<Project Name=\"Plant\"/>"}, {"01_00_00/Caf\x82.XML", "<ADXPanel/>"}},
                    "The archive entry 01_00_00/Caf\uFFFD.XML cannot be unpacked: its name holds control characters "
                    "(codes 130), which the project's files cannot hold"},
        RefusedCase{"a line feed in a name",
                    {{"01_00_00/Project.XML", "<Project Name=\"Plant\"/>"}, {"01_00_00/PANEL\n1.XML", "<ADXPanel/>"}},
                    "The archive entry 01_00_00/PANEL\uFFFD1.XML cannot be unpacked: its name holds control characters "
                    "(codes 10), which the project's files cannot hold"},
        RefusedCase{"a listed panel without its file",
                    {{"01_00_00/Project.XML", "<Project Name=\"Plant\"><Region Name=\"\"><Site Name=\"\"><Panel "
                                              "Name=\"PANEL1\"/></Site></Region></Project>"}},
                    "The project document 01_00_00/Project.XML of the archive lists the panel \"PANEL1\", but the "
                    "archive holds no file 01_00_00/PANEL1.XML for it."}),
    [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
