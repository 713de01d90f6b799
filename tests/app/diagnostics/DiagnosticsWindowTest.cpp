// The diagnostics window and the loop status history window: the full status poll while the
// window is open against the panel simulator over a localhost TCP connection, a configuration
// read that outlives the window, the loop conditions and loop panels from stored histories,
// the analog charts at their limit, and offscreen renderings of the pages.

#include "CaseName.h"
#include "DiagnosticsWindowFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "app/diagnostics/FormLoopStatusHistory.h"
#include "app/mainwindow/HintPause.h"
#include "comm/session/ADXSessionManager.h"
#include "tests/support/PanelEnd.h"
#include "comm/StoreAndReturnFixture.h"
#include "comm/transport/TcpLinkTransport.h"
#include "core/CommonRoutines.h"
#include "core/FolderRoutines.h"
#include "core/PropTCPIP.h"
#include "core/RegIniObj.h"
#include "diagnostics/AnalogStatus.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

// The window borrows the session's status timer: while it is open the interval is doubled and the
// poll widened from status alone to everything, and both come back when it goes. The clock is
// stepped by hand, while the replies travel over a real socket, so each step needs events run
// before its result can be seen.
TEST_F(DiagnosticsWindow, PollsEverythingAtTwiceTheRefreshRateWhileOpenOverLocalhost)
{
    ConnectedAndWritten();
    // The rate of 5 seconds that PanelOnLocalhost gave the panel, in milliseconds, before any
    // window has touched the timer.
    EXPECT_EQ(Session->PanelStatusTimerInterval(), 5000);

    auto form = std::make_unique<TFormDiagnostics>(Diagnostic.get(), Services());
    form->Load(false);
    EXPECT_EQ(Session->PanelStatusTimerInterval(), 10000);
    EXPECT_EQ(Session->PanelStatus_UploadType(), TPanelStatus_UploadType::ptAll);
    EXPECT_EQ(form->RefreshRateText(), QStringLiteral("(Refresh Rate: 10 sec)"));
    EXPECT_EQ(form->ConnectCaption(), QStringLiteral("Disconnect"));

    // The tick armed at connect reads status, loop progress and analog values.
    Clock.Advance(5000);
    // Stepping the clock sends the requests, but the replies arrive through the event loop. The
    // first AC point marks the end of the poll, since the analog values are read after the status
    // and the loop progress.
    ASSERT_TRUE(RunUntil([&] { return form->SeriesData(TFormDiagnostics::ckACVoltage).Points().size() == 1; }));
    EXPECT_EQ(Requests(kLoopProgress), 1);
    EXPECT_EQ(form->LoopProgressText(1, 0), QStringLiteral("3/4"));
    // The scripted reply holds 0x0960 = 2400 hundredths of a volt, charted as 24.0. The charge
    // current is 0x0032 = 50 hundredths of an ampere, but its chart counts in thousandths, hence
    // 500.0.
    EXPECT_DOUBLE_EQ(form->SeriesData(TFormDiagnostics::ckACVoltage).Points().front().y(), 24.0);
    EXPECT_DOUBLE_EQ(form->SeriesData(TFormDiagnostics::ckChargeCurrent).Points().front().y(), 500.0);
    // The next full read comes 10 seconds later, not 5.
    Clock.Advance(9999);
    // One millisecond short of the 10000. Running the events gives a request that had wrongly come
    // due the chance to go out before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Session->RequestOutstanding()) << "no poll before the doubled interval ends";
    Clock.Advance(1);
    ASSERT_TRUE(RunUntil([&] { return form->SeriesData(TFormDiagnostics::ckACVoltage).Points().size() == 2; }));
    // One analog request per poll: one at 5 seconds and one 10 seconds after it, so nothing extra
    // was sent in between.
    EXPECT_EQ(Requests(kAnalog), 2);

    // A configuration read running when the window closes completes.
    int read = 0;
    Session->Configuration_Upload([&read] { read++; });
    // The two checks set the stage for closing: a request is waiting, and it is the configuration
    // read rather than a status poll. Closing may drop a waiting status poll, so the session has
    // to tell the two apart.
    ASSERT_TRUE(Session->RequestOutstanding());
    EXPECT_FALSE(Session->StatusPollOutstanding());
    form->close();
    // Destroying the window before the replies are handled makes the rest of the read run with no
    // window left, which is the case under test. Anything the read still reported to the window
    // would reach a deleted object.
    form.reset();
    EXPECT_EQ(Session->PanelStatusTimerInterval(), 5000);
    EXPECT_EQ(Session->PanelStatus_UploadType(), TPanelStatus_UploadType::ptStatusOnly);
    ASSERT_TRUE(RunUntil([&] { return read == 1; })) << Status.LineTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DiagnosticsWindow, RefreshReadsMappingErrorsAndCountersIntoTheirFilesAndPages)
{
    ConnectedAndWritten();
    // The setting is kept outside the temporary object it is written through, so it reaches the
    // window created next and has to be switched off again at the end.
    TRegIniObj().SetDiagnostics(true);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    form.StartDiagnosticsUpload();
    // StartDiagnosticsUpload returns while the replies are still outstanding. The pages are
    // disabled until the read has ended, so their being enabled again is what the wait below looks
    // for.
    EXPECT_FALSE(form.PageControl()->isEnabled()) << "the pages wait for the read";
    ASSERT_TRUE(RunUntil([&] { return form.PageControl()->isEnabled(); }))
        << Status.LineTexts().join(QLatin1Char('|')).toStdString();
    TRegIniObj().SetDiagnostics(false);
    // The file names are built from the panel's name S1, the same way the window finds them, so
    // the check reads what the refresh stored on disk, apart from what the pages show.
    const QByteArray dme = ReadAll(Files().GetDiagMappingErrorsFileName(QStringLiteral("S1")));
    const QByteArray dmc = ReadAll(Files().GetDiagMessageCountersFileName(QStringLiteral("S1")));
    EXPECT_TRUE(dme.contains("<MappingError ")) << dme.left(300).toStdString();
    EXPECT_TRUE(dmc.contains("<MessageCounter ")) << dmc.left(300).toStdString();
    EXPECT_GT(form.MappingErrorList(1)->count(), 0);
    EXPECT_GT(form.MessageCountersList()->topLevelItemCount(), 0);
}

