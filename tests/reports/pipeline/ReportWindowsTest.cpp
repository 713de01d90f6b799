// The report windows (waiting window, filter dialogs, preview) and the launchers that drive them.

#include "tests/reports/ReportFixture.h"
#include "app/WidgetSnapshot.h"
#include "reports/pipeline/FormFilters.h"
#include "reports/pipeline/FormWaiting.h"
#include "reports/pipeline/ReportLaunchers.h"
#include "reports/pipeline/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>

namespace zel::test {
namespace {

// Answers the filter questions from its fields and records what the launcher showed.
class RecordingUi : public IReportUi {
public:
    // Every question returns this value through Answer, so false plays a user who cancels
    // whichever dialog the launcher opens.
    bool Accept = true;
    // Serves both the history and the walk test question, which share one choice type.
    THistoryFilterChoice History;
    TSensitivityFilterType Sensitivity = TSensitivityFilterType::AllDevices;
    TDeviceStatusChoice DeviceStatus;
    QStringList Events;
    QString PreviewText;

    bool AskHistoryFilter(THistoryFilterChoice& choice) override { return Answer(choice, History, "ask history"); }
    bool AskWalkTestFilter(THistoryFilterChoice& choice) override { return Answer(choice, History, "ask walk test"); }
    bool AskSensitivityFilter(TSensitivityFilterType& type) override { return Answer(type, Sensitivity, "ask sensitivity"); }
    bool AskDeviceStatusFilter(TDeviceStatusChoice& choice) override { return Answer(choice, DeviceStatus, "ask status"); }
    void ShowWaiting() override { Events << QStringLiteral("waiting"); }
    void CloseWaiting() override { Events << QStringLiteral("close waiting"); }
    void Preview(const TReportForm& form, const TReportDocument& document, bool) override
    {
        Events << QStringLiteral("preview");
        // Joining all texts with blanks lets a test look for words without knowing which text item
        // holds them.
        PreviewText = document.Texts().join(QLatin1Char(' '));
    }
    void ShowInformation(const QString& text) override { Events << text; }

private:
    // Records the question, then copies the prepared value out even when Accept is false. A
    // launcher therefore has to go by the returned bool, because a changed choice does not mean
    // that the user confirmed it.
    template <typename T>
    bool Answer(T& out, const T& value, const char* event)
    {
        Events << QString::fromLatin1(event);
        out = value;
        return Accept;
    }
};

TEST_F(ReportTest, DeviceStatusLauncherRefusesAnEmptyChoiceAndHonoursCancel)
{
    // The file has to exist and parse, because the launcher asks its question only after reading
    // it; the third case below shows what happens without one.
    const TReportRequest request{WriteData(QStringLiteral("P.ADS"), "<Status><Record Loop='1' Address='2' State='Trouble' "
                                                                    "Message='Roof'/></Status>"),
                                 QStringLiteral("Harbour"), QStringLiteral("2.1")};
    RecordingUi ui;
    // The loop needs a reference: a plain bool would clear copies and leave the choice as it was.
    for (bool& checked : ui.DeviceStatus.Checked)
        checked = false;
    EXPECT_FALSE(ShowADXDeviceStatusReport(ui, request));
    // Comparing the whole list also proves that neither the waiting window nor the preview came up
    // after the refusal.
    EXPECT_EQ(ui.Events, QStringList({QStringLiteral("ask status"), QStringLiteral("None of the option is selected")}));

    RecordingUi cancelled;
    cancelled.Accept = false;
    EXPECT_FALSE(ShowADXDeviceStatusReport(cancelled, request));
    // A cancel ends after the question without the message, so the launcher tells it apart from a
    // confirmed choice with nothing checked.
    EXPECT_EQ(cancelled.Events, QStringList({QStringLiteral("ask status")}));

    // This file is not written, and the launcher returns false without asking anything. An
    // existing file that cannot be parsed is a different case: it raises an exception, as a later
    // test checks.
    RecordingUi missing;
    EXPECT_FALSE(ShowADXDeviceStatusReport(missing, {PathOf(QStringLiteral("none.ADS")), {}, {}}));
    EXPECT_TRUE(missing.Events.isEmpty());
}

TEST_F(ReportTest, HistoryLauncherClosesTheWaitingBeforeThePreview)
{
    RecordingUi ui;
    ui.History.Type = THistoryFilterType::AllTroubles;
    // One trouble record and one alarm record, so that the trouble filter has something to keep
    // (Duct) and something to drop (Lobby).
    const TReportRequest request{WriteData(QStringLiteral("P.HST"), HistoryXml({{"1/2/2026", "1:2:3", "Duct", "Dirty",
                                                                                  "Trouble", "1", "4"},
                                                                                 {"1/2/2026", "1:2:3", "Lobby", "Normal",
                                                                                  "Alarm", "1", "5"}})),
                                 QStringLiteral("Harbour"), QStringLiteral("2.1")};
    EXPECT_TRUE(ShowADXHistoryReport(ui, request));
    // Stops the test here when events are missing, since reading index 1 of a shorter list would
    // be out of range.
    ASSERT_GE(ui.Events.size(), 3);
    EXPECT_EQ(ui.Events.first(), QStringLiteral("ask history"));
    EXPECT_EQ(ui.Events.at(1), QStringLiteral("waiting"));
    EXPECT_EQ(ui.Events.last(), QStringLiteral("preview"));
    EXPECT_TRUE(ui.Events.indexOf(QStringLiteral("close waiting")) < ui.Events.indexOf(QStringLiteral("preview")));
    // The preview has to name the chosen filter as well as apply it to the rows.
    EXPECT_TRUE(ui.PreviewText.contains(QLatin1String("All Trouble Events")));
    EXPECT_TRUE(ui.PreviewText.contains(QLatin1String("Duct")));
    EXPECT_FALSE(ui.PreviewText.contains(QLatin1String("Lobby")));
}

// The record reports read their file first: a document that cannot be read raises before a
// filter dialog or the waiting window opens. The conventional history report (no filter) raises
// with its waiting window closed.
TEST_F(ReportTest, ADocumentThatCannotBeReadRaisesBeforeAnyWindowOpens)
{
    // The markup breaks off inside the Record tag, so the file exists but is not well-formed XML.
    const TReportRequest request{WriteData(QStringLiteral("Bad.HST"), "<History><Record"), {}, {}};
    // The lambdas give the launchers one signature, as the sensitivity launcher takes a third
    // argument. They hold the request by reference, so it must outlive the list.
    const std::vector<std::pair<const char*, std::function<bool(IReportUi&)>>> launchers = {
        {"history", [&](IReportUi& ui) { return ShowADXHistoryReport(ui, request); }},
        {"walk test", [&](IReportUi& ui) { return ShowADXWalkTestReport(ui, request); }},
        {"device status", [&](IReportUi& ui) { return ShowADXDeviceStatusReport(ui, request); }},
        {"sensitivity", [&](IReportUi& ui) { return ShowADXSensitivityReport(ui, request, nullptr); }},
    };
    for (const auto& [name, launch] : launchers) {
        // A new recorder for each launcher keeps the events of one from being counted against the
        // next.
        RecordingUi ui;
        EXPECT_ANY_THROW(launch(ui)) << name;
        EXPECT_TRUE(ui.Events.isEmpty()) << name << ": " << ui.Events.join(QStringLiteral(", ")).toStdString();
    }

    RecordingUi conventional;
    EXPECT_ANY_THROW(ShowConvHistoryReport(conventional, request));
    // This launcher opens its waiting window before it reads, so the exception passes through
    // while the window is up. The last event shows that it is closed on that path too.
    EXPECT_EQ(conventional.Events.last(), QStringLiteral("close waiting"));
    EXPECT_FALSE(conventional.Events.contains(QStringLiteral("preview")));
}

TEST_F(ReportTest, WaitingWindowIsTheCurrentOneUntilClosed)
{
    TFormWaiting* window = TFormWaiting::ShowNew();
    // The pointer is used in the next lines, so the test cannot go on if another window, or none,
    // is current.
    ASSERT_EQ(TFormWaiting::Current(), window);
    EXPECT_EQ(window->Title(), QStringLiteral("Preparing Report . . ."));
    EXPECT_FALSE(SnapshotWidget(*window, QStringLiteral("ReportWaiting")).isEmpty());
    TFormWaiting::CloseCurrent();
    // A deletion posted with deleteLater waits for an event loop, and none runs in a test body.
    // Sending the posted events carries it out now, for every receiver because the first argument
    // is null. The window pointer must not be used after this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFormWaiting::Current(), nullptr);
}

TEST_F(ReportTest, FilterDialogsStartWithTheirDefaultsAndReadBackTheChoice)
{
    TFormHistoryFilter history;
    EXPECT_EQ(history.windowTitle(), QStringLiteral("Select History Filter"));
    EXPECT_EQ(history.Choice().Type, THistoryFilterType::AllEvents);
    EXPECT_FALSE(history.Choice().FromDate);
    // The date has a default of its own even while FromDate is off.
    EXPECT_EQ(history.Choice().Date, QDate(2007, 4, 17));
    // The date shows as the program writes its dates, whatever the locale.
    auto* date = history.findChild<QDateEdit*>(QStringLiteral("DateEdit"));
    // A changed object name would give null here, and the next line uses the pointer.
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QStringLiteral("04/17/2007"));
    EXPECT_FALSE(SnapshotWidget(history, QStringLiteral("HistoryFilter")).isEmpty());

