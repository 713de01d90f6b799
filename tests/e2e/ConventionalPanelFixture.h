#pragma once
// A conventional or Vox panel of the program as a technician meets it, against the conventional
// panel simulator on a pseudo-terminal, over a cable or a modem (dialled, or calling back): the
// panel added and given its passcode and phone number, the "Communication" menu driven and the
// communication window read, with the checks the conventional commands share.

#include "CaseName.h"
#include "tests/support/ConvPanelEnd.h"
#include "ProgramFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/support/PtyModemLine.h"
#include "tests/support/PanelEnd.h"
#include "tests/support/WarningCount.h"

#include "app/commands/FormCommunication.h"
#include "app/commands/FormComport.h"
#include "app/faceplates/FaceplateParts.h"
#include "app/faceplates/Faceplates.h"
#include "app/faceplates/ALed.h"
#include "app/project/ProjectTree.h"
#include "comm/conventional/Communication.h"
#include "comm/conventional/ConvCodecSupport.h"
#include "core/PropBanner.h"
#include "core/PropComPort.h"
#include "core/PropDialer.h"
#include "core/PropPanel.h"
#include "core/RegIniObj.h"
#include "editors/inspector/FormObjectInspector.h"
#include "panels/ConvPanel.h"
#include "schemas/ProjectValidationDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSerialPort>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace zel::test {

inline const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");

enum class TConvLine { Cable, Modem, ModemCallBack };

struct TConvCase {
    const char* Name;
    const char* Caption; // its "Add Panel" item
    TDialerModel Dialer; // plain panels only
    int Code;            // the code the panel reports
    TConvLine Line;
    quint8 Held = 0;     // the request whose reply the panel holds back (0: none)
};
inline void PrintTo(const TConvCase& c, std::ostream* os) { *os << c.Name; }

