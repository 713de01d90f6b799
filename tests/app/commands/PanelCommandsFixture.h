/*
 * Opens the main window on a new project, connects its panel to a simulator over a real local
 * socket, and gives the tests helpers to drive the window and wait for it. Set-up saves the panel
 * and then empties the dialog records, so a test sees only what its own action caused. A test
 * triggers a menu item, lets events run with Settle or RunUntil, and checks the report calls, the
 * dialogs and the requests the simulator received. Tear-down closes the session and destroys the
 * window before the simulator.
 */
#pragma once
// The main window with the project "Plant" and one addressable panel (KvrC, "PANEL1") whose
// TCP/IP settings point at a panel simulator on a localhost socket. The simulator keeps what it
// is written and returns it when read. Reports go to a recording launcher; questions are
// answered by Answer (the connect question always Yes).

#include "tests/app/users/StartupFixture.h"
#include "tests/support/PanelEnd.h"
#include "tests/comm/SessionFixture.h"
#include "tests/support/StoreAndReturnPanel.h"

#include "app/mainwindow/FormZelcor.h"
#include "app/project/ProjectManager.h"
#include "app/project/ProjectTree.h"
#include "comm/session/ADXSessionManager.h"
#include "core/PropADXPanel.h"
#include "core/PropBanner.h"
#include "devices/ADXDeviceStorage.h"
#include "core/PropTCPIP.h"
#include "panels/ADXPanel.h"
#include "panels/PropProject.h"
#include "panels/ReportLauncher.h"
#include "tests/app/project/PlantProject.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>

namespace zel::test {

// A file that cannot be opened gives the same empty array as an empty file, so a check that the
// bytes contain some text fails for a missing file too.
inline QByteArray FileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The report operations the panel objects asked for, as "Operation|argument".
class TRecordingLauncher : public IReportLauncher {
public:
    void ShowHistoryReport(TPanelBase&, const QString& f) override { Calls << QStringLiteral("History|") + f; }
    void ShowPanelReport(TPanelBase&, const QString& f) override { Calls << QStringLiteral("Panel|") + f; }
    void ShowRELReport(TPanelBase&, const QString& f) override { Calls << QStringLiteral("REL|") + f; }
    void ShowStatusReport(TPanelBase&, const QString& f) override { Calls << QStringLiteral("Status|") + f; }
    void ShowPanelDiffReport(TPanelBase&, const QString& n) override { Calls << QStringLiteral("Diff|") + n; }
    void ShowWalkTestReport(TPanelBase&, const QString& f) override { Calls << QStringLiteral("WalkTest|") + f; }
    void ShowDeviceStatusReport(TPanelBase&, const QString& f) override { Calls << QStringLiteral("DeviceStatus|") + f; }
    // This report takes no argument, so its entry ends at the bar.
    void ShowProjectValidationReport(TPanelBase&) override { Calls << QStringLiteral("Validation|"); }
    void ShowDeviceSensitivityReport(TPanelBase&, const QString& f) override
    {
        Calls << QStringLiteral("Sensitivity|") + f;
    }
    void ShowDialerReport(TPanelBase&, const QString& f) override { Calls << QStringLiteral("Dialer|") + f; }
    // Entries stand in call order, so comparing the whole list also proves that no second report
    // was started.
    QStringList Calls;
};

class PanelCommandsFixture : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(FirstRun());
        Window = std::make_unique<TFormZelcor>(Dialogs, LogonFactory(), Home("zelcor"));
        TFormZelcor& w = *Window;
        StartWithNewProjectPlant(w);
        Tree().setCurrentItem(Tree().ProjectNode());
        ASSERT_EQ(w.mnuAddPanelClick(11), QStringLiteral("PANEL1")); // KvrC
        ASSERT_NE(Panel(), nullptr);
        // The launcher is kept outside the fixture while Reports lives inside it, so the earlier
        // one is remembered here and put back in TearDown, before Reports is destroyed.
        fSavedLauncher = ReportLauncher();
        SetReportLauncher(&Reports);

