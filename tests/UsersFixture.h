#pragma once
// A users store on a file of a test's own: users are added the way the program adds them
// (AddUser, then name and password through the user object), each saved at once.

#include "TestSandbox.h"
#include "schemas/Users.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zel::test {

struct TestUser {
    const char* name;
    const char* password;
    TAuthority authority = TAuthority::Administrator;
    TNoYes changePassword = TNoYes::No;
};

class UsersFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fSandbox.IsValid());
        QDir().mkpath(fSandbox.Home());
        fFile = fSandbox.Home() + QStringLiteral("/Users.XML");
        ASSERT_TRUE(fUsers.OpenUser(fFile));
        fUsers.LoadUsers();
    }

    // Adds a user and returns his number.
    int Add(const TestUser& user)
    {
        EXPECT_TRUE(fUsers.AddUser(user.authority));
        const int userNum = fUsers.NumUsers() - 1;
        TPropUser* prop = fUsers.GetPropUser(userNum);
        prop->SetUser_Name(QString::fromUtf8(user.name));
        prop->SetPassword(QString::fromUtf8(user.password));
        if (user.changePassword == TNoYes::Yes)
            prop->SetChange_Password(TNoYes::Yes);
        return userNum;
    }

    QByteArray FileBytes() const
    {
        QFile file(fFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TestSandbox fSandbox;
    QString fFile;
    TUsers fUsers;
};

} // namespace zel::test
