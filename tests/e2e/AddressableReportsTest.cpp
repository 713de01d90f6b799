// The addressable panel's uploaded reports through the "Reports" menu: the upload offered and
// taken, the filter dialog (wide enough for its title) and the preview a technician closes, the
// pages read until the panel's last one (an empty page is a three-byte reply), the data file
// written.

#include "AddressablePanelFixture.h"
#include "CaseName.h"
#include "reports/pipeline/FormFilters.h"
#include "reports/pipeline/FormWaiting.h"
#include "tests/diagnostics/ReportRecordBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>

namespace zel::test {
namespace {

const QString kUpload = QStringLiteral("Would you like to upload new data from panel?");

struct TReportCase {
    const char* Name;
    const char* Caption;   // its "Reports" > "Panel" item
    int Command;           // the request of a page
    const char* Extension; // the data file
    std::function<std::deque<QByteArray>()> Pages;
    const char* Message; // a text of the data that reaches the file
};
void PrintTo(const TReportCase& c, std::ostream* os) { *os << c.Name; }

// Full pages of three events each, then the empty page: the count is a multiple of the page size.
std::deque<QByteArray> EventPages(int fullPages)
{
    std::deque<QByteArray> pages;
    int event = 0;
    for (int p = 0; p < fullPages; ++p) {
        QList<QByteArray> records;
        for (int r = 0; r < 3; ++r, ++event) {
            THistoryRecordBytes record;
            record.event = quint16(event);
            record.message = "Event number " + QByteArray::number(event);
            records << record.Bytes();
        }
        pages.push_back(Concat(records));
    }
    pages.push_back(QByteArray());
    return pages;
}

class AddressableReports : public AddressablePanelFixture, public ::testing::WithParamInterface<TReportCase> {};

// The dialog under a title bar as a window manager draws it: the title with the program's name,
// in bold, cut in the middle where the bar leaves it too little room.
QImage WithTitleBar(QWidget& dialog, const QString& shownTitle)
{
    const QPixmap body = dialog.grab();
    QFont bold = dialog.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int bar = 2 * metrics.height();
    QImage image(body.width(), body.height() + bar, QImage::Format_ARGB32);
    image.fill(QColor(0x3c, 0x5a, 0x82));
    QPainter painter(&image);
    painter.drawPixmap(0, bar, body);
    painter.setFont(bold);
    painter.setPen(Qt::white);
    const QRect text(metrics.height(), 0, body.width() - 2 * metrics.height(), bar);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(shownTitle, Qt::ElideMiddle, text.width()));
    return image;
}

TEST_P(AddressableReports, TheUploadReadsToTheLastPageWritesTheFileAndShowsTheReport)
{
    const TReportCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    End->Panel.Queued[quint8(c.Command)] = c.Pages();
    End->Panel.Script[quint8(c.Command)] = QByteArray(); // past the pages given: empty pages
    Answer(kUpload, true);
    const std::size_t pages = End->Panel.Queued[quint8(c.Command)].size();

    Trigger("&Panel", c.Caption);

    ASSERT_TRUE(RunUntil([&] { return Quiet() && QFileInfo::exists(File(c.Extension)) && Modals.Seen.size() >= 2; }, 30000))
        << Trace();
    EXPECT_EQ(std::size_t(Count(c.Command)), pages) << "one request a page, none again" << Trace();
    EXPECT_TRUE(FileBytes(File(c.Extension)).contains(c.Message)) << Trace();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
}

// The window manager shows the filter dialog's whole title: the dialog is at least as wide as
// the title it is given (Qt adds the program's name after it) in the bold type of title bars,
// with room for an icon and a close button of a line's height each.
TEST_P(AddressableReports, TheFilterDialogIsWideEnoughForItsWholeTitle)
{
    const TReportCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    End->Panel.Queued[quint8(c.Command)] = c.Pages();
    End->Panel.Script[quint8(c.Command)] = QByteArray();
    Answer(kUpload, true);
    QString title;
    int width = 0;
    int needed = 0;
    Modals.Handle = [&](QWidget& modal) {
        if (qobject_cast<TFormBaseFilter*>(&modal) && title.isEmpty()) {
            title = modal.windowTitle();
            width = modal.frameGeometry().width();
            QFont bold = modal.font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            const QString shown = title + QStringLiteral(" \u2014 ") + QGuiApplication::applicationDisplayName();
            needed = metrics.horizontalAdvance(shown) + 2 * metrics.height();
            QDir().mkpath(QStringLiteral(ZELCOR_SNAPSHOT_DIR));
            WithTitleBar(modal, shown).save(QStringLiteral(ZELCOR_SNAPSHOT_DIR "/FilterDialog%1.png")
                                                .arg(QString::fromStdString(CaseName(c.Name))));
        }
        return true;
    };

    Trigger("&Panel", c.Caption);

    ASSERT_TRUE(RunUntil([&] { return Quiet() && Modals.Seen.size() >= 2; }, 30000)) << Trace();
    ASSERT_FALSE(title.isEmpty()) << "no filter dialog" << Trace();
    EXPECT_GE(width, needed) << title.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AddressableReports,
    ::testing::Values(
        TReportCase{"History of two full pages", "&History", 0x82, ".HST", [] { return EventPages(2); }, "Event number 5"},
        TReportCase{"Walk test of one full page", "&Walk Test", 0x90, ".WAT", [] { return EventPages(1); }, "Event number 2"},
        TReportCase{"Device status of one device", "&Device Status", 0x91, ".ADS",
                    [] {
                        TDeviceStatusRecordBytes device;
                        device.address = 5;
                        device.mask = 0x1; // one state to report
                        return std::deque<QByteArray>{ReportPage({device.Bytes()}, 4, 1), QByteArray()};
                    },
                    "Corridor heat"},
        TReportCase{"Sensitivity of a full page", "Device S&ensitivity", 0x92, ".SEN",
                    [] {
                        // Four devices fill a page: the loop's next page is asked for, and is empty.
                        QList<QByteArray> devices;
                        for (int d = 0; d < 4; ++d) {
                            TSensitivityRecordBytes device;
                            device.address = quint16(d + 1);
                            devices << device.Bytes();
                        }
                        return std::deque<QByteArray>{ReportPage(devices, 3, 1), QByteArray()};
                    },
                    "Stair photo"}),
    [](const auto& info) { return CaseName(info.param.Name); });


// "Releasing Report" of a panel without releasing modules: the box "No Rel Devices" is not
// hidden under the waiting window, which has gone before the box shows.
class AddressableReleasingReport : public AddressablePanelFixture {};

TEST_F(AddressableReleasingReport, NoRelDevicesShowsWithTheWaitingWindowGone)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    QString text;
    bool waitingShown = false;
    Modals.Handle = [&](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
            text = box->text();
            for (QWidget* window : QApplication::topLevelWidgets())
                waitingShown = waitingShown || (qobject_cast<TFormWaiting*>(window) && window->isVisible());
        }
        return true;
    };
    Trigger("&Panel", "Releasing Report");
    ASSERT_TRUE(RunUntil([&] { return !text.isEmpty(); })) << Trace();
    EXPECT_EQ(text, QStringLiteral("No Rel Devices"));
    EXPECT_FALSE(waitingShown) << "the waiting window stood over the box";
    EXPECT_EQ(TFormWaiting::Current(), nullptr);
}

} // namespace
} // namespace zel::test
