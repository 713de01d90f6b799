// The end a SIGTERM or SIGINT asks for (TProgram::Close, as main() calls it) while the history
// report's filter dialog has its date's calendar open: the calendar and the dialog go without a
// choice, no report is made, and the program ends with success, nothing left on screen.

#include "AddressablePanelFixture.h"
#include "ProgramLevelLoop.h"
#include "reports/pipeline/FormFilters.h"
#include "tests/diagnostics/ReportRecordBytes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace zel::test {
namespace {

class SignalInAFilterDialog : public AddressablePanelFixture {};

TEST_F(SignalInAFilterDialog, ClosesTheCalendarAndTheDialogAndEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    THistoryRecordBytes record;
    record.message = "Event number 0";
    End->Panel.Queued[0x82] = {Concat({record.Bytes()}), QByteArray()};
    End->Panel.Script[0x82] = QByteArray();
    Answer(QStringLiteral("Would you like to upload new data from panel?"), true);

    bool calendarAsked = false;
    bool signalled = false;
    Modals.Handle = [&](QWidget& modal) {
        auto* filter = qobject_cast<TFormHistoryFilter*>(&modal);
        if (!filter)
            return true;
        QWidget* popup = QApplication::activePopupWidget();
        if (!calendarAsked) {
            // The date taken as a filter, then its calendar opened by a click on the arrow.
            calendarAsked = true;
            if (!filter->DateCB()->isChecked())
                QTest::mouseClick(filter->DateCB(), Qt::LeftButton, Qt::NoModifier, QPoint(4, filter->DateCB()->height() / 2));
            QDateEdit* date = filter->DateEdit();
            QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, QPoint(date->width() - 4, date->height() / 2));
        } else if (!signalled && popup && popup->isVisible() && qobject_cast<QDateEdit*>(popup->parentWidget())) {
            signalled = true;
            Program->Close();
        }
        return false;
    };

    // Run from an event loop of the level app.exec() gives the program, until the program has
    // ended.
    const bool ended = RunAtTheProgramsLevel([this] { Trigger("&Panel", "&History"); },
                                             [this] { return Window->Model().IsShutDown() && !Window->isVisible(); });

    ASSERT_TRUE(ended) << "the program had not ended after 60 s; calendar asked: " << calendarAsked << Trace();
    EXPECT_TRUE(signalled) << "the calendar showed" << Trace();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(NoWindowShown()) << "nothing is left on screen";
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_EQ(Modals.Seen.filter(QStringLiteral("Report")), QStringList()) << "no report made" << Trace();
}

} // namespace
} // namespace zel::test
