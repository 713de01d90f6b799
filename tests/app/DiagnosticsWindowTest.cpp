// The diagnostics window and the loop status history window: the full status poll while the
// window is open against the panel simulator over a localhost TCP connection, a configuration
// read that outlives the window, the loop conditions and loop panels from stored histories,
// the analog charts at their limit, and offscreen renderings of the pages.

#include "CaseName.h"
#include "DiagnosticsWindowFixture.h"
#include "WidgetSnapshot.h"
#include "app/FormLoopStatusHistory.h"
#include "core/RegIniObj.h"
#include "diagnostics/AnalogStatus.h"

#include <QChartView>
#include <QLineSeries>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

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
    for (auto kind : {TFormDiagnostics::ckACVoltage, TFormDiagnostics::ckBatteryVoltage, TFormDiagnostics::ckChargeCurrent}) {
        SCOPED_TRACE(int(kind));
        EXPECT_EQ(form.Series(kind)->count(), 14400) << "the 14,401st sample dropped the first point";
        EXPECT_DOUBLE_EQ(form.Series(kind)->at(0).x(), 1.0);
    }
    EXPECT_DOUBLE_EQ(form.Series(TFormDiagnostics::ckACVoltage)->at(14399).y(), 0.0) << "the newest (AC 0) last";
    EXPECT_DOUBLE_EQ(form.SeriesData(TFormDiagnostics::ckACVoltage).Maximum(), 1.1 * 143.99) << "the largest kept";

    // One more reading from the panel.
    IXMLAnalogStatusItemType item = TAnalogStatus::Instance().Document().Insert(0);
    item.Set_DateTime(QStringLiteral("46000.6"));
    item.Set_AC(23000);
    item.Set_BV(2700);
    item.Set_CC(50);
    item.Set_GI(0);
    form.Refresh_AnalogStatus();
    EXPECT_EQ(form.Series(TFormDiagnostics::ckACVoltage)->count(), 14400);
    EXPECT_DOUBLE_EQ(form.Series(TFormDiagnostics::ckACVoltage)->at(0).x(), 2.0);
    EXPECT_DOUBLE_EQ(form.Series(TFormDiagnostics::ckACVoltage)->at(14399).y(), 230.0);

    form.resize(1100, 760);
    form.PageControl()->setCurrentWidget(form.Page(QStringLiteral("Analog Status")));
    form.show();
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