TEST_F(DiagnosticsWindow, ClosingDropsOnlyAWaitingStatusPoll)
{
    // Connecting is enough here. Nothing reads a configuration back, so the panel is not written
    // to first as ConnectedAndWritten would do.
    PanelOnLocalhost();
    Window.btnConnectClick();
    ASSERT_TRUE(RunUntil([&] { return Session->SMConnectionStatus() == TConnectionStatusType::ctConnected; }));
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    Clock.Advance(5000); // the poll request goes out; its reply has not been read yet
    // No events run between the clock step and this check, so the reply cannot have been handled
    // yet and the poll is still waiting when the window closes.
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
    // ConnectClicks counts calls of the ConnectDisconnect service, so 0 means the refusal came
    // before the window handed the click on to the session.
    EXPECT_EQ(ConnectClicks, 0);
    EXPECT_TRUE(Sims.empty()) << "no port was opened";
    EXPECT_EQ(Session->SMConnectionStatus(), TConnectionStatusType::ctDisconnected);
    EXPECT_TRUE(form.PageControl()->isEnabled());
    // Two refused actions, Connect and Refresh, leave two dialogs.
    EXPECT_EQ(Dialogs.Shown.size(), 2);
}

// ---- Loop status from stored histories ----

struct LoopCase {
    // Names the test through CaseName and the rendered picture, so it has to be unique among the
    // cases.
    const char* Name;
    // Chooses the record layout: in the cases below 17 is read as the short record and 18 as the
    // long one, where the same condition sits at another byte and has another ID.
    int Database;
    TChannel Channel;
    std::vector<std::pair<double, std::map<int, int>>> History; // newest first
    std::vector<std::pair<int, double>> Rows;                   // condition ID, since (day count)
    // Index 0 is loop 1. Loop 1 is shown in each case, while loops 2 to 4 depend on their bits in
    // the newest record.
    std::array<bool, 4> LoopsShown;
    std::array<bool, 4> MappingShown;
};
// GoogleTest finds this function by the argument's type and prints the case's name in failure
// messages instead of the bytes of the structure.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.Name; }

// DiagnosticsWindow already brings GoogleTest's Test base with it. WithParamInterface adds the
// parameter alone, where TestWithParam would add a second Test base.
class LoopStatusCases : public DiagnosticsWindow, public ::testing::WithParamInterface<LoopCase> {};

