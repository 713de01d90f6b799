#pragma once
// The conventional link on fake serial lines with the in-process panel simulator on the far
// end, in virtual time: a project with a panel file of the model, the program's status holder,
// the port settings in the sandbox, a receiver that does what the main window does with the
// link's posted events, dialogs that answer for the user, and a log of what the link reports.

#include "tests/support/ConvPanelSimulator.h"
#include "tests/support/PanelSimulator.h"
#include "comm/conventional/Communication.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "core/PropComPort.h"
#include "core/PropPanel.h"
#include "panels/ConvPanel.h"
#include "panels/ConvPanelFixture.h"
#include "panels/VoxPanel.h"
#include "schemas/Status.h"

#include <QCoreApplication>
#include <QEvent>

namespace zel::test {

// Does what the main window's handlers do with the posted events.
class TConvLinkReceiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (!Link)
            return QObject::event(e);
        if (e->type() == TCommunication::CallBackEvent) {
            Posted << QStringLiteral("call-back");
            Link->AutoAnswer();
            return true;
        }
        if (e->type() == TCommunication::SessionEndedEvent) {
            Posted << QStringLiteral("session ended");
            Link->HangUp();
            return true;
        }
        return QObject::event(e);
    }
    TCommunication* Link = nullptr;
    QStringList Posted;
};

struct ConvPanelKind {
    const char* name;
    TPanelType type;
    TDialerModel dialer; // plain panels only
    int code;            // the code the panel reports
};
inline void PrintTo(const ConvPanelKind& k, std::ostream* os) { *os << k.name; }

inline const ConvPanelKind ConvPanelKinds[] = {
    {"TorA_TORDACT", TPanelType::TorA, TDialerModel::TORDACT, 3},
    {"TorA_VOXDACT", TPanelType::TorA, TDialerModel::VOXDACT, 3},
    {"TorB_TORDACT", TPanelType::TorB, TDialerModel::TORDACT, 5},
    {"TorB_VOXDACT", TPanelType::TorB, TDialerModel::VOXDACT, 5},
    {"TorC_TORDACT", TPanelType::TorC, TDialerModel::TORDACT, 10},
    {"TorC_VOXDACT", TPanelType::TorC, TDialerModel::VOXDACT, 10},
    {"VoxA", TPanelType::VoxA, TDialerModel::TORDACT, 4},
    {"VoxB", TPanelType::VoxB, TDialerModel::TORDACT, 6},
    {"VoxC", TPanelType::VoxC, TDialerModel::TORDACT, 11},
};

class ConvLinkBase : public ConvPanelFiles {
protected:
    void SetUp() override
    {
        ConvPanelFiles::SetUp();
        fPreviousStatus = TPanelBase::ProgramStatus();
        TPanelBase::SetProgramStatus(&Status);
        QDir::setCurrent(Folder);
        Settings = std::make_unique<TPropComPort>();
        Settings->SetUseComPort(TNoYes::Yes);
    }
    void TearDown() override
    {
        Link.reset();
        Sim.reset();
        TPanelBase::SetProgramStatus(fPreviousStatus);
        ConvPanelFiles::TearDown();
    }

    // The link (cable unless the settings say otherwise) after the port set-up pause.
    void MakeLink()
    {
        Sim = std::make_unique<TSimulatedPanelLine>(Port);
        TCommunication::TServices services;
        services.Port = &Port;
        services.AnswerPort = &AnswerPort;
        services.Timers = &Clock;
        services.Dialogs = &Dialogs;
        services.Receiver = &Receiver;
        services.Settings = Settings.get();
        Link = std::make_unique<TCommunication>(services);
        Receiver.Link = Link.get();
        Link->OnInfo = [this](const QString& line) { Infos << line; };
        Link->OnError = [this](int n, const QString& text, bool popUp) {
            Errors.push_back(n);
            ErrorTexts << text;
            (void)popUp;
        };
        Link->OnPacket = [this](const QByteArray& frame, bool incoming, bool secret) {
            Packets.push_back({frame, incoming, secret});
        };
        Link->OnUpdate = [this] { Ends << QStringLiteral("OnUpdate"); };
        Link->OnUpLoad = [this] { Ends << QStringLiteral("OnUpLoad"); };
        Link->OnDownLoad = [this] { Ends << QStringLiteral("OnDownLoad"); };
        Link->OnUpdateStatus = [this](const TConvStatusInfo&) { Ends << QStringLiteral("OnUpdateStatus"); };
        Clock.Advance(TCommunication::PortSetUpWaitMs);
    }

    // A panel of the kind on a new file, with the access code the simulator takes.
    void OpenPanel(const ConvPanelKind& kind, const char* name = "P")
    {
        Panel = Open<TConvFamilyPanel>(kind.type, NewPanelFile(QLatin1String(name), kind.type));
        if (auto* conv = dynamic_cast<TConvPanel*>(Panel.get()))
            conv->PropPanel()->SetDialer_Model(kind.dialer);
        // Seven digits on a plain panel, four on a Vox panel: both pad to the simulator's code.
        const QString code = dynamic_cast<TVoxPanel*>(Panel.get()) ? QStringLiteral("1234") : QStringLiteral("1234000");
        PanelObject()->SetPasscode(code);
        PanelObject()->SetOld_Passcode(code);
        if (!Sim)
            MakeLink();
        Sim->Panel.PanelCode = kind.code;
        Sim->Panel.DialerGeneration = kind.dialer == TDialerModel::VOXDACT ? 2 : 1;
        Link->SetPanel(Panel.get());
    }

    TPropPanel* PanelObject() const { return ConvPanelObject(*Panel); }

    // Lets the panel's answers arrive, the posted events and what waits for the port's event to
    // return (the boxes) run, until all is quiet.
    void Pump()
    {
        for (;;) {
            const bool delivered = Sim->DeliverPending();
            QCoreApplication::sendPostedEvents(&Receiver);
            Clock.Advance(0);
            if (!delivered)
                return;
        }
    }

    void Run(quint8 operation)
    {
        Link->SetCommand(operation);
        Link->Dial();
        Pump();
    }

    TVirtualClock Clock;
    TFakeSerialLine Port;
    TFakeSerialLine AnswerPort;
    TTestDialogs Dialogs;
    TConvLinkReceiver Receiver;
    TStatus Status;
    std::unique_ptr<TPropComPort> Settings;
    std::unique_ptr<TSimulatedPanelLine> Sim;
    std::unique_ptr<TCommunication> Link;
    std::unique_ptr<TConvFamilyPanel> Panel;

    QStringList Infos;
    std::vector<int> Errors;
    QStringList ErrorTexts;
    QStringList Ends;
    struct PacketLine {
        QByteArray frame;
        bool incoming;
        bool secret;
    };
    std::vector<PacketLine> Packets;

private:
    TStatus* fPreviousStatus = nullptr;
};

} // namespace zel::test
