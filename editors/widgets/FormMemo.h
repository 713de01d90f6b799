#pragma once
// TFormMemo: the memo dialog, a multi-line text of at most 650 characters with OK and Cancel. A
// stored text longer than that opens whole, never cut: the dialog says so and takes OK only once
// the text has been shortened; Cancel keeps it as it is stored.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zel {

class TFormMemo : public QDialog {
    Q_OBJECT
public:
    TFormMemo(const QString& title, const QString& text, QWidget* parent = nullptr);
    QString Text() const;
    QPlainTextEdit* Memo() const { return fMemo; }
    // Tells a text too long for a memo, shown while it is.
    QLabel* Notice() const { return fNotice; }
    QPushButton* OkButton() const { return fOk; }

    void accept() override;

private:
    // The notice and OK follow the length of the text.
    void FollowLength();

    QPlainTextEdit* fMemo;
    QLabel* fNotice;
    QPushButton* fOk = nullptr;
};

} // namespace zel