// Each case is written as a history file, loaded by the window and compared with the rows, loop
// panels and mapping rows shown. With database 17, byte 1 = 0x60 has bits 5 and 6 set, giving IDs
// 11 and 10 in that order, and byte 7 = 0x08 gives 61. Byte 15 = 0x70 means nothing in the short
// record, so loops 3 and 4 stay hidden. A condition's date is that of the oldest record in its
// unbroken run from the newest: set at .4, .3 and .2 but clear at .1 gives 46000.2.
TEST_P(LoopStatusCases, ConditionsLoopsAndMappingRows)
{
    const LoopCase& c = GetParam();
    // Channel and version replace what SetUp chose and have to be in place before the window
    // loads, because they decide how the record bytes are read and whether there are mapping rows.
    SetCurrentChannel(c.Channel);
    SetVersion(c.Database);
    std::vector<TItem> items;
    // TItem is a protected type of the fixture, so LoopCase, which stands outside the class,
    // carries plain pairs that are turned into items here.
    for (const auto& [day, bytes] : c.History)
        items.push_back({day, bytes});
    WriteHistory(items);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);

    std::vector<std::pair<int, QString>> rows;
    for (const TLoopConditionRow& row : form.LoopView().Rows())
        rows.emplace_back(row.ID, row.SubItems.value(2));
    std::vector<std::pair<int, QString>> expected;
    // Four decimals, as WriteHistory writes them, so both sides convert the same text: 46000.25
    // becomes "46000.2500" in the file and here.
    for (const auto& [id, day] : c.Rows)
        expected.emplace_back(id, FloatTextToDateTimeText(QString::number(day, 'f', 4)));
    // The order counts as well as the content: the rows have to follow the record, byte by byte
    // from bit 0 up.
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(form.LoopStatusList()->topLevelItemCount(), int(expected.size()));
    // Loops are counted from 1 and the arrays from 0. The boxes on the Device Faults and Device
    // History pages have to agree with the loop panel, while the mapping rows are decided on their
    // own.
    for (int loop = 1; loop <= 4; ++loop) {
        SCOPED_TRACE(loop);
        EXPECT_EQ(form.LoopPanelShown(loop), c.LoopsShown[std::size_t(loop - 1)]);
        EXPECT_EQ(form.LoopBoxShown(TFormDiagnostics::lpDeviceFaults, loop), c.LoopsShown[std::size_t(loop - 1)]);
        EXPECT_EQ(form.LoopBoxShown(TFormDiagnostics::lpDeviceHistory, loop), c.LoopsShown[std::size_t(loop - 1)]);
        EXPECT_EQ(form.MappingRowsShown(loop), c.MappingShown[std::size_t(loop - 1)]);
    }
    // The Mapping Errors page belongs to the whole panel: one loop with mapping is enough to show
    // it, and with none it is hidden.
    const bool anyMapping = std::find(c.MappingShown.begin(), c.MappingShown.end(), true) != c.MappingShown.end();
    EXPECT_EQ(form.PageShown(form.Page(QStringLiteral("Mapping Errors"))), anyMapping);
    form.show();
    SnapshotWidget(form, QStringLiteral("DiagnosticsLoopStatus_") + QString::fromLatin1(c.Name));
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
                 {{124, 46000.5}, {122, 46000.5}}, {true, true, false, true}, {false, false, false, false}},
        // A 2-loop panel reports the mapping bits of loops 3 and 4 as well: no rows, no mapping.
        LoopCase{"TwoLoopPanelListsNothingOfLoops3And4", 18, TChannel::ADX_KVR, {{46000.5, {{4, 0xF0}, {15, 0x40}}}},
                 {{34, 46000.5}, {33, 46000.5}, {122, 46000.5}}, {true, true, false, false}, {true, true, false, false}}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(DiagnosticsWindow, ChangedStatusRemovesClearedAndAddsNewConditionsWithTheNewestDate)
{
    // Condition 12 is set in the newest record and clear in the one before, so the window opens
    // with a single row for it.
    WriteHistory({{46000.2, {{1, 0x10}}}, {46000.1, {}}});
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    ASSERT_EQ(form.LoopView().Rows().size(), 1u);
    ASSERT_EQ(form.LoopView().Rows().front().ID, 12);
    // The panel reports condition 12 gone; what else the block sets comes in as new.
    QByteArray block = StatusBlock('g', {4, 2, 10}, {0, 0, 0, 18}, 2);
    // The block goes straight into the shared TPanelStatus, with no session involved. The window
    // learns of it through the UploadDispatched call that follows, so the two have to run in this
    // order.
    ASSERT_TRUE(TPanelStatus::Instance().FromStream(block));
    form.UploadDispatched(1, true);
    // Records are kept newest first, so item 0 is the one FromStream has just added. Each row
    // listed now has to carry its date, as the conditions were not set in the record before it.
    const QString newest = FloatTextToDateTimeText(TPanelStatus::Instance().XMLLoopStatus().Items(0).Get_DateTime());
    for (const TLoopConditionRow& row : form.LoopView().Rows()) {
        EXPECT_NE(row.ID, 12) << "the cleared condition is gone";
        EXPECT_EQ(row.SubItems.value(2), newest) << row.ID;
    }
    // The tree widget and the row model behind it are updated separately from the reader's view,
    // so their sizes are compared after the change too.
    EXPECT_EQ(form.LoopStatusList()->topLevelItemCount(), int(form.LoopView().Rows().size()));
}

TEST_F(DiagnosticsWindow, AdvancedCountersOnlyWithTheDiagnosticsSetting)
{
    for (const bool on : {false, true}) {
        // The setting has to be written before Load, which decides whether the page shows. Each
        // pass therefore builds its own window.
        TRegIniObj().SetDiagnostics(on);
        TFormDiagnostics form(Diagnostic.get(), Services());
        form.Load(false);
        EXPECT_EQ(form.PageShown(form.Page(QStringLiteral("Advanced Counters"))), on);
    }
    TRegIniObj().SetDiagnostics(false);
}

TEST_F(DiagnosticsWindow, ADamagedDocumentLeavesNoHolderOnThePreviousPanelsFiles)
{
    // The holders were bound to another panel's files before this window opens; this panel's
    // loop progress file is damaged.
    const QString other = Files().GetDiagMappingErrorsFileName(QStringLiteral("OTHER"));
    // Create gives access to one shared holder, which keeps its file name from window to window.
    // Without rebinding, this window would go on using the OTHER panel's file.
    TMappingError::Create().SetFilename(other);
    TMessageCounter::Create().SetFilename(Files().GetDiagMessageCountersFileName(QStringLiteral("OTHER")));
    // An unfinished tag, so the loop progress document cannot be parsed. The file exists, which
    // makes this a damaged document and not a missing one.
    ASSERT_TRUE(WriteTextFile(Files().GetDiagLoopProgressFileName(QStringLiteral("S1")), QStringLiteral("<Loop")));

    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);

    EXPECT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
    // The damaged document leaves its own holder unbound and is reported once, and the remaining
    // holders are still bound to this panel's files. One failure must not end the loading halfway.
    EXPECT_FALSE(TLoopProgress::Instance().IsBound());
    EXPECT_EQ(TMappingError::Create().Filename(), Files().GetDiagMappingErrorsFileName(QStringLiteral("S1")));
    EXPECT_EQ(TMessageCounter::Create().Filename(), Files().GetDiagMessageCountersFileName(QStringLiteral("S1")));
    EXPECT_TRUE(TAnalogStatus::Instance().IsBound());
}

// ---- Analog charts ----

