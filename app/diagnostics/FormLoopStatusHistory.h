#pragma once
// TFormLoopStatusHistory: every change of the panel's loop conditions kept in the loop status
// history, newest first; "Clear" keeps only the newest and the oldest record (a Visitor may
// not clear it).

#include <QDialog>

class QTreeWidget;
class QPushButton;

namespace zel {

class IUserDialogs;

class TFormLoopStatusHistory : public QDialog {
public:
    explicit TFormLoopStatusHistory(IUserDialogs* dialogs, QWidget* parent = nullptr);

    // Fills the list from the loop status history (done when the window is shown).
    void FillList();
    void btnClearClick();
    QTreeWidget* List() const { return fList; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    IUserDialogs* fDialogs;
    QTreeWidget* fList = nullptr;
};

} // namespace zel
