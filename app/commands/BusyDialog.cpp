#include "app/commands/BusyDialog.h"

#include "comm/session/BusyWait.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zel {

TBusyDialog::TBusyDialog(TBusyWait& wait, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , fWait(wait)
{
    setObjectName(QStringLiteral("BusyForm"));
    setWindowTitle(TBusyWait::Caption());
    setModal(true);
    auto* label = new QLabel(TBusyWait::Message(), this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &TBusyDialog::reject);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 12);
    layout->setSpacing(14);
    layout->addWidget(label);
    layout->addWidget(buttons);
    fPrevious = std::move(fWait.OnFinished);
    fWait.OnFinished = [this](TBusyResult result) {
        if (result == TBusyResult::Ok)
            accept();
        else
            QDialog::reject();
        const auto previous = fPrevious;
        if (previous)
            previous(result);
    };
}

TBusyDialog::~TBusyDialog()
{
    // The wait may go on without the box.
    fWait.OnFinished = std::move(fPrevious);
}

void TBusyDialog::reject() { fWait.Cancel(); }

} // namespace zel
