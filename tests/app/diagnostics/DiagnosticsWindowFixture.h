#pragma once
// The diagnostics window on a KvrC panel of database version 18: the session manager with the
// store-and-return panel behind a localhost TCP port (refresh rate 5 seconds; loop progress,
// analog values, mapping errors and message counters scripted), the lookup documents in a
// temporary program folder, and writers of stored loop status and analog histories.

#include "app/diagnostics/FormDiagnostics.h"
#include "comm/session/ADXSessionManager.h"
#include "tests/support/PanelEnd.h"
#include "comm/StoreAndReturnFixture.h"
#include "comm/transport/TcpLinkTransport.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/PropTCPIP.h"
#include "diagnostics/AnalogStatus.h"
#include "diagnostics/DeviceStatusHistory.h"
#include "diagnostics/PanelStatus.h"
#include "panels/ADXPanelBlocks.h"
#include "schemas/DocumentSeeding.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace zel::test {

constexpr int kStatus = 0x81, kLoopProgress = 0x98, kAnalog = 0x93, kMappingErrors = 0x9A, kMessageCounters = 0x9B;

class DiagnosticsWindow : public StoreAndReturnFixture {
protected:
    TChannel PanelChannel() const override { return TChannel::ADX_KVR; }
    TPanelType PanelModel() const override { return TPanelType::KvrC; }

    void BeforePanels() override
    {
        StoreAndReturnFixture::BeforePanels();
        ASSERT_TRUE(fProgramDir.isValid());
        SetProgramFolder(fProgramDir.path() + QLatin1Char('/'));
        SeedDocuments(LookupSeedDocuments(), ProgramFolder(), 0);
        Block = StatusBlock('g', {4, 2, 10}, {0, 0, 0, 18}, 2);
    }
    void SetUp() override
    {
        StoreAndReturnFixture::SetUp();
        SetVersion(18);
        Diagnostic->PropPanel()->SetDatabase_Version(QStringLiteral("18"));
    }
    void TearDown() override
    {
        End.reset();
        StoreAndReturnFixture::TearDown();
        TPanelStatus::Release();
        CloseDeviceStatusHistory();
        SetProgramFolder(fSavedFolder);
    }
    std::unique_ptr<ILinkTransport> MakePort(TConnectionType type) override
    {
        if (type == TConnectionType::ctTcpIp)
            return std::make_unique<TTcpLinkTransport>();
        return StoreAndReturnFixture::MakePort(type);
    }

    TFormDiagnostics::TServices Services()
    {
        TFormDiagnostics::TServices services;
        services.Dialogs = &Dialogs;
        services.Session = Session.get();
        services.CurrentPanel = Expected.get();
        services.ConnectDisconnect = [this] {
            ConnectClicks++;
            Window.btnConnectClick();
        };
        return services;
    }

