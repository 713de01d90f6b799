#pragma once
// An addressable session on fake ports: the session manager with its status window, the main
// window's session duties (TSessionWindow), four panels of one model, the panel simulator behind each port the
// session manager makes, virtual time and dialogs that answer for the user.

#include "tests/support/PanelSimulator.h"
#include "SessionWindow.h"
#include "comm/session/ADXSessionManager.h"
#include "comm/session/CommStatusModel.h"
#include "core/ProgramValues.h"
#include "core/PropADXComPort.h"
#include "core/PropADXPanel.h"
#include "core/PropTCPIP.h"
#include "diagnostics/UploadDispatch.h"
#include "panels/ADXPanelFixture.h"
#include "panels/ProgramFolderSandbox.h"

#include <map>

namespace zel::test {

// A status block of 65 bytes: class letter, firmware, database version bytes and brand.
inline QByteArray StatusBlock(char letter, std::array<int, 3> firmware, std::array<int, 4> database, int brand)
{
    QByteArray block(TADXSessionManager::StatusBlockSize, '\0');
    block[0] = letter;
    for (int i = 0; i < 3; ++i)
        block[1 + i] = char(firmware[size_t(i)]);
    for (int i = 0; i < 4; ++i)
        block[4 + i] = char(database[size_t(i)]);
    block[29] = char(brand);
    return block;
}

class SessionFixture : public ADXPanelFiles {
protected:
    void SetUp() override
    {
        ADXPanelFiles::SetUp();
        SetCurrentChannel(PanelChannel());
        BeforePanels();
        const QString file = NewPanelFile(QStringLiteral("S1"), PanelModel());
        for (auto* panel : {&Expected, &Actual, &Mapping, &Diagnostic})
            *panel = OpenInitialized(PanelModel(), file);
        Expected->PropPanel()->SetConnection_Type(TConnectionType::ctComPort);
        Window.Panel = Expected.get();
        Window.ActualPanel = Actual.get();
        Window.ActualMapPanel = Mapping.get();
        Window.DiagnosticPanel = Diagnostic.get();
        RegisterUploadDecoder(TADXSessionManager::UploadPanelStatus, [this](const QByteArray& reply) {
            Dispatched.push_back(reply);
            return true;
        });
        TADXSessionManager::TServices services;
        services.Host = &Window.Session;
        services.LinkHost = &Window.Session;
        services.Dialogs = &Dialogs;
        services.Timers = &Clock;
        services.StatusWindow = &Status;
        services.Ports.MakePort = [this](TConnectionType type) { return MakePort(type); };
        Session = std::make_unique<TADXSessionManager>(services);
        Window.SetSessionManager(Session.get());
        Session->OnCloseCommnunication = [this] { Closed++; };
    }

    // Runs before the panels are opened (a device store to install, say).
    virtual void BeforePanels() {}
    // The program's channel and the model of the four panels (the status block must match).
    virtual TChannel PanelChannel() const { return TChannel::ADX_Qor; }
    virtual TPanelType PanelModel() const { return TPanelType::QorA; }

    void TearDown() override
    {
        Session.reset();
        RegisterUploadDecoder(TADXSessionManager::UploadPanelStatus, nullptr);
        SetCurrentChannel(TChannel::Pelk);
        ADXPanelFiles::TearDown();
    }

    virtual std::unique_ptr<ILinkTransport> MakePort(TConnectionType type)
    {
        auto port = std::make_unique<TFakeTransport>();
        auto sim = std::make_unique<TPanelSimulator>(*port, Clock, type != TConnectionType::ctTcpIp);
        Script(sim->Script);
        Ports[type] = port.get();
        Sims[type] = std::move(sim);
        return port;
    }

    // What a well-behaved panel answers: log-on accepted, a QorA status block of database
    // version 16, terminate acknowledged.
    void Script(std::map<quint8, QByteArray>& script) const
    {
        script[0x86] = LogOnReply;
        script[0x81] = Block;
        script[0x85] = sim::Bytes({0x00});
    }

    TPanelSimulator& Sim() { return *Sims.at(Expected->PropPanel()->Connection_Type()); }

    // Lets the panel's replies arrive and the posted messages run until all is quiet.
    void Pump()
    {
        for (;;) {
            bool any = Window.HasQueued();
            Window.Run();
            for (auto& [type, sim] : Sims)
                any = sim->DeliverPending() || any;
            if (!any && !Window.HasQueued())
                return;
        }
    }

    // Runs virtual time in steps of a second, delivering replies and posted messages.
    void RunFor(quint64 ms)
    {
        Pump();
        for (quint64 t = 0; t < ms; t += 1000) {
            Clock.Advance(1000);
            for (auto& [type, sim] : Sims)
                sim->DeliverDue();
            Pump();
        }
    }

    void Connect()
    {
        Window.btnConnectClick();
        Pump();
    }

    // Command codes of the requests the panel received.
    std::vector<int> Commands()
    {
        std::vector<int> codes;
        for (auto& [type, sim] : Sims) {
            const std::vector<int> more = CommandCodes(sim->Requests);
            codes.insert(codes.end(), more.begin(), more.end());
        }
        return codes;
    }

    // The copies of the exchanged blocks go to a folder of the test's own (a fixture that needs
    // its own program folder declares another sandbox, which then stands over this one).
    ProgramFolderSandbox SessionProgramFolder;
    QByteArray LogOnReply = sim::Bytes({0x00, 0x01});
    QByteArray Block = StatusBlock('d', {4, 2, 10}, {0, 0, 0, 16}, 3);
    TVirtualClock Clock;
    TTestDialogs Dialogs;
    TCommStatusModel Status{&Dialogs};
    TSessionWindow Window{Dialogs, Status};
    std::unique_ptr<TADXPanel> Expected, Actual, Mapping, Diagnostic;
    std::unique_ptr<TADXSessionManager> Session;
    std::map<TConnectionType, TFakeTransport*> Ports;
    std::map<TConnectionType, std::unique_ptr<TPanelSimulator>> Sims;
    std::vector<QByteArray> Dispatched;
    int Closed = 0;
};

} // namespace zel::test
