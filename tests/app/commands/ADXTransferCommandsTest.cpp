// Read from and write to an addressable panel through the main window's menu, against the panel
// simulator on a localhost socket: the merge question and what each answer leaves in the files,
// a read that loses its connection, the releasing check and the validation gate before a write,
// the short addresses written, the TCP/IP session opened again, and Validate Project.

#include "CaseName.h"
#include "tests/app/commands/PanelCommandsFixture.h"

#include "app/commands/ADXTransferCommands.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/mainwindow/ObjectInspector.h"
#include "comm/session/CommStatusModel.h"
#include "core/PropADXCUDialer.h"
#include "core/PropADXComPort.h"
#include "core/PropADXEvent.h"
#include "core/PropADXNACZone.h"
#include "core/PropADXZone.h"
#include "core/PropBanner.h"
#include "core/PropPanelContact.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "devices/RELConfigurationCheck.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace zel::test {
namespace {

const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");

class ReadAndWrite : public PanelCommandsFixture {
protected:
    std::string Diagnose()
    {
        QStringList codes;
        for (int c : Received())
            codes << QString::number(c, 16);
        return (QStringLiteral("status: ") + Window->Model().StatusWindow().LineTexts().join('|') + QStringLiteral(" asked: ")
                + Dialogs.Asked.join('|') + QStringLiteral(" shown: ") + Dialogs.Shown.join('|') + QStringLiteral(" requests: ")
                + codes.join(' ') + QStringLiteral(" tcp: ") + Panel()->PropTCPIP()->Address() + QLatin1Char(':')
                + QString::number(Panel()->PropTCPIP()->TCP_IP_Port()) + QStringLiteral("/") + QString::number(Server.serverPort())
                + QStringLiteral(" state: ") + QString::number(int(Session()->SMConnectionStatus())))
            .toStdString();
    }

