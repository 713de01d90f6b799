// The boxes and questions of the program as it shows them (its own message boxes, offscreen)
// while the communication status window is on screen: another panel selected while the program
// connects to an addressable panel and while it reads one. Each box is the active window and
// opens over the status window, one box at a time; once answered, the tree, the faceplate and
// the property inspector show one panel, and the panel that was read is the one marked "Read".

#include "AddressablePanelFixture.h"
#include "CaseName.h"
#include "OnScreenBoxes.h"

#include "app/dialogs/MessageBoxDialogs.h"
#include "app/faceplates/Faceplates.h"
#include "app/project/ProjectTree.h"
#include "comm/session/CommStatusModel.h"
#include "core/PropBanner.h"
#include "editors/inspector/FormObjectInspector.h"
#include "app/mainwindow/PostedMessages.h"
#include "reports/pipeline/FormWaiting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QWindow>

namespace zel::test {
namespace {

const QString kDisconnectQuestion = QStringLiteral("Do you want to disconnect from communication?");
const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");
const QString kReadComplete = QStringLiteral("Read from panel complete");
const QString kReadForReport = QStringLiteral("Do you want to read data from panel?");

// What the technician met of one box while it was up.
struct TBoxSeen {
    QPointer<QMessageBox> Box;
    QString Text;
    int Polls = 0;
    bool AlwaysActive = true;
    bool StatusWindowShown = false;
    bool AlwaysOverTheStatusWindow = true;
    int MostBoxesOnScreen = 0;
    bool Answered = false;
};

bool TransientFor(const QWidget& box, const QWidget& window)
{
    for (const QWindow* w = box.windowHandle() ? box.windowHandle()->transientParent() : nullptr; w; w = w->transientParent())
        if (w == window.windowHandle())
            return true;
    return false;
}

int BoxesOnScreen()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) && window->isVisible())
            ++count;
    return count;
}

class BoxesInFront : public AddressablePanelFixture {
protected:
    void SetUp() override
    {
        AddressablePanelFixture::SetUp();
        ProgramDialogs = &fBoxes;
        Modals.Handle = [this](QWidget& modal) { return OnModal(modal); };
    }
    void TearDown() override
    {
        AnswerWhen = nullptr;
        AddressablePanelFixture::TearDown();
    }

