#pragma once
// TFormWaiting: a small window without frame telling the technician to wait while a long
// operation runs on the window's thread.

#include <QWidget>

class QLabel;

namespace zel {

class TFormWaiting : public QWidget {
public:
    explicit TFormWaiting(QWidget* parent = nullptr);
    void SetTitle(const QString& title);
    QString Title() const;

private:
    QLabel* fTitle;
};

} // namespace zel
