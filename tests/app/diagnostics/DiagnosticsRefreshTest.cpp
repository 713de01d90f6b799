// The diagnostics window's Refresh against the panel over a localhost TCP connection: the devices
// the panel reports fill the Device Faults page, each read adds one sample per device to the
// panel's device status history, which the Device History page shows; and the window's first
// load as the program runs it, inside the progress box.

#include "DiagnosticsWindowFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "app/diagnostics/DeviceFaultsPage.h"
#include "app/diagnostics/DeviceHistoryPage.h"
#include "editors/widgets/FormProgress.h"

#include <QLabel>
#include <QListWidget>
#include <QLineSeries>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace zel::test {
namespace {

class DiagnosticsRefresh : public DiagnosticsWindow {
protected:
    // Two loops configured in the project and found by the panel: loop 1 addresses 1 and 2,
    // loop 2 address 1. Loop 1's first device reports state bits 0 and 2 and a low response
    // current; its second reports retries.
    void ConfiguredDevicesOnTwoLoops()
    {
        Expected->PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
        AddDevice(*Expected, 1, 1, TDeviceModel::Sarna_ION);
        AddDevice(*Expected, 1, 2, TDeviceModel::Sarna_PHOTO);
        AddDevice(*Expected, 2, 1, TDeviceModel::Sarna_ION);
        for (const auto& [loop, index] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 0}})
            Panel.MarkPresent(loop, index);
        Panel.DeviceStates[{1, 0}].StateBits = 5;
        Panel.DeviceStates[{1, 0}].ResponseCurrent = 20;
        Panel.DeviceStates[{1, 1}].HourlyRetries = 3;
        Panel.DeviceStates[{1, 1}].DailyRetries = 7;
        // The panel's last loop status: loop 2 there.
        WriteHistory({{46000.5, {{15, 0x40}}}});
    }

    void Refresh(TFormDiagnostics& form)
    {
        form.StartDiagnosticsUpload();
        ASSERT_TRUE(RunUntil([&] { return form.PageControl()->isEnabled(); }))
            << Status.LineTexts().join(QLatin1Char('|')).toStdString();
    }

    // The history document as saved: per element its loop, address and number of samples.
    std::vector<std::tuple<QString, QString, int>> SavedHistory()
    {
        std::vector<std::tuple<QString, QString, int>> elements;
        const IXMLDeviceStatusHistoryType saved = LoadDeviceStatusHistory(Files().GetDiagDeviceStatusHistory(QStringLiteral("S1")));
        for (int i = 0; i < saved.Count(); ++i)
            elements.emplace_back(saved.Items(i).Get_Loop(), saved.Items(i).Get_Device(), saved.Items(i).Count());
        return elements;
    }
};

// Loop, address, status, quality and both retry columns of each Device Faults row.
std::vector<QStringList> FaultRows(const TDeviceFaultsPage& page)
{
    std::vector<QStringList> rows;
    for (const TDeviceFaultRow& row : page.Faults().Rows)
        rows.push_back({row.Loop, row.Address, row.Bit.TypeName, row.Quality, row.RetriesCurrent, row.Retries24});
    return rows;
}

TEST_F(DiagnosticsRefresh, EachRefreshListsThePanelsDevicesAndAddsOneHistorySamplePerDevice)
{
    ConfiguredDevicesOnTwoLoops();
    ConnectedAndWritten();
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    auto* faults = form.DeviceFaultsPage()->findChild<TDeviceFaultsPage*>();
    auto* history = form.DeviceHistoryPage()->findChild<TDeviceHistoryPage*>();
    ASSERT_TRUE(faults && history);
    EXPECT_TRUE(faults->Faults().Rows.isEmpty()) << "nothing read yet";
    EXPECT_TRUE(SavedHistory().empty());

    Refresh(form);
    const std::vector<QStringList> expected{
        {"1", "1", "Trouble", "053", "0", "0"}, // state bit 0
        {"1", "1", "Fault", "053", "0", "0"},   // state bit 2
        {"1", "2", "Normal", "100", "3", "7"},
        {"2", "1", "Normal", "100", "0", "0"}};
    EXPECT_EQ(FaultRows(*faults), expected);
    EXPECT_EQ(faults->List()->topLevelItemCount(), 4);
    EXPECT_EQ(faults->Summary(), QStringLiteral("3/1/1"));
    using TElement = std::tuple<QString, QString, int>;
    EXPECT_EQ(SavedHistory(), (std::vector<TElement>{{"1", "1", 1}, {"1", "2", 1}, {"2", "1", 1}}));
    ASSERT_EQ(history->Devices()->topLevelItemCount(), 3) << "the history page lists the recorded devices";
    history->SelectRow(0);
    EXPECT_EQ(history->Detail(QStringLiteral("Current Quality:")), QStringLiteral("53"));
    EXPECT_EQ(history->Samples()->topLevelItemCount(), 2) << "one sample, two state bits";

    Refresh(form);
    EXPECT_EQ(FaultRows(*faults), expected);
    EXPECT_EQ(SavedHistory(), (std::vector<TElement>{{"1", "1", 2}, {"1", "2", 2}, {"2", "1", 2}}));
    history->SelectRow(0);
    EXPECT_EQ(history->Samples()->topLevelItemCount(), 4) << "two samples of two state bits each";

    form.resize(1100, 760);
    form.show();
    form.PageControl()->setCurrentWidget(form.DeviceFaultsPage());
    SnapshotWidget(form, "DiagnosticsRefreshDeviceFaults");
    form.PageControl()->setCurrentWidget(form.DeviceHistoryPage());
    history->SelectRow(0);
    SnapshotWidget(form, "DiagnosticsRefreshDeviceHistory");

    // A double click on a faulty device shows its history; once the next read has deleted the
    // devices to read them again (and, say, failed), the rows still listed lead nowhere.
    int historyAsked = 0;
    QObject::connect(faults, &TDeviceFaultsPage::HistoryRequested, [&historyAsked] { historyAsked++; });
    const auto doubleClickFirstRow = [faults] {
        QTreeWidgetItem* first = faults->List()->topLevelItem(0);
        faults->List()->setCurrentItem(first);
        Q_EMIT faults->List()->itemDoubleClicked(first, 0);
    };
    doubleClickFirstRow();
    EXPECT_EQ(historyAsked, 1);
    EXPECT_EQ(form.PageControl()->currentWidget(), form.DeviceHistoryPage());
    TADXDeviceStorage::Of(Diagnostic.get())->DeleteAllDevices();
    for (const TDeviceFaultRow& row : faults->Faults().Rows)
        EXPECT_TRUE(row.Device.isNull());
    doubleClickFirstRow();
    EXPECT_EQ(historyAsked, 1);
}

