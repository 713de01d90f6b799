// What a technician reaches from the main window, clicked as he clicks it: every tree node that
// opens a window opens it over the panel clicked, from the tree, its pop-up menu and the
// faceplate; afterwards tree and inspector agree. The menus follow the selected node and the
// user's rights after every open and close.

#include "tests/ActiveWindow.h"
#include "CaseName.h"
#include "tests/app/mainwindow/TechnicianFixture.h"

#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/map/FormMap.h"
#include "app/users/FormNewUser.h"
#include "core/PropADXPanel.h"
#include "core/PropPanelContact.h"
#include "core/PropTCPIP.h"
#include "editors/loopdevices/FormConfig.h"
#include "editors/inspector/FormObjectInspector.h"
#include "editors/widgets/FormProgress.h"
#include "editors/relations/FormRelationEditors.h"
#include "editors/inspector/FormWebHelp.h"
#include "editors/inspector/InspectorRows.h"
#include "panels/ADXPanel.h"
#include "reports/pipeline/FormWaiting.h"
#include "reports/pipeline/ReportPreview.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/support/PanelEnd.h"
#include "tests/comm/SessionFixture.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest/qtestspontaneevent.h>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>

namespace zel::test {
namespace {

enum class TWindowKind { Zones, Correlations, UserKeys, LoopDevices, LoopMap };

// The panel a caught window works on; null for a window of another kind.
TADXPanel* PanelOf(QWidget& window, TWindowKind kind)
{
    switch (kind) {
    case TWindowKind::Zones:
        if (auto* w = dynamic_cast<TFormZone*>(&window))
            return &w->Core().Panel();
        break;
    case TWindowKind::Correlations:
        if (auto* w = dynamic_cast<TFormCorrelation*>(&window))
            return &w->Core().Panel();
        break;
    case TWindowKind::UserKeys:
        if (auto* w = dynamic_cast<TFormUserKeys*>(&window))
            return &w->Core().Panel();
        break;
    case TWindowKind::LoopDevices:
        if (auto* w = dynamic_cast<TFormConfig*>(&window))
            return &w->Core().Panel();
        break;
    case TWindowKind::LoopMap:
        if (auto* w = dynamic_cast<TFormMap*>(&window))
            return w->Model().ExpectedPanel();
        break;
    }
    return nullptr;
}

class TechnicianPaths : public TechnicianFixture {
protected:
    TADXPanel* OpenADXPanel() const { return dynamic_cast<TADXPanel*>(Window->Model().Panel()); }
    TPropBase* InspectorObject() const { return Window->ObjectInspector()->Rows().Prop(); }
    bool InspectorShown() const { return Window->ObjectInspector()->isVisible(); }

    // Runs the action and tells which panel the window of that kind worked on ("" when none opened).
    QString WindowPanel(TWindowKind kind, const std::function<void()>& action)
    {
        QString panel;
        CatchWindow<QDialog>(
            action, [&](QDialog& window) { panel = PanelOf(window, kind)->GetPanelName(); },
            [kind](QDialog& window) { return PanelOf(window, kind) != nullptr; });
        QCoreApplication::processEvents();
        return panel;
    }

