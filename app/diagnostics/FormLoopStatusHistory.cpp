/*
 * Keeps a list of text rows that is rebuilt from the shared TPanelStatus object each time the
 * dialog is shown. The rows are copies, so a change in the history appears only at the next fill.
 * Clearing works on the history first and empties the list only once that has succeeded; filling
 * and clearing both check that the shared object exists.
 */
#include "app/diagnostics/FormLoopStatusHistory.h"

#include "app/AppLog.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "diagnostics/PanelStatus.h"
#include "editors/widgets/ListViewRoutines.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zel {

TFormLoopStatusHistory::TFormLoopStatusHistory(IUserDialogs* dialogs, QWidget* parent) : QDialog(parent), fDialogs(dialogs)
{
    setWindowTitle(Tr("LoopStatus History"));
    setMinimumSize(640, 480);
    resize(760, 520);
    fList = new QTreeWidget;
    fList->setRootIsDecorated(false);
    // The order must match FillList, which puts a row's Caption in the first column and its
    // SubItems in the following ones.
    fList->setHeaderLabels({Tr("Type"), Tr("Loop"), Tr("Description"), Tr("Date Time"), Tr("Status")});
    const int widths[] = {85, 75, 240, 250, 80};
    for (int i = 0; i < 5; ++i)
        fList->setColumnWidth(i, widths[i]);
    // Newest first until the user sorts by a column; the description takes the width left over.
    UseListViewRoutines(*fList, 2, 100);
    QFont font = fList->font();
    font.setBold(true);
    font.setPixelSize(13);
    fList->setFont(font);
    auto* clear = new QPushButton(Tr("Clear"));
    auto* close = new QPushButton(Tr("Close"));
    connect(clear, &QPushButton::clicked, this, [this] { btnClearClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clear);
    buttons->addWidget(close);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fList, 1);
    lay->addLayout(buttons);
}

void TFormLoopStatusHistory::FillList()
{
    // Emptied before the check below, so that no rows from an earlier showing remain when there is
    // no panel status.
    fList->clear();
    if (!TPanelStatus::Exists())
        return;
    // The list given as parent appends the item and owns it; clear() deletes it.
    for (const TLoopStatusHistoryRow& row : TPanelStatus::Instance().ShowHistory())
        new QTreeWidgetItem(fList, QStringList{row.Caption} + row.SubItems);
}

void TFormLoopStatusHistory::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FillList();
}

void TFormLoopStatusHistory::btnClearClick()
{
    if (fDialogs && fDialogs->CurrentAuthority() == TAuthority::Visitor) {
        fDialogs->ShowMessage(TDialogKind::Information, Tr("You are not allowed to clear the history."));
        return;
    }
    if (!TPanelStatus::Exists())
        return;
    try {
        TPanelStatus::Instance().ClearXML();
    } catch (const std::exception& e) {
        // On failure the rows stay, as the history may still hold them.
        qCWarning(lcApp) << "The loop status history could not be cleared:" << e.what();
        if (fDialogs)
            fDialogs->ShowMessage(TDialogKind::Error, QString::fromLocal8Bit(e.what()));
        return;
    }
    // The history isn't read back here; records it still holds return with the next FillList.
    fList->clear();
}

} // namespace zel
