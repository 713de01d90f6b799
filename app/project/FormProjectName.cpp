/*
 * Cleans a project name while it is typed and judges it when OK is pressed. InstallNameFilter is a
 * free function that other dialogs use for their own fields. In TFormProjectName, accept() turns
 * the verdict of CheckProjectName into a message, a closed dialog or a stored ProjectName;
 * OldProName has to be set before that for a rename.
 */
#include "app/project/FormProjectName.h"

#include "app/dialogs/DialogParts.h"
#include "editors/widgets/EntryLineEdit.h"
#include "app/project/ProjectCommands.h"
#include "app/project/ProjectNameRules.h"
#include "core/ADXPropDecl.h"
#include "core/CommonRoutines.h"
#include "core/Latin1Text.h"
#include "core/ValidName.h"

#include <QFormLayout>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace zel {

void InstallNameFilter(QLineEdit* edit, std::function<void(const QString& text)> refuse)
{
    // textEdited comes from the user's edits only, so the setText below does not call this handler
    // again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, refuse](const QString& typed) {
        // Characters the files cannot hold are taken out, and said.
        const QString refused = CharactersBeyondLatin1(typed);
        QString storable;
        // Going by whole code points drops a character stored as a surrogate pair in one step.
        for (const char32_t code : typed.toUcs4())
            if (code <= 0xFF)
                storable += QChar(code);
        const QString filtered = FilterProjectName(storable);
        if (filtered != typed) {
            // setText moves the cursor to the end, so its place is worked out first, less the
            // characters removed: typing "€" after "ab" gives cursor 3 - (3 - 2) = 2. Removal
            // behind the cursor could go below 0, hence the qMax.
            const int cursor = edit->cursorPosition() - static_cast<int>(typed.size() - filtered.size());
            edit->setText(filtered);
            edit->setCursorPosition(qMax(0, cursor));
        }
        // Told last, so the field already shows the corrected text while a message box is open.
        if (!refused.isEmpty() && refuse)
            refuse(RefusedCharactersMessage(refused));
    });
}

TFormProjectName::TFormProjectName(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Tr("Project Name"));
    TEntryLineEdit* name = NewLimitedEdit(this, 32, &ShowRefusal);
    name->CharRule = TEntryLineEdit::FilterRule(FilterProjectName);
    EditProjectName = name;
    EditProjectName->setMinimumWidth(260);
    InstallNameFilter(EditProjectName, [this](const QString& text) {
        if (ShowRefusal)
            ShowRefusal(text);
    });
    auto* fields = new QFormLayout;
    fields->addRow(Tr("Project Name:"), EditProjectName);
    QDialogButtonBox* buttons = NewOkCancelBox(*this, &BitBtnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    ShowRefusal = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

void TFormProjectName::accept()
{
    const QString name = EditProjectName->text().trimmed();
    const auto refuse = [this](const QString& text) {
        if (ShowRefusal)
            ShowRefusal(text);
    };
    switch (CheckProjectName(name, OldProName)) {
    case TProjectNameVerdict::Empty:
        refuse(Tr("Please enter project name"));
        EditProjectName->setFocus();
        return;
    // The dialog stays open without a message.
    case TProjectNameVerdict::Unchanged:
        return;
    case TProjectNameVerdict::Invalid:
        refuse(NameRefusal(name));
        EditProjectName->setFocus();
        return;
    // Unlike the other refusals, this one closes the dialog as cancelled, and ProjectName is not
    // set.
    case TProjectNameVerdict::Duplicate:
        refuse(FillTexts("Duplicated Project: %s", {name}));
        reject();
        return;
    case TProjectNameVerdict::Ok:
        break;
    }
    ProjectName = name;
    QDialog::accept();
}

} // namespace zel