    // After a window: the tree stays on the panel node and the inspector shows the panel; the
    // next clicks show what they click.
    void ExpectTreeAndInspectorInStep(const QString& panelName)
    {
        QTreeWidgetItem* panelNode = Node(panelName, 9);
        EXPECT_EQ(Tree().currentItem(), panelNode);
        EXPECT_EQ(Tree().selectedItems(), QList<QTreeWidgetItem*>{panelNode});
        ASSERT_NE(OpenADXPanel(), nullptr);
        EXPECT_EQ(InspectorObject(), OpenADXPanel()->PropPanel());
        EXPECT_TRUE(InspectorShown());

        Click(Node(panelName, 90));
        EXPECT_EQ(Tree().selectedItems(), QList<QTreeWidgetItem*>{Node(panelName, 90)});
        EXPECT_EQ(InspectorObject(), OpenADXPanel()->PropPanelContact());
        Click(panelNode);
        EXPECT_EQ(Tree().selectedItems(), QList<QTreeWidgetItem*>{panelNode});
        EXPECT_EQ(InspectorObject(), OpenADXPanel()->PropPanel());
        EXPECT_TRUE(InspectorShown());
    }
};

struct NodeWindowCase {
    const char* name;
    int code;
    TWindowKind kind;
};

class NodeWindows : public TechnicianPaths, public ::testing::WithParamInterface<NodeWindowCase> {};

TEST_P(NodeWindows, ClickingTheNodeOpensItsWindowOverThatPanel)
{
    const NodeWindowCase& c = GetParam();
    StartWithPlant();
    // The TorB was added last: the click has to change to the KvrC.
    EXPECT_EQ(WindowPanel(c.kind, [&] { Click(Node("PANEL1", c.code)); }), QStringLiteral("PANEL1"));
    ExpectTreeAndInspectorInStep(QStringLiteral("PANEL1"));
    // Clicked again, it opens again.
    EXPECT_EQ(WindowPanel(c.kind, [&] { Click(Node("PANEL1", c.code)); }), QStringLiteral("PANEL1"));
}

INSTANTIATE_TEST_SUITE_P(AddressableNodes, NodeWindows,
                         ::testing::Values(NodeWindowCase{"Zones", 93, TWindowKind::Zones},
                                           NodeWindowCase{"Correlations", 910, TWindowKind::Correlations},
                                           NodeWindowCase{"UserKeys", 911, TWindowKind::UserKeys},
                                           NodeWindowCase{"DevicesConfiguration", 991, TWindowKind::LoopDevices},
                                           NodeWindowCase{"DevicesMap", 992, TWindowKind::LoopMap}),
                         [](const auto& info) { return CaseName(info.param.name); });

// Every other node of both panels, clicked in tree order: it becomes the selection, nothing goes
// wrong on the way, and the faceplate of its panel shows.
TEST_F(TechnicianPaths, EveryOtherNodeOfBothPanelsIsClickable)
{
    StartWithPlant();
    const QList<int> windows{93, 910, 911, 991, 992};
    QList<QTreeWidgetItem*> nodes;
    const auto collect = [&](auto&& self, QTreeWidgetItem* node) -> void {
        nodes << node;
        node->setExpanded(true);
        for (int i = 0; i < node->childCount(); ++i)
            self(self, node->child(i));
    };
    collect(collect, Node(QStringLiteral("PANEL1"), 9));
    collect(collect, Node(QStringLiteral("PANEL2"), 4));
    ASSERT_GT(nodes.size(), 40);
    Dialogs.Shown.clear();
    for (QTreeWidgetItem* node : nodes) {
        const int code = TProjectTree::NodeCode(node);
        if (windows.contains(code))
            continue;
        SCOPED_TRACE(code);
        Click(node);
        EXPECT_EQ(Tree().selectedItems(), QList<QTreeWidgetItem*>{node});
        ASSERT_NE(Window->Model().Panel(), nullptr);
        EXPECT_EQ(Window->Model().Panel()->GetPanelName(), TProjectTree::PanelNodeOf(node)->text(0));
    }
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join('|').toStdString();
}

// The same windows from the faceplate: its Zones tab, and the Devices tab's two buttons.
TEST_F(TechnicianPaths, FaceplateTabAndButtonsOpenTheirWindows)
{
    StartWithPlant();
    Click(Node("PANEL1", 9));
    QTabWidget* adx = Window->Faceplates().ADX();
    ASSERT_TRUE(adx->isVisible());
    const auto tab = [adx](const char* caption) {
        for (int i = 0; i < adx->count(); ++i)
            if (adx->tabText(i).remove(QLatin1Char('&')) == QLatin1String(caption) && adx->isTabVisible(i))
                return i;
        return -1;
    };
    ASSERT_GE(tab("Zones"), 0);
    EXPECT_EQ(WindowPanel(TWindowKind::Zones, [&] { adx->setCurrentIndex(tab("Zones")); }), QStringLiteral("PANEL1"));
    EXPECT_EQ(Tree().currentItem(), Node("PANEL1", 9));

    adx->setCurrentIndex(tab("Devices"));
    QCoreApplication::processEvents();
    const auto button = [adx](const char* text) -> QPushButton* {
        for (QPushButton* b : adx->findChildren<QPushButton*>())
            if (b->text() == QLatin1String(text) && b->isVisible())
                return b;
        return nullptr;
    };
    ASSERT_NE(button("Device Configuration"), nullptr);
    EXPECT_EQ(WindowPanel(TWindowKind::LoopDevices, [&] { button("Device Configuration")->click(); }),
              QStringLiteral("PANEL1"));
    EXPECT_EQ(WindowPanel(TWindowKind::LoopMap, [&] { button("Map")->click(); }), QStringLiteral("PANEL1"));
}

// A right click on Zones selects it, which opens the zone editor; the pop-up menu then offers
// the panel's commands.
TEST_F(TechnicianPaths, RightClickOnZonesOpensTheZoneEditor)
{
    StartWithPlant();
    EXPECT_EQ(WindowPanel(TWindowKind::Zones, [&] { RightClick(Node("PANEL1", 93)); }), QStringLiteral("PANEL1"));
    EXPECT_TRUE(Window->PopupAction(QStringLiteral("&Delete"))->isVisible());
    Window->TreePopupMenu()->hide();
}

// A node window of a conventional panel's tree does not exist; an addressable node reached while
// a conventional panel is open still opens over the addressable panel.
TEST_F(TechnicianPaths, ZonesAfterAConventionalPanelOpensOverTheAddressableOne)
{
    StartWithPlant();
    Click(Node("PANEL2", 4));
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->GetPanelName(), QStringLiteral("PANEL2"));
    EXPECT_EQ(WindowPanel(TWindowKind::Zones, [&] { Click(Node("PANEL1", 93)); }), QStringLiteral("PANEL1"));
}


// ---- Menus by node and rights, after every open and close ----

QString MenuWord(const QAction* action)
{
    if (!action)
        return QStringLiteral("missing");
    if (!action->isVisible())
        return QStringLiteral("hidden");
    return action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
}

struct RightsCase {
    const char* name;
    TAuthority authority;
    // The menus after Project > Open..., with the KvrC selected, with the TorB selected and after
    // Project > Close, in the words of State().
    const char* opened;
    const char* addressable;
    const char* conventional;
    const char* closed;
};

class MenuStates : public TechnicianPaths {
protected:
    QString State() const
    {
        TFormZelcor& w = *Window;
        const auto menu = [&w](const char* caption) {
            QMenu* m = w.MenuByCaption(QString::fromUtf8(caption));
            return MenuWord(m ? m->menuAction() : nullptr);
        };
        // The two Communication menus share their caption: the addressable one holds "Connect".
        const QAction* connect = w.MenuAction(QStringLiteral("Connect"));
        const QAction* passcode = w.MenuAction(QStringLiteral("Read Panel &History"));
        QMenu* adx = connect ? qobject_cast<QMenu*>(connect->parent()) : nullptr;
        QMenu* conv = passcode ? qobject_cast<QMenu*>(passcode->parent()) : nullptr;
        return QStringLiteral("Tools %1 | ADX comm %2 | Conv comm %3 | Panel reports %4 | Configure %5 | Save %6")
            .arg(menu("&Tools"), MenuWord(adx ? adx->menuAction() : nullptr),
                 MenuWord(conv ? conv->menuAction() : nullptr), menu("&Panel"), menu("Configur&e"),
                 MenuWord(w.MenuAction(QStringLiteral("&Save"))));
    }

