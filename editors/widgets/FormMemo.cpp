#include "editors/widgets/FormMemo.h"

#include "core/ADXPropDecl.h"
#include "editors/inspector/MemoEditorCore.h"
#include "editors/widgets/EntryMemo.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace zel {

TFormMemo::TFormMemo(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), fMemo(new TEntryMemo(TMemoEditorCore::kMaxMemoLength, this))
{
    setObjectName(QStringLiteral("FormMemo"));
    setWindowTitle(title);
    resize(480, 383);
    fMemo->setPlainText(text.left(TMemoEditorCore::kMaxMemoLength));
    // The text box takes no more than the memo can hold: more is told, never cut.
    static_cast<TEntryMemo*>(fMemo)->OnRefused = [this](const QString& refusal) { QMessageBox::warning(this, windowTitle(), refusal); };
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
