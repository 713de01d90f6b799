/*
 * Lets the user export a panel's dialer events to a CSV file and keeps three views of the chosen
 * accounts alike: the text, the eight toggles and fRules. A typed digit or a clicked toggle goes
 * through the toggles into fRules, and AccountButtonsChanged rewrites the text from there. A paste
 * or an edit from the menu starts at the text and reaches fRules and the toggles through
 * FollowText. Export closes the dialog only on success. ExportDialerEvents has to save the panel
 * before it opens the dialog, because the export is given the panel's file and not the panel.
 */
#include "app/commands/FormCSVExport.h"

#include "core/ADXFiles.h"
#include "core/ADXPropDecl.h"
#include "core/UserDialogs.h"
#include "editors/widgets/EntryLineEdit.h"
#include "panels/ADXPanel.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zel {

// Keeps a reference to dialogs, which must therefore outlive the window.
TFormCSVExport::TFormCSVExport(const QString& panelFile, IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), fPanelFile(panelFile), fDialogs(dialogs)
{
    setWindowTitle(Tr("Export Dialer Events (CSV file)"));
    auto* form = new QFormLayout;

    auto* folderRow = new QHBoxLayout;
    edExportFilePath = new QLineEdit(this);
    edExportFilePath->setMinimumWidth(320);
    SelectFileBtn = new QToolButton(this);
    SelectFileBtn->setText(QStringLiteral("..."));
    folderRow->addWidget(edExportFilePath);
    folderRow->addWidget(SelectFileBtn);
    form->addRow(folderRow);

    lblExportFileName = new QLabel(this);
    form->addRow(lblExportFileName);

    auto* accountsRow = new QHBoxLayout;
    // A paste takes the rule of the keys: the accounts 1 to 8 (a comma between them), whole or
    // told; the toggles follow what it leaves, and the text shows the toggles.
    auto* accounts = new TEntryLineEdit(this);
    accounts->CharRule = [](QChar ch) {
        return (ch >= u'1' && ch <= u'8') || ch == u',' ? std::optional<QChar>(ch) : std::nullopt;
    };
    accounts->TakesOnly = Tr("the IP accounts 1 to 8 and commas");
    accounts->OnRefused = [this](const QString& text) { fDialogs.ShowMessage(TDialogKind::Error, text); };
    // Puts the pasted characters over the selection, or at the cursor when nothing is selected,
    // since the replaced length is then 0. With "1,3" and the "3" selected, at is 2 and a paste of
    // "5,6" gives "1,5,6". FollowText must run first: AccountButtonsChanged then writes the text
    // back from the rules it has just set.
    accounts->PlaceTaken = [this](const QString& taken) {
        QString text = edIPaccounts->text();
        const int at = edIPaccounts->hasSelectedText() ? edIPaccounts->selectionStart() : edIPaccounts->cursorPosition();
        text.replace(at, edIPaccounts->selectedText().size(), taken);
        FollowText(text);
        AccountButtonsChanged();
    };
    edIPaccounts = accounts;
    edIPaccounts->installEventFilter(this);
    // A change the keys' rule does not see (the edit menu's Cut, Delete or Undo): the toggles
    // follow the digits left.
    connect(edIPaccounts, &QLineEdit::textEdited, this, [this](const QString& text) { FollowText(text); });
    accountsRow->addWidget(edIPaccounts);
    for (int n = 1; n <= 8; ++n) {
        QToolButton* button = new QToolButton(this);
        button->setText(QString::number(n));
        button->setCheckable(true);
        tbtn[std::size_t(n - 1)] = button;
        accountsRow->addWidget(button);
        // n is captured by value because the loop variable is gone when a button is clicked.
        // Account n sits at tbtn[n - 1].
        connect(button, &QToolButton::toggled, this, [this, n](bool on) {
            fRules.SetPressed(n, on);
            AccountButtonsChanged();
        });
    }
    form->addRow(Tr("Select IP account:"), accountsRow);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    form->addRow(ProgressBar);

    auto* buttons = new QDialogButtonBox(this);
    BitBtnExport = buttons->addButton(Tr("E&xport"), QDialogButtonBox::AcceptRole);
    BitBtnCancel = buttons->addButton(Tr("&Cancel"), QDialogButtonBox::RejectRole);
    connect(BitBtnExport, &QPushButton::clicked, this, &TFormCSVExport::Export);
    connect(BitBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SelectFileBtn, &QToolButton::clicked, this, &TFormCSVExport::SelectFile);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    edExportFilePath->setText(TADXFiles::Exists() ? TADXFiles::Instance().AppPath() : QString());
}

