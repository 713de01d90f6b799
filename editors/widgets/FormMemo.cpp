#include "editors/widgets/FormMemo.h"

#include "core/ADXPropDecl.h"
#include "editors/inspector/MemoEditorCore.h"
#include "editors/widgets/EntryMemo.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zel {

TFormMemo::TFormMemo(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), fMemo(new TEntryMemo(TMemoEditorCore::kMaxMemoLength, this)), fNotice(new QLabel(this))
{
    setObjectName(QStringLiteral("FormMemo"));
    setWindowTitle(title);
    resize(480, 383);
    // The stored text whole, whatever its length: opening it never cuts it.
    fMemo->setPlainText(text);
    fNotice->setObjectName(QStringLiteral("LabelTooLong"));
    fNotice->setWordWrap(true);
    fNotice->setStyleSheet(QStringLiteral("color: #b00000"));
    // The text box takes no more than the memo can hold: more is told, never cut.
    static_cast<TEntryMemo*>(fMemo)->OnRefused = [this](const QString& refusal) { QMessageBox::warning(this, windowTitle(), refusal); };
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    fOk = buttons->button(QDialogButtonBox::Ok);
    fOk->setText(Tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fMemo);
    layout->addWidget(fNotice);
    layout->addWidget(buttons);
    connect(fMemo, &QPlainTextEdit::textChanged, this, &TFormMemo::FollowLength);
    FollowLength();
}

void TFormMemo::FollowLength()
{
    const qsizetype length = Text().size();
    const bool tooLong = length > TMemoEditorCore::kMaxMemoLength;
    fNotice->setText(tooLong ? MemoTooLongWords(length) : QString());
    fNotice->setVisible(tooLong);
    fOk->setEnabled(!tooLong);
}

void TFormMemo::accept()
{
    // A text longer than a memo holds is never taken, so never stored cut.
    if (Text().size() > TMemoEditorCore::kMaxMemoLength)
        return;
    QDialog::accept();
}

QString TFormMemo::Text() const
{
    return fMemo->toPlainText();
}

} // namespace zel
