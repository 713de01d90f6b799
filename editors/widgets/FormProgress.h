#pragma once
// The progress box: runs one operation while a small borderless box with a text and, when asked,
// a progress bar stays on top of everything. The operation starts from the box's own timer
// 10 ms after the box is shown, so the box is painted first; it may update the text and the bar
// through the free functions below, which do nothing while no box is open.
//
// An exception of the operation is caught in the timer slot, closes the box and is thrown again
// by ShowProgressForm once the box's modal loop has ended; the box is freed and the cursor
// restored before it leaves.

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace zel {

class TFormProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFormProgress(QWidget* parent = nullptr);
    ~TFormProgress() override;

    bool ShowProgressBar() const { return fShowProgressBar; }
    // Shows or hides the bar; the box is 46 pixels high with it and 26 without.
    void SetShowProgressBar(bool value);
    void SetInfo(const QString& text);
    QLabel* Info() const { return lblInfo; }
    QProgressBar* Bar() const { return pbProgress; }

    // Starts the 10 ms timer that runs Execute.
    void StartTimer();
    std::function<void()> Execute;
    // The exception the operation raised, if any.
    std::exception_ptr Failure;

Q_SIGNALS:
    // Each text the box shows, as it is set (the bar reports its own range and value).
    void InfoChanged(const QString& text);

private:
    void timExecuteTimer();

    QLabel* lblInfo = nullptr;
    QProgressBar* pbProgress = nullptr;
    QTimer* timExecute = nullptr;
    bool fShowProgressBar = false;
};

// Runs the operation inside the progress box and returns when it has ended.
void ShowProgressForm(const QString& text, bool showProgressBar, const std::function<void()>& operation);
// The box of the ShowProgressForm call running now; null otherwise.
TFormProgress* ProgressForm();
// Sets the box's text and makes the box 100 pixels wider than the text.
void ShowProgressInfo(const QString& text);
void SetProgressMax(int value);
void SetProgressPosition(int value);

} // namespace zel
