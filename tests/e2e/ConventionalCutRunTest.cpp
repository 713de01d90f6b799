// What a conventional read leaves in the project's files when it does not end as it began: the
// program killed while "Overwrite CU data with panel data?" is up (the version folder as such a
// run leaves it), and history reads cut by Exit, ended by a record that is no date, repeated, or
// read into a history at its cap.

#include "ConventionalCutRunFixture.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace zel::test {
namespace {

// The names of the files made or moved into a folder while it is watched.
class TFolderWrites {
public:
    explicit TFolderWrites(const QString& folder) : fWatch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        fValid = fWatch >= 0 && ::inotify_add_watch(fWatch, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO) >= 0;
    }
    ~TFolderWrites()
    {
        if (fWatch >= 0)
            ::close(fWatch);
    }
    TFolderWrites(const TFolderWrites&) = delete;
    TFolderWrites& operator=(const TFolderWrites&) = delete;
    bool IsValid() const { return fValid; }
    QStringList Names()
    {
        alignas(inotify_event) char buffer[16384];
        for (ssize_t got; (got = ::read(fWatch, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    fNames << QFile::decodeName(event->name);
                at += sizeof(inotify_event) + event->len;
            }
        return fNames;
    }

private:
    int fWatch;
    bool fValid = false;
    QStringList fNames;
};

TEST(SecondProgramOnTheProject, OpensTheVersion)
{
    const QString project = qEnvironmentVariable(kSecondProgramProject);
    if (project.isEmpty())
        GTEST_SKIP() << "run by the tests of two programs on one project";
    TPropProject store;
    QStringList told;
    store.OnMessage = [&told](const QString& text) { told << text; };
    ASSERT_TRUE(store.OpenProject(project)) << store.LastError().toStdString();
    QFile out(qEnvironmentVariable(kSecondProgramTold));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(told.join(u'|').toUtf8());
}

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

// An archive of the project whose panel says "IMPORTED", imported over it (the overwrite
// answered Yes) after a kill at the question: the import keeps the files of the project the
// archive lacks, but never a configuration kept for the cut read over what it brings. The panel
// opens with the imported configuration, then and at every later opening.
TEST_P(ConventionalCutRun, AnImportOverAKillAtTheQuestionKeepsTheImportedConfiguration)
{
    QString archive;
    ASSERT_NO_FATAL_FAILURE(ExportedThenKilledAtTheQuestion(&archive));

    Answer(QStringLiteral("Do you want to overwrite the existing project?"), true);
    ASSERT_NO_FATAL_FAILURE(ImportArchive(*this, archive));
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Plant imported")});
    EXPECT_TRUE(FileData(File(".XML")).contains("IMPORTED"));

    for (int opening = 1; opening <= 2; ++opening) {
        ClearDialogs();
        OpenVersion();
        EXPECT_EQ(OpenedBanner(), QStringLiteral("IMPORTED")) << "opening " << opening;
        EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    }
}

// The copy cannot leave the kept folder at the first opening after the kill (the folder a
// read-only mount of its own): its contents are written back over the panel's file without a
// word, the panel opens with them and a change typed into it is saved. The copy left in the
// folder never goes back over that save: the next opening, the folder free again, removes it.
TEST_P(ConventionalCutRun, ACopyThatCannotLeaveItsFolderIsWrittenBackAtTheOpening)
{
    ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    const QString kept = ProjectFolder() + KeptFolders().first();
    {
        TReadOnlyFolder readOnly(kept);
        if (!readOnly.IsValid())
            GTEST_SKIP() << "no folder can be mounted read-only here";
        OpenVersion();
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        EXPECT_EQ(OpenedBanner(), QStringLiteral("Lobby"));
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("LATER SAVE")));
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
        EXPECT_TRUE(FileData(File(".XML")).contains("LATER SAVE"));
    }
    ExpectTheNextOpeningKeeps(QStringLiteral("LATER SAVE"));
}