    // Starts "Read From Panel" and waits until the merge has run (or, after a failed session,
    // until the session is over and the window is quiet).
    bool ReadThroughMenu(bool expectQuestion)
    {
        Window->MenuAction(QStringLiteral("Read From Panel"))->trigger();
        const bool ended = RunUntil([&] {
            return expectQuestion ? Dialogs.Asked.contains(kOverwrite) : (Disconnected() && Received().size() > 2);
        });
        Settle();
        return ended && RunUntil([this] { return Disconnected(); });
    }
};

TEST_F(ReadAndWrite, NoLeavesTheConfigurationFileAndKeepsTheDataReadApart)
{
    PanelHoldsItsOwnConfiguration();
    Panel()->PropBanner()->SetLine_1(QStringLiteral("Edited here"));
    ASSERT_TRUE(Panel()->SavePanel());
    const QByteArray xml = FileBytes(File(".XML"));
    Answer[kOverwrite] = false;

    ASSERT_TRUE(ReadThroughMenu(true)) << Diagnose();

    EXPECT_EQ(FileBytes(File(".XML")), xml);
    EXPECT_TRUE(FileBytes(File(".ACT")).contains("From panel"));
    EXPECT_EQ(Panel()->PropBanner()->Line_1(), QStringLiteral("Edited here"));
    EXPECT_EQ(PanelStatus(), QStringLiteral("Read"));
    EXPECT_TRUE(Dialogs.Shown.contains(QStringLiteral("Read from panel complete")));
}

// The technician first reads that the read is complete, then is asked: the question is the last
// thing on the screen while the program waits for its answer.
TEST_F(ReadAndWrite, TheCompletionComesBeforeTheOverwriteQuestion)
{
    PanelHoldsItsOwnConfiguration();
    Answer[kOverwrite] = false;
    Dialogs.Said.clear();
    ASSERT_TRUE(ReadThroughMenu(true)) << Diagnose();
    const qsizetype complete = Dialogs.Said.indexOf(QStringLiteral("Read from panel complete"));
    ASSERT_GE(complete, 0) << Dialogs.Said.join('|').toStdString();
    EXPECT_EQ(Dialogs.Said.indexOf(kOverwrite), complete + 1) << Dialogs.Said.join('|').toStdString();
}

TEST_F(ReadAndWrite, YesTakesThePanelsDataButKeepsWhatTheProjectDecides)
{
    PanelHoldsItsOwnConfiguration();
    TADXPanel& panel = *Panel();
    const quint16 port = Server.serverPort();
    panel.PropBanner()->SetLine_1(QStringLiteral("Edited here"));
    panel.PropPanel()->SetPassword(QStringLiteral("4321"));
    panel.PropPanelContact()->SetContact_Name(QStringLiteral("Night guard"));
    panel.PropComPort()->SetCom_Port_Number(TComPort::COM4);
    Devices()->DeleteDevice(1, 5, true);
    ASSERT_TRUE(panel.SavePanel());
    Answer[kOverwrite] = true;

    ASSERT_TRUE(ReadThroughMenu(true)) << Diagnose();

    TADXPanel& merged = *Panel();
    EXPECT_EQ(merged.PropBanner()->Line_1(), QStringLiteral("From panel"));
    EXPECT_EQ(merged.PropPanel()->Panel_Name(), QStringLiteral("PANEL1"));
    EXPECT_EQ(merged.PropPanel()->Password(), QStringLiteral("4321"));
    EXPECT_EQ(merged.PropPanel()->Connection_Type(), TConnectionType::ctTcpIp);
    EXPECT_EQ(merged.PropPanel()->Model(), TPanelType::KvrC);
    EXPECT_EQ(merged.PropPanelContact()->Contact_Name(), QStringLiteral("Night guard"));
    EXPECT_EQ(merged.PropComPort()->Com_Port_Number(), TComPort::COM4);
    EXPECT_EQ(merged.PropTCPIP()->TCP_IP_Port(), port);
    EXPECT_NE(TADXDeviceStorage::Of(&merged)->GetDeviceByAddr(1, 5), nullptr) << "the panel's devices come in";
    // What is on disk is what is shown.
    const QByteArray xml = FileBytes(File(".XML"));
    EXPECT_TRUE(xml.contains("From panel"));
    EXPECT_TRUE(xml.contains("Night guard"));
    EXPECT_EQ(PanelStatus(), QStringLiteral("Read"));
    // Reopening emptied the inspector; the selected node is dispatched again and fills it.
    EXPECT_TRUE(Window->InspectorInterface().HasObject());
}

// A read whose session failed (the connection dropped, say) still reaches its completion in
// some ways of failing; what it read is incomplete and must not replace the project.
TEST_F(ReadAndWrite, ASessionErrorBeforeTheMergeAsksNothingAndKeepsTheConfiguration)
{
    ASSERT_TRUE(Panel()->SavePanel());
    const QByteArray xml = FileBytes(File(".XML"));
    Window->Model().ActualPanel()->PropBanner()->SetLine_1(QStringLiteral("Half read"));
    Answer[kOverwrite] = true;
    Session()->SetSessionError(true);
    Window->Model().StatusWindow().Show(); // as the read's session shows it

    Window->TransferCommands().OnADXReadComplete();
    Settle();

    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite));
    EXPECT_FALSE(Dialogs.Shown.contains(QStringLiteral("Read from panel complete")));
    EXPECT_FALSE(Window->Model().StatusWindow().LineTexts().contains(QStringLiteral("Read from panel complete")));
    EXPECT_EQ(FileBytes(File(".XML")), xml);
    EXPECT_TRUE(FileBytes(File(".ACT")).contains("Half read")) << "what was read is kept apart";
}

// The panel closes the connection in the middle of the read: the read ends at once (well before
// the reply time-outs would run out) with the error in the status window, disconnected, nothing
// asked, and the project's files as they were.
TEST_F(ReadAndWrite, APanelClosingTheConnectionMidReadEndsTheReadAtOnceAndChangesNoFile)
{
    PanelHoldsItsOwnConfiguration();
    ASSERT_TRUE(Panel()->SavePanel());
    ASSERT_TRUE(Window->Model().ActualPanel()->SavePanel());
    const QByteArray xml = FileBytes(File(".XML"));
    const QByteArray act = FileBytes(File(".ACT"));
    ASSERT_FALSE(act.isEmpty());
    int uploads = 0;
    End->CloseOn = [&](const QByteArray& request) { return quint8(request[3]) == 0x84 && ++uploads == 3; };
    Answer[kOverwrite] = true;

    Window->MenuAction(QStringLiteral("Read From Panel"))->trigger();
    ASSERT_TRUE(RunUntil([&] { return uploads >= 3 && Disconnected(); })) << Diagnose();
    Settle();

    const QStringList lines = Window->Model().StatusWindow().LineTexts();
    EXPECT_TRUE(lines.contains(QStringLiteral("(INFO) The panel closed the connection"))) << Diagnose();
    EXPECT_TRUE(lines.contains(QStringLiteral("Retry Failed and Communications Were Aborted"))) << Diagnose();
    EXPECT_FALSE(lines.contains(QStringLiteral("Read from panel complete")));
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << "only the connect question";
    EXPECT_EQ(FileBytes(File(".XML")), xml);
    EXPECT_EQ(FileBytes(File(".ACT")), act);
    EXPECT_TRUE(Window->FaceplateParts().ReadButton()->isEnabled()) << "the technician may read again";
}

