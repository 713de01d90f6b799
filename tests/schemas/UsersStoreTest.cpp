// The users store: log-on rules, ids, the enciphered file, the current user's binding and the
// projects assigned to users.

#include "CaseName.h"
#include "UsersFixture.h"

#include "core/StringCipher.h"

#include <QFileInfo>
#include <QtGlobal>

using namespace zel;
using namespace zel::test;

namespace {

// ---- log-on cases ----

struct LogonCase {
    // Printed by PrintTo and turned into the test's name by CaseName, so labels have to stay
    // distinct.
    const char* label;
    const char* name;
    const char* password;
    bool accepted;
    const char* error;        // Error() after the attempt
    const char* firstName;    // of the current user on success
};

// GoogleTest finds this by argument-dependent lookup and shows the label in failures instead of
// the raw bytes of the struct.
void PrintTo(const LogonCase& c, std::ostream* os) { *os << c.label; }

// Fills the store with five users before each case. Two share the name Alice with different
// passwords, one has accented letters, and one has an empty password.
class UsersLogonTest : public UsersFixture, public ::testing::WithParamInterface<LogonCase> {
protected:
    void SetUp() override
    {
        // Runs first because the loop below adds users to the store.
        UsersFixture::SetUp();
        const char* firstNames[] = {"first Alice", "bob", "second Alice", "Emile", "no password"};
        const TestUser users[] = {
            {"Alice", "Secret1"}, {"bob", "pw", TAuthority::Editor}, {"Alice", "Other"},
            {"\xc3\x89mile", "\xc3\x84rger"}, {"Nopass", ""},
        };
        // The first name marks each user, since User_Name cannot tell the two Alices apart. Both
        // arrays and the bound of 5 must be changed together.
        for (int i = 0; i < 5; ++i)
            fUsers.GetPropUser(Add(users[i]))->SetFirst_Name(QString::fromUtf8(firstNames[i]));
    }
};

TEST_P(UsersLogonTest, DecidesByTheFirstUserOfThatName)
{
    const LogonCase& c = GetParam();
    EXPECT_EQ(fUsers.Logon(QString::fromUtf8(c.name), QString::fromUtf8(c.password)), c.accepted);
    // A successful log-on is expected to leave an empty error text.
    EXPECT_EQ(fUsers.Error(), QString::fromUtf8(c.error));
    EXPECT_EQ(fUsers.HasCurrentUser(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(fUsers.CurUser()->First_Name(), QString::fromUtf8(c.firstName));
    }
}

// Names and passwords match without regard to the case of ASCII letters, but accented letters must
// be identical: stored "Émile" accepts "ÉMILE" and refuses "émile". The first user with a matching
// name decides, so the second Alice's password is refused. An empty stored password is refused
// even when an empty one is entered.
const LogonCase kLogonCases[] = {
    {"name and password as stored", "Alice", "Secret1", true, "", "first Alice"},
    {"name in other capitals", "aLICE", "Secret1", true, "", "first Alice"},
    {"password in other capitals", "bob", "PW", true, "", "bob"},
    {"unknown name", "Carol", "Secret1", false, "Invalid User Name!", ""},
    {"wrong password", "Alice", "Secret2", false, "Invalid Password", ""},
    {"second user of the same name is never tried", "Alice", "Other", false, "Invalid Password", ""},
    {"accented capital is not folded", "\xc3\xa9mile", "\xc3\x84rger", false, "Invalid User Name!", ""},
    {"accented letters of the password must match", "\xc3\x89mile", "\xc3\xa4rger", false, "Invalid Password", ""},
    {"accented name and password as stored", "\xc3\x89MILE", "\xc3\x84RGER", true, "", "Emile"},
    {"stored empty password never logs on", "Nopass", "", false, "Invalid Password", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, UsersLogonTest, ::testing::ValuesIn(kLogonCases),
                         [](const auto& info) { return CaseName(info.param.label); });

// ---- ids, names and the file ----

using UsersStoreTest = UsersFixture;

// Ids come from a counter kept in the document, not from the highest id in use, so deleting a user
// does not free his id.
TEST_F(UsersStoreTest, NewUsersGetTheNextIdNeverAReusedOne)
{
    ASSERT_TRUE(fUsers.AddUser(TAuthority::Editor));
    // After the first user the counter reads 1, so NextID holds the last id given out, not the one
    // to come.
    EXPECT_EQ(fUsers.Document().Get_NextID(), 1);
    TPropUser* first = fUsers.GetPropUser(0);
    EXPECT_EQ(first->User_ID(), 1);
    EXPECT_EQ(first->User_Name(), QStringLiteral("User 1"));
    EXPECT_EQ(first->Password(), QString());
    EXPECT_EQ(first->Change_Password(), TNoYes::No);
    EXPECT_EQ(first->User_Type(), TAuthority::Editor);

    ASSERT_TRUE(fUsers.AddUser(TAuthority::Owner));
    // The argument is a position, so this deletes the user with id 2. The next user then gets id 3
    // at position 1.
    ASSERT_TRUE(fUsers.DeleteUser(1)); // the highest id
    ASSERT_TRUE(fUsers.AddUser(TAuthority::Owner));
    EXPECT_EQ(fUsers.GetPropUser(1)->User_ID(), 3);
    EXPECT_EQ(fUsers.GetPropUser(1)->User_Name(), QStringLiteral("User 3"));
    EXPECT_EQ(fUsers.NumUsers(), 2);
    // A position past the end gives a null pointer, not an exception.
    EXPECT_EQ(fUsers.GetPropUser(2), nullptr);
}

TEST_F(UsersStoreTest, FileHoldsNoClearTextAndReadsBack)
{
    const int num = Add({"Technician7", "Pa55word", TAuthority::auOperator, TNoYes::Yes});
    TPropUser* user = fUsers.GetPropUser(num);
    user->SetLast_Name(QStringLiteral("Lastname7"));
    user->SetE_Mail(QStringLiteral("tech7@example.org"));
    ASSERT_TRUE(fUsers.AddUserProj(num, QStringLiteral("HospitalWing")));

    const QByteArray bytes = FileBytes();
    // The list covers the authority and the Yes flag as well as names and password, so those
    // values must be enciphered too.
    for (const char* clear : {"Technician7", "Pa55word", "Lastname7", "tech7@", "HospitalWing", "auOperator", "Yes"})
        EXPECT_FALSE(bytes.contains(clear)) << clear;
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // Neither the group nor other accounts may read the file.
    EXPECT_EQ(QFileInfo(fFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    // An operator's authority is stored under its own name, enciphered.
    EXPECT_EQ(DecryptText(fUsers.Document().Items(num).Get_Authority()), QStringLiteral("auOperator"));
    // This attribute stays No although the user was added with Yes; that flag reads back below as
    // Change_Password.
    EXPECT_EQ(DecryptText(fUsers.Document().Items(num).Get_ResetPassword()), QStringLiteral("No"));

    // A separate store has to get everything from the file, nothing from the objects above.
    TUsers again;
    ASSERT_TRUE(again.OpenUser(fFile));
    again.LoadUsers();
    TPropUser* read = again.GetPropUser(num);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->User_Name(), QStringLiteral("Technician7"));
    EXPECT_EQ(read->Last_Name(), QStringLiteral("Lastname7"));
    EXPECT_EQ(read->E_Mail(), QStringLiteral("tech7@example.org"));
    EXPECT_EQ(read->User_Type(), TAuthority::auOperator);
    EXPECT_EQ(read->Change_Password(), TNoYes::Yes);
    EXPECT_TRUE(again.Logon(QStringLiteral("technician7"), QStringLiteral("pa55WORD")));
    // Project objects are loaded per user, in a step of their own after LoadUsers.
    again.LoadUserProjs(num);
    ASSERT_NE(again.GetPropUserProj(num, 0), nullptr);
    EXPECT_EQ(again.GetPropUserProj(num, 0)->Project_Name(), QStringLiteral("HospitalWing"));
}

// The last guard: a value the ISO-8859-1 document cannot hold is not written, and the store says
// which characters; the user keeps his name and logs on with it.
TEST_F(UsersStoreTest, ValuesBeyondLatin1AreNotWritten)
{
    const int num = Add({"Chief", "Sesame"});
    const QByteArray before = FileBytes();
    // "Łukasz" starts with U+0141, which ISO-8859-1 lacks. The other letters fit, so the error
    // names that one character.
    EXPECT_FALSE(fUsers.SetUser(num, QStringLiteral("User_Name"), QString::fromUtf8("\xC5\x81ukasz")));
    EXPECT_EQ(fUsers.Error(), QString::fromUtf8("The project's files cannot hold these characters; they were not taken: \xC5\x81"));
    EXPECT_FALSE(fUsers.SetUser(num, QStringLiteral("Password"), QString::fromUtf8("\xF0\x9F\x94\xA5")));
    // Both refused values leave the file the same byte for byte.
    EXPECT_EQ(FileBytes(), before);
    TUsers again;
    ASSERT_TRUE(again.OpenUser(fFile));
    again.LoadUsers();
    EXPECT_TRUE(again.Logon(QStringLiteral("Chief"), QStringLiteral("Sesame")));
}

TEST_F(UsersStoreTest, CurrentUserStaysBoundToHisEntryAfterADelete)
{
    Add({"First", "one"});
    Add({"Second", "two", TAuthority::Owner});
    Add({"Third", "three", TAuthority::Editor});
    ASSERT_TRUE(fUsers.Logon(QStringLiteral("Third"), QStringLiteral("three")));
    ASSERT_TRUE(fUsers.DeleteUser(0));

    // The user objects were rebuilt: object 0 is now Second.
    EXPECT_EQ(fUsers.GetPropUser(0)->User_Name(), QStringLiteral("Second"));
    // Third moves from position 2 to 1 when position 0 is deleted, and the current user's number
    // moves with him.
    EXPECT_EQ(fUsers.CurrentUserNum(), 1);
    // Writing through CurUser and reading through GetPropUser(1) shows that both reach the same
    // entry.
    fUsers.CurUser()->SetPhone(QStringLiteral("555-0100"));
    EXPECT_EQ(fUsers.GetPropUser(1)->Phone(), QStringLiteral("555-0100"));
    EXPECT_EQ(fUsers.GetPropUser(0)->Phone(), QString());
    EXPECT_EQ(fUsers.CurUser()->User_Name(), QStringLiteral("Third"));
    // Second is an Owner and Third an Editor; neither counts as an administrator.
    EXPECT_EQ(fUsers.NumAdministrator(), 0);
}

TEST_F(UsersStoreTest, DamagedFileIsReportedAndNeverOverwritten)
{
    // Ends inside the User start tag, so the text is not well-formed XML.
    const QByteArray damaged = "<?xml version=\"1.0\"?><Users NextID=\"2\"><User";
    {
        // The inner block closes the file, which flushes the bytes, before the store opens it.
        QFile file(fFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    TUsers store;
    EXPECT_FALSE(store.OpenUser(fFile));
    EXPECT_TRUE(store.Error().contains(QStringLiteral("Cannot read the users file")));
    EXPECT_EQ(store.NumUsers(), 0);
    // Refused because the open failed; a save here would replace what is left of the damaged file.
    EXPECT_FALSE(store.AddUser(TAuthority::Administrator));
    EXPECT_EQ(FileBytes(), damaged);
}

TEST_F(UsersStoreTest, NoValueReachesTheLogWhenSavesFail)
{
    const int num = Add({"Quiet", "first"});
    ASSERT_TRUE(QFile::remove(fFile));
    ASSERT_TRUE(QDir().mkdir(fFile)); // a folder where the file was: every save fails

    // Static so that the captureless handler below can reach it; unlike the status test, messages
    // of every type are collected.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    TPropUser* user = fUsers.GetPropUser(num);
    user->SetPassword(QStringLiteral("HushHush99"));
    user->SetUser_Name(QStringLiteral("SecretName42"));
    // Runs while the handler is still installed, so whatever the log-on itself logs is checked as
    // well.
    const bool logon = fUsers.Logon(QStringLiteral("SecretName42"), QStringLiteral("HushHush99"));
    qInstallMessageHandler(previous);

    EXPECT_TRUE(logon); // the change is kept in memory
    // The user object keeps track of the values that did not reach the file.
    EXPECT_FALSE(user->UnstoredValues().isEmpty());
    // Without at least one message the loop below would check nothing and still pass.
    EXPECT_FALSE(logged.isEmpty());
    for (const QString& line : logged) {
        EXPECT_FALSE(line.contains(QStringLiteral("HushHush99"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("SecretName42"))) << line.toStdString();
    }
}

// ---- assigned projects ----

TEST_F(UsersStoreTest, ProjectAssignmentsFollowTheirNameRules)
{
    const int alice = Add({"Alice", "a"});
    const int bob = Add({"Bob", "b", TAuthority::Editor});
    ASSERT_TRUE(fUsers.AddUserProj(alice, QStringLiteral("Mall")));
    // Within one user's list, names that differ only in case count as duplicates. Bob may still
    // have his own "mall" below, since the rule applies per user.
    EXPECT_FALSE(fUsers.AddUserProj(alice, QStringLiteral("MALL")));
    EXPECT_EQ(fUsers.Error(), QStringLiteral("Duplicate project name"));
    ASSERT_TRUE(fUsers.AddUserProj(alice, QStringLiteral("School")));
    ASSERT_TRUE(fUsers.AddUserProj(bob, QStringLiteral("mall")));
    EXPECT_EQ(fUsers.NumProjs(alice), 2);

    // IsProjAssignedToUser takes a user id, while the other project calls here take a position. An
    // id that nobody has gives false.
    const int bobId = fUsers.GetPropUser(bob)->User_ID();
    EXPECT_TRUE(fUsers.IsProjAssignedToUser(bobId, QStringLiteral("MALL")));
    EXPECT_FALSE(fUsers.IsProjAssignedToUser(bobId, QStringLiteral("School")));
    EXPECT_FALSE(fUsers.IsProjAssignedToUser(99, QStringLiteral("Mall")));

    // Deleting removes only an entry spelled exactly like the folder name.
    EXPECT_TRUE(fUsers.DeleteProject(QStringLiteral("Mall")));
    // Alice had Mall and School and keeps School. Bob's "mall" differs in case from the deleted
    // name, so it stays.
    EXPECT_EQ(fUsers.NumProjs(alice), 1);
    EXPECT_EQ(fUsers.NumProjs(bob), 1);

    // Renaming matches without case and saves the new name.
    EXPECT_TRUE(fUsers.RenameProject(QStringLiteral("MALL"), QStringLiteral("Mall2")));
    // False when no user has a project of that name.
    EXPECT_FALSE(fUsers.RenameProject(QStringLiteral("Nowhere"), QStringLiteral("X")));
    EXPECT_TRUE(fUsers.IsProjAssignedToUser(bobId, QStringLiteral("Mall2")));

    // Alice has one project left, so position 5 is out of range and is refused.
    EXPECT_FALSE(fUsers.DeleteUserProj(alice, 5));
    EXPECT_TRUE(fUsers.DeleteAllUserProjs(alice));
    EXPECT_EQ(fUsers.NumProjs(alice), 0);

    TUsers again;
    ASSERT_TRUE(again.OpenUser(fFile));
    // Counts and single values can be read right after OpenUser, without LoadUsers or
    // LoadUserProjs.
    EXPECT_EQ(again.NumProjs(alice), 0);
    // Bob's entry was stored as "mall", so the new name in the file shows that the rename was
    // saved.
    EXPECT_EQ(again.GetUserProj(bob, 0, QStringLiteral("project_name")), QStringLiteral("Mall2"));
}

} // namespace
