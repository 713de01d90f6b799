#pragma once
// TFormMemo: the memo dialog, a multi-line text of at most 650 characters with OK and Cancel.

#include <QDialog>

class QPlainTextEdit;

namespace zel {

class TFormMemo : public QDialog {
    Q_OBJECT
public:
    TFormMemo(const QString& title, const QString& text, QWidget* parent = nullptr);
    QString Text() const;
    QPlainTextEdit* Memo() const { return fMemo; }

private:
    QPlainTextEdit* fMemo;
};

} // namespace zel
