// Replies of a conventional or Vox panel that contradict the panel they come from, driven through
// the program's "Communication" menu against the conventional panel simulator: a status reply of
// another panel or dialer after the panel check has passed, a history page whose records are no
// dates, and CRC errors that last through the terminate. Each ends the call with one box and
// keeps nothing of what it refused.

#include "ConventionalPanelFixture.h"

#include "core/PropVoxDialer.h"

namespace zel::test {
namespace {

// The status record of the panel: firmware 4D.CA.18, every zone in alarm and trouble,
// every system trouble; the panel code and dialer generation as given.
QByteArray ForeignStatus(quint8 code, quint8 generation)
{
    QByteArray data(31, '\0');
    data[0] = char(code);
    data[1] = 0x4D, data[2] = char(0xCA), data[3] = 0x18, data[4] = 2;
    data[5] = char(generation);
    data[8] = 0x01; // jumper in
    for (int zone = 0; zone < 15; ++zone)
        data[9 + zone] = 0x11;
    data[28] = char(0xFF);
    return data;
}

class ConventionalReplies : public ConventionalPanelChecks {
protected:
    // The panel's own answer to the panel check, then this data to every later status request.
    void AnswerTheStatusRequestWith(const QByteArray& data)
    {
        End->Panel.Override = [this, data](const QByteArray& p) -> std::optional<QByteArray> {
            const auto isStatus = [](const QByteArray& q) { return q.size() > 1 && quint8(q[1]) == 0x81; };
            if (!isStatus(p) || std::count_if(End->Panel.Requests.begin(), End->Panel.Requests.end(), isStatus) < 2)
                return std::nullopt;
            return data;
        };
    }
    // The call has ended with the box of the text and the link waits for nothing.
    std::function<bool()> EndedWith(const QString& text) const
    {
        return [this, text] {
            TCommunication* link = Window->Model().ConventionalLink();
            return Dialogs.Shown.join(u'\n').contains(text) && link && !link->OperationRunning();
        };
    }
    // Runs on for a while: a second box would come meanwhile.
    void RunOn() { RunUntil([] { return false; }, 500); }
    QStringList Requests(const char* kind) const { return End->Panel.Summary().filter(QLatin1String(kind)); }
};

// The panel check passes; the status request's own reply is of another panel (every model) or of
// another dialer (a plain panel's module): the box of the mismatch once, the terminate, no status
// report, and the ".STA", the panel file and the panel's versions as the last good status left
// them.
TEST_P(ConventionalReplies, AStatusReplyOfAnotherPanelOrDialerKeepsNothing)
{
    ASSERT_NO_FATAL_FAILURE(ReadPanelStatus());
    ASSERT_NO_FATAL_FAILURE(HangUp());
    const QByteArray status = FileData(File(".STA"));
    ASSERT_FALSE(status.isEmpty());
    const QString panelFile = QString::fromLatin1(FileData(File(".XML")));
    const QStringList versions = {PanelObject()->Version(), PanelObject()->Dialer_Version(), PanelObject()->Revision_Level()};
    ASSERT_EQ(versions.first(), QStringLiteral("01.02.0A"));

    const bool plain = dynamic_cast<TConvPanel*>(Window->Model().Panel()) != nullptr;
    struct TFault {
        const char* Name;
        QByteArray Reply;
        QString Box;
    };
    std::vector<TFault> faults = {{"another panel code", ForeignStatus(0x77, 0),
                                   QStringLiteral("Panel Mismatched\nProject Panel is a %1 Panel\nConnected Panel is a Invalid Panel")
                                       .arg(QLatin1String(GetParam().Caption))}};
    if (plain)
        faults.push_back({"another dialer", ForeignStatus(quint8(GetParam().Code), 2),
                          QStringLiteral("Dialer Mismatchted\nProject dialer is a TORDACT\nPanel dialer is a T-DACT")});
    for (const TFault& fault : faults) {
        SCOPED_TRACE(fault.Name);
        AnswerTheStatusRequestWith(fault.Reply);
        End->Panel.Requests.clear();
        ClearDialogs();
        Modals.Seen.clear();
        ASSERT_TRUE(Run("Read Panel &Status", EndedWith(fault.Box))) << Trace();
        RunOn();
        EXPECT_EQ(Dialogs.Shown, QStringList{fault.Box}) << Trace();
        EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
        EXPECT_FALSE(CommunicationText().contains(QStringLiteral("Status Requested"))) << Trace();
        EXPECT_FALSE(Modals.Seen.contains(QStringLiteral("Conventional Panel Status Report"))) << Trace();
        EXPECT_EQ(FileData(File(".STA")), status);
        EXPECT_EQ(QString::fromLatin1(FileData(File(".XML"))), panelFile);
        EXPECT_EQ((QStringList{PanelObject()->Version(), PanelObject()->Dialer_Version(), PanelObject()->Revision_Level()}),
                  versions);
    }
}

// A history page of other bytes (its first record reads 77/202/2025 37:48): the read ends with
// the box naming the record, asks for no page at an offset taken from those bytes, reports no
// success, opens no report and stores nothing.
TEST_P(ConventionalReplies, AHistoryPageOfOtherBytesEndsTheReadAndKeepsNothing)
{
    const QByteArray other = convsim::Bytes({0x4D, 0xCA, 0x18, 0x25, 0x30, 0x96, 0x07, 0x21});
    End->Panel.HistoryPages[0] = {0x77, other + QByteArray(16, char(0x6B))};
    End->Panel.HistoryPages[0x77] = {0x80, QByteArray(8, '\x01')};
    const bool hadHistory = QFile::exists(File(".HST"));
    const QByteArray history = FileData(File(".HST"));
    const qsizetype windows = Modals.Seen.size();
    const QString box = QStringLiteral("Event history record 1 is no date and time: 77/202/2025 37:48. The history read has ended.");

    ASSERT_TRUE(Run("Read Panel &History", EndedWith(box))) << Trace();
    RunOn();
    EXPECT_EQ(Dialogs.Shown, QStringList{box}) << Trace();
    EXPECT_EQ(Requests("history"), QStringList{QStringLiteral("history 0")}) << Trace();
    EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
    EXPECT_FALSE(CommunicationText().contains(QStringLiteral("Event History Read Successful"))) << Trace();
    EXPECT_EQ(Modals.Seen.size(), windows) << Trace();
    EXPECT_EQ(QFile::exists(File(".HST")), hadHistory);
    EXPECT_EQ(FileData(File(".HST")), history);
}

// Three CRC errors fail the exchange, and the reply to the terminate that ends it has a wrong CRC
// too: the call is over, both failures are listed, and "Transmission Failed" is shown once.
TEST_P(ConventionalReplies, CrcErrorsThroughTheTerminateGiveOneBox)
{
    End->Panel.CorruptReplies = 4;
    TCommunication* link = Window->Model().ConventionalLink();
    const QString box = QStringLiteral("Transmission Failed");
    ASSERT_TRUE(Run("Read Panel &Status", [&] {
        return EndedWith(box)() && End->Panel.CorruptReplies == 0 && !link->AwaitingReply();
    })) << Trace();
    RunOn();
    EXPECT_EQ(Dialogs.Shown, QStringList{box}) << Trace();
    EXPECT_EQ(End->Panel.Summary().last(), QStringLiteral("terminate")) << Trace();
    EXPECT_EQ(CommunicationText().count(box), 2) << "both failures listed" << Trace();

    // The next operation starts afresh and succeeds.
    ClearDialogs();
    ASSERT_TRUE(Run("Read Panel &Status", Shows("Status Requested"))) << Trace();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
    ASSERT_NO_FATAL_FAILURE(HangUp());
}

// A Vox dialer whose daylight-saving start month is code 0 (no month): the read tells the value
// it did not take in the communication window, as it tells any other, keeps the month the panel
// had, and goes on to its end.
class VoxDialerReplies : public ConventionalReplies {};

TEST_P(VoxDialerReplies, ADaylightSavingMonthOfCodeZeroIsTold)
{
    End->Panel.DialerMemory[201 + 25] = char(0xB0); // start month 0, end month November
    auto* dialer = dynamic_cast<TPropVoxDialer*>(Dialer());
    ASSERT_NE(dialer, nullptr);
    const TMonth before = dialer->DST_Start_Month();
    Answer(kOverwrite, true);
    ASSERT_TRUE(Run("&Read from Panel", [this] { return Dialogs.Asked.contains(kOverwrite); })) << Trace();
    Settle();
    const QString text = CommunicationText();
    EXPECT_TRUE(text.contains(QStringLiteral("DST_Start_Month: unknown code 0 from the panel, value kept"))) << Trace();
    EXPECT_FALSE(text.contains(QStringLiteral("DST_End_Month"))) << Trace();
    EXPECT_TRUE(text.contains(QStringLiteral("DIALER Read Successful"))) << Trace();
    dialer = dynamic_cast<TPropVoxDialer*>(Dialer());
    ASSERT_NE(dialer, nullptr);
    EXPECT_EQ(dialer->DST_Start_Month(), before);
    EXPECT_EQ(dialer->DST_End_Month(), TMonth::November);
}

INSTANTIATE_TEST_SUITE_P(Vox, VoxDialerReplies,
                         ::testing::Values(TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(PanelsAndLines, ConventionalReplies,
                         ::testing::Values(TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable},
                                           TConvCase{"TorB modem", "TorB", TDialerModel::TORDACT, 5, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