TEST_F(ReadAndWrite, AVisitorRunsNoTransfer)
{
    Window->TransferCommands().Authority = [] { return TAuthority::Visitor; };
    Window->MenuAction(QStringLiteral("Read From Panel"))->trigger();
    Window->MenuAction(QStringLiteral("Write To Panel"))->trigger();
    Settle();
    EXPECT_TRUE(Dialogs.Asked.isEmpty());
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(Disconnected());
}

// ---- Write ----

TEST_F(ReadAndWrite, ReleasingFindingsShowTheirTextsAndNothingIsWritten)
{
    // A releasing module at 1/10 whose pre-release output (1/14) is in group 1, which no reset restores.
    for (int k = 0; k < 6; ++k) {
        TPropDevice* d = Devices()->AddDevice(1, 10 + k, TDeviceModel::Sarna_REL, true, k + 1);
        ASSERT_NE(d, nullptr);
        d->SetStart_Address(10);
        if (k == 4)
            d->SetCorrelation_OUT(QStringLiteral("1"));
    }
    Window->MenuAction(QStringLiteral("Write To Panel"))->trigger();
    Settle();

    ASSERT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_TRUE(Dialogs.Shown[0].endsWith(QStringLiteral(
        "\r\nEach REL pre-release circuit in a correlation must be a member of a\r\n correlation that has a Reset-Restore "
        "input.\r\nPlease refer to Releasing Modules topics in the Help System for more details.")))
        << Dialogs.Shown[0].toStdString();
    EXPECT_TRUE(Dialogs.Shown[0].contains(QStringLiteral("Loop Number: 1, and Address: 14")));
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(Dialogs.Asked.isEmpty()) << "no validation, no connect question";
}

