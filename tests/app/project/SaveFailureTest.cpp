// "&Save" of the running program when the disk is full: the message names the file that could
// not be written and why.

#include "tests/FullDisk.h"
#include "tests/app/mainwindow/TechnicianFixture.h"

#include "core/ADXFiles.h"

namespace zel::test {
namespace {

class SaveFailure : public TechnicianFixture {};

TEST_F(SaveFailure, AFullDiskIsNamedWithTheFile)
{
    // The projects live on a small file system of their own.
    TFullDisk disk(Home("Projects"), 16 * 1024);
    if (!disk.IsValid())
        GTEST_SKIP() << "no file system of our own can be mounted here";
    StartWithPlant();
    Click(Node(QStringLiteral("PANEL2"), 4));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    disk.Fill();
    QAction* save = Window->MenuAction(QStringLiteral("&Save"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    Dialogs.Shown.clear();
    save->trigger();
    ASSERT_FALSE(Dialogs.Shown.isEmpty());
    const QStringList lines = Dialogs.Shown.last().split(u'\n');
    ASSERT_GE(lines.size(), 2) << Dialogs.Shown.last().toStdString();
    EXPECT_EQ(lines[0], "Invalid file operation");
    EXPECT_TRUE(lines[1].contains("PANEL2.XML")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith("no space left on the device")) << lines[1].toStdString();
}

} // namespace
} // namespace zel::test
