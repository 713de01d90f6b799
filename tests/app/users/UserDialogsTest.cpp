// The log-on windows, the first-run and password dialogs and the user manager, driven and
// rendered offscreen.

#include "UsersFixture.h"
#include "tests/app/WidgetSnapshot.h"
#include "tests/support/PanelSimulator.h"

#include "app/users/FormAddUserType.h"
#include "app/users/FormChangePassword.h"
#include "app/users/FormLogon.h"
#include "app/users/FormNewUser.h"
#include "app/users/FormUserMgr.h"
#include "app/users/FormUserProj.h"
#include "app/users/LogonUi.h"
#include "core/ADXFiles.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace zel;
using namespace zel::test;

namespace {

using UserDialogsTest = UsersFixture;

TEST_F(UserDialogsTest, LogonWindowClearsThePasswordAtEachOfThreeTries)
{
    Add({"Admin", "right"});
    TLogonUi ui(fUsers);
    QStringList refusals;
    QStringList passwordsAtShow;
    int afterLogon = 0;
    // Plays the technician: each time the window shows, a wrong password and OK.
    QTimer technician;
    // LogonConventional does not return until the log-on is over, so the window has to be worked
    // from a timer that fires inside its modal event loop.
    QObject::connect(&technician, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TFormLogonBase*>(QApplication::activeModalWidget());
        // "wrong" still in the field means this try was already sent, so the tick does nothing.
        // The next try starts only after the window has cleared the password; if it stopped doing
        // so, OK would never be pressed again and the test would hang.
        if (!form || !form->isVisible() || form->mePassword->text() == QStringLiteral("wrong"))
            return;
        form->ShowRefusal = [&](const QString& text) { refusals << text; };
        // Taken before the field is filled again, or it would record "wrong" instead of what the
        // window showed.
        passwordsAtShow << form->mePassword->text();
        form->meUserID->setText(QStringLiteral("Admin"));
        form->mePassword->setText(QStringLiteral("wrong"));
        form->BitBtnOk->click();
    });
    technician.start(10);
    EXPECT_FALSE(LogonConventional(fUsers, TChannel::KVR, ui, [&] { ++afterLogon; }));
    // Three empty strings check two things at once: there were exactly three tries, and each began
    // with an empty password.
    EXPECT_EQ(passwordsAtShow, QStringList(3, QString()));
    EXPECT_EQ(refusals, QStringList(3, QStringLiteral("Invalid Password")));
    EXPECT_EQ(afterLogon, 0);
}

TEST_F(UserDialogsTest, LogonWindowsShowTheirChannelLogo)
{
    TFormLogon logon(fUsers);
    logon.ShowChannelLogo(TChannel::KVR);
    // Without this check the comparison below would also pass if both pictures were empty.
    ASSERT_NE(logon.fcImageForm->pixmap().toImage(), QImage());
    EXPECT_EQ(logon.fcImageForm->pixmap().toImage(), logon.imgKVR.toImage());
    logon.ShowChannelLogo(TChannel::ADX_KVR); // not a conventional channel: unchanged
    EXPECT_EQ(logon.fcImageForm->pixmap().toImage(), logon.imgKVR.toImage());
    EXPECT_EQ(logon.mePassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(SnapshotWidget(logon, QStringLiteral("FormLogon")).isEmpty());

    // The addressable window takes its logo from a file in the program folder, not from a built-in
    // picture, so the file has to exist before ShowChannelLogo is called. The size of 300 by 80 is
    // what the check recognises it by.
    const QString logoFile = TADXFiles::Instance().AppPath() + QStringLiteral("KVR_LOGON.bmp");
    QImage logo(300, 80, QImage::Format_RGB32);
    logo.fill(Qt::yellow);
    QPainter painter(&logo);
    painter.fillRect(QRect(10, 10, 280, 60), QColor(0x8b, 0, 0));
    painter.setPen(Qt::white);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("KVR addressable"));
    painter.end();
    ASSERT_TRUE(logo.save(logoFile, "BMP"));
    TFormADXLogon adx(fUsers);
    adx.ShowChannelLogo(TChannel::ADX_KVR);
    EXPECT_EQ(adx.fcImageForm->pixmap().size(), QSize(300, 80));
    EXPECT_FALSE(SnapshotWidget(adx, QStringLiteral("FormADXLogon")).isEmpty());
    // Leaves no logo behind in the program folder once this check is done.
    QFile::remove(logoFile);
    TFormADXLogon missing(fUsers);
    missing.ShowChannelLogo(TChannel::ADX_Wyd); // no file: no picture
    EXPECT_TRUE(missing.fcImageForm->pixmap().isNull());
}

TEST_F(UserDialogsTest, NewUserDialogKeepsAskingForNameAndPassword)
{
    TFormNewUser form;
    QStringList refusals;
    form.ShowRefusal = [&](const QString& text) { refusals << text; };
    // Emptied by hand, so the first refusal does not depend on what the dialog puts there at the
    // start.
    form.edUserName->clear();
    // A single accept() reports both gaps, name first, rather than stopping at the first one. The
    // result stays Rejected because that is QDialog's value until a dialog is really accepted.
    form.accept();
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Please enter user name"), QStringLiteral("Please enter password")}));
    EXPECT_EQ(form.result(), QDialog::Rejected);
    form.edUserName->setText(QStringLiteral("Chief"));
    form.edPassword->setText(QStringLiteral("pw"));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.edEMail->maxLength(), 32);
    EXPECT_FALSE(SnapshotWidget(form, QStringLiteral("FormNewUser")).isEmpty());
}

