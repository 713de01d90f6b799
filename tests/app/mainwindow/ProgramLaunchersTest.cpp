// The launchers the build puts beside the program: each is the program (a link to it), and the
// program started under its name offers the models of its brand.
#include "tests/app/users/StartupFixture.h"
#include "tests/CaseName.h"

#include "app/mainwindow/FormZelcor.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <ostream>

namespace zel::test {
namespace {

// Checks, for each row of a table, that a launcher file beside the program resolves to the program
// itself, and that a main window built with that launcher's path shows the expected panel models.
// The path handed to the window is what selects the menu, so the table at the end ties each file
// name to its models. The window runs inside the test process on scripted answers; the launcher is
// not executed.
struct LauncherCase {
    const char* Name;
    const char* Models; // the Add Panel items shown, in menu order
};
void PrintTo(const LauncherCase& c, std::ostream* os) { *os << c.Name; }

class ProgramLauncher : public StartupFixture, public ::testing::WithParamInterface<LauncherCase> {
protected:
    void TearDown() override
    {
        // The window was built on the fixture's dialogs and log-on factory, so it goes before the
        // base class tears down.
        Window.reset();
        StartupFixture::TearDown();
    }
    std::unique_ptr<TFormZelcor> Window;
};

TEST_P(ProgramLauncher, StartsTheProgramWithTheModelsOfItsBrand)
{
    const QFileInfo program(QStringLiteral(ZELCOR_PROGRAM));
    const QFileInfo launcher(program.absolutePath() + QLatin1Char('/') + QString::fromUtf8(GetParam().Name));
    ASSERT_TRUE(launcher.exists()) << "no launcher " << launcher.filePath().toStdString();
    // Canonical paths have their links resolved, so a copy of the program under the launcher's
    // name fails here.
    EXPECT_EQ(launcher.canonicalFilePath(), program.canonicalFilePath());

    Answers = std::make_unique<TScriptedAnswers>();
    Answers->LoadText(FirstRun());
    Window = std::make_unique<TFormZelcor>(Dialogs, LogonFactory(), launcher.filePath());
    ASSERT_TRUE(Window->FormCreate());
    // Hidden actions are skipped and the rest kept in menu order, so a missing, extra or reordered
    // model fails the comparison.
    QStringList shown;
    for (QAction* action : Window->MenuByCaption(QStringLiteral("Add &Panel"))->actions())
        if (action->isVisible())
            shown << action->text();
    EXPECT_EQ(shown.join(QLatin1Char(' ')), QString::fromUtf8(GetParam().Models));
}

INSTANTIATE_TEST_SUITE_P(
    Brands, ProgramLauncher,
    ::testing::Values(LauncherCase{"zelcor", "TorA TorB TorC VoxA VoxB VoxC KvrA KvrB KvrC"},
                      LauncherCase{"Tornel-CU", "TorA TorB TorC TornelA TornelB TornelC SarnA SarnB"},
                      LauncherCase{"Qor-CU", "TorA TorB TorC QorD QorE QorF QorA QorB QorC"},
                      LauncherCase{"Kvr-CU", "TorA TorB TorC VoxA VoxB VoxC KvrA KvrB KvrC"},
                      LauncherCase{"Wyd-CU", "TorA TorB TorC VoxA VoxB VoxC WydA WydB WydC"},
                      LauncherCase{"Sarn-CU", "TorA TorB TorC TornelA TornelB TornelC SarnA SarnB"},
                      LauncherCase{"Pelk-CU", "TorA TorB TorC TornelA TornelB TornelC"}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
