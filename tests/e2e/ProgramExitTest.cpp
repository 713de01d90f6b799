// The way out with a help window open: "E&xit" and the close a SIGTERM asks for take every
// window of the program with them, so that nothing keeps the program (and its lock) alive.

#include "CaseName.h"
#include "ProgramFixture.h"

#include <QApplication>
#include <QTextBrowser>

namespace zel::test {
namespace {

struct TExitCase {
    const char* Name;
    bool Signal; // the close a SIGTERM or SIGINT asks for (what main() does), else "E&xit"
};
void PrintTo(const TExitCase& c, std::ostream* os) { *os << c.Name; }

class ProgramExit : public ProgramFixture, public ::testing::WithParamInterface<TExitCase> {};

QStringList VisibleWindows()
{
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << (window->windowTitle().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                      : window->windowTitle());
    return shown;
}

TEST_P(ProgramExit, EveryWindowClosesWithTheHelpWindowOpen)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Trigger("&Help", "Help Topics");
    const auto helpShown = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QTextBrowser*>(window) && window->isVisible())
                return true;
        return false;
    };
    ASSERT_TRUE(RunUntil(helpShown)) << VisibleWindows().join(QStringLiteral(", ")).toStdString();

    if (GetParam().Signal)
        Program->Close();
    else
        Trigger("&Project", "E&xit");

    EXPECT_TRUE(RunUntil([] { return VisibleWindows().isEmpty(); })) << VisibleWindows().join(QStringLiteral(", ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramExit,
    ::testing::Values(TExitCase{"Exit", false}, TExitCase{"SIGTERM", true}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