// A write brings the status window back with the tool windows even when it was hidden before;
// closing it afterwards closes it for good.
TEST_F(ReadAndWrite, AWriteRemembersTheStatusWindowAsShown)
{
    // A detector in no group: the gate asks, and No stops the write before any exchange.
    ASSERT_NE(Devices()->AddDevice(1, 3, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    TCommStatusModel& status = Window->Model().StatusWindow();
    status.Hide();
    Window->TransferCommands().btnWriteToPanelClick();
    ASSERT_TRUE(Received().empty());
    Window->Model().RestoreToolWindows();
    EXPECT_TRUE(status.Visible());

    status.Close();
    EXPECT_FALSE(status.Visible()) << "the close does not restore it again";
}

struct GateCase {
    const char* name;
    TCountry market;
    bool answer;            // to the question outside Canada
    bool writes;
    const char* shownOrAsked;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class WriteGate : public ReadAndWrite, public ::testing::WithParamInterface<GateCase> {};

TEST_P(WriteGate, FindingsRefuseOrAskAndNothingReachesThePanelUnlessYes)
{
    const GateCase& c = GetParam();
    Panel()->PropPanel()->SetMarketplace(c.market);
    // A detector in no group reaches no output: a validation finding.
    ASSERT_NE(Devices()->AddDevice(1, 3, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
    const QString question =
        QStringLiteral("Input/Output Correlation Warnings found in project.\r\rWould you like to continue writing to panel?");
    Answer[question] = c.answer;

    Window->MenuAction(QStringLiteral("Write To Panel"))->trigger();
    if (c.writes) {
        ASSERT_TRUE(RunUntil([&] { return Contains(Received(), 0x83) && !Session()->RequestOutstanding() && Disconnected(); }));
    }
    Settle();

    EXPECT_EQ(Reports.Calls, QStringList{QStringLiteral("Validation|")}) << "the report comes first";
    EXPECT_TRUE(Dialogs.Shown.contains(QString::fromUtf8(c.shownOrAsked))
                || Dialogs.Asked.contains(QString::fromUtf8(c.shownOrAsked)));
    EXPECT_EQ(Contains(Received(), 0x83), c.writes);
}

INSTANTIATE_TEST_SUITE_P(
    Markets, WriteGate,
    ::testing::Values(GateCase{"CanadaRefuses", TCountry::Canada, true, false,
                               "Input/Output Correlation Errors found in project!\r\rWriting to the Panel is not allowed "
                               "until these errors are addressed."},
                      GateCase{"USAsksAndNoStops", TCountry::US, false, false,
                               "Input/Output Correlation Warnings found in project.\r\rWould you like to continue "
                               "writing to panel?"},
                      GateCase{"USAsksAndYesWrites", TCountry::US, true, true,
                               "Input/Output Correlation Warnings found in project.\r\rWould you like to continue "
                               "writing to panel?"}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(ReadAndWrite, WriteAllocatesShortAddressesAndKeepsTheTcpSessionOpen)
{
    TPropDevice* detector = Devices()->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1);
    ASSERT_NE(detector, nullptr);
    detector->SetShort_Address(0);
    Answer[QStringLiteral("Input/Output Correlation Warnings found in project.\r\rWould you like to continue writing to panel?")] = true;
    Window->btnConnectClick();
    ASSERT_TRUE(RunUntil([&] { return Session()->SMConnectionStatus() == TConnectionStatusType::ctConnected; }));
    End->Panel.Requests.clear();

    Window->MenuAction(QStringLiteral("Write To Panel"))->trigger();
    ASSERT_TRUE(RunUntil([&] {
        return Contains(Received(), 0x83) && !Session()->RequestOutstanding() && !Store.ConfiguredIndexes(1).empty();
    })) << Diagnose();
    Settle();

    // The session open before the write is open after it, without a second log-on.
    EXPECT_EQ(Session()->SMConnectionStatus(), TConnectionStatusType::ctConnected);
    const std::vector<int> r = Received();
    EXPECT_EQ(std::count(r.begin(), r.end(), 0x86), 0);
    EXPECT_EQ(Window->TransferCommands().StatusBeforeWrite(), TConnectionStatusType::ctConnected);
    EXPECT_EQ(TADXDeviceStorage::Of(Panel())->GetDeviceByAddr(1, 5)->Short_Address(), 1);
    EXPECT_FALSE(Store.ConfiguredIndexes(1).empty()) << "the detector reached the panel";
}

// ---- Validate Project ----

struct MarketCase {
    const char* name;
    TCountry market;
    const char* text;
};
void PrintTo(const MarketCase& c, std::ostream* os) { *os << c.name; }

class ValidateProjectCommand : public PanelCommandsFixture, public ::testing::WithParamInterface<MarketCase> {};

TEST_P(ValidateProjectCommand, ACleanProjectAnswersByMarket)
{
    // Zone 1 an alarm zone of group 1 and every NAC circuit in group 1: nothing to find.
    TADXPanel& panel = *Panel();
    panel.PropPanel()->SetEvent_Notification(TEventNotification::enZone);
    for (int n = 1; n <= panel.GetNumZones(); ++n) {
        panel.GetPropZone(n)->SetZone_Type(TADXZoneType::szAlarm);
        panel.GetPropZone(n)->SetCorrelation_IN1(n == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    for (int n = 1; n <= panel.NumNACZones(); ++n) {
        panel.PropNACZoneAs<TPropADXNACZone>(n)->SetNAC_Class(TClassType::B);
        panel.PropNACZoneAs<TPropADXNACZone>(n)->SetCorrelation_OUT(QStringLiteral("1"));
    }
    panel.PropPanel()->SetMarketplace(GetParam().market);
    Window->MenuAction(QStringLiteral("Validate Project"))->trigger();
    EXPECT_EQ(Dialogs.Shown, QStringList{QString::fromUtf8(GetParam().text)});
    EXPECT_TRUE(Reports.Calls.isEmpty());
    EXPECT_TRUE(Received().empty());
}

INSTANTIATE_TEST_SUITE_P(Markets, ValidateProjectCommand,
                         ::testing::Values(MarketCase{"Canada", TCountry::Canada, "No errors found in project"},
                                           MarketCase{"US", TCountry::US, "No warnings found in project"},
                                           MarketCase{"International", TCountry::International,
                                                      "No warnings found in project"}),
                         [](const auto& info) { return CaseName(info.param.name); });

} // namespace
} // namespace zel::test