    // The panel with a banner of its own, a second one with another, the first on show.
    void StartWithTwoPanels()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
        Answer(kOverwrite, false);
        Panel()->PropBanner()->SetLine_1(QStringLiteral("Banner ") + PanelName);
        ASSERT_TRUE(Panel()->SavePanel());
        Second = AddPanel(Model.Caption);
        ASSERT_FALSE(Second.isEmpty());
        Panel()->PropBanner()->SetLine_1(QStringLiteral("Banner ") + Second);
        ASSERT_TRUE(Panel()->SavePanel());
        ASSERT_NO_FATAL_FAILURE(SelectPanel(PanelName));
        ASSERT_NO_FATAL_FAILURE(ExpectOnePanelOnShow(PanelName));
        ClearDialogs();
        Dialogs.Said.clear();
        Boxes.clear();
    }
    // Selects the panel's node in the project tree, as a click does: the main window becomes the
    // active window, then the node is selected (returns once what the click asks was answered).
    void SelectPanel(const QString& name)
    {
        TProjectTree& tree = *Window->ProjectTree();
        const QList<QTreeWidgetItem*> nodes = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(nodes.isEmpty()) << name.toStdString();
        Window->activateWindow();
        ASSERT_TRUE(RunUntil([this] { return QApplication::activeWindow() == Window; })) << Trace();
        tree.setFocus(Qt::MouseFocusReason);
        tree.setCurrentItem(nodes.first());
        Settle();
    }
    QString StatusOf(const QString& name) const
    {
        TPropProject* project = Window->Model().Project();
        for (int r = 0; r < project->NumRegion(); ++r)
            for (int s = 0; s < project->NumSite(r); ++s)
                for (int n = 0; n < project->NumPanel(r, s); ++n)
                    if (project->GetPanelInfo(r, s, n, QStringLiteral("ItemName")) == name)
                        return project->GetPanelInfo(r, s, n, QStringLiteral("Status"));
        return QStringLiteral("(no such panel)");
    }
    QString StatusInTheFile(const QString& name) const
    {
        const QByteArray project = FileBytes(ProjectFolder() + QStringLiteral("Project.XML"));
        const qsizetype at = project.indexOf("\"" + name.toUtf8() + "\"");
        const qsizetype end = project.indexOf('>', at);
        const QByteArray entry = project.mid(at, end - at);
        const qsizetype status = entry.indexOf("Status=\"");
        return status < 0 ? QString() : QString::fromUtf8(entry.mid(status + 8, entry.indexOf('"', status + 8) - status - 8));
    }

    // The tree's panel node, the panel open (its faceplate's banner) and the inspector's object
    // are all of the named panel.
    void ExpectOnePanelOnShow(const QString& name)
    {
        QTreeWidgetItem* current = Window->ProjectTree()->currentItem();
        ASSERT_NE(current, nullptr);
        QTreeWidgetItem* node = TProjectTree::PanelNodeOf(current);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(0), name) << "the tree" << Trace();
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Panel()->GetPanelName(), name) << "the panel open" << Trace();
        QLabel* lcd = Window->Faceplates().LCD(Window->Faceplates().PageControl(Panel()->Panel_Type()), 1);
        ASSERT_NE(lcd, nullptr);
        EXPECT_EQ(lcd->text().trimmed(), QStringLiteral("Banner ") + name) << "the faceplate" << Trace();
        EXPECT_EQ(Window->ObjectInspector()->Rows().Prop(), Panel()->PropPanel()) << "the inspector" << Trace();
    }

    // Every box the technician met was the active window, over the status window whenever that
    // was on screen, alone on screen.
    void ExpectEveryBoxInFront()
    {
        ASSERT_FALSE(Boxes.empty()) << Trace();
        bool overStatus = false;
        for (const TBoxSeen& seen : Boxes) {
            const std::string text = seen.Text.toStdString();
            EXPECT_TRUE(seen.Answered) << text;
            EXPECT_TRUE(seen.AlwaysActive) << "not the active window: " << text;
            EXPECT_TRUE(seen.AlwaysOverTheStatusWindow) << "behind the status window: " << text;
            EXPECT_EQ(seen.MostBoxesOnScreen, 1) << "another box on screen with: " << text;
            overStatus = overStatus || seen.StatusWindowShown;
        }
        EXPECT_TRUE(overStatus) << "no box met the status window" << Trace();
    }

    bool OnModal(QWidget& modal)
    {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (!box)
            return true;
        auto found = std::find_if(Boxes.begin(), Boxes.end(), [box](const TBoxSeen& s) { return s.Box == box && !s.Answered; });
        if (found == Boxes.end()) {
            Boxes.push_back(TBoxSeen{box, box->text()});
            found = Boxes.end() - 1;
        }
        TBoxSeen& seen = *found;
        // The first look comes before the window system has had its turn.
        if (seen.Polls++ > 0)
            seen.AlwaysActive = seen.AlwaysActive && QApplication::activeWindow() == box;
        if (QWidget* status = StatusWindowShown()) {
            seen.StatusWindowShown = true;
            seen.AlwaysOverTheStatusWindow = seen.AlwaysOverTheStatusWindow && TransientFor(*box, *status);
            if (Snapshot.isEmpty())
                Snapshot = TakeSnapshot(*status, *box);
        }
        seen.MostBoxesOnScreen = std::max(seen.MostBoxesOnScreen, BoxesOnScreen());
        if (seen.Polls < 2 || (AnswerWhen && !AnswerWhen()))
            return false;
        seen.Answered = true;
        QAbstractButton* button = box->button(QMessageBox::Yes)
            ? box->button(Dialogs.Reply(box->text()) ? QMessageBox::Yes : QMessageBox::No)
            : box->button(QMessageBox::Ok);
        if (button)
            button->click();
        else
            box->reject();
        return false;
    }

    // The status window with the box over it, as the technician sees them.
    static QString TakeSnapshot(QWidget& status, QWidget& box)
    {
        QImage image = status.grab().toImage();
        const QPixmap front = box.grab();
        {
            QPainter painter(&image);
            const QPoint at((image.width() - front.width()) / 2, (image.height() - front.height()) / 2);
            painter.fillRect(QRect(at + QPoint(4, 4), front.size()), QColor(0, 0, 0, 60));
            painter.drawPixmap(at, front);
            painter.setPen(Qt::darkGray);
            painter.drawRect(QRect(at, front.size()).adjusted(0, 0, -1, -1));
        }
        const QString folder = QStringLiteral(ZELCOR_SNAPSHOT_DIR);
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/BoxOverCommStatus.png");
        return image.save(file) ? file : QString();
    }

    TOnScreenBoxes fBoxes{Dialogs};
    QString Second;
    std::vector<TBoxSeen> Boxes;
    // A box waits for its answer until this holds; none: answered at once.
    std::function<bool()> AnswerWhen;
    QString Snapshot;
};

