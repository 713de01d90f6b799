#pragma once
// "Export Dialer Events (CSV file)": chooses the folder, the file name and the IP accounts of
// the CSV export of an addressable panel's dialer events. The rules are TCSVExportRules and
// RunDialerEventsExport (reports/); this window binds them to its controls.

#include "reports/addressable/CSVExportRules.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace zel {

class IUserDialogs;
class TADXPanel;

class TFormCSVExport : public QDialog {
    Q_OBJECT
public:
    TFormCSVExport(const QString& panelFile, IUserDialogs& dialogs, QWidget* parent = nullptr);

    // The base of the file name ("<project>_<panel>"); the folder starts as the program folder.
    void SetExpCSVFileName(const QString& baseName);
    QString ExpCSVFileName() const;

    QLineEdit* edExportFilePath = nullptr;
    QToolButton* SelectFileBtn = nullptr;
    QLineEdit* edIPaccounts = nullptr;
    std::array<QToolButton*, 8> tbtn{};
    QLabel* lblExportFileName = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* BitBtnExport = nullptr;
    QPushButton* BitBtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AccountButtonsChanged();
    // The toggles and the file name follow the digits of the accounts text.
    void FollowText(const QString& text);
    void SelectFile();
    void Export();

    TCSVExportRules fRules;
    QString fPanelFile;
    IUserDialogs& fDialogs;
};

// The panel pop-up menu's "Export Dialer Events ...": saves the panel, then shows the dialog
// for it with the base name "<project>_<panel>".
void ExportDialerEvents(TADXPanel* panel, const QString& projectName, IUserDialogs& dialogs, QWidget* parent);

} // namespace zel