// Yes while the kept folder cannot be removed: mounted read-only (nor can it be renamed), or
// holding a copy made immutable (it can be renamed). The answer stands: no opening puts the
// copy back, neither while the folder stays nor once it can go, when it goes without a word.
TEST_P(ConventionalCutRun, YesLetsTheCopyGoAlsoWhenItsFolderCannotBeRemoved)
{
    for (const bool mounted : {true, false}) {
        SCOPED_TRACE(mounted ? "the folder mounted read-only" : "the copy immutable");
        std::optional<TReadOnlyFolder> readOnly;
        std::optional<TImmutableFile> immutable;
        bool blocked = false;
        ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
            if (mounted)
                blocked = readOnly.emplace(ProjectFolder() + KeptFolders().value(0)).IsValid();
            else
                blocked = immutable.emplace(KeptCopy()).IsValid();
            return true;
        }));
        // Where the copy is now, for the flag to be lifted there.
        for (const QString& folder : OwnFolders())
            if (immutable && QFileInfo::exists(ProjectFolder() + folder + u'/' + PanelName + QStringLiteral(".XML")))
                immutable->Moved(ProjectFolder() + folder + u'/' + PanelName + QStringLiteral(".XML"));
        if (!blocked)
            GTEST_SKIP() << "no folder can be kept from being removed here";
        EXPECT_FALSE(OwnFolders().isEmpty()) << "the folder stays";
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
        ClearDialogs();

        OpenVersion();
        EXPECT_EQ(OpenedBanner(), QStringLiteral("Station 12"));
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
        readOnly.reset();
        immutable.reset();
        OpenVersion();
        EXPECT_EQ(OpenedBanner(), QStringLiteral("Station 12"));
        EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    }
}

// A kept folder whose copy is not the panel's configuration: cut short, of another model, an
// empty panel, or with a history file beside it. Such a file never goes over the panel's: it is
// set aside whole and told in one box with the reason, and the panel opens.
TEST_P(ConventionalCutRun, AKeptCopyThatIsNotThePanelsConfigurationIsSetAsideAndTold)
{
    ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    const QByteArray copy = FileData(KeptCopy());
    const QString model = QStringLiteral("Model=\"%1\"").arg(QString::fromLatin1(GetParam().Caption));
    ASSERT_TRUE(copy.contains(model.toLatin1()));
    QByteArray otherModel = copy;
    otherModel.replace(model.toLatin1(), "Model=\"TorC\"");
    struct TCase {
        const char* name;
        QByteArray kept;     // written over the copy
        QString file;        // the file set aside
        QString reason;      // how its line ends
        QString banner;      // the panel opens with
    };
    const QString xml = PanelName + QStringLiteral(".XML");
    const TCase cases[] = {
        {"cut short", copy.left(copy.size() / 2), xml, QString(), QStringLiteral("Station 12")},
        {"another model", otherModel, xml,
         QStringLiteral("it holds a panel of model TorC, but the project's panel is a %1").arg(QString::fromLatin1(GetParam().Caption)),
         QStringLiteral("Station 12")},
        {"an empty panel", "<Panel/>", xml, QStringLiteral("it names no panel model"), QStringLiteral("Station 12")},
        {"a history beside it", copy, PanelName + QStringLiteral(".HST"),
         QStringLiteral("it is no configuration of a panel the project lists"), QStringLiteral("Lobby")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Killed());
        const QString kept = ProjectFolder() + KeptFolders().first();
        const QString written = kept + u'/' + c.file;
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.kept);
        file.close();

        OpenVersion();
        const QString aside = ProjectFolder() + c.file + QStringLiteral(".kept-") + kept.mid(kept.lastIndexOf(u'-') + 1);
        ASSERT_EQ(Dialogs.Shown.size(), 1) << Dialogs.Shown.join(u'|').toStdString();
        const QString told = Dialogs.Shown.first();
        EXPECT_TRUE(told.startsWith(QStringLiteral("Configurations kept while data was read from a panel were not put "
                                                   "back:\n%1 is kept as %2: ")
                                        .arg(c.file, aside)))
            << told.toStdString();
        if (c.reason.isEmpty())
            EXPECT_TRUE(told.contains(QStringLiteral(": it cannot be read as a panel's file: "))) << told.toStdString();
        else
            EXPECT_TRUE(told.endsWith(c.reason + u'\n' + kMayBeDeleted)) << told.toStdString();
        EXPECT_EQ(FileData(aside), c.kept) << "set aside whole";
        EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
        EXPECT_EQ(OpenedBanner(), c.banner);
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
        ASSERT_TRUE(QFile::remove(aside));
    }
}

