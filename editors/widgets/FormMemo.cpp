#include "editors/widgets/FormMemo.h"

#include "core/ADXPropDecl.h"
#include "editors/inspector/MemoEditorCore.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zel {

TFormMemo::TFormMemo(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), fMemo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FormMemo"));
    setWindowTitle(title);
    resize(480, 383);
    fMemo->setPlainText(text.left(TMemoEditorCore::kMaxMemoLength));
    // The text box takes no more than the memo can hold.
    connect(fMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString plain = fMemo->toPlainText();
        if (plain.size() <= TMemoEditorCore::kMaxMemoLength)
            return;
        QSignalBlocker block(fMemo);
        fMemo->setPlainText(plain.left(TMemoEditorCore::kMaxMemoLength));
        fMemo->moveCursor(QTextCursor::End);
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fMemo);
    layout->addWidget(buttons);
}

QString TFormMemo::Text() const
{
    return fMemo->toPlainText();
}

} // namespace zel
