/*
 * One dialog serves three template jobs: the operation given to ApplyTemplateOperation decides
 * which fields show, what the OK button says and what accept() does. Creating and saving only
 * check the input and close, leaving the result in SelectedTemplate() or TemplateName(); deleting
 * removes the files right here. The list and the name field are tied by a signal, so refilling the
 * list also rewrites the name.
 */
#include "app/project/FormPanel.h"

#include "app/AppLog.h"
#include "app/dialogs/DialogParts.h"
#include "app/project/ProjectNameRules.h"
#include "editors/widgets/EntryLineEdit.h"
#include "app/project/ProjectCommands.h"
#include "app/project/FormProjectName.h"
#include "app/project/ProjectVersions.h"
#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/ValidName.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel {

namespace {
constexpr int kListHeight = 180;
}

TFormPanel::TFormPanel(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Tr("Template"));
    lvPanel = new QListWidget(this);
    lvPanel->setMinimumWidth(260);
    lblName = new QLabel(Tr("Template Name:"), this);
    TEntryLineEdit* name = NewLimitedEdit(this, 32, &ShowRefusal);
    name->CharRule = TEntryLineEdit::FilterRule(FilterProjectName);
    EditPanelName = name;
    // The lambda looks ShowRefusal up when it runs, so the message box assigned further down, or a
    // later replacement, is the one called.
    InstallNameFilter(EditPanelName, [this](const QString& text) {
        if (ShowRefusal)
            ShowRefusal(text);
    });
    QDialogButtonBox* buttons = NewOkCancelBox(*this, &BitBtnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr("Panel Name"), this));
    layout->addWidget(lvPanel);
    layout->addWidget(lblName);
    layout->addWidget(EditPanelName);
    layout->addWidget(buttons);
    // setText does not emit textEdited, so a picked name does not pass through the handler of
    // InstallNameFilter; accept() still checks it before a save.
    connect(lvPanel, &QListWidget::currentTextChanged, EditPanelName, &QLineEdit::setText);
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    ShowInformation = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    // Comes last because it captions BitBtnOk and fills the list, so both must exist by then.
    ApplyTemplateOperation(TOperation::poCreate);
}

void TFormPanel::ApplyTemplateOperation(TOperation operation)
{
    fOperation = operation;
    const bool saving = operation == TOperation::poSave;
    lblName->setVisible(saving);
    EditPanelName->setVisible(saving);
    // Without the name label and field the list is 30 pixels taller: 210 instead of 180.
    lvPanel->setFixedHeight(saving ? kListHeight : kListHeight + 30);
    BitBtnOk->setText(operation == TOperation::poCreate ? Tr("&Create")
                      : saving                          ? Tr("&Save")
                                                        : Tr("&Delete"));
    FillTemplateList();
}

void TFormPanel::FillTemplateList()
{
    lvPanel->clear();
    lvPanel->addItems(TemplateNames());
    if (lvPanel->count() > 0)
        lvPanel->setCurrentRow(0);
    // Selecting the first row has just copied its name into the field, so the clearing must follow
    // the selection or a save would start with an existing template's name.
    if (fOperation == TOperation::poSave) {
        EditPanelName->clear();
        EditPanelName->setFocus();
    }
}

QString TFormPanel::SelectedTemplate() const
{
    const QListWidgetItem* item = lvPanel->currentItem();
    return item ? item->text() : QString();
}

QString TFormPanel::TemplateName() const
{
    return EditPanelName->text().trimmed();
}

// A return leaves the dialog open for another try; a break goes on to QDialog::accept() and closes
// it.
void TFormPanel::accept()
{
    switch (fOperation) {
    case TOperation::poSave:
        if (TemplateName().isEmpty()) {
            if (ShowRefusal)
                ShowRefusal(Tr("Please enter panel name"));
            return;
        }
        if (const QString refusal = NameRefusal(TemplateName()); !refusal.isEmpty()) {
            if (ShowRefusal)
                ShowRefusal(refusal);
            return;
        }
        break;
    case TOperation::poCreate:
        if (SelectedTemplate().isEmpty())
            return;
        break;
    case TOperation::poDelete: {
        const QString name = SelectedTemplate();
        const QString xml = TADXFiles::Instance().GetTemplateFileName(name, false);
        // The tests run left to right, so QFile::remove is reached only with a selection and a
        // file name. Without a selection nothing is logged.
        if (name.isEmpty() || xml.isEmpty() || !QFile::remove(xml)) {
            if (!name.isEmpty())
                qCWarning(lcApp) << "Cannot delete template" << xml;
            return;
        }
        // The second file is optional: when it is missing or cannot be removed, the deletion still
        // counts and the dialog closes.
        const QString ext = TADXFiles::Instance().GetTemplateFileName(name, true);
        if (QFile::exists(ext) && !QFile::remove(ext))
            qCWarning(lcApp) << "Cannot delete template extension" << ext;
        if (ShowInformation)
            ShowInformation(FillTexts("Template File (%s) deleted!", {name}));
        // From here on SelectedTemplate() gives the first remaining template, no longer the
        // deleted one.
        FillTemplateList();
        break;
    }
    }
    QDialog::accept();
}

} // namespace zel