// Export after a kill at the question, before the version is opened again: the archive carries
// the technician's configuration as the panel's file, and no kept folder.
TEST_P(ConventionalCutRun, AnExportBeforeTheVersionIsOpenedCarriesTheTechniciansConfiguration)
{
    ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    const QString archive = ExportPlant(*this, Sandbox.Home());
    EXPECT_EQ(Dialogs.Shown, QStringList{QStringLiteral("Project Plant exported!")});
    const QStringList entries = ZipEntryNames(archive);
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.contains(QStringLiteral("/."))) << entry.toStdString();
    QTemporaryDir unpacked;
    ASSERT_TRUE(unpacked.isValid());
    QString error;
    ASSERT_TRUE(UnpackArchive(archive, unpacked.path(), &error)) << error.toStdString();
    const QByteArray carried = FileData(unpacked.filePath(QStringLiteral("01_00_00/") + PanelName + QStringLiteral(".XML")));
    EXPECT_TRUE(carried.contains("Lobby"));
    EXPECT_FALSE(carried.contains("Station 12"));
}

// A history at its cap (the 30 events the panel holds and 1,970 older ones) read again: nothing
// new came, so nothing changes; a read that brings 3 new events gives way for them with the 3
// oldest.
TEST_P(ConventionalCutRun, AHistoryAtItsCapKeepsEveryEventAReadBringsAgain)
{
    QList<int> minutes;
    for (int minute = 1; minute <= 30; ++minute)
        minutes << minute;
    PanelHistory(minutes);
    ASSERT_NO_FATAL_FAILURE(ReadHistory());
    {
        IXMLEventHistories history = LoadEventHistories(File(".HST"));
        ASSERT_EQ(history.Count(), 30);
        for (int i = 0; i < 1970; ++i) {
            IXMLEventHistory older = history.Add();
            older.Set_Date(QStringLiteral("01/%1/2010").arg(i / 60 % 28 + 1, 2, 10, QLatin1Char('0')));
            older.Set_Time(QStringLiteral("%1:%2").arg(i / 60 / 28, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')));
            older.Set_State(QStringLiteral("Activation"));
            older.Set_Code(QStringLiteral("AC Failure"));
            older.Set_ID(i);
            older.Set_Success(QStringLiteral("Both"));
            older.Set_Delivery(QStringLiteral("Both"));
        }
        history.OwnerDocument().Save(File(".HST"));
    }
    const QStringList full = HistoryEvents();
    ASSERT_EQ(full.size(), 2000);
    const QByteArray before = FileData(File(".HST"));

    ASSERT_NO_FATAL_FAILURE(ReadHistory());
    EXPECT_EQ(HistoryEvents(), full) << "the same events read again";
    EXPECT_EQ(FileData(File(".HST")), before);

    PanelHistory(QList<int>{31, 32, 33} + minutes);
    ASSERT_NO_FATAL_FAILURE(ReadHistory());
    const QStringList after = HistoryEvents();
    ASSERT_EQ(after.size(), 2000);
    EXPECT_EQ(after.first(3), (QStringList{QStringLiteral("07/05/2016 07:31"), QStringLiteral("07/05/2016 07:32"),
                                           QStringLiteral("07/05/2016 07:33")}));
    EXPECT_EQ(after.sliced(3), full.first(1997));
}

// A record that is no date and time on the second page (month 0, day 0, hour 24): the read ends
// there with the box naming the record; the first page goes into the history before the events
// of the read before, the second does not, and no third page is asked for.
TEST_P(ConventionalCutRun, ARecordOfNoDateKeepsThePagesBeforeIt)
{
    struct TFault {
        const char* Name;
        QByteArray Record;
        const char* Shown;
    };
    const TFault faults[] = {
        {"month 0", convsim::Bytes({0x00, 0x05, 0x0F, 0x07, 0x04, 0x85, 0x01, 0x31}), "00/05/2016 07:04"},
        {"day 0", convsim::Bytes({0x07, 0x00, 0x0F, 0x07, 0x04, 0x85, 0x01, 0x31}), "07/00/2016 07:04"},
        {"hour 24", convsim::Bytes({0x07, 0x05, 0x0F, 0x18, 0x04, 0x85, 0x01, 0x31}), "07/05/2016 24:04"},
    };
    for (const TFault& fault : faults) {
        SCOPED_TRACE(fault.Name);
        QFile::remove(File(".HST"));
        PanelHistory({7, 8});
        ASSERT_NO_FATAL_FAILURE(ReadHistory());

        PanelHistory({1, 2, 3, 4, 5, 6, 9});
        End->Panel.HistoryPages[24].second.replace(0, 8, fault.Record);
        End->Panel.Requests.clear();
        ClearDialogs();
        const qsizetype windows = Modals.Seen.size();
        const QString box = QStringLiteral("Event history record 4 is no date and time: %1. The history read has ended.")
                                .arg(QLatin1String(fault.Shown));
        TCommunication* link = Window->Model().ConventionalLink();
        ASSERT_TRUE(Run("Read Panel &History",
                        [&] { return Dialogs.Shown.contains(box) && !link->OperationRunning(); }))
            << Trace();
        EXPECT_EQ(Dialogs.Shown, QStringList{box}) << Trace();
        EXPECT_EQ(End->Panel.Summary().filter(QStringLiteral("history")),
                  (QStringList{QStringLiteral("history 0"), QStringLiteral("history 24")}))
            << Trace();
        EXPECT_FALSE(CommunicationText().contains(QStringLiteral("Event History Read Successful"))) << Trace();
        EXPECT_EQ(Modals.Seen.size(), windows) << "no history report" << Trace();
        EXPECT_EQ(HistoryMinutes(), (QList<int>{1, 2, 3, 7, 8}));
    }
}

// The version folder as a kill at each file step of a read leaves it (taken during the read and
// at the question, and put together from them for the steps between): the next opening leaves
// the technician's configuration as the panel's, or after Yes only, the data read; no box, and
// nothing of the program's own left in the folder.
TEST_P(ConventionalCutRun, AKillAtEveryFileStepLeavesTheTechniciansConfigurationOrAfterYesTheDataRead)
{
    const QString during = Sandbox.Home() + QStringLiteral("/during");
    bool duringCopied = false;
    End->Panel.Unanswered = [&](const QByteArray& packet) {
        if (!duringCopied && IsReadRequest(packet))
            duringCopied = CopyTree(ProjectFolder(), during);
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    End->Panel.Unanswered = nullptr;
    ASSERT_TRUE(duringCopied);
    const QString keptName = KeptFolders().value(0);
    const QString xml = PanelName + QStringLiteral(".XML");
    const QString beforeRead = during + u'/' + xml;
    ASSERT_TRUE(FileData(beforeRead).contains("Lobby"));
    ASSERT_TRUE(QDir(during).exists(keptName)) << "one kept folder for the read";

    struct TStep {
        const char* name;
        bool fromQuestion;                     // else from during the read
        std::function<bool(const QString&)> change; // on the version folder
        const char* banner;
    };
    const auto kept = [&](const QString& folder) { return folder + u'/' + keptName; };
    const TStep steps[] = {
        {"the copy not yet written", false, [&](const QString& f) { return QFile::remove(kept(f) + u'/' + xml); }, "Lobby"},
        {"during the read", false, [](const QString&) { return true; }, "Lobby"},
        {"the data read recorded, not yet written", true,
         [&](const QString& f) { return QFile::remove(f + u'/' + xml) && QFile::copy(beforeRead, f + u'/' + xml); }, "Lobby"},
        {"at the question", true, [](const QString&) { return true; }, "Lobby"},
        {"the record being written again", true,
         [&](const QString& f) { return QFile::copy(kept(f) + QStringLiteral("/.record"), kept(f) + QStringLiteral("/.record.AbCdEf")); },
         "Lobby"},
        {"No, the copy back, its folder not yet removed", true,
         [&](const QString& f) { return QFile::remove(f + u'/' + xml) && QFile::rename(kept(f) + u'/' + xml, f + u'/' + xml); },
         "Lobby"},
        {"Yes, the folder let go, not yet removed", true,
         [&](const QString& f) { return QDir(f).rename(keptName, QStringLiteral(".released-") + keptName.mid(keptName.indexOf(u'-') + 1)); },
         "Station 12"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(QDir(ProjectFolder()).removeRecursively());
        ASSERT_TRUE(CopyTree(step.fromQuestion ? Sandbox.Home() + QStringLiteral("/killed") : during, ProjectFolder()));
        ASSERT_TRUE(step.change(ProjectFolder()));
        ExpectTheNextOpeningKeeps(QString::fromLatin1(step.banner));
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    }
}

// A kept folder with no record (as the program wrote them before it kept one): with no panel's
// file beside it, the copy is all there is and goes back without a word; beside the panel's
// file it is set aside and told with that reason.
TEST_P(ConventionalCutRun, AKeptCopyWithNoRecordGoesBackOnlyWhenItIsAllThereIs)
{
    ASSERT_NO_FATAL_FAILURE(ReadKilledAtTheQuestion());
    for (const bool fileMissing : {true, false}) {
        SCOPED_TRACE(fileMissing ? "no panel's file" : "the panel's file beside it");
        ASSERT_NO_FATAL_FAILURE(Killed());
        const QString kept = ProjectFolder() + KeptFolders().first();
        ASSERT_TRUE(QFile::remove(kept + QStringLiteral("/.record")));
        if (fileMissing) {
            ASSERT_TRUE(QFile::remove(File(".XML")));
        }
        OpenVersion();
        if (fileMissing) {
            EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
            EXPECT_EQ(OpenedBanner(), QStringLiteral("Lobby"));
        } else {
            const QString aside = ProjectFolder() + PanelName + QStringLiteral(".XML.kept-") + kept.mid(kept.lastIndexOf(u'-') + 1);
            EXPECT_EQ(Dialogs.Shown,
                      QStringList{QStringLiteral("Configurations kept while data was read from a panel were not put back:\n"
                                                 "%1.XML is kept as %2: nothing kept with it tells what the read left in "
                                                 "the panel's file\n%3")
                                      .arg(PanelName, aside, kMayBeDeleted)});
            EXPECT_EQ(OpenedBanner(), QStringLiteral("Station 12"));
            QFile::remove(aside);
        }
        EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    }
}

// The data read cannot be stored before the question (the kept folder read-only, or the panel's
// file immutable): nothing is asked, one box says the CU data was not overwritten and which file
// failed, the panel shows the technician's configuration, and the next opening keeps it.
TEST_P(ConventionalCutRun, DataReadThatCannotBeStoredIsSaidAndTheTechniciansConfigurationStays)
{
    for (const bool mounted : {true, false}) {
        SCOPED_TRACE(mounted ? "the kept folder read-only" : "the panel's file immutable");
        TBlock block;
        bool blocked = false;
        End->Panel.Unanswered = [&](const QByteArray& packet) {
            if (!blocked && IsReadRequest(packet))
                blocked = Block(block, mounted);
            return false;
        };
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
        ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
        ClearDialogs();
        const auto told = [this] { return Dialogs.Shown.join(u'|').contains(QStringLiteral("not overwritten")); };
        const bool shown = Run("&Read from Panel", told);
        End->Panel.Unanswered = nullptr;
        if (!blocked)
            GTEST_SKIP() << "no folder or file can be kept from being written here";
        ASSERT_TRUE(shown) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
        EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
        ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
        const QStringList lines = Dialogs.Shown.first().split(u'\n');
        EXPECT_EQ(lines.value(0), QStringLiteral("The CU data was not overwritten with the panel data.")) << Trace();
        EXPECT_TRUE(lines.value(1).contains(mounted ? QStringLiteral(".keeping-") : File(".XML"))) << Trace();
        EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Lobby"));
        EXPECT_TRUE(FileData(File(".XML")).contains("Lobby"));

        block.Lift();
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
        ExpectTheNextOpeningKeeps(QStringLiteral("Lobby"));
    }
}

// No while the copy cannot go back by a rename (its folder read-only: it is written back) or at
// all (the panel's file immutable: a box names the file and says the next opening puts it back).
// The panel shows the technician's configuration, nothing saves the data read, and the next
// opening, once the file can be written, leaves the technician's configuration without a box.
TEST_P(ConventionalCutRun, NoWhosePutBackFailsKeepsTheTechniciansConfiguration)
{
    for (const bool mounted : {true, false}) {
        SCOPED_TRACE(mounted ? "the kept folder read-only" : "the panel's file immutable");
        TBlock block;
        bool blocked = false;
        ClearDialogs();
        ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
            blocked = Block(block, mounted);
            return false;
        }));
        if (!blocked)
            GTEST_SKIP() << "no folder or file can be kept from being written here";
        EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Lobby"));
        if (mounted) {
            EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
            EXPECT_TRUE(FileData(File(".XML")).contains("Lobby"));
        } else {
            ASSERT_EQ(Dialogs.Shown.size(), 1) << Trace();
            const QString box = Dialogs.Shown.first();
            EXPECT_TRUE(box.startsWith(QStringLiteral("The configuration kept could not be put back over the panel's file.\n"))
                        && box.contains(File(".XML")))
                << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("is put back when the project is opened again"))) << box.toStdString();
        }
        block.Lift();
        ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
        EXPECT_FALSE(FileData(File(".XML")).contains("Station 12")) << "nothing saves the data read";
        ExpectTheNextOpeningKeeps(QStringLiteral("Lobby"));
    }
}

