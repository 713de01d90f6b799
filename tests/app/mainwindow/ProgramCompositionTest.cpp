// The program as main() builds it (ComposeProgram): what its start-up and log-on put in place is
// what the panels and the links work with, and it is taken away again at the end.

#include "tests/app/users/StartupFixture.h"

#include "tests/app/WidgetSnapshot.h"

#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ProgramComposition.h"
#include "app/project/ProjectManager.h"
#include "app/users/StartupRules.h"
#include "comm/adx/ADXBaseCommunication.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "core/PropADXPanel.h"
#include "core/PropTCPIP.h"
#include "panels/ADXPanel.h"
#include "comm/conventional/ConvStatusRecord.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/PanelBase.h"
#include "schemas/Status.h"
#include "schemas/StatusRecords.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <functional>
#include <optional>

namespace zel::test {
namespace {

class ProgramComposition : public StartupFixture {
protected:
    // The composed program of the executable, logged on as the first administrator, with the new
    // project "Plant" open.
    TFormZelcor& Start(const char* executable)
    {
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(FirstRun());
        TProgramParts parts;
        parts.ExecutablePath = Home(executable);
        parts.Dialogs = &Dialogs;
        parts.MakeLogonUi = LogonFactory();
        Program = ComposeProgram(std::move(parts));
        TFormZelcor& w = Program->MainWindow();
        w.RunProjectManagerDialog = [](TProjectManager& manager, TFormOperation) {
            return !manager.NewProject().isEmpty()
                && manager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
        };
        w.AskProjectName = [](const QString&) -> std::optional<QString> { return QStringLiteral("Plant"); };
        EXPECT_TRUE(Program->Start());
        w.mnuManageProjectClick();
        EXPECT_TRUE(w.ProjectOpen());
        return w;
    }

    void TearDown() override
    {
        Program.reset();
        StartupFixture::TearDown();
    }

    // Runs the event loop until the condition holds or the time is up.
    static bool RunUntil(const std::function<bool()>& done, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    // The program of the channel with an addressable panel of the "Add Panel" item (codes 9 to
    // 11) open and selected.
    TADXPanel* StartWithAddressablePanel(const char* executable, int code)
    {
        TFormZelcor& w = Start(executable);
        if (w.mnuAddPanelClick(code).isEmpty())
            return nullptr;
        return dynamic_cast<TADXPanel*>(w.Model().Panel());
    }

    // The program with a KvrC panel that tried to connect by TCP/IP to a local port nobody
    // listens on: the connect failed and left the TCP/IP link, idle, the one in use.
    TADXBaseCommunication* IdleTcpLink()
    {
        TADXPanel* found = StartWithAddressablePanel("Kvr-CU", 11);
        if (!found)
            return nullptr;
        TADXPanel& panel = *found;
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost))
            return nullptr;
        const quint16 port = server.serverPort();
        server.close();
        panel.PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
        TPropTCPIP* tcp = panel.PropTCPIP();
        tcp->SetIP1(127), tcp->SetIP2(0), tcp->SetIP3(0), tcp->SetIP4(1);
        tcp->SetTCP_IP_Port(port);
        TFormZelcor& w = Program->MainWindow();
        w.btnConnectClick();
        TADXSessionManager* manager = w.Model().SessionManager();
        RunUntil([manager] { return manager->SMConnectionStatus() == TConnectionStatusType::ctDisconnected; });
        return manager->CurrentADXLink();
    }

    // A status record of a TorA panel: firmware 01.00.0F, zone 1 in alarm.
    static QByteArray StatusRecord()
    {
        QByteArray r(ConvStatusRecordSize, '\0');
        r[0] = char(ConvStatusRecordSize + 2);
        r[1] = 3;
        r[2] = 0x01, r[3] = 0x00, r[4] = 0x0F, r[5] = 7;
        r[9] = 0x10;
        r[10] = 0x01;
        return r;
    }