inline QByteArray FileData(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The panel file, its save stamp aside.
inline QString PanelFileText(const QString& file)
{
    return QString::fromLatin1(FileData(file)).remove(QRegularExpression(QStringLiteral("LastModified=\"[^\"]*\"")));
}

class ConventionalPanel : public ProgramFixture, public ::testing::WithParamInterface<TConvCase> {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        const TConvCase& kind = GetParam();
        ASSERT_TRUE(Pair.Start()) << "socat makes no pseudo-terminals";
        // The port settings as "Setting" left them in an earlier run: COM2, on the cable or the
        // modem; COM2 is the pseudo-terminal on this machine.
        if (PortSetBeforeStart()) {
            TPropComPort settings;
            settings.SetComPort(TComPort::COM2);
            settings.SetUseComPort(kind.Line == TConvLine::Cable ? TNoYes::Yes : TNoYes::No);
        }
        TRegIniObj::WriteString(QStringLiteral("SerialDevice2"), Pair.A);
        End = std::make_unique<TConvPanelEnd>(kind.Line != TConvLine::Cable);
        End->Panel.PanelCode = kind.Code;
        End->Panel.DialerGeneration = kind.Dialer == TDialerModel::VOXDACT ? 2 : 1;
        End->Panel.CallBack = kind.Line == TConvLine::ModemCallBack;
        PanelSide = std::make_unique<QSerialPort>(Pair.B);
        ASSERT_TRUE(PanelSide->open(QIODevice::ReadWrite)) << PanelSide->errorString().toStdString();
        End->Attach(PanelSide.get());

        // The pseudo-terminal has no modem lines: the carrier follows the modem's texts.
        MakeSerialLine = [this] {
            auto line = std::make_unique<TPtyModemLine>();
            Lines.push_back(line.get());
            return line;
        };
        ASSERT_NO_FATAL_FAILURE(Start("zelcor"));
        PanelName = AddPanel(kind.Caption);
        ASSERT_FALSE(PanelName.isEmpty()) << kind.Caption;
        TPropPanel* panel = PanelObject();
        ASSERT_NE(panel, nullptr);
        if (auto* conv = dynamic_cast<TConvPanel*>(Window->Model().Panel()))
            conv->PropPanel()->SetDialer_Model(kind.Dialer);
        // The simulator's code ("12340000" once padded).
        panel->SetPasscode(RowCode("1234000"));
        panel->SetOld_Passcode(RowCode("1234000"));
        if (TPropDialer* dialer = Dialer())
            dialer->SetPhone_Number(QStringLiteral("5550100"));
        ASSERT_TRUE(Window->Model().Panel()->SavePanel());
        ClearDialogs();
    }
    void TearDown() override
    {
        Window = nullptr;
        Program.reset();
        End.reset();
        PanelSide.reset();
        ProgramFixture::TearDown();
    }

    virtual bool PortSetBeforeStart() const { return true; }

    TPropPanel* PanelObject() const
    {
        auto* panel = dynamic_cast<TConvFamilyPanel*>(Window->Model().Panel());
        return panel ? ConvPanelObject(*panel) : nullptr;
    }
    // The access code of these seven digits as the panel's row holds it: all of them on a plain
    // panel, the first four on a Vox panel.
    QString RowCode(const char* sevenDigits) const
    {
        const QString digits = QString::fromLatin1(sevenDigits);
        return dynamic_cast<TConvPanel*>(Window->Model().Panel()) ? digits : digits.left(4);
    }
    TPropDialer* Dialer() const
    {
        auto* panel = dynamic_cast<TConvFamilyPanel*>(Window->Model().Panel());
        return panel ? panel->PropDialer() : nullptr;
    }
    QString File(const char* extension) const { return ProjectFolder() + PanelName + QString::fromLatin1(extension); }
    // The panel file as an earlier version left it: the panel closed, edit applied to the file's
    // text, the panel opened again from its node. Written keeps the file as it was written, its
    // save stamp aside.
    void RewriteThePanelFile(const std::function<void(QString& text)>& edit)
    {
        TProjectTree& tree = *Window->ProjectTree();
        tree.setCurrentItem(tree.ProjectNode());
        Settle();
        ASSERT_EQ(Window->Model().Panel(), nullptr);
        QString text = QString::fromLatin1(FileData(File(".XML")));
        ASSERT_NO_FATAL_FAILURE(edit(text));
        QFile out(File(".XML"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.toLatin1());
        out.close();
        Written = PanelFileText(File(".XML"));
        const QList<QTreeWidgetItem*> nodes = tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1);
        tree.setCurrentItem(nodes.first());
        Settle();
    }
    // What the communication window shows.
    QString CommunicationText() const
    {
        TFormCommunication* form = Window->CommunicationWindow();
        return form && form->MemoComm ? form->MemoComm->toPlainText() : QString();
    }
    std::string Trace() const
    {
        return (QStringLiteral("\ncommunication window:\n") + CommunicationText() + QStringLiteral("\nasked: ")
                + Dialogs.Asked.join(QStringLiteral(" | ")) + QStringLiteral("\nshown: ") + Dialogs.Shown.join(QStringLiteral(" | "))
                + QStringLiteral("\nmodal windows: ") + Modals.Seen.join(QStringLiteral(" | ")) + QStringLiteral("\nrequests: ")
                + End->Panel.Summary().join(QStringLiteral(", ")) + QStringLiteral("\nmodem: ")
                + End->ModemCommands.join(QStringLiteral(", ")) + QStringLiteral(" / ") + End->ModemTexts.join(QStringLiteral(", ")))
            .toStdString();
    }

    // Clicks the item of the conventional "Communication" menu and waits until done holds and
    // the link waits for no reply (the call stays up until "Hang Up", as on the panel).
    bool Run(const char* item, const std::function<bool()>& done)
    {
        Trigger("mnuCommunication", item);
        if (::testing::Test::HasFatalFailure())
            return false;
        TCommunication* link = Window->Model().ConventionalLink();
        const bool ended = RunUntil([&] { return done() && link && !link->AwaitingReply(); }, 15000);
        Settle();
        return ended;
    }
    // The command stops before anything reaches the line: the one box, no request, no dialling,
    // and the communication window says the same.
    void ExpectRefusedBeforeAnythingIsSent(const char* command, const QString& box)
    {
        End->Panel.Requests.clear();
        End->ModemCommands.clear();
        TCommunication* link = Window->Model().ConventionalLink();
        ASSERT_TRUE(Run(command, [&] { return Dialogs.Shown.contains(box) && !link->OperationRunning(); })) << Trace();
        RunUntil([] { return false; }, 300);
        EXPECT_EQ(Dialogs.Shown, QStringList{box}) << Trace();
        EXPECT_TRUE(End->Panel.Requests.empty()) << Trace();
        EXPECT_TRUE(End->ModemCommands.empty()) << Trace();
        EXPECT_TRUE(CommunicationText().contains(box)) << Trace();
    }
    // "Validate Project" shows its report, which holds the one finding; no box.
    void ExpectValidationFindsOnly(const QString& finding)
    {
        Trigger("&Tools", "Validate Project");
        ASSERT_TRUE(RunUntil([&] { return Modals.Seen.contains(QStringLiteral("Project Validation Report")); })) << Trace();
        Settle();
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
        IXMLProjectValidationType findings = LoadProjectValidation(File(".VAL"));
        ASSERT_EQ(findings.Count(), 1);
        EXPECT_EQ(findings.Items(0).Get_Description(), finding);
    }
    // "Validate Project" finds nothing: the one box that says so, and no report shown.
    void ExpectValidationFindsNothing()
    {
        Modals.Seen.clear();
        Trigger("&Tools", "Validate Project");
        ASSERT_TRUE(RunUntil([&] { return !Dialogs.Shown.isEmpty(); })) << Trace();
        EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("No warnings found in project")}) << Trace();
        EXPECT_FALSE(Modals.Seen.contains(QStringLiteral("Project Validation Report"))) << Trace();
    }
    // The communication window's last run shows the line.
    std::function<bool()> Shows(const char* line) const
    {
        return [this, line] { return CommunicationText().contains(QLatin1String(line)); };
    }
    // "Hang Up": the call ends (the panel is told on a cable; the modem hangs up); waits until
    // the panel has answered the terminate request.
    void HangUp()
    {
        const int answers = End->Answers;
        const qsizetype requests = End->Panel.Requests.size();
        Trigger("mnuCommunication", "&Hang Up");
        TCommunication* link = Window->Model().ConventionalLink();
        ASSERT_TRUE(RunUntil([&] {
            const bool told = End->Panel.Requests.size() > std::size_t(requests) && End->Answers > answers;
            return told && !link->AwaitingReply();
        })) << Trace();
        Settle();
    }

    QString PanelName;
    QString Written;
    // The program's serial lines (it owns them).
    std::vector<TPtyModemLine*> Lines;
    SocatPair Pair;
    std::unique_ptr<QSerialPort> PanelSide;
    std::unique_ptr<TConvPanelEnd> End;
};

