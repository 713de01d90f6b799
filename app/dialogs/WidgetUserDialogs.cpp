/*
 * Shows messages and Yes/No questions in message boxes titled with the application's name, and
 * takes the authority from the current user of the user list. The parent and the user list are
 * plain pointers, so both must outlive this object while it is in use.
 */
#include "app/dialogs/WidgetUserDialogs.h"

#include "app/dialogs/BoxOwner.h"
#include "schemas/Users.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace zel {

namespace {

QMessageBox::Icon IconOf(TDialogKind kind)
{
    switch (kind) {
    case TDialogKind::Information: return QMessageBox::Information;
    case TDialogKind::Warning: return QMessageBox::Warning;
    case TDialogKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::Information;
}

} // namespace

void TWidgetUserDialogs::ShowMessage(TDialogKind kind, const QString& text)
{
    // Over the window in front; freed here unless that window took it along. The window worked in
    // gets the keyboard back once it has gone.
    const TKeyboardReturn keyboard;
    const QPointer<QMessageBox> box = new QMessageBox(IconOf(kind), QApplication::applicationName(), text, QMessageBox::Ok, BoxOwner(fParent));
    box->exec();
    delete box.data();
}

bool TWidgetUserDialogs::AskYesNo(TDialogKind kind, const QString& text)
{
    const TKeyboardReturn keyboard;
    const QPointer<QMessageBox> box = new QMessageBox(IconOf(kind), QApplication::applicationName(), text,
                                                      QMessageBox::Yes | QMessageBox::No, BoxOwner(fParent));
    // exec() runs first and the box is tested after it: a box destroyed with its window while it
    // was up counts as No.
    const bool yes = box->exec() == QMessageBox::Yes && box;
    delete box.data();
    return yes;
}

TAuthority TWidgetUserDialogs::CurrentAuthority() const
{
    // Without a user list or a current user there is no type to read, so this test has to come
    // before CurUser() is used.
    if (!fUsers || !fUsers->HasCurrentUser())
        return TAuthority::Administrator;
    return fUsers->CurUser()->User_Type();
}

} // namespace zel