// The panel left while the read waits for a reply (its project's node selected, or Exit): the
// panel is never saved on the way (no save of the panel's file is begun in the version folder),
// the technician's configuration goes back over the file, and the data read so far is never in
// it, not for a moment.
class ConventionalReadLeft : public ConventionalCutRun {
protected:
    // The panel written "Station 12", the project then saying "Lobby", read until the request of
    // the second banner line, which is held: the panel on show holds "Station 12".
    void ReadHeldAfterTheBanner()
    {
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
        ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
        ASSERT_NO_FATAL_FAILURE(HangUp());
        ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
        Before = PanelFileText(File(".XML"));
        End->Panel.Unanswered = [this](const QByteArray& packet) {
            Held = Held || (IsReadRequest(packet) && packet.size() > 4 && quint8(packet[3]) == 0x11 && quint8(packet[4]) == 0x6F);
            return Held;
        };
        Trigger("mnuCommunication", "&Read from Panel");
        ASSERT_TRUE(RunUntil([this] { return Held; })) << Trace();
        Settle();
        ASSERT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), QStringLiteral("Station 12"))
            << "the panel on show holds what was read";
        Writes.emplace(ProjectFolder());
        ASSERT_TRUE(Writes->IsValid());
    }
    void ExpectNothingOfTheReadWritten()
    {
        const QStringList written = Writes->Names();
        EXPECT_TRUE(written.filter(PanelName + QStringLiteral(".XML.")).isEmpty()) << written.join(u' ').toStdString();
        EXPECT_EQ(PanelFileText(File(".XML")), Before);
        EXPECT_TRUE(KeptFolders().isEmpty()) << KeptFolders().join(u' ').toStdString();
    }

    QString Before;
    bool Held = false;
    std::optional<TFolderWrites> Writes;
};