TEST_F(UserDialogsTest, ChangePasswordDialogNeedsANewPassword)
{
    TFormChangePassword form;
    QStringList refusals;
    form.ShowRefusal = [&](const QString& text) { refusals << text; };
    form.accept();
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Please enter new password")});
    // The flag tells a refused accept() from a successful one: it stays false while the field is
    // empty and turns true once a password is given.
    EXPECT_FALSE(form.fCanClose);
    form.edNewPassword->setText(QStringLiteral("n3w"));
    form.accept();
    EXPECT_TRUE(form.fCanClose);
    EXPECT_EQ(form.edNewPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(SnapshotWidget(form, QStringLiteral("FormChangePassword")).isEmpty());
}

TEST_F(UserDialogsTest, UserManagerEditsTheSelectedUser)
{
    Add({"Boss", "pw"});
    const int ed = Add({"Ed", "pw", TAuthority::Editor});
    fUsers.GetPropUser(ed)->SetFirst_Name(QStringLiteral("Edna"));
    ASSERT_TRUE(fUsers.AddUserProj(ed, QStringLiteral("Harbour")));
    ASSERT_TRUE(fUsers.Logon(QStringLiteral("Boss"), QStringLiteral("pw")));
    TTestDialogs dialogs;
    QStringList activities;
    TFormUserMgr form(fUsers, dialogs, [&](const QString& text) { activities << text; });
    ASSERT_EQ(form.lvUsers->topLevelItemCount(), 2);
    // Row 1 is Ed, added after Boss. Making the row current is what loads the user's fields and
    // projects into the form.
    form.lvUsers->setCurrentItem(form.lvUsers->topLevelItem(1));
    EXPECT_EQ(form.edFirstName->text(), QStringLiteral("Edna"));
    EXPECT_EQ(form.edPassword->text(), QString()); // never shown
    EXPECT_EQ(form.lvProjects->topLevelItemCount(), 1);
    EXPECT_FALSE(SnapshotWidget(form, QStringLiteral("FormUserMgr")).isEmpty());

    // A name clash is refused and the old name comes back.
    form.edUserName->setText(QStringLiteral("BOSS"));
    // setText() does not emit editingFinished, so the test emits it to play the user leaving the
    // field. "BOSS" clashes with "Boss", as user names are compared without regard to case.
    Q_EMIT form.edUserName->editingFinished();
    EXPECT_EQ(dialogs.Shown, QStringList{QStringLiteral("Duplicate user name")});
    EXPECT_EQ(form.edUserName->text(), QStringLiteral("Ed"));
    EXPECT_EQ(fUsers.GetUser(ed, QStringLiteral("User_Name")), QStringLiteral("Ed"));

    // Typed blanks become underscores; the row follows the accepted name.
    form.edUserName->setText(QString());
    // The field is emptied first and the text travels only in the signal, so "Ed_Two" can come
    // only from the handler writing its converted argument back.
    Q_EMIT form.edUserName->textEdited(QStringLiteral("Ed Two"));
    EXPECT_EQ(form.edUserName->text(), QStringLiteral("Ed_Two"));
    Q_EMIT form.edUserName->editingFinished();
    EXPECT_EQ(form.lvUsers->currentItem()->text(0), QStringLiteral("Ed_Two"));

    // The password is write-only.
    form.edPassword->setText(QStringLiteral("Fresh1"));
    Q_EMIT form.edPassword->editingFinished();
    EXPECT_EQ(form.edPassword->text(), QString());
    // Set as "Fresh1" and accepted as "fresh1": the log-on ignores the case of a password.
    EXPECT_TRUE(fUsers.Logon(QStringLiteral("Ed_Two"), QStringLiteral("fresh1")));

    // A new user through the window.
    form.AskInitialPassword = [] { return QStringLiteral("Init9"); };
    form.AddUserOfType(TAuthority::Visitor);
    EXPECT_EQ(form.lvUsers->topLevelItemCount(), 3);
    EXPECT_EQ(form.lvUsers->currentItem()->text(0), QStringLiteral("User 3"));
    EXPECT_EQ(form.cbChangePassword->currentIndex(), 1);
    EXPECT_EQ(activities.last(), QStringLiteral("Added User: User 3"));

    // Hiding every authority empties the list and hides the form.
    for (QAction* action : form.ViewTypeActions)
        action->setChecked(false);
    EXPECT_EQ(form.lvUsers->topLevelItemCount(), 0);
    EXPECT_EQ(form.lvProjects->topLevelItemCount(), 0);
    // isHidden() tells whether the box itself was hidden; isVisible() would be false too whenever
    // its window is not on screen.
    EXPECT_TRUE(form.gbUser->isHidden());
}

TEST_F(UserDialogsTest, PickersRender)
{
    TFormAddUserType type;
    ASSERT_EQ(type.lvUserType->count(), 5);
    EXPECT_EQ(type.lvUserType->item(3)->text(), QStringLiteral("Operator"));
    // The row is chosen first because accept() turns the current row into UserType; row 3,
    // "Operator", gives auOperator.
    type.lvUserType->setCurrentRow(3);
    type.accept();
    EXPECT_EQ(type.UserType, TAuthority::auOperator);
    EXPECT_FALSE(SnapshotWidget(type, QStringLiteral("FormAddUserType")).isEmpty());

    TFormUserProj projects({QStringLiteral("Airport"), QStringLiteral("Harbour"), QStringLiteral("School")});
    // selectAll() has no effect on a list limited to a single selection, so three results also
    // prove that several projects can be picked together.
    projects.lvProject->selectAll();
    EXPECT_EQ(projects.SelectedProjects().size(), 3);
    EXPECT_FALSE(SnapshotWidget(projects, QStringLiteral("FormUserProj")).isEmpty());
}

} // namespace