    // The connection items, the faceplate's Connect button with its caption and the transfer buttons.
    QString ConnectionState()
    {
        TFormZelcor& w = *Window;
        const auto button = [](const QPushButton* b) {
            return b ? QStringLiteral("%1 %2").arg(b->text(), b->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"))
                     : QStringLiteral("missing");
        };
        const TFaceplateParts& parts = w.FaceplateParts();
        return QStringLiteral("Connect %1 | Disconnect %2 | button %3 | %4 | %5")
            .arg(MenuWord(w.MenuAction(QStringLiteral("Connect"))), MenuWord(w.MenuAction(QStringLiteral("Disconnect"))),
                 button(parts.ConnectButton()), button(parts.ReadButton()), button(parts.WriteButton()));
    }

    // Logs on as a user of that authority after a first start that made "Plant".
    void RestartAs(TAuthority authority)
    {
        AddUser("editor", TAuthority::Editor);
        AddUser("visitor", TAuthority::Visitor);
        const char* user = authority == TAuthority::Editor ? "editor"
            : authority == TAuthority::Visitor           ? "visitor"
                                                         : "admin";
        StartProgram(LogonAs(user, "Secret1"));
        ASSERT_EQ(Window->Model().CurrentAuthority(), authority);
    }
};

class MenusByRights : public MenuStates, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(MenusByRights, MenusFollowTheNodeAndTheUserAfterOpenAndClose)
{
    const RightsCase& c = GetParam();
    StartWithPlant();
    ASSERT_NO_FATAL_FAILURE(RestartAs(c.authority));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first open" : "opened again after closing");
        Window->MenuAction(QStringLiteral("&Open..."))->trigger();
        ASSERT_TRUE(Window->ProjectOpen());
        // "&Tools" shows first with a panel and then stays, disabled without one.
        QString opened = QString::fromUtf8(c.opened);
        if (round == 0)
            opened.replace(QStringLiteral("Tools off"), QStringLiteral("Tools hidden"));
        EXPECT_EQ(State(), opened);
        Click(Node("PANEL1", 9));
        EXPECT_EQ(State(), QString::fromUtf8(c.addressable));
        Click(Node("PANEL2", 4));
        EXPECT_EQ(State(), QString::fromUtf8(c.conventional));
        Click(Node("PANEL1", 96));
        EXPECT_EQ(State(), QString::fromUtf8(c.addressable)) << "a sub-node of the addressable panel";
        Window->MenuAction(QStringLiteral("&Close"))->trigger();
        ASSERT_FALSE(Window->ProjectOpen());
        EXPECT_EQ(State(), QString::fromUtf8(c.closed));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Authorities, MenusByRights,
    ::testing::Values(
        RightsCase{"Administrator", TAuthority::Administrator,
                   "Tools off | ADX comm hidden | Conv comm hidden | Panel reports off | Configure on | Save on",
                   "Tools on | ADX comm on | Conv comm hidden | Panel reports on | Configure on | Save on",
                   "Tools on | ADX comm hidden | Conv comm on | Panel reports on | Configure on | Save on",
                   "Tools off | ADX comm hidden | Conv comm hidden | Panel reports off | Configure on | Save off"},
        RightsCase{"Editor", TAuthority::Editor,
                   "Tools off | ADX comm hidden | Conv comm hidden | Panel reports off | Configure off | Save on",
                   "Tools on | ADX comm on | Conv comm hidden | Panel reports on | Configure off | Save on",
                   "Tools on | ADX comm hidden | Conv comm on | Panel reports on | Configure off | Save on",
                   "Tools off | ADX comm hidden | Conv comm hidden | Panel reports off | Configure off | Save off"},
        RightsCase{"Visitor", TAuthority::Visitor,
                   "Tools off | ADX comm hidden | Conv comm hidden | Panel reports off | Configure off | Save off",
                   "Tools on | ADX comm off | Conv comm hidden | Panel reports on | Configure off | Save off",
                   "Tools on | ADX comm hidden | Conv comm off | Panel reports on | Configure off | Save off",
                   "Tools off | ADX comm hidden | Conv comm hidden | Panel reports off | Configure off | Save off"}),
    [](const auto& info) { return CaseName(info.param.name); });

struct ConnectionCase {
    const char* name;
    TAuthority authority;
    // The menus with the KvrC selected (State()), which connecting and disconnecting leave as
    // they are, and the connection controls before connecting (and after disconnecting) and
    // connected; none where the user may not communicate.
    const char* menus;
    const char* idle;
    const char* connected;
};

class MenusAfterConnecting : public MenuStates, public ::testing::WithParamInterface<ConnectionCase> {
protected:
    // The KvrC reaches a panel simulator on a localhost socket over TCP/IP.
    void PanelOnLocalhost()
    {
        fEnd = std::make_unique<TPanelEnd>(false);
        fEnd->Panel.Script[0x86] = sim::Bytes({0x00, 0x01});
        fEnd->Panel.Script[0x81] = StatusBlock('g', {4, 2, 10}, {0, 0, 0, 18}, 2);
        fEnd->Panel.Script[0x85] = sim::Bytes({0x00});
        ASSERT_TRUE(fServer.listen(QHostAddress::LocalHost));
        QObject::connect(&fServer, &QTcpServer::newConnection, [this] { fEnd->Attach(fServer.nextPendingConnection()); });
        Click(Node("PANEL1", 9));
        TADXPanel* panel = OpenADXPanel();
        ASSERT_NE(panel, nullptr);
        panel->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
        PointAtLocalhost(*panel, fServer.serverPort());
        panel->PropTCPIP()->SetRefresh_Rate(60); // no status poll during the test
        ASSERT_TRUE(panel->SavePanel());
    }

