#pragma once
// "Add User Type": picks the authority of a new user from the user type palette (first item
// preselected).

#include "core/Enumerations.h"

#include <QDialog>

class QListWidget;

namespace zel {

// The user type palette: five items in authority order, captioned with the translated words
// "Administrator", "Owner", "Editor", "Operator", "Visitor"; an item's row is its authority.
void FillUserTypePalette(QListWidget& list);
// The translated word of an authority.
QString AuthorityCaption(TAuthority type);

class TFormAddUserType : public QDialog {
    Q_OBJECT
public:
    explicit TFormAddUserType(QWidget* parent = nullptr);

    QListWidget* lvUserType = nullptr;
    TAuthority UserType = TAuthority::Administrator;

    void accept() override;
};

} // namespace zel
