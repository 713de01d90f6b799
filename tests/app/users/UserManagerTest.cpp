// The user manager's rules: who may be deleted, the user name check, the authorities shown,
// new users and the activity entries of every action.

#include "CaseName.h"
#include "UsersFixture.h"
#include "tests/support/PanelSimulator.h"

#include "app/users/UserManager.h"
#include "core/ADXFiles.h"

#include <vector>

using namespace zel;
using namespace zel::test;

namespace {

// Runs a TUserManager on the fixture's user store, with dialogs that answer for the user, and
// collects the activity texts it reports. The parameterised suites send one table row per test
// through the same steps, then compare the returned result, the store and the messages shown.
// Users are added in a fixed order, and the tests address them by that order, so the first one
// added is index 0.
class UserManagerFixture : public UsersFixture {
protected:
    void SetUp() override
    {
        UsersFixture::SetUp();
        // Tests compare the whole list, so a surplus or missing entry fails just as a wrong text
        // does.
        fManager.AddActivity = [this](const QString& text) { fActivities << text; };
    }

    TTestDialogs fDialogs;
    // Members are constructed in order of declaration, so the dialogs must stay above the manager
    // that is given them.
    TUserManager fManager{fUsers, fDialogs};
    QStringList fActivities;
};

// ---- deleting users ----

struct DeleteCase {
    const char* label;
    std::vector<TAuthority> users;   // named U0, U1, ...; U0 is logged on
    int deleted;
    bool accepted;
};

// GoogleTest finds this overload by argument lookup and prints the label instead of the struct's
// raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.label; }

class UserDeleteTest : public UserManagerFixture, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(UserDeleteTest, KeepsTheLastAdministrator)
{
    const DeleteCase& c = GetParam();
    for (size_t i = 0; i < c.users.size(); ++i)
        Add({("U" + std::to_string(i)).c_str(), "pw", c.users[i]});
    // An assertion that stops the test, because the rows that delete index 0 depend on U0 being
    // the user logged on.
    ASSERT_TRUE(fUsers.Logon(QStringLiteral("U0"), QStringLiteral("pw")));