    TConnectionStatusType Status() const { return Window->Model().SessionManager()->SMConnectionStatus(); }

    // Clicks the faceplate's Connect (or Disconnect) button and waits for that state and the
    // completion's messages.
    bool ClickConnect(TConnectionStatusType until)
    {
        Window->FaceplateParts().ConnectButton()->click();
        const bool reached = RunUntil([&] { return Status() == until; });
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return reached;
    }

    void TearDown() override
    {
        if (Window && Window->Model().SessionManager() && Status() != TConnectionStatusType::ctDisconnected)
            ClickConnect(TConnectionStatusType::ctDisconnected);
        MenuStates::TearDown();
        fEnd.reset();
    }

private:
    QTcpServer fServer;
    std::unique_ptr<TPanelEnd> fEnd;
};

TEST_P(MenusAfterConnecting, ConnectAndDisconnectTurnOnlyTheirOwnItems)
{
    const ConnectionCase& c = GetParam();
    StartWithPlant();
    ASSERT_NO_FATAL_FAILURE(PanelOnLocalhost());
    ASSERT_NO_FATAL_FAILURE(RestartAs(c.authority));
    Window->MenuAction(QStringLiteral("&Open..."))->trigger();
    ASSERT_TRUE(Window->ProjectOpen());
    Click(Node("PANEL1", 9));
    EXPECT_EQ(State(), QString::fromUtf8(c.menus));
    EXPECT_EQ(ConnectionState(), QString::fromUtf8(c.idle));

    if (!c.connected) {
        // Communication is everyone's but a visitor's: the button says so and changes nothing.
        EXPECT_FALSE(ClickConnect(TConnectionStatusType::ctConnected));
        EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("You are not allowed to communicate with the panel.")));
        EXPECT_EQ(State(), QString::fromUtf8(c.menus)) << "refused";
        EXPECT_EQ(ConnectionState(), QString::fromUtf8(c.idle)) << "refused";
        return;
    }
    ASSERT_TRUE(ClickConnect(TConnectionStatusType::ctConnected));
    EXPECT_EQ(State(), QString::fromUtf8(c.menus)) << "connected";
    EXPECT_EQ(ConnectionState(), QString::fromUtf8(c.connected));

