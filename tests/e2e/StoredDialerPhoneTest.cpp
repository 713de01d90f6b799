// A phone number kept by a file of an earlier version that holds more dial characters than the
// panel's dialer keeps: the panel opens with its file as it is, "Validate Project" lists the row,
// and "Write to Panel" stops before anything is sent, with one box naming the account, the row
// and the count: the dialer never gets the number cut.

#include "ConventionalPanelFixture.h"

#include "core/PropAccount.h"
#include "panels/ConvDialerObjects.h"

#include <QRegularExpression>

namespace zel::test {
namespace {

const QString kTooLong = QStringLiteral("5551234567890123456789012");
const QString kFinding = QStringLiteral(
    "Account 2: the row \"Secondary Phone\" holds 25 dial characters, more than the 20 the panel's dialer holds");

class StoredDialerPhone : public ConventionalPanel {
protected:
    TPropAccount* Account2() const
    {
        auto* panel = dynamic_cast<TConvFamilyPanel*>(Window->Model().Panel());
        return panel ? ConvDialerAccount(*panel, 2) : nullptr;
    }
    // The panel file as an earlier version left it: account 2 of the panel's dialer (the first
    // in the file) keeps 25 digits as its second number.
    void StoreTheEarlierNumber()
    {
        ASSERT_NO_FATAL_FAILURE(RewriteThePanelFile([](QString& text) {
            const QRegularExpression account(QStringLiteral("(<Account Number=\"02\"[^>]*SecondaryPhone=\")[^\"]*\""));
            const QRegularExpressionMatch match = account.match(text);
            ASSERT_TRUE(match.hasMatch()) << text.toStdString();
            text.replace(match.capturedStart(), match.capturedLength(), match.captured(1) + kTooLong + u'"');
        }));
        ASSERT_NE(Account2(), nullptr);
        ASSERT_EQ(Account2()->Secondary_Phone(), kTooLong) << "opened whole";
    }
};

// "Write to Panel" stops before anything reaches the line: one box, no request, no dialling, and
// the communication window says the same; the file keeps its number.
TEST_P(StoredDialerPhone, TheWriteIsRefusedBeforeAnythingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(StoreTheEarlierNumber());
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedBeforeAnythingIsSent("&Write to Panel", kFinding));
    EXPECT_FALSE(CommunicationText().contains(QStringLiteral("Successful"))) << Trace();
    Window->CommunicationWindow()->btnExit->click();
    Settle();
    EXPECT_EQ(PanelFileText(File(".XML")), Written) << "the file is never rewritten unasked";
}

// "Validate Project" lists the row in the panel's validation report; once the number fits the
// dialer it finds nothing.
TEST_P(StoredDialerPhone, ProjectValidationListsIt)
{
    ASSERT_NO_FATAL_FAILURE(StoreTheEarlierNumber());
    Modals.Seen.clear();
    ASSERT_NO_FATAL_FAILURE(ExpectValidationFindsOnly(kFinding));

    Account2()->SetSecondary_Phone(kTooLong.left(20));
    ASSERT_NO_FATAL_FAILURE(ExpectValidationFindsNothing());
}

INSTANTIATE_TEST_SUITE_P(EarlierFiles, StoredDialerPhone,
                         ::testing::Values(TConvCase{"TorC cable", "TorC", TDialerModel::TORDACT, 10, TConvLine::Cable},
                                           TConvCase{"VoxB modem", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Modem}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
