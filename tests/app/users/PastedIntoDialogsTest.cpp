// What a technician pastes into the log-on, user and project name dialogs, by every way he pastes:
// a value longer than its field or holding a character the field refuses is told and not taken (a
// password is never shortened, not even at the line edit's own limit), the blanks and line end
// around it are dropped without a word (a password keeps its blanks), and a value that fits goes
// in whole; a password pasted into the password change is the one the log-on then takes, pasted the
// same way.

#include "CaseName.h"
#include "UsersFixture.h"
#include "editors/PasteRoutes.h"
#include "tests/app/WidgetSnapshot.h"

#include "app/project/FormPanel.h"
#include "app/project/FormProjectName.h"
#include "app/project/FormSaveAs.h"
#include "app/users/FormChangePassword.h"
#include "app/users/FormLogon.h"
#include "app/users/FormNewUser.h"
#include "app/users/LogonFlow.h"
#include "app/users/LogonUi.h"
#include "core/ADXFiles.h"
#include "core/ResStrings.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <functional>

using namespace zel;
using namespace zel::test;

namespace {

// 40 characters, and its first 32.
const QString kLongPassword = QStringLiteral("Ab3$efGh9!Ab3$efGh9!Ab3$efGh9!Ab3$efGh9!");
const QString kPassword32 = kLongPassword.left(32);
// A password with blanks around and inside it.
const QString kBlankPassword = QStringLiteral(" open sesame ");

class PastedIntoDialogs : public UsersFixture, public ::testing::WithParamInterface<TPasteRoute> {
protected:
    void SetUp() override
    {
        if (!RouteAvailable(GetParam()))
            GTEST_SKIP() << "no selection to paste on this window system";
        UsersFixture::SetUp();
        // The project name dialogs look the name up under the program's Projects folder.
        TADXFiles::Free();
        TADXFiles::Create(std::make_unique<TResStrings>(QString(), "Zelcor", [] { return QLocale::c(); }));
    }
    void TearDown() override
    {
        TADXFiles::Free();
        UsersFixture::TearDown();
    }
    // The field given the keyboard in its shown dialog, over the text selected, then pasted into.
    void PasteInto(QLineEdit* field, const QString& text) const
    {
        field->window()->show();
        field->window()->activateWindow();
        field->setFocus();
        field->selectAll();
        QCoreApplication::processEvents();
        PasteBy(GetParam(), field, text);
    }
};

// The password change refuses a pasted password longer than it holds, whole, and takes one that fits
// with its blanks, only the line end after it dropped; the log-on then takes that password pasted
// the same way, and refuses none of it.
TEST_P(PastedIntoDialogs, APasswordIsNeverShortened)
{
    const int fresh = Add({"Fresh", "temp", TAuthority::Editor, TNoYes::Yes});
    TLogonUi ui(fUsers);
    QStringList told;
    int changes = 0;
    bool busy = false;
    bool secondLogon = false;
    QTimer technician;
    QObject::connect(&technician, &QTimer::timeout, [&] {
        if (busy)
            return;
        busy = true;
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* logon = qobject_cast<TFormLogonBase*>(modal); logon && logon->isVisible()) {
            logon->ShowRefusal = [&](const QString& text) { told << text; };
            logon->meUserID->setText(QStringLiteral("Fresh"));
            PasteInto(logon->mePassword, secondLogon ? kBlankPassword + QStringLiteral("\r\n") : QStringLiteral("temp"));
            logon->BitBtnOk->click();
        } else if (auto* change = qobject_cast<TFormChangePassword*>(modal); change && change->isVisible()) {
            change->ShowRefusal = [&](const QString& text) { told << text; };
            PasteInto(change->edNewPassword, kLongPassword);
            EXPECT_EQ(change->edNewPassword->text(), QString()) << "nothing of the long password";
            if (GetParam() == TPasteRoute::CtrlV)
                SnapshotWidget(*change, QStringLiteral("ChangePasswordPasteRefused"));
            PasteInto(change->edNewPassword, kBlankPassword + QStringLiteral("\n"));
            ++changes;
            change->BitBtnOk->click();
        }
        busy = false;
    });
    technician.start(10);
    EXPECT_TRUE(LogonConventional(fUsers, TChannel::KVR, ui, [] {}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(told, QStringList{QStringLiteral("Value can be at most 32 characters long")});
    EXPECT_EQ(fUsers.GetPropUser(fresh)->Password(), kBlankPassword);

    // The log-on takes the password as it was pasted into the change.
    told.clear();
    secondLogon = true;
    EXPECT_TRUE(LogonConventional(fUsers, TChannel::KVR, ui, [] {}));
    EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
    technician.stop();
}

// The log-on's password field takes a pasted password exactly as pasted, its blanks too, or tells
// why not and keeps nothing of it: a paste beyond the line edit's own limit, a tab in it.
TEST_P(PastedIntoDialogs, TheLogonTakesAPasswordAsPastedOrTellsWhy)
{
    TFormLogon logon(fUsers);
    QStringList told;
    logon.ShowRefusal = [&](const QString& text) { told << text; };
    PasteInto(logon.mePassword, QString(100 * 1024, QLatin1Char('7')));
    EXPECT_EQ(logon.mePassword->text(), QString());
    PasteInto(logon.mePassword, QStringLiteral("\t") + kBlankPassword);
    EXPECT_EQ(logon.mePassword->text(), QString());
    EXPECT_EQ(told, (QStringList{QStringLiteral("Value can be at most 32767 characters long"),
                                 QStringLiteral("The value pasted was not taken; these characters cannot be typed here: U+0009")}));
    told.clear();
    PasteInto(logon.mePassword, kBlankPassword);
    EXPECT_EQ(logon.mePassword->text(), kBlankPassword);
    EXPECT_TRUE(told.isEmpty());
}

// The first-run dialog's fields each refuse a value longer than 32 characters, whole, and take one
// that fits; OK then adds the password as it was pasted.
TEST_P(PastedIntoDialogs, TheFirstUsersFieldsTakeAValueWholeOrTellWhy)
{
    TFormNewUser form;
    QStringList told;
    form.ShowRefusal = [&](const QString& text) { told << text; };
    for (QLineEdit* field : {form.edUserName, form.edFirstName, form.edLastName, form.edPassword, form.edPhone, form.edEMail}) {
        field->setText(QStringLiteral("kept"));
        PasteInto(field, kLongPassword);
        EXPECT_EQ(field->text(), QStringLiteral("kept"));
        PasteInto(field, kPassword32 + QStringLiteral("\r\n"));
        EXPECT_EQ(field->text(), kPassword32);
    }
    // The password keeps the blanks pasted around it; a name loses them.
    PasteInto(form.edPassword, kBlankPassword);
    PasteInto(form.edFirstName, kBlankPassword);
    EXPECT_EQ(form.edFirstName->text(), kBlankPassword.trimmed());
    EXPECT_EQ(told, QStringList(6, QStringLiteral("Value can be at most 32 characters long")));
    if (GetParam() == TPasteRoute::CtrlV)
        SnapshotWidget(form, QStringLiteral("NewUserPasted"));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Entry().Password, kBlankPassword);
}

// A name pasted into the project name, the Save As name or a template name is taken with its
// blanks turned into "_" as typed ones are; one holding a character a name cannot hold, or longer
// than a name may be, is told with the character named and not taken.
TEST_P(PastedIntoDialogs, ANameIsTakenWholeOrTold)
{
    QStringList told;
    const auto tell = [&](const QString& text) { told << text; };
    TFormProjectName project;
    project.ShowRefusal = tell;
    TFormSaveAs saveAs(nullptr);
    saveAs.ShowRefusal = tell;
    TFormPanel templates;
    templates.ApplyTemplateOperation(TOperation::poSave);
    templates.ShowRefusal = tell;
    for (QLineEdit* field : {project.EditProjectName, saveAs.edProject, templates.EditPanelName}) {
        told.clear();
        field->setText(QStringLiteral("Plant"));
        PasteInto(field, QStringLiteral("Stair-2 North!"));
        EXPECT_EQ(field->text(), QStringLiteral("Plant"));
        PasteInto(field, QStringLiteral("Depot\x1b"));
        EXPECT_EQ(field->text(), QStringLiteral("Plant"));
        PasteInto(field, kLongPassword.left(33).remove(QLatin1Char('$')).remove(QLatin1Char('!')) + QStringLiteral("xxxxxxxx"));
        EXPECT_EQ(field->text(), QStringLiteral("Plant"));
        PasteInto(field, QStringLiteral("  North Depot\r\n"));
        EXPECT_EQ(field->text(), QStringLiteral("North_Depot"));
        EXPECT_EQ(told, (QStringList{
                            QStringLiteral("The value pasted was not taken; these characters cannot be typed here: \"!\""),
                            QStringLiteral("The value pasted was not taken; these characters cannot be typed here: U+001B"),
                            QStringLiteral("Value can be at most 32 characters long")}));
    }
    if (GetParam() == TPasteRoute::CtrlV)
        SnapshotWidget(project, QStringLiteral("ProjectNamePasted"));
    told.clear();
    project.accept();
    EXPECT_EQ(project.ProjectName, QStringLiteral("North_Depot")) << told.join(u'|').toStdString();
}

// The change notes of Save As take a paste that leaves them within 650 characters, line ends
// included, and refuse a longer one whole, with a word.
TEST_P(PastedIntoDialogs, ChangeNotesAreTakenWholeOrTold)
{
    QStringList told;
    TFormSaveAs saveAs(nullptr);
    saveAs.ShowRefusal = [&](const QString& text) { told << text; };
    saveAs.show();
    saveAs.activateWindow();
    saveAs.Memo->setFocus();
    saveAs.Memo->setPlainText(QStringLiteral("First line"));
    saveAs.Memo->moveCursor(QTextCursor::End);
    QWidget* field = GetParam() == TPasteRoute::Menu || GetParam() == TPasteRoute::MiddleButton ? saveAs.Memo->viewport()
                                                                                                : saveAs.Memo;
    PasteBy(GetParam(), field, QStringLiteral("\n") + QString(640, QLatin1Char('x')));
    EXPECT_EQ(saveAs.Memo->toPlainText(), QStringLiteral("First line"));
    EXPECT_EQ(told, QStringList{QStringLiteral("Value can be at most 650 characters long")});
    PasteBy(GetParam(), field, QStringLiteral("\nSecond line\n"));
    EXPECT_EQ(saveAs.Memo->toPlainText(), QStringLiteral("First line\nSecond line\n"));
    EXPECT_EQ(told.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Routes, PastedIntoDialogs, ::testing::ValuesIn(kPasteRoutes),
                         [](const auto& info) { return std::string(RouteName(info.param)); });

} // namespace