    ASSERT_TRUE(ClickConnect(TConnectionStatusType::ctDisconnected));
    EXPECT_EQ(State(), QString::fromUtf8(c.menus)) << "disconnected";
    EXPECT_EQ(ConnectionState(), QString::fromUtf8(c.idle)) << "disconnected";
}

INSTANTIATE_TEST_SUITE_P(
    Authorities, MenusAfterConnecting,
    ::testing::Values(
        ConnectionCase{"Administrator", TAuthority::Administrator,
                       "Tools on | ADX comm on | Conv comm hidden | Panel reports on | Configure on | Save on",
                       "Connect on | Disconnect off | button Connect on | Read From Panel on | Write To Panel on",
                       "Connect off | Disconnect on | button Disconnect on | Read From Panel on | Write To Panel on"},
        ConnectionCase{"Editor", TAuthority::Editor,
                       "Tools on | ADX comm on | Conv comm hidden | Panel reports on | Configure off | Save on",
                       "Connect on | Disconnect off | button Connect on | Read From Panel on | Write To Panel on",
                       "Connect off | Disconnect on | button Disconnect on | Read From Panel on | Write To Panel on"},
        ConnectionCase{"Visitor", TAuthority::Visitor,
                       "Tools on | ADX comm off | Conv comm hidden | Panel reports on | Configure off | Save off",
                       "Connect on | Disconnect off | button Connect on | Read From Panel off | Write To Panel off",
                       nullptr}),
    [](const auto& info) { return CaseName(info.param.name); });

