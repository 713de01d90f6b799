// What a conventional read leaves in the project's files when it does not end as it began: the
// program killed while "Overwrite CU data with panel data?" is up (the version folder as such a
// run leaves it), and history reads cut by Exit or repeated.

#include "ConventionalPanelFixture.h"

#include "schemas/EventHistoriesDocument.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>

#include <algorithm>

namespace zel::test {
namespace {

// Every file and folder below the folder, hidden ones included, copied into a new folder.
bool CopyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(it.filePath(), target))
            return false;
    }
    return true;
}

class ConventionalCutRun : public ConventionalPanelChecks {
protected:
    QStringList KeptFolders() const
    {
        return QDir(ProjectFolder()).entryList({QStringLiteral(".keeping-*")}, QDir::Dirs | QDir::Hidden);
    }
    // "&Open..." of "&Project", the technician choosing the version "Plant" 01_00_00.
    void OpenVersion()
    {
        Window->RunProjectManagerDialog = [](TProjectManager& manager, TFormOperation) {
            return manager.OpenProject(QStringLiteral("Plant"), QStringLiteral("01_00_00"));
        };
        Trigger("&Project", "&Open...");
        Settle();
    }
    void SelectThePanel()
    {
        TProjectTree& tree = *Window->ProjectTree();
        const QList<QTreeWidgetItem*> nodes = tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1);
        tree.setCurrentItem(nodes.first());
        Settle();
    }

    // One history record of 5 July 2016, 7:<minute>, an activation of event code 5.
    static QByteArray Event(int minute) { return convsim::Bytes({0x07, 0x05, 0x0F, 0x07, minute, 0x85, 0x01, 0x31}); }
    // The panel's history: the pages of the events, three to a page.
    void PanelHistory(const QList<int>& minutes)
    {
        End->Panel.HistoryPages.clear();
        for (qsizetype first = 0; first < minutes.size(); first += 3) {
            QByteArray page;
            for (qsizetype i = first; i < std::min(first + 3, minutes.size()); ++i)
                page += Event(minutes[i]);
            End->Panel.HistoryPages[int(first) * 8] = {int(first + 3) * 8, page};
        }
    }
    void ReadHistory()
    {
        const qsizetype windows = Modals.Seen.size();
        ASSERT_TRUE(Run("Read Panel &History", [&] { return Modals.Seen.size() > windows; })) << Trace();
        EXPECT_TRUE(CommunicationText().contains(QStringLiteral("Event History Read Successful"))) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
    }
    // The minutes of the events the history file holds, in its order.
    QList<int> HistoryMinutes() const
    {
        QList<int> minutes;
        IXMLEventHistories history = LoadEventHistories(File(".HST"));
        for (int i = 0; i < history.Count(); ++i)
            minutes << history.Items(i).Get_Time().mid(3).toInt();
        return minutes;
    }
};

// The panel was written "Station 12" with account 1111; the project says "Lobby" and 2222 since.
// The program is killed while the question is up: what the disk held then is copied and put
// back after the program has gone on (it answers Yes). Opening the version puts the technician's
// configuration back, and the panel opens with it.
TEST_P(ConventionalCutRun, AKillAtTheOverwriteQuestionLeavesTheTechniciansConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
    Window->Model().Panel()->GetPropAccount(1)->SetAccount_ID(QStringLiteral("1111"));
    ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
    ASSERT_NO_FATAL_FAILURE(HangUp());
    Window->Model().Panel()->GetPropAccount(1)->SetAccount_ID(QStringLiteral("2222"));
    ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
    const QString before = PanelFileText(File(".XML"));
    ASSERT_TRUE(before.contains(QStringLiteral("Lobby")) && before.contains(QStringLiteral("2222")));

    const QString killed = Sandbox.Home() + QStringLiteral("/killed");
    bool copied = false;
    Dialogs.Reply = [&](const QString& question) {
        if (question.contains(kOverwrite))
            copied = CopyTree(ProjectFolder(), killed);
        return true;
    };
    ASSERT_TRUE(Run("&Read from Panel", [this] { return Dialogs.Asked.contains(kOverwrite); })) << Trace();
    ASSERT_TRUE(copied);
    ASSERT_NO_FATAL_FAILURE(HangUp());
    // Yes, in the run that went on: the data read is the panel's, and nothing is kept for it.
    EXPECT_TRUE(FileData(File(".XML")).contains("Station 12")) << Trace();
    EXPECT_TRUE(KeptFolders().isEmpty()) << KeptFolders().join(u' ').toStdString();

    // The disk as the kill left it.
    Window->ProjectTree()->setCurrentItem(Window->ProjectTree()->ProjectNode());
    Settle();
    ASSERT_EQ(Window->Model().Panel(), nullptr);
    ASSERT_TRUE(QDir(ProjectFolder()).removeRecursively());
    ASSERT_TRUE(CopyTree(killed, ProjectFolder()));
    ClearDialogs();

    OpenVersion();
    EXPECT_EQ(PanelFileText(File(".XML")), before);
    EXPECT_TRUE(KeptFolders().isEmpty()) << KeptFolders().join(u' ').toStdString();
    ASSERT_NO_FATAL_FAILURE(SelectThePanel());
    TPanelBase* panel = Window->Model().Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->PropBanner()->Line_1().trimmed(), QStringLiteral("Lobby"));
    EXPECT_EQ(panel->GetPropAccount(1)->Account_ID(), QStringLiteral("2222"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
}

// A history read of seven events whose second page the panel holds back, then Exit: the
// history file is the one the read before left, whole.
TEST_P(ConventionalCutRun, AHistoryReadCutByExitLeavesThePreviousHistory)
{
    PanelHistory({1, 2});
    ASSERT_NO_FATAL_FAILURE(ReadHistory());
    const QByteArray before = FileData(File(".HST"));
    ASSERT_EQ(HistoryMinutes(), (QList<int>{1, 2}));

    PanelHistory({11, 12, 13, 14, 15, 16, 17});
    const auto secondPage = [](const QByteArray& packet) {
        return packet.size() > 3 && quint8(packet[1]) == 0x82 && quint8(packet[3]) != 0;
    };
    End->Panel.Unanswered = secondPage;
    Trigger("mnuCommunication", "Read Panel &History");
    ASSERT_TRUE(RunUntil([&] { return !End->Panel.Requests.empty() && secondPage(End->Panel.Requests.back()); }))
        << Trace();
    Trigger("&Project", "E&xit");
    EXPECT_TRUE(RunUntil([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
    })) << "the program closes";
    EXPECT_EQ(FileData(File(".HST")), before);
}

// Two reads of a panel whose history moved on by one event between them: each event is kept
// once, the latest read first, and the event the panel no longer holds after it.
TEST_P(ConventionalCutRun, TwoHistoryReadsKeepEachEventOnce)
{
    PanelHistory({1, 2, 3, 4});
    ASSERT_NO_FATAL_FAILURE(ReadHistory());
    PanelHistory({2, 3, 4, 5});
    ASSERT_NO_FATAL_FAILURE(ReadHistory());
    EXPECT_EQ(HistoryMinutes(), (QList<int>{2, 3, 4, 5, 1}));
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalCutRun,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
