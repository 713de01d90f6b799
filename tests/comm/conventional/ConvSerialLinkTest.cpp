// The conventional link on a real serial port: a pseudo-terminal pair made by socat, the link
// on one end through the program's serial transport, the panel simulator on the other.

#include "tests/comm/ConvLinkFixture.h"
#include "tests/support/PanelEnd.h"
#include "comm/transport/SerialLineTransport.h"
#include "core/RegIniObj.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

using namespace zel;
using namespace zel::test;

namespace {

using Op = TCommunication::TOperation;

// Each test runs once per ConvPanelKind, with the panel, settings, dialogs and receiver that it
// hands to the link taken from ConvLinkBase.
class ConvCable : public ConvLinkBase, public ::testing::WithParamInterface<ConvPanelKind> {};

TEST_P(ConvCable, ReadAndWriteOverAPseudoTerminalPair)
{
    // Declared before the ports, so it is destroyed after them and both ends are closed before the
    // pair goes away.
    SocatPair pair;
    if (!pair.Start())
        GTEST_SKIP() << "socat is not available";
    // The link gets end A through the setting, while the simulator opens end B directly further
    // down.
    TRegIniObj::WriteString(QStringLiteral("SerialDevice2"), pair.A);
    Settings->SetComPort(TComPort::COM2);
    OpenPanel(GetParam());

    TConvPanelSimulator panel;
    panel.PanelCode = GetParam().code;
    // Taken from the fixture's simulator after OpenPanel, so that the simulated panel matches the
    // one the link works on.
    panel.DialerGeneration = Sim->Panel.DialerGeneration;
    QSerialPort panelPort(pair.B);
    ASSERT_TRUE(panelPort.open(QIODevice::ReadWrite)) << panelPort.errorString().toStdString();
    // Bytes come in whatever pieces the port delivers, so Receive may get part of a frame. This
    // runs only while an event loop does, here inside loop.exec().
    QObject::connect(&panelPort, &QSerialPort::readyRead, [&] { panel.Receive(panelPort.readAll()); });
    panel.Send = [&](const QByteArray& frame) { panelPort.write(frame); };

    TSerialLineTransport port;
    TSerialLineTransport answerPort;
    TCommunication::TServices services;
    services.Port = &port;
    services.AnswerPort = &answerPort;
    services.Dialogs = &Dialogs;
    services.Receiver = &Receiver;
    services.Settings = Settings.get();
    TCommunication link(services);
    link.SetPanel(Panel.get());
    QStringList errors;
    QEventLoop loop;
    link.OnError = [&](int, const QString& text, bool) {
        errors << text;
        loop.quit();
    };
    QStringList ends;
    link.OnDownLoad = [&] {
        ends << QStringLiteral("OnDownLoad");
        loop.quit();
    };
    link.OnUpdate = [&] {
        ends << QStringLiteral("OnUpdate");
        loop.quit();
    };

    // Starts one operation and waits for a callback to quit the loop. After 30 seconds the timer
    // quits it instead, and the missing entry in ends shows the failure.
    auto run = [&](quint8 op) {
        link.SetCommand(op);
        link.Dial();
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
    };
    run(Op::opWrite);
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(port.BaudRate(), TCommunication::CableSpeed);
    // Comparing the whole list also catches a second callback or an OnUpdate after a write.
    EXPECT_EQ(ends, QStringList{QStringLiteral("OnDownLoad")});
    const QStringList written = panel.Summary();
    EXPECT_TRUE(written.last().startsWith(QLatin1String("write 1@"))) << "the dialer write ended";

    // Emptied so that the next summary covers the read alone and its size can be compared with the
    // write's.
    panel.Requests.clear();
    run(Op::opReadAll);
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(ends.last(), QStringLiteral("OnUpdate"));
    EXPECT_TRUE(panel.Summary().last().startsWith(QLatin1String("read 1@")));
    EXPECT_EQ(panel.Summary().size(), written.size() + 1) << "reads: one more system event block";
}

INSTANTIATE_TEST_SUITE_P(Models, ConvCable, ::testing::Values(ConvPanelKinds[2], ConvPanelKinds[8]),
                         [](const ::testing::TestParamInfo<ConvPanelKind>& info) { return std::string(info.param.name); });

} // namespace