// The checks each line runs.
class ConventionalPanelChecks : public ConventionalPanel {
protected:
    // The faceplate lamp of the panel on show.
    ThhALed* Lamp(TFaciaLed led) const
    {
        QTabWidget* faceplate = Window->Faceplates().PageControl(Window->Model().Panel()->Panel_Type());
        return Window->FaceplateParts().Led(faceplate, led);
    }

    // The panel stays the one the technician works on: its node (or one below it) selected, its
    // faceplate and the conventional "Communication" menu on show.
    void ExpectThePanelStaysSelected() const
    {
        QTreeWidgetItem* current = Window->ProjectTree()->currentItem();
        ASSERT_NE(current, nullptr);
        QTreeWidgetItem* panelNode = TProjectTree::PanelNodeOf(current);
        EXPECT_TRUE(panelNode && panelNode->text(0) == PanelName) << "selected: " << current->text(0).toStdString();
        ASSERT_NE(Window->Model().Panel(), nullptr);
        EXPECT_TRUE(Window->Faceplates().PageControl(Window->Model().Panel()->Panel_Type())->isVisible());
        auto* menu = Window->findChild<QMenu*>(QStringLiteral("mnuCommunication"));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->menuAction()->isVisible());
    }

    void ReadPanelStatus()
    {
        ASSERT_NE(Lamp(TFaciaLed::Power), nullptr);
        EXPECT_FALSE(Lamp(TFaciaLed::Power)->Value()) << "no status yet";
        ASSERT_TRUE(Run("Read Panel &Status",
                        [this] { return Modals.Seen.contains(QStringLiteral("Conventional Panel Status Report")); }))
            << Trace();
        EXPECT_TRUE(End->Panel.Summary().contains(QStringLiteral("status"))) << Trace();
        EXPECT_FALSE(CommunicationText().contains(QStringLiteral("cannot be stored"))) << Trace();
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
        // The lamps show the status the panel sent: every lamp of the model lit.
        for (TFaciaLed led : {TFaciaLed::Alarm, TFaciaLed::Trouble, TFaciaLed::Power})
            EXPECT_TRUE(Lamp(led)->Value()) << "lamp " << int(led);
        ExpectThePanelStaysSelected();
    }

    void SetBanner(const QString& line)
    {
        auto* panel = dynamic_cast<TConvFamilyPanel*>(Window->Model().Panel());
        ASSERT_NE(panel, nullptr);
        panel->PropBanner()->SetLine_1(line);
        ASSERT_TRUE(panel->SavePanel());
    }

    // The panel is written "Station 12", the project then says "Lobby"; a read answered No keeps
    // "Lobby" after the difference report, a second answered Yes takes "Station 12".
    void WriteThenReadAnsweredNoThenYes()
    {
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
        ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
        EXPECT_FALSE(End->Panel.Summary().filter(QStringLiteral("write")).isEmpty()) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));

        Answer(kOverwrite, false);
        Modals.Seen.clear();
        ASSERT_TRUE(Run("&Read from Panel", [this] { return Dialogs.Asked.contains(kOverwrite); })) << Trace();
        EXPECT_FALSE(Modals.Seen.isEmpty()) << "the difference report is shown" << Trace();
        EXPECT_TRUE(FileData(File(".XML")).contains("Lobby")) << Trace();
        EXPECT_FALSE(FileData(File(".XML")).contains("Station 12")) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());

        Answer(kOverwrite, true);
        ClearDialogs();
        ASSERT_TRUE(Run("&Read from Panel", [this] { return Dialogs.Asked.contains(kOverwrite); })) << Trace();
        Settle();
        EXPECT_TRUE(FileData(File(".XML")).contains("Station 12")) << Trace();
        auto* panel = dynamic_cast<TConvFamilyPanel*>(Window->Model().Panel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->PropBanner()->Line_1().trimmed(), QStringLiteral("Station 12"));
        ExpectThePanelStaysSelected();
    }
};

} // namespace zel::test
