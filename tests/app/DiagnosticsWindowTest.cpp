// The diagnostics window and the loop status history window: the full status poll while the
// window is open against the panel simulator over a localhost TCP connection, a configuration
// read that outlives the window, the loop conditions and loop panels from stored histories,
// the analog charts at their limit, and offscreen renderings of the pages.

#include "CaseName.h"
#include "WidgetSnapshot.h"
#include "app/FormDiagnostics.h"
#include "app/FormLoopStatusHistory.h"
#include "comm/ADXSessionManager.h"
#include "comm/PanelEnd.h"
#include "comm/StoreAndReturnFixture.h"
#include "comm/TcpLinkTransport.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/PropTCPIP.h"
#include "core/RegIniObj.h"
#include "diagnostics/AnalogStatus.h"
#include "diagnostics/PanelStatus.h"
#include "panels/ADXPanelBlocks.h"
#include "schemas/DocumentSeeding.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QValueAxis>
#include <QListWidget>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>

namespace zel::test {
namespace {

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

TEST_F(DiagnosticsWindow, PollsEverythingAtTwiceTheRefreshRateWhileOpenOverLocalhost)
{
    ConnectedAndWritten();
    EXPECT_EQ(Session->PanelStatusTimerInterval(), 5000);

    auto form = std::make_unique<TFormDiagnostics>(Diagnostic.get(), Services());
    form->Load(false);
    EXPECT_EQ(Session->PanelStatusTimerInterval(), 10000);
    EXPECT_EQ(Session->PanelStatus_UploadType(), TPanelStatus_UploadType::ptAll);
    EXPECT_EQ(form->RefreshRateText(), QStringLiteral("(Refresh Rate: 10 sec)"));
    EXPECT_EQ(form->ConnectCaption(), QStringLiteral("Disconnect"));

    // The tick armed at connect reads status, loop progress and analog values.
    Clock.Advance(5000);
    ASSERT_TRUE(RunUntil([&] { return form->SeriesData(TFormDiagnostics::ckACVoltage).Points().size() == 1; }));
    EXPECT_EQ(Requests(kLoopProgress), 1);
    EXPECT_EQ(form->LoopProgressText(1, 0), QStringLiteral("3/4"));
    EXPECT_DOUBLE_EQ(form->SeriesData(TFormDiagnostics::ckACVoltage).Points().front().y(), 24.0);
    EXPECT_DOUBLE_EQ(form->SeriesData(TFormDiagnostics::ckChargeCurrent).Points().front().y(), 500.0);
    // The next full read comes 10 seconds later, not 5.
    Clock.Advance(9999);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Session->RequestOutstanding()) << "no poll before the doubled interval ends";
    Clock.Advance(1);
    ASSERT_TRUE(RunUntil([&] { return form->SeriesData(TFormDiagnostics::ckACVoltage).Points().size() == 2; }));
    EXPECT_EQ(Requests(kAnalog), 2);

    // A configuration read running when the window closes completes.
    int read = 0;
    Session->Configuration_Upload([&read] { read++; });
    ASSERT_TRUE(Session->RequestOutstanding());
    EXPECT_FALSE(Session->StatusPollOutstanding());
    form->close();
    form.reset();
    EXPECT_EQ(Session->PanelStatusTimerInterval(), 5000);
    EXPECT_EQ(Session->PanelStatus_UploadType(), TPanelStatus_UploadType::ptStatusOnly);
    ASSERT_TRUE(RunUntil([&] { return read == 1; })) << Status.LineTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DiagnosticsWindow, RefreshReadsMappingErrorsAndCountersIntoTheirFilesAndPages)
{
    ConnectedAndWritten();
    TRegIniObj().SetDiagnostics(true);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    form.StartDiagnosticsUpload();
    EXPECT_FALSE(form.PageControl()->isEnabled()) << "the pages wait for the read";
    ASSERT_TRUE(RunUntil([&] { return form.PageControl()->isEnabled(); }))
        << Status.LineTexts().join(QLatin1Char('|')).toStdString();
    TRegIniObj().SetDiagnostics(false);
    const QByteArray dme = ReadAll(Files().GetDiagMappingErrorsFileName(QStringLiteral("S1")));
    const QByteArray dmc = ReadAll(Files().GetDiagMessageCountersFileName(QStringLiteral("S1")));
    EXPECT_TRUE(dme.contains("<MappingError ")) << dme.left(300).toStdString();
    EXPECT_TRUE(dmc.contains("<MessageCounter ")) << dmc.left(300).toStdString();
    EXPECT_GT(form.MappingErrorList(1)->count(), 0);
    EXPECT_GT(form.MessageCountersList()->topLevelItemCount(), 0);
}

TEST_F(DiagnosticsWindow, ClosingDropsOnlyAWaitingStatusPoll)
{
    PanelOnLocalhost();
    Window.btnConnectClick();
    ASSERT_TRUE(RunUntil([&] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; }));
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    Clock.Advance(5000); // the poll request goes out; its reply has not been read yet
    ASSERT_TRUE(Session->StatusPollOutstanding());
    form.close();
    EXPECT_FALSE(Session->RequestOutstanding()) << "the status poll's reply step is dropped";
}