    EXPECT_EQ(fManager.DeleteSelectedUser(c.deleted), c.accepted);
    // A refusal must leave the store whole: with two users, an accepted deletion leaves 1 and a
    // refused one 2.
    EXPECT_EQ(fUsers.NumUsers(), static_cast<int>(c.users.size()) - (c.accepted ? 1 : 0));
    if (c.accepted) {
        // Names are built from the index, so deleting index 1 must record "User Deleted: U1".
        EXPECT_EQ(fActivities, QStringList{QStringLiteral("User Deleted: U%1").arg(c.deleted)});
        EXPECT_TRUE(fDialogs.Shown.isEmpty());
    } else {
        EXPECT_TRUE(fActivities.isEmpty());
        EXPECT_EQ(fDialogs.Shown, QStringList{QStringLiteral("Cannot delete last administrator")});
    }
}

// What counts is whether an administrator remains, not who is logged on: U0 may delete himself
// beside a second administrator, but not beside an editor.
const DeleteCase kDeleteCases[] = {
    {"editor beside one administrator", {TAuthority::Administrator, TAuthority::Editor}, 1, true},
    {"the only administrator", {TAuthority::Administrator, TAuthority::Editor}, 0, false},
    {"one of two administrators", {TAuthority::Administrator, TAuthority::Administrator}, 1, true},
    {"the administrator logged on beside another", {TAuthority::Administrator, TAuthority::Administrator}, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, UserDeleteTest, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return CaseName(info.param.label); });

// ---- the user name check ----

struct NameCase {
    const char* label;
    int users;             // named Alpha, Beta, ...
    const char* newName;   // given to Alpha
    bool accepted;
    // Empty when no message is expected.
    const char* message;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class UserNameExitTest : public UserManagerFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(UserNameExitTest, RefusesClashesAndRestoresTheOldName)
{
    const NameCase& c = GetParam();
    // Three names are the limit for a row's user count; a larger count would read past the array.
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (int i = 0; i < c.users; ++i)
        Add({names[i], "pw"});
    // The rows are built while the user is still called Alpha; the returned list itself is not
    // needed.
    fManager.UserRows();
    TPropUser* alpha = fUsers.GetPropUser(0);
    const QString newName = QString::fromUtf8(c.newName);
    alpha->SetUser_Name(newName); // stored before the check, as the editor does

    EXPECT_EQ(fManager.ExitUserName(0, alpha->OldUserName, newName), c.accepted);
    // The new name is already in the store at this point, so after a refusal Alpha can be back
    // only if ExitUserName restored it.
    EXPECT_EQ(fUsers.GetUser(0, QStringLiteral("User_Name")), c.accepted ? newName : QStringLiteral("Alpha"));
    const QString message = QString::fromUtf8(c.message);
    // A list holding one empty string differs from an empty list, hence the choice.
    EXPECT_EQ(fDialogs.Shown, message.isEmpty() ? QStringList{} : QStringList{message});
}

// Clashes ignore case, so "bETA" collides with Beta. An empty name is refused beside another user
// but accepted when Alpha is alone.
const NameCase kNameCases[] = {
    {"a new name", 2, "Delta", true, ""},
    {"another user's name in other capitals", 3, "bETA", false, "Duplicate user name"},
    {"emptied beside another user", 2, "", false, "User name cannot be Empty."},
    {"emptied as the only user", 1, "", true, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, UserNameExitTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return CaseName(info.param.label); });

struct FilterCase {
    const char* label;
    const char* typed;
    const char* stored;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.label; }

// Needs no user store, since the filter is a free function from text to text.
class UserNameFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(UserNameFilterTest, FiltersAsTheNameEditorDoes)
{
    EXPECT_EQ(FilterUserName(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().stored));
}

// Blanks are replaced one for one, while refused characters vanish without a substitute, so "a", a
// run of punctuation and "b" give "ab".
const FilterCase kFilterCases[] = {
    {"blanks become underscores", "Fire Tech 1", "Fire_Tech_1"},
    {"punctuation dropped", "a!\"#$%&'()*+,./b", "ab"},
    {"the rest of the refused set", "c:;<>?@\\^{|}~d", "cd"},
    {"hyphen equals and brackets kept", "x-y=z[1]", "x-y=z[1]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, UserNameFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return CaseName(info.param.label); });

// ---- adding, the list and projects ----

using UserManagerTest = UserManagerFixture;

TEST_F(UserManagerTest, NewUserHasAnInitialPasswordHeMustChange)
{
    Add({"Boss", "pw"});
    // An empty password yields -1 and a message, and adds no user.
    EXPECT_EQ(fManager.AddUserOfType(TAuthority::Editor, QString()), -1);
    EXPECT_EQ(fDialogs.Shown, QStringList{QStringLiteral("Please enter password")});
    EXPECT_EQ(fUsers.NumUsers(), 1);

    const int added = fManager.AddUserOfType(TAuthority::Editor, QStringLiteral("Start123"));
    ASSERT_EQ(added, 1);
    // A single entry also shows that the refused attempt before it recorded nothing.
    EXPECT_EQ(fActivities, QStringList{QStringLiteral("Added User: User 2")});
    TPropUser* user = fUsers.GetPropUser(added);
    EXPECT_EQ(user->User_Type(), TAuthority::Editor);
    EXPECT_EQ(user->Change_Password(), TNoYes::Yes);
    // The password was set as "Start123", so this log-on also shows that case is ignored.
    EXPECT_TRUE(fUsers.Logon(QStringLiteral("User 2"), QStringLiteral("start123")));
}

TEST_F(UserManagerTest, HiddenAuthoritiesLeaveTheList)
{
    Add({"Boss", "pw"});
    Add({"Ed", "pw", TAuthority::Editor});
    Add({"Op", "pw", TAuthority::auOperator});
    fManager.SetTypeShown(TAuthority::Editor, false);
    QStringList names;
    for (const auto& row : fManager.UserRows())
        names << row.Name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Boss"), QStringLiteral("Op")}));
    // Hiding accumulates: Editor is still hidden from the earlier call, so these two calls leave
    // no authority of the three users shown.
    fManager.SetTypeShown(TAuthority::Administrator, false);
    fManager.SetTypeShown(TAuthority::auOperator, false);
    EXPECT_TRUE(fManager.UserRows().isEmpty());
}

TEST_F(UserManagerTest, ProjectActionsAskAndRecordTheirNames)
{
    const int tech = Add({"Tech", "pw", TAuthority::Editor});
    // Created in reverse order, so the expected list shows that folders come back sorted by name.
    QDir().mkpath(TADXFiles::Instance().ProjectsDir() + QStringLiteral("Zeta"));
    QDir().mkpath(TADXFiles::Instance().ProjectsDir() + QStringLiteral("Alpha"));
    EXPECT_EQ(TUserManager::ProjectFolders(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Zeta")}));

    // "ALPHA" matches "Alpha" regardless of case, so three names give two projects.
    EXPECT_EQ(fManager.AssignProjects(tech, {QStringLiteral("Alpha"), QStringLiteral("Zeta"), QStringLiteral("ALPHA")}), 2);
    EXPECT_EQ(fUsers.NumProjs(tech), 2);

    // A declined question keeps both projects, yet it still counts as asked.
    fDialogs.Answer = false;
    EXPECT_FALSE(fManager.RemoveProject(tech, 1));
    EXPECT_EQ(fUsers.NumProjs(tech), 2);
    fDialogs.Answer = true;
    // Index 1 is Zeta, the second project assigned.
    EXPECT_TRUE(fManager.RemoveProject(tech, 1));
    EXPECT_TRUE(fManager.RemoveAllProjects(tech));
    EXPECT_EQ(fUsers.NumProjs(tech), 0);
    // With nothing left to remove the call returns false without asking, which is why only three
    // questions are expected below.
    EXPECT_FALSE(fManager.RemoveAllProjects(tech));

    EXPECT_EQ(fDialogs.Asked, (QStringList{QStringLiteral("Are you sure to remove project \"Zeta\"?"),
                                           QStringLiteral("Are you sure to remove project \"Zeta\"?"),
                                           QStringLiteral("Are you sure to remove selected projects?")}));
    // The repeated "ALPHA" has its own entry although it added no project, and the declined
    // removal has none.
    EXPECT_EQ(fActivities, (QStringList{QStringLiteral("Tech assigned to project Alpha"),
                                        QStringLiteral("Tech assigned to project Zeta"),
                                        QStringLiteral("Tech assigned to project ALPHA"),
                                        QStringLiteral("Tech unassigned from project Zeta"),
                                        QStringLiteral("Tech unassigned from all projects")}));
}

} // namespace