TEST_F(DiagnosticsRefresh, DamagedHistoryFileIsReportedAndLeftAsItIs)
{
    AddDevice(*Diagnostic, 1, 1, TDeviceModel::Sarna_ION);
    const QString file = Files().GetDiagDeviceStatusHistory(QStringLiteral("S1"));
    ASSERT_TRUE(WriteTextFile(file, QStringLiteral("<DeviceStatusHistory><DeviceStatus Serial=\"1\"")));
    const QByteArray damaged = ReadAll(file);
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(false);
    EXPECT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form.DeviceFaultsPage()->findChild<TDeviceFaultsPage*>()->Faults().Rows.size(), 1) << "the device is listed";
    EXPECT_EQ(ReadAll(file), damaged) << "and the file kept";
}

// What the progress box showed while it was open: its texts, and the bar's maximum and position
// as each next text came.
struct TProgressStep {
    QString Text;
    int Maximum = 0;
    int Position = 0;
    bool operator==(const TProgressStep&) const = default;
};
void PrintTo(const TProgressStep& s, std::ostream* os)
{
    *os << s.Text.toStdString() << " " << s.Position << "/" << s.Maximum;
}

TEST_F(DiagnosticsRefresh, FirstLoadRunsInsideTheProgressBoxWhichIsGoneAfterwards)
{
    // A stored read: two devices on loop 1 and one on loop 2, three mapping errors, five analog
    // samples and one loop status record.
    Diagnostic->PropPanel()->SetNumber_of_Loops(TNumLoop::nl2);
    AddDevice(*Diagnostic, 1, 1, TDeviceModel::Sarna_ION);
    AddDevice(*Diagnostic, 1, 2, TDeviceModel::Sarna_PHOTO);
    AddDevice(*Diagnostic, 2, 1, TDeviceModel::Sarna_ION);
    QString errors = QStringLiteral("<MappingErrors LastUpdate=\"46000.5\">");
    for (int i = 0; i < 3; ++i)
        errors += QStringLiteral("<MappingError DateTime=\"46000.5\" Loop=\"1\" Error=\"1\" Data1=\"%1\" Data2=\"0\"/>").arg(i);
    ASSERT_TRUE(WriteTextFile(Files().GetDiagMappingErrorsFileName(QStringLiteral("S1")),
                              errors + QStringLiteral("</MappingErrors>")));
    WriteAnalog(5);
    WriteHistory({{46000.5, {{1, 0x10}, {15, 0x40}}}}); // the card in loader mode, loop 2 there

    // From the box's first event on, each text it shows opens a step, which the bar's maximum and
    // position then follow.
    std::vector<TProgressStep> steps;
    bool boxShown = false;
    QTimer::singleShot(0, [&] {
        TFormProgress* box = ProgressForm();
        if (!box)
            return;
        boxShown = box->isVisible();
        QProgressBar* bar = box->Bar();
        steps.push_back({box->Info()->text(), bar->maximum(), bar->value()});
        QObject::connect(box, &TFormProgress::InfoChanged, box, [&steps, bar](const QString& text) {
            steps.push_back({text, bar->maximum(), bar->value()});
        });
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [&steps, bar] {
            steps.back().Maximum = bar->maximum();
            steps.back().Position = bar->value();
        });
    });
    TFormDiagnostics form(Diagnostic.get(), Services());
    form.Load(true);
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(ProgressForm(), nullptr) << "the box is gone";

    // The bar at the end of each step: the record's bits (21-byte records), the devices of the
    // last loop, the mapping errors, the analog samples.
    const std::vector<TProgressStep> expected{{"Initializing Diagnostics...", 100, -1},
                                              {"Loading Loop Status", 168, 168},
                                              {"Loading Device Status", 1, 1},
                                              {"Loading Mapping Status", 3, 3},
                                              {"Loading Message Counters", 3, 3},
                                              {"Loading Analog Status...", 5, 5}};
    EXPECT_EQ(steps, expected);
    // And the load ran.
    EXPECT_EQ(form.LoopView().Rows().size(), 2u);
    EXPECT_EQ(form.MappingErrorList(1)->count(), 3);
    EXPECT_EQ(form.Series(TFormDiagnostics::ckACVoltage)->count(), 5);
    EXPECT_EQ(form.DeviceFaultsPage()->findChild<TDeviceFaultsPage*>()->Faults().Rows.size(), 3);
    EXPECT_EQ(SavedHistory().size(), 3u) << "the opening recorded every device";
}

} // namespace
} // namespace zel::test
