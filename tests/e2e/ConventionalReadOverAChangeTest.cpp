// A configuration read from a conventional panel whose file another program or a hand changed
// since this program read it. The panel was written "Station 12"; the project then says "Lobby";
// a comment and a second banner line "HANDEDIT" are added to the panel's file by hand, before the
// read or while the panel is read. Before the data read goes over that file the box of files
// changed on disk asks, as every save asks: Cancel leaves the file byte for byte and the panel as
// it was before the read; Keep the File on Disk leaves the file and shows it; Save As saves the
// project as it was before the read in another version; Write Over It writes the data read, and
// "Overwrite CU data with panel data?" answered No then puts the file back as it was before the
// write, byte for byte, and the panel as it was before the read. A read with nothing changed on
// disk asks nothing more, and No leaves even the save stamp of a file nobody changed.

#include "ConventionalCutRunFixture.h"
#include "ProgramLevelLoop.h"

#include "app/project/FormSaveAs.h"
#include "panels/VoxPanel.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <optional>

namespace zel::test {
namespace {

enum class THand { None, BeforeTheRead, DuringTheRead };

struct TReadOverCase {
    const char* Name;
    const char* Caption;
    int Code;
    TConvLine Line;
    THand Hand;
    // The answer in the box of files changed on disk, and to the overwrite question.
    TSaveFailureChoice Box;
    bool Overwrite;
};

constexpr TReadOverCase kCases[] = {
    {"TorB modem Cancel", "TorB", 5, TConvLine::Modem, THand::BeforeTheRead, TSaveFailureChoice::Cancel, true},
    {"TorB modem Keep", "TorB", 5, TConvLine::Modem, THand::BeforeTheRead, TSaveFailureChoice::KeepFileOnDisk, true},
    {"TorB modem SaveAs", "TorB", 5, TConvLine::Modem, THand::BeforeTheRead, TSaveFailureChoice::SaveAs, true},
    {"TorB modem WriteOver Yes", "TorB", 5, TConvLine::Modem, THand::BeforeTheRead, TSaveFailureChoice::WriteOver, true},
    {"TorB modem WriteOver No", "TorB", 5, TConvLine::Modem, THand::BeforeTheRead, TSaveFailureChoice::WriteOver, false},
    {"TorB modem changed during the read WriteOver No", "TorB", 5, TConvLine::Modem, THand::DuringTheRead,
     TSaveFailureChoice::WriteOver, false},
    {"TorB modem changed during the read Cancel", "TorB", 5, TConvLine::Modem, THand::DuringTheRead,
     TSaveFailureChoice::Cancel, true},
    {"VoxB cable WriteOver No", "VoxB", 6, TConvLine::Cable, THand::BeforeTheRead, TSaveFailureChoice::WriteOver, false},
    {"VoxB cable Cancel", "VoxB", 6, TConvLine::Cable, THand::BeforeTheRead, TSaveFailureChoice::Cancel, true},
    {"TorC modem unchanged No", "TorC", 10, TConvLine::Modem, THand::None, TSaveFailureChoice::Cancel, false},
    {"TorC modem unchanged Yes", "TorC", 10, TConvLine::Modem, THand::None, TSaveFailureChoice::Cancel, true},
    {"VoxB cable unchanged No", "VoxB", 6, TConvLine::Cable, THand::None, TSaveFailureChoice::Cancel, false},
};

// A comment and the second banner line "HANDEDIT" put into the panel's file by hand; what the
// file holds then.
QByteArray ChangeByHand(const QString& file)
{
    QString text = QString::fromLatin1(FileData(file));
    static const QRegularExpression line2(QStringLiteral("LCDMessage2=\"[^\"]*\""));
    EXPECT_TRUE(text.contains(line2));
    text.replace(line2, QStringLiteral("LCDMessage2=\"HANDEDIT\""));
    text.insert(text.lastIndexOf(QStringLiteral("</")), QStringLiteral("<!-- checked on site -->\n"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.toLatin1());
    out.close();
    return FileData(file);
}

std::vector<TConvCase> Panels()
{
    std::vector<TConvCase> panels;
    for (const TReadOverCase& c : kCases)
        panels.push_back({c.Name, c.Caption, TDialerModel::TORDACT, c.Code, c.Line});
    return panels;
}

class ConventionalReadOverAChange : public ConventionalPanelChecks {
protected:
    const TReadOverCase& Case() const
    {
        for (const TReadOverCase& c : kCases)
            if (qstrcmp(c.Name, GetParam().Name) == 0)
                return c;
        return kCases[0];
    }

    // The panel's document as the program holds it, as a save would write it, and whether it
    // counts its file as changed by another since this program read it.
    QByteArray Held() const
    {
        TPanelBase* panel = Window->Model().Panel();
        if (auto* conv = dynamic_cast<TConvPanel*>(panel))
            return conv->XMLConvPanel().OwnerDocument().SaveToData();
        if (auto* vox = dynamic_cast<TVoxPanel*>(panel))
            return vox->XMLVoxPanel().OwnerDocument().SaveToData();
        return {};
    }
    bool HeldCountsTheFileChanged() const
    {
        TPanelBase* panel = Window->Model().Panel();
        if (auto* conv = dynamic_cast<TConvPanel*>(panel))
            return conv->XMLConvPanel().OwnerDocument().ChangedOnDisk();
        if (auto* vox = dynamic_cast<TVoxPanel*>(panel))
            return vox->XMLVoxPanel().OwnerDocument().ChangedOnDisk();
        return false;
    }

    QString Banner(int line) const
    {
        TPanelBase* panel = Window->Model().Panel();
        if (!panel)
            return QStringLiteral("(no panel)");
        return (line == 1 ? panel->PropBanner()->Line_1() : panel->PropBanner()->Line_2()).trimmed();
    }

    std::string Said() const { return (QStringLiteral("\nsaid: ") + Dialogs.Said.join(QStringLiteral(" | "))).toStdString(); }
};

TEST_P(ConventionalReadOverAChange, WritesTheDataReadOnlyAsTheTechnicianSays)
{
    const TReadOverCase& c = Case();
    ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
    ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
    ASSERT_NO_FATAL_FAILURE(HangUp());
    ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
    const QByteArray held = Held();
    ASSERT_FALSE(held.isEmpty());
    ASSERT_FALSE(Window->Model().Panel()->HasUnsavedChanges());

    // What the file holds before the data read could go over it.
    QByteArray onDisk = FileData(File(".XML"));
    if (c.Hand == THand::BeforeTheRead)
        onDisk = ChangeByHand(File(".XML"));
    // While the read runs: at the panel's first read request, answered as ever.
    bool changedDuring = false;
    if (c.Hand == THand::DuringTheRead)
        End->Panel.Override = [&](const QByteArray& packet) -> std::optional<QByteArray> {
            if (!changedDuring && packet.size() > 1 && quint8(packet[1]) == 0x84) {
                changedDuring = true;
                onDisk = ChangeByHand(File(".XML"));
            }
            return std::nullopt;
        };
    const auto noMoreChanges = qScopeGuard([this] { End->Panel.Override = nullptr; });
    // Save As, answered in its dialog: the project saved as "Plant Copy".
    int saveAsRuns = 0;
    QString saved;
    Window->RunSaveAsDialog = [&](const QString& name) -> std::optional<TFormZelcor::TSaveAsChoice> {
        ++saveAsRuns;
        TFormSaveAs dialog(Window->Model().Project(), Window);
        dialog.AssignProject(name);
        dialog.edProject->setText(QStringLiteral("Plant Copy"));
        dialog.accept();
        if (dialog.result() != QDialog::Accepted)
            return std::nullopt;
        saved = TADXFiles::Instance().GetProjectVersionPath(dialog.ProjectNameText(), dialog.Version);
        return TFormZelcor::TSaveAsChoice{dialog.ProjectNameText(), dialog.Version};
    };
    Dialogs.ChangedOnDisk.clear();
    Dialogs.Said.clear();
    Dialogs.ChangedOnDiskReply = [&c](const QString&) { return c.Box; };
    Answer(kOverwrite, c.Overwrite);
    Modals.Seen.clear();

    const bool changed = c.Hand != THand::None;
    const bool written = !changed || c.Box == TSaveFailureChoice::WriteOver;
    TCommunication* link = Window->Model().ConventionalLink();
    ASSERT_TRUE(Run("&Read from Panel", [&] {
        return (written ? Dialogs.Asked.contains(kOverwrite) : !Dialogs.ChangedOnDisk.isEmpty()) && !link->OperationRunning();
    })) << Trace() << Said();
    Settle();
    EXPECT_EQ(changedDuring, c.Hand == THand::DuringTheRead);

    // The box of files changed on disk asks once, naming the panel's file, and only when it
    // changed; the overwrite question comes only after the data read was written.
    EXPECT_EQ(Dialogs.ChangedOnDisk.size(), changed ? 1 : 0) << Said();
    if (changed && !Dialogs.ChangedOnDisk.isEmpty()) {
        EXPECT_TRUE(Dialogs.ChangedOnDisk.first().contains(QDir::toNativeSeparators(File(".XML")))) << Said();
    }
    EXPECT_EQ(Dialogs.Asked.contains(kOverwrite), written) << Said();
    EXPECT_EQ(saveAsRuns, c.Box == TSaveFailureChoice::SaveAs && changed ? 1 : 0);

    if (written && c.Overwrite) {
        EXPECT_TRUE(FileData(File(".XML")).contains("Station 12"));
        EXPECT_FALSE(FileData(File(".XML")).contains("HANDEDIT"));
        EXPECT_EQ(Banner(1), QStringLiteral("Station 12"));
        // What the panel did not report is not written into the file as unknown.
        EXPECT_FALSE(FileData(File(".XML")).contains("RRM3_A=\"Unknown\"")) << FileData(File(".XML")).constData();
        return;
    }
    // The panel's file, byte for byte, as it was before the data read could go over it.
    EXPECT_TRUE(FileData(File(".XML")) == onDisk) << FileData(File(".XML")).constData();
    if (c.Box == TSaveFailureChoice::SaveAs && changed) {
        // The project goes on under the new name, as it was before the read.
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_EQ(QDir::cleanPath(Window->Model().Project()->Folder()), QDir::cleanPath(saved));
        const QByteArray copy = FileData(QDir(saved).filePath(PanelName + QStringLiteral(".XML")));
        EXPECT_FALSE(copy.contains("Station 12")) << copy.constData();
        EXPECT_TRUE(copy.contains("Lobby")) << copy.constData();
        return;
    }
    if (c.Box == TSaveFailureChoice::KeepFileOnDisk && changed) {
        // The panel shows what its file holds.
        EXPECT_EQ(Banner(2), QStringLiteral("HANDEDIT"));
        EXPECT_EQ(Banner(1), QStringLiteral("Lobby"));
    } else {
        // The panel holds what it held before the read, the file changed by another still
        // counted as changed: a save of a change typed would ask again.
        EXPECT_TRUE(Held() == held) << Held().constData();
        EXPECT_EQ(HeldCountsTheFileChanged(), changed);
        EXPECT_EQ(Banner(1), QStringLiteral("Lobby"));
        EXPECT_FALSE(Window->Model().Panel()->HasUnsavedChanges());
    }
    // Nothing of the read is saved on the way out either.
    ASSERT_NO_FATAL_FAILURE(HangUp());
    Dialogs.ChangedOnDiskReply = {};
    Trigger("&Project", "E&xit");
    ASSERT_TRUE(RunUntil([this] { return Window->Model().IsShutDown(); })) << Said();
    EXPECT_TRUE(FileData(File(".XML")) == onDisk) << FileData(File(".XML")).constData();
}

INSTANTIATE_TEST_SUITE_P(Answers, ConventionalReadOverAChange, ::testing::ValuesIn(Panels()),
                         [](const auto& info) { return CaseName(info.param.Name); });

// The program killed while it waits on the technician, the file changed by hand: at the box of
// files changed on disk (changed before the read), or at the overwrite question after Write Over
// It (changed while the panel was read). The disk as the kill left it opens with the panel's file
// as the hand left it, byte for byte, and nothing of the program's own left behind.
class ConventionalReadOverAChangeKilled : public ConventionalCutRun {};

TEST_P(ConventionalReadOverAChangeKilled, TheNextOpeningLeavesTheFileAsTheHandLeftIt)
{
    const bool atTheQuestion = QByteArray(GetParam().Name).contains("question");
    ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
    ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
    ASSERT_NO_FATAL_FAILURE(HangUp());
    ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
    QByteArray onDisk;
    bool changedDuring = false;
    if (atTheQuestion)
        End->Panel.Override = [&](const QByteArray& packet) -> std::optional<QByteArray> {
            if (!changedDuring && IsReadRequest(packet)) {
                changedDuring = true;
                onDisk = ChangeByHand(File(".XML"));
            }
            return std::nullopt;
        };
    else
        onDisk = ChangeByHand(File(".XML"));
    const auto noMoreChanges = qScopeGuard([this] { End->Panel.Override = nullptr; });

    const QString killed = Sandbox.Home() + QStringLiteral("/killed");
    bool copied = false;
    Dialogs.ChangedOnDiskReply = [&](const QString&) {
        if (atTheQuestion)
            return TSaveFailureChoice::WriteOver;
        copied = CopyTree(ProjectFolder(), killed);
        return TSaveFailureChoice::Cancel;
    };
    Dialogs.Reply = [&](const QString& question) {
        if (question.contains(kOverwrite))
            copied = CopyTree(ProjectFolder(), killed);
        return true;
    };
    TCommunication* link = Window->Model().ConventionalLink();
    ASSERT_TRUE(Run("&Read from Panel", [&] { return copied && !link->OperationRunning(); })) << Trace();
    ASSERT_NO_FATAL_FAILURE(HangUp());
    ASSERT_EQ(changedDuring, atTheQuestion);

    // The disk as the kill left it.
    ASSERT_NO_FATAL_FAILURE(LeaveThePanel());
    ASSERT_TRUE(QDir(ProjectFolder()).removeRecursively());
    ASSERT_TRUE(CopyTree(killed, ProjectFolder()));
    ASSERT_EQ(KeptFolders().size(), 1);
    ClearDialogs();

    OpenVersion();
    EXPECT_TRUE(FileData(File(".XML")) == onDisk) << FileData(File(".XML")).constData();
    EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
    ASSERT_NO_FATAL_FAILURE(SelectThePanel());
    ASSERT_NE(Window->Model().Panel(), nullptr);
    EXPECT_EQ(Window->Model().Panel()->PropBanner()->Line_2().trimmed(), QStringLiteral("HANDEDIT"));
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Dialogs.Shown.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kills, ConventionalReadOverAChangeKilled,
    ::testing::Values(TConvCase{"TorB modem at the box", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                      TConvCase{"TorB modem at the question", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
    [](const auto& info) { return CaseName(info.param.Name); });

// A signal while the program waits on the technician, the file changed by hand before the read:
// at the box of files changed on disk, or at the overwrite question after Write Over It. Each
// box ends as a signal ends it (Cancel, No), nothing more is shown, the program ends, and the
// panel's file is as the hand left it, byte for byte, with nothing of the program's own left
// beside it.
class ConventionalReadOverAChangeAtASignal : public ConventionalCutRun {};

TEST_P(ConventionalReadOverAChangeAtASignal, EndsTheProgramAndKeepsTheFileOnDisk)
{
    const bool atTheQuestion = QByteArray(GetParam().Name).contains("question");
    ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Station 12")));
    ASSERT_TRUE(Run("&Write to Panel", Shows("Download Successful"))) << Trace();
    ASSERT_NO_FATAL_FAILURE(HangUp());
    ASSERT_NO_FATAL_FAILURE(SetBanner(QStringLiteral("Lobby")));
    const QByteArray onDisk = ChangeByHand(File(".XML"));
    ClearDialogs();
    Dialogs.ChangedOnDisk.clear();
    Dialogs.ChangedOnDiskReply = [&](const QString&) {
        if (atTheQuestion)
            return TSaveFailureChoice::WriteOver;
        Program->Close();
        return TSaveFailureChoice::Cancel;
    };
    Dialogs.Reply = [&](const QString& question) {
        if (question.contains(kOverwrite))
            Program->Close();
        return false;
    };

    ASSERT_TRUE(RunAtTheProgramsLevel([this] { Trigger("mnuCommunication", "&Read from Panel"); },
                                      [this] { return Window->Model().IsShutDown() && !Window->isVisible(); }))
        << Trace();

    EXPECT_EQ(Dialogs.ChangedOnDisk.size(), 1) << Trace();
    EXPECT_EQ(Dialogs.Asked.contains(kOverwrite), atTheQuestion) << Trace();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
    EXPECT_FALSE(Window->ExitFailed()) << Window->ExitError().toStdString();
    EXPECT_TRUE(FileData(File(".XML")) == onDisk) << FileData(File(".XML")).constData();
    EXPECT_TRUE(OwnFolders().isEmpty()) << OwnFolders().join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ConventionalReadOverAChangeAtASignal,
    ::testing::Values(TConvCase{"TorB modem at the box", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem},
                      TConvCase{"TorB modem at the question", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
