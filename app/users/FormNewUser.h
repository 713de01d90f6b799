#pragma once
// "Add Administrator": the first-run dialog that asks for the first user. OK closes it only
// with a user name and a password; the caller reads the six texts (Entry()).

#include "app/users/LogonFlow.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace zel {

class TFormNewUser : public QDialog {
    Q_OBJECT
public:
    explicit TFormNewUser(QWidget* parent = nullptr);

    TNewUserEntry Entry() const;

    QLineEdit* edUserName = nullptr;
    QLineEdit* edFirstName = nullptr;
    QLineEdit* edLastName = nullptr;
    QLineEdit* edPassword = nullptr;
    QLineEdit* edPhone = nullptr;
    QLineEdit* edEMail = nullptr;
    QTextBrowser* wbHelp = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;

    // Shows a refusal; a message box unless replaced.
    std::function<void(const QString& text)> ShowRefusal;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace zel
