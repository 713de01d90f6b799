// An access code kept by a file of an earlier version that the panel's keypad cannot enter (a
// letter, or the digit count of another model): the panel opens with its file as it is, and
// no command sends the code; each stops with one box naming the row and what it must hold.
// Once the row holds the panel's digits, the session never sends the old code either.

#include "ConventionalPanelFixture.h"

#include "core/StringCipher.h"

#include <QRegularExpression>

namespace zel::test {
namespace {

class StoredAccessCode : public ConventionalPanel {
protected:
    // What an earlier version kept as the access code (and the old one) of the case's panel: a
    // letter on a plain panel, six digits on a Vox panel of four.
    bool Vox() const { return QLatin1String(GetParam().Caption).startsWith(QLatin1String("Vox")); }
    QString Stored() const { return Vox() ? QStringLiteral("123456") : QStringLiteral("12a4567"); }
    QString Box() const
    {
        return QStringLiteral("The row \"Passcode\" holds no access code the panel takes: Access code must be %1 digits long")
            .arg(Vox() ? 4 : 7);
    }

    // The panel file as an earlier version left it: both codes are the case's.
    void StoreTheEarlierCode()
    {
        const QString code = Stored();
        // The file keeps both codes enciphered.
        const QString stored = EncryptText(code);
        ASSERT_NO_FATAL_FAILURE(RewriteThePanelFile([&](QString& text) {
            text.replace(QRegularExpression(QStringLiteral("AccessCode=\"[^\"]*\"")),
                         QStringLiteral("AccessCode=\"%1\"").arg(stored));
            ASSERT_EQ(text.count(stored), 2) << text.toStdString();
        }));
        ASSERT_NE(PanelObject(), nullptr);
        ASSERT_EQ(PanelObject()->Passcode(), code);
    }
};

// Every command that logs on, and the two that write, stop before anything reaches the line:
// one box, no request, no dialling; the file keeps the earlier version's code.
TEST_P(StoredAccessCode, IsRefusedBeforeAnythingIsSent)
{
    ASSERT_NO_FATAL_FAILURE(StoreTheEarlierCode());
    EXPECT_EQ(PanelFileText(File(".XML")), Written) << "opened as it is";
    const QString box = Box();
    for (const char* command : {"&Write to Panel", "&Change Passcode", "Read Panel &Status", "&Read from Panel"}) {
        SCOPED_TRACE(command);
        ClearDialogs();
        ASSERT_NO_FATAL_FAILURE(ExpectRefusedBeforeAnythingIsSent(command, box));
        Window->CommunicationWindow()->btnExit->click();
        Settle();
    }
    EXPECT_EQ(PanelFileText(File(".XML")), Written) << "the file is never rewritten unasked";
}

// The technician gives the row the panel's digits; the old code the file still holds is never
// sent: the one session request carries the new code, and the status is read.
TEST_P(StoredAccessCode, TheOldCodeIsNeverSent)
{
    ASSERT_NO_FATAL_FAILURE(StoreTheEarlierCode());
    PanelObject()->SetPasscode(RowCode("1234000"));
    End->Panel.Requests.clear();
    ASSERT_TRUE(Run("Read Panel &Status", Shows("Status Requested"))) << Trace();
    EXPECT_TRUE(Dialogs.Shown.isEmpty()) << Trace();
    const QStringList requests = End->Panel.Summary();
    EXPECT_EQ(requests.count(QStringLiteral("session")), 1) << Trace();
    EXPECT_EQ(PanelObject()->Old_Passcode(), RowCode("1234000"));
}

// "Validate Project" of the "Tools" menu lists the row and what it must hold in the panel's
// validation report; once the row holds the panel's digits it finds nothing.
TEST_P(StoredAccessCode, ProjectValidationListsIt)
{
    ASSERT_NO_FATAL_FAILURE(StoreTheEarlierCode());
    Modals.Seen.clear();
    Modals.Handle = [this](QWidget& window) {
        SnapshotWidget(window, QStringLiteral("E2E_StoredAccessCodeValidation_") + QString::fromStdString(CaseName(GetParam().Name)));
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(ExpectValidationFindsOnly(Box()));

    PanelObject()->SetPasscode(RowCode("1234000"));
    ASSERT_NO_FATAL_FAILURE(ExpectValidationFindsNothing());
    EXPECT_EQ(LoadProjectValidation(File(".VAL")).Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(EarlierFiles, StoredAccessCode,
                         ::testing::Values(TConvCase{"TorC modem", "TorC", TDialerModel::TORDACT, 10, TConvLine::Modem},
                                           TConvCase{"VoxB cable", "VoxB", TDialerModel::TORDACT, 6, TConvLine::Cable}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
} // namespace zel::test
