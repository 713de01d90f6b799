#pragma once
// The program with one addressable panel added to "Plant" through "Add Panel", its connection
// pointed at the store-and-return panel simulator behind a localhost TCP port or behind one end
// of a socat pseudo-terminal pair (the panel's COM port names the other end).

#include "ProgramFixture.h"
#include "tests/support/AddressableModels.h"
#include "tests/support/PanelEnd.h"
#include "tests/support/StoreAndReturnPanel.h"

#include "comm/session/ADXSessionManager.h"
#include "core/PropADXComPort.h"
#include "core/PropADXPanel.h"
#include "core/PropBanner.h"
#include "core/PropTCPIP.h"
#include "core/RegIniObj.h"
#include "devices/ADXDeviceStorage.h"
#include "devices/PropDevice.h"
#include "panels/ADXPanel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPushButton>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <QTreeWidgetItem>
#include <tuple>

namespace zel::test {

inline QByteArray FileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class TLine { Tcp, Serial };

class AddressablePanelFixture : public ProgramFixture {
protected:
    void TearDown() override
    {
        if (Window && Session() && !Disconnected()) {
            Window->btnConnectClick();
            RunUntil([this] { return Disconnected(); });
        }
        Window = nullptr;
        Program.reset();
        End.reset();
        PanelSide.reset();
        ProgramFixture::TearDown();
    }

    // Starts the program, adds the panel and points it at the simulator on the line.
    void StartWithPanel(const TAddressableModel& model, TLine line = TLine::Tcp)
    {
        Model = model;
        ASSERT_NO_FATAL_FAILURE(Start(model.Executable));
        PanelName = AddPanel(model.Caption);
        ASSERT_FALSE(PanelName.isEmpty()) << "no panel added for " << model.Caption;
        ASSERT_NE(Panel(), nullptr);

        End = std::make_unique<TPanelEnd>(line == TLine::Serial);
        Store.DatabaseVersion = model.Database;
        Store.Attach(End->Panel);
        End->Panel.Script[0x86] = sim::Bytes({0x00, 0x01});
        End->Panel.Script[0x81] = PanelStatusBlock(model.Letter, model.Database, model.Brand);
        End->Panel.Script[0x85] = sim::Bytes({0x00});
        TPropADXPanel* prop = Panel()->PropPanel();
        prop->SetMarketplace(TCountry::US);
        if (line == TLine::Tcp) {
            ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
            QObject::connect(&Server, &QTcpServer::newConnection, [this] {
                Socket = Server.nextPendingConnection();
                End->Attach(Socket);
            });
            prop->SetConnection_Type(TConnectionType::ctTcpIp);
            PointAtLocalhost(*Panel(), Server.serverPort());
            prop->SetIP1(127);
            prop->SetIP2(0);
            prop->SetIP3(0);
            prop->SetIP4(1);
            Panel()->PropTCPIP()->SetRefresh_Rate(60);
        } else {
            ASSERT_TRUE(Pair.Start()) << "socat makes no pseudo-terminals";
            prop->SetConnection_Type(TConnectionType::ctComPort);
            Panel()->PropComPort()->SetCom_Port_Number(TComPort::COM3);
            Panel()->PropComPort()->SetRefresh_Rate(60);
            TRegIniObj::WriteString(QStringLiteral("SerialDevice3"), Pair.A);
            PanelSide = std::make_unique<QSerialPort>(Pair.B);
            ASSERT_TRUE(PanelSide->open(QIODevice::ReadWrite)) << PanelSide->errorString().toStdString();
            End->Attach(PanelSide.get());
        }
        ASSERT_TRUE(Panel()->SavePanel());
        // Reads and writes ask to connect first.
        Answer(QStringLiteral("would you like to connect"), true);
        ClearDialogs();
    }

    TADXPanel* Panel() const { return dynamic_cast<TADXPanel*>(Window->Model().Panel()); }
    TADXSessionManager* Session() const { return Window->Model().SessionManager(); }
    TADXDeviceStorage* Devices() const { return TADXDeviceStorage::Of(Panel()); }
    bool Connected() const { return Session()->SMConnectionStatus() == TConnectionStatusType::ctConnected; }
    bool Disconnected() const { return Session()->SMConnectionStatus() == TConnectionStatusType::ctDisconnected; }
    bool Quiet() const { return Disconnected() && !Session()->RequestOutstanding(); }
    QString File(const char* extension) const { return ProjectFolder() + PanelName + QString::fromLatin1(extension); }
    std::vector<int> Received() const { return CommandCodes(End->Panel.Requests); }
    int Count(int code) const
    {
        const std::vector<int> codes = Received();
        return int(std::count(codes.begin(), codes.end(), code));
    }

    // What went on, for a failing check.
    std::string Trace() const
    {
        QStringList codes;
        for (int c : Received())
            codes << QString::number(c, 16);
        return (QStringLiteral("\nstatus window: ") + StatusLines().join(QStringLiteral(" | ")) + QStringLiteral("\nasked: ")
                + Dialogs.Asked.join(QStringLiteral(" | ")) + QStringLiteral("\nshown: ") + Dialogs.Shown.join(QStringLiteral(" | "))
                + QStringLiteral("\nmodal windows: ") + Modals.Seen.join(QStringLiteral(" | ")) + QStringLiteral("\nrequests: ")
                + codes.join(QLatin1Char(' ')))
            .toStdString();
    }

