#pragma once
// "Change Password": one masked field for the new password (no old password, no repetition).
// OK closes only with a new password; Cancel always closes.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;

namespace zel {

class TFormChangePassword : public QDialog {
    Q_OBJECT
public:
    explicit TFormChangePassword(QWidget* parent = nullptr);

    QString NewPassword() const;

    QLineEdit* edNewPassword = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    bool fCanClose = false;

    // Shows a refusal; a message box unless replaced.
    std::function<void(const QString& text)> ShowRefusal;

    void accept() override;
};

} // namespace zel