    TFormWalkTestFilter walkTest;
    EXPECT_EQ(walkTest.windowTitle(), QStringLiteral("Select Walk Test Filter"));
    // The dialog has not been shown, so isVisible would be false for all of its children. isHidden
    // is true only for a child that was hidden explicitly, which is what has to be checked.
    EXPECT_TRUE(walkTest.FilterType()->isHidden());
    EXPECT_FALSE(SnapshotWidget(walkTest, QStringLiteral("WalkTestFilter")).isEmpty());

    TFormSensitivityFilter sensitivity;
    EXPECT_EQ(sensitivity.Choice(), TSensitivityFilterType::AllDevices);
    // Sets a value other than the default, so that reading it back proves the dialog really took
    // it.
    sensitivity.SetChoice(TSensitivityFilterType::Dirty80);
    EXPECT_EQ(sensitivity.Choice(), TSensitivityFilterType::Dirty80);
    EXPECT_FALSE(SnapshotWidget(sensitivity, QStringLiteral("SensitivityFilter")).isEmpty());

    TFormDeviceStatusFilter status;
    EXPECT_TRUE(status.Choice().AnyChecked());
    status.SelectAll(false);
    EXPECT_FALSE(status.Choice().AnyChecked());
    status.SelectAll(true);
    // Looks at each flag, because AnyChecked would already be true with a single box checked.
    for (bool checked : status.Choice().Checked)
        EXPECT_TRUE(checked);
    EXPECT_FALSE(SnapshotWidget(status, QStringLiteral("DeviceStatusFilter")).isEmpty());
}

TEST_F(ReportTest, PreviewSavesPdfAndXlsxAndShowsAFailure)
{
    TFormReportADXHistory form;
    // A default choice stands for all events, which is why "All Events" is expected in the saved
    // sheet below.
    form.SetFilter(HistoryFilter({}));
    form.SetHistoryFileName(WriteData(QStringLiteral("P.HST"), HistoryXml({{"1/2/2026", "1:2:3", "Duct", "Dirty",
                                                                            "Trouble", "1", "4"}})));
    TReportPreview preview(form.Prepare());
    QString error;
    // Save reports through this hook and asks for its target through ChooseFile. Replacing both
    // keeps modal windows out of the test, and the captured text tells whether a save failed.
    preview.ShowError = [&](QWidget*, const QString& text) { error = text; };
    // Both formats go through the same Save call; only the extension of the chosen name differs.
    for (const char* name : {"saved.pdf", "saved.xlsx"}) {
        preview.ChooseFile = [&](QWidget*, const QString&) { return PathOf(QString::fromLatin1(name)); };
        preview.Save();
        // QFileInfo gives size 0 for a file that does not exist, so this catches a missing file as
        // well as an empty one.
        EXPECT_TRUE(QFileInfo(PathOf(QString::fromLatin1(name))).size() > 0) << name;
    }
    EXPECT_TRUE(error.isEmpty());
    const QString sheet = XlsxText(PathOf(QStringLiteral("saved.xlsx")));
    for (const char* text : {"Panel History Report", "Report Filter:", "All Events", "Duct", "Trouble"})
        EXPECT_TRUE(sheet.contains(QLatin1String(text))) << text;
    // The loop has just written saved.pdf as a plain file, so it cannot serve as a folder and the
    // save has to fail, whatever rights the user running the test has.
    preview.ChooseFile = [&](QWidget*, const QString&) { return PathOf(QStringLiteral("saved.pdf/inner.pdf")); };
    preview.Save();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(preview.findChild<QAction*>(QStringLiteral("SaveReport")), nullptr);
    preview.resize(900, 700);
    preview.show();
    QApplication::processEvents();
    EXPECT_FALSE(SnapshotWidget(preview, QStringLiteral("ReportPreview")).isEmpty());
    preview.close();
}


// The preview opens on the top of the first page, also once the window has grown to its
// maximized size; after the technician scrolled, it stays where he put it.
TEST_F(ReportTest, PreviewOpensOnTheTopOfTheFirstPage)
{
    TReportDocument document(QStringLiteral("Walk Test Report"), TPageOrientation::Portrait);
    // Four pages make the document much taller than the window, so there is room to open at a
    // wrong place and to scroll later.
    for (int p = 1; p <= 4; ++p)
        document.AddPage().Items.push_back(TPageText{QRectF(36, 36, 300, 20), QStringLiteral("Title of page %1").arg(p), {}});
    TReportPreview preview(document);
    // Clears any maximized state first, so that the size set next is the one the window opens
    // with.
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(900, 600);
    auto* view = preview.findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    // Where the top of the first page stands in the view, in pixels from the view's top.
    const auto firstPageTop = [view] {
        return view->mapFromScene(view->scene()->itemsBoundingRect().topLeft()).y();
    };
    preview.show();
    QApplication::processEvents();
    EXPECT_GE(firstPageTop(), 0) << "opened below the top of page 1";
    // Being visible is not enough: the top must lie in the upper quarter, so a viewport 560 pixels
    // high allows values from 0 to 139.
    EXPECT_LT(firstPageTop(), view->viewport()->height() / 4);
    EXPECT_FALSE(SnapshotWidget(preview, QStringLiteral("ReportPreviewFirstPage")).isEmpty());

    preview.resize(1200, 800); // the window manager maximizes it
    QApplication::processEvents();
    EXPECT_GE(firstPageTop(), 0) << "scrolled below the top of page 1 when it grew";
    EXPECT_LT(firstPageTop(), view->viewport()->height() / 4);

    // Qt counts the wheel angle in eighths of a degree, 120 to a usual notch, so -480 is four
    // notches downwards. The event goes to the viewport, where a scroll area receives its wheel
    // input.
    QWheelEvent wheel(QPointF(100, 100), view->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -480),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    const int scrolled = view->verticalScrollBar()->value();
    // Without a scroll that really happened, the last check would say nothing about keeping the
    // position.
    EXPECT_GT(scrolled, view->verticalScrollBar()->minimum());
    // Differs from the size before, so the view gets another resize, the moment at which it could
    // jump back to the top.
    preview.resize(1100, 760);
    QApplication::processEvents();
    EXPECT_LT(firstPageTop(), 0) << "the view went back to the top after the technician scrolled";
    preview.close();
}

} // namespace
} // namespace zel::test