// The first administrator lands in the project manager at the window's first activation. When
// the technician has opened the project manager before that activation came (where no window
// manager activates the window as it shows), the activation does not open it again.
TEST_F(TechnicianPaths, TheProjectManagerOpenedByTheTechnicianDoesNotOpenAgainUnasked)
{
    TFormZelcor& w = StartProgram(FirstRun(), false);
    w.MenuAction(QStringLiteral("&New..."))->trigger();
    ASSERT_TRUE(w.ProjectOpen());
    Tree().setCurrentItem(Tree().ProjectNode());
    ASSERT_EQ(w.mnuAddPanelClick(11), QStringLiteral("PANEL1"));
    w.show();
    zel::test::MakeActiveWindow(&w);
    QCoreApplication::processEvents();
    Click(Node("PANEL1", 9));
    QCoreApplication::processEvents();
    EXPECT_EQ(ManagerRuns, QList<TFormOperation>{TFormOperation::foAll});
}

// ---- Menu items that open windows, clicked from the main window ----

struct MenuItemCase {
    const char* name;
    const char* caption;   // the item as the menu shows it
    const char* panel;     // the panel node clicked first ("" none)
    int code;              // its node code
    const char* opens;     // the caption of the window that opens, or the message shown
};

class MenuItems : public TechnicianPaths, public ::testing::WithParamInterface<MenuItemCase> {};

TEST_P(MenuItems, TheItemOpensItsWindow)
{
    const MenuItemCase& c = GetParam();
    StartWithPlant();
    if (*c.panel)
        Click(Node(QString::fromUtf8(c.panel), c.code));
    QAction* item = Window->MenuAction(QString::fromUtf8(c.caption));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << "the item is there to be clicked";
    QString title;
    Dialogs.Shown.clear();
    const bool opened = CatchWindow<QDialog>([item] { item->trigger(); },
                                             [&](QDialog& window) { title = window.windowTitle(); },
                                             [](QDialog& window) {
                                                 return !dynamic_cast<TFormWaiting*>(&window) && !dynamic_cast<TFormProgress*>(&window);
                                             });
    QCoreApplication::processEvents();
    if (!opened && !Dialogs.Shown.isEmpty())
        title = Dialogs.Shown.last();
    EXPECT_EQ(title, QString::fromUtf8(c.opens));
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, MenuItems,
    ::testing::Values(MenuItemCase{"User", "&User...", "", 0, "User Manager"},
                      MenuItemCase{"About", "&About", "", 0, "About"},
                      MenuItemCase{"DeleteTemplate", "D&elete Template...", "", 0, "Template"},
                      MenuItemCase{"Import", "&Import...", "", 0, "Import Project"},
                      MenuItemCase{"Export", "&Export...", "", 0, "Export Project"},
                      MenuItemCase{"PortSetting", "Se&tting", "PANEL2", 4, "COM Port Setting"},
                      MenuItemCase{"StatusDiagnostic", "Status / Diagnostic", "PANEL1", 9, "Diagnostics for PANEL1"},
                      MenuItemCase{"ValidateProject", "Validate Project", "PANEL1", 9, "Project Validation Report"},
                      MenuItemCase{"ConfigurationReport", "&Configuration", "PANEL1", 9, "Panel Configuration Report"},
                      MenuItemCase{"UserReport", "&User", "", 0, "User Report"},
                      MenuItemCase{"ActivityReport", "&Activity", "", 0, "Activity Report"}),
    [](const auto& info) { return CaseName(info.param.name); });

// ---- The inspector: Enter and Tab commit what was typed ----

