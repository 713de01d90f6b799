// The program as main() builds it (ComposeProgram): what its start-up and log-on put in place is
// what the panels and the links work with, and it is taken away again at the end.

#include "tests/app/users/StartupFixture.h"

#include "app/mainwindow/FormZelcor.h"
#include "app/mainwindow/ProgramComposition.h"
#include "app/project/ProjectManager.h"
#include "comm/conventional/ConvStatusRecord.h"
#include "panels/ConvFamilyPanel.h"
#include "panels/PanelBase.h"
#include "schemas/Status.h"
#include "schemas/StatusRecords.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <optional>

namespace zel::test {
namespace {

class ProgramComposition : public StartupFixture {
protected:
    // The composed program of the executable, logged on as the first administrator, with the new
    // project "Plant" open.
    TFormZelcor& Start(const char* executable)
    {
        Answers = std::make_unique<TScriptedAnswers>();
        Answers->LoadText(FirstRun());
        TProgramParts parts;
        parts.ExecutablePath = Home(executable);
        parts.Dialogs = &Dialogs;
        parts.MakeLogonUi = LogonFactory();
        Program = ComposeProgram(std::move(parts));
        TFormZelcor& w = Program->MainWindow();
        w.RunProjectManagerDialog = [](TProjectManager& manager, TFormOperation) {
            return !manager.NewProject().isEmpty()
                && manager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
        };
        w.AskProjectName = [](const QString&) -> std::optional<QString> { return QStringLiteral("Plant"); };
        EXPECT_TRUE(Program->Start());
        w.mnuManageProjectClick();
        EXPECT_TRUE(w.ProjectOpen());
        return w;
    }

    void TearDown() override
    {
        Program.reset();
        StartupFixture::TearDown();
    }

    // A status record of a conventional panel: firmware 01.00.0F, zone 1 in alarm.
    static QByteArray StatusRecord()
    {
        QByteArray r(ConvStatusRecordSize, '\0');
        r[0] = char(ConvStatusRecordSize + 2);
        r[1] = 5;
        r[2] = 0x01, r[3] = 0x00, r[4] = 0x0F, r[5] = 7;
        r[9] = 0x10;
        r[10] = 0x01;
        return r;
    }

    std::unique_ptr<TProgram> Program;
};

// The status reply of a conventional panel is decoded into the program's status object; without
// it every conventional command stopped after the panel check.
TEST_F(ProgramComposition, ConventionalStatusReachesTheProgramsStatusObject)
{
    TFormZelcor& w = Start("zelcor");
    TStatus* status = w.Model().ConventionalStatus();
    ASSERT_NE(status, nullptr) << "made at the log-on";
    EXPECT_EQ(TPanelBase::ProgramStatus(), status);

    ASSERT_FALSE(w.mnuAddPanelClick(3).isEmpty());
    auto* panel = dynamic_cast<TConvFamilyPanel*>(w.Model().Panel());
    ASSERT_NE(panel, nullptr);
    TConvStatusInfo info;
    QStringList lines;
    ASSERT_TRUE(DecodeConvStatus(*panel, StatusRecord(), info, lines)) << lines.join('\n').toStdString();
    EXPECT_EQ(status->StatusPanel()->Version(), QStringLiteral("01.00.0F"));
    EXPECT_EQ(status->GetStatusIDC(1)->Alarm(), QStringLiteral("Yes"));

    Program.reset();
    EXPECT_EQ(TPanelBase::ProgramStatus(), nullptr) << "nothing points at the freed status object";
}

// What a test passes in is what the program uses; everything else is the program's own.
TEST_F(ProgramComposition, TheDialogsAndLogOnPassedInAreTheOnesUsed)
{
    TFormZelcor& w = Start("zelcor");
    EXPECT_EQ(&Program->Dialogs(), &Dialogs);
    EXPECT_EQ(w.Model().CurrentUserName(), QStringLiteral("admin")) << "logged on through the scripted answers";
    EXPECT_NE(w.Model().SessionManager(), nullptr);
    EXPECT_NE(w.Model().ConventionalLink(), nullptr);
    EXPECT_TRUE(w.isVisible());
}

// A close asked while a dialog is open (SIGTERM, SIGINT) cancels the dialog, then closes the
// program as E&xit does: the model shuts down and saves.
TEST_F(ProgramComposition, CloseCancelsTheOpenDialogThenClosesTheWindow)
{
    TFormZelcor& w = Start("zelcor");
    ASSERT_TRUE(w.isVisible());
    QDialog dialog(&w);
    dialog.setModal(true);
    QTimer::singleShot(0, &dialog, [this] { Program->Close(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    QDeadlineTimer deadline(10000);
    while (w.isVisible() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Model().IsShutDown());
    EXPECT_TRUE(Program->CloseAsked());
}

} // namespace
} // namespace zel::test
