#include "app/dialogs/WidgetUserDialogs.h"

#include "schemas/Users.h"

#include <QApplication>
#include <QMessageBox>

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
    QMessageBox box(IconOf(kind), QApplication::applicationName(), text, QMessageBox::Ok, fParent);
    box.exec();
}

bool TWidgetUserDialogs::AskYesNo(TDialogKind kind, const QString& text)
{
    QMessageBox box(IconOf(kind), QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No, fParent);
    return box.exec() == QMessageBox::Yes;
}

TAuthority TWidgetUserDialogs::CurrentAuthority() const
{
    if (!fUsers || !fUsers->HasCurrentUser())
        return TAuthority::Administrator;
    return fUsers->CurUser()->User_Type();
}

} // namespace zel