    // "Connect" in the Communication menu; true once connected.
    bool ConnectThroughMenu()
    {
        Trigger("mnuADXCommunication", "Connect");
        return RunUntil([this] { return Connected() && !Session()->RequestOutstanding(); });
    }
    bool DisconnectThroughMenu()
    {
        Trigger("mnuADXCommunication", "Disconnect");
        return RunUntil([this] { return Quiet(); });
    }

    // "Write To Panel": waits until the session the write opened is closed again.
    bool WriteThroughMenu()
    {
        const qsizetype asked = Dialogs.Asked.size();
        const int writes = Count(0x83);
        Trigger("mnuADXCommunication", "Write To Panel");
        return RunUntil([&] { return (Count(0x83) > writes || Dialogs.Asked.size() > asked) && Quiet(); }, 20000)
            && RunUntil([this] { Settle(); return Quiet(); });
    }

    // Places a device of one address as the loop device window does: the loop is its card
    // address, the address its start.
    TPropDevice* AddLoopDevice(int loop, int address, TDeviceModel model)
    {
        TPropDevice* device = Devices()->AddDevice(loop, address, model, true, 1);
        if (device) {
            device->LoopNum = loop;
            device->SetCard_Address(loop);
            device->SetStart_Address(address);
        }
        return device;
    }

    // Another panel is added (and opened), then this one is opened again: every panel object is
    // made anew from the panel's files.
    void OpenThePanelAgain()
    {
        const QString first = PanelName;
        ASSERT_FALSE(AddPanel(Model.Caption).isEmpty());
        ASSERT_NE(Panel()->GetPanelName(), first);
        TProjectTree& tree = *Window->ProjectTree();
        const QList<QTreeWidgetItem*> nodes = tree.findItems(first, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(nodes.isEmpty());
        tree.setCurrentItem(nodes.first());
        ASSERT_EQ(Panel()->GetPanelName(), first);
    }

    // The panel holds a configuration of its own: the banner "From panel" and a detector at 1/5.
    void PanelHoldsItsOwnConfiguration()
    {
        Panel()->PropBanner()->SetLine_1(QStringLiteral("From panel"));
        ASSERT_NE(AddLoopDevice(1, 5, TDeviceModel::Sarna_PHOTO), nullptr);
        Answer(QStringLiteral("Would you like to continue writing to panel?"), true);
        ASSERT_TRUE(WriteThroughMenu()) << Trace();
        ASSERT_GT(Count(0x83), 0) << Trace();
        End->Panel.Requests.clear();
        ClearDialogs();
    }

    // Runs the event loop until done holds, moving the program's clock on by half a second each
    // time 20 ms of real time passed without a request reaching the panel or a line, question or
    // box of the program, so that a reply on its way is never overtaken by a time-out; false when
    // done does not hold within virtualMs of the program's time (or a minute of real time). The
    // program runs on Clock when Timers points at it before it starts.
    bool RunVirtually(const std::function<bool()>& done, quint64 virtualMs)
    {
        const auto progress = [this] {
            return std::make_tuple(End ? End->Panel.Requests.size() : 0, StatusLines().size(), Dialogs.Asked.size(),
                                   Dialogs.Shown.size());
        };
        QDeadlineTimer deadline(60000);
        auto last = progress();
        for (quint64 moved = 0; !deadline.hasExpired();) {
            if (RunUntil(done, 20))
                return true;
            if (const auto now = progress(); now != last) {
                last = now;
                continue;
            }
            if (moved >= virtualMs)
                return false;
            Clock.Advance(500);
            moved += 500;
        }
        return false;
    }

    // "Status" of the selected panel in the project.
    QString PanelStatus() const
    {
        TPropProject* project = Window->Model().Project();
        const TPanelPosition at = Window->SelectedPanelPosition();
        return project->GetPanelInfo(at.Region, at.Site, at.Panel, QStringLiteral("Status"));
    }

    // Clicks the button of that caption in the communication status window on screen as the
    // window system gives the click, which a window shut out by a modal window does not get;
    // false when the window or an enabled button is not there.
    static bool PressStatusWindowButton(const QString& caption)
    {
        QWidget* window = StatusWindowShown();
        if (!window || !window->windowHandle())
            return false;
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->text() == caption && button->isVisible() && button->isEnabled()) {
                QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  button->mapTo(window, button->rect().center()));
                return true;
            }
        return false;
    }
    // Presses the key in the communication status window on screen as the window system gives
    // it; false when the window is not there.
    static bool PressStatusWindowKey(Qt::Key key)
    {
        QWidget* window = StatusWindowShown();
        if (!window || !window->windowHandle())
            return false;
        QTest::keyClick(window->windowHandle(), key);
        return true;
    }
    // True while no window of the program is on screen.
    static bool NoWindowShown()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
    }

    // The button of that caption in the widget (hidden pages included).
    static QPushButton* Button(QWidget& in, const QString& caption)
    {
        for (QPushButton* b : in.findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }

    TVirtualClock Clock;
    TAddressableModel Model = kKvrC;
    QString PanelName;
    QTcpServer Server;
    QTcpSocket* Socket = nullptr;
    SocatPair Pair;
    std::unique_ptr<QSerialPort> PanelSide;
    std::unique_ptr<TPanelEnd> End;
    TStoreAndReturnPanel Store{18};
};

} // namespace zel::test