// Another panel selected while the connect waits for the panel's answer to the log-on: the
// message that the operation ended comes in front of the status window, and the second panel is
// on show.
TEST_F(BoxesInFront, PanelSwitchedWhileConnecting)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTwoPanels());
    End->Panel.Faults = {TFault::NoReply};
    Trigger("mnuADXCommunication", "Connect");
    ASSERT_TRUE(RunUntil([this] { return Count(0x86) == 1 && StatusWindowShown(); })) << Trace();

    ASSERT_NO_FATAL_FAILURE(SelectPanel(Second));
    ASSERT_TRUE(RunUntil([this] { return Quiet() && !QApplication::activeModalWidget(); })) << Trace();
    Settle();

    EXPECT_TRUE(Dialogs.Shown.contains(
        QStringLiteral("The panel %1 was closed while the link worked on it; the operation has ended.").arg(PanelName)))
        << Trace();
    ExpectEveryBoxInFront();
    ExpectOnePanelOnShow(Second);
    EXPECT_FALSE(Snapshot.isEmpty());
}

// Another panel selected while a read waits for a reply (the disconnect answered Yes): the
// question and the message after it come one after the other in front of the status window.
TEST_F(BoxesInFront, PanelSwitchedWhileReading)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTwoPanels());
    End->Panel.Faults = std::deque<TFault>(5, TFault::None);
    End->Panel.Faults.push_back(TFault::NoReply);
    Answer(kDisconnectQuestion, true);
    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return Received().size() == 6 && StatusWindowShown(); })) << Trace();
    Settle();

    ASSERT_NO_FATAL_FAILURE(SelectPanel(Second));
    ASSERT_TRUE(RunUntil([this] { return Quiet() && !QApplication::activeModalWidget(); })) << Trace();
    Settle();

    EXPECT_EQ(Dialogs.Asked.count(kDisconnectQuestion), 1) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    ExpectEveryBoxInFront();
    ExpectOnePanelOnShow(Second);
}

// The question about leaving the panel stays up until the read it interrupts has ended: the end
// of the read waits for the answer, then tells its result for the panel that was read. Yes: the
// other panel is on show and the read's result asks nothing more; No: the panel read stays on
// show and its overwrite is offered. Either way only the panel read is marked "Read".
struct TAnswerCase {
    const char* Name;
    bool LeaveThePanel;
};
void PrintTo(const TAnswerCase& c, std::ostream* os) { *os << c.Name; }

class ReadEndsWhileTheSwitchAsks : public BoxesInFront, public ::testing::WithParamInterface<TAnswerCase> {};