        End = std::make_unique<TPanelEnd>(false);
        Store.Attach(End->Panel);
        End->Panel.Script[0x86] = sim::Bytes({0x00, 0x01});
        End->Panel.Script[0x81] = StatusBlock('g', {4, 2, 10}, {0, 0, 0, 18}, 2);
        End->Panel.Script[0x85] = sim::Bytes({0x00});
        // No port is given, so the system picks a free one; serverPort() is therefore read only
        // after this call.
        ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
        // Runs for each connection the window opens, so a test may connect more than once; Socket
        // then points at the latest.
        QObject::connect(&Server, &QTcpServer::newConnection, [this] {
            Socket = Server.nextPendingConnection();
            End->Attach(Socket);
        });
        TPropADXPanel* prop = Panel()->PropPanel();
        prop->SetConnection_Type(TConnectionType::ctTcpIp);
        prop->SetMarketplace(TCountry::US);
        PointAtLocalhost(*Panel(), Server.serverPort());
        // A write sets the link's address from the panel's own.
        prop->SetIP1(127);
        prop->SetIP2(0);
        prop->SetIP3(0);
        prop->SetIP4(1);
        Panel()->PropTCPIP()->SetRefresh_Rate(60); // no status poll during a test
        ASSERT_TRUE(Panel()->SavePanel());
        // The connect question is known by a part of its text, but the others are looked up by
        // their whole text. A question with no entry in Answer gets No, so a test that sets
        // nothing declines every other offer.
        Dialogs.Reply = [this](const QString& question) {
            if (question.contains(QLatin1String("would you like to connect")))
                return true;
            const auto it = Answer.find(question);
            return it != Answer.end() && it->second;
        };
        Dialogs.Shown.clear();
        Dialogs.Asked.clear();
    }

    void TearDown() override
    {
        SetReportLauncher(fSavedLauncher);
        // Window is tested first because Session() goes through it; a set-up that failed early may
        // have left it empty.
        if (Window && Session() && Session()->SMConnectionStatus() != TConnectionStatusType::ctDisconnected) {
            Window->btnConnectClick();
            RunUntil([this] { return Session()->SMConnectionStatus() == TConnectionStatusType::ctDisconnected; });
        }
        // The window goes first, while the simulator at the other end of its link still exists.
        Window.reset();
        End.reset();
        StartupFixture::TearDown();
    }

    TProjectTree& Tree() { return *Window->ProjectTree(); }
    // Null when no panel is open or the open one is of another class, so a test that opens another
    // kind of panel must not rely on it.
    TADXPanel* Panel() { return dynamic_cast<TADXPanel*>(Window->Model().Panel()); }
    TADXSessionManager* Session() { return Window->Model().SessionManager(); }
    TADXDeviceStorage* Devices() { return TADXDeviceStorage::Of(Panel()); }
    // The name is fixed to PANEL1 and does not follow the tree selection: ".HST" gives the version
    // path followed by "PANEL1.HST".
    QString File(const char* extension) const
    {
        return TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Plant"), QStringLiteral("01_00_00"))
            + QStringLiteral("PANEL1") + QString::fromLatin1(extension);
    }
    // Reads the status from the project's entry for the selected panel, so unlike File it follows
    // the selection.
    QString PanelStatus()
    {
        TPropProject* project = Window->Model().Project();
        const TPanelPosition at = Window->SelectedPanelPosition();
        return project->GetPanelInfo(at.Region, at.Site, at.Panel, QStringLiteral("Status"));
    }

    bool RunUntil(const std::function<bool()>& done) { return RunEventsUntil(done, [] {}); }
    // Lets the posted messages and socket events still queued run.
    void Settle()
    {
        // At most 20 rounds of up to 10 ms each, and a round ends early when nothing is pending.
        // This drains the queue but does not wait for slow work; use RunUntil for that.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    bool Disconnected() { return Session()->SMConnectionStatus() == TConnectionStatusType::ctDisconnected; }
    // Covers the requests since Requests was last cleared.
    std::vector<int> Received() const { return CommandCodes(End->Panel.Requests); }
    bool Contains(const std::vector<int>& codes, int code) const
    {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    // Writes the project panel through the "Write To Panel" menu item and waits until the
    // session the write opened is closed again.
    bool WriteThroughMenu()
    {
        // The session is still disconnected just after the trigger, so waiting for that alone
        // could end before the write began. The trace must first grow past this count.
        const std::size_t before = Store.Trace.size();

        Window->MenuAction(QStringLiteral("Write To Panel"))->trigger();
        return RunUntil([&] {
            return Store.Trace.size() > before && !Session()->RequestOutstanding()
                && Session()->SMConnectionStatus() == TConnectionStatusType::ctDisconnected;
        });
    }

    // The panel holds a configuration with the banner "From panel" and one detector at 1/5.
    void PanelHoldsItsOwnConfiguration()
    {
        // The simulator gets its configuration by a real write of the project panel, so both sides
        // are equal afterwards; a test that needs a difference must edit the project panel next.
        Panel()->PropBanner()->SetLine_1(QStringLiteral("From panel"));
        ASSERT_NE(Devices()->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
        // The key must match the question exactly, carriage returns included, or Reply answers No
        // to it.
        Answer[QStringLiteral("Input/Output Correlation Warnings found in project.\r\rWould you like to continue writing to panel?")] = true;
        ASSERT_TRUE(WriteThroughMenu()) << Dialogs.Asked.join('|').toStdString();
        Settle();
        ASSERT_TRUE(RunUntil([this] { return Disconnected(); }));
        // Drops the traces of the write, so later checks count only what the test itself does.
        End->Panel.Requests.clear();
        Dialogs.Asked.clear();
        Dialogs.Shown.clear();
        Reports.Calls.clear();
    }

    std::unique_ptr<TFormZelcor> Window;
    TRecordingLauncher Reports;
    // Full question text to the reply, true for Yes.
    std::map<QString, bool> Answer;
    QTcpServer Server;
    // Owned by Server, as Qt makes a pending connection the server's child; do not delete it here.
    QTcpSocket* Socket = nullptr;
    std::unique_ptr<TPanelEnd> End;
    TStoreAndReturnPanel Store{18};

private:
    IReportLauncher* fSavedLauncher = nullptr;
};

} // namespace zel::test
