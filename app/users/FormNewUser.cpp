/*
 * Builds the first-run window and holds back its OK until the entry passes. The constructor
 * creates the fields and lays them out beside a help pane. OK runs accept(), which collects the
 * texts with Entry(), has NewUserRefusals() judge them, and then either shows the refusals or
 * closes the dialog.
 */
#include "app/users/FormNewUser.h"

#include "app/dialogs/DialogParts.h"
#include "app/users/LogonRules.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"
#include "core/Latin1Text.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zel {

TFormNewUser::TFormNewUser(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(LocalizeText(QStringLiteral("Add Administrator")));

    auto* advisor = new QGroupBox(LocalizeText(QStringLiteral(" Advisor")), this);
    wbHelp = new QTextBrowser(advisor);
    wbHelp->setMinimumWidth(200);
    auto* advisorLayout = new QVBoxLayout(advisor);
    advisorLayout->addWidget(wbHelp);
    // The embedded help topic "NewUser"; without the help installed the pane would stay empty,
    // so it is left out.
    const QString topic = TADXFiles::Instance().EmbbedTopic() + QStringLiteral("NewUser.HTM");
    if (QFile::exists(topic))
        wbHelp->setSource(QUrl::fromLocalFile(topic));
    else
        advisor->hide();

    edUserName = NewLimitedEdit(this, 32, &ShowRefusal);
    // SystemLogonName() gives up to 100 characters, so the name is cut to the 32 used for the
    // field: a 40-character name starts as its first 32.
    edUserName->setText(SystemLogonName().left(32));
    edFirstName = NewLimitedEdit(this, 32, &ShowRefusal);
    edLastName = NewLimitedEdit(this, 32, &ShowRefusal);
    edPassword = NewLimitedEdit(this, 32, &ShowRefusal);
    edPassword->setEchoMode(QLineEdit::Password);
    edPhone = NewLimitedEdit(this, 32, &ShowRefusal);
    edEMail = NewLimitedEdit(this, 32, &ShowRefusal);

    auto* fields = new QFormLayout;
    fields->addRow(LocalizeText(QStringLiteral("User Name:")), edUserName);
    fields->addRow(LocalizeText(QStringLiteral("First Name:")), edFirstName);
    fields->addRow(LocalizeText(QStringLiteral("Last Name:")), edLastName);
    fields->addRow(LocalizeText(QStringLiteral("Password:")), edPassword);
    fields->addRow(LocalizeText(QStringLiteral("Phone:")), edPhone);
    fields->addRow(LocalizeText(QStringLiteral("E-Mail:")), edEMail);

    QDialogButtonBox* buttons = NewOkCancelBox(*this, &BitBtnOk, &BitBtnCancel);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    right->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(advisor, 1);
    layout->addLayout(right, 2);
    // isHidden() reports the explicit hide() above; isVisible() would be false in both cases, as
    // the dialog itself is not shown yet.
    if (advisor->isHidden())
        resize(400, sizeHint().height());
    else
        resize(560, 300);

    // The fields hold the address of ShowRefusal, not a copy, so it can be filled after they are
    // made.
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

TNewUserEntry TFormNewUser::Entry() const
{
    // Filled by position, in the member order of TNewUserEntry. All six are strings, so a swapped
    // pair would still compile.
    return {edUserName->text(), edFirstName->text(), edLastName->text(),
            edPassword->text(), edPhone->text(),     edEMail->text()};
}

void TFormNewUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edUserName->setFocus();
}

void TFormNewUser::accept()
{
    const TNewUserEntry entry = Entry();
    const QStringList refusals = NewUserRefusals(entry);
    // Returning without QDialog::accept() keeps the window open. An empty name and an empty
    // password give two messages in turn, then the focus goes to the user name.
    if (!refusals.isEmpty()) {
        for (const QString& text : refusals)
            if (ShowRefusal)
                ShowRefusal(text);
        const bool nameRefused = entry.UserName.isEmpty() || !CharactersBeyondLatin1(entry.UserName).isEmpty();
        (nameRefused ? edUserName : edPassword)->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace zel