void Type(QWidget* target, Qt::Key key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

struct CommitCase {
    const char* name;
    Qt::Key key;
};

class CommitKeys : public TechnicianPaths, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitKeys, TheTcpPortTypedStaysAfterClickingElsewhere)
{
    StartWithPlant();
    Click(Node("PANEL1", 953));
    TFormObjectInspector& inspector = *Window->ObjectInspector();
    TPropTCPIP* tcp = OpenADXPanel()->PropTCPIP();
    ASSERT_EQ(inspector.Rows().Prop(), tcp);
    int row = -1;
    for (int r = 0; r < inspector.Rows().RowCount(); ++r)
        if (inspector.Rows().PropName(r) == QLatin1String("TCP_IP_Port"))
            row = r;
    ASSERT_GE(row, 0);
    inspector.SelectRow(row);
    auto* editor = qobject_cast<QLineEdit*>(inspector.ActiveEditor());
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    for (const QChar digit : QStringLiteral("40873"))
        Type(editor, Qt::Key(Qt::Key_0 + digit.digitValue()), QString(digit));
    Type(editor, GetParam().key, GetParam().key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
    // Clicking elsewhere: the tree takes the focus.
    Tree().setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(tcp->TCP_IP_Port(), 40873);
    inspector.Refresh();
    EXPECT_EQ(inspector.Rows().Prop(), tcp);
    Click(Node("PANEL1", 952));
    Click(Node("PANEL1", 953));
    EXPECT_EQ(tcp->TCP_IP_Port(), 40873) << "shown again, the row keeps it";
}

// A left click at that point of the widget as the window system delivers it: the press gives
// the focus to the widget clicked (when it takes focus) before the widget sees it.
void MouseClick(QWidget* target, QPoint at)
{
    const QPointF global = target->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&press);
    QApplication::instance()->notify(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&release);
    QApplication::instance()->notify(target, &release);
    QCoreApplication::processEvents();
}