TEST_F(DiagnosticsWindow, VisitorConnectAndRefreshOpenNoSession)
{
    Dialogs.Authority = TAuthority::Visitor;
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    form.btnConnectClick();
    form.StartDiagnosticsUpload();
    EXPECT_EQ(ConnectClicks, 0);
    EXPECT_TRUE(Sims.empty()) << "no port was opened";
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_TRUE(form.PageControl()->isEnabled());
    EXPECT_EQ(Dialogs.Shown.size(), 2);
}

// ---- Loop status from stored histories ----

struct LoopCase {
    const char* Name;
    int Database;
    TChannel Channel;
    std::vector<std::pair<double, std::map<int, int>>> History; // newest first
    std::vector<std::pair<int, double>> Rows;                   // condition ID, since (day count)
    std::array<bool, 4> LoopsShown;
    std::array<bool, 4> MappingShown;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.Name; }

class LoopStatusCases : public DiagnosticsWindow, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopStatusCases, ConditionsLoopsAndMappingRows)
{
    const LoopCase& c = GetParam();
    SetCurrentChannel(c.Channel);
    SetVersion(c.Database);
    std::vector<TItem> items;
    for (const auto& [day, bytes] : c.History)
        items.push_back({day, bytes});
    WriteHistory(items);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);

    std::vector<std::pair<int, QString>> rows;
    for (const TLoopConditionRow& row : form.LoopView().Rows())
        rows.emplace_back(row.ID, row.SubItems.value(2));
    std::vector<std::pair<int, QString>> expected;
    for (const auto& [id, day] : c.Rows)
        expected.emplace_back(id, FloatTextToDateTimeText(QString::number(day, 'f', 4)));
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(form.LoopStatusList()->topLevelItemCount(), int(expected.size()));
    for (int loop = 1; loop <= 4; ++loop) {
        SCOPED_TRACE(loop);
        EXPECT_EQ(form.LoopPanelShown(loop), c.LoopsShown[std::size_t(loop - 1)]);
        EXPECT_EQ(form.LoopBoxShown(TFormDiagnostics::lpDeviceFaults, loop), c.LoopsShown[std::size_t(loop - 1)]);
        EXPECT_EQ(form.LoopBoxShown(TFormDiagnostics::lpDeviceHistory, loop), c.LoopsShown[std::size_t(loop - 1)]);
        EXPECT_EQ(form.MappingRowsShown(loop), c.MappingShown[std::size_t(loop - 1)]);
    }
    const bool anyMapping = std::find(c.MappingShown.begin(), c.MappingShown.end(), true) != c.MappingShown.end();
    EXPECT_EQ(form.PageShown(form.Page(QStringLiteral("Mapping Errors"))), anyMapping);
}