TEST_F(DiagnosticsWindow, StoredSamplesFillFullChartsAndTheNextDropsTheFirst)
{
    // One sample more than the 14400 a chart keeps, which at 10 seconds apart is 40 hours. The
    // file is newest first with AC equal to the index, so the oldest sample has AC 14400 and gets
    // x = 0 in the chart.
    WriteAnalog(14401);
    // For the Loop Status rendering: loops 2 to 4 there, loop 1 mapping, the card in loader mode.
    WriteHistory({{46000.5, {{1, 0x10}, {4, 0x80}, {15, 0x70}}}, {46000.25, {{1, 0x10}, {15, 0x70}}}});
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    const auto kinds = {TFormDiagnostics::ckACVoltage, TFormDiagnostics::ckBatteryVoltage, TFormDiagnostics::ckChargeCurrent};
    // Kept samples, the line drawn and the time axis: all from the second stored sample on.
    const auto expectFrom = [&](double firstX, double newestAC) {
        // The charts share one numbering of samples, so the same first x has to hold for the three
        // of them. A chart that dropped its point at another moment would be out of step with the
        // others.
        for (auto kind : kinds) {
            SCOPED_TRACE(int(kind));
            const TAnalogSeries& data = form.SeriesData(kind);
            EXPECT_EQ(data.Points().size(), 14400) << "the 14,401st sample dropped the first point";
            EXPECT_DOUBLE_EQ(data.Points().first().x(), firstX);
            // The drawn line may hold far fewer points than the kept data, so its two ends are
            // compared with the data and not its length.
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
    // The sample at x = 0 has been dropped, so the charts begin at 1. The newest reading, index 0
    // in the file, has AC 0 and comes last.
    expectFrom(1.0, 0.0);
    // The largest AC was the dropped 14400, so the largest kept is 14399, or 143.99 V, and the
    // axis gets a tenth more. A maximum still counting the dropped sample would be 1.1 * 144.
    EXPECT_DOUBLE_EQ(form.SeriesData(TFormDiagnostics::ckACVoltage).Maximum(), 1.1 * 143.99) << "the largest kept";
    // The newest reading lies at day 46000.5, and half a day is noon.
    EXPECT_EQ(form.SeriesData(TFormDiagnostics::ckACVoltage).Times().last(), QStringLiteral("12:00:00"));

    // One more reading from the panel.
    AddReading(form);
    // Another sample means another one dropped: x now runs from 2 to 14401. The raw 23000 is
    // charted as 230.0, and 0.6 of a day is 14.4 hours, or 14:24.
    expectFrom(2.0, 230.0);
    EXPECT_EQ(form.SeriesData(TFormDiagnostics::ckACVoltage).Times().last(), QStringLiteral("14:24:00"));

    form.resize(1100, 760);
    form.PageControl()->setCurrentWidget(form.Page(QStringLiteral("Analog Status")));
    form.show();
    // The plot has its final width only after the layout has run, and the checks below depend on
    // that width.
    QCoreApplication::processEvents();
    // Laid out, each line holds what its plot can show and the time axis marks samples by time.
    for (auto kind : kinds) {
        SCOPED_TRACE(int(kind));
        TAnalogChart* chart = form.ChartView(kind);
        // The limit grows with the plot's width in device pixels and not with the number of
        // samples. A plot 900 pixels wide at a ratio of 1 allows 3602 points, against the 14400
        // kept.
        EXPECT_LE(form.Series(kind)->count(), 4 * int(chart->chart()->plotArea().width() * chart->devicePixelRatioF()) + 2);
        const QStringList marks = chart->TimeAxis()->categoriesLabels();
        EXPECT_GE(marks.size(), 2);
        for (const QString& mark : marks) {
            // Two samples have been dropped by now, so the first kept one has x = 2 and index 0. A
            // mark at x = 7202 therefore belongs to index 7200.
            const qsizetype at = qsizetype(chart->TimeAxis()->endValue(mark)) - 2;
            EXPECT_EQ(mark, form.SeriesData(kind).Times().value(at)) << "the time of the sample at the mark";
            // An index outside the list would give an empty text on the expected side, and an
            // empty mark would match it. The pattern makes sure that a real time was compared.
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
    // The second argument is the charge current, so the largest value of that chart is 0.
    WriteAnalog(3, 0);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    // A tenth above 0 is still 0 and would leave the axis without any height, so the chart keeps
    // the maximum it was designed with.
    EXPECT_DOUBLE_EQ(form.SeriesData(TFormDiagnostics::ckChargeCurrent).Maximum(), 726.0);
    // Clearing has to empty both sides: the drawn line and the stored document, from which the
    // samples would otherwise come back at the next load.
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
    // The rectangle keeps the plot's full height, so the zoom narrows the time axis alone. The
    // axis covers 1 to 14400, and a tenth of that is about 1440 samples.
    chart->chart()->zoomIn(QRectF(plot.left() + plot.width() * 0.45, plot.top(), plot.width() * 0.1, plot.height()));
    ASSERT_TRUE(chart->Zoomed());
    const double lo = chart->TimeAxis()->min(), hi = chart->TimeAxis()->max();
    EXPECT_NEAR(hi - lo, 1440, 20);
    ASSERT_GT(line->count(), 2);
    // Samples lie at whole x values, and one beyond each edge is drawn so that the line does not
    // stop inside the plot. With lo = 6480.55 the first sample inside is 6481 and the line starts
    // at 6480; with hi = 7920.45 it ends at 7921.
    EXPECT_EQ(line->at(0).x(), std::ceil(lo) - 1) << "the line runs on to the left edge";
    EXPECT_EQ(line->at(line->count() - 1).x(), std::floor(hi) + 1) << "and to the right edge";
    // The first and last points are left out, since they lie outside the range on purpose. The
    // points between them have to lie inside it.
    for (int i = 1; i + 1 < line->count(); ++i)
        ASSERT_TRUE(line->at(i).x() >= lo && line->at(i).x() <= hi) << line->at(i).x();
    for (const QString& mark : chart->TimeAxis()->categoriesLabels())
        EXPECT_TRUE(chart->TimeAxis()->endValue(mark) >= lo && chart->TimeAxis()->endValue(mark) <= hi);

    // A new reading keeps the zoom.
    AddReading(form);
    // The reading shifts the kept samples from 1..14400 to 2..14401. An axis refitted at that
    // moment would take away the section the user is looking at.
    EXPECT_DOUBLE_EQ(chart->TimeAxis()->min(), lo);
    EXPECT_DOUBLE_EQ(chart->TimeAxis()->max(), hi);

    // A double click shows every sample, the left axis up to the fitted maximum.
    const QPoint middle = chart->viewport()->rect().center();
    // A chart view receives its mouse events through its viewport, so the event is built in the
    // viewport's coordinates and sent there.
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(middle), chart->viewport()->mapToGlobal(QPointF(middle)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart->viewport(), &click);
    EXPECT_FALSE(chart->Zoomed());
    // The full range is that of the samples kept now, not the one from before the zoom, so it
    // starts at 2 and takes in the new reading at 14401.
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
    // Loading the diagnostics window binds the shared TPanelStatus to the S1 history just written.
    // The history window is given the dialogs and no panel, and lists what that holder has, so it
    // has to come second.
    form.Load(false);
    TFormLoopStatusHistory history(&Dialogs);
    history.setWindowTitle(QStringLiteral("LoopStatus History for S1"));
    history.show();
    EXPECT_EQ(history.List()->topLevelItemCount(), 3);
    SnapshotWidget(history, "LoopStatusHistory");

    Dialogs.Authority = TAuthority::Visitor;
    history.btnClearClick();
    // Both the stored records and the list are checked, since a refusal that emptied the list
    // alone would still look like a clearing to the user.
    EXPECT_EQ(TPanelStatus::Instance().XMLLoopStatus().Count(), 4) << "a Visitor clears nothing";
    EXPECT_EQ(history.List()->topLevelItemCount(), 3);

    Dialogs.Authority = TAuthority::Administrator;
    history.btnClearClick();
    // Of the four records the newest and the oldest stay, so the panel's present state and the
    // start of its history survive the clearing. The list itself ends up empty.
    EXPECT_EQ(TPanelStatus::Instance().XMLLoopStatus().Count(), 2);
    EXPECT_EQ(history.List()->topLevelItemCount(), 0);
}


// ---- Sorting and fitting of the lists ----

// A left click on the header of the list's column, as the technician gives it.
void ClickHeader(QTreeWidget& list, int column)
{
    // The point is the middle of the column's header section. Near a border the header would take
    // the press as the start of a resize and would not sort.
    QHeaderView* header = list.header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    // The header reports a click on release, and only after a press on the same section, so both
    // events are needed.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event: the left button is held at the press
        // and no button is held at the release.
        QMouseEvent click(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &click);
    }
}

// Sorting moves the items themselves, so reading them by index gives the order on the screen.
QStringList FirstColumn(const QTreeWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        texts << list.topLevelItem(i)->text(0);
    return texts;
}

// The list sorts by the first column as text without regard to letter case, ascending at the
// first click and descending at the next; when its window grows, column fitColumn takes the
// width the other columns leave, at least minWidth.
void ExpectSortsAndFits(QWidget& window, QTreeWidget& list, int fitColumn, int minWidth)
{
    // The list's own rows give way to three known ones, so the expected order does not depend on
    // what the window loaded.
    list.clear();
    // The capital B tells the two kinds of sorting apart: by character code it would come first,
    // giving B, a, c, and without regard to case it falls between a and c. The list takes
    // ownership of the items.
    for (const char* text : {"c", "a", "B"})
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(text)}));
    ClickHeader(list, 0);
    EXPECT_EQ(FirstColumn(list), (QStringList{"a", "B", "c"}));
    ClickHeader(list, 0);
    EXPECT_EQ(FirstColumn(list), (QStringList{"c", "B", "a"}));

    // The column is first made far too narrow, so the expected width can come only from the
    // fitting that the resize sets off, and not from an earlier layout.
    list.setColumnWidth(fitColumn, 10);
    window.resize(window.width() + 120, window.height());
    QCoreApplication::processEvents();
    int others = 0;
    for (int c = 0; c < list.columnCount(); ++c)
        if (c != fitColumn)
            others += list.columnWidth(c);
    // The viewport's width is used because it leaves out the frame and a scroll bar. With 600
    // pixels and 450 taken by the other columns the result is 150; with 550 taken it would be 50,
    // and the minimum of 100 applies.
    EXPECT_EQ(list.columnWidth(fitColumn), std::max(list.viewport()->width() - others, minWidth));
}

