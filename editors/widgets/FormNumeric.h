#pragma once
// TFormNumeric: a small borderless box asking for one whole number within bounds, placed over
// the cell it concerns. Its rules live in TNumericEntry.

#include "editors/widgets/NumericEntry.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class TMySpinButton;

class TFormNumeric : public QDialog {
    Q_OBJECT
public:
    explicit TFormNumeric(QWidget* parent = nullptr);

    // Title, bounds and the value shown.
    void Setup(const QString& title, int minimum, int maximum, int value);
    TNumericEntry& Entry() { return fEntry; }

    QLabel* lblTitle;
    QLineEdit* edNumeric;
    TMySpinButton* UpDown;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void accept() override;

private:
    TNumericEntry fEntry;
};

// Asks for a whole number from minimum to maximum in a box whose top left corner is at the
// screen point. OK: value becomes the number and the result is true; Cancel: value stays.
bool ShowNumericDialog(int top, int left, const QString& title, int minimum, int maximum, int& value,
                       QWidget* parent = nullptr);

} // namespace zel