// Record byte 1 bit 4 is condition ID 12 (the card's "Loader Mode"); byte 1 bit 6
// and 5 the short record's "Mapping Enabled" of loops 1 and 2 (IDs 10, 11); byte 4 bits 7 to 4
// the long record's (IDs 33 to 36); byte 15 bits 6, 5, 4 loops 2, 3, 4 there (long record,
// IDs 122 to 124), byte 7 bit 3 loop 2 there (short record, ID 61). Rows follow the record:
// byte by byte, bit 0 first.
INSTANTIATE_TEST_SUITE_P(
    Histories, LoopStatusCases,
    ::testing::Values(
        LoopCase{"OneRecordListsItsConditionsWithItsDate", 18, TChannel::ADX_KVR, {{46000.25, {{1, 0x10}}}},
                 {{12, 46000.25}}, {true, false, false, false}, {false, false, false, false}},
        LoopCase{"SetInNewestThreeClearInFourthShowsTheThird", 18, TChannel::ADX_KVR,
                 {{46000.4, {{1, 0x10}}}, {46000.3, {{1, 0x10}}}, {46000.2, {{1, 0x10}}}, {46000.1, {}}},
                 {{12, 46000.2}}, {true, false, false, false}, {false, false, false, false}},
        LoopCase{"Database17ShortRecordTwoLoops", 17, TChannel::ADX_KVR,
                 {{46000.5, {{1, 0x60}, {7, 0x08}, {15, 0x70}}}},
                 {{11, 46000.5}, {10, 46000.5}, {61, 46000.5}}, {true, true, false, false}, {true, true, false, false}},
        LoopCase{"Database18FourLoopsMappingIDs33To36", 18, TChannel::ADX_KVR,
                 {{46000.5, {{4, 0x90}, {15, 0x70}}}},
                 {{36, 46000.5}, {33, 46000.5}, {124, 46000.5}, {123, 46000.5}, {122, 46000.5}},
                 {true, true, true, true}, {true, false, false, true}},
        LoopCase{"QorChannelHasNoMappingRows", 18, TChannel::ADX_Qor, {{46000.5, {{4, 0x80}, {1, 0x10}}}},
                 {{12, 46000.5}}, {true, false, false, false}, {false, false, false, false}},
        LoopCase{"SarnChannelHasNoMappingRows", 18, TChannel::ADX_Sarn, {{46000.5, {{4, 0x80}}}},
                 {}, {true, false, false, false}, {false, false, false, false}},
        LoopCase{"Loop3MissingHidesItsPanelAndBoxes", 18, TChannel::ADX_KVR, {{46000.5, {{15, 0x50}}}},
                 {{124, 46000.5}, {122, 46000.5}}, {true, true, false, true}, {false, false, false, false}}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(DiagnosticsWindow, ChangedStatusRemovesClearedAndAddsNewConditionsWithTheNewestDate)
{
    WriteHistory({{46000.2, {{1, 0x10}}}, {46000.1, {}}});
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    ASSERT_EQ(form.LoopView().Rows().size(), 1u);
    ASSERT_EQ(form.LoopView().Rows().front().ID, 12);
    // The panel reports condition 12 gone; what else the block sets comes in as new.
    QByteArray block = StatusBlock('g', {4, 2, 10}, {0, 0, 0, 18}, 2);
    ASSERT_TRUE(TPanelStatus::Instance().FromStream(block));
    form.UploadDispatched(1, true);
    const QString newest = FloatTextToDateTimeText(TPanelStatus::Instance().XMLLoopStatus().Items(0).Get_DateTime());
    for (const TLoopConditionRow& row : form.LoopView().Rows()) {
        EXPECT_NE(row.ID, 12) << "the cleared condition is gone";
        EXPECT_EQ(row.SubItems.value(2), newest) << row.ID;
    }
    EXPECT_EQ(form.LoopStatusList()->topLevelItemCount(), int(form.LoopView().Rows().size()));
}

TEST_F(DiagnosticsWindow, AdvancedCountersOnlyWithTheDiagnosticsSetting)
{
    for (const bool on : {false, true}) {
        TRegIniObj().SetDiagnostics(on);
        TFormDiagnostics form(Diagnostic.get(), Services());
        form.Load(false);
        EXPECT_EQ(form.PageShown(form.Page(QStringLiteral("Advanced Counters"))), on);
    }
    TRegIniObj().SetDiagnostics(false);
}

// ---- Analog charts ----

TEST_F(DiagnosticsWindow, StoredSamplesFillFullChartsAndTheNextDropsTheFirst)
{
    WriteAnalog(14401);
    // For the Loop Status rendering: loops 2 to 4 there, loop 1 mapping, the card in loader mode.
    WriteHistory({{46000.5, {{1, 0x10}, {4, 0x80}, {15, 0x70}}}, {46000.25, {{1, 0x10}, {15, 0x70}}}});
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    const auto kinds = {TFormDiagnostics::ckACVoltage, TFormDiagnostics::ckBatteryVoltage, TFormDiagnostics::ckChargeCurrent};
    // Kept samples, the line drawn and the time axis: all from the second stored sample on.
    const auto expectFrom = [&](double firstX, double newestAC) {
        for (auto kind : kinds) {
            SCOPED_TRACE(int(kind));
            const TAnalogSeries& data = form.SeriesData(kind);
            EXPECT_EQ(data.Points().size(), 14400) << "the 14,401st sample dropped the first point";
            EXPECT_DOUBLE_EQ(data.Points().first().x(), firstX);
            const QLineSeries* line = form.Series(kind);
            ASSERT_GT(line->count(), 1);
            EXPECT_DOUBLE_EQ(line->at(0).x(), firstX) << "the line starts at the oldest kept sample";
            EXPECT_DOUBLE_EQ(line->at(line->count() - 1).x(), data.Points().last().x());
            EXPECT_DOUBLE_EQ(form.ChartView(kind)->TimeAxis()->min(), firstX);
            EXPECT_DOUBLE_EQ(form.ChartView(kind)->TimeAxis()->max(), data.Points().last().x());
        }
        const QLineSeries* ac = form.Series(TFormDiagnostics::ckACVoltage);
        EXPECT_DOUBLE_EQ(ac->at(ac->count() - 1).y(), newestAC) << "the newest last";
    };
    expectFrom(1.0, 0.0);
    EXPECT_DOUBLE_EQ(form.SeriesData(TFormDiagnostics::ckACVoltage).Maximum(), 1.1 * 143.99) << "the largest kept";
    EXPECT_EQ(form.SeriesData(TFormDiagnostics::ckACVoltage).Times().last(), QStringLiteral("12:00:00"));

    // One more reading from the panel.
    AddReading(form);
    expectFrom(2.0, 230.0);
    EXPECT_EQ(form.SeriesData(TFormDiagnostics::ckACVoltage).Times().last(), QStringLiteral("14:24:00"));

    form.resize(1100, 760);
    form.PageControl()->setCurrentWidget(form.Page(QStringLiteral("Analog Status")));
    form.show();
    QCoreApplication::processEvents();
    // Laid out, each line holds what its plot can show and the time axis marks samples by time.
    for (auto kind : kinds) {
        SCOPED_TRACE(int(kind));
        TAnalogChart* chart = form.ChartView(kind);
        EXPECT_LE(form.Series(kind)->count(), 4 * int(chart->chart()->plotArea().width() * chart->devicePixelRatioF()) + 2);
        const QStringList marks = chart->TimeAxis()->categoriesLabels();
        EXPECT_GE(marks.size(), 2);
        for (const QString& mark : marks) {
            const qsizetype at = qsizetype(chart->TimeAxis()->endValue(mark)) - 2;
            EXPECT_EQ(mark, form.SeriesData(kind).Times().value(at)) << "the time of the sample at the mark";
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(mark).hasMatch()) << mark.toStdString();
        }
    }
    SnapshotWidget(form, "DiagnosticsAnalogStatus");
    form.PageControl()->setCurrentWidget(form.Page(QStringLiteral("Loop Status")));
    SnapshotWidget(form, "DiagnosticsLoopStatus");
    form.PageControl()->setCurrentWidget(form.DeviceFaultsPage());
    SnapshotWidget(form, "DiagnosticsDeviceFaults");
    form.PageControl()->setCurrentWidget(form.DeviceHistoryPage());
    SnapshotWidget(form, "DiagnosticsDeviceHistory");
}

TEST_F(DiagnosticsWindow, ChartWhoseLargestValueIsZeroKeepsItsDesignedMaximum)
{
    WriteAnalog(3, 0);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    EXPECT_DOUBLE_EQ(form.SeriesData(TFormDiagnostics::ckChargeCurrent).Maximum(), 726.0);
    form.btnClearClick();
    EXPECT_EQ(form.Series(TFormDiagnostics::ckACVoltage)->count(), 0);
    EXPECT_EQ(TAnalogStatus::Instance().Document().Count(), 0);
}

TEST_F(DiagnosticsWindow, ZoomDrawsItsRangeAndADoubleClickShowsAllSamplesAgain)
{
    WriteAnalog(14401);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    form.resize(1100, 760);
    form.PageControl()->setCurrentWidget(form.Page(QStringLiteral("Analog Status")));
    form.show();
    QCoreApplication::processEvents();
    TAnalogChart* chart = form.ChartView(TFormDiagnostics::ckACVoltage);
    const QLineSeries* line = form.Series(TFormDiagnostics::ckACVoltage);

    // What a dragged rectangle does: zoom into the middle tenth of the plot's width.
    const QRectF plot = chart->chart()->plotArea();
    chart->chart()->zoomIn(QRectF(plot.left() + plot.width() * 0.45, plot.top(), plot.width() * 0.1, plot.height()));
    ASSERT_TRUE(chart->Zoomed());
    const double lo = chart->TimeAxis()->min(), hi = chart->TimeAxis()->max();
    EXPECT_NEAR(hi - lo, 1440, 20);
    ASSERT_GT(line->count(), 2);
    EXPECT_EQ(line->at(0).x(), std::ceil(lo) - 1) << "the line runs on to the left edge";
    EXPECT_EQ(line->at(line->count() - 1).x(), std::floor(hi) + 1) << "and to the right edge";
    for (int i = 1; i + 1 < line->count(); ++i)
        ASSERT_TRUE(line->at(i).x() >= lo && line->at(i).x() <= hi) << line->at(i).x();
    for (const QString& mark : chart->TimeAxis()->categoriesLabels())
        EXPECT_TRUE(chart->TimeAxis()->endValue(mark) >= lo && chart->TimeAxis()->endValue(mark) <= hi);

    // A new reading keeps the zoom.
    AddReading(form);
    EXPECT_DOUBLE_EQ(chart->TimeAxis()->min(), lo);
    EXPECT_DOUBLE_EQ(chart->TimeAxis()->max(), hi);

    // A double click shows every sample, the left axis up to the fitted maximum.
    const QPoint middle = chart->viewport()->rect().center();
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(middle), chart->viewport()->mapToGlobal(QPointF(middle)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart->viewport(), &click);
    EXPECT_FALSE(chart->Zoomed());
    EXPECT_DOUBLE_EQ(chart->TimeAxis()->min(), 2.0);
    EXPECT_DOUBLE_EQ(chart->TimeAxis()->max(), 14401.0);
    EXPECT_DOUBLE_EQ(chart->ValueAxis()->max(), form.SeriesData(TFormDiagnostics::ckACVoltage).Maximum());
    EXPECT_DOUBLE_EQ(line->at(0).x(), 2.0);
    EXPECT_DOUBLE_EQ(line->at(line->count() - 1).y(), 230.0) << "the reading that came while zoomed";
}

// ---- Loop status history window ----

TEST_F(DiagnosticsWindow, HistoryClearIsRefusedForAVisitorAndKeepsNewestAndOldest)
{
    WriteHistory({{46000.4, {{1, 0x10}}}, {46000.3, {}}, {46000.2, {{1, 0x10}}}, {46000.1, {}}});
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    TFormLoopStatusHistory history(&Dialogs);
    history.setWindowTitle(QStringLiteral("LoopStatus History for S1"));
    history.show();
    EXPECT_EQ(history.List()->topLevelItemCount(), 3);
    SnapshotWidget(history, "LoopStatusHistory");

    Dialogs.Authority = TAuthority::Visitor;
    history.btnClearClick();
    EXPECT_EQ(TPanelStatus::Instance().XMLLoopStatus().Count(), 4) << "a Visitor clears nothing";
    EXPECT_EQ(history.List()->topLevelItemCount(), 3);

    Dialogs.Authority = TAuthority::Administrator;
    history.btnClearClick();
    EXPECT_EQ(TPanelStatus::Instance().XMLLoopStatus().Count(), 2);
    EXPECT_EQ(history.List()->topLevelItemCount(), 0);
}

} // namespace
} // namespace zel::test
