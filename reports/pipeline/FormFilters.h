#pragma once
// The filter dialogs of the record reports. Each keeps its controls between uses, so a dialog
// shows the choices of its previous use; OK accepts, Cancel rejects. The choices read back as
// the typed values of RecordFilter.h.

#include "reports/pipeline/RecordFilter.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace zel {

// The width a window needs for the window manager to show its whole title: the title as the
// window manager gets it (the program's name follows it), in the bold type of title bars, with
// room for the title bar's icon and buttons (six line heights).
int WindowTitleFitWidth(const QWidget& window);

class TFormBaseFilter : public QDialog {
    Q_OBJECT
public:
    explicit TFormBaseFilter(QWidget* parent = nullptr);
    QPushButton* OkButton() const { return fOk; }
    QPushButton* CancelButton() const { return fCancel; }
    // Wide enough for the whole title.
    QSize sizeHint() const override;

protected:
    QVBoxLayout* ClientLayout() const { return fClient; }

private:
    QVBoxLayout* fClient;
    QPushButton* fOk;
    QPushButton* fCancel;
};

class TFormHistoryFilter : public TFormBaseFilter {
    Q_OBJECT
public:
    explicit TFormHistoryFilter(QWidget* parent = nullptr);
    THistoryFilterChoice Choice() const;
    void SetChoice(const THistoryFilterChoice& choice);

    QGroupBox* FilterType() const { return fFilterType; }
    QCheckBox* DateCB() const { return fDateCB; }
    QDateEdit* DateEdit() const { return fDateEdit; }

private:
    QGroupBox* fFilterType;
    QButtonGroup* fTypes;
    QCheckBox* fDateCB;
    QDateEdit* fDateEdit;
};

class TFormWalkTestFilter : public TFormHistoryFilter {
    Q_OBJECT
public:
    explicit TFormWalkTestFilter(QWidget* parent = nullptr);
};

class TFormSensitivityFilter : public TFormBaseFilter {
    Q_OBJECT
public:
    explicit TFormSensitivityFilter(QWidget* parent = nullptr);
    TSensitivityFilterType Choice() const;
    void SetChoice(TSensitivityFilterType type);

private:
    QButtonGroup* fTypes;
};

class TFormDeviceStatusFilter : public TFormBaseFilter {
    Q_OBJECT
public:
    explicit TFormDeviceStatusFilter(QWidget* parent = nullptr);
    TDeviceStatusChoice Choice() const;
    void SetChoice(const TDeviceStatusChoice& choice);
    // "Select ALL" and "Select NONE": every check box of the group.
    void SelectAll(bool checked);

private:
    QGroupBox* fGroup;
    QCheckBox* fBoxes[DeviceStatusConditionCount];
};

} // namespace zel