// The technician clicks the row, clicks into its editor, types, commits with the key and clicks
// somewhere else: on a place that takes the focus or on one that leaves it in the editor.
TEST_P(CommitKeys, TheTcpPortTypedIntoTheClickedEditorStaysWhereverTheNextClickGoes)
{
    StartWithPlant();
    TFormObjectInspector& inspector = *Window->ObjectInspector();
    auto* grid = inspector.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    const auto belowTheRows = [](QAbstractItemView* view) {
        return QPoint(view->viewport()->width() / 2, view->viewport()->height() - 3);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> elsewhere = {
        {"the tree below its nodes", [&] { MouseClick(Tree().viewport(), belowTheRows(&Tree())); }},
        {"the inspector below its rows", [&] { MouseClick(grid->viewport(), belowTheRows(grid)); }},
        {"the faceplate page", [&] {
             QTabWidget* pages = Window->Faceplates().PageControl(TPanelType::KvrC);
             ASSERT_NE(pages, nullptr);
             QWidget* page = pages->currentWidget();
             MouseClick(page, QPoint(page->width() - 5, page->height() - 5));
         }},
        {"the help pane", [&] {
             QWidget* help = inspector.HelpWindow();
             MouseClick(help, QPoint(help->width() / 2, help->height() / 2));
         }},
        {"the other panel", [&] { Click(Node("PANEL2", 4)); }},
    };
    int port = 40870;
    for (const auto& [place, clickThere] : elsewhere) {
        SCOPED_TRACE(place);
        Click(Node("PANEL1", 953));
        ASSERT_NE(OpenADXPanel(), nullptr);
        int row = -1;
        for (int r = 0; r < inspector.Rows().RowCount(); ++r)
            if (inspector.Rows().PropName(r) == QLatin1String("TCP_IP_Port"))
                row = r;
        ASSERT_GE(row, 0);
        zel::test::MakeActiveWindow(Window);
        MouseClick(grid->viewport(), grid->visualRect(grid->model()->index(row, 1)).center());
        auto* editor = qobject_cast<QLineEdit*>(inspector.ActiveEditor());
        ASSERT_NE(editor, nullptr);
        MouseClick(editor, editor->rect().center());
        ASSERT_TRUE(editor->hasFocus());
        editor->selectAll();
        const QString typed = QString::number(++port);
        for (const QChar digit : typed)
            Type(editor, Qt::Key(Qt::Key_0 + digit.digitValue()), QString(digit));
        Type(editor, GetParam().key, GetParam().key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r"));
        clickThere();
        Click(Node("PANEL1", 952));
        Click(Node("PANEL1", 953));
        ASSERT_NE(OpenADXPanel(), nullptr);
        EXPECT_EQ(OpenADXPanel()->PropTCPIP()->TCP_IP_Port(), port);
        EXPECT_EQ(inspector.Rows().ValueText(row), typed) << "shown again";
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, CommitKeys,
                         ::testing::Values(CommitCase{"Enter", Qt::Key_Return}, CommitCase{"Tab", Qt::Key_Tab}),
                         [](const auto& info) { return CaseName(info.param.name); });


// ---- Report previews open readable ----

TEST_F(TechnicianPaths, AReportPreviewOpensOverMostOfTheScreenAtPageWidth)
{
    StartWithPlant();
    QSize size;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    qreal factor = 0;
    int firstPageTop = -1; // where the top of page 1 stands, from the view's top
    const bool opened = CatchWindow<TReportPreview>(
        [&] { Window->MenuAction(QStringLiteral("&Activity"))->trigger(); },
        [&](TReportPreview& preview) {
            size = preview.size();
            if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) {
                zoom = pages->zoomMode();
                factor = pages->zoomFactor();
            }
            if (auto* view = preview.findChild<QGraphicsView*>())
                firstPageTop = view->mapFromScene(view->scene()->itemsBoundingRect().topLeft()).y();
            SnapshotWidget(preview, QStringLiteral("ReportPreviewOpening"));
        });
    ASSERT_TRUE(opened);
    const QRect screen = Window->screen()->availableGeometry();
    EXPECT_GE(size.width(), screen.width() * 3 / 4);
    EXPECT_GE(size.height(), screen.height() * 3 / 4);
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    EXPECT_GT(factor, 0.5);
    EXPECT_GE(firstPageTop, 0) << "opened below the title of page 1";
    EXPECT_LT(firstPageTop, size.height() / 4);

    // The validation report shows its whole page, in a window of the same size.
    Click(Node("PANEL1", 9));
    size = {};
    ASSERT_TRUE(CatchWindow<TReportPreview>([&] { Window->MenuAction(QStringLiteral("Validate Project"))->trigger(); },
                                            [&](TReportPreview& preview) {
                                                size = preview.size();
                                                SnapshotWidget(preview, QStringLiteral("ValidationPreviewOpening"));
                                            }));
    EXPECT_GE(size.width(), screen.width() * 3 / 4);
    EXPECT_GE(size.height(), screen.height() * 3 / 4);
}

// ---- Help: a sentence where no page exists, never a locator ----

TEST_F(TechnicianPaths, AHelpTopicWithoutAPageSaysSoInWords)
{
    StartWithPlant();
    Click(Node("PANEL1", 92)); // the NACs help topic, not installed here
    QTextBrowser* pane = Window->ObjectInspector()->HelpWindow()->Browser();
    const QString text = pane->toPlainText();
    EXPECT_EQ(text.trimmed(), QStringLiteral("There is no help page for this item."));
    EXPECT_FALSE(text.contains(QStringLiteral("its:")));
    EXPECT_FALSE(text.contains(QStringLiteral(".HTM"), Qt::CaseInsensitive));
    TFormWebHelp& help = *Window->ObjectInspector()->HelpWindow();
    help.resize(320, 160);
    SnapshotWidget(help, QStringLiteral("HelpPaneWithoutAPage"));
}

TEST_F(TechnicianPaths, AddAdministratorLeavesOutAnEmptyAdvisor)
{
    StartWithPlant(); // the program folder, without the help pages
    TFormNewUser dialog;
    dialog.show();
    ASSERT_NE(dialog.wbHelp, nullptr);
    EXPECT_FALSE(dialog.wbHelp->isVisible());
    SnapshotWidget(dialog, QStringLiteral("AddAdministratorWithoutHelp"));
}

} // namespace
} // namespace zel::test