struct TListCase {
    // Names the test, and for two of the lists it is also the text by which the test body picks
    // them, so a change here has to be made there too.
    const char* Name;
    const char* ObjectName; // empty: the loop status or message counters list
    int FitColumn;
    // Smallest width the fitted column may get, in pixels. With 0 it may take whatever is left.
    int MinWidth;
};
void PrintTo(const TListCase& c, std::ostream* os) { *os << c.Name; }

class DiagnosticsLists : public DiagnosticsWindow, public ::testing::WithParamInterface<TListCase> {};

TEST_P(DiagnosticsLists, SortByTheClickedColumnAndFitTheirWidth)
{
    // Load decides which pages show, so the setting has to be on before it for the Advanced
    // Counters page to be there.
    TRegIniObj().SetDiagnostics(true);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    form.resize(1000, 700);
    form.show();
    const TListCase& c = GetParam();
    // Two of the lists are reached through the window's own methods, the others by their object
    // name, which is why those two cases leave the object name empty.
    QTreeWidget* list = QLatin1String(c.Name) == QLatin1String("loop status") ? form.LoopStatusList()
        : QLatin1String(c.Name) == QLatin1String("message counters")         ? form.MessageCountersList()
                                                                              : form.findChild<QTreeWidget*>(QLatin1String(c.ObjectName));
    ASSERT_NE(list, nullptr);
    // The list's page in front.
    for (QWidget* w = list; w; w = w->parentWidget())
        if (form.PageControl()->indexOf(w) >= 0)
            form.PageControl()->setCurrentWidget(w);
    QCoreApplication::processEvents();
    // The page has to be in front: Qt puts off the resizing of hidden widgets, so a list on
    // another page would not be fitted when the window grows.
    ASSERT_TRUE(list->isVisible());
    ExpectSortsAndFits(form, *list, c.FitColumn, c.MinWidth);
}

