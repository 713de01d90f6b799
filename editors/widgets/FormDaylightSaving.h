#pragma once
// TFormDaylightSaving: "Daylight Saving Time Settings", the daylight saving rule of the panels
// or dialers selected in the property inspector. Its rules live in TDaylightSavingEntry.

#include "editors/widgets/DaylightSavingEntry.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zel {

class TFormDaylightSaving : public QDialog {
    Q_OBJECT
public:
    TFormDaylightSaving(IUserDialogs& dialogs, QWidget* parent = nullptr);

    TDaylightSavingEntry& Entry() { return fEntry; }
    // The objects to edit; set before the dialog is shown.
    void SetCompList(const QList<TPropBase*>& objects) { fEntry.CompList = objects; }
    // Loads the first object into the controls (done when the dialog is first shown).
    void LoadValues();

    QLineEdit* edDSTAdjustment;
    QLineEdit* edDSTStartHour;
    QLineEdit* edDSTEndHour;
    QComboBox* cbDSTStartMonth;
    QComboBox* cbDSTEndMonth;
    QComboBox* cbDSTStartWeek;
    QComboBox* cbDSTEndWeek;
    QComboBox* cbDSTStartDay;
    QComboBox* cbDSTEndDay;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* ListBox(TDSTList list) const;
    // Controls to entry and back.
    void TakeFields();
    void ShowFields();

    TDaylightSavingEntry fEntry;
    bool fLoaded = false;
};

} // namespace zel
