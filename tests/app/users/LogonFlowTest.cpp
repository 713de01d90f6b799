// The log-on at start-up over scripted dialogs: three tries, Cancel, the forced password change
// and the first administrator.

#include "CaseName.h"
#include "UsersFixture.h"

#include "app/users/LogonFlow.h"
#include "app/users/ScriptedLogonUi.h"
#include "core/RegIniObj.h"

#include <vector>

using namespace zel;
using namespace zel::test;

namespace {

using TDialog = TScriptedLogonUi::TDialog;

// One scripted answer. The meaning of first depends on dialog: a user name for Logon, the new
// password for ChangePassword. The empty defaults let a Cancel step be written as its dialog
// alone.
struct Step {
    TDialog dialog;
    const char* first = "";   // user name, or the new password
    const char* second = "";  // password
};

struct LoopCase {
    const char* label;
    std::vector<Step> answers;
    bool loggedOn;
    // A wrong log-on costs a new showing, but a refused new password is asked again within the
    // same one. "forced change empty then given" uses three answers in 2 showings: one log-on, one
    // password change.
    int showings;               // dialogs shown
    std::vector<const char*> messages;
    // Answers the flow never asked for. A value of 1 proves that it stopped early, before reaching
    // a later answer that would have succeeded.
    int answersLeft = 0;
};

// googletest finds this overload by argument type and prints the label for a failing case instead
// of the raw bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.label; }

class LogonLoopTest : public UsersFixture, public ::testing::WithParamInterface<LoopCase> {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        Add({"Admin", "pw1"});
        // Only this account carries the change flag, so a log-on as Fresh leads to the password
        // dialog while Admin goes straight in.
        Add({"Fresh", "temp", TAuthority::Editor, TNoYes::Yes});
    }
};

TEST_P(LogonLoopTest, EndsAsTheTechnicianAnswered)
{
    const LoopCase& c = GetParam();
    TScriptedLogonUi ui(fUsers);
    for (const Step& step : c.answers) {
        TScriptedLogonUi::TAnswer answer;
        answer.Dialog = step.dialog;
        answer.UserName = QString::fromUtf8(step.first);
        // A ChangePassword step keeps its text in first, so {ChangePassword, "new1"} must yield
        // Password "new1"; taking second here would script an empty password.
        answer.Password = QString::fromUtf8(step.dialog == TDialog::ChangePassword ? step.first : step.second);
        ui.Answer(answer);
    }
    int afterLogon = 0;
    EXPECT_EQ(LogonConventional(fUsers, TChannel::KVR, ui, [&] { ++afterLogon; }), c.loggedOn);
    // The callback must run exactly once on success and not at all after a cancel or three wrong
    // tries.
    EXPECT_EQ(afterLogon, c.loggedOn ? 1 : 0);
    EXPECT_EQ(ui.Shown().size(), c.showings);
    QStringList expected;
    for (const char* text : c.messages)
        expected << QString::fromUtf8(text);
    EXPECT_EQ(ui.Messages(), expected);
    EXPECT_EQ(ui.AnswersLeft(), c.answersLeft);
}

