// The main window: menus after the log-on, the messages posted to it and its close.
#include "tests/app/users/StartupFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/faceplates/Faceplates.h"
#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/PostedMessages.h"
#include "editors/inspector/FormObjectInspector.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTimer>

namespace zel::test {
namespace {

// Builds a real main window on the start-up fixture and drives it with scripted answers and
// recorded dialogs. MakeWindow only constructs it; FormCreate then runs the start-up with the
// log-on, and a test that leaves FormCreate out sees the window before any session. Posted
// messages and texts take effect when RunPosted turns the event loop, so a test can check the
// state on both sides of that call. The tests read the results from the menus, the faceplates, the
// activities and the lists of what was shown or asked.
class MainWindow : public StartupFixture {
protected:
    void TearDown() override
    {
        // The window was given the fixture's Dialogs and log-on factory, so it has to go before
        // the fixture is torn down.
        Window.reset();
        StartupFixture::TearDown();
    }

    TFormZelcor& MakeWindow(const char* executable, const QString& script)
    {
        // The script is loaded before the window exists, so the answers are ready when FormCreate
        // asks for them. An empty script is enough for a test that never calls FormCreate.
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(script);
        Window = std::make_unique<TFormZelcor>(Dialogs, LogonFactory(), Home(executable));
        return *Window;
    }

    static void RunPosted() { QCoreApplication::processEvents(); }

    std::unique_ptr<TFormZelcor> Window;
};

TEST_F(MainWindow, AdministratorSeesTheMenusOfTheChannel)
{
    TFormZelcor& window = MakeWindow("Sarn-CU", FirstRun());
    ASSERT_TRUE(window.FormCreate());
    EXPECT_TRUE(window.MenuByCaption(QStringLiteral("&Management"))->menuAction()->isVisible());
    EXPECT_TRUE(window.MenuByCaption(QStringLiteral("Configur&e"))->menuAction()->isEnabled());
    EXPECT_FALSE(window.MenuAction(QStringLiteral("Releasing Report"))->isVisible());
    EXPECT_FALSE(window.MenuAction(QStringLiteral("&Delete"))->isVisible());
    QStringList shown;
    // Hidden actions are still in actions(), so they are filtered out here. Joining the rest into
    // one string checks the order as well as the names.
    for (QAction* action : window.MenuByCaption(QStringLiteral("Add &Panel"))->actions())
        if (action->isVisible())
            shown << action->text();
    EXPECT_EQ(shown.join(QLatin1Char(' ')), QStringLiteral("TorA TorB TorC TornelA TornelB TornelC SarnA SarnB"));
    window.show();
    SnapshotWidget(window, QStringLiteral("FormZelcor"));
}

TEST_F(MainWindow, HelpPaneFindsTheStartPageInAFreshProgramFolder)
{
    // The sandbox's program folder ($ZELCOR_HOME) holds nothing before the start.
    TFormZelcor& window = MakeWindow("zelcor", FirstRun());
    ASSERT_TRUE(window.FormCreate());
    window.ShowHelp(QStringLiteral("Start"));
    EXPECT_TRUE(window.ObjectInspector()->HelpWindow()->Browser()->toPlainText().contains(
        QStringLiteral("Select an item of the project tree")));
}

TEST_F(MainWindow, OperatorMayNotConfigureOrManage)
{
    TFormZelcor& window = MakeWindow("zelcor", FirstRun());
    ASSERT_TRUE(window.FormCreate());
    // The log-on of FirstRun is the administrator's. The operator's rights are worked out
    // directly, with no panel open, and laid over those menus, so no second log-on is needed.
    TMenuState menus = MenusByRights(TAuthority::auOperator, TOpenPanel::None);
    window.ApplyMenus(menus);
    EXPECT_FALSE(window.MenuByCaption(QStringLiteral("&Management"))->menuAction()->isVisible());
    EXPECT_FALSE(window.MenuByCaption(QStringLiteral("Configur&e"))->menuAction()->isEnabled());
    EXPECT_FALSE(window.MenuAction(QStringLiteral("&Save"))->isEnabled());
    EXPECT_FALSE(window.MenuAction(QStringLiteral("&New..."))->isEnabled());
}

TEST_F(MainWindow, LinkMessagesWithoutASessionDoNothing)
{
    // Before the start-up there is no session manager and no link.
    TFormZelcor& window = MakeWindow("zelcor", QString());
    for (int offset : {PostedMessage::ADXAutoAnswer, PostedMessage::ADXPacketReady, PostedMessage::ADXHangUp,
                       PostedMessage::ADXReadSessionEnd, PostedMessage::ADXSessionError})
        window.Messages().Post(offset);
    // All five messages are waiting by now and are handled in this one turn of the loop.
    RunPosted();
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

// The addressable session's end (the panel acknowledged the terminate, the call failed, the
// port closed) leaves the modem light dark and still.
TEST_F(MainWindow, TheEndOfAnAddressableSessionLeavesTheModemLightDark)
{
    TFormZelcor& window = MakeWindow("zelcor", FirstRun());
    ASSERT_TRUE(window.FormCreate());
    window.show();
    TFaceplates& faceplates = window.Faceplates();
    // Started by hand, so the light is running without a call; the hang-up message has to stop it.
    faceplates.ModemTimer()->start();
    window.Messages().Post(PostedMessage::ADXHangUp);
    RunPosted();
    EXPECT_FALSE(faceplates.ModemTimer()->isActive());
    // A stopped timer alone could leave the light standing on a lit frame, so the frame is checked
    // too.
    EXPECT_EQ(faceplates.ModemFrame(), 0);
}

TEST_F(MainWindow, PostedTextsShowInPostingOrderEachWithItsOwnText)
{
    TFormZelcor& window = MakeWindow("zelcor", QString());
    window.Model().PostErrorText(QStringLiteral("first error"));
    // The information sits between two errors: a queue for each kind, or one buffer for the latest
    // text, would give another list than the one expected below.
    window.Model().PostInfoText(QStringLiteral("information"));
    window.Model().PostErrorText(QStringLiteral("second error"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "nothing shows inside the callback";
    RunPosted();
    EXPECT_EQ(Dialogs.Shown, (QStringList{QStringLiteral("first error"), QStringLiteral("information"),
                                          QStringLiteral("second error")}));
}

TEST_F(MainWindow, ExitRecordsTheEndAndSavesWithoutAsking)
{
    TFormZelcor& window = MakeWindow("zelcor", FirstRun());
    ASSERT_TRUE(window.FormCreate());
    window.show();
    window.MenuAction(QStringLiteral("E&xit"))->trigger();
    // No RunPosted is needed: the window is closed by the time trigger returns.
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.ExitFailed());
    EXPECT_EQ(Activities().first(), QStringLiteral("admin: Exiting Application"));
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
}

} // namespace
} // namespace zel::test
