#pragma once
// The waiting window shown while a report is prepared: a small stay-on-top window with one
// bold red line ("Preparing Report . . ." unless Title says otherwise). One process-wide
// reference names the current one; it is cleared when that window goes.

#include <QDialog>
#include <QPointer>

class QLabel;

namespace zel {

class TFormWaiting : public QDialog {
    Q_OBJECT
public:
    explicit TFormWaiting(QWidget* parent = nullptr);
    ~TFormWaiting() override;

    QString Title() const;
    void SetTitle(const QString& title);

    // The current waiting window, null when none exists.
    static TFormWaiting* Current();
    static void SetCurrent(TFormWaiting* window);
    // Creates the window, makes it the current one, shows it and lets it paint.
    static TFormWaiting* ShowNew();
    // Closes the current window if there is one (it frees itself when closed).
    static void CloseCurrent();

private:
    QLabel* fTitle;
};

} // namespace zel