    // The panel behind a localhost TCP port, refresh rate 5 seconds, answering loop progress
    // (loop 1: 3 of 4 devices) and analog values (AC 24.00 V, battery 27.00 V, 0.50 A).
    void PanelOnLocalhost()
    {
        End = std::make_unique<TPanelEnd>(false);
        Script(End->Panel.Script);
        End->Panel.Script[kStatus] = Block;
        QByteArray progress(28, 0);
        progress[0] = 1;
        progress[5] = 3;
        progress[9] = 4;
        End->Panel.Script[kLoopProgress] = progress;
        End->Panel.Script[kAnalog] = sim::Bytes({0x09, 0x60, 0x0A, 0x8C, 0x00, 0x32, 0, 0, 0, 0});
        // Loop 1's mapping errors (error code 1 first) and message counters (message 1 first).
        QByteArray errors(30, 0);
        errors[0] = 1;
        errors[6] = 1;
        End->Panel.Script[kMappingErrors] = errors;
        QByteArray counters(55, 0);
        counters[0] = 1;
        counters[8] = 1;
        counters[12] = 7;
        End->Panel.Script[kMessageCounters] = counters;
        Panel.Attach(End->Panel);
        Panel.Blocks[{0, 0, 0}] = TADXPanelBlocks(*Expected).SavePanelConfig();
        Expected->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
        Expected->PropTCPIP()->SetRefresh_Rate(5);
        ASSERT_TRUE(Server.listen(QHostAddress::LocalHost));
        QObject::connect(&Server, &QTcpServer::newConnection, [this] { End->Attach(Server.nextPendingConnection()); });
        PointAtLocalhost(*Expected, Server.serverPort());
    }
    bool RunUntil(const std::function<bool()>& done) { return RunEventsUntil(done, [this] { Window.Run(); }); }
    // Connected over localhost, the panel holding the project's configuration (so that it can
    // be read back later).
    void ConnectedAndWritten()
    {
        PanelOnLocalhost();
        Window.btnConnectClick();
        ASSERT_TRUE(RunUntil([&] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; }));
        int written = 0;
        Session->Configuration_Download([&written] { written++; });
        ASSERT_TRUE(RunUntil([&] { return written == 1; })) << Status.LineTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(RunUntil([&] { return !Session->RequestOutstanding() && !Window.HasQueued(); }));
        if (Session->SMConnectionStatus() != TConnectionStatusType::ctConnected) {
            Window.btnConnectClick();
            ASSERT_TRUE(RunUntil([&] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; }));
        }
    }
    int Requests(int code) const
    {
        const std::vector<int> codes = CommandCodes(End->Panel.Requests);
        return int(std::count(codes.begin(), codes.end(), code));
    }

    // Writes the panel's loop status history: items newest first, each a day count and the
    // record bytes that are not 0 (byte index -> value).
    struct TItem {
        double Day;
        std::map<int, int> Bytes;
    };
    void WriteHistory(const std::vector<TItem>& items)
    {
        QString xml = QStringLiteral("<LoopStatus LastUpdate=\"46000.5\">");
        for (const TItem& item : items) {
            xml += QStringLiteral("<LoopStatusItem DateTime=\"%1\"").arg(item.Day, 0, 'f', 4);
            for (int b = 0; b < 21; ++b)
                xml += QStringLiteral(" B%1=\"%2\"").arg(b + 1).arg(item.Bytes.count(b) ? item.Bytes.at(b) : 0);
            xml += QStringLiteral("/>");
        }
        xml += QStringLiteral("</LoopStatus>");
        ASSERT_TRUE(WriteTextFile(Files().GetDiagLoopStatusFileName(QStringLiteral("S1")), xml));
    }
    // Writes the panel's analog history with count readings; reading i (0 newest, at noon) has
    // AC i and was taken i x 10 seconds earlier.
    void WriteAnalog(int count, int charge = 50)
    {
        QString xml = QStringLiteral("<AnalogStatus LastUpdate=\"46000.5\">");
        xml.reserve(count * 100);
        for (int i = 0; i < count; ++i)
            xml += QStringLiteral("<AnalogStatusItem DateTime=\"%3\" AC=\"%1\" BV=\"2700\" CC=\"%2\" GI=\"0\"/>")
                       .arg(i)
                       .arg(charge)
                       .arg(46000.5 - i * 10 / 86400.0, 0, 'f', 10);
        xml += QStringLiteral("</AnalogStatus>");
        ASSERT_TRUE(WriteTextFile(Files().GetDiagAnalogStatusFileName(QStringLiteral("S1")), xml));
    }

    // A new analog reading from the panel at 14:24:00 (AC 230 V) reaches the open window.
    static void AddReading(TFormDiagnostics& form)
    {
        IXMLAnalogStatusItemType item = TAnalogStatus::Instance().Document().Insert(0);
        item.Set_DateTime(QStringLiteral("46000.6"));
        item.Set_AC(23000);
        item.Set_BV(2700);
        item.Set_CC(50);
        item.Set_GI(0);
        form.Refresh_AnalogStatus();
    }

    QTemporaryDir fProgramDir;
    QString fSavedFolder = ProgramFolder();
    QTcpServer Server;
    std::unique_ptr<TPanelEnd> End;
    int ConnectClicks = 0;
};

} // namespace zel::test
