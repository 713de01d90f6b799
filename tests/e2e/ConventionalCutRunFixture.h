#pragma once
// A conventional read whose end the tests choose: the panel written "Station 12", the project
// then saying "Lobby", read again over the simulated modem; the version folder as a run killed at
// the question leaves it, a second program on the same project, and the blocks that keep the
// kept folder or the panel's file from being written.

#include "ConventionalPanelFixture.h"
#include "FolderBlocks.h"
#include "ProjectFilesFixture.h"

#include "core/ArchiveTestSupport.h"
#include "core/ProjectArchive.h"
#include "panels/PropProject.h"
#include "schemas/EventHistoriesDocument.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace zel::test {

// Every file and folder below the folder, hidden ones included, copied into a new folder.
inline bool CopyTree(const QString& from, const QString& to)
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

// The last line of a box that tells of copies set aside beside the panel's files.
inline const QString kMayBeDeleted = QStringLiteral(
    "A copy kept as a file of its own stays beside the panel's files, and goes with the project when it is exported, "
    "until it is deleted; it may be deleted once it is not needed.");

// A request of the read of the panel's configuration.
inline bool IsReadRequest(const QByteArray& packet) { return packet.size() > 1 && quint8(packet[1]) == 0x84; }

// What another program on the same project shows as it opens the version: this test program run
// again for SecondProgramOnTheProject.OpensTheVersion alone, which opens the project and writes
// what it was told.
inline const char* const kSecondProgramProject = "ZELCOR_SECOND_PROGRAM_PROJECT";
inline const char* const kSecondProgramTold = "ZELCOR_SECOND_PROGRAM_TOLD";

// The boxes the second program shows as it opens the version folder; "failed" when it did not.
inline QString SecondProgramOpens(const QString& projectFile, const QString& scratch)
{
    const QString toldFile = scratch + QStringLiteral("/second-told");
    QFile::remove(toldFile);
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kSecondProgramProject), projectFile);
    environment.insert(QString::fromLatin1(kSecondProgramTold), toldFile);
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=SecondProgramOnTheProject.OpensTheVersion")});
    if (!second.waitForFinished(60000) || second.exitCode() != 0 || !QFileInfo::exists(toldFile))
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(second.readAllStandardOutput());
    return QString::fromUtf8(FileData(toldFile));
}

class ConventionalCutRun : public ConventionalPanelChecks {
protected:
    QStringList KeptFolders() const
    {
        return QDir(ProjectFolder()).entryList({QStringLiteral(".keeping-*")}, QDir::Dirs | QDir::Hidden);
    }
    void OpenVersion() { OpenPlantVersion(*this); }
    void SelectThePanel()
    {
        TProjectTree& tree = *Window->ProjectTree();
        const QList<QTreeWidgetItem*> nodes = tree.findItems(PanelName, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(nodes.size(), 1);
        tree.setCurrentItem(nodes.first());
        Settle();
    }

    // The banner the panel on show opens with, once its node is selected.
    QString OpenedBanner()
    {
        SelectThePanel();
        TPanelBase* panel = Window->Model().Panel();
        return panel ? panel->PropBanner()->Line_1().trimmed() : QStringLiteral("(the panel did not open)");
    }
    // The project's node selected: no panel open that would write its file.
    void LeaveThePanel()
    {
        Window->ProjectTree()->setCurrentItem(Window->ProjectTree()->ProjectNode());
        Settle();
        ASSERT_EQ(Window->Model().Panel(), nullptr);
    }

    // The panel written "Station 12", the project then saying "Lobby", read again; what answers
    // the question is up to the test (Yes, else what it says). The question is asked once.
    void WriteThenRead(const std::function<bool()>& atTheQuestion = {})
    {
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
        ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
        const auto reply = Dialogs.Reply;
        Dialogs.Reply = [&](const QString& question) {
            if (!question.contains(kOverwrite))
                return reply(question);
            return atTheQuestion ? atTheQuestion() : true;
        };
        const bool asked = Run("&Read from Panel", [this] { return Dialogs.Asked.contains(kOverwrite); });
        Dialogs.Reply = reply;
        ASSERT_TRUE(asked) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
    }
    // WriteThenRead with the program killed while the question is up: the version folder is
    // what the disk held then (the run went on and answered Yes), the copy in the kept folder
    // holding "Lobby" and the panel's file "Station 12". Killed() brings that back again.
    void ReadKilledAtTheQuestion()
    {
        fKilled = Sandbox.Home() + QStringLiteral("/killed");
        bool copied = false;
        ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
            copied = CopyTree(ProjectFolder(), fKilled);
            return true;
        }));
        ASSERT_TRUE(copied);
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
        ASSERT_NO_FATAL_FAILURE(Killed());
    }
    // The project exported with the panel saying "IMPORTED" (the archive's path in *archive),
    // then ReadKilledAtTheQuestion.
    void ExportedThenKilledAtTheQuestion(QString* archive)
    {
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("IMPORTED")));
        const QString office = Sandbox.Home() + QStringLiteral("/office");
        ASSERT_TRUE(QDir().mkpath(office));
        *archive = ExportPlant(*this, office);
        ASSERT_TRUE(QFileInfo::exists(*archive));
        ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    }
    void Killed()
    {
        ASSERT_TRUE(QDir(ProjectFolder()).removeRecursively());
        ASSERT_TRUE(CopyTree(fKilled, ProjectFolder()));
        ASSERT_EQ(KeptFolders().size(), 1);
        ASSERT_TRUE(FileData(KeptCopy()).contains("Lobby"));
        ASSERT_TRUE(FileData(File(".XML")).contains("Station 12"));
        ClearDialogs();
    }
    // The copy of the panel's file in the kept folder.
    QString KeptCopy() const
    {
        const QStringList kept = KeptFolders();
        return kept.isEmpty() ? QString() : ProjectFolder() + kept.first() + u'/' + PanelName + QStringLiteral(".XML");
    }
    // The version opened again: the panel opens with the banner, without a box, and nothing of
    // the program's own is left in the version folder.
    void ExpectTheNextOpeningKeeps(const QString& banner)
    {
        ClearDialogs();
        OpenVersion();
        EXPECT_EQ(OpenedBanner(), banner);
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
    }
    // Keeps the kept folder from being written (mounted read-only) or the panel's file (made
    // immutable); false where neither can be had.
    struct TBlock {
        std::optional<TReadOnlyFolder> ReadOnly;
        std::optional<TImmutableFile> Immutable;
        void Lift()
        {
            ReadOnly.reset();
            Immutable.reset();
        }
    };
    bool Block(TBlock& block, bool keptFolder) const
    {
        return keptFolder ? block.ReadOnly.emplace(ProjectFolder() + KeptFolders().value(0)).IsValid()
                          : block.Immutable.emplace(File(".XML")).IsValid();
    }
    // The hidden folders the program leaves in the version folder.
    QStringList OwnFolders() const
    {
        return QDir(ProjectFolder()).entryList({QStringLiteral(".*-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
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
    // The date and time of each event the history file holds, in its order.
    QStringList HistoryEvents() const
    {
        QStringList events;
        IXMLEventHistories history = LoadEventHistories(File(".HST"));
        for (int i = 0; i < history.Count(); ++i)
            events << history.Items(i).Get_Date() + u' ' + history.Items(i).Get_Time();
        return events;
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

private:
    QString fKilled;
};

} // namespace zel::test
