// The faceplates in the main window: the lamps from the status holders, clicks that select tree
// nodes, the addressable pages and the Communication page in each connection state. Each
// faceplate is rendered to build/screenshots.

#include "tests/app/commands/FakeConnectionSession.h"
#include "tests/app/project/ProjectWindowFixture.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/commands/ADXConnectionCommands.h"
#include "app/faceplates/ALed.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/mainwindow/FormZelcor.h"
#include "editors/inspector/FormObjectInspector.h"
#include "app/mainwindow/ObjectInspector.h"
#include "comm/session/ADXSessionManager.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXPanel.h"
#include "core/PropPanel.h"
#include "core/PropTCPIP.h"
#include "core/PropUser.h"
#include "core/PropVoxSystemEvent.h"
#include "panels/ADXPanel.h"
#include "panels/ConvPanel.h"
#include "panels/PropProject.h"
#include "schemas/DocumentWriters.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/Status.h"
#include "schemas/Users.h"

#include <QApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace zel::test {
namespace {

// These tests open panels in the real main window, change status words, properties or the user's
// authority, and read the result back from lamps, tabs, buttons and the docked inspector. The hook
// through which faceplates select a tree node is replaced by one that records the code and add
// flag, so clicks and page changes are checked as a list of pairs. Conventional panels get their
// status from the shared status object, and the Communication page runs against a fake session
// that finishes when told. A panel must be opened before its pages and parts are used.
class FaceplateWindow : public ProjectWindowFixture {
protected:
    void SetUp() override
    {
        ProjectWindowFixture::SetUp();
        // Set after the base SetUp, which provides Window. The hook only records, so a click in
        // these tests moves no tree selection through it.
        Window->SelectNodeByCode = [this](int code, bool add) { Selected.append({code, add}); };
    }
    const char* HomeName() const override { return "KVR-CU"; }

    void Open(TPanelType type, const char* name)
    {
        // A failed ASSERT here returns from Open alone; the calling test carries on.
        ASSERT_TRUE(Window->Model().Project()->NewPanel(type, QString::fromUtf8(name))) << name;
        // The counter gives each panel opened in a test a position of its own: 1 for the first, 2
        // for the second.
        ASSERT_TRUE(Window->DisplayPanel(type, QString::fromUtf8(name), TPanelPosition{0, 0, ++fPanels}));
        ASSERT_NE(Window->Model().Panel(), nullptr);
    }
    static void Press(QWidget* widget, bool ctrl = false)
    {
        ASSERT_NE(widget, nullptr);
        // Only a press is sent, with no release, so the faceplates have to act on the press.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                          Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        // The stamp is static and goes up before use, so the first press carries 1001 and no two
        // presses share a stamp, even across tests.
        press.setTimestamp(++sStamp);
        // sendEvent returns after the event is handled, so the event may live on the stack and
        // Selected is up to date for the next line.
        QApplication::sendEvent(widget, &press);
    }
    // The objects the docked inspector shows.
    TPropList Shown() const { return Window->ObjectInspector()->Rows().Props(); }
    // True when no row of what the inspector shows gets an editor.
    bool ShownReadOnly() const
    {
        TFormObjectInspector& inspector = *Window->ObjectInspector();
        for (int row = 0; row < inspector.Rows().RowCount(); ++row) {
            // The editor belongs to the selected row, so every row has to be selected in turn
            // before the inspector counts as read-only.
            inspector.SelectRow(row);
            if (inspector.ActiveEditor())
                return false;
        }
        // An inspector with no rows gives false, so true means that at least one row was tried.
        return inspector.Rows().RowCount() > 0;
    }
    void SetAuthority(TAuthority authority) { Window->Model().Users()->CurUser()->SetUser_Type(authority); }