TEST_P(ReadEndsWhileTheSwitchAsks, OneQuestionAtATimeAndTheReadPanelIsMarkedRead)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTwoPanels());
    const QString secondStatus = StatusOf(Second);
    ASSERT_NE(secondStatus, QStringLiteral("Read"));
    ASSERT_NE(StatusOf(PanelName), QStringLiteral("Read"));
    const bool leave = GetParam().LeaveThePanel;
    Answer(kDisconnectQuestion, leave);
    Answer(kOverwrite, true);

    // The reply to the read's fifth request waits until the question is on screen.
    int requests = 0;
    End->HoldReplyOn = [&requests](const QByteArray&) { return ++requests == 5; };
    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return End->Holding() && StatusWindowShown(); })) << Trace();
    // The question is answered once the read has ended and its session closed.
    AnswerWhen = [this] {
        End->ReleaseHeld();
        return Window->Model().StatusWindow().Completed() && Quiet();
    };
    ASSERT_NO_FATAL_FAILURE(SelectPanel(Second));
    End->HoldReplyOn = nullptr;
    AnswerWhen = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            return Quiet() && !QApplication::activeModalWidget() && Dialogs.Shown.contains(kReadComplete)
                && (leave || Dialogs.Asked.contains(kOverwrite));
        },
        20000))
        << Trace();
    Settle();

    EXPECT_TRUE(Window->Model().StatusWindow().Completed()) << Trace();
    EXPECT_EQ(Dialogs.Asked.count(kDisconnectQuestion), 1) << "one question, asked once" << Trace();
    EXPECT_TRUE(Dialogs.Shown.contains(kReadComplete)) << Trace();
    ExpectEveryBoxInFront();
    const QString read = PanelName;
    EXPECT_EQ(StatusOf(read), QStringLiteral("Read")) << Trace();
    EXPECT_EQ(StatusOf(Second), secondStatus) << Trace();
    EXPECT_EQ(StatusInTheFile(read), QStringLiteral("Read"));
    EXPECT_EQ(StatusInTheFile(Second), secondStatus);
    if (leave) {
        EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << "the panel read is no longer open" << Trace();
        ExpectOnePanelOnShow(Second);
    } else {
        EXPECT_TRUE(Dialogs.Asked.contains(kOverwrite)) << Trace();
        ExpectOnePanelOnShow(read);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReadEndsWhileTheSwitchAsks,
                         ::testing::Values(TAnswerCase{"LeaveThePanel", true}, TAnswerCase{"StayWithThePanel", false}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// The read of "Difference Report" ends while the question about leaving the panel is up, in a
// session of its own or in one open before. Its result belongs to the panel read: that panel is
// marked "Read" and no other. Yes: the technician is told where the result is, and the report
// opens from it when asked for on that panel again; No: the report opens at once.
struct TDiffReadCase {
    const char* Name;
    bool LeaveThePanel;
    bool Connected;
};
void PrintTo(const TDiffReadCase& c, std::ostream* os) { *os << c.Name; }

class DifferenceReadEndsWhileTheSwitchAsks : public BoxesInFront, public ::testing::WithParamInterface<TDiffReadCase> {};

TEST_P(DifferenceReadEndsWhileTheSwitchAsks, ThePanelReadIsMarkedAndItsResultTold)
{
    const TDiffReadCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithTwoPanels());
    const QString read = PanelName;
    const QString secondStatus = StatusOf(Second);
    ASSERT_NE(StatusOf(read), QStringLiteral("Read"));
    if (c.Connected) {
        ASSERT_TRUE(ConnectThroughMenu()) << Trace();
    }
    const auto idle = [this, &c] { return (c.Connected || Quiet()) && !Session()->RequestOutstanding(); };
    Answer(kDisconnectQuestion, c.LeaveThePanel);
    Answer(kReadForReport, true);

    // The reply to the read's fifth request waits until the question is on screen; the question
    // is answered once the read has ended.
    int requests = 0;
    End->HoldReplyOn = [&requests](const QByteArray&) { return ++requests == 5; };
    Trigger("&Reports", "Difference Report");
    ASSERT_TRUE(RunUntil([&] { return End->Holding() && StatusWindowShown(); })) << Trace();
    AnswerWhen = [&] {
        End->ReleaseHeld();
        return Window->Model().StatusWindow().Completed() && idle();
    };
    ASSERT_NO_FATAL_FAILURE(SelectPanel(Second));
    End->HoldReplyOn = nullptr;
    AnswerWhen = nullptr;
    const QString told = kReadComplete + QStringLiteral("\n\n")
        + QStringLiteral("The difference report of %1 was not opened: another panel was selected before the read "
                         "ended. Select %1 and choose Difference Report, then No, to compare the data read.")
              .arg(read);
    const QString report = File(".ADV");
    ASSERT_TRUE(RunUntil(
        [&] {
            return (c.LeaveThePanel ? Quiet() : idle()) && !QApplication::activeModalWidget()
                && (c.LeaveThePanel ? Dialogs.Shown.contains(told) : QFileInfo::exists(report));
        },
        20000))
        << Trace();
    Settle();

    EXPECT_EQ(Dialogs.Asked.count(kDisconnectQuestion), 1) << "one question, asked once" << Trace();
    ExpectEveryBoxInFront();
    EXPECT_EQ(StatusOf(read), QStringLiteral("Read")) << Trace();
    EXPECT_EQ(StatusInTheFile(read), QStringLiteral("Read"));
    EXPECT_EQ(StatusOf(Second), secondStatus) << Trace();
    EXPECT_EQ(StatusInTheFile(Second), secondStatus);
    if (!c.LeaveThePanel) {
        EXPECT_FALSE(Dialogs.Shown.contains(told)) << Trace();
        ExpectOnePanelOnShow(read);
        return;
    }
    ExpectOnePanelOnShow(Second);
    EXPECT_FALSE(QFileInfo::exists(report)) << "no report of the panel left" << Trace();
    // Back on the panel read, its report compares the data the read kept, without reading again.
    ASSERT_NO_FATAL_FAILURE(SelectPanel(read));
    Answer(kReadForReport, false);
    End->Panel.Requests.clear();
    Trigger("&Reports", "Difference Report");
    ASSERT_TRUE(RunUntil([&] { return QFileInfo::exists(report) && !QApplication::activeModalWidget(); }, 20000)) << Trace();
    EXPECT_EQ(Received(), std::vector<int>()) << Trace();
}

INSTANTIATE_TEST_SUITE_P(Answers, DifferenceReadEndsWhileTheSwitchAsks,
                         ::testing::Values(TDiffReadCase{"LeaveInItsOwnSession", true, false},
                                           TDiffReadCase{"LeaveInAnOpenSession", true, true},
                                           TDiffReadCase{"StayInItsOwnSession", false, false},
                                           TDiffReadCase{"StayInAnOpenSession", false, true}),
                         [](const auto& info) { return CaseName(info.param.Name); });


// Another panel selected at each step of the end of the read of "Difference Report" in a session
// of its own: a conventional one while the read waits for a reply, once the read has ended and
// before its result is told, and while the report is being prepared (the waiting window lets
// queued work run); an addressable one, whose question about leaving is up as the read ends.
// Nothing of the panel left is used once it has gone: the report opens from the panel's files or
// not at all, with the box that says where the result is.
enum class TSwitchAt { DuringTheRead, BeforeTheResultIsTold, WhileTheSwitchAsks, WhileTheReportIsPrepared };
struct TDiffSwitchCase {
    const char* Name;
    TSwitchAt At;
    bool MarkedRead; // the panel read is marked "Read"
    bool Told;       // the box says the report was not opened
    bool Report;     // the report was prepared
};
bool ToAddressable(TSwitchAt at) { return at == TSwitchAt::WhileTheSwitchAsks; }
void PrintTo(const TDiffSwitchCase& c, std::ostream* os) { *os << c.Name; }

// Runs once, as the first event that matches reaches the object it watches.
class TOnFirstEvent : public QObject {
public:
    TOnFirstEvent(std::function<bool(QObject*, QEvent*)> matches, std::function<void()> run)
        : fMatches(std::move(matches)), fRun(std::move(run))
    {
    }
    bool Ran() const { return fRan; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!fRan && fMatches(watched, event)) {
            fRan = true;
            fRun();
        }
        return false;
    }

private:
    std::function<bool(QObject*, QEvent*)> fMatches;
    std::function<void()> fRun;
    bool fRan = false;
};

