#pragma once
// The communication status window: draws the status model (log, counts, Cancel/Close, Save as)
// and forwards the user's clicks to it. It stays on top, has no border icons and is closed
// only through its buttons or by the program.

#include <QDialog>

#include <cstddef>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

namespace zel {

class TCommStatusModel;

class TCommStatusDialog : public QDialog {
public:
    explicit TCommStatusDialog(TCommStatusModel& model, QWidget* parent = nullptr);
    ~TCommStatusDialog() override;

    // Redraws from the model (called on each change of it).
    void Refresh();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the window belong to the owner (null: to no window).
    void BelongTo(QWidget* owner);
    void SaveAs();
    // The log: lines added since the last redraw are appended; a log emptied since is drawn anew.
    void ShowLog();

    TCommStatusModel& fModel;
    QProgressBar* fProgressBar;
    QPushButton* fMulti;
    QPushButton* fSaveFile;
    QLabel* fErrorCaption;
    QLabel* fErrorCount;
    QLabel* fRetryCaption;
    QLabel* fRetryCount;
    QTextEdit* fEventLog;
    std::size_t fShownLines = 0;
    quint64 fShownLog = 0;
    std::optional<bool> fShownCompleted;
};

} // namespace zel