    QList<QPair<int, bool>> Selected;

private:
    int fPanels = 0;
    static inline quint64 sStamp = 1000;
};

// A missing lamp gives an invalid colour, which fails the comparison instead of crashing the test.
QColor ColourOf(ThhALed* led) { return led ? led->TrueColor() : QColor(); }

TEST_F(FaceplateWindow, ConventionalFaceplatesShowTheirStatus)
{
    const struct {
        TPanelType type;
        const char* name;
    } models[] = {{TPanelType::TorA, "TorA"}, {TPanelType::TorB, "TorB"}, {TPanelType::TorC, "TorC"},
                  {TPanelType::VoxA, "VoxA"}, {TPanelType::VoxB, "VoxB"}, {TPanelType::VoxC, "VoxC"}};
    // The status is set once, before any panel is opened, and all six models must show the same
    // values.
    TStatus& status = *Window->Model().ConventionalStatus();
    status.StatusSystem()->SetAC_Failure(QStringLiteral("No"));
    status.GetStatusIDC(1)->SetAlarm(QStringLiteral("Yes"));
    status.GetStatusIDC(2)->SetTrouble(QStringLiteral("Yes"));
    status.GetStatusIDC(3)->SetService_Detector(QStringLiteral("Yes"));
    status.GetStatusNAC(2)->SetDisabled(QStringLiteral("Yes"));
    Window->show();
    for (const auto& m : models) {
        SCOPED_TRACE(m.name);
        Open(m.type, m.name);
        // Called directly in place of a status message, after Open, so that the faceplate just
        // opened takes over the status.
        Window->WMConvStatus();
        QTabWidget* pc = Window->Faceplates().PageControl(m.type);
        TFaceplateParts& parts = Window->FaceplateParts();
        EXPECT_EQ(ColourOf(parts.Led(pc, TFaciaLed::Alarm)), QColor(Qt::red));
        EXPECT_EQ(ColourOf(parts.Led(pc, TFaciaLed::IDCAlarm, 1)), QColor(Qt::red));
        EXPECT_EQ(ColourOf(parts.Led(pc, TFaciaLed::IDCTrouble, 2)), QColor(Qt::yellow));
        EXPECT_EQ(ColourOf(parts.Led(pc, TFaciaLed::Power)), QColor(0, 255, 0));
        // Relies on the order of the enumeration, with the Vox models after the Tor models.
        const bool vox = m.type >= TPanelType::VoxA;
        // Only Vox models light this lamp for a service detector; on the Tor models it must stay
        // grey.
        EXPECT_EQ(ColourOf(parts.Led(pc, TFaciaLed::IDCSupervisory, 3)), vox ? QColor(Qt::yellow) : QColor(192, 192, 192));
        // The true picks the NAC button rather than a zone's, matching NAC 2 disabled above.
        EXPECT_TRUE(parts.DisableButton(pc, true, 2)->styleSheet().contains(QStringLiteral("red")));
        SnapshotWidget(*pc, QStringLiteral("Faceplate%1Status").arg(QString::fromLatin1(m.name)));
    }
}

TEST_F(FaceplateWindow, ZoneAndContactClicksSelectTheirNodes)
{
    Open(TPanelType::TorC, "Ten");
    QTabWidget* pc = Window->Faceplates().PageControl(TPanelType::TorC);
    // The false asks for a zone rather than a NAC; zone 7 of a TorC is node 526.
    Press(Window->FaceplateParts().ZonePanel(pc, false, 7));
    Press(pc->findChild<QWidget*>(QStringLiteral("pnlTorCInnerContact")));
    Press(pc->findChild<QWidget*>(QStringLiteral("pnlTorCLabel3")));
    EXPECT_EQ(Selected, (QList<QPair<int, bool>>{{526, false}, {50, false}}))
        << "a TorC label panel takes no click, and no part around a clicked part answers too";
}

TEST_F(FaceplateWindow, PageChangesSelectTheirNodeExceptOnVoxC)
{
    Open(TPanelType::TorA, "Small");
    QTabWidget* torA = Window->Faceplates().PageControl(TPanelType::TorA);
    // Changing the page in code raises the same signal as a click on the tab, so no mouse event is
    // needed.
    torA->setCurrentWidget(TFaceplates::PageByCode(torA, 35));
    // The dialer's pages are a tab widget nested in the panel's, and a change there reports its
    // own code, 3432.
    QTabWidget* dialer = TFaceplates::DialerPages(torA);
    dialer->setCurrentWidget(TFaceplates::PageByCode(dialer, 3432));
    EXPECT_EQ(Selected, (QList<QPair<int, bool>>{{35, false}, {3432, false}}));
    // Cleared before the VoxC is opened, so the empty list at the end also covers the opening
    // itself.
    Selected.clear();
    Open(TPanelType::VoxC, "Large");
    QTabWidget* voxC = Window->Faceplates().PageControl(TPanelType::VoxC);
    voxC->setCurrentWidget(TFaceplates::PageByCode(voxC, 85));
    EXPECT_TRUE(Selected.isEmpty());
}

TEST_F(FaceplateWindow, TorAWithAVoxDactDialerListsTheAttachedDialersEvents)
{
    Open(TPanelType::TorA, "Dact");
    auto* panel = static_cast<TConvPanel*>(Window->Model().Panel());
    // Changed while the panel is open: the event list and the dialer tabs must follow without the
    // panel being opened again.
    panel->PropPanel()->SetDialer_Model(TDialerModel::VOXDACT);
    QTabWidget* pc = Window->Faceplates().PageControl(TPanelType::TorA);
    QListWidget* system = Window->FaceplateParts().EventList(pc, 1);
    ASSERT_EQ(system->count(), int(panel->PropVoxSystemEvents().size()));
    // Each row carries its event object in the user role, which ties the row to the panel's own
    // event and not just to a text.
    EXPECT_EQ(system->item(0)->data(Qt::UserRole).value<QObject*>(), panel->PropVoxSystemEvents().front());
    for (int i = 0; i < system->count(); ++i)
        EXPECT_FALSE(system->item(i)->text().contains(QLatin1Char('_'))) << i;
    QTabWidget* dialer = TFaceplates::DialerPages(pc);
    EXPECT_FALSE(dialer->isTabVisible(dialer->indexOf(TFaceplates::PageByCode(dialer, 3434))));
    // Changing the model back must bring the hidden page back as well.
    panel->PropPanel()->SetDialer_Model(TDialerModel::TORDACT);
    EXPECT_TRUE(dialer->isTabVisible(dialer->indexOf(TFaceplates::PageByCode(dialer, 3434))));
}

TEST_F(FaceplateWindow, TcpIpPictureStoresTheMethodAndSelectsItsNode)
{
    Open(TPanelType::KvrB, "Net");
    auto* panel = static_cast<TADXPanel*>(Window->Model().Panel());
    // Starts from another method, so that TCP/IP afterwards can only come from the press.
    panel->PropPanel()->SetConnection_Type(TConnectionType::ctModem);
    Press(Window->FaceplateParts().ADXPicture(TADXPart::TcpIp));
    EXPECT_EQ(panel->PropPanel()->Connection_Type(), TConnectionType::ctTcpIp);
    EXPECT_EQ(Selected.last(), (QPair<int, bool>{953, false}));
    ASSERT_FALSE(Shown().isEmpty());
    EXPECT_EQ(Shown().last(), static_cast<TPropBase*>(panel->PropTCPIP()));
}

TEST_F(FaceplateWindow, AnOperatorSeesANACReadOnly)
{
    Open(TPanelType::KvrC, "Nacs");
    auto* panel = static_cast<TADXPanel*>(Window->Model().Panel());
    // Guards the use of NAC 3 below on a panel with fewer NACs.
    ASSERT_GE(panel->NumNACZones(), 3);
    SetAuthority(TAuthority::auOperator);
    Window->imgADXNACsMouseDown(3, false);
    ASSERT_EQ(Shown().size(), 1);
    EXPECT_EQ(Shown().first(), panel->GetPropADXNACZone(3));
    EXPECT_TRUE(ShownReadOnly());
    // The inspector is emptied so that the same NAC is shown afresh under the new authority, not
    // left over from the operator's view.
    Window->InspectorInterface().Clear();
    SetAuthority(TAuthority::Administrator);
    Window->imgADXNACsMouseDown(3, false);
    EXPECT_FALSE(ShownReadOnly());
}

TEST_F(FaceplateWindow, AddressablePagesAndConnectionStates)
{
    Window->show();
    const struct {
        TPanelType type;
        const char* home;
    } brands[] = {{TPanelType::KvrC, "KVR"}};
    for (const auto& b : brands) {
        Open(b.type, b.home);
        QTabWidget* adx = Window->Faceplates().ADX();
        for (int i = 0; i < adx->count(); ++i) {
            // The Zones tab opens the zone editor (TechnicianPaths clicks it).
            if (TFaceplates::CodeOf(adx->widget(i)) == 93)
                continue;
            // Every page but the zone editor's is made current, while only those with a visible
            // tab are saved as pictures.
            adx->setCurrentIndex(i);
            if (adx->isTabVisible(i))
                SnapshotWidget(*adx, QStringLiteral("FaceplateADX%1Page%2").arg(QString::fromLatin1(b.home)).arg(TFaceplates::CodeOf(adx->widget(i))));
        }
    }
    QTabWidget* adx = Window->Faceplates().ADX();
    // The front of each brand with a status word of alarm, service detector and power.
    adx->setCurrentWidget(TFaceplates::PageByCode(adx, 9));
    TFaceplateParts& parts = Window->FaceplateParts();
    const struct {
        TChannel channel;
        const char* brand;
    } fronts[] = {{TChannel::ADX_Qor, "Qor"}, {TChannel::ADX_KVR, "KVR"}, {TChannel::ADX_Wyd, "Wyd"},
                  {TChannel::ADX_Sarn, "Sarn"}};
    for (const auto& f : fronts) {
        // The same tab widget serves all four brands in turn, so lamps, caption and status are set
        // again for each one before anything is checked.
        parts.ShowBrandLamps(f.channel);
        parts.SetBrandCaption(QString::fromLatin1(f.brand));
        parts.ApplyFacia(adx, UpdateADXFacia(0x40C0, f.channel));
        const bool all = f.channel == TChannel::ADX_KVR || f.channel == TChannel::ADX_Wyd;
        // isHidden reports whether the lamp itself was hidden, whatever its parents do. Only KVR
        // and Wyd keep this lamp.
        EXPECT_EQ(parts.Led(adx, TFaciaLed::ADXDrill)->isHidden(), !all) << f.brand;
        EXPECT_EQ(parts.Led(adx, TFaciaLed::Alarm)->TrueColor(), QColor(Qt::red)) << f.brand;
        SnapshotWidget(*adx, QStringLiteral("FaceplateADX%1Front").arg(QString::fromLatin1(f.brand)));
    }
    adx->setCurrentWidget(TFaceplates::PageByCode(adx, 95));
    // The commands run against a session that finishes on demand.
    FakeSession session;
    TADXConnectionCommands& commands = Window->ConnectionCommands();
    // The commands now hold a pointer to a local, so it has to be taken back before the test ends.
    commands.SetSession(&session);
    QPushButton* connect = Window->FaceplateParts().ConnectButton();
    commands.EnableCommunicationGUI(true);
    EXPECT_EQ(connect->text(), QStringLiteral("Connect"));
    SnapshotWidget(*adx, QStringLiteral("FaceplateADXCommunicationDisconnected"));
    connect->click();
    // The click returns with the attempt still open: the caption has already changed, but the
    // button stays disabled until the session finishes.
    EXPECT_EQ(connect->text(), QStringLiteral("Disconnect"));
    EXPECT_FALSE(connect->isEnabled());
    SnapshotWidget(*adx, QStringLiteral("FaceplateADXCommunicationTryingToConnect"));
    session.Finish(TConnectionStatusType::ctConnected);
    EXPECT_TRUE(connect->isEnabled());
    SnapshotWidget(*adx, QStringLiteral("FaceplateADXCommunicationConnected"));
    connect->click();
    // The caption flips back as soon as disconnecting starts, before the session reports the end.
    EXPECT_EQ(connect->text(), QStringLiteral("Connect"));
    SnapshotWidget(*adx, QStringLiteral("FaceplateADXCommunicationTryingToDisconnect"));
    session.Finish(TConnectionStatusType::ctDisconnected);
    EXPECT_TRUE(connect->isEnabled());
    // The window belongs to the fixture and outlives the session, so the pointer is dropped here,
    // before the session is destroyed.
    commands.SetSession(nullptr);
}

} // namespace
} // namespace zel::test