class DifferenceReadEndsAsAnotherPanelIsSelected : public BoxesInFront,
                                                   public ::testing::WithParamInterface<TDiffSwitchCase> {
protected:
    QString OpenPanelName() const
    {
        TPanelBase* panel = Window->Model().Panel();
        return panel ? panel->GetPanelName() : QString();
    }
    // A click on the other panel's node; returns once what the click asks was answered.
    void ClickTheOtherPanel()
    {
        TProjectTree& tree = *Window->ProjectTree();
        const QList<QTreeWidgetItem*> nodes = tree.findItems(Other, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(nodes.isEmpty());
        tree.setCurrentItem(nodes.first());
    }
    QString Other;
};

TEST_P(DifferenceReadEndsAsAnotherPanelIsSelected, NothingOfThePanelLeftIsUsed)
{
    const TDiffSwitchCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    const QString read = PanelName;
    Other = AddPanel(ToAddressable(c.At) ? Model.Caption : "TorB");
    ASSERT_FALSE(Other.isEmpty());
    ASSERT_NO_FATAL_FAILURE(SelectPanel(read));
    ASSERT_EQ(OpenPanelName(), read);
    ASSERT_NE(StatusOf(read), QStringLiteral("Read"));
    ClearDialogs();
    Dialogs.Said.clear();
    Answer(kDisconnectQuestion, true);
    Answer(kReadForReport, true);
    Answer(kOverwrite, false);
    const QString report = File(".ADV");
    ASSERT_FALSE(QFileInfo::exists(report));

    // The click once the read has ended, as its result is about to be told.
    TOnFirstEvent beforeTheResult(
        [](QObject*, QEvent* event) { return event->type() == TPostedMessages::EventType(PostedMessage::DiffReadDone); },
        [this] { ClickTheOtherPanel(); });
    // The click queued while the report's waiting window is shown.
    TOnFirstEvent whilePrepared(
        [](QObject* watched, QEvent* event) {
            auto* waiting = qobject_cast<TFormWaiting*>(watched);
            return event->type() == QEvent::Show && waiting && waiting->Title() == QStringLiteral("Preparing Report . . .");
        },
        [this] { QTimer::singleShot(0, Window, [this] { ClickTheOtherPanel(); }); });
    if (c.At == TSwitchAt::BeforeTheResultIsTold)
        Window->Messages().installEventFilter(&beforeTheResult);
    if (c.At == TSwitchAt::WhileTheReportIsPrepared)
        qApp->installEventFilter(&whilePrepared);

    // The reply to the read's fifth request waits for the click.
    const bool held = c.At == TSwitchAt::DuringTheRead || c.At == TSwitchAt::WhileTheSwitchAsks;
    int requests = 0;
    if (held)
        End->HoldReplyOn = [&requests](const QByteArray&) { return ++requests == 5; };
    Trigger("&Reports", "Difference Report");
    if (held) {
        ASSERT_TRUE(RunUntil([&] { return End->Holding() && StatusWindowShown(); })) << Trace();
        // While the switch asks, the read ends; during the read, the question is answered at once.
        if (c.At == TSwitchAt::WhileTheSwitchAsks)
            AnswerWhen = [this] {
                End->ReleaseHeld();
                return Window->Model().StatusWindow().Completed() && Quiet();
            };
        ClickTheOtherPanel();
        End->HoldReplyOn = nullptr;
        AnswerWhen = nullptr;
        End->ReleaseHeld();
    }
    const QString told = kReadComplete + QStringLiteral("\n\n")
        + QStringLiteral("The difference report of %1 was not opened: another panel was selected before the read "
                         "ended. Select %1 and choose Difference Report, then No, to compare the data read.")
              .arg(read);
    ASSERT_TRUE(RunUntil(
        [&] {
            return Quiet() && !QApplication::activeModalWidget() && OpenPanelName() == Other
                && Window->Messages().Pending() == 0 && (!c.Told || Dialogs.Shown.contains(told))
                && (!c.Report || QFileInfo::exists(report));
        },
        20000))
        << Trace();
    Settle();
    Window->Messages().removeEventFilter(&beforeTheResult);
    qApp->removeEventFilter(&whilePrepared);

    EXPECT_EQ(OpenPanelName(), Other) << Trace();
    EXPECT_EQ(Dialogs.Shown.contains(told), c.Told) << Trace();
    EXPECT_EQ(QFileInfo::exists(report), c.Report) << Trace();
    EXPECT_EQ(StatusOf(read) == QStringLiteral("Read"), c.MarkedRead) << Trace();
    EXPECT_EQ(StatusInTheFile(read) == QStringLiteral("Read"), c.MarkedRead) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, DifferenceReadEndsAsAnotherPanelIsSelected,
    ::testing::Values(TDiffSwitchCase{"DuringTheRead", TSwitchAt::DuringTheRead, false, false, false},
                      TDiffSwitchCase{"BeforeTheResultIsTold", TSwitchAt::BeforeTheResultIsTold, true, true, false},
                      TDiffSwitchCase{"WhileTheSwitchAsks", TSwitchAt::WhileTheSwitchAsks, true, true, false},
                      TDiffSwitchCase{"WhileTheReportIsPrepared", TSwitchAt::WhileTheReportIsPrepared, true, false, true}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