// The column that takes the spare width differs from list to list. For "devices" it is the fifth,
// index 4, which keeps at least 200 pixels.
INSTANTIATE_TEST_SUITE_P(
    Window, DiagnosticsLists,
    ::testing::Values(TListCase{"loop status", "", 2, 100}, TListCase{"message counters", "", 0, 100},
                      TListCase{"device faults", "lvDeviceStatus", 1, 100}, TListCase{"devices", "lvDevices", 4, 200},
                      TListCase{"device history", "lvDeviceHistory", 1, 100},
                      TListCase{"internal trouble bits", "lvInternalTroublebits", 0, 0}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST_F(DiagnosticsWindow, LoopStatusHistorySortsByTheClickedColumnAndFitsItsDescription)
{
    // No diagnostics window is needed here, as the rows to sort are put in by the check itself.
    TFormLoopStatusHistory history(&Dialogs);
    history.show();
    ExpectSortsAndFits(history, *history.List(), 2, 100);
}

// ---- Connect hint, value layout, mapping rows, mapping memo, printing ----

// The Connect button's hint shows at once only for a serial port connection; the application's
// hint pause comes back when the window closes.
TEST_F(DiagnosticsWindow, ConnectHintShowsAtOnceOnlyForASerialPort)
{
    // The hint pause belongs to the whole application, so the value found is put back at the end
    // for the tests that follow.
    const int before = ApplicationHintPause();
    // A value that differs from the 0 the window sets, so that finding it again shows the earlier
    // pause was restored and not some default.
    SetApplicationHintPause(777);
    struct Case {
        const char* Name;
        TConnectionType Type;
        bool Hint;
    };
    const QString hint = QStringLiteral("Set the \"RS232 CU Enable\" option on the panel before communicating");
    for (const Case& c : {Case{"SerialPort", TConnectionType::ctComPort, true},
                          Case{"TcpIp", TConnectionType::ctTcpIp, false}, Case{"Modem", TConnectionType::ctModem, false}}) {
        SCOPED_TRACE(c.Name);
        // The type is set on Expected, which Services passes as the current panel, while the
        // window itself is built on Diagnostic. The hint therefore follows the panel the session
        // talks to.
        Expected->PropPanel()->SetConnection_Type(c.Type);
        TFormDiagnostics form(Diagnostic.get(), Services());
        form.Load(false);
        EXPECT_EQ(form.ConnectHint(), c.Hint ? hint : QString());
        EXPECT_EQ(ApplicationHintPause(), c.Hint ? 0 : 777);
        form.close();
        EXPECT_EQ(ApplicationHintPause(), 777) << "restored on closing";
    }
    // The hint follows the connection type when the mouse comes over the button.
    Expected->PropPanel()->SetConnection_Type(TConnectionType::ctComPort);
    {
        // This window is not closed. The end of the block destroys it, and the check after the
        // block shows that destruction restores the pause as closing does.
        TFormDiagnostics form(Diagnostic.get(), Services());
        form.Load(false);
        ASSERT_EQ(ApplicationHintPause(), 0);
        Expected->PropPanel()->SetConnection_Type(TConnectionType::ctTcpIp);
        QPushButton* connect = nullptr;
        for (QPushButton* b : form.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Connect"))
                connect = b;
        ASSERT_NE(connect, nullptr);
        // The type was changed after Load, so the hint set then is out of date. Entering the
        // button with the mouse is what makes the window work it out again.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(connect, &enter);
        EXPECT_EQ(form.ConnectHint(), QString());
    }
    EXPECT_EQ(ApplicationHintPause(), 777) << "restored when the window goes without closing too";
    SetApplicationHintPause(before);
}

// Every "Last Update:" value sits 5 pixels right of its caption; the analog values 10 pixels
// right of their headers and their units 10 pixels right of the values; the device history's
// condition values 10 pixels right of the widest of their captions.
TEST_F(DiagnosticsWindow, ValuesSitTheirGapRightOfTheirCaptions)
{
    // The pages to show are chosen in Load, so the setting is needed only up to then. Switching it
    // off right afterwards leaves the Advanced Counters page in place, as the list of captions
    // below confirms.
    TRegIniObj().SetDiagnostics(true);
    WriteHistory({{46000.5, {{4, 0x80}, {15, 0x70}}}}); // loop 1 mapping: the Mapping Errors page shows
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    TRegIniObj().SetDiagnostics(false);
    form.resize(1100, 760);
    form.show();
    // Gives the first pixel after the widget. QRect::right would give the last pixel inside it,
    // one less, and the gaps would come out wrong by one.
    const auto right = [](const QWidget* w) { return w->x() + w->width(); };
    QStringList lastUpdates;
    for (int i = 0; i < form.PageControl()->count(); ++i) {
        QWidget* page = form.PageControl()->widget(i);
        if (!form.PageShown(page))
            continue;
        // A page gets its final positions once it is in front, so each is brought there before it
        // is measured.
        form.PageControl()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        for (QHBoxLayout* row : page->findChildren<QHBoxLayout*>()) {
            // A row counts if its first item is a label and a second item follows. Spacers and
            // nested layouts have no widget, and the cast turns that into null, which the next
            // check skips.
            auto* caption = row->count() > 1 ? qobject_cast<QLabel*>(row->itemAt(0)->widget()) : nullptr;
            if (!caption || caption->text() != QStringLiteral("Last Update:"))
                continue;
            lastUpdates << form.PageControl()->tabText(i);
            EXPECT_EQ(row->itemAt(1)->widget()->x(), right(caption) + 5) << form.PageControl()->tabText(i).toStdString();
        }
    }
    // Without this list the loop above would also pass if it found no caption at all. Pages appear
    // in tab order, and Loop Status has two such rows.
    EXPECT_EQ(lastUpdates, (QStringList{"Loop Status", "Loop Status", "Analog Status", "Mapping Errors",
                                        "Advanced Counters", "Device History"}));

    form.PageControl()->setCurrentWidget(form.Page(QStringLiteral("Analog Status")));
    QCoreApplication::processEvents();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        auto* value = form.findChild<QLabel*>(QStringLiteral("lblAnalogValue%1").arg(k));
        ASSERT_NE(value, nullptr);
        QHBoxLayout* row = nullptr;
        // indexOf gives -1 for a layout without the value and 0 for one that begins with it. Above
        // 0 there is a header in front of it, which the lines below rely on.
        for (QHBoxLayout* r : form.findChildren<QHBoxLayout*>())
            if (r->indexOf(value) > 0)
                row = r;
        ASSERT_NE(row, nullptr);
        const QWidget* header = row->itemAt(row->indexOf(value) - 1)->widget();
        const QWidget* unit = row->itemAt(row->indexOf(value) + 1)->widget();
        EXPECT_EQ(value->x(), right(header) + 10);
        EXPECT_EQ(unit->x(), right(value) + 10);
    }

    form.PageControl()->setCurrentWidget(form.DeviceHistoryPage());
    QCoreApplication::processEvents();
    std::map<QString, QLabel*> labels;
    for (QLabel* label : form.DeviceHistoryPage()->findChildren<QLabel*>())
        labels[label->text()] = label;
    int widest = 0;
    for (const char* caption : {"Current % Dirty:", "Current Quality:", "Current Sensitivity:"}) {
        ASSERT_TRUE(labels.count(QString::fromUtf8(caption))) << caption;
        // The wished width of the text is taken, not the width the layout gave the label, since
        // that may be larger than the caption needs.
        widest = std::max(widest, labels[QString::fromUtf8(caption)]->sizeHint().width());
    }
    const QLabel* sensitivity = labels[QStringLiteral("Current Sensitivity:")];
    // The value has no fixed text to search for, so it is found by its place: the nearest label to
    // the right on the same line as the caption.
    const QLabel* valueBelowIt = nullptr;
    for (QLabel* label : form.DeviceHistoryPage()->findChildren<QLabel*>())
        if (label != sensitivity && label->y() == sensitivity->y() && label->x() > sensitivity->x()
            && (!valueBelowIt || label->x() < valueBelowIt->x()))
            valueBelowIt = label;
    ASSERT_NE(valueBelowIt, nullptr);
    // The values share one left edge set by the widest caption. With captions starting at x = 10
    // and the widest 120 pixels, this value starts at 140 even if its own caption is shorter.
    EXPECT_EQ(valueBelowIt->x(), sensitivity->x() + widest + 10);
}

// Loop 1's "Checking EOL" row decides where the loop panels end: below its gauge (plus 10
// pixels) while the mapping rows show, at its caption's top otherwise, so the rows above it are
// whole and the mapping rows are cut off.
TEST_F(DiagnosticsWindow, LoopPanelsEndBelowOrAboveTheMappingRows)
{
    for (const bool mapping : {true, false}) {
        SCOPED_TRACE(mapping ? "mapping rows shown" : "no mapping rows");
        TPanelStatus::Release(); // the history is read afresh
        // Bit 7 of byte 4 switches loop 1's mapping on or off. Byte 15 stays at 0x70, loops 2 to 4
        // there, so the two passes differ in the mapping rows alone.
        WriteHistory({{46000.5, {{4, mapping ? 0x80 : 0x00}, {15, 0x70}}}});
        TFormDiagnostics form(Diagnostic.get(), Services());
        form.Load(false);
        ASSERT_EQ(form.MappingRowsShown(1), mapping);
        QWidget* area = form.LoopPanelArea();
        const auto labelled = [area](const QString& text) -> QLabel* {
            for (QLabel* label : area->findChildren<QLabel*>())
                if (label->text() == text)
                    return label;
            return nullptr;
        };
        QLabel* eolCaption = labelled(QStringLiteral("Checking EOL"));
        QLabel* infoCaption = labelled(QStringLiteral("Device Information"));
        ASSERT_TRUE(eolCaption && infoCaption);
        // The gauges are taken from the panel that holds the found caption, and the fourth is the
        // one beside "Checking EOL". The link is by order of creation, so the count is checked
        // first and a new or moved gauge needs another index.
        const QList<QProgressBar*> gauges = eolCaption->parentWidget()->findChildren<QProgressBar*>();
        ASSERT_EQ(gauges.size(), 4);
        QProgressBar* eolGauge = gauges[3];
        // Captions and gauges have positions relative to their own parents. Mapping them to the
        // area makes them comparable with its height.
        const int eolGaugeBottom = eolGauge->mapTo(area, QPoint(0, eolGauge->height())).y();
        const int eolCaptionTop = eolCaption->mapTo(area, QPoint(0, 0)).y();
        EXPECT_EQ(area->height(), mapping ? eolGaugeBottom + 10 : eolCaptionTop);
        EXPECT_LE(infoCaption->mapTo(area, QPoint(0, infoCaption->height())).y(), area->height())
            << "the rows above stay whole";

        form.resize(1000, 700);
        form.show();
        QCoreApplication::processEvents();
        // Showing the window runs the layout again, which could stretch or shrink the area, so the
        // height is checked a second time.
        EXPECT_EQ(area->height(), mapping ? eolGaugeBottom + 10 : eolCaptionTop) << "the same once shown";
        SnapshotWidget(form, mapping ? "DiagnosticsLoopStatusMapping" : "DiagnosticsLoopStatusNoMapping");
    }
}

TEST_F(DiagnosticsWindow, ClickingAMappingErrorShowsItsDescription)
{
    // Loop 1 has to report mapping, or the Mapping Errors page would be hidden and could not be
    // clicked.
    WriteHistory({{46000.5, {{4, 0x80}}}});
    // Two different error codes, so the text shown tells which row was taken. The second row is
    // the one clicked, which a window that simply used the first row would get wrong.
    ASSERT_TRUE(WriteTextFile(Files().GetDiagMappingErrorsFileName(QStringLiteral("S1")),
                              QStringLiteral("<MappingErrors LastUpdate=\"46000.5\">"
                                             "<MappingError DateTime=\"46000.5\" Loop=\"1\" Error=\"3\" Data1=\"0\" Data2=\"0\"/>"
                                             "<MappingError DateTime=\"46000.5\" Loop=\"1\" Error=\"1\" Data1=\"0\" Data2=\"0\"/>"
                                             "</MappingErrors>")));
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    EXPECT_EQ(form.MappingMemo()->toPlainText(), QStringLiteral("No Selection"));
    form.resize(1000, 700);
    form.show();
    form.PageControl()->setCurrentWidget(form.Page(QStringLiteral("Mapping Errors")));
    QCoreApplication::processEvents();
    QListWidget* list = form.MappingErrorList(1);
    // Ends the test here if a row is missing, since the lines below use the item at index 1
    // without a further check.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("MAP CMD FAILURE"));
    // A click on the second row: press and release on it.
    const QPoint at = list->visualItemRect(list->item(1)).center();
    // Sent to the viewport as press and release, the way a user's click arrives, so the list's own
    // selection and click handling leads to the memo.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, list->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &click);
    }
    EXPECT_TRUE(form.MappingMemo()->toPlainText().startsWith(QStringLiteral("The actual mapping command failed")))
        << form.MappingMemo()->toPlainText().toStdString();
}

TEST_F(DiagnosticsWindow, HiddenPrintPutsTheAnalogPageOnALandscapePage)
{
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    form.resize(1000, 700);
    form.show();
    QCoreApplication::processEvents();
    // The button is hidden, but the printing behind it still works and is called directly.
    EXPECT_TRUE(form.PrintButton()->isHidden());
    const QString pdf = fProgramDir.filePath(QStringLiteral("Analog.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The page size is given without an orientation. Turning the page to landscape is left to
    // PrintAnalogStatus, which is what the check after it looks at.
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(form.PrintAnalogStatus(printer));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The line break after the word keeps the "/Type /Pages" entry of the page tree from being
    // counted as a page.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 1) << "one page";
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(QString::fromLatin1(bytes));
    ASSERT_TRUE(box.hasMatch());
    // PDF measures in points, 72 to the inch. The long side of A4, 297 mm, is 841.9 points and the
    // short side, 210 mm, is 595.3, so a landscape page has the larger number first.
    EXPECT_NEAR(box.captured(1).toDouble(), 842, 1) << "A4 across";
    EXPECT_NEAR(box.captured(2).toDouble(), 595, 1);
    EXPECT_TRUE(bytes.contains("/Subtype /Image")) << "the page's picture";
}

} // namespace
} // namespace zel::test
