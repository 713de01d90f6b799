/*
 * Lets the user pick an authority from a list in which the row number is the authority's value.
 * The filling loop and the cast in accept() both depend on that match, so the list must not be
 * sorted or given extra rows.
 */
#include "app/users/FormAddUserType.h"

#include "app/dialogs/DialogParts.h"
#include "core/CommonRoutines.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel {

QString AuthorityCaption(TAuthority type)
{
    switch (type) {
    case TAuthority::Administrator: return LocalizeText(QStringLiteral("Administrator"));
    case TAuthority::Owner: return LocalizeText(QStringLiteral("Owner"));
    case TAuthority::Editor: return LocalizeText(QStringLiteral("Editor"));
    case TAuthority::auOperator: return LocalizeText(QStringLiteral("Operator"));
    case TAuthority::Visitor: return LocalizeText(QStringLiteral("Visitor"));
    }
    // Reached only for a value outside the enumerators, which gets an empty caption.
    return {};
}

void FillUserTypePalette(QListWidget& list)
{
    list.clear();
    // The loop needs Visitor to stay the last enumerator and the values to run from 0 without
    // gaps.
    for (int type = 0; type <= static_cast<int>(TAuthority::Visitor); ++type)
        list.addItem(AuthorityCaption(static_cast<TAuthority>(type)));
}

TFormAddUserType::TFormAddUserType(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(LocalizeText(QStringLiteral("Add User Type")));
    lvUserType = new QListWidget(this);
    FillUserTypePalette(*lvUserType);
    lvUserType->setCurrentRow(0);
    connect(lvUserType, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    QDialogButtonBox* buttons = NewOkCancelBox(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvUserType);
    layout->addWidget(buttons);
    resize(260, 220);
}

void TFormAddUserType::accept()
{
    const int row = lvUserType->currentRow();
    // No current row is reported as -1 and counts as row 0. Cancel does not pass here, so UserType
    // then keeps its earlier value.
    UserType = static_cast<TAuthority>(row < 0 ? 0 : row);
    QDialog::accept();
}

} // namespace zel
