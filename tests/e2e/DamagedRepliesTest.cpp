// An addressable panel whose replies are damaged, driven through the program's menus against the
// panel simulator: a log-on reply and a terminate reply that cannot be read end in the program's
// own time-out and retries (no hang), and a configuration block that cannot be taken fails the
// read with its reason, asks nothing and leaves the project's files as they were.

#include "AddressablePanelFixture.h"
#include "CaseName.h"

#include <QDirIterator>

namespace zel::test {
namespace {

const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");
const QString kUnreadable = QStringLiteral("The panel's reply could not be read");

class DamagedReplies : public AddressablePanelFixture {
protected:
    // The status window on screen or a message box holds the text.
    bool Told(const QString& text) const
    {
        return StatusWindowLines().join(QLatin1Char('\n')).contains(text) || Dialogs.Shown.join(QLatin1Char('\n')).contains(text);
    }

    // Every file under the project's folder with its bytes.
    std::map<QString, QByteArray> ProjectFiles() const
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(ProjectFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[path] = FileBytes(path);
        }
        return files;
    }
};

TEST_F(DamagedReplies, ALogOnReplyThatCannotBeReadIsSentAgainThenTheConnectFails)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    End->Panel.Script[0x86] = sim::Bytes({0x00}); // one data byte, every time
    Trigger("mnuADXCommunication", "Connect");

    // Three sends 15 s apart, then the retry failure.
    ASSERT_TRUE(RunUntil([this] { return Told(QStringLiteral("Retry Failed and Communications Were Aborted")); }, 60000))
        << Trace();
    ASSERT_TRUE(RunUntil([this] { return Quiet(); })) << Trace();
    EXPECT_EQ(Count(0x86), 3) << Trace();
    EXPECT_EQ(Count(0x81), 0) << "no session was started" << Trace();
    EXPECT_TRUE(StatusLines().join(QLatin1Char('\n')).contains(kUnreadable)) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

// The read opened its own session; the panel answers its terminate with a reply that cannot be
// read: the terminate's time-out ends the session and the read ends, as after a terminate that
// is not answered (a session error: the data read is kept apart, nothing is asked).
struct TTerminateCase {
    const char* Name;
    QByteArray Reply;
};
void PrintTo(const TTerminateCase& c, std::ostream* os) { *os << c.Name; }

class DamagedTerminate : public DamagedReplies, public ::testing::WithParamInterface<TTerminateCase> {};

TEST_P(DamagedTerminate, EndsTheSessionAtItsTimeOutAndTheReadEnds)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    End->Panel.Script[0x85] = GetParam().Reply;
    Answer(kOverwrite, false);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([this] { return Count(0x85) > 0; }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { return StatusLines().contains(QStringLiteral("Configuration Upload Complete")); }, 25000))
        << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    const QStringList lines = StatusLines();
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(kUnreadable)) << Trace();
    EXPECT_LT(lines.indexOf(QStringLiteral("Trying to disconnect. Please Wait...")), lines.lastIndexOf(QStringLiteral("Disconnected...")))
        << Trace();
    EXPECT_EQ(Count(0x85), 1) << "the terminate is not sent again" << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

INSTANTIATE_TEST_SUITE_P(Panel, DamagedTerminate,
                         ::testing::Values(TTerminateCase{"empty", QByteArray()},
                                           TTerminateCase{"one garbage byte", sim::Bytes({0x6B})}),
                         [](const auto& info) { return CaseName(info.param.Name); });

// A configuration block the program cannot take: the read fails with the reason, the overwrite
// question is not asked, and the project's files stay byte for byte as they were.
struct TBlockCase {
    const char* Name;
    TStoreAndReturnPanel::TKey Block;
    std::function<QByteArray(const QByteArray& good)> Damage;
    const char* Reason;
};
void PrintTo(const TBlockCase& c, std::ostream* os) { *os << c.Name; }

class DamagedBlock : public DamagedReplies, public ::testing::WithParamInterface<TBlockCase> {};

TEST_P(DamagedBlock, FailsTheReadWithTheReasonAndAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
    ASSERT_TRUE(Store.Blocks.count(GetParam().Block)) << "written";
    Store.Blocks[GetParam().Block] = GetParam().Damage(Store.Blocks.at(GetParam().Block));
    const std::map<QString, QByteArray> before = ProjectFiles();
    ASSERT_FALSE(before.empty());
    // Were the question asked, Yes would change the project.
    Answer(kOverwrite, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    const QString failed = QStringLiteral("Read from panel failed! ") + QString::fromUtf8(GetParam().Reason);
    ASSERT_TRUE(RunUntil([&] { return Told(failed); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    Settle();

    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_FALSE(Dialogs.Shown.contains(QStringLiteral("Read from panel complete"))) << Trace();
    const std::map<QString, QByteArray> after = ProjectFiles();
    for (const auto& [file, bytes] : before) {
        // The connect's status read keeps the panel's status file up to date.
        if (file.endsWith(QLatin1String(".DLS")))
            continue;
        const auto now = after.find(file);
        EXPECT_TRUE(now != after.end() && now->second == bytes) << file.toStdString() << " changed";
    }
    EXPECT_EQ(after.size(), before.size());
    EXPECT_TRUE(Window->MenuAction(QStringLiteral("Connect"))->isEnabled()) << Trace();
}

INSTANTIATE_TEST_SUITE_P(
    Panel, DamagedBlock,
    ::testing::Values(TBlockCase{"DACT of random bytes", {1, 0, 0}, [](const QByteArray&) { return RandomBytes(135, 0x7F4A7C15); },
                                 "The panel's DACT block gives Dialer Mode the code"},
                      TBlockCase{"short DACT", {1, 0, 0}, [](const QByteArray& good) { return good.left(100); },
                                 "The panel's DACT block is incomplete: 100 of its 135 bytes came."},
                      TBlockCase{"short panel block", {0, 0, 0}, [](const QByteArray& good) { return good.left(64); },
                                 "The panel's panel configuration block is incomplete: 64 of its 120 bytes came."}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
