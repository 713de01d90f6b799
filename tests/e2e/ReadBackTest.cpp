// What a configuration read from an addressable panel leaves behind, driven through the program's
// menus against the store-and-return panel simulator: a read cut off by the panel changes no
// file of the panel, neither at once nor through the panel objects at the exit, on the first read
// of a session as after the panel was opened again; the loop status history reaches its file only
// when a read ends; a read kept apart because of link errors says so in the status window.

#include "AddressablePanelFixture.h"
#include "CaseName.h"
#include "TestBytes.h"

#include "core/PropBanner.h"


#include <algorithm>
#include <deque>

namespace zel::test {
namespace {

const QString kOverwrite = QStringLiteral("Overwrite CU data with panel data?");

// A configuration read request (0x84) for a block of that destination (and loop, when given).
std::function<bool(const QByteArray&)> ReadOf(int destination, int loop = -1)
{
    return [destination, loop](const QByteArray& request) {
        return request.size() > 5 && quint8(request[3]) == 0x84 && quint8(request[4]) == destination
            && (loop < 0 || quint8(request[5]) == loop);
    };
}

class ReadBack : public AddressablePanelFixture {
protected:
    void SetUp() override
    {
        AddressablePanelFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPanel(kKvrC));
    }

    // The files a read fills.
    std::map<QString, QByteArray> ReadBackFiles() const
    {
        return {{".ACT", FileBytes(File(".ACT"))}, {".AMP", FileBytes(File(".AMP"))}, {".DLS", FileBytes(File(".DLS"))}};
    }
};

struct TCutCase {
    const char* Name;
    // The panel was written (and so connected) before, then opened again.
    bool OpenedAgain;
    // The request whose reply the panel cuts in half before it closes the connection.
    std::function<bool(const QByteArray&)> CutAt;
};
void PrintTo(const TCutCase& c, std::ostream* os) { *os << c.Name; }

class ReadCutOff : public ReadBack, public ::testing::WithParamInterface<TCutCase> {};

// The panel cuts the read off: what the files held before the read is what they hold while it
// runs (a kill there leaves them so), after it, and after the program has saved its open panels
// at the exit.
TEST_P(ReadCutOff, ChangesNoFileNowNorAtTheExit)
{
    const TCutCase& c = GetParam();
    if (c.OpenedAgain) {
        ASSERT_NO_FATAL_FAILURE(PanelHoldsItsOwnConfiguration());
        ASSERT_NO_FATAL_FAILURE(OpenThePanelAgain());
    }
    const std::map<QString, QByteArray> before = ReadBackFiles();
    ASSERT_FALSE(before.at(".ACT").isEmpty());
    ASSERT_FALSE(before.at(".DLS").isEmpty());
    std::map<QString, QByteArray> whileReading;
    End->HalfReplyThenCloseOn = [&](const QByteArray& request) {
        if (!c.CutAt(request))
            return false;
        whileReading = ReadBackFiles();
        return true;
    };
    Answer(kOverwrite, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return !whileReading.empty(); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();

    EXPECT_EQ(whileReading, before) << "a kill during the read leaves the files as they were";
    EXPECT_EQ(ReadBackFiles(), before);
    Program->Close();
    Settle();
    EXPECT_EQ(WithoutSaveStamp(FileBytes(File(".ACT"))), WithoutSaveStamp(before.at(".ACT")));
    EXPECT_EQ(WithoutSaveStamp(FileBytes(File(".AMP"))), WithoutSaveStamp(before.at(".AMP")));
    EXPECT_EQ(FileBytes(File(".DLS")), before.at(".DLS"));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, ReadCutOff,
    ::testing::Values(TCutCase{"FirstReadAtTheDialerBlock", false, ReadOf(1)},
                      TCutCase{"FirstReadAtTheFirstIPReceiverBlock", false, ReadOf(4)},
                      TCutCase{"OpenedAgainAtTheDialerBlock", true, ReadOf(1)},
                      TCutCase{"OpenedAgainAtADeviceOfLoop1", true, ReadOf(2, 1)}),
    [](const auto& info) { return CaseName(info.param.Name); });

// A read that ends takes the loop status history the read brought into its file.
TEST_F(ReadBack, AReadThatEndsSavesTheLoopStatusHistory)
{
    const QByteArray before = FileBytes(File(".DLS"));
    ASSERT_TRUE(before.contains("LastUpdate=\"N/A\""));
    Answer(kOverwrite, false);

    Trigger("mnuADXCommunication", "Read From Panel");
    ASSERT_TRUE(RunUntil([&] { return Dialogs.Asked.contains(kOverwrite); }, 20000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();

    EXPECT_FALSE(FileBytes(File(".DLS")).contains("LastUpdate=\"N/A\"")) << "the status read at the connect is kept";
}

struct TKeptApartCase {
    const char* Name;
    // Replies the panel leaves out (the link sends their requests again).
    std::deque<TFault> Faults;
    const char* Told;
};
void PrintTo(const TKeptApartCase& c, std::ostream* os) { *os << c.Name; }

class ReadKeptApart : public ReadBack, public ::testing::WithParamInterface<TKeptApartCase> {};

// Replies the panel leaves out cost the link a time-out and a resend each; the read ends, its
// data is kept in ".ACT" and not merged, and the status window says so and why.
TEST_P(ReadKeptApart, TheStatusWindowSaysWhy)
{
    const TKeptApartCase& c = GetParam();
    End->Panel.Faults = c.Faults;
    Answer(kOverwrite, true);

    Trigger("mnuADXCommunication", "Read From Panel");
    const QString told = QString::fromUtf8(c.Told).arg(PanelName + QStringLiteral(".ACT"));
    ASSERT_TRUE(RunUntil([&] { return StatusLines().contains(told); }, 60000)) << Trace();
    ASSERT_TRUE(RunUntil([this] { Settle(); return Quiet(); })) << Trace();
    EXPECT_FALSE(Dialogs.Asked.contains(kOverwrite)) << Trace();
    EXPECT_TRUE(StatusWindowLines().contains(told)) << Trace();
}

std::deque<TFault> Dropped(std::initializer_list<int> requests)
{
    std::deque<TFault> faults(std::size_t(std::max(requests)) + 1, TFault::None);
    for (int i : requests)
        faults[std::size_t(i)] = TFault::NoReply;
    return faults;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ReadKeptApart,
    ::testing::Values(TKeptApartCase{"OneResentReply", Dropped({6}),
                                     "The data read from the panel was kept in %1 and not merged into the project because "
                                     "of one communication error."},
                      TKeptApartCase{"TwoResentReplies", Dropped({6, 9}),
                                     "The data read from the panel was kept in %1 and not merged into the project because "
                                     "of 2 communication errors."}),
    [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