TEST_P(ConventionalReadLeft, ForTheProjectsNodeNeverWritesTheDataReadSoFar)
{
    ASSERT_NO_FATAL_FAILURE(ReadHeldAfterTheBanner());
    ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    EXPECT_TRUE(RunUntil([this] { return KeptFolders().isEmpty(); })) << "the read ends";
    ExpectNothingOfTheReadWritten();
}

TEST_P(ConventionalReadLeft, ByExitNeverWritesTheDataReadSoFar)
{
    ASSERT_NO_FATAL_FAILURE(ReadHeldAfterTheBanner());
    Trigger("&Project", "E&xit");
    EXPECT_TRUE(RunUntil([] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); });
    })) << "the program closes";
    ExpectNothingOfTheReadWritten();
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalReadLeft,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// A second program opens the version while this one waits on its read (during the read, then
// at the question): it leaves the kept folder alone and says a read there waits for its answer;
// this program's answer then holds (No keeps "Lobby", Yes takes "Station 12").
TEST_P(ConventionalCutRun, ASecondProgramNeverSettlesAReadThatWaitsForItsAnswer)
{
    const QString projectFile = ProjectFolder() + QStringLiteral("Project.XML");
    ASSERT_TRUE(QFileInfo::exists(projectFile));
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "opened at the question, Yes" : "opened during the read, No");
        QString told;
        bool opened = false;
        End->Panel.Unanswered = [&](const QByteArray& packet) {
            if (!yes && !opened && IsReadRequest(packet)) {
                opened = true;
                told = SecondProgramOpens(projectFile, Sandbox.Home());
            }
            return false;
        };
        ClearDialogs();
        ASSERT_NO_FATAL_FAILURE(WriteThenRead([&] {
            if (yes) {
                opened = true;
                told = SecondProgramOpens(projectFile, Sandbox.Home());
            }
            return yes;
        }));
        End->Panel.Unanswered = nullptr;
        ASSERT_TRUE(opened);
        EXPECT_TRUE(told.contains(PanelName + QStringLiteral(": another program waits for the answer to a read from this panel")))
            << told.toStdString();
        EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_1().trimmed(), yes ? QStringLiteral("Station 12") : QStringLiteral("Lobby"));
        EXPECT_TRUE(FileData(File(".XML")).contains(yes ? "Station 12" : "Lobby"));
        EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
        EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalCutRun,
                         ::testing::Values(TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