// The first case logs on as "admin" with "PW1" against the stored "Admin" and "pw1", so neither
// comparison may depend on case. In "three wrong tries end it" the fourth answer is correct but
// must stay unread: 3 showings, 1 answer left.
const LoopCase kLoopCases[] = {
    {"right at the first try", {{TDialog::Logon, "admin", "PW1"}}, true, 1, {}},
    {"right at the third try",
     {{TDialog::Logon, "Admin", "x"}, {TDialog::Logon, "Nobody", "x"}, {TDialog::Logon, "Admin", "pw1"}},
     true, 3, {"Invalid Password", "Invalid User Name!"}},
    {"three wrong tries end it",
     {{TDialog::Logon, "Admin", "a"}, {TDialog::Logon, "Admin", "b"}, {TDialog::Logon, "Admin", "c"},
      {TDialog::Logon, "Admin", "pw1"}},
     false, 3, {"Invalid Password", "Invalid Password", "Invalid Password"}, 1},
    {"cancel at once", {{TDialog::Cancel}, {TDialog::Logon, "Admin", "pw1"}}, false, 1, {}, 1},
    {"cancel after a wrong try", {{TDialog::Logon, "Admin", "a"}, {TDialog::Cancel}}, false, 2, {"Invalid Password"}},
    {"no answer is a cancel", {}, false, 1, {}},
    {"forced change given", {{TDialog::Logon, "Fresh", "temp"}, {TDialog::ChangePassword, "new1"}}, true, 2, {}},
    {"forced change empty then given",
     {{TDialog::Logon, "Fresh", "temp"}, {TDialog::ChangePassword, ""}, {TDialog::ChangePassword, "new2"}},
     true, 2, {"Please enter new password"}},
    {"forced change cancelled", {{TDialog::Logon, "Fresh", "temp"}, {TDialog::Cancel}}, false, 2, {}},
    // Users.XML holds only ISO-8859-1: such a name or password is refused as typed, by name.
    {"a name beyond ISO-8859-1",
     {{TDialog::Logon, "\xC5\x81ukasz", "pw1"}, {TDialog::Logon, "Admin", "pw1"}},
     true, 2, {"The project's files cannot hold these characters; they were not taken: \xC5\x81"}},
    {"a new password beyond ISO-8859-1",
     {{TDialog::Logon, "Fresh", "temp"}, {TDialog::ChangePassword, "pass\xE2\x82\xAC"}, {TDialog::ChangePassword, "new3"}},
     true, 2, {"The project's files cannot hold these characters; they were not taken: \xE2\x82\xAC"}},
};

// Labels contain spaces, which googletest does not accept in test names, hence CaseName. Names
// must also be unique within the suite, so give each new case its own label.
INSTANTIATE_TEST_SUITE_P(Cases, LogonLoopTest, ::testing::ValuesIn(kLoopCases),
                         [](const auto& info) { return CaseName(info.param.label); });

using LogonFlowTest = UsersFixture;

TEST_F(LogonFlowTest, ForcedChangeStoresThePasswordAndClearsTheFlagOnlyWhenGiven)
{
    const int fresh = Add({"Fresh", "temp", TAuthority::Editor, TNoYes::Yes});

    TScriptedLogonUi cancelled(fUsers);
    cancelled.AnswerLogon(QStringLiteral("Fresh"), QStringLiteral("temp"));
    EXPECT_FALSE(LogonADX(fUsers, TChannel::ADX_KVR, cancelled, {}));
    // Cancelling the change refuses the log-on and leaves the flag set. The second run below
    // depends on this, as it expects to be asked for a new password again.
    EXPECT_EQ(fUsers.GetPropUser(fresh)->Change_Password(), TNoYes::Yes);

    TScriptedLogonUi changed(fUsers);
    changed.AnswerLogon(QStringLiteral("Fresh"), QStringLiteral("temp"));
    changed.AnswerChangePassword(QStringLiteral("Brand-New"));
    // The empty callback must be tolerated here too, on the path where the log-on succeeds.
    EXPECT_TRUE(LogonForChannel(fUsers, TChannel::ADX_KVR, changed, {}));

    // A second TUsers loaded from the file shows that the change was written out and not just held
    // in fUsers.
    TUsers reread;
    ASSERT_TRUE(reread.OpenUser(fFile));
    reread.LoadUsers();
    EXPECT_EQ(reread.GetPropUser(fresh)->Change_Password(), TNoYes::No);
    EXPECT_FALSE(reread.Logon(QStringLiteral("Fresh"), QStringLiteral("temp")));
    // Stored as "Brand-New" and accepted as "brand-new": case is still ignored after saving and
    // reloading.
    EXPECT_TRUE(reread.Logon(QStringLiteral("Fresh"), QStringLiteral("brand-new")));
    // The name is kept for the next start exactly as typed.
    EXPECT_EQ(TRegIniObj().LastUser(), QStringLiteral("Fresh"));
}

// ---- first administrator ----

struct FirstRunCase {
    const char* label;
    // An empty list leaves the dialog without an answer, which counts as a cancel.
    std::vector<TNewUserEntry> entries;   // answers of "Add Administrator", in order
    bool created;
    std::vector<const char*> messages;
};

