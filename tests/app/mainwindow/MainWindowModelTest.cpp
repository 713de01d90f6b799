// Start-up, log-on outcome, shutdown, tool windows and the renames of the main window's model.
#include "tests/app/users/StartupFixture.h"

#include "devices/DefaultDevices.h"
#include "panels/ADXPanel.h"
#include "panels/ADXPanelModels.h"
#include "panels/PropProject.h"
#include "schemas/DocumentSeeding.h"
#include "schemas/DocumentWriters.h"
#include "schemas/SmallDocumentTemplates.h"
#include "schemas/Users.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel::test {
namespace {

// A missing or unreadable file gives an empty array, the same as an empty file, so comparing with
// known text fails without a separate check that the file exists.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and on failure leaves only this helper; the calling test goes
// on. The file is closed on return, so a time set afterwards with SetModified is not overtaken by
// a late write.
void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// ReadWrite opens the file without emptying it, as WriteOnly would. Call this after the last
// write, since writing sets the time again.
void SetModified(const QString& path, const QDateTime& time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

using ModelStart = StartupFixture;

TEST_F(ModelStart, FirstStartSeedsTheChannelCreatesTheAdministratorAndLogsOn)
{
    TMainWindowModel& model = Make("zelcor", FirstRun());
    ASSERT_TRUE(model.Start()) << Dialogs.Shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(model.Channel(), TChannel::ADX_KVR);
    EXPECT_TRUE(model.NewUser());
    ASSERT_TRUE(model.Users());
    EXPECT_EQ(model.Users()->NumUsers(), 1);
    EXPECT_EQ(model.CurrentAuthority(), TAuthority::Administrator);
    EXPECT_TRUE(QFileInfo::exists(Home("Users.XML")));
    EXPECT_TRUE(QFileInfo::exists(Home("tblModels.XML")));
    EXPECT_TRUE(QFileInfo::exists(Home("DeviceStateBits_Lookup.XML")));
    EXPECT_TRUE(QFileInfo(Home("Projects")).isDir());
    EXPECT_TRUE(QFileInfo(Home("Template")).isDir());
    EXPECT_NE(model.DeviceCatalog(), nullptr);
    EXPECT_NE(model.ConventionalLink(), nullptr);
    EXPECT_NE(model.SessionManager(), nullptr);
    // The newest activity comes first. The start is recorded before anyone has logged on, so
    // nothing stands before its colon, while the logon already carries the user's name.
    EXPECT_EQ(Activities(), (QStringList{QStringLiteral("admin: User Logon"), QStringLiteral(": Application Started")}));
    EXPECT_TRUE(model.Menus().ManagementVisible);
    EXPECT_TRUE(Dialogs.Shown.isEmpty());
}

// The program name given to Make decides the channel: "zelcor" gives ADX_KVR in the test above,
// "Setup.exe" gives Pelk here. For Pelk the lookup documents are left out but the transform
// documents are still written.
TEST_F(ModelStart, ConventionalChannelWritesNoLookupOrCatalog)
{
    TMainWindowModel& model = Make("Setup.exe", FirstRun());
    ASSERT_TRUE(model.Start());
    EXPECT_EQ(model.Channel(), TChannel::Pelk);
    EXPECT_EQ(model.DeviceCatalog(), nullptr);
    for (const TBuiltinDocument& document : LookupSeedDocuments())
        EXPECT_FALSE(QFileInfo::exists(Home(document.FileName))) << document.FileName;
    for (const TBuiltinDocument& document : TransformSeedDocuments())
        EXPECT_TRUE(QFileInfo::exists(Home(document.FileName))) << document.FileName;
}

TEST_F(ModelStart, CancelledFirstAdministratorEndsWithoutALogon)
{
    TMainWindowModel& model = Make("zelcor");
    EXPECT_FALSE(model.Start());
    // The users store stays reachable after this failed start, unlike after Shutdown, so its count
    // can still be read.
    EXPECT_EQ(model.Users()->NumUsers(), 0);
    EXPECT_EQ(Activities(), QStringList{QStringLiteral(": Application Started")});
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << "the program shows no message of its own";
}

TEST_F(ModelStart, LaterStartLogsOnAndNeverReplacesTheUsersFile)
{
    ASSERT_TRUE(Make("zelcor", FirstRun()).Start());
    // Shutdown lets go of the users store before a second model is made over the same home folder,
    // and the bytes read next are what the finished first run left behind.
    Model->Shutdown();
    const QByteArray users = ReadAll(Home("Users.XML"));
    // Older than the program: a built-in document would be rewritten, the users file is not.
    SetModified(Home("Users.XML"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));

    TMainWindowModel& model = Make("zelcor", LogonAs("wrong", "x") + LogonAs("admin", "Secret1"));
    ASSERT_TRUE(model.Start());
    EXPECT_FALSE(model.NewUser());
    EXPECT_EQ(model.CurrentUserName(), QStringLiteral("admin"));
    EXPECT_EQ(ReadAll(Home("Users.XML")), users);
    EXPECT_EQ(LogonMessages.size(), 1) << "one refusal for the wrong name";
}

TEST_F(ModelStart, ThreeWrongPasswordsEndTheProgram)
{
    ASSERT_TRUE(Make("Kvr_CU.exe", FirstRun()).Start());
    Model->Shutdown();
    // The fourth logon has the right password, so a start that allowed one more try would succeed
    // and fail the test.
    TMainWindowModel& model = Make("Kvr_CU.exe", LogonAs("admin", "a") + LogonAs("admin", "b") + LogonAs("admin", "c")
                                                     + LogonAs("admin", "Secret1"));
    EXPECT_FALSE(model.Start());
    EXPECT_EQ(Answers->Remaining(), 2) << "the fourth answer is never asked for";
}

TEST_F(ModelStart, DamagedUsersFileEndsTheStartWithAMessageAndIsKept)
{
    QDir().mkpath(Sandbox.Home());
    WriteText(Home("Users.XML"), "<Users><broken");
    // With answers for a first administrator at hand, a start that took the damaged file for a
    // missing one would create a new user and succeed.
    TMainWindowModel& model = Make("zelcor", FirstRun());
    EXPECT_FALSE(model.Start());
    EXPECT_EQ(Dialogs.Shown.size(), 1);
    EXPECT_EQ(ReadAll(Home("Users.XML")), QByteArray("<Users><broken"));
}

TEST_F(ModelStart, BuiltinDocumentsFollowTheProgramsDate)
{
    QDir().mkpath(Sandbox.Home());
    const QString newer = Home(TransformSeedDocuments()[0].FileName);
    const QString older = Home(TransformSeedDocuments()[1].FileName);
    WriteText(newer, "mine");
    WriteText(older, "old");
    const QDateTime exe = DateTimeFromFileStamp(ExecutableStamp());
    // Times are set after the texts are written, one day either side of the program's stamp. The
    // later file keeps "mine"; the earlier one is replaced and takes the program's stamp.
    SetModified(newer, exe.addDays(1));
    SetModified(older, exe.addDays(-1));
    ASSERT_TRUE(Make("zelcor", FirstRun()).Start());
    EXPECT_EQ(ReadAll(newer), QByteArray("mine"));
    EXPECT_TRUE(ReadAll(older) != QByteArray("old")) << "rewritten from the built-in document";
    EXPECT_EQ(FileStampOf(older), ExecutableStamp());
}

TEST_F(ModelStart, ShutdownRecordsTheExitOnceAndFreesTheStore)
{
    TMainWindowModel& model = Make("zelcor", FirstRun());
    ASSERT_TRUE(model.Start());
    QString error;
    // The first call does the work. The second still returns true but must not add another exit
    // entry, which the count below checks.
    EXPECT_TRUE(model.Shutdown(&error)) << error.toStdString();
    EXPECT_TRUE(model.Shutdown());
    EXPECT_EQ(Activities().first(), QStringLiteral("admin: Exiting Application"));
    EXPECT_EQ(Activities().count(QStringLiteral("admin: Exiting Application")), 1);
    EXPECT_EQ(model.Users(), nullptr);
    EXPECT_EQ(model.SessionManager(), nullptr);
}

TEST_F(ModelStart, ToolWindowsComeBackAsTheyWere)
{
    TMainWindowModel& model = Make("zelcor", FirstRun());
    ASSERT_TRUE(model.Start());
    bool inspector = true;
    bool events = false;
    // The model knows a tool window as a pair of functions, one that tells whether it shows and
    // one that shows or hides it. Plain bools stand in for the windows here.
    model.Inspector = {[&] { return inspector; }, [&](bool on) { inspector = on; }};
    model.EventNotification = {[&] { return events; }, [&](bool on) { events = on; }};
    model.HideToolWindows();
    EXPECT_FALSE(inspector);
    EXPECT_FALSE(events);
    // Restoring brings back just what was showing when the windows were hidden: the inspector was
    // on and returns, the events window was off and stays off.
    model.RestoreToolWindows();
    EXPECT_TRUE(inspector);
    EXPECT_FALSE(events);
}

// ---- Renames ----

class Renames : public StartupFixture {
protected:
    // Leaves two projects on disk, Alpha and Beta, both at version 1, with Alpha open. A failed
    // ASSERT in SetUp makes googletest skip the test body, so the tests can count on this state.
    void SetUp() override
    {
        StartupFixture::SetUp();
        ASSERT_TRUE(Make("zelcor", FirstRun()).Start());
        // Records a posted message as its offset in hexadecimal, a space and the text. Offset 26
        // with a text reads "1a Duplicated Project: Beta"; offset 28 with none reads "1c ",
        // keeping the trailing space.
        Model->Post = [this](int offset, const QString& text) { Posted << QStringLiteral("%1 %2").arg(offset, 0, 16).arg(text); };
        for (const char* name : {"Alpha", "Beta"}) {
            const QString project = QString::fromUtf8(name);
            ASSERT_TRUE(TADXFiles::Instance().CreateNewProjFolder(project, QStringLiteral("1")));
            WriteDocumentIfMissing(TADXFiles::Instance().GetProjectFileName(project, QStringLiteral("1")),
                                   GetProjectTemplate(project, QStringLiteral("1")));
        }
        ASSERT_TRUE(Model->Project()->OpenProject(TADXFiles::Instance().GetProjectFileName(QStringLiteral("Alpha"), QStringLiteral("1"))));
        Model->Project()->SetFolder(TADXFiles::Instance().GetProjectVersionPath(QStringLiteral("Alpha"), QStringLiteral("1")));
    }
    QStringList Posted;
};

TEST_F(Renames, ProjectOntoAnExistingOneIsRefusedAndChangesNothing)
{
    QString oldName = QStringLiteral("Alpha");
    QString newName = QStringLiteral("Beta");
    EXPECT_FALSE(Model->RenameProjectFromInspector(oldName, newName));
    // The names go in by reference: the refusal puts the old name back into newName, so the caller
    // is left holding the name still in force.
    EXPECT_EQ(newName, QStringLiteral("Alpha"));
    EXPECT_EQ(Posted, QStringList{QStringLiteral("1a Duplicated Project: Beta")});
    EXPECT_EQ(Model->Project()->Project_Name(), QStringLiteral("Alpha"));
    EXPECT_TRUE(QFileInfo(TADXFiles::Instance().GetProjPath(QStringLiteral("Alpha"))).isDir());
}

TEST_F(Renames, ProjectMovesItsFolderAndIsRecorded)
{
    QString oldName = QStringLiteral("Alpha");
    QString newName = QStringLiteral("Gamma");
    ASSERT_TRUE(Model->RenameProjectFromInspector(oldName, newName));
    EXPECT_FALSE(QFileInfo::exists(TADXFiles::Instance().GetProjPath(QStringLiteral("Alpha"))));
    EXPECT_TRUE(QFileInfo::exists(TADXFiles::Instance().GetProjectFileName(newName, QStringLiteral("1"))));
    EXPECT_EQ(Model->Project()->Project_Name(), newName);
    EXPECT_EQ(Activities().first(), QStringLiteral("admin: Project Renamed: Alpha -> Gamma"));
    EXPECT_EQ(Posted, QStringList{QStringLiteral("1c ")});
}

TEST_F(Renames, ProjectNameLeavingTheProjectsFolderIsRefused)
{
    QString oldName = QStringLiteral("Alpha");
    // From the Projects folder this path leads one level up into the home folder, which is where
    // the last check looks for a stray folder.
    QString newName = QStringLiteral("../Outside");
    EXPECT_FALSE(Model->RenameProjectFromInspector(oldName, newName));
    EXPECT_TRUE(QFileInfo(TADXFiles::Instance().GetProjPath(QStringLiteral("Alpha"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(Home("Outside")));
}

TEST_F(Renames, ProjectThatCannotBeSavedAtExitIsReported)
{
    // The project file's place is taken by a folder: the save at exit fails.
    const QString file = TADXFiles::Instance().GetProjectFileName(QStringLiteral("Alpha"), QStringLiteral("1"));
    ASSERT_TRUE(QFile::remove(file));
    // The folder inside keeps this one from being empty, so it cannot be removed or replaced as an
    // empty folder could.
    ASSERT_TRUE(QDir().mkpath(file + QStringLiteral("/blocked")));
    QString error;
    EXPECT_FALSE(Model->Shutdown(&error));
    // The project, then the file and why.
    const QStringList lines = error.split(u'\n');
    ASSERT_GE(lines.size(), 2) << error.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Cannot save the project Alpha"));
    EXPECT_TRUE(lines[1].contains(file)) << error.toStdString();
    EXPECT_GT(lines[1].size(), file.size() + 6) << "a reason beside the file: " << error.toStdString();
    EXPECT_EQ(Activities().first(), QStringLiteral("admin: Exiting Application"));
}

TEST_F(Renames, AddressablePanelKeepsWhatWasReadOnDisk)
{
    TPropProject& project = *Model->Project();
    ASSERT_TRUE(project.AddPanelAsRegion(0, QStringLiteral("P1"), TPanelType::KvrA));
    ASSERT_TRUE(project.NewPanel(TPanelType::KvrA, QStringLiteral("P1")));
    TADXFiles& files = TADXFiles::Instance();
    // Opens one panel file as a KvrA panel. It uses EXPECT_TRUE because a function that returns a
    // value cannot use ASSERT_TRUE.
    const auto open = [&](const QString& file) {
        std::unique_ptr<TADXPanel> panel(NewADXPanel(TPanelType::KvrA));
        EXPECT_TRUE(panel->OpenPanel(file, true)) << file.toStdString();
        panel->Initialize();
        return panel;
    };
    // What the last read returned: one device in the actual copy.
    {
        std::unique_ptr<TADXPanel> actual = open(files.GetActualPanelFileName(QStringLiteral("P1")));
        ASSERT_NE(TADXDeviceStorage::Of(actual.get())->AddDevice(1, 5, TDeviceModel::Sarna_PHOTO, true, 1), nullptr);
        ASSERT_TRUE(actual->SavePanel());
    }
    const QByteArray read = ReadAll(files.GetActualPanelFileName(QStringLiteral("P1")));
    // The four arguments have the same type, so only their order tells them apart: panel, actual,
    // actual map, diagnostic.
    Model->SetPanels(open(files.GetPanelFileName(QStringLiteral("P1"))),
                     open(files.GetActualPanelFileName(QStringLiteral("P1"))),
                     open(files.GetActualMapPanelFileName(QStringLiteral("P1"))),
                     open(files.GetDiagnosticPanelFileName(QStringLiteral("P1"))));
    // This count of 1 gives the 0 after the rename its meaning: the rename empties the actual copy
    // in memory while the file keeps its device.
    ASSERT_EQ(TADXDeviceStorage::Of(Model->ActualPanel())->GetNumDevices(1), 1);

    QString oldName = QStringLiteral("P1");
    QString newName = QStringLiteral("P2");
    ASSERT_TRUE(Model->RenamePanelFromInspector(oldName, newName));
    EXPECT_TRUE(Model->PanelRenamed());
    EXPECT_EQ(TADXDeviceStorage::Of(Model->ActualPanel())->GetNumDevices(1), 0);
    EXPECT_EQ(project.GetPanelInfo(0, 0, 0, QStringLiteral("ItemName")), QStringLiteral("P2"));
    EXPECT_EQ(Activities().first(), QStringLiteral("admin: Rename panel from P1 to P2"));
    const QString renamed = files.GetActualPanelFileName(QStringLiteral("P2"));
    // Shutdown runs before the file is read, so a save at exit that wrote the emptied copy over it
    // would show up in the comparison.
    Model->Shutdown();
    // The rename gives it the panel's new name inside, as every opening names it.
    QByteArray named = read;
    // If the attribute were written in another form, replace would do nothing and the comparison
    // below would fail for a misleading reason.
    ASSERT_TRUE(named.contains("PanelName=\"P1\""));
    named.replace("PanelName=\"P1\"", "PanelName=\"P2\"");
    EXPECT_TRUE(ReadAll(renamed) == named) << "the actual copy on disk is what was read";
}

} // namespace
} // namespace zel::test
