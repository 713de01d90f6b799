/*
 * Collects the data of a new administrator beside a help pane. The edits are the only store of the
 * input: Entry() reads them afresh, both for the check in accept() and for a caller. OK closes the
 * dialog only when NewUserRefusals returns an empty list; otherwise each refusal is shown and the
 * input stays for correction. Cancel closes it without a check.
 */
#include "app/FormNewUser.h"

#include "app/LogonRules.h"
#include "core/ADXFiles.h"
#include "core/CommonRoutines.h"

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

namespace {

QLineEdit* NewEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // Qt cuts longer typed or pasted text, so no field of the entry exceeds 32 characters.
    edit->setMaxLength(32);
    return edit;
}

} // namespace

TFormNewUser::TFormNewUser(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(LocalizeText(QStringLiteral("Add Administrator")));

    auto* advisor = new QGroupBox(LocalizeText(QStringLiteral(" Advisor")), this);
    wbHelp = new QTextBrowser(advisor);
    wbHelp->setMinimumWidth(200);
    auto* advisorLayout = new QVBoxLayout(advisor);
    advisorLayout->addWidget(wbHelp);
    // The embedded help topic "NewUser"; nothing shows when the help is not installed.
    const QString topic = TADXFiles::Instance().EmbbedTopic() + QStringLiteral("NewUser.HTM");
    if (QFile::exists(topic))
        wbHelp->setSource(QUrl::fromLocalFile(topic));

    edUserName = NewEdit(this);
    // Only a suggestion, cut to the length the edit can hold; the user may overwrite it.
    edUserName->setText(SystemLogonName().left(32));
    edFirstName = NewEdit(this);
    edLastName = NewEdit(this);
    edPassword = NewEdit(this);
    edPassword->setEchoMode(QLineEdit::Password);
    edPhone = NewEdit(this);
    edEMail = NewEdit(this);

    auto* fields = new QFormLayout;
    fields->addRow(LocalizeText(QStringLiteral("User Name:")), edUserName);
    fields->addRow(LocalizeText(QStringLiteral("First Name:")), edFirstName);
    fields->addRow(LocalizeText(QStringLiteral("Last Name:")), edLastName);
    fields->addRow(LocalizeText(QStringLiteral("Password:")), edPassword);
    fields->addRow(LocalizeText(QStringLiteral("Phone:")), edPhone);
    fields->addRow(LocalizeText(QStringLiteral("E-Mail:")), edEMail);

    auto* buttons = new QDialogButtonBox(this);
    BitBtnOk = buttons->addButton(LocalizeText(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    BitBtnCancel = buttons->addButton(LocalizeText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    BitBtnOk->setDefault(true);
    // Through the virtual accept() the OK button runs the check below before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    right->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(advisor, 1);
    layout->addLayout(right, 2);
    resize(560, 300);

    // Set as a default and replaceable, so refusals can be shown in another way than by a message
    // box.
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

TNewUserEntry TFormNewUser::Entry() const
{
    // The values are matched by position, so their order must stay that of TNewUserEntry: the
    // password comes after the two names, unlike in ShowNewUser's scripted answers.
    return {edUserName->text(), edFirstName->text(), edLastName->text(),
            edPassword->text(), edPhone->text(),     edEMail->text()};
}

void TFormNewUser::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done at each show rather than once in the constructor, so a reopened dialog starts in the
    // user name again.
    edUserName->setFocus();
}

void TFormNewUser::accept()
{
    const TNewUserEntry entry = Entry();
    const QStringList refusals = NewUserRefusals(entry);
    if (!refusals.isEmpty()) {
        // All refusals are shown, one after the other. Then the focus goes to the user name if it
        // is empty, and otherwise to the password, whatever the refusal was about.
        for (const QString& text : refusals)
            if (ShowRefusal)
                ShowRefusal(text);
        (entry.UserName.isEmpty() ? edUserName : edPassword)->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace zel
