/*
 * Lists the given project names one per row and hands back the selected ones, which the caller
 * reads after exec() while the dialog still exists.
 */
#include "app/users/FormUserProj.h"

#include "app/dialogs/DialogParts.h"
#include "core/CommonRoutines.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {

TFormUserProj::TFormUserProj(const QStringList& projects, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(LocalizeText(QStringLiteral("Assign Projects")));
    lvProject = new QTreeWidget(this);
    lvProject->setHeaderLabels({LocalizeText(QStringLiteral("Project Name"))});
    lvProject->setRootIsDecorated(false);
    lvProject->setSelectionMode(QAbstractItemView::ExtendedSelection); // Ctrl+A selects all
    for (const QString& project : projects)
        lvProject->addTopLevelItem(new QTreeWidgetItem(QStringList{project}));
    // In this selection mode, making a row current also selects it, so pressing OK at once returns
    // the first project.
    if (lvProject->topLevelItemCount() > 0)
        lvProject->setCurrentItem(lvProject->topLevelItem(0));

    QDialogButtonBox* buttons = NewOkCancelBox(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvProject);
    layout->addWidget(buttons);
    resize(320, 300);
}

QStringList TFormUserProj::SelectedProjects() const
{
    // Walking the rows from top to bottom keeps the list order, which selectedItems() does not
    // promise.
    QStringList names;
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i)
        if (lvProject->topLevelItem(i)->isSelected())
            names << lvProject->topLevelItem(i)->text(0);
    return names;
}

} // namespace zel