// Gives the rules the base name as well as the label, because each later change of accounts takes
// the file name from fRules. Without a TADXFiles instance, the base "Site_P1" shows as
// "Site_P1.CSV".
void TFormCSVExport::SetExpCSVFileName(const QString& baseName)
{
    fRules.SetPanelName(baseName);
    lblExportFileName->setText(TADXFiles::Exists() ? TADXFiles::Instance().GetCSVExportFileName(baseName)
                                                   : baseName + QStringLiteral(".CSV"));
    edIPaccounts->clear();
    edIPaccounts->setFocus();
}

QString TFormCSVExport::ExpCSVFileName() const { return lblExportFileName->text(); }

// Carries a change of the toggles to the text and the file name. The setText here does not emit
// textEdited, so it does not come back through FollowText.
void TFormCSVExport::AccountButtonsChanged()
{
    const QString text = fRules.AccountsText();
    // An equal text is left alone, since setText would move the cursor to the end and drop the
    // field's undo history.
    if (edIPaccounts->text() != text)
        edIPaccounts->setText(text);
    lblExportFileName->setText(fRules.FileName());
}

// The opposite direction to AccountButtonsChanged: the text is taken as given and is not rewritten
// here, so the user's cursor stays where it is during an edit.
void TFormCSVExport::FollowText(const QString& text)
{
    fRules.SyncWithText(text);
    for (int n = 1; n <= 8; ++n) {
        // Without the blocker, the first toggle that changed would run AccountButtonsChanged and
        // rewrite the text in the middle of the edit.
        QSignalBlocker block(tbtn[std::size_t(n - 1)]);
        tbtn[std::size_t(n - 1)]->setChecked(fRules.Pressed(n));
    }
    lblExportFileName->setText(fRules.FileName());
}

// Sees the keys of the accounts field before the field does. Returning true swallows a key,
// returning false lets the field handle it.
bool TFormCSVExport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edIPaccounts)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool erase = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        const bool navigation = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                                key->key() == Qt::Key_Tab || key->key() == Qt::Key_Return ||
                                key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
        // A paste goes to the field's paste, which takes the same rule.
        const bool paste = key->matches(QKeySequence::Paste) ||
                           (key->key() == Qt::Key_Insert && key->modifiers() == Qt::ShiftModifier);
        if (navigation || paste)
            return false;
        // A key without text, such as Shift alone, reaches the rules as a null character.
        const QChar ch = key->text().isEmpty() ? QChar() : key->text().at(0);
        const QString before = edIPaccounts->text();
        if (!fRules.AcceptKey(ch, erase, before))
            return true;
        // The digit less one is the index into tbtn, so "3" checks tbtn[2]; AcceptKey must have
        // let through only 1 to 8. For an account that is already pressed, setChecked emits
        // nothing and the text stays as it is.
        if (!erase && ch.isDigit()) {
            // The toggle follows the digit; the text is rebuilt from the toggles.
            tbtn[std::size_t(ch.digitValue() - 1)]->setChecked(true);
            return true;
        }
        // An accepted erase or comma is left to the field, whose textEdited then brings the
        // toggles into line through FollowText.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormCSVExport::SelectFile()
{
    const QString chosen = QFileDialog::getSaveFileName(
        this, Tr("Select Path and Filename for Dialer Events Export"),
        edExportFilePath->text() + lblExportFileName->text(), QStringLiteral("Dialer Events (*.CSV)"));
    if (chosen.isEmpty())
        return;
    QString file = QFileInfo(chosen).fileName();
    // A name typed without an extension gets one: "events" becomes "events.CSV", while
    // "events.txt" stays.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".CSV");
    // The slash is needed because the folder and the file name are joined as plain strings when
    // the file dialog opens again.
    edExportFilePath->setText(QFileInfo(chosen).absolutePath() + u'/');
    lblExportFileName->setText(file);
}

void TFormCSVExport::Export()
{
    // The bar shows stages, not measured progress: 50 before the call, 100 on success, 0 on
    // failure, when the dialog stays open for another try.
    ProgressBar->setValue(50);
    const bool done = RunDialerEventsExport(fPanelFile, edExportFilePath->text(), lblExportFileName->text(),
                                            edIPaccounts->text(), fDialogs);
    ProgressBar->setValue(done ? 100 : 0);
    if (done)
        accept();
}

void ExportDialerEvents(TADXPanel* panel, const QString& projectName, IUserDialogs& dialogs, QWidget* parent)
{
    if (!panel)
        return;
    if (!panel->SavePanel()) {
        dialogs.ShowMessage(TDialogKind::Error, panel->GetLastError());
        return;
    }
    const QString panelName = panel->GetPanelName();
    TFormCSVExport form(TADXFiles::Instance().GetPanelFileName(panelName), dialogs, parent);
    form.SetExpCSVFileName(projectName + u'_' + panelName);
    form.exec();
}

} // namespace zel
