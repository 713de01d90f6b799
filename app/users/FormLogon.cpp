/*
 * Shows the log-on window and passes the name and password to the users store when OK is pressed.
 * The base class builds the fields and does the submitting, while the two derived classes differ
 * only in where the channel's picture comes from. The constructors leave the picture empty, so the
 * caller has to call ShowChannelLogo for it to appear. After closing, the dialog result tells OK
 * from Cancel, and ValidLogon tells whether the log-on succeeded.
 */
#include "app/users/FormLogon.h"

#include "app/dialogs/DialogParts.h"
#include "app/users/LogonRules.h"
#include "core/CommonRoutines.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel {

namespace {

// A drawn product logo of the conventional channels.
QPixmap DrawnLogo(const QString& text, const QColor& color)
{
    QPixmap pixmap(320, 90);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Leaves a white margin of 6 pixels on every side: 6 + 308 + 6 = 320 across and 6 + 78 + 6 =
    // 90 down.
    painter.drawRoundedRect(QRectF(6, 6, 308, 78), 10, 10);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(24);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off for the rectangle, so it has to be set
    // again here.
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

TFormLogonBase::TFormLogonBase(TUsers& users, QWidget* parent) : QDialog(parent), fUsers(users)
{
    setWindowTitle(LocalizeText(QStringLiteral("Zelcor Logon")));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet(QStringLiteral("TFormLogonBase { border: 1px solid palette(dark); }"));

    fcImageForm = new QLabel(this);
    fcImageForm->setAlignment(Qt::AlignCenter);
    fcImageForm->setMinimumSize(320, 90);

    // A name or password pasted is checked as in the dialogs that store them.
    meUserID = NewLimitedEdit(this, 100, &ShowRefusal);
    meUserID->setText(InitialLogonName());
    mePassword = NewLimitedEdit(this, 32767, &ShowRefusal);
    mePassword->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->addRow(LocalizeText(QStringLiteral("User Name:")), meUserID);
    fields->addRow(LocalizeText(QStringLiteral("Password:")), mePassword);

    QDialogButtonBox* buttons = NewOkCancelBox(*this, &BitBtnOk, &BitBtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fcImageForm);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    ShowRefusal = [this](const QString& text) {
        QMessageBox::warning(this, LocalizeText(QStringLiteral("Zelcor Logon")), text);
    };
}

void TFormLogonBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // With a name already filled in, only the password is left to type, so the cursor starts
    // there.
    if (!meUserID->text().isEmpty())
        mePassword->setFocus();
}

void TFormLogonBase::accept()
{
    QString refusal;
    // SubmitLogon fills the refusal text when it returns false. The window closes in both cases,
    // so a caller that wants another try must show it again.
    ValidLogon = SubmitLogon(fUsers, meUserID->text(), mePassword->text(), refusal);
    if (!ValidLogon && ShowRefusal)
        ShowRefusal(refusal);
    QDialog::accept();
}

TFormLogon::TFormLogon(TUsers& users, QWidget* parent) : TFormLogonBase(users, parent)
{
    // The logos are drawn once here and kept, so changing channel only swaps the pixmap on the
    // label.
    imgQor = DrawnLogo(QStringLiteral("QOR"), QColor(0x1f, 0x4e, 0x9a));
    imgKVR = DrawnLogo(QStringLiteral("KVR"), QColor(0xb0, 0x1c, 0x1c));
    imgPelk = DrawnLogo(QStringLiteral("PELK"), QColor(0x2e, 0x6b, 0x30));
}

void TFormLogon::ShowChannelLogo(TChannel channel)
{
    switch (channel) {
    case TChannel::Pelk: fcImageForm->setPixmap(imgPelk); break;
    case TChannel::KVR: fcImageForm->setPixmap(imgKVR); break;
    case TChannel::Qor: fcImageForm->setPixmap(imgQor); break;
    default: break;
    }
}

TFormADXLogon::TFormADXLogon(TUsers& users, QWidget* parent) : TFormLogonBase(users, parent) {}

void TFormADXLogon::ShowChannelLogo(TChannel channel)
{
    const QString file = ADXLogonLogoFile(channel);
    // A channel without a logo file keeps the picture shown before.
    if (file.isEmpty())
        return;
    QPixmap logo(file);
    // A file that is missing or unreadable loads as a null pixmap, and the label is then left
    // untouched.
    if (!logo.isNull()) {
        // Yellow is the logo's transparent colour.
        logo.setMask(logo.createMaskFromColor(QColor(Qt::yellow)));
        fcImageForm->setPixmap(logo);
    }
}

} // namespace zel