    std::unique_ptr<TProgram> Program;
};

// The status reply of a conventional panel is decoded into the program's status object; without
// it every conventional command stopped after the panel check.
TEST_F(ProgramComposition, ConventionalStatusReachesTheProgramsStatusObject)
{
    TFormZelcor& w = Start("zelcor");
    TStatus* status = w.Model().ConventionalStatus();
    ASSERT_NE(status, nullptr) << "made at the log-on";
    EXPECT_EQ(TPanelBase::ProgramStatus(), status);

    ASSERT_FALSE(w.mnuAddPanelClick(3).isEmpty());
    auto* panel = dynamic_cast<TConvFamilyPanel*>(w.Model().Panel());
    ASSERT_NE(panel, nullptr);
    TConvStatusInfo info;
    QStringList lines;
    TConvLinkErrorInfo refusal;
    ASSERT_TRUE(DecodeConvStatus(*panel, StatusRecord(), info, lines, refusal))
        << lines.join('\n').toStdString() << refusal.text.toStdString();
    EXPECT_EQ(status->StatusPanel()->Version(), QStringLiteral("01.00.0F"));
    EXPECT_EQ(status->GetStatusIDC(1)->Alarm(), QStringLiteral("Yes"));

    Program.reset();
    EXPECT_EQ(TPanelBase::ProgramStatus(), nullptr) << "nothing points at the freed status object";
}

// What a test passes in is what the program uses; everything else is the program's own.
TEST_F(ProgramComposition, TheDialogsAndLogOnPassedInAreTheOnesUsed)
{
    TFormZelcor& w = Start("zelcor");
    EXPECT_EQ(&Program->Dialogs(), &Dialogs);
    EXPECT_EQ(w.Model().CurrentUserName(), QStringLiteral("admin")) << "logged on through the scripted answers";
    EXPECT_NE(w.Model().SessionManager(), nullptr);
    EXPECT_NE(w.Model().ConventionalLink(), nullptr);
    EXPECT_TRUE(w.isVisible());
}

// A close asked while a dialog is open (SIGTERM, SIGINT) cancels the dialog, then closes the
// program as E&xit does: the model shuts down and saves.
TEST_F(ProgramComposition, CloseCancelsTheOpenDialogThenClosesTheWindow)
{
    TFormZelcor& w = Start("zelcor");
    ASSERT_TRUE(w.isVisible());
    QDialog dialog(&w);
    dialog.setModal(true);
    QTimer::singleShot(0, &dialog, [this] { Program->Close(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    QDeadlineTimer deadline(10000);
    while (w.isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Model().IsShutDown());
    EXPECT_TRUE(Program->CloseAsked());
}

// A new operation while an exchange is outstanding waits in the program's busy box, which is
// modal and closes by itself when the exchange ends; only the wait ends it with OK.
TEST_F(ProgramComposition, NewOperationWaitsInTheBusyBoxUntilTheExchangeEnds)
{
    TADXBaseCommunication* link = IdleTcpLink();
    ASSERT_NE(link, nullptr);
    TADXSessionManager* manager = Program->MainWindow().Model().SessionManager();

    link->OnDataReady = [](QIODevice&) {};
    bool started = false;
    manager->WaitForCurrentProcessToFinish([&] { started = true; });
    QPointer<QDialog> box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_FALSE(box.isNull()) << "the box is up, and the call has returned";
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Please Wait"));
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(SnapshotWidget(*box, QStringLiteral("BusyBoxOverTheMainWindow")).isEmpty());
    box->accept(); // what a test's watcher of modal windows does
    EXPECT_TRUE(box->isVisible()) << "while the exchange runs nothing but the wait ends the box";
    EXPECT_FALSE(started);

    link->OnDataReady = nullptr;
    ASSERT_TRUE(RunUntil([&] { return started; }, 5000));
    EXPECT_TRUE(RunUntil([&] { return box.isNull() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(RunUntil([&] { return manager->WaitingOperations() == 0; }));
    EXPECT_TRUE(Program->MainWindow().Model().StatusWindow().LineTexts().contains(
        QStringLiteral("Busy timer wait complete")));
}

// Cancelling the box abandons the new operation only; the outstanding exchange goes on. A close
// of the program cancels the box like any other dialog.
TEST_F(ProgramComposition, CancellingTheBusyBoxAbandonsOnlyTheNewOperation)
{
    TADXBaseCommunication* link = IdleTcpLink();
    ASSERT_NE(link, nullptr);
    TADXSessionManager* manager = Program->MainWindow().Model().SessionManager();

    int earlier = 0;
    link->OnDataReady = [&](QIODevice&) { ++earlier; };
    bool started = false;
    manager->WaitForCurrentProcessToFinish([&] { started = true; });
    QPointer<QDialog> box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_FALSE(box.isNull());
    box->reject();
    EXPECT_TRUE(box.isNull() || !box->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull()) << "the box is freed";
    EXPECT_TRUE(RunUntil([&] { return manager->WaitingOperations() == 0; })) << "and its wait let go";
    EXPECT_FALSE(started);
    EXPECT_TRUE(bool(link->OnDataReady)) << "the earlier exchange is still outstanding";

    manager->WaitForCurrentProcessToFinish([&] { started = true; });
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    link->OnDataReady = nullptr;
    Program->Close();
    EXPECT_TRUE(RunUntil([&] { return !Program->MainWindow().isVisible(); }, 10000));
    EXPECT_FALSE(started) << "the box was cancelled by the close";
}

// The Migrate pop-up item of a panel migrates it without listing the migration in the
// communication status window.
TEST_F(ProgramComposition, MigratePopupMigratesWithoutStatusLines)
{
    TADXPanel* panel = StartWithAddressablePanel("Kvr-CU", 10);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Panel_Type(), TPanelType::KvrB);
    TFormZelcor& w = Program->MainWindow();
    QAction* migrate = w.PopupAction(QStringLiteral("migrate"));
    ASSERT_NE(migrate, nullptr);
    EXPECT_EQ(migrate->text(), MigrateCaption(TChannel::ADX_KVR));
    migrate->trigger();
    auto* migrated = dynamic_cast<TADXPanel*>(w.Model().Panel());
    ASSERT_NE(migrated, nullptr);
    EXPECT_EQ(migrated->Panel_Type(), TPanelType::KvrC);
    const QStringList lines = w.Model().StatusWindow().LineTexts();
    EXPECT_FALSE(lines.contains(QStringLiteral("Migration Started..."))) << lines.join('|').toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("Migration Completed.")));
}

} // namespace
} // namespace zel::test
