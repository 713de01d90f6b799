#pragma once
// The log-on windows "Zelcor Logon": TFormLogon for the conventional channels (a built-in logo
// per channel) and TFormADXLogon for the addressable channels (the channel's logo bitmap from
// the program folder). OK asks the users store; a refusal is shown and the window still closes
// with OK, ValidLogon telling the caller whether a user is logged on.

#include "core/Enumerations.h"

#include <QDialog>
#include <QPixmap>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class TUsers;

class TFormLogonBase : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogonBase(TUsers& users, QWidget* parent = nullptr);

    virtual void ShowChannelLogo(TChannel channel) = 0;

    QLabel* fcImageForm = nullptr;
    QLineEdit* meUserID = nullptr;
    QLineEdit* mePassword = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    bool ValidLogon = false;

    // Shows a refusal; a message box unless replaced.
    std::function<void(const QString& text)> ShowRefusal;

    // OK: asks the users store; shows a refusal; closes with OK either way.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:

    TUsers& fUsers;
};

class TFormLogon : public TFormLogonBase {
    Q_OBJECT
public:
    explicit TFormLogon(TUsers& users, QWidget* parent = nullptr);
    // Pelk, KVR and Qor show their logo; any other channel leaves the picture as it is.
    void ShowChannelLogo(TChannel channel) override;

    QPixmap imgQor;
    QPixmap imgKVR;
    QPixmap imgPelk;
};

class TFormADXLogon : public TFormLogonBase {
    Q_OBJECT
public:
    explicit TFormADXLogon(TUsers& users, QWidget* parent = nullptr);
    // Loads the channel's logo bitmap; a missing file leaves the picture empty.
    void ShowChannelLogo(TChannel channel) override;
};

} // namespace zel