void PrintTo(const FirstRunCase& c, std::ostream* os) { *os << c.label; }

// No accounts are added in advance, because the tests count users from zero.
class FirstAdministratorTest : public UsersFixture, public ::testing::WithParamInterface<FirstRunCase> {};

// Field order is user name, first name, last name, password, phone, e-mail. Keep this above
// kFirstRunCases, which copies it during initialization.
const TNewUserEntry kFullEntry{"Chief", "Ada", "Lovelace", "Sesame", "555-0199", "ada@example.org"};

TEST_P(FirstAdministratorTest, AddsAndLogsOnTheFirstUser)
{
    const FirstRunCase& c = GetParam();
    TScriptedLogonUi ui(fUsers);
    for (const TNewUserEntry& entry : c.entries)
        ui.AnswerNewUser(entry);
    int afterLogon = 0;
    EXPECT_EQ(CreateFirstAdministrator(fUsers, ui, [&] { ++afterLogon; }), c.created);
    QStringList expected;
    for (const char* text : c.messages)
        expected << QString::fromUtf8(text);
    EXPECT_EQ(ui.Messages(), expected);
    // One title even after a refused entry: the dialog stays open for the next answer instead of
    // being shown again.
    EXPECT_EQ(ui.Shown(), QStringList{QStringLiteral("Add Administrator")});
    EXPECT_EQ(afterLogon, c.created ? 1 : 0);
    if (!c.created) {
        // A cancelled or refused entry must leave neither a stored user nor a current one. The
        // return keeps the checks below from using a current user that does not exist.
        EXPECT_EQ(fUsers.NumUsers(), 0);
        EXPECT_FALSE(fUsers.HasCurrentUser());
        return;
    }
    ASSERT_EQ(fUsers.NumUsers(), 1);
    // The counter equals the ID just given, 1, and not the next free one, 2.
    EXPECT_EQ(fUsers.Document().Get_NextID(), 1);
    TPropUser* current = fUsers.CurUser();
    EXPECT_EQ(current->User_ID(), 1);
    EXPECT_EQ(current->User_Type(), TAuthority::Administrator);
    EXPECT_EQ(current->User_Name(), kFullEntry.UserName);
    EXPECT_EQ(current->First_Name(), kFullEntry.FirstName);
    EXPECT_EQ(current->Last_Name(), kFullEntry.LastName);
    EXPECT_EQ(current->Phone(), kFullEntry.Phone);
    EXPECT_EQ(current->E_Mail(), kFullEntry.EMail);
    EXPECT_EQ(current->Change_Password(), TNoYes::No);
}

// One entry can raise several messages, name before password, as "both empty then cancelled"
// shows. Unsupported characters from different fields are instead joined in one message, last name
// before password. The literal before "Admin" is split because A and d are hex digits and would
// otherwise be read as part of the escape.
const FirstRunCase kFirstRunCases[] = {
    {"cancelled", {}, false, {}},
    {"complete entry", {kFullEntry}, true, {}},
    {"empty name then complete",
     {TNewUserEntry{"", "", "", "x", "", ""}, kFullEntry}, true, {"Please enter user name"}},
    {"both empty then cancelled",
     {TNewUserEntry{}}, false, {"Please enter user name", "Please enter password"}},
    {"a name beyond ISO-8859-1 then complete",
     {TNewUserEntry{"\xC5\x81ukasz", "", "", "x", "", ""}, kFullEntry}, true,
     {"The project's files cannot hold these characters; they were not taken: \xC5\x81"}},
    {"a password and a last name beyond ISO-8859-1",
     {TNewUserEntry{"Chief", "", "\xE5\xB7\xA5", "\xF0\x9F\x94\xA5" "Admin", "", ""}}, false,
     {"The project's files cannot hold these characters; they were not taken: \xE5\xB7\xA5\xF0\x9F\x94\xA5"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FirstAdministratorTest, ::testing::ValuesIn(kFirstRunCases),
                         [](const auto& info) { return CaseName(info.param.label); });

} // namespace
