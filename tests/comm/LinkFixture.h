#pragma once
// A connected addressable link (serial or TCP/IP) on the fake transport, with the panel
// simulator on the other end, virtual time, the test host and dialogs, and a log of every
// report the link makes.

#include "tests/support/PanelSimulator.h"
#include "comm/adx/ADXSerialCommunication.h"
#include "comm/adx/ADXTcpIpCommunication.h"

#include <gtest/gtest.h>

#include <QIODevice>
#include <memory>

namespace zel::test {

class LinkFixture {
public:
    explicit LinkFixture(bool tcp = false)
    {
        const TADXBaseCommunication::TServices services{&Port, &Clock, &Host, &Dialogs};
        if (tcp)
            Link = std::make_unique<TADXTcpIpCommunication>(services);
        else
            Link = std::make_unique<TADXSerialCommunication>(services);
        Panel = std::make_unique<TPanelSimulator>(Port, Clock, !tcp);
        Link->OnComError = [this](TComErrorType e) { Events << ComErrorName(e); ComErrors.push_back(e); };
        Link->OnError = [this](TADXBaseCommunication*, int n, const QString& text, bool popUp) {
            Events << QStringLiteral("error %1").arg(n);
            Errors.push_back({n, text});
            EXPECT_FALSE(popUp);
        };
        Link->OnInfo = [this](TADXBaseCommunication*, const QString& info) { Infos << info; };
        Link->Connect();
    }

    // Installs a reply handler that records the data (and keeps itself installed).
    void ExpectReplies()
    {
        Link->OnDataReady = [this](QIODevice& stream) { Replies.push_back(stream.readAll()); };
    }

    // Lets the panel's replies arrive and the posted messages run until all is quiet.
    void Pump()
    {
        while (Panel->DeliverPending() || Host.HasQueued())
            Host.Run();
    }

    // Runs virtual time in steps of one second, delivering replies and posted messages.
    void RunFor(quint64 ms)
    {
        Pump();
        for (quint64 t = 0; t < ms; t += 1000) {
            Clock.Advance(1000);
            Panel->DeliverDue();
            Pump();
        }
    }

    // Tag of the request the panel decoded at the index.
    quint8 RequestTag(size_t i) const { return quint8(Panel->Requests.at(i)[2]); }

    TVirtualClock Clock;
    TFakeTransport Port;
    TTestHost Host;
    TTestDialogs Dialogs;
    std::unique_ptr<TADXBaseCommunication> Link;
    std::unique_ptr<TPanelSimulator> Panel;

    QStringList Events; // com errors and error numbers in order
    std::vector<TComErrorType> ComErrors;
    std::vector<std::pair<int, QString>> Errors;
    QStringList Infos;
    std::vector<QByteArray> Replies;
};

} // namespace zel::test
