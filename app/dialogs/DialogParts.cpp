/*
 * Small factories for parts that dialogs share: a button box, a length-limited edit and a caption
 * with its value. Each returns a new object that the caller still has to place in a layout.
 */
#include "app/dialogs/DialogParts.h"

#include "core/CommonRoutines.h"
#include "editors/widgets/EntryLineEdit.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace zel {

QDialogButtonBox* NewOkCancelBox(QDialog& dialog, QPushButton** ok, QPushButton** cancel)
{
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* okButton = buttons->addButton(LocalizeText(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    QPushButton* cancelButton =
        buttons->addButton(LocalizeText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    okButton->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Either pointer may be null when the caller doesn't need that button.
    if (ok)
        *ok = okButton;
    if (cancel)
        *cancel = cancelButton;
    return buttons;
}

TEntryLineEdit* NewLimitedEdit(QWidget* parent, int maxLength, const std::function<void(const QString& text)>* tellBy)
{
    auto* edit = new TEntryLineEdit(parent, maxLength);
    // A null tellBy opens a warning box; one that points to an empty function drops the message.
    // The pointer is read at each refusal, so the function can be set later but must outlive the
    // edit.
    edit->OnRefused = [edit, tellBy](const QString& text) {
        if (tellBy) {
            if (*tellBy)
                (*tellBy)(text);
            return;
        }
        QMessageBox::warning(edit->window(), edit->window()->windowTitle(), text);
    };
    return edit;
}

QHBoxLayout* NewRightOfRow(QWidget* caption, QWidget* value, int gap)
{
    // Has no parent yet; the layout it is added to takes ownership.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(gap);
    row->addWidget(caption);
    row->addWidget(value);
    return row;
}

} // namespace zel
